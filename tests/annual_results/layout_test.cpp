// Placing the rows of result pages 1 to 5 on screen (twips), without a window.
#include <gtest/gtest.h>

#include "annual/frame/years/ConstVarnel.h"
#include "annual/results/pages/ResultPages.h"

namespace {

using namespace annual;
using namespace annual::results;

using State = std::map<std::string, Placed>;

// A name missing from the state counts as hidden, so a control the layout never placed reads the
// same as one it hid.
bool shown(const State& s, const std::string& name) {
    auto it = s.find(name);
    return it != s.end() && it->second.visible;
}
// The top of a shown control (-1 when hidden or never placed).
int topOf(const State& s, const std::string& name) {
    auto it = s.find(name);
    // A visible control with no top set also gives -1, so a result of -1 cannot tell hidden apart
    // from unplaced.
    if (it == s.end() || !it->second.visible || !it->second.top) return -1;
    return *it->second.top;
}
std::string textOf(const State& s, const std::string& name) {
    auto it = s.find(name);
    return it == s.end() || !it->second.text ? std::string("<none>") : *it->second.text;
}

// ---- page 1 -------------------------------------------------------------------------------

TEST(SummaryLayout, LevyRowOnlyInTheYear2002) {
    CMainValues v;
    v.HetelM = 300;
    // HetelM is 300 in every year tried, so only the year decides the levy rows. 2002 shows
    // HetelM, HetelF and lblDet(13); 2018 and 2019 hide them.
    for (int32_t year : {2002, 2018, 2019}) {
        const State s = finalState(layoutMain(v, year));
        const bool levy = year == 2002;
        EXPECT_EQ(shown(s, "HetelM"), levy) << year;
        EXPECT_EQ(shown(s, "HetelF"), levy) << year;
        EXPECT_EQ(shown(s, "lblDet(13)"), levy) << year;
        // The heading carries the year in every case, including the years without the levy row.
        EXPECT_EQ(textOf(s, "lblDetHead"), "חישוב המס המגיע לשנת " + std::to_string(year));
    }
}

TEST(SummaryLayout, AmountsDatesAndTheExemption) {
    CMainValues v;
    v.HachnasotM = 123456;
    v.MasLetashlumF = -1234;
    v.RibitDate = plat::DateSerial(2020, 3, 15);
    State s = finalState(layoutMain(v, 2019));
    EXPECT_EQ(textOf(s, "HachnasotM"), "123,456");
    EXPECT_EQ(textOf(s, "HachnasotF"), "");  // 0 shows as an empty cell
    // A negative amount shows with a trailing minus and thousands separators: -1234 becomes
    // "1,234-".
    EXPECT_EQ(textOf(s, "MasLetashlumF"), "1,234-");
    EXPECT_EQ(textOf(s, "RibitDate"), "15/03/2020");
    // An unset date shows as the empty mask of the date box.
    EXPECT_EQ(textOf(s, "ItraDate"), "  /  /    ");
    // While PtorRibit is zero, both the exemption amount and its label stay hidden.
    EXPECT_FALSE(shown(s, "PtorRibit"));
    EXPECT_FALSE(shown(s, "lblPtor"));

    v.PtorRibit = 75;
    s = finalState(layoutMain(v, 2019));
    EXPECT_TRUE(shown(s, "lblPtor"));
    EXPECT_EQ(textOf(s, "PtorRibit"), "75");
}

// ---- page 2 -------------------------------------------------------------------------------

TEST(IncomeLayout, SalaryOnlyPacksUnderTheStart) {
    CHachnasotValues v;
    v.N158 = 100000;
    v.TTLM = 100000;
    const State s = finalState(layoutHachnasot(v));
    // The only non-zero row packs up to 600, the first row's top. The other spouse's cell N172 on
    // the same row is placed there too, with empty text.
    EXPECT_EQ(topOf(s, "lblDet(2)"), 600);
    EXPECT_EQ(topOf(s, "N158"), 600);
    EXPECT_EQ(textOf(s, "N158"), "100,000");
    EXPECT_EQ(topOf(s, "N172"), 600);  // shown, empty
    EXPECT_EQ(textOf(s, "N172"), "");
    EXPECT_FALSE(shown(s, "lblDet(0)"));
    EXPECT_FALSE(shown(s, "N150"));
    // From the single row at 600, the rule lands 350 below it at 950. The totals row comes 100
    // lower at 1050 and the last rule 300 below that at 1350.
    EXPECT_EQ(topOf(s, "lnSum(0)"), 950);
    EXPECT_EQ(topOf(s, "lblDet(16)"), 1050);
    EXPECT_EQ(topOf(s, "TTLF"), 1050);
    EXPECT_EQ(topOf(s, "lnSum(3)"), 1350);
}

TEST(IncomeLayout, RowTestIsOnTheSumOfBothSpouses) {
    CHachnasotValues v;
    v.N150 = 500;
    // Row 0 is tested on N150 + N170 = 0, so it is hidden even though each spouse's cell is
    // non-zero.
    v.N170 = -500;  // cancels out: hidden
    v.N202 = 700;
    v.N302 = -200;
    const State s = finalState(layoutHachnasot(v));
    EXPECT_FALSE(shown(s, "lblDet(0)"));
    EXPECT_FALSE(shown(s, "N150"));
    EXPECT_FALSE(shown(s, "N170"));
    // Row 9 adds N202 + N302 = 700 - 200 = 500, which is non-zero. With row 0 gone it becomes the
    // first shown row, at 600.
    EXPECT_EQ(topOf(s, "lblDet(9)"), 600);
    EXPECT_EQ(textOf(s, "N302"), "200-");
    // Totals rows stand whatever their amounts.
    EXPECT_EQ(topOf(s, "lblDet(16)"), 1050);
    // TTLM is zero, so the totals row stands with an empty cell rather than being hidden.
    EXPECT_EQ(textOf(s, "TTLM"), "");
}

TEST(IncomeLayout, SumsBeyondTheLongRangeStillShowTheRow) {
    CHachnasotValues v;
    // The two amounts add up to one past the largest 32-bit value, and the row must still count as
    // non-zero.
    v.N150 = 2147483647;
    v.N170 = 1;
    EXPECT_TRUE(shown(finalState(layoutHachnasot(v)), "lblDet(0)"));
}

// ---- page 3 -------------------------------------------------------------------------------

TEST(DeductionsLayout, OnlyNationalInsurance) {
    CNikuimValues v;
    v.N030S = 5000;
    v.N030H = 2600;
    v.TTLM1 = v.TTLM3 = 2600;
    const State s = finalState(layoutNikuim(v));
    // The first row of page 3 starts at 1000, lower than page 2's 600.
    EXPECT_EQ(topOf(s, "lblDet(3)"), 1000);
    EXPECT_EQ(topOf(s, "N030S"), 1000);
    EXPECT_EQ(textOf(s, "N089H"), "");
    EXPECT_EQ(topOf(s, "lnSum(0)"), 1350);
    // lnSum(0) sits at 1350, 350 below row 3, and row 7 comes 300 lower at 1650.
    EXPECT_EQ(topOf(s, "lblDet(7)"), 1650);
    // With TTLM2 at zero, rows 8 to 11, the TTLM2 and TTLM3 totals and rules 2 and 3 are all
    // hidden, although TTLM3 holds 2600.
    for (const char* hidden : {"lblDet(8)", "lblDet(9)", "lblDet(10)", "lblDet(11)", "TTLM3", "TTLF3", "TTLM2",
                               "lnSum(2)", "lnSum(3)"})
        EXPECT_FALSE(shown(s, hidden)) << hidden;
    // The closing rule then follows row 7 by 350, at 2000.
    EXPECT_EQ(topOf(s, "lnSum(4)"), 1650 + 350);
}

TEST(DeductionsLayout, PartSetOffAgainstLimitedRateIncome) {
    CNikuimValues v;
    v.N136S = 10000;
    v.N136H = 8000;
    v.TTLM1 = 8000;
    // TTLM3 = TTLM1 - TTLM2 = 8000 - 3000, the part left after the set-off.
    v.TTLM2 = 3000;
    v.TTLM3 = 5000;
    const State s = finalState(layoutNikuim(v));
    EXPECT_EQ(topOf(s, "lblDet(7)"), 1650);
    // Traced tops: row 7 at 1650, row 8 at 1900 (+250), row 9 at 2200 (+300), rule 2 at 2550
    // (+350), row 11 at 2850 (+300), last rule at 3100 (+250).
    EXPECT_EQ(topOf(s, "lblDet(8)"), 1900);
    EXPECT_EQ(topOf(s, "lblDet(9)"), 2200);
    EXPECT_EQ(textOf(s, "TTLM2"), "3,000");
    EXPECT_FALSE(shown(s, "lblDet(10)"));
    EXPECT_EQ(topOf(s, "lnSum(2)"), 2550);
    EXPECT_EQ(topOf(s, "lblDet(11)"), 2850);
    EXPECT_EQ(textOf(s, "TTLM3"), "5,000");
    EXPECT_EQ(topOf(s, "lnSum(5)"), 3100);
}

// ---- page 4 -------------------------------------------------------------------------------

TEST(BracketLayout, AllSevenBrackets) {
    const ConstVarnel k(yearValues2019());
    CHishuvValues v;
    // The member pointers of hishuvRows() set every bracket's registered-spouse sum, so all seven
    // rows are non-zero.
    for (const HishuvRow& r : hishuvRows()) v.*r.msum = 1000;
    const State s = finalState(layoutHishuv(v, k));
    // Brackets start at 1800 and are 250 apart, so bracket 7 lands at 3300. The four rules follow
    // 300 lower at 3600, the totals at 3700 and the second rules at 4000.
    EXPECT_EQ(topOf(s, "MSUM_7"), 1800 + 6 * 250);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(topOf(s, element("lnSum", i)), 3600);
    EXPECT_EQ(topOf(s, "lblSum"), 3700);
    EXPECT_EQ(topOf(s, "FSUM_TTL"), 3700);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(topOf(s, element("lnSum", i)), 4000);
}

TEST(BracketLayout, RatesComeFromTheYearAndGapsClose) {
    const ConstVarnel k(yearValues2019());
    CHishuvValues v;
    v.MSUM_1 = 75000;
    v.MMAS_1 = 7500;
    v.FSUM_3 = 20000;
    const State s = finalState(layoutHishuv(v, k));
    EXPECT_EQ(topOf(s, "MSUM_1"), 1800);
    // A bracket's rate shows on both sides as soon as either spouse has a sum in it.
    EXPECT_EQ(textOf(s, "lblShiurM(0)"), "10.00%");
    EXPECT_EQ(textOf(s, "lblShiurF(0)"), "10.00%");  // the rate shows on both sides
    EXPECT_EQ(textOf(s, "FMAS_1"), "");
    EXPECT_FALSE(shown(s, "lblShiurM(1)"));
    // Bracket 2 is empty and hidden, so bracket 3 takes the next slot, 1800 + 250 = 2050.
    EXPECT_EQ(topOf(s, "FSUM_3"), 2050);
    // The rate labels count from 0 and the brackets from 1, so lblShiurM(2) carries bracket 3's
    // rate for the year.
    EXPECT_EQ(textOf(s, "lblShiurM(2)"), bracketRateText(k, 3));
}

// ---- page 5 -------------------------------------------------------------------------------

CMeyuchadValues withRows(const std::vector<int>& rows) {
    CMeyuchadValues v;
    for (int k : rows) {
        // k indexes meyuchadRows() directly. Each chosen row gets net 1000, rate 25 and tax 250.
        // Only rows whose gross member pointer is set also get a gross of 1000.
        const MeyuchadRow& r = meyuchadRows()[static_cast<size_t>(k)];
        v.*r.net = 1000;
        v.*r.rate = 25;
        v.*r.mas = 250;
        if (r.gross) v.*r.gross = 1000;
    }
    return v;
}

// One case: its name, the row indices to fill, and the tops that must follow.
struct Positions {
    const char* what;
    std::vector<int> rows;
    std::vector<std::pair<std::string, int>> tops;
};

class SpecialRateLayout : public ::testing::TestWithParam<Positions> {};

TEST_P(SpecialRateLayout, Positions) {
    const Positions& p = GetParam();
    const State s = finalState(layoutMeyuchad(withRows(p.rows)));
    for (const auto& [name, top] : p.tops) EXPECT_EQ(topOf(s, name), top) << p.what << ": " << name;
}

std::vector<std::pair<std::string, int>> allRowsTops() {
    std::vector<std::pair<std::string, int>> t;
    // Rows 0 to 14 run from 600 in steps of 250 up to 4100. The spouse's rows 15 to 26 run from
    // 5200 up to 7950.
    for (int k = 0; k < 15; ++k) t.emplace_back(element("lblDet", k), 600 + 250 * k);
    for (int k = 15; k < 27; ++k) t.emplace_back(element("lblDet", k), 5200 + 250 * (k - 15));
    // Each part closes 300 below its last row with its rule, then its total 100 lower: 4400 and
    // 4500, then 8250 and 8350. The spouse's heads sit at 4850.
    t.insert(t.end(), {{"lnSum(0)", 4400}, {"lnSum(1)", 4400}, {"lblSum(0)", 4500}, {"MMAS_TTL", 4500},
                       {"lblHead(4)", 4850}, {"lblHead(7)", 4850}, {"lnSum(2)", 8250}, {"lblSum(1)", 8350},
                       {"FSUM_TTL", 8350}});
    return t;
}

// With no rows at all, both parts still keep their rules and totals: the first part at 650 and
// 750, the spouse's heads at 1100, and its part at 1500 and 1600.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpecialRateLayout,
    ::testing::Values(
        Positions{"every member 0",
                  {},
                  {{"lnSum(0)", 650}, {"lnSum(1)", 650}, {"lblSum(0)", 750}, {"MSUM_TTL", 750}, {"MMAS_TTL", 750},
                   {"lblHead(4)", 1100}, {"lblHead(5)", 1100}, {"lnSum(2)", 1500}, {"lnSum(3)", 1500},
                   {"lblSum(1)", 1600}, {"FSUM_TTL", 1600}, {"FMAS_TTL", 1600}}},
        Positions{"one row of 241 and one of 342",
                  {4, 24},
                  {{"lblDet(4)", 600}, {"NET_241", 600}, {"lnSum(0)", 900}, {"lblSum(0)", 1000},
                   {"lblHead(6)", 1350}, {"lblDet(24)", 1700}, {"MAS_342", 1700}, {"lnSum(3)", 2000},
                   {"lblSum(1)", 2100}}},
        Positions{"all 27 rows", {0, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                  14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}, allRowsTops()}));

TEST(SpecialRateRows, GrossAndSetOffShowOnlyWithASetOff) {
    CMeyuchadValues v;
    v.N241 = 1000;
    // Gross equals net here, so there is no set-off, and the gross and set-off cells with their
    // label are not shown.
    v.NET_241 = 1000;  // no set-off
    v.N211 = 800;
    // Row 1 stays shown on its gross of 800, even though the net and tax show empty.
    v.NIKUY_211 = 800;  // wholly set off: net 0
    v.RATE_211 = 25;
    v.NIKUY_228 = 300;
    // Row 2 has no gross; its set-off and its net cancel, and the row is hidden.
    v.NET_228 = -300;  // adds up to 0: hidden
    const State s = finalState(layoutMeyuchad(v));

    EXPECT_FALSE(shown(s, "N241"));
    EXPECT_FALSE(shown(s, "lblNikuy(4)"));
    EXPECT_FALSE(shown(s, "NIKUY_241"));
    EXPECT_TRUE(shown(s, "lblX(4)"));
    EXPECT_EQ(textOf(s, "NET_241"), "1,000");

    EXPECT_EQ(textOf(s, "N211"), "800");
    EXPECT_TRUE(shown(s, "lblNikuy(1)"));
    EXPECT_EQ(textOf(s, "NIKUY_211"), "800");
    EXPECT_EQ(textOf(s, "NET_211"), "");
    EXPECT_EQ(textOf(s, "RATE_211"), "25");
    EXPECT_EQ(textOf(s, "MAS_211"), "");

    EXPECT_FALSE(shown(s, "lblDet(2)"));
    EXPECT_FALSE(shown(s, "NET_228"));
}

TEST(SpecialRateRows, RentRowsTestTheNetAlone) {
    CMeyuchadValues v;
    v.NET_222 = 12000;
    v.RATE_222 = 10;
    v.MAS_222 = 1200;
    // Row 11 has only a rate set, and that alone does not show it.
    v.RATE_225 = 15;  // a rate without income shows nothing
    const State s = finalState(layoutMeyuchad(v));
    EXPECT_EQ(topOf(s, "lblDet(10)"), 600);
    EXPECT_EQ(textOf(s, "MAS_222"), "1,200");
    EXPECT_FALSE(shown(s, "lblDet(11)"));
    // count() is 0 because these labels are never placed at all, not merely hidden.
    EXPECT_EQ(s.count("lblNikuy(10)"), 0u);  // rows 10 to 12 have no gross or set-off labels
}

}  // namespace
