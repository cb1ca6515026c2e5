/*
 * Tests the deductions grid model on its own: the count of deductions, adding and removing rows
 * while the ten visible rows scroll, and the description lists. It then tests page 2 within
 * PageFixture. Deduction numbers with gaps and each row's b choice survive a save, a reload and a
 * page turn. Leaving the page drops a trailing row that holds only a date.
 */
#include <gtest/gtest.h>

#include "betterment/deal/pages/NikuimGrid.h"
#include "tests/betterment_pages/map_form.h"

namespace betterment::test {
namespace {

// Row r of the grid typed with a description and an amount.
void type(ctlNikuimModel& g, int r, const std::string& text, const std::string& sum) {
    // r counts the rows on view, not the deduction numbers, once the grid is scrolled.
    g.row(r).text = text;
    g.row(r).sum = sum;
}

// After Map2Var, NikuyCnt is the number of the last deduction with text or an amount. Empty rows
// before it still count: rows 1 and 3 give 3, and row 2 reads back empty.
TEST(Grid, CountEndsAtTheLastDeductionWithTextOrAmount) {
    ctlNikuimModel g;
    g.Map2Var();
    EXPECT_EQ(g.NikuyCnt(), 0);
    g.row(4).date = "01/02/2003";  // a date alone does not count
    g.Map2Var();
    EXPECT_EQ(g.NikuyCnt(), 0);
    type(g, 1, "מס רכוש", "");
    type(g, 3, "", "100");
    g.Map2Var();
    EXPECT_EQ(g.NikuyCnt(), 3);
    EXPECT_EQ(g.S3_N(2)->Text, "");
    EXPECT_EQ(g.S3_N(3)->Sum, 100);
}

// Ten rows are on view. Adding an eleventh raises the scroll maximum to 1 and scrolls down, so row
// 1 shows deduction 2 and row 10 shows the new empty deduction 11.
TEST(Grid, AddMovesTheRowsDownAndRemoveTakesTheLast) {
    ctlNikuimModel g;
    for (int r = 1; r <= 10; ++r) type(g, r, "n" + std::to_string(r), std::to_string(r));
    g.cmdAddNikuy_Click();
    EXPECT_EQ(g.itemCount(), 11);
    EXPECT_EQ(g.scrollMax(), 1);
    EXPECT_EQ(g.scrollValue(), 1);
    EXPECT_EQ(g.row(1).number, 2);
    EXPECT_EQ(g.row(1).text, "n2");
    EXPECT_EQ(g.row(10).number, 11);
    EXPECT_EQ(g.row(10).text, "");

    // Twelve, scrolled to the bottom: the last goes even with data in it.
    g.cmdAddNikuy_Click();
    type(g, 10, "n12", "12");
    type(g, 9, "n11", "11");
    // After the second add the scroll value is 2, so rows 9 and 10 are deductions 11 and 12.
    // Removing drops deduction 12 and the view goes back to showing 2 through 11.
    ASSERT_EQ(g.scrollValue(), 2);
    g.cmdRemoveNikuy_Click();
    EXPECT_EQ(g.itemCount(), 11);
    EXPECT_EQ(g.scrollMax(), 1);
    EXPECT_EQ(g.row(1).number, 2);
    EXPECT_EQ(g.row(10).number, 11);
    EXPECT_EQ(g.row(10).text, "n11");
    g.Map2Var();
    EXPECT_EQ(g.NikuyCnt(), 11);
}

// With ten or fewer deductions the row count stays at 10. Instead, the lowest filled row is
// emptied: row 5, holding only a date, goes back to the empty date mask first, and row 2 goes
// next.
TEST(Grid, RemoveWithTenOrFewerEmptiesTheLowestFilledRow) {
    ctlNikuimModel g;
    type(g, 2, "a", "1");
    g.row(5).date = "01/01/2000";
    g.cmdRemoveNikuy_Click();
    EXPECT_EQ(g.itemCount(), 10);
    EXPECT_EQ(g.row(5).date, "  /  /    ");
    EXPECT_EQ(g.row(2).text, "a");
    g.cmdRemoveNikuy_Click();
    EXPECT_EQ(g.row(2).text, "");
    EXPECT_EQ(g.row(2).sum, "");
}

// A description already in row 3's list leaves the list as it was. A new one is appended to row
// 3's list only, and row 4's list keeps its size.
TEST(Grid, ADescriptionNotInItsRowsListJoinsThatList) {
    ctlNikuimModel g;
    const size_t before = g.row(3).list.size();
    g.row(3).text = "דמי תיווך";
    g.DescriptionLeft(3);
    EXPECT_EQ(g.row(3).list.size(), before);
    g.row(3).text = "שיפוץ";
    g.DescriptionLeft(3);
    EXPECT_EQ(g.row(3).list.back(), "שיפוץ");
    EXPECT_EQ(g.row(4).list.size(), before);
}

class PageTwo : public PageFixture {
protected:
    IS3& page2() { return input_->IS3(); }
    ctlNikuimModel& grid() { return *page2().grid(); }
};

// Deductions 1, 2 and 5 are set directly. After a save and a load the count is 5, with 3 and 4
// empty. Only three rows are stored, numbered 1 + 2 + 5 = 8, so the gaps are kept by number and
// not closed up.
TEST_F(PageTwo, AllPurchasesStoreZeroAndNumberGapsSurviveASave) {
    auto nikuy = [](const char* text, double sum, int16_t b) {
        auto n = std::make_shared<Nikuy>();
        n->Text = text;
        n->Sum = sum;
        n->b = b;
        return n;
    };
    noPage();
    page().S2_ISKA_ID = "125";
    page2().S3_NIKUIM.CLEAR();
    page2().S3_NIKUIM.S3_N(1, nikuy("a", 1, 1));
    page2().S3_NIKUIM.S3_N(2, nikuy("b", 2, 2));
    page2().S3_NIKUIM.S3_N(5, nikuy("e", 5, 3));
    ASSERT_TRUE(input_->SaveIska());
    ASSERT_TRUE(input_->LoadIska("125"));
    EXPECT_EQ(page2().S3_NIKUIM.NikuyCnt(), 5);
    EXPECT_EQ(page2().S3_NIKUIM.S3_N(3).Text, "");

    showPage(2);
    EXPECT_EQ(grid().row(5).text, "e");
    EXPECT_EQ(grid().row(5).b, 3);
    // Setting b to 0 in the grid reaches the member only when the page is left; the save then
    // stores it as 0.
    grid().row(2).b = 0;  // "כל הרכישות"
    showPage(1);
    EXPECT_EQ(page2().S3_NIKUIM.S3_N(2).b, 0);
    ASSERT_TRUE(input_->SaveIska());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblNikuim WHERE S2_ISKA_ID = '125'"), 3);
    EXPECT_EQ(count("SELECT SUM(S3_N_NUM) FROM tblNikuim WHERE S2_ISKA_ID = '125'"), 1 + 2 + 5);
    EXPECT_EQ(count("SELECT S3_N_B FROM tblNikuim WHERE S2_ISKA_ID = '125' AND S3_N_NUM = 2"), 0);
    ASSERT_TRUE(input_->LoadIska("125"));
    showPage(2);
    EXPECT_EQ(grid().row(2).b, 0);
}

// Turning to page 3 reads page 2. Row 2 holds only a date, so the count is 1, and "1,000.00" with
// its thousands separator reads as 1000.
TEST_F(PageTwo, ADateAloneAtTheEndIsDroppedOnLeaving) {
    showPage(2);
    grid().row(1).text = "a";
    grid().row(2).date = "01/01/2001";
    form_->setText("sS3_BLDG_SUM", "1,000.00");
    showPage(3);
    EXPECT_EQ(page2().S3_NIKUIM.NikuyCnt(), 1);
    EXPECT_EQ(page2().S3_BLDG_SUM, 1000);
}

}  // namespace
}  // namespace betterment::test
