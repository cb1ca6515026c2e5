// The placing of the purchase-value table and the per-purchase summary,
// worked out without a window.
#include <gtest/gtest.h>

#include <map>

#include "betterment/results/ui/ControlPlacing.h"

namespace betterment {
namespace {

// What the steps leave of each control.
std::map<std::string, lib::Placed> byName(const lib::Layout& l) { return lib::finalState(l); }

// Builds one deduction row whose indexed sums are two and three times the plain sum, so each
// column's figure can be told apart from the others in the checks.
Nikuy line(const std::string& text, double sum) {
    Nikuy n;
    n.Text = text;
    n.Sum = sum;
    n.NDate = plat::DateSerial(2005, 1, 1);
    n.Mdd = 100.5;
    n.SumM = sum * 2;
    n.SumM93 = sum * 3;
    return n;
}

// Builds a purchase whose number 2 gives the caption checked below, with `lines` deduction rows
// summing 1000, 2000, and so on, and a 1993 index string that must come back verbatim.
clsRechisha purchase(int lines, bool met93 = true) {
    clsRechisha r;
    r.P2_B = 2;
    r.P2_B_SUM = 100000;
    r.P2_B_TTL_SUM = 100000;
    r.MDD93 = "<15,805,360.2>";
    r.isShowMet93 = met93;
    for (int k = 1; k <= lines; ++k) r.P2_N(0, line("ניכוי " + std::to_string(k), 1000 * k));
    return r;
}

// Each row left in pushes the total down by 350: none leaves it at 1100, a sale tax alone takes
// 1100 and puts it at 1450, and every row puts the tenth deduction at 5650 and the total two steps
// lower at 6350.
TEST(RechishaPlacing, RowsLeftOutMoveTheTotalUp) {
    {  // nothing but the purchase
        const auto p = PlaceRechisha(purchase(0));
        const auto m = byName(p.steps);
        EXPECT_EQ(p.totalTop, 1100);
        EXPECT_EQ(m.at("sP2_B_TTL_LBL").top, 1100);
        for (const char* hidden : {"sP2_NIKUIM_LBL", "sP2_BLDG_LBL", "sP2_MHIRA_SUM", "sP2_PHAT_LBL", "sP2_N_TEXT(1)"})
            EXPECT_FALSE(m.at(hidden).visible) << hidden;
        EXPECT_EQ(m.at("sP2_B_LBL").text, "רכישה שניה :");
        EXPECT_FALSE(p.scroll.visible);
    }
    {  // only a sale tax
        clsRechisha r = purchase(0);
        r.P2_MHIRA_SUM = 500;
        r.P2_MHIRA_MDD = 0;
        const auto p = PlaceRechisha(r);
        const auto m = byName(p.steps);
        EXPECT_EQ(m.at("sP2_MHIRA_LBL").top, 1100);
        EXPECT_EQ(m.at("sP2_MHIRA_SUM").text, "500.00");
        EXPECT_EQ(m.at("sP2_MHIRA_MDD").text, "");  // an index of 0 leaves the label empty
        // An unset date still prints its empty slash mask rather than a blank.
        EXPECT_EQ(m.at("sP2_MHIRA_DATE").text, "  /  /    ");
        EXPECT_TRUE(m.at("sP2_NIKUIM_LBL").visible);
        EXPECT_EQ(p.totalTop, 1450);
    }
    {  // every row: the total at 6350
        clsRechisha r = purchase(10);
        r.P2_BLDG_SUM = r.P2_MAS72_SUM = r.P2_MAS3_SUM = r.P2_MHIRA_SUM = r.P2_PHAT_SUM = 1;
        const auto p = PlaceRechisha(r);
        const auto m = byName(p.steps);
        EXPECT_EQ(m.at("sP2_MAS72_LBL").top, 1450);
        EXPECT_FALSE(m.at("sP2_MAS3_DATE").text.has_value());  // keeps "ממוצע"
        EXPECT_EQ(m.at("sP2_N_TEXT(10)").top, 5650);
        EXPECT_EQ(p.totalTop, 6350);
    }
}

// Ten deduction rows fit the table; the eleventh brings the scroll bar, whose max is the one row
// that does not fit.
TEST(RechishaPlacing, TenLinesShowElevenScroll) {
    {
        const auto p = PlaceRechisha(purchase(10));
        EXPECT_FALSE(p.scroll.visible);
        EXPECT_TRUE(byName(p.steps).at("sP2_N_SUM(10)").visible);
    }
    const clsRechisha r = purchase(11);
    const auto p = PlaceRechisha(r);
    ASSERT_TRUE(p.scroll.visible);
    EXPECT_EQ(p.scroll.max, 1);
    EXPECT_EQ(p.scroll.top, 1100);
    // The bar starts at 1100 and runs 3500 less a 60 margin, so it is 3440 high.
    EXPECT_EQ(p.scroll.height, 1100 + 3500 - 1100 - 60);
    EXPECT_EQ(byName(p.steps).at("sP2_N_TEXT(1)").text, "ניכוי 1");
    // Scrolling by one moves the texts up a row, so row 1 shows deduction 2 and row 10 shows
    // deduction 11 with its 11 x 1000 sum.
    const auto at1 = byName(ScrollRechisha(r, 1));
    EXPECT_EQ(at1.at("sP2_N_TEXT(1)").text, "ניכוי 2");
    EXPECT_EQ(at1.at("sP2_N_TEXT(10)").text, "ניכוי 11");
    EXPECT_EQ(at1.at("sP2_N_SUM(10)").text, "11,000.00");
    EXPECT_FALSE(at1.at("sP2_N_SUM(10)").top.has_value());  // places stay
}

// With the 1993 column off, each of its lines, heads and sums is hidden while the indexed column
// stays; with it on, the index string shows as given.
TEST(RechishaPlacing, WithoutThe1993ColumnNoneOfItShows) {
    clsRechisha r = purchase(2, false);
    r.P2_BLDG_SUM = 10;
    const auto m = byName(PlaceRechisha(r).steps);
    for (const char* name : {"sLine(0)", "lblMet93Kot", "lblMDD_93", "sP2_B_SUM_M93", "sP2_B_TTL_SUM_M93",
                             "sP2_BLDG_SUM_M93", "sP2_N_SUM_M93(1)"})
        EXPECT_FALSE(m.at(name).visible) << name;
    EXPECT_TRUE(m.at("sP2_BLDG_SUM_M").visible);
    const auto with = byName(PlaceRechisha(purchase(2, true)).steps);
    EXPECT_TRUE(with.at("sP2_N_SUM_M93(1)").visible);
    EXPECT_EQ(with.at("lblMDD_93").text, "<15,805,360.2>");
}

// Three purchases' gains, with the second and third switched to a taxable inflation part of 0.
TEST(RikuzPlacing, HeadsColumnsAndTheTaxablePart) {
    clsRikuz z;
    z.P3_SHEVAH = {{1000, 2000, 3000}};
    z.P3_INFLA_B2_HAY = {{5, 0, 0}};
    {
        // Heads print each rate with no padded zeros (60, 33.5), and only two columns show. The
        // gain total still adds all three elements: 1000 + 2000 + 3000 = 6,000.00. A zero taxable
        // part prints empty, yet its label stays visible.
        const auto m = byName(PlaceRikuz(z, {60, 33.5, 6.5}, 1, 2));
        EXPECT_EQ(m.at("lblHead(1)").text, "רכישה 1 (60%)");
        EXPECT_EQ(m.at("lblHead(2)").text, "רכישה 2 (33.5%)");
        for (const char* hidden : {"lblHead(3)", "sP3_SHEVAH(3)", "sLineR1(3)", "sLineI(3)", "sP3_INFLA_B2_HAY(3)"})
            EXPECT_FALSE(m.at(hidden).visible) << hidden;
        EXPECT_EQ(m.at("sP3_SHEVAH_TTL").text, "6,000.00");  // all three elements
        EXPECT_EQ(m.at("sP3_SHEVAH(2)").text, "2,000.00");
        EXPECT_EQ(m.at("sP3_INFLA_B2_HAY(2)").text, "");
        EXPECT_TRUE(m.at("sP3_INFLA_B2_HAY(2)").visible);
        EXPECT_TRUE(m.at("lblHayav(0)").visible);
    }
    // With 0 as the third argument, every taxable-part row and line is hidden, even purchase 1's,
    // which holds 5. The plain inflation rows still show.
    const auto m = byName(PlaceRikuz(z, {100, 0, 0}, 0, 1));
    EXPECT_EQ(m.at("lblHead(1)").text, "רכישה 1 (100%)");
    for (const char* hidden : {"lblHayav(0)", "lblHayav(3)", "sP3_INFLA_B2_HAY(1)", "sP3_INFLA_B2_HAY_TTL",
                               "sLineIH(0)", "sLineIH(1)", "sLineIHT1", "sLineIHT2", "sP3_B_SUM_M_HAY_TTL"})
        EXPECT_FALSE(m.at(hidden).visible) << hidden;
    for (const char* shown : {"sP3_INFLA_B2_TTL", "sP3_INFLA_B2(1)", "sLineI(1)", "lblHead(1)"})
        EXPECT_TRUE(m.at(shown).visible) << shown;
}

}  // namespace
}  // namespace betterment
