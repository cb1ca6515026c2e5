// The real-gain tax page as it reaches paper: the whole computation printed on
// the PDF printer through the controller, and the document's text read back.
// Figures are worked from the rules of the linear exemption and of the
// building-rights exemption in the comments.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "betterment/calc/ShevOutput.h"
#include "betterment/results/pages/ResultScreen.h"
#include "lib/mdlScrMain.h"
#include "platform/print/printer.h"
#include "platform/sys/messages.h"
#include "tests/betterment_calc/fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace betterment;
using namespace betterment::testing;

// Each run must stand somewhere in the text.
void expectRuns(const std::string& text, std::initializer_list<const char*> runs) {
    for (const char* r : runs) EXPECT_NE(text.find(r), std::string::npos) << r;
}

struct PdfPrintout : ::testing::Test {
    std::filesystem::path dir;
    plat::sys::ScopedRecorder msgs;

    void SetUp() override {
        testsupport::ensureApp();
        dir = testsupport::freshTempFolder("op3pdf_");
        lib::setSharedFolder("/nonexistent-folder");  // no cover letter
        plat::print::setPdfFolder(dir);
        plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    }
    void TearDown() override {
        plat::print::setPdfFolder({});
        lib::setSharedFolder({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Prints every result page of the deal and returns the document's text.
    std::string print(Deal& d) {
        d.s2.S2_ISKA_NAME = "דירה";
        ShevOutput out;
        out.setDeal(d.s2, d.s3, d.s4);
        out.setTables(&d.fake);
        out.today = [] { return D(1, 6, 2024); };
        InstallResultPages(out);
        out.PrintCalc(0);
        EXPECT_TRUE(msgs->shown().empty()) << msgs->last().text;
        const auto file = plat::print::lastPdfFile();
        EXPECT_EQ(file.parent_path(), dir);
        return testsupport::pdfText(file);
    }
};

TEST_F(PdfPrintout, LinearExemptionOf2014) {
    // One purchase on 01/01/2004 with a real gain of 1,000,000, sold on
    // 01/01/2024, asset 5,000,000, single dwelling, no loss:
    //   exempt days 01/01/2004 - 01/01/2014 = 3,653, taxable days to
    //   01/01/2024 = 3,652, in all 7,305; taxable 3,652 / 7,305 x 1,000,000 =
    //   499,931.55, exempt 500,068.45; ceiling 4,522,000 / 5,000,000 = 0.9044 of
    //   the taxable part, 452,138.10, moves to exempt (printed 452,138.10- in
    //   the taxable column); taxable 47,793.46, exempt 952,206.54; no loss:
    //   0.00; net 47,793.46. The caption keeps "4,500,000" whatever the ceiling.
    Deal d(D(1, 1, 2004), 4000000, D(1, 1, 2024), 5000000);
    d.s2.S2_HS2014 = true;
    d.s2.S2_HS2014_YEHIDA = true;
    const std::string text = print(d);
    ASSERT_FALSE(text.empty());
    // pdftotext reads the table column by column, each under its head; an
    // amount below 0 prints its minus after the digits, which on the right-to-
    // left line stands at its left.
    expectRuns(text, {"הוראתשעה-2014מכירתדירתמגורים", "רכישהראשונה", "פטורלדירהיחידה)עד(4,500,000",
                      "ימים3,652", "ימים7,305", "ימים3,653",
                      "שבחחייב499,931.55-452,138.1047,793.460.0047,793.46",
                      "שבחפטור500,068.45452,138.10952,206.54"});
    // The 2014 layout has no brackets, and one purchase no total of the purchases.
    EXPECT_EQ(text.find("חישובהמסעלשבחריאלי"), std::string::npos);
    EXPECT_EQ(text.find("סה\"כרכישות"), std::string::npos);
}

TEST_F(PdfPrintout, BuildingRightsLines) {
    // Asset 3,000,000 of which the building 100,000: land 2,900,000; 20 m2
    // existing of 250 permitted, 10 % added: (20 x 2,900,000 / 250 + 100,000) x
    // 1.1 = 365,200, above the like dwelling's 300,000; within the ceiling of
    // 1,000,000 it is doubled: 730,400.
    Deal d(D(1, 1, 2005), 100000, D(1, 1, 2010), 3000000);
    d.s4.S4_ZHUYOT = true;
    d.s4.S4_MIVNE = 100000;
    d.s4.S4_KAYEMET = 20;
    d.s4.S4_MUTERET = 250;
    d.s4.S4_TOSEFET = 10;
    d.s4.S4_DOMA = 300000;
    const std::string text = print(d);
    ASSERT_FALSE(text.empty());
    // The two lines under their title; the runs follow the right-to-left line
    // as pdftotext reads it back.
    expectRuns(text, {"פטורלדירהשמחירהמושפעמזכויותבניה",
                      "מבנה+100,000.00קרקעX2,900,000.00מ\"רקיים/20.00מ\"רמותר=10%+250.00",
                      "ערךמחושב365,200.00שווידירהדומה;300,000.00פטור)הגבוה*730,400.00(2"});
}

}  // namespace
