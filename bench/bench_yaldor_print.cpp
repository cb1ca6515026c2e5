// links: multiyear_frame_ui Qt6::Widgets
// Printing a 2003 couple's computation to a PDF file the way Yaldor does it:
// the main window on the year's database, the print dialog with the
// computation ticked, a fresh computation and result pages 1 to 7 in one job.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <filesystem>

#include "bench/couple_return.h"
#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/YearConstants.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "multiyear/frame/ui/frmWelcome.h"
#include "multiyear/results/NishumOutput.h"
#include "platform/print/printer.h"
#include "taxreturn/results/ui/frmPrint.h"

namespace {

namespace fs = std::filesystem;

// A family folder of its own with the shared tables and the 2003 database,
// the program's folder current while it lives.
struct Family2003 {
    fs::path dir = fs::temp_directory_path() / "varnel_bench_yaldor_print";
    fs::path before = fs::current_path();
    Family2003() {
        fs::remove_all(dir);
        fs::create_directories(dir / "Varnel");
        fs::create_directories(dir / "printed");
        fs::copy_file(benchreturn::familyFolder() / "Madad.VLX", dir / "Madad.VLX");
        fs::copy_file(benchreturn::familyFolder() / (multiyear::DBName(2003) + ".ZRV"),
                      dir / "Varnel" / multiyear::DBName(2003));
        fs::current_path(dir / "Varnel");
        plat::print::setPdfFolder(dir / "printed");
        plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    }
    ~Family2003() {
        plat::print::setPdfFolder({});
        fs::current_path(before);
        fs::remove_all(dir);
    }
};

// A married couple, both earning, with deductions, credits and payments: every
// section of the computation prints.
void fillCouple(multiyear::NishumInput& in) {
    lib::PageForm* p1 = in.Page(1).form();  // page 1 is on screen: typed into its boxes
    p1->setText("IDM", "123456782");
    p1->setText("FirstNameM", "משה");
    p1->setText("LastNameM", "כהן");
    p1->setChecked("isMale", true);
    p1->setChecked("isNasuy", true);
    p1->setText("IDF", "000000018");
    p1->setText("FirstNameF", "רחל");
    auto& y = in.Yegia();
    y.N150 = 180000;
    y.N172 = 40000;
    y.TTLM = y.N150;
    y.TTLF = y.N172;
    in.Rechush().N201 = 24000;
    in.Rechush().N217 = 12000;
    in.Nikuim().N035 = 9000;
    in.Nikuim().N030 = 9000;
    in.Nekudot().N020 = true;
    in.Nekudot().N027 = 2;
    in.Zikuim().N036 = 3000;
    in.Zikuim().N037 = 2500;
    in.Tashlumim().MikdamotM = 25000;
    in.Tashlumim().N042F = 9000;
    in.Tashlumim().TTLM = 25000;
    in.Tashlumim().TTLF = 9000;
    in.Tashlumim().TTL = 34000;
}

void BM_YaldorPrintsACouplesComputationToPdf(benchmark::State& state) {
    Family2003 family;
    multiyear::programSettings();
    multiyear::startYearHere(multiyear::chooseYear("2003"));
    taxreturn::MDIMain window(std::make_unique<multiyear::YaldorProgram>(), multiyear::gDBName);
    window.Load();
    auto& program = static_cast<multiyear::YaldorProgram&>(window.program());
    fillCouple(program.nishumInput());
    for (auto _ : state) {
        taxreturn::frmPrint dialog(program.printed(), &window);
        dialog.chkCalc->setChecked(true);
        dialog.cmdPrint_Click();
        const fs::path file = plat::print::lastPdfFile();
        if (file.empty() || !fs::exists(file)) {
            state.SkipWithError("no PDF was written");
            break;
        }
        fs::remove(file);
    }
    // Both spouses' incomes went through the brackets.
    const auto& out = program.nishumOutput();
    if (out.Main().MasMagiaM <= 0 || out.Hishuv().FSUM_TTL <= 0) state.SkipWithError("the couple was not computed");
}
BENCHMARK(BM_YaldorPrintsACouplesComputationToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
