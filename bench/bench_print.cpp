// links: annual_results annual_calc
// Printing a full return's computation (result pages 1 to 7, one job) to a
// PDF file, as the print dialog does after computing; and the national-
// insurance page alone.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>

#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"
#include "platform/print/printer.h"

namespace {

class FlatIndex : public annual::IndexSource {
public:
    double GetMadad(plat::Date) override { return 100; }
};

// A married couple, both working, with special-rate income, deductions,
// credits and payments: every section of the computation prints.
struct FullReturn {
    annual::NishumInput in{2019};
    annual::NishumOutput out;
    annual::ConstVarnel k{annual::yearValues2019()};
    FlatIndex index;
    annual::mdlCalc calc{annual::CalcContext{annual::InputPages::of(in), k, out, index,
                                             [] { return plat::DateSerial(2020, 6, 30); }, {}}};

    FullReturn() {
        in.Pratim().FirstNameM = "משה";
        in.Pratim().LastNameM = "כהן";
        in.Pratim().isNasuy = true;
        in.Nekudot().N020 = true;
        in.Nekudot().N260_5 = 2;
        in.Nekudot().MakeTotal();
        auto& y = in.Yegia();
        y.N150 = 180000;
        y.N172 = 95000;
        y.N201 = 24000;
        y.TTLM = y.N150;
        y.TTLF = y.N172;
        in.Rechush().N217 = 12000;
        in.Nikuim().N135 = 15000;
        in.Nikuim().N030 = 9000;
        in.Zikuim().N036 = 3000;
        in.Zikuim().N037 = 2500;
        in.Tashlumim().MikdamotM = 25000;
        in.Tashlumim().N042F = 9000;
        in.Tashlumim().TTLM = 25000;
        in.Tashlumim().TTLF = 9000;
        in.Tashlumim().TTL = 34000;
        out.setPrintHeading([this] {
            return annual::clsPrint::Heading{in.Pratim().FirstNameM, in.Pratim().LastNameM, 2019};
        });
        calc.CalcVarnel();
    }
};

void printTo(benchmark::State& state, bool pBL) {
    const auto folder = std::filesystem::temp_directory_path() / "varnel_bench_print";
    std::filesystem::create_directories(folder);
    plat::print::setPdfFolder(folder);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    FullReturn r;
    for (auto _ : state) {
        if (!r.out.PrintNishum(false, pBL)) {
            state.SkipWithError("the print job failed");
            break;
        }
        std::filesystem::remove(plat::print::lastPdfFile());
    }
    plat::print::setPdfFolder({});
    std::filesystem::remove_all(folder);
}

void BM_PrintComputationToPdf(benchmark::State& state) { printTo(state, false); }
void BM_PrintNationalInsuranceToPdf(benchmark::State& state) { printTo(state, true); }

BENCHMARK(BM_PrintComputationToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintNationalInsuranceToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
