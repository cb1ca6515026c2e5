// Result pages 6 to 8: the placing of the credits page on screen, the values
// of the fixed pages, and the three printed sections on a recording printer.
#include <gtest/gtest.h>

#include <map>

#include "annual/results/pages/ResultPages6to8.h"
#include "tests/support/result_print.h"

namespace {

using namespace annual;
using namespace annual::results;
using plat::print::RecordedText;

// ---- placing on screen ------------------------------------------------------------------

TEST(CreditsLayout, AnEmptyPageShowsOnlyHeadsRulesAndTotal) {
    CZikuim page;
    page.ZIKUY_020M = 5886;  // cleared below
    page.N036 = 100;
    // ClearCalc empties the figures set above, so every credit row has nothing to show. The empty
    // total below then prints as "" rather than "0".
    page.ClearCalc();
    const auto placed = finalState(layoutZikuim(page, 2616));
    for (int i = 0; i <= 21; ++i) EXPECT_FALSE(placed.at(element("lblDet", i)).visible) << i;
    // With no rows, the heads sit at 600. The first block starts at 250, and the heads go 350
    // below the next free slot: 250 + 350. ShownRowsCloseUp places them the same way, at 750 +
    // 350.
    EXPECT_EQ(placed.at("lblHead(0)").top, 600);
    EXPECT_EQ(placed.at("lblHead(5)").top, 600);
    // The sum rules sit 50 below the next free slot after the heads. Here that slot is 600 + 350 =
    // 950, so the rules are at 1000. With row 21 at 1700, the slot is 1950 and the rules are at
    // 2000.
    EXPECT_EQ(placed.at("lnSum(0)").top, 1000);
    EXPECT_EQ(placed.at("lnSum(1)").top, 1000);
    // The total label always shows, 100 below the sum rules. The closing rules lie 300 below it.
    EXPECT_EQ(placed.at("lblDet(22)").top, 1100);
    EXPECT_TRUE(placed.at("lblDet(22)").visible);
    EXPECT_EQ(placed.at("ZIKUY_TTL_M").text, "");
    EXPECT_EQ(placed.at("lnSum(2)").top, 1400);
    EXPECT_EQ(placed.at("lnSum(3)").top, 1400);
}

TEST(CreditsLayout, ShownRowsCloseUp) {
    CZikuim page;
    page.NEKUDA_020M = 2.25;
    page.ZIKUY_020M = 5886;   // row 0, the registered spouse alone
    page.NEKUDA_028M = 0.5;
    page.ZIKUY_028M = 1308;   // row 5
    page.NEKUDA_260F = 1;     // row 6 has points but no credit: hidden
    page.RATE_037 = 35;       // row 16 has a rate and a credit but nothing paid: hidden
    page.ZIKUY_037 = 350;
    page.AcherimF = 1200;     // row 19
    page.HUTAR_AcherimF = 1200;
    page.ZIKUY_AcherimF = 1200;
    page.ZIKUY_ODEF_M = -2000;
    const auto placed = finalState(layoutZikuim(page, 2616));

    // Shown rows step 250 apart from 250. Row 0 is at 250 and row 5 at 500, because hidden rows 1
    // to 4 take no space.
    EXPECT_EQ(placed.at("lblDet(0)").top, 250);
    // NEKUDAM(0) shows the point value passed to layoutZikuim, with a thousands separator. Points
    // print with two decimals, so 0.5 becomes "0.50" below.
    EXPECT_EQ(placed.at("NEKUDAM(0)").text, "2,616");
    EXPECT_EQ(placed.at("NEKUDA_020M").text, "2.25");
    EXPECT_EQ(placed.at("ZIKUY_020M").text, "5,886");
    // A two-sided row shows the spouse's side too, empty but for the point value.
    EXPECT_TRUE(placed.at("NEKUDAF(0)").visible);
    EXPECT_EQ(placed.at("NEKUDAF(0)").text, "2,616");
    EXPECT_EQ(placed.at("NEKUDA_020F").text, "");
    EXPECT_TRUE(placed.at("lblEF(0)").visible);

    EXPECT_EQ(placed.at("lblDet(5)").top, 500);
    EXPECT_EQ(placed.at("NEKUDA_028M").text, "0.50");
    EXPECT_FALSE(placed.count("NEKUDAF(5)"));  // a one-sided row has no spouse's side
    // Points alone do not show a row. Row 6 has points but no credit, so it and its fields stay
    // hidden.
    EXPECT_FALSE(placed.at("lblDet(6)").visible);
    EXPECT_FALSE(placed.at("NEKUDA_260F").visible);

    // The last shown row of the first block is at 500, so the next slot is 750. The heads go 350
    // below that slot.
    EXPECT_EQ(placed.at("lblHead(0)").top, 750 + 350);
    // A rate and a credit with no payment keep row 16 hidden.
    EXPECT_FALSE(placed.at("lblDet(16)").visible);
    EXPECT_FALSE(placed.at("ZIKUY_037").visible);
    EXPECT_EQ(placed.at("lblDet(19)").top, 1450);
    EXPECT_EQ(placed.at("ZIKUY_AcherimF").text, "1,200");
    // The other row has no rate field at all. So count is used here, because at would fail on a
    // name that was never placed.
    EXPECT_FALSE(placed.count("RATE_AcherimF"));
    EXPECT_EQ(placed.at("lblDet(21)").top, 1700);
    // A negative amount carries its minus after the digits, so -2000 shows as "2,000-". A zero
    // amount shows as "".
    EXPECT_EQ(placed.at("ZIKUY_ODEF_M").text, "2,000-");
    EXPECT_EQ(placed.at("ZIKUY_ODEF_F").text, "");
    EXPECT_EQ(placed.at("lnSum(0)").top, 2000);
    EXPECT_EQ(placed.at("lblDet(22)").top, 2100);
    EXPECT_EQ(placed.at("lnSum(3)").top, 2400);
}

TEST(CreditsLayout, TheSpousesCreditAloneShowsATwoSidedRow) {
    CZikuim page;
    page.NEKUDA_182 = 1;
    page.ZIKUY_182 = 2616;
    page.ZIKUY_021M = 0;
    const auto placed = finalState(layoutZikuim(page, 2616));
    // NEKUDA_182 and ZIKUY_182 alone bring row 12 up to the first slot, 250. The other side of the
    // row, ZIKUY_181, stays empty.
    EXPECT_EQ(placed.at("lblDet(12)").top, 250);
    EXPECT_EQ(placed.at("NEKUDAM(12)").text, "2,616");
    EXPECT_EQ(placed.at("ZIKUY_181").text, "");
    EXPECT_EQ(placed.at("NEKUDA_182").text, "1.00");
}

TEST(FixedPagesLayout, PaymentsAndNationalInsuranceFillEveryLabel) {
    CTashlumim pay;
    pay.N042M = -1250;
    pay.TTL = 30000;
    auto placed = finalState(layoutTashlumim(pay, 2018));
    // The head carries the year passed to layoutTashlumim.
    EXPECT_EQ(placed.at("lblDetHead").text, "תשלומים על חשבון המס לשנת 2018");
    EXPECT_EQ(placed.at("N042M").text, "1,250-");
    EXPECT_EQ(placed.at("TTL").text, "30,000");
    EXPECT_EQ(placed.at("Tashlumim").text, "");
    // The count is one head plus 24 labels. Labels with zero values are placed too, as "Tashlumim"
    // with its empty text shows.
    EXPECT_EQ(placed.size(), 1u + 24u);

    CBL bl;
    bl.BLM_AZMAI = 120000;
    bl.BLF_HEINO_1550 = -5;
    // The captions take their percentages from the year values that ConstVarnel is built on, here
    // 2019's.
    placed = finalState(layoutBL(bl, ConstVarnel(yearValues2019())));
    EXPECT_EQ(placed.at("lblDet(0)").text, "\"עובד עצמאי\" 5.97%");
    EXPECT_EQ(placed.at("lblDet(1)").text, "\"עובד עצמאי\" 17.83%");
    EXPECT_EQ(placed.at("lblDet(4)").text, "\"אינו עובד\" 9.61%");
    EXPECT_EQ(placed.at("lblDet(5)").text, "\"אינו עובד\" 12.00%");
    EXPECT_EQ(placed.at("BLM_AZMAI").text, "120,000");
    EXPECT_EQ(placed.at("BLF_HEINO_1550").text, "5-");
    // The count checks that labels holding zero are placed as well as those with amounts.
    EXPECT_EQ(placed.size(), 4u + 32u);
}

// ---- printing ---------------------------------------------------------------------------

// A section printed from row 10 of a job for the given tax year.
class SectionPrint : public testsupport::ResultPrint {};

TEST_F(SectionPrint, EmptySectionsTakeBackTheGap) {
    CZikuim credits;
    credits.ZIKUY_020M = 5886;  // no total or excess: nothing prints
    CTashlumim payments;
    payments.TTLM = 500;  // the spouses' totals cancel out
    payments.TTLF = -500;
    for (OutputScreen* page : {static_cast<OutputScreen*>(&credits), static_cast<OutputScreen*>(&payments)}) {
        print(*page);
        // Neither page has a nonzero total or excess. The credits page has one credit but no
        // total, and the payments page's two sides sum to zero. So nothing is recorded for either.
        EXPECT_TRUE(rec().texts.empty());
        EXPECT_TRUE(rec().lines.empty());
        // The end row falls three rows above the start. The next section then begins in the space
        // this one would have used.
        EXPECT_EQ(endRow(), kStart - 3);
    }
}

TEST_F(SectionPrint, CreditsRowsAndTotals) {
    CZikuim page;
    page.NEKUDA_020M = 2.25;
    page.ZIKUY_020M = 5886;
    page.NEKUDA_021M = 1;
    page.ZIKUY_021M = 2616;
    page.N036 = 3000;
    page.HUTAR_036 = 3000;
    page.RATE_036 = 25;
    page.ZIKUY_036 = 750;
    page.AcherimF = 400;  // paid but not allowed: the row prints, the zeros empty
    page.RATE_132 = 35;   // rate and credit without payment: no row
    page.ZIKUY_132 = 100;
    page.ZIKUY_ODEF_M = -2000;
    // The total 7,252 is 5,886 + 2,616 + 750 - 2,000: the two shown credits, the life-insurance
    // credit and the excess.
    page.ZIKUY_TTL_M = 7252;
    print(page);

    const RecordedText title = one("5. זיכויים ממס");
    // From the start at row 10, heads fall at 11.5 and rows step by one from 12.5.
    EXPECT_EQ(title.row, kStart);
    EXPECT_EQ(title.col, 5);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.size, 12);
    EXPECT_TRUE(hasRule(5, 90, 11.2f, 3));  // under the title, clear of its letters' tails
    // The credits heads stand over the two sides at columns 23 and 58.
    EXPECT_EQ(row(11.5), (std::map<double, std::string>{{23, "\"בן הזוג הרשום\""}, {58, "בן/בת הזוג"}}));
    EXPECT_TRUE(one("בן/בת הזוג").underline);

    // The two-sided row prints the spouse's cells even without a spouse's credit.
    EXPECT_EQ(row(12.5), (std::map<double, std::string>{{7, "54. תושב ונסיעה"},
                                                        {20, "2,616 X"},
                                                        {27, "2.25 ="},
                                                        {40, "5,886"},
                                                        {55, "2,616 X"},
                                                        {62, " ="},
                                                        {75, ""}}));
    // A one-sided row prints only its own four cells, with no spouse's columns.
    EXPECT_EQ(row(13.5), (std::map<double, std::string>{
                             {7, "55. בן זוג"}, {20, "2,616 X"}, {27, "1.00 ="}, {40, "2,616"}}));
    // One empty row, then the payment heads.
    EXPECT_TRUE(row(14.5).empty());
    EXPECT_EQ(row(15.5), (std::map<double, std::string>{
                             {17, "תשלום"}, {27, "הותר"}, {37, "%"}, {52, "תשלום"}, {62, "הותר"}, {72, "%"}}));
    EXPECT_EQ(row(16.5).at(7), "65. ביטוח חיים");
    // The credit 750 is 3,000 paid × 25%.
    EXPECT_EQ(row(16.5).at(37), "25");
    EXPECT_EQ(row(16.5).at(40), "750");
    // Row 17.5 is the other-payments row. The spouse's 400 prints at column 52, and every zero
    // cell on both sides prints empty.
    EXPECT_EQ(row(17.5), (std::map<double, std::string>{{7, "  . אחרים"},
                                                        {17, ""},
                                                        {27, ""},
                                                        {37, ""},
                                                        {40, ""},
                                                        {52, "400"},
                                                        {62, ""},
                                                        {72, ""},
                                                        {75, ""}}));
    const RecordedText excess = one("עודף זיכויים");
    // The excess row comes right after the last shown row. Single rules follow one row lower under
    // the credit columns 40 and 75.
    EXPECT_EQ(excess.row, 18.5);
    EXPECT_EQ(row(18.5).at(40), "2,000-");
    EXPECT_TRUE(hasRule(40, 50, 19.5, 1));
    EXPECT_TRUE(hasRule(75, 85, 19.5, 1));
    const RecordedText total = one("סה\"כ זיכויים");
    // The bold total sits half a row below those rules. Rules with the last argument 2 follow
    // under it at 21, where the section ends.
    EXPECT_EQ(total.row, 20);
    EXPECT_TRUE(total.bold);
    EXPECT_EQ(row(20).at(40), "7,252");
    EXPECT_TRUE(hasRule(40, 50, 21, 2));
    EXPECT_TRUE(hasRule(75, 85, 21, 2));
    EXPECT_EQ(endRow(), 21);
}

TEST_F(SectionPrint, CreditsFrameForTheSpousesTotalAlone) {
    CZikuim page;
    page.ZIKUY_TTL_F = 1000;
    print(page, 2018);
    // With only the spouse's total, the print keeps the title, both heads, all six payment heads
    // and the total row. No detail or excess row prints.
    EXPECT_EQ(rec().texts.size(), 1u + 2 + 6 + 3);  // title, heads, payment heads, total row
    EXPECT_TRUE(rec().find("עודף זיכויים").empty());
    const RecordedText total = one("סה\"כ זיכויים");
    EXPECT_EQ(row(total.row), (std::map<double, std::string>{{10, "סה\"כ זיכויים"}, {40, ""}, {75, "1,000"}}));
    EXPECT_EQ(rec().lines.size(), 5u);
}

TEST_F(SectionPrint, PaymentsPrintEveryRow) {
    CTashlumim page;
    page.N042M = -1250;
    page.MikdamotF = 8000;
    page.TTLM = -1250;
    page.TTLF = 8000;
    // The total 6,750 is -1,250 + 8,000.
    page.TTL = 6750;
    print(page, 2018);

    const RecordedText title = one("6. תשלומים על חשבון המס לשנת 2018");
    EXPECT_EQ(title.size, 12);
    EXPECT_EQ(row(11.5), (std::map<double, std::string>{{40, "\"בן הזוג הרשום\""}, {55, "בן/בת הזוג"}, {70, "סה\"כ"}}));
    EXPECT_TRUE(one("סה\"כ").underline);
    EXPECT_EQ(row(12.5), (std::map<double, std::string>{
                             {7, "75. ניכוי במקור משכר וקיצבאות"}, {40, "1,250-"}, {55, ""}, {70, ""}}));
    EXPECT_EQ(row(14.5).at(7), "77. ניכוי במקור מריבית (סעיף 18,19)");
    EXPECT_EQ(row(17.5), (std::map<double, std::string>{{10, "מקדמות"}, {40, ""}, {55, "8,000"}, {70, ""}}));
    EXPECT_EQ(row(18.5).at(10), "תשלומים (החזרים) נוספים");
    EXPECT_TRUE(hasRule(70, 80, 19.5, 1));
    const RecordedText total = one("סה\"כ תשלומים על חשבון המס");
    EXPECT_EQ(total.row, 20);
    EXPECT_TRUE(total.bold);
    EXPECT_EQ(row(20), (std::map<double, std::string>{
                           {10, "סה\"כ תשלומים על חשבון המס"}, {40, "1,250-"}, {55, "8,000"}, {70, "6,750"}}));
    // The rules under the total stand under the columns 40 and 55.
    EXPECT_TRUE(hasRule(40, 50, 21, 2));
    EXPECT_TRUE(hasRule(55, 65, 21, 2));
    EXPECT_EQ(endRow(), 21);
}

TEST_F(SectionPrint, NationalInsurancePrintsWholeWhenEmpty) {
    // The page is built with the result year. Without a year it has no rates, as
    // NationalInsuranceWithoutYearsRaisesInsteadOfGuessingRates shows.
    CBL page(results::resultYear);
    print(page);
    EXPECT_EQ(one("חבות משוערת בדמי ביטוח לאומי").size, 12);
    EXPECT_FALSE(one("\"בן הזוג הרשום\"").underline);
    EXPECT_EQ(one("\"בן הזוג הרשום\"").col, 40);
    EXPECT_EQ(rec().find("דמי ביטוח").size(), 2u);
    EXPECT_TRUE(rec().find("הכנסה").front().underline);
    const char* captions[] = {"\"עובד עצמאי\" 5.97%",          "\"עובד עצמאי\" 17.83%", "סה\"כ כ\"עובד עצמאי\"",
                              "(על בסיס הכנסות מעסק",           "\"אינו עובד\" 9.61%",   "\"אינו עובד\" 12.00%",
                              "סה\"כ כ\"אינו עובד",              "(על בסיס הכנסות מרכוש"};
    // The eight captions lie on consecutive rows, 13.5 to 20.5.
    for (int n = 0; n < 8; ++n) EXPECT_EQ(one(captions[n]).row, 13.5 + n) << n;
    EXPECT_TRUE(one("סה\"כ כ\"אינו עובד").bold);
    EXPECT_EQ(one("(על בסיס הכנסות מעסק").col, 15);
    // Two captions open with "(", and the print has exactly two ")" texts.
    EXPECT_EQ(rec().find(")").size(), 2u);
    EXPECT_EQ(row(16.5), (std::map<double, std::string>{{15, "(על בסיס הכנסות מעסק"}, {40, ""}, {68, ""}, {80, ")"}}));
    EXPECT_TRUE(hasRule(75, 85, 21.5, 1));
    EXPECT_EQ(one("סך הכנסה חייבת ודמי ביטוח").row, 22.5);
    EXPECT_TRUE(hasRule(35, 45, 23.5, 2));
    // The count is the title rule plus eight others.
    EXPECT_EQ(rec().lines.size(), 1u + 8u);
    // Unlike the other sections, this one ends half a row past its last rules' row, at 23.5.
    EXPECT_EQ(endRow(), 23.5);
}

TEST_F(SectionPrint, NationalInsuranceWithoutYearsRaisesInsteadOfGuessingRates) {
    CBL page;
    // Without a year the page has no rates. print throws NumberedError instead of printing.
    EXPECT_THROW(print(page), plat::NumberedError);
}

TEST_F(SectionPrint, NationalInsuranceAmounts) {
    CBL page(results::resultYear);
    page.BLM_AZMAI_MUF = 72000;
    // The contribution 4,298 is 72,000 × 5.97% = 4,298.4, shown without the fraction.
    page.BLM_AZMAI_0613 = 4298;
    page.BLF_HEINO_TTL = 20000;
    // This figure equals 20,000 × 9.61% = 1,922. It prints in bold as "1,922-".
    page.BLF_HEINO_TASH = -1922;
    page.BLM_AZMAI = 150000;
    page.BLM_TOTAL_TASH = 4298;
    print(page);
    EXPECT_EQ(row(13.5), (std::map<double, std::string>{
                             {7, "\"עובד עצמאי\" 5.97%"}, {35, "72,000"}, {47, "4,298"}, {63, ""}, {75, ""}}));
    EXPECT_EQ(row(16.5).at(40), "150,000");
    EXPECT_EQ(row(19.5).at(63), "20,000");
    EXPECT_EQ(row(19.5).at(75), "1,922-");
    EXPECT_TRUE(rec().find("1,922-").front().bold);
    EXPECT_EQ(row(22.5).at(47), "4,298");
}

}  // namespace
