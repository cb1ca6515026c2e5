// The printed sections of result pages 1 to 5, on a recording printer.
#include <gtest/gtest.h>

#include "annual/results/pages/CHachnasot.h"
#include "annual/results/pages/CHishuv.h"
#include "taxreturn/results/CMain.h"
#include "annual/results/pages/CMeyuchad.h"
#include "annual/results/pages/CNikuim.h"
#include "annual/results/pages/ResultPages.h"
#include "tests/support/result_print.h"

namespace {

using namespace annual;
using plat::print::RecordedText;

// A page printed from row 10 of a job for the given tax year.
class PagePrint : public testsupport::ResultPrint {};

// ---- page 1 -------------------------------------------------------------------------------

TEST_F(PagePrint, SummaryPrintsEveryRowEvenWhenEmpty) {
    CMain page;
    print(page);
    const RecordedText title = one("חישוב המס המגיע לשנת 2019");
    EXPECT_EQ(title.row, kStart);
    EXPECT_EQ(title.col, 5);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.size, 12);
    // print() without a year prints 2019, as the title shows.
    EXPECT_TRUE(hasRule(5, 90, 11.2f, 3));  // under the title, clear of its letters' tails
    EXPECT_TRUE(one("פירוט").underline);
    // The registered spouse's amounts head column 45, the column row 1's amount uses.
    EXPECT_EQ(one("\"בן הזוג הרשום\"").col, 45);
    EXPECT_FALSE(one("הכנסות בשיעור מס רגיל").underline);
    EXPECT_EQ(one("הכנסות בשיעור מס רגיל").size, 10);

    // Row 1 with its item number and the (empty) amounts of both spouses.
    EXPECT_EQ(row(12.5), (std::map<double, std::string>{{7, "הכנסות בשיעור מס רגיל"}, {40, "1"}, {45, ""}, {70, ""}}));
    // The income after deductions is a subtotal at column 10, ruled off.
    EXPECT_EQ(one("הכנסה לאחר ניכויים").col, 10);
    EXPECT_EQ(one("הכנסה לאחר ניכויים").row, 14.5);
    // The subtotal at row 14.5 is ruled a row below it, at 15.5, under both spouses' columns.
    EXPECT_TRUE(hasRule(45, 55, 15.5, 2));
    EXPECT_TRUE(hasRule(70, 80, 15.5, 2));
    EXPECT_EQ(one("מס מגיע על הכנסות בשיעור מס רגיל").row, 16);
    // The levy row is left out in 2019, while the level 1 rows are printed even when empty.
    EXPECT_TRUE(all("היטל בשיעור ½% על הכנסות גבוהות").empty());
    // The last row, the balance at the date, ends the page on its rule.
    const RecordedText last = one("יתרה לתשלום ליום   /  /    ");
    // The page ends on the rule one row below the balance.
    EXPECT_TRUE(hasRule(60, 70, last.row + 1, 2));
    EXPECT_EQ(endRow(), last.row + 1);
}

TEST_F(PagePrint, SummaryLevyRowIn2002) {
    CMain page;
    page.HetelM = 2625;
    print(page, 2002);
    const RecordedText levy = one("היטל בשיעור ½% על הכנסות גבוהות");
    EXPECT_EQ(row(levy.row).at(45), "2,625");
    // The levy row's item-number column 40 stays empty, while its amount goes in column 45.
    EXPECT_EQ(row(levy.row).at(40), "");
}

TEST_F(PagePrint, SummaryInterestCaptionNamesTheDateAndTheExemption) {
    CMain page;
    page.RibitDate = plat::DateSerial(2020, 4, 30);
    page.ItraDate = plat::DateSerial(2020, 4, 30);
    page.Ribit = 1500;
    // The negative balance prints with a trailing minus: "25,000-".
    page.Itra = -25000;
    print(page);
    const RecordedText interest = one("ריבית והצמדה ליום 30/04/2020");
    EXPECT_EQ(row(interest.row).at(60), "1,500");
    EXPECT_TRUE(hasRule(60, 70, interest.row + 1, 1));
    EXPECT_EQ(row(one("יתרה לתשלום ליום 30/04/2020").row).at(60), "25,000-");

    // With PtorRibit set, the interest caption gains the exemption after the date.
    page.PtorRibit = 320;
    print(page);
    EXPECT_EQ(all("ריבית והצמדה ליום 30/04/2020 בניכוי פטור 320").size(), 1u);
}

// ---- page 2 -------------------------------------------------------------------------------

TEST_F(PagePrint, IncomesPrintOnlyRowsThatDoNotCancelOut) {
    CHachnasot page;
    // Section 1 cancels out (500 - 500), so it is not printed and salary becomes the first row, at
    // 12.5.
    page.N150 = 500;
    page.N170 = -500;
    page.N158 = 120000;
    page.N314A = -1000;
    page.TTLM = 120000;
    page.TTLF = -1000;
    print(page);

    EXPECT_EQ(one("1. הכנסות בשיעורי מס רגילים").size, 12);
    EXPECT_TRUE(one("\"בן הזוג הרשום\"").underline);
    EXPECT_TRUE(all("סעיף 1 - עסק ומשלח יד").empty());
    EXPECT_EQ(row(12.5), (std::map<double, std::string>{{7, "סעיף 3 - משכורת"}, {40, "120,000"}, {65, ""}}));
    // A negative amount of the other spouse lands in column 65 as "1,000-".
    EXPECT_EQ(row(13.5), (std::map<double, std::string>{{7, "סעיף 12 - פטנט/לאחר פטירה"}, {40, ""}, {65, "1,000-"}}));
    EXPECT_TRUE(hasRule(40, 50, 15.5, 1));
    const RecordedText total = one("סה\"כ הכנסה בשיעורי מס רגילים");
    EXPECT_EQ(total.row, 16);
    EXPECT_EQ(total.col, 10);
    EXPECT_TRUE(total.bold);
    // The total sits at row 16, with its rule a row below at 17, which is also where the page
    // ends.
    EXPECT_TRUE(hasRule(65, 75, 17, 2));
    EXPECT_EQ(endRow(), 17);
}

TEST_F(PagePrint, IncomesWithBothTotalsZeroPrintNothing) {
    CHachnasot page;
    // Each row is non-zero on its own, but TTLM and TTLF are left at zero, and the whole page is
    // skipped.
    page.N150 = 5000;  // a gain and an equal loss in another section
    page.N201 = -5000;
    print(page);
    EXPECT_TRUE(rec().texts.empty());
    EXPECT_TRUE(rec().lines.empty());
    // Every empty page in this file leaves endRow at kStart - 3.
    EXPECT_EQ(endRow(), kStart - 3);
}

// ---- page 3 -------------------------------------------------------------------------------

TEST_F(PagePrint, DeductionsEmptyOnTheAmountsPaid) {
    CNikuim page;
    page.N030H = 100;  // allowed without a payment: the page is still empty
    page.TTLM1 = 100;
    print(page);
    EXPECT_TRUE(rec().texts.empty());
    EXPECT_EQ(endRow(), kStart - 3);
}

TEST_F(PagePrint, DeductionsWithASetOffAgainstLimitedRates) {
    CNikuim page;
    page.N136S = 10000;
    page.N136H = 8000;
    // Row 42 is printed on its paid amount alone, and row 44 follows it a row later.
    page.N113S = 400;  // paid, nothing allowed
    page.TTLM1 = 8000;
    page.TTLM2 = 3000;
    page.TTLM3 = 5000;
    print(page);
    // Three further lines before the title.
    EXPECT_EQ(one("2. ניכויים מותרים").row, kStart + 3);
    EXPECT_FALSE(one("בן/בת הזוג").underline);
    EXPECT_TRUE(all("סכום ששולם").front().underline);
    EXPECT_EQ(row(16.5), (std::map<double, std::string>{
                             {7, "42. אובדן כושר עבודה"}, {35, ""}, {45, ""}, {60, "400"}, {70, ""}}));
    EXPECT_EQ(row(17.5), (std::map<double, std::string>{
                             {7, "44. קרן השתלמות לעצמאים"}, {35, "10,000"}, {45, "8,000"}, {60, ""}, {70, ""}}));
    EXPECT_TRUE(hasRule(45, 55, 18.5, 1));
    EXPECT_EQ(one("פחות").col, 10);
    // The 3000 set off against limited-rate income prints in column 45, on the row captioned as
    // set off against it.
    EXPECT_EQ(row(one("נוכה מהכנסה בשיעור מס מוגבל").row).at(45), "3,000");
    EXPECT_TRUE(all("עודף ניכויים שלא ניתן לניכוי").empty());
    // The total is printed again for the part allowed against regular income.
    const auto totals = all("סה\"כ ניכויים מותרים");
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_TRUE(totals[1].bold);
    // The second, bold total prints the part left for regular income: 8000 - 3000 = 5000.
    EXPECT_EQ(row(totals[1].row).at(45), "5,000");
    EXPECT_TRUE(hasRule(70, 80, totals[1].row + 1, 2));
}

// ---- page 4 -------------------------------------------------------------------------------

TEST_F(PagePrint, BracketsUsedFollowEachOtherWithTheYearsRates) {
    const ConstVarnel k(yearValues2019());
    CHishuv page;
    page.MSUM_1 = 75000;
    page.MMAS_1 = 7500;
    page.FSUM_3 = 20000;
    page.FMAS_3 = 4000;
    page.MSUM_TTL = 75000;
    page.FSUM_TTL = 20000;
    print(page);
    EXPECT_EQ(row(13.5), (std::map<double, std::string>{
                             {10, "75,000"}, {20, "10.00%"}, {30, "7,500"}, {50, ""}, {60, "10.00%"}, {70, ""}}));
    // Bracket 2 is skipped, so bracket 3 follows directly at 14.5 with the year's rate.
    EXPECT_EQ(row(14.5).at(60), results::bracketRateText(k, 3));
    EXPECT_EQ(row(14.5).at(70), "4,000");
    EXPECT_TRUE(hasRule(70, 80, 15.5, 1));
    EXPECT_TRUE(one("סה\"כ").bold);
    EXPECT_EQ(one("סה\"כ").row, 16);
    EXPECT_TRUE(hasRule(10, 20, 17, 2));
}

TEST_F(PagePrint, BracketsEmptyWithoutRegularIncome) {
    CHishuv page;
    // A tax amount with no income sum leaves the page empty.
    page.MMAS_2 = 10;
    print(page);
    EXPECT_TRUE(rec().texts.empty());
    EXPECT_EQ(endRow(), kStart - 3);
}

// ---- page 5 -------------------------------------------------------------------------------

TEST_F(PagePrint, SpecialRatesOnlyTheSpouse) {
    CMeyuchad page;
    page.N357 = 800;
    page.NIKUY_357 = 800;  // wholly set off
    page.RATE_357 = 25;
    page.N341 = 1000;
    page.NET_341 = 1000;
    page.RATE_341 = 25;
    page.MAS_341 = 250;
    page.FSUM_TTL = 1000;
    page.FMAS_TTL = 250;
    print(page);

    // The registered spouse's part: heads, rules and an empty total.
    EXPECT_TRUE(one("\"בן הזוג הרשום\"").underline);
    // The registered spouse's part prints its heads, rule and a total row at 13, even though it
    // has no rows.
    const RecordedText total = one("סה\"כ הכנסה ומס");
    EXPECT_EQ(total.row, 13);
    EXPECT_EQ(row(13), (std::map<double, std::string>{{10, "סה\"כ הכנסה ומס"}, {55, ""}, {75, ""}}));
    EXPECT_TRUE(hasRule(55, 65, 12.5, 1));
    // The spouse's rows: a wholly set-off code, then a code without set-off.
    EXPECT_EQ(row(15.5), (std::map<double, std::string>{{7, "15. ריבית  ני\"ע ועמלות"},
                                                        {25, "800"},
                                                        {35, " בניכוי 800"},
                                                        {55, ""},
                                                        {65, "X"},
                                                        {67, "25% ="},
                                                        {75, ""}}));
    EXPECT_EQ(row(16.5), (std::map<double, std::string>{
                             {7, "16. דיבידנד"}, {55, "1,000"}, {65, "X"}, {67, "25% ="}, {75, "250"}}));
    // The spouse's total: no caption, not bold, and the page ends on it.
    EXPECT_EQ(row(18), (std::map<double, std::string>{{55, "1,000"}, {75, "250"}}));
    // Every text on the spouse's total row must be non-bold, not just the amounts checked above.
    for (const auto& t : rec().texts) {
        if (t.row == 18) {
            EXPECT_FALSE(t.bold) << t.text;
        }
    }
    EXPECT_TRUE(hasRule(75, 85, 17.5, 1));
    EXPECT_EQ(endRow(), 18);
}

TEST_F(PagePrint, SpecialRatesRentOfAResidenceCounts) {
    CMeyuchad page;
    page.NET_222 = 12000;
    page.RATE_222 = 10;
    page.MAS_222 = 1200;
    page.MSUM_TTL = 12000;
    page.MMAS_TTL = 1200;
    print(page);
    EXPECT_EQ(row(12.5), (std::map<double, std::string>{
                             {7, "22. שכ\"ד למגורים"}, {55, "12,000"}, {65, "X"}, {67, "10% ="}, {75, "1,200"}}));
    // The registered spouse's total lands at row 14, after the single row at 12.5.
    EXPECT_EQ(row(14).at(55), "12,000");
    // The spouse's heads, with no row and blank totals under them, wait for
    // the next text of the printout.
    P_->PrintString(7, "שורה", false);
    EXPECT_TRUE(one("בן/בת הזוג").underline);
}

TEST_F(PagePrint, SpecialRatesWhoseGrossIncomesCancelPrintNothing) {
    CMeyuchad page;
    page.N211 = 1000;
    // The gross incomes cancel and both totals stay zero, so nothing prints even though NET_211 is
    // set.
    page.N212 = -1000;
    page.NET_211 = 1000;
    print(page);
    EXPECT_TRUE(rec().texts.empty());
    EXPECT_EQ(endRow(), kStart - 3);
}

}  // namespace
