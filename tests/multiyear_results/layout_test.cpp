// Placing the rows of result pages 2 to 7 of the 1999-2003 returns on screen
// (twips), read on the layout steps without a window.
#include <gtest/gtest.h>

#include <functional>

#include "multiyear/results/ResultPages.h"

namespace {

using namespace multiyear;
using namespace multiyear::results;

using State = std::map<std::string, Placed>;

bool shown(const State& s, const std::string& name) {
    auto it = s.find(name);
    return it != s.end() && it->second.visible;
}
// The top of a shown control (-1 when hidden or never placed).
int topOf(const State& s, const std::string& name) {
    auto it = s.find(name);
    if (it == s.end() || !it->second.visible || !it->second.top) return -1;
    return *it->second.top;
}
std::string textOf(const State& s, const std::string& name) {
    auto it = s.find(name);
    return it == s.end() || !it->second.text ? std::string("<none>") : *it->second.text;
}

// Every field of a page set to 1 (rows, totals and all), so every row shows.
CHachnasotValues allIncomes() {
    CHachnasotValues v;
    for (const HachnasotRow& r : hachnasotRows()) v.*r.m = 1;
    v.TTLM = 17;
    return v;
}
CNikuimValues allDeductions() {
    CNikuimValues v;
    for (const NikuimRow& r : nikuimRows()) v.*r.paidM = 1;
    v.TTLM1 = 10;
    v.TTLM2 = 3;
    v.TTLM0 = 2;
    v.TTLM3 = 5;
    return v;
}
CMeyuchadValues allSpecial() {
    CMeyuchadValues v;
    for (const MeyuchadRow& r : meyuchadRows()) v.*r.net = 1;
    return v;
}
CZikuimValues allPoints() {
    CZikuimValues v;
    for (const ZikuimPointRow& r : zikuimPointRows()) v.*r.creditM = 100;
    return v;
}

// One case: a page's values, and the tops of the controls that must stand there.
struct PlacingCase {
    const char* name;
    std::function<Layout()> layout;
    std::vector<std::pair<std::string, int>> tops;  // -1: hidden
};

const PlacingCase kCases[] = {
    {"incomes, all 0", [] { return layoutHachnasot({}); },
     {{"lblDet(0)", -1}, {"lnSum(0)", 700}, {"lnSum(1)", 700}, {"lblDet(17)", 800}, {"TTLM", 800}, {"TTLF", 800},
      {"lnSum(2)", 1100}, {"lnSum(3)", 1100}}},
    {"incomes, all 17 rows", [] { return layoutHachnasot(allIncomes()); },
     {{"lblDet(0)", 600}, {"N170", 600}, {"lblDet(1)", 850}, {"lblDet(16)", 4600}, {"RealiM", 4600},
      {"lnSum(0)", 4950}, {"lblDet(17)", 5050}, {"TTLM", 5050}, {"lnSum(3)", 5350}}},
    {"deductions, all 0", [] { return layoutNikuim({}); },
     {{"lblDet(0)", -1}, {"lnSum(0)", 1100}, {"lblDet(8)", 1400}, {"TTLM1", 1400}, {"lblDet(9)", -1},
      {"lblDet(10)", -1}, {"lblDet(11)", -1}, {"lblDet(12)", -1}, {"lnSum(2)", -1}, {"lnSum(4)", 1750},
      {"lnSum(5)", 1750}}},
    {"deductions, every row and total", [] { return layoutNikuim(allDeductions()); },
     {{"lblDet(0)", 1000}, {"N136S", 1000}, {"N137H", 1000}, {"lblDet(7)", 2750}, {"lnSum(1)", 3100},
      {"lblDet(8)", 3400}, {"lblDet(9)", 3650}, {"lblDet(10)", 3950}, {"TTLF2", 3950}, {"lblDet(11)", 4200},
      {"lnSum(2)", 4550}, {"lnSum(3)", 4550}, {"lblDet(12)", 4850}, {"TTLM3", 4850}, {"lnSum(4)", 5100}}},
    {"special rates, all 0", [] { return layoutMeyuchad({}); },
     {{"lblDet(0)", -1}, {"lnSum(0)", 650}, {"lblSum(0)", 750}, {"lblHead(4)", 1100}, {"lblHead(7)", 1100},
      {"lnSum(2)", 1500}, {"lblSum(1)", 1600}, {"FSUM_TTL", 1600}}},
    {"special rates, all 26 rows", [] { return layoutMeyuchad(allSpecial()); },
     {{"lblDet(0)", 600}, {"lblDet(14)", 4100}, {"NET_256", 4100}, {"lnSum(1)", 4400}, {"lblSum(0)", 4500},
      {"MMAS_TTL", 4500}, {"lblHead(5)", 4850}, {"lblDet(15)", 5200}, {"lblDet(25)", 7700}, {"MAS_InflaF", 7700},
      {"lnSum(3)", 8000}, {"lblSum(1)", 8100}, {"FMAS_TTL", 8100}}},
    {"credits, all twelve point rows", [] { return layoutZikuim(allPoints(), 2172); },
     {{"lblDet(0)", 250}, {"NEKUDAM(0)", 250}, {"lblDet(11)", 3000}, {"ZIKUY_224", 3000}, {"lblHead(0)", 3600},
      {"lblHead(5)", 3600}, {"lblDet(12)", -1}, {"lnSum(0)", 4000}, {"lblDet(23)", 4100}, {"lnSum(2)", 4400}}},
    {"credits, nothing", [] { return layoutZikuim({}, 2172); },
     {{"lblDet(0)", -1}, {"lblHead(0)", 600}, {"lnSum(0)", 1000}, {"lblDet(23)", 1100}, {"ZIKUY_TTL_M", 1100},
      {"lnSum(3)", 1400}}},
};

TEST(Placing, TopsOfEveryPage) {
    for (const PlacingCase& c : kCases) {
        const State s = finalState(c.layout());
        for (const auto& [name, top] : c.tops) {
            if (top < 0)
                EXPECT_FALSE(shown(s, name)) << c.name << ": " << name;
            else
                EXPECT_EQ(topOf(s, name), top) << c.name << ": " << name;
        }
    }
}

TEST(Placing, CreditsFirstPercentageRowAfterThePointRows) {
    CZikuimValues v = allPoints();
    v.N036 = 1000;
    const State s = finalState(layoutZikuim(v, 2172));
    EXPECT_EQ(topOf(s, "lblDet(12)"), 3950);
    EXPECT_EQ(topOf(s, "N036"), 3950);
    // Every shown point row carries the value of a point of the year.
    EXPECT_EQ(textOf(s, "NEKUDAM(0)"), "2,172");
    EXPECT_EQ(textOf(s, "NEKUDAF(0)"), "2,172");
    EXPECT_EQ(textOf(s, "NEKUDAM(11)"), "2,172");
}

TEST(Placing, RowsThatCancelAreHiddenAndTheRestCloseUp) {
    CHachnasotValues v;
    v.N150 = 1000;
    v.N170 = -1000;  // cancels: hidden
    v.N158 = -1500;  // one spouse only, negative
    State s = finalState(layoutHachnasot(v));
    EXPECT_FALSE(shown(s, "lblDet(0)"));
    EXPECT_FALSE(shown(s, "N150"));
    EXPECT_EQ(topOf(s, "lblDet(2)"), 600);
    EXPECT_EQ(textOf(s, "N158"), "1,500-");
    EXPECT_EQ(textOf(s, "N172"), "");

    // Page 3: four amounts that cancel hide the row; an allowed amount alone shows it.
    CNikuimValues n;
    n.N136S = 500;
    n.N137H = -500;
    n.N031H = 700;
    s = finalState(layoutNikuim(n));
    EXPECT_FALSE(shown(s, "lblDet(0)"));
    EXPECT_EQ(topOf(s, "lblDet(1)"), 1000);
}

TEST(Placing, RegularRatePartEqualToTheTotalLeavesOutTheLowerRows) {
    CNikuimValues v;
    v.N030S = v.N030H = v.TTLM1 = v.TTLM3 = 4000;
    State s = finalState(layoutNikuim(v));
    for (const char* n : {"lblDet(9)", "lblDet(10)", "lblDet(11)", "lblDet(12)", "TTLM3", "lnSum(2)", "lnSum(3)"})
        EXPECT_FALSE(shown(s, n)) << n;
    EXPECT_EQ(topOf(s, "lnSum(4)"), 2000);  // 1250 + 100, + 300 + 250, + 100

    // A regular-rate part that differs for one spouse only brings the second total.
    v.N089S = v.N089H = v.TTLF1 = 1000;
    v.TTLF3 = 600;
    v.TTLF0 = 400;
    s = finalState(layoutNikuim(v));
    EXPECT_TRUE(shown(s, "lblDet(12)"));
    EXPECT_EQ(textOf(s, "TTLM3"), "4,000");
    EXPECT_EQ(textOf(s, "TTLF3"), "600");
    EXPECT_FALSE(shown(s, "lblDet(10)"));
    EXPECT_TRUE(shown(s, "lblDet(11)"));
}

TEST(Placing, SpecialRateRowWithoutSetOffHidesItsGrossAndSetOff) {
    CMeyuchadValues v;
    v.N211 = v.NET_211 = 8000;
    v.RATE_211 = 15;
    v.MAS_211 = 1200;
    // All set off: net 0, still shown with the gross and the set-off.
    v.N315 = v.NIKUY_315 = 3000;
    v.RATE_315 = 25;
    State s = finalState(layoutMeyuchad(v));
    EXPECT_EQ(topOf(s, "lblDet(4)"), 600);
    EXPECT_FALSE(shown(s, "N211"));
    EXPECT_FALSE(shown(s, "lblNikuy(4)"));
    EXPECT_FALSE(shown(s, "NIKUY_211"));
    EXPECT_EQ(textOf(s, "RATE_211"), "15");
    EXPECT_EQ(textOf(s, "MAS_211"), "1,200");
    EXPECT_TRUE(shown(s, "lblX(4)"));
    EXPECT_EQ(topOf(s, "lblDet(15)"), 850 + 50 + 100 + 350 + 350);
    EXPECT_EQ(textOf(s, "N315"), "3,000");
    EXPECT_TRUE(shown(s, "lblNikuy(15)"));
    EXPECT_EQ(textOf(s, "NET_315"), "");
    EXPECT_EQ(textOf(s, "RATE_315"), "25");
}

// Brackets page: 2A and 2B show when they carry amounts, 4A only then too, and
// the rate of bracket 2 follows the year.
TEST(Brackets, RowsAndRatesByYear) {
    struct Case {
        int32_t year;
        const char* rate2;
    };
    for (const Case c : {Case{1999, "20.00%"}, Case{2002, "20.00%"}, Case{2003, "18.00%"}}) {
        CHishuvValues v;
        v.MSUM_1 = 45000;
        v.MSUM_2 = 30000;
        v.FSUM_2 = 12000;
        if (c.year == 2003) v.MSUM_2A = 20000, v.MSUM_2B = 10000;
        const State s = finalState(layoutHishuv(v, c.year));
        EXPECT_EQ(textOf(s, "lblShiurM(1)"), c.rate2) << c.year;
        EXPECT_EQ(textOf(s, "lblShiurF(1)"), c.rate2) << c.year;
        EXPECT_EQ(topOf(s, "MSUM_1"), 1800);
        EXPECT_EQ(topOf(s, "MSUM_2"), 2050);
        EXPECT_EQ(textOf(s, "FSUM_1"), "");
        EXPECT_EQ(shown(s, "MSUM_2A"), c.year == 2003);
        EXPECT_EQ(shown(s, "lblShiurM(3)"), c.year == 2003);
        if (c.year == 2003) {
            EXPECT_EQ(textOf(s, "lblShiurM(2)"), "26.00%");
            EXPECT_EQ(textOf(s, "lblShiurF(3)"), "27.00%");
        }
        EXPECT_FALSE(shown(s, "MSUM_4A"));
        EXPECT_FALSE(shown(s, "lblShiurM(6)"));
        EXPECT_EQ(topOf(s, "lblSum"), c.year == 2003 ? 2800 + 150 : 2300 + 150);
    }
}

TEST(Brackets, FourValuesThatCancelHideTheRow) {
    CHishuvValues v;
    v.MSUM_3 = 5000;
    v.MMAS_3 = 1500;
    v.FSUM_3 = -5000;
    v.FMAS_3 = -1500;
    v.MSUM_5 = 1000;
    const State s = finalState(layoutHishuv(v, 2001));
    EXPECT_FALSE(shown(s, "MSUM_3"));
    EXPECT_FALSE(shown(s, "lblShiurF(4)"));
    EXPECT_EQ(topOf(s, "MSUM_5"), 1800);
    EXPECT_EQ(textOf(s, "lblShiurM(7)"), "50.00%");
    EXPECT_EQ(topOf(s, "lnSum(0)"), 2100);
    EXPECT_EQ(topOf(s, "lnSum(7)"), 2500);
}

TEST(Payments, FixedLayoutWithTheYearInTheHead) {
    CTashlumimValues v;
    v.N042M = 12000;
    v.TashlumimF = -300;
    const State s = finalState(layoutTashlumim(v, 2003));
    EXPECT_EQ(textOf(s, "lblDetHead"), "תשלומים על חשבון המס לשנת 2003");
    EXPECT_EQ(textOf(s, "N042M"), "12,000");
    EXPECT_EQ(textOf(s, "TashlumimF"), "300-");
    EXPECT_EQ(textOf(s, "TTL"), "");
    for (const TashlumimRow& r : tashlumimRows()) EXPECT_TRUE(shown(s, r.nameJoint));
}

// A sum beyond the 32-bit range is still a sum that is not 0.
TEST(Placing, RowTestsSumIn64Bits) {
    CHachnasotValues v;
    v.N150 = v.N170 = INT32_MIN;
    EXPECT_TRUE(shown(finalState(layoutHachnasot(v)), "lblDet(0)"));
    CMeyuchadValues m;
    m.NIKUY_215 = m.NET_215 = INT32_MIN;
    EXPECT_TRUE(shown(finalState(layoutMeyuchad(m)), "lblDet(0)"));
}

}  // namespace

namespace {

using namespace multiyear;
using namespace multiyear::results;

// The frontier settlement's qualifying income (N039, N083) is the computation's
// and not an amount paid: the row of item 55 shows its "תשלום" column empty
// and shows at all only when a tier allows an amount.
TEST(Placing, TheFrontierSettlementRowShowsNoAmountPaid) {
    CZikuimValues v;
    v.N039 = 80000;
    v.HUTAR_039 = 60000;
    v.RATE_039 = 13;
    v.ZIKUY_039 = 7800;
    v.N083 = 30000;  // the spouse qualifies but was allowed nothing
    State s = finalState(layoutZikuim(v, 2172));
    EXPECT_EQ(topOf(s, "lblDet(17)"), 600 + 350);  // the first percentage row
    EXPECT_EQ(textOf(s, "N039"), "");
    EXPECT_EQ(textOf(s, "N083"), "");
    EXPECT_EQ(textOf(s, "HUTAR_039"), "60,000");
    EXPECT_EQ(textOf(s, "ZIKUY_039"), "7,800");

    // The Negev credit was the larger: nothing allowed, the row is not shown.
    v.HUTAR_039 = 0;
    v.ZIKUY_039 = 0;
    s = finalState(layoutZikuim(v, 2172));
    EXPECT_FALSE(shown(s, "lblDet(17)"));
    EXPECT_FALSE(shown(s, "N039"));
}

}  // namespace
