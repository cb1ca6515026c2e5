// The printed sections of result pages 2 to 7 of the 1999-2003 returns, on a
// recording printer.
#include <gtest/gtest.h>

#include "multiyear/results/ResultPages.h"
#include "tests/support/result_print.h"

namespace {

using namespace multiyear;
using plat::print::RecordedText;
using Row = std::map<double, std::string>;

class PagePrint : public testsupport::ResultPrint {
protected:
    // A page with nothing to print leaves nothing and takes back the controller's gap.
    void expectNothing(taxreturn::OutputScreen& page, int32_t year = 2003) {
        print(page, year);
        EXPECT_TRUE(rec().texts.empty());
        EXPECT_TRUE(rec().lines.empty());
        EXPECT_EQ(endRow(), kStart - 3);
    }
};

// ---- pages that print nothing ---------------------------------------------------------------

TEST_F(PagePrint, PagesWithNothingToPrintTakeBackTheGap) {
    {
        // A default page holds only zeros.
        CHachnasot page;  // all 0
        expectNothing(page);
    }
    {
        // N150 and N201 add up to zero and the totals stay 0, so the page counts as empty just
        // like an all-zero one.
        CHachnasot page;  // rows that cancel, totals 0
        page.N150 = 5000;
        page.N201 = -5000;
        expectNothing(page);
    }
    {
        // An allowed amount with its total but no amount paid does not bring the deductions page
        // out.
        CNikuim page;  // allowed without a payment
        page.N030H = page.TTLM1 = 100;
        expectNothing(page);
    }
    {
        // A tax figure with both income totals at 0 leaves the brackets page empty.
        CHishuv page;  // tax without income in the totals
        page.MMAS_2 = 10;
        expectNothing(page);
    }
    {
        // Each block's pair adds up to zero (1000 - 1000 and 700 - 700), and even an MSUM_TTL of 5
        // does not make the page print.
        CMeyuchad page;  // incomes of both blocks that cancel within each
        page.N211 = 1000;
        page.N212 = -1000;
        page.N315 = 700;
        page.N316 = -700;
        page.MSUM_TTL = 5;
        expectNothing(page);
    }
    {
        // Points and a credit with ZIKUY_TTL_M at 0 print nothing.
        CZikuim page;  // credit points but no total
        page.ZIKUY_020M = 4000;
        expectNothing(page);
    }
    {
        CTashlumim page;  // no payments
        expectNothing(page);
    }
    {
        // TTLM is 5000 and TTLF is -5000; the two sides cancel and nothing prints.
        CTashlumim page;  // payments and refunds that cancel
        page.N042M = page.TTLM = 5000;
        page.TashlumimF = page.TTLF = -5000;
        expectNothing(page);
    }
}

// ---- page 2 -------------------------------------------------------------------------------

TEST_F(PagePrint, IncomesPrintOnlyRowsThatDoNotCancelOut) {
    CHachnasot page;
    page.N150 = 1000;
    // N150 and N170 add up to 1000 + -1000 = 0, so their row is left out, while N158 and N314A
    // each print on a row of their own.
    page.N170 = -1000;
    page.N158 = 120000;
    page.N314A = -1500;
    page.TTLM = 120000;
    page.TTLF = -1500;
    print(page);

    const RecordedText title = one("1. הכנסות בשיעורי מס רגילים");
    EXPECT_EQ(title.size, 12);
    EXPECT_TRUE(title.bold);
    EXPECT_TRUE(hasRule(5, 90, 11.2f, 3));  // under the title, clear of its letters' tails
    EXPECT_TRUE(one("\"בן הזוג הרשום\"").underline);
    EXPECT_EQ(one("בן/בת הזוג").col, 65);
    // The business row is absent because its pair cancelled; the printed rows start at 12.5.
    EXPECT_TRUE(all("סעיף 1 - עסק ומשלח יד").empty());
    // A row maps each column to its text: the caption at 7 and the amounts at 40 and 65, where 65
    // is the column headed above. An empty string marks a column printed blank.
    EXPECT_EQ(row(12.5), (Row{{7, "סעיף 3 - משכורת"}, {40, "120,000"}, {65, ""}}));
    // A negative amount prints with its minus sign after the digits: -1500 becomes "1,500-".
    EXPECT_EQ(row(13.5), (Row{{7, "סעיף 13 - פטנט/לאחר פטירה"}, {40, ""}, {65, "1,500-"}}));
    EXPECT_TRUE(hasRule(40, 50, 15.5, 1));
    // The total caption sits on a whole row (16), not a half row like the items, at column 10 and
    // in bold.
    const RecordedText total = one("סה\"כ הכנסה בשיעורי מס רגילים");
    EXPECT_EQ(total.row, 16);
    EXPECT_EQ(total.col, 10);
    EXPECT_TRUE(total.bold);
    // A double rule closes the column-65 total, and the page ends on that row.
    EXPECT_TRUE(hasRule(65, 75, 17, 2));
    EXPECT_EQ(endRow(), 17);
}

// ---- page 3 -------------------------------------------------------------------------------

TEST_F(PagePrint, DeductionsThreeLinesLowerWithTheSecondTotalUnderTheFirstCaption) {
    CNikuim page;
    page.N136S = 10000;
    page.N136H = 8000;
    // A payment with no allowance still gets a row of its own, shown at 17.5.
    page.N084S = 400;  // paid, nothing allowed
    page.TTLM1 = 8000;
    page.TTLM2 = 3000;
    page.TTLM3 = 5000;
    print(page);
    // The deductions title stands three rows below kStart, while pages 4 to 7 begin exactly at
    // kStart.
    EXPECT_EQ(one("2. ניכויים מותרים").row, kStart + 3);
    EXPECT_FALSE(one("בן/בת הזוג").underline);
    EXPECT_TRUE(all("סכום ששולם").front().underline);
    // Columns 35 and 45 hold paid and allowed for one spouse, 60 and 70 for the other; every slot
    // prints, blank where zero.
    EXPECT_EQ(row(16.5), (Row{{7, "30. קרן השתלמות לעצמאים"}, {35, "10,000"}, {45, "8,000"}, {60, ""}, {70, ""}}));
    EXPECT_EQ(row(17.5), (Row{{7, "32. קופת תגמולים"}, {35, ""}, {45, ""}, {60, "400"}, {70, ""}}));
    EXPECT_TRUE(hasRule(45, 55, 18.5, 1));
    // Because TTLM2 is 3000, a subtraction block follows at row 20.5, with TTLM2 in column 45 and
    // its caption at 15.
    EXPECT_EQ(one("פחות").row, 20.5);
    EXPECT_EQ(one("פחות").col, 10);
    EXPECT_EQ(row(21.5).at(45), "3,000");
    EXPECT_EQ(row(21.5).at(15), "נוכה מהכנסה בשיעור מס מוגבל");
    // With no excess, the excess line is not printed.
    EXPECT_TRUE(all("עודף ניכויים שלא ניתן לניכוי").empty());
    const auto totals = all("סה\"כ ניכויים מותרים");
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_TRUE(all("סה\"כ ניכוי מותר מהכנסה בשיעור מס רגיל").empty());
    // The first total is TTLM1 (8000). The second, under the subtraction, is TTLM3 = 8000 - 3000 =
    // 5000, read from column 45 of its own row.
    EXPECT_EQ(row(totals[1].row).at(45), "5,000");
    EXPECT_TRUE(hasRule(70, 80, totals[1].row + 1, 2));
    EXPECT_EQ(endRow(), totals[1].row + 1);
}

// TTLM3 equals TTLM1 at 4000, so nothing is subtracted: there is no subtraction block, there is a
// single total, and the double rule closes on the line after it.
TEST_F(PagePrint, DeductionsAllAgainstRegularIncomeCloseOnTheLineAfterTheTotal) {
    CNikuim page;
    page.N030S = page.N030H = page.TTLM1 = page.TTLM3 = 4000;
    print(page);
    const auto totals = all("סה\"כ ניכויים מותרים");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_TRUE(all("פחות").empty());
    EXPECT_TRUE(hasRule(45, 55, totals[0].row + 1, 2));
    EXPECT_EQ(endRow(), totals[0].row + 1);
}

// ---- page 4 -------------------------------------------------------------------------------

class BracketsPrint : public PagePrint, public ::testing::WithParamInterface<std::pair<int32_t, const char*>> {};

TEST_P(BracketsPrint, RatesOfTheYear) {
    // rate2 is the expected second-bracket text for the year. The printed rate follows the year,
    // not the amounts: 3600 over 20000 is 18% in every year, yet 1999 and 2002 show 20.00%.
    const auto [year, rate2] = GetParam();
    CHishuv page;
    page.MSUM_1 = 75000;
    page.MMAS_1 = 7500;
    page.FSUM_2 = 20000;
    page.FMAS_2 = 3600;
    // MSUM_4A and FSUM_4A add up to zero, so their bracket line is left out; the missing "45.00%"
    // checked below confirms it.
    page.MSUM_4A = 10;
    page.FSUM_4A = -10;  // cancels: no line
    page.MSUM_TTL = 75000;
    page.FSUM_TTL = 20000;
    print(page, year);
    EXPECT_EQ(one("3. מס מגיע על הכנסות בשיעור רגיל").row, kStart);
    EXPECT_EQ(one("\"בן הזוג הרשום\"").col, 18);
    // The rate prints on both sides even where one side has no amount on that line.
    EXPECT_EQ(row(13.5), (Row{{10, "75,000"}, {20, "10.00%"}, {30, "7,500"}, {50, ""}, {60, "10.00%"}, {70, ""}}));
    EXPECT_EQ(row(14.5), (Row{{10, ""}, {20, rate2}, {30, ""}, {50, "20,000"}, {60, rate2}, {70, "3,600"}}));
    EXPECT_TRUE(all("45.00%").empty());
    EXPECT_TRUE(hasRule(70, 80, 15.5, 1));
    EXPECT_EQ(one("סה\"כ").row, 16);
    EXPECT_TRUE(hasRule(10, 20, 17, 2));
}

INSTANTIATE_TEST_SUITE_P(Years, BracketsPrint,
                         ::testing::Values(std::pair<int32_t, const char*>{1999, "20.00%"},
                                           std::pair<int32_t, const char*>{2002, "20.00%"},
                                           std::pair<int32_t, const char*>{2003, "18.00%"}));

// ---- page 5 -------------------------------------------------------------------------------

TEST_F(PagePrint, SpecialRatesBothBlocksWithTheirSetOffs) {
    CMeyuchad page;
    // The first block: 9000 gross less 2500 set off leaves 6500 net, and 10% of that is 650.
    page.N216 = 9000;
    page.NIKUY_216 = 2500;
    page.NET_216 = 6500;
    page.RATE_216 = 10;
    page.MAS_216 = 650;
    page.MSUM_TTL = 6500;
    page.MMAS_TTL = 650;
    page.N311 = 1000;  // nothing set off
    page.NET_311 = 1000;
    page.RATE_311 = 15;
    page.MAS_311 = 150;
    page.FSUM_TTL = 1000;
    page.FMAS_TTL = 150;
    print(page);

    EXPECT_EQ(one("4. מס מגיע על הכנסות בשיעורי מס מיוחדים").row, kStart);
    // Gross at 25, set-off at 35 with a leading space, net at 55, the "X" at 65, the rate with "="
    // at 67 and the tax at 75.
    EXPECT_EQ(row(12.5), (Row{{7, "18. ריבית פקדון/חיסכון 10%"},
                             {25, "9,000"},
                             {35, " בניכוי 2,500"},
                             {55, "6,500"},
                             {65, "X"},
                             {67, "10% ="},
                             {75, "650"}}));
    EXPECT_TRUE(hasRule(55, 65, 13.5, 1));
    const RecordedText total = one("סה\"כ הכנסה ומס");
    EXPECT_EQ(total.row, 14);
    EXPECT_TRUE(total.bold);
    EXPECT_TRUE(one("בן/בת הזוג").underline);
    EXPECT_EQ(one("בן/בת הזוג").row, 15.5);
    // With nothing set off, columns 25 and 35 are left out of the row entirely, not printed blank,
    // even though N311 holds 1000.
    EXPECT_EQ(row(16.5), (Row{{7, "15. ריבית ני\"ע/דיבידנד 15%"}, {55, "1,000"}, {65, "X"}, {67, "15% ="}, {75, "150"}}));
    EXPECT_TRUE(hasRule(75, 85, 17.5, 1));
    // The spouse's totals: not bold, without a caption, and the page ends on them.
    EXPECT_EQ(row(18), (Row{{55, "1,000"}, {75, "150"}}));
    EXPECT_EQ(endRow(), 18);
}

// Only a net amount is set: the rate 0 prints as "% =" alone and the tax slot stays blank.
TEST_F(PagePrint, SpecialRatesRowWithRateZeroPrintsThePercentSignAlone) {
    CMeyuchad page;
    page.NET_227 = 400;  // no gross, no set-off
    print(page);
    EXPECT_EQ(row(12.5), (Row{{7, "22. הימורים, הגרלות ופרסים"}, {55, "400"}, {65, "X"}, {67, "% ="}, {75, ""}}));
}

// ---- page 6 -------------------------------------------------------------------------------

TEST_F(PagePrint, CreditsPointsPercentagesExcessAndTotals) {
    CZikuim page;
    // setYears supplies the year's constants; every year here gets NEKUDA 2172, which the rows
    // print as the value of a point.
    page.setYears([](int32_t year) {
        taxreturn::ResultYear y;
        y.year = year;
        y.NEKUDA = 2172;
        return y;
    });
    // 2.25 points at 2172 give exactly 4887.
    page.NEKUDA_020M = 2.25;
    page.ZIKUY_020M = 4887;
    page.NEKUDA_021M = 1;
    page.ZIKUY_021M = 2172;
    page.N036 = 6000;
    page.HUTAR_036 = 5000;
    page.RATE_036 = 25;
    page.ZIKUY_036 = 1250;
    page.HUTAR_NOSAF_083 = 3000;
    page.RATE_NOSAF_083 = 13;
    page.ZIKUY_NOSAF_083 = 390;
    page.ZIKUY_ODEF_M = -1500;
    page.ZIKUY_TTL_M = 6809;  // the spouse's total is 0
    print(page);

    EXPECT_EQ(one("5. זיכויים ממס").row, kStart);
    EXPECT_TRUE(one("\"בן הזוג הרשום\"").underline);
    EXPECT_EQ(one("\"בן הזוג הרשום\"").col, 23);
    // Row 0 has a spouse's side: its value of a point prints with empty points and credit.
    EXPECT_EQ(row(12.5), (Row{{7, "40. תושב ונסיעה"},
                             {20, "2,172 X"},
                             {27, "2.25 ="},
                             {40, "4,887"},
                             {55, "2,172 X"},
                             {62, " ="},
                             {75, ""}}));
    // Row 41 has no spouse side, so its map ends at column 40.
    EXPECT_EQ(row(13.5), (Row{{7, "41. בן זוג"}, {20, "2,172 X"}, {27, "1.00 ="}, {40, "2,172"}}));
    EXPECT_EQ(all("הותר").front().row, 15.5);  // after a blank line
    // Paid 6000 at 17, allowed 5000 at 27, rate 25 at 37, and the credit 5000 x 25% = 1250 at 40.
    EXPECT_EQ(row(16.5), (Row{{7, "50. ביטוח חיים"},
                             {17, "6,000"},
                             {27, "5,000"},
                             {37, "25"},
                             {40, "1,250"},
                             {52, ""},
                             {62, ""},
                             {72, ""},
                             {75, ""}}));
    // The second tier of the frontier settlement has no base.
    EXPECT_EQ(row(17.5), (Row{{7, "55. תושב ספר"}, {27, ""}, {37, ""}, {40, ""}, {62, "3,000"}, {72, "13"}, {75, "390"}}));
    // ZIKUY_ODEF_M of -1500 prints as "1,500-" in column 40, bold like its caption at 18.5.
    const RecordedText excess = one("עודף זיכויים");
    EXPECT_TRUE(excess.bold);
    EXPECT_EQ(excess.row, 18.5);
    EXPECT_EQ(row(18.5).at(40), "1,500-");
    EXPECT_TRUE(one("1,500-").bold);
    EXPECT_TRUE(hasRule(75, 85, 19.5, 1));
    // The total row prints although the spouse's total is 0.
    EXPECT_EQ(row(20), (Row{{10, "סה\"כ זיכויים"}, {40, "6,809"}, {75, ""}}));
    EXPECT_TRUE(hasRule(40, 50, 21, 2));
    // The double rule under the total at row 21 is the last thing printed.
    EXPECT_EQ(endRow(), 21);
}

// A caption keeps its column and keeps clear of the payment beside it: where
// it would run into it, it prints smaller (the payment of item 54 at 17).
TEST_F(PagePrint, CreditCaptionsKeepClearOfTheirPayment) {
    CZikuim page;
    // N143 is the payment that prints at column 17, which the caption must not reach.
    page.N143 = 1000;
    page.HUTAR_143 = 1000;
    page.RATE_143 = 35;
    page.ZIKUY_143 = 350;
    page.ZIKUY_TTL_M = 350;
    print(page, 2003);
    const RecordedText caption = one("54. הנצחת חייל");
    EXPECT_EQ(caption.col, 7);
    EXPECT_LT(caption.size, 10);
    // Sets the surface to the caption's font size so that textWidth measures the text as it was
    // printed.
    surface_.setFontSize(caption.size);
    EXPECT_LE(caption.col + surface_.textWidth(caption.text), 17);
    EXPECT_EQ(row(caption.row).at(17), "1,000");
    // The amounts keep the body's size.
    EXPECT_EQ(all("1,000").front().size, 10);
}

// Item 55 prints no amount paid: the qualifying income stays the computation's.
TEST_F(PagePrint, CreditsFrontierSettlementRowWithoutAmountPaid) {
    CZikuim page;
    // N039 holds 80000, yet column 17 of row 55 stays blank; columns 27, 37 and 40 show 60000 x
    // 13% = 7800.
    page.N039 = 80000;
    page.HUTAR_039 = 60000;
    page.RATE_039 = 13;
    page.ZIKUY_039 = 7800;
    page.N083 = 30000;
    page.ZIKUY_TTL_M = 7800;
    print(page, 2003);
    const double at = one("55. תושב ספר").row;
    EXPECT_EQ(row(at), (Row{{7, "55. תושב ספר"},
                            {17, ""},
                            {27, "60,000"},
                            {37, "13"},
                            {40, "7,800"},
                            {52, ""},
                            {62, ""},
                            {72, ""},
                            {75, ""}}));
    EXPECT_EQ(page.N039, 80000);  // the page keeps the computation's figure
}

// Without setYears, the point value comes from the constants of the year passed to print; for 1999
// the row shows 1980.
TEST_F(PagePrint, CreditsReadThePointOfTheYearsConstants) {
    CZikuim page;  // no view of its own
    page.ZIKUY_TTL_M = 100;
    page.ZIKUY_021M = 1980;
    page.NEKUDA_021M = 1;
    print(page, 1999);
    EXPECT_EQ(one("1,980 X").col, 20);
    EXPECT_THROW(print(page, 2019), plat::NumberedError);  // not a year of this edition
}

// ---- page 7 -------------------------------------------------------------------------------

// A heading goes to the page of its table: the payments' title does not stand
// alone at the foot of a page.
TEST_F(PagePrint, PaymentsTitleAtTheFootGoesToThePageOfItsTable) {
    CTashlumim page;
    page.N042M = page.N042 = page.TTLM = page.TTL = 15000;
    // Builds the print controller by hand instead of calling print(), so the test can place CurrY
    // itself.
    P_ = std::make_unique<taxreturn::clsPrint>(surface_, taxreturn::clsPrint::Heading{"", "", 2003});
    // Puts one string on page 1, so that page is not empty before the payments section starts.
    P_->PrintString(5, "הכנסות", false);  // the page before holds the sections before it
    // Two rows above the foot there is room for the title but not for the table, which forces the
    // title down with it.
    P_->CurrY = static_cast<float>(surface_.scaleHeight()) - 7;  // two rows above the foot
    page.PrintScreen(*P_);
    const RecordedText title = one("6. תשלומים על חשבון המס לשנת 2003");
    const RecordedText first = one("64. ניכוי במקור משכר וקיצבאות");
    // The title moves to page 2 at row 2, together with the first row of its table.
    EXPECT_EQ(title.page, 2);
    EXPECT_EQ(title.row, 2);
    EXPECT_EQ(first.page, 2);
    // Page 1 keeps just two texts: the earlier string and its page number "- 1 -".
    EXPECT_TRUE(rec().onPage(1).size() == 2 && rec().onPage(1)[1].text == "- 1 -");
}

TEST_F(PagePrint, PaymentsPrintEveryLineWithTheYearInTheTitle) {
    CTashlumim page;
    page.N042M = page.N042 = 15000;
    page.MikdamotF = page.Mikdamot = 2000;
    // -500 prints as "500-" in column 40 and again in the total column 70.
    page.TashlumimM = page.Tashlumim = -500;
    page.TTLM = 14500;
    page.TTLF = 2000;
    page.TTL = 16500;
    print(page, 2001);
    EXPECT_EQ(one("6. תשלומים על חשבון המס לשנת 2001").row, kStart);
    EXPECT_EQ(one("סה\"כ").col, 70);
    EXPECT_TRUE(one("סה\"כ").underline);
    EXPECT_EQ(row(12.5), (Row{{7, "64. ניכוי במקור משכר וקיצבאות"}, {40, "15,000"}, {55, ""}, {70, "15,000"}}));
    // A line of zeros still prints its caption.
    EXPECT_EQ(row(13.5), (Row{{7, "65. ניכוי מהכנסות אחרות"}, {40, ""}, {55, ""}, {70, ""}}));
    EXPECT_EQ(row(14.5).at(7), "66. ניכוי במקור מריבית (סעיף 18,19)");
    // The advance and extra-payment rows put their captions at column 10 instead of 7.
    EXPECT_EQ(row(17.5), (Row{{10, "מקדמות"}, {40, ""}, {55, "2,000"}, {70, "2,000"}}));
    EXPECT_EQ(row(18.5), (Row{{10, "תשלומים (החזרים) נוספים"}, {40, "500-"}, {55, ""}, {70, "500-"}}));
    EXPECT_TRUE(hasRule(55, 65, 19.5, 1));
    const RecordedText total = one("סה\"כ תשלומים על חשבון המס");
    // The total sits on whole row 20 in bold, with a double rule at 21 where the page ends.
    EXPECT_EQ(total.row, 20);
    EXPECT_TRUE(total.bold);
    EXPECT_TRUE(hasRule(70, 80, 21, 2));
    EXPECT_EQ(endRow(), 21);
}

}  // namespace
