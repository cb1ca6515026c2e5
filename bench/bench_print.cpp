// links: annual_results annual_calc lib_shared
// Printing a full return's computation (result pages 1 to 7, one job) to a
// PDF file, as the print dialog does after computing; and the national-
// insurance page alone.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>

#include "bench/couple_return.h"
#include "platform/print/printer.h"

namespace {

// The couple with their names, computed: every section of the computation prints.
struct FullReturn : benchreturn::CoupleReturn {
    FullReturn() {
        in.Pratim().FirstNameM = "משה";
        in.Pratim().LastNameM = "כהן";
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
