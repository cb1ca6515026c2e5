// The result controller of the 1999-2003 returns: its eight pages, clearing
// them before a pass, and the computation printed as one job.
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/mdlScrMain.h"
#include "multiyear/results/NishumOutput.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"
#include "taxreturn/print/clsPrint.h"

namespace {

using namespace multiyear;
namespace fs = std::filesystem;

// Gives every year asked for the same credit point and BL rates, so year(2003).NEKUDA reads 2172
// wherever the controller passes this view to its pages.
taxreturn::ResultYear year2003(int32_t year) {
    taxreturn::ResultYear y;
    y.year = year;
    y.NEKUDA = 2172;
    y.BLRATEMUFHATAZMAI = 0.0982;
    y.BLRATERAGILAZMAI = 0.1542;
    y.BLRATEMUFHATHEINOOVED = 0.0941;
    y.BLRATERAGILHEINOOVED = 0.152;
    return y;
}

// Slots 1 to 8 must be the very objects the named accessors return, compared by address after the
// cast to the common OutputScreen base.
TEST(MultiYearOutput, SlotsHoldTheSharedAndTheProgramsPages) {
    NishumOutput out(year2003);
    EXPECT_EQ(&out.page(1), static_cast<taxreturn::OutputScreen*>(&out.Main()));
    EXPECT_EQ(&out.page(2), static_cast<taxreturn::OutputScreen*>(&out.Hachnasot()));
    EXPECT_EQ(&out.page(3), static_cast<taxreturn::OutputScreen*>(&out.Nikuim()));
    EXPECT_EQ(&out.page(4), static_cast<taxreturn::OutputScreen*>(&out.Hishuv()));
    EXPECT_EQ(&out.page(5), static_cast<taxreturn::OutputScreen*>(&out.Meyuchad()));
    EXPECT_EQ(&out.page(6), static_cast<taxreturn::OutputScreen*>(&out.Zikuim()));
    EXPECT_EQ(&out.page(7), static_cast<taxreturn::OutputScreen*>(&out.Tashlumim()));
    EXPECT_EQ(&out.page(8), static_cast<taxreturn::OutputScreen*>(&out.BL()));
    // Page numbers are checked: 9 is the first past the last slot, and a null replacement page is
    // refused with the same error.
    EXPECT_THROW(out.page(9), plat::NumberedError);
    EXPECT_THROW(out.setZikuim(nullptr), plat::NumberedError);
    // A page put in later still reads the year's credit point.
    out.setZikuim(std::make_unique<CZikuim>());
    ASSERT_TRUE(out.Zikuim().years());
    EXPECT_EQ(out.Zikuim().years()(2003).NEKUDA, 2172);
}

// A controller built with no view falls back on built-in year constants, 1999 to 2003; a year past
// the last one throws rather than reusing the nearest year.
TEST(MultiYearOutput, WithoutAViewThePagesReadTheYearConstants) {
    NishumOutput out;
    EXPECT_EQ(out.years()(2002).NEKUDA, 2040);
    EXPECT_EQ(out.years()(2003).BLRATERAGILAZMAI, 0.1542);
    EXPECT_EQ(out.Zikuim().years()(1999).year, 1999);
    EXPECT_THROW(out.years()(2004), plat::NumberedError);
}

// One field of each page is set non-zero, so any page that ClearCalc leaves alone shows in the
// checks below.
TEST(MultiYearOutput, ClearCalcKeepsThePaymentsAndTheSpecialRateTotals) {
    NishumOutput out(year2003);
    out.Main().MasMagiaM = 100;
    out.Hachnasot().N150 = 1;
    out.Nikuim().TTLF3 = 2;
    out.Hishuv().MSUM_2B = 3;
    out.Meyuchad().NET_256 = 4;
    out.Meyuchad().MMAS_TTL = 5;
    out.Zikuim().NEKUDA_324 = 0.5;
    out.Tashlumim().TTL = 6;
    out.BL().BLM_AZMAI = 7;
    out.ClearCalc();
    EXPECT_EQ(out.Main().MasMagiaM, 0);
    EXPECT_EQ(out.Hachnasot(), CHachnasotValues{});
    EXPECT_EQ(out.Nikuim(), CNikuimValues{});
    EXPECT_EQ(out.Hishuv(), CHishuvValues{});
    // Page 5 is checked field by field because ClearCalc clears its NET_256 but keeps its
    // MMAS_TTL, so the whole page equals no default.
    EXPECT_EQ(out.Meyuchad().NET_256, 0);
    EXPECT_EQ(out.Meyuchad().MMAS_TTL, 5);
    EXPECT_EQ(out.Zikuim(), CZikuimValues{});
    EXPECT_EQ(out.Tashlumim().TTL, 6);
    EXPECT_EQ(out.BL().BLM_AZMAI, 0);

    // ClearAll goes further and also empties what ClearCalc kept on pages 5 and 7.
    out.ClearAll();
    EXPECT_EQ(out.Meyuchad(), CMeyuchadValues{});
    EXPECT_EQ(out.Tashlumim(), CTashlumimValues{});
}

class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so tmpl holds the created directory's path once it
        // returns non-null.
        char tmpl[] = "/tmp/varnel-myresults-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        lib::setSharedFolder(dir_);  // no user name and no cover letter
        out_.setPrintHeading([] { return taxreturn::clsPrint::Heading{"ישראל", "ישראלי", 2003}; });
    }
    void TearDown() override {
        // The shared folder is reset before its directory goes, and the error_code form keeps a
        // failed removal from throwing out of TearDown.
        lib::setSharedFolder({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Returns -1 when the text is missing from the last job, so a positive-row check fails instead
    // of comparing missing titles.
    double rowOf(const std::string& text) {
        auto found = jobs_.last().find(text);
        return found.empty() ? -1 : found.front().row;
    }

    fs::path dir_;
    plat::print::RecordingJobs jobs_;
    // Declared before out_, the recorders are built before the controller and outlive it.
    plat::sys::ScopedRecorder messages_;
    NishumOutput out_{year2003};
};

// Pages with nothing to print leave no gap: page 6 follows page 4 three lines
// after it, and page 7 (payments that cancel) is left out.
TEST_F(Printing, EmptyPagesLeaveNoGap) {
    out_.Hishuv().MSUM_1 = 60000;
    out_.Hishuv().MMAS_1 = 6000;
    out_.Hishuv().MSUM_TTL = 60000;
    out_.Hishuv().MMAS_TTL = 6000;
    out_.Zikuim().ZIKUY_TTL_M = 4887;
    out_.Zikuim().ZIKUY_020M = 4887;
    out_.Zikuim().NEKUDA_020M = 2.25;
    // Page 7 gets 800 for one side and -800 for the other, which cancel, so the page has nothing
    // to print.
    out_.Tashlumim().N042M = out_.Tashlumim().TTLM = 800;
    out_.Tashlumim().TashlumimF = out_.Tashlumim().TTLF = -800;
    // The whole computation must go out as one job with one end-of-document and no message shown.
    ASSERT_TRUE(out_.PrintNishum(false, false));
    ASSERT_EQ(jobs_.jobs().size(), 1u);
    const auto& rec = jobs_.last();
    EXPECT_EQ(rec.endDocs, 1);
    EXPECT_TRUE(messages_->shown().empty());
    // Pages 2, 3 and 7 have nothing to print, so their titles are not in the job.
    EXPECT_TRUE(rec.find("1. הכנסות בשיעורי מס רגילים").empty());
    EXPECT_TRUE(rec.find("2. ניכויים מותרים").empty());
    EXPECT_TRUE(rec.find("6. תשלומים על חשבון המס לשנת 2003").empty());
    const double brackets = rowOf("3. מס מגיע על הכנסות בשיעור רגיל");
    const double credits = rowOf("5. זיכויים ממס");
    ASSERT_GT(brackets, 0);
    // Page 4 ends on the rules under its total, 6 lines below its title; page
    // 5 takes its gap back; then the 3 lines the controller leaves.
    EXPECT_EQ(credits, brackets + 6 + 3);
    // The point value 2172 from year2003 is printed with a thousands separator.
    EXPECT_EQ(rec.find("2,172 X").size(), 2u);  // both sides of row 0
}

}  // namespace
