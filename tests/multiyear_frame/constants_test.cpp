// The constants of 1999 to 2003, read through IConst from each year's class:
// every member of the year table, doubles bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <variant>

#include "multiyear/frame/YearConstants.h"

namespace multiyear {
namespace {

using Value = std::variant<int32_t, double>;
using Getter = std::function<Value(const IConst&)>;

// One member of the year table: its name for failure messages, a getter that calls it through
// IConst, and its five expected values, where index y holds the value for 1999 + y. An integer
// literal fills the int32_t alternative of Value and a literal with a decimal point fills the
// double one, which is why whole double amounts are written as 5981.0.
struct Row {
    const char* name;
    Getter get;
    Value v[5];
};

#define I(m) #m, [](const IConst& c) -> Value { return c.m(); }
#define D(m) #m, [](const IConst& c) -> Value { return c.m(); }

// clang-format off
const Row kRows[] = {
    {D(RATE1), {0.1, 0.1, 0.1, 0.1, 0.1}},
    {D(RATE2), {0.2, 0.2, 0.2, 0.2, 0.18}},
    {D(RATE2A), {0.0, 0.0, 0.0, 0.0, 0.26}},
    {D(RATE2B), {0.0, 0.0, 0.0, 0.0, 0.27}},
    {D(RATE3), {0.3, 0.3, 0.3, 0.3, 0.3}},
    {D(RATE4), {0.45, 0.45, 0.45, 0.45, 0.45}},
    {D(RATE4A), {0.0, 0.0, 0.0, 0.0, 0.45}},
    {D(RATE5), {0.5, 0.5, 0.5, 0.5, 0.5}},
    {I(SUM1), {23040, 23280, 23400, 28410, 25200}},
    {I(SUM2), {45960, 46680, 46680, 42630, 50520}},
    {I(SUM2A), {0, 0, 0, 0, 62640}},
    {I(SUM3), {121200, 122880, 123000, 124800, 135600}},
    {I(SUM4), {219600, 222720, 222960, 226080, 241200}},
    {I(SUM4A), {0, 0, 0, 0, 0}},
    {I(SUM3SUB), {75240, 76200, 76320, 82170, 85080}},
    {I(SUM4SUB), {98400, 99840, 99960, 101280, 105600}},
    {I(SUM4ASUB), {-219600, -222720, -222960, -226080, -241200}},
    {I(MAS1), {2304, 2328, 2340, 2841, 2520}},
    {I(MAS2), {6888, 7008, 6996, 5685, 7078}},
    {I(MAS2A), {0, 0, 0, 0, 10229}},
    {I(MAS2B), {0, 0, 0, 0, 29928}},
    {I(MAS3), {29460, 29868, 29892, 30336, 29928}},
    {I(MAS4), {73740, 74796, 74874, 75912, 77448}},
    {I(MAS4A), {73740, 74796, 74874, 75912, -31092}},
    {I(MAS4SUB), {44280, 44928, 44982, 45576, 47520}},
    {I(MAS4ASUB), {0, 0, 0, 0, -108540}},
    {I(PTURANECHE), {457200, 463200, 463200, 470400, 501600}},
    {I(NEKUDA), {1980, 2004, 2016, 2040, 2172}},
    {I(TESTMEUCHAD), {49500, 50100, 50400, 51000, 54300}},
    {I(HACHNASAHISHTALMUT), {196000, 199000, 199000, 202000, 215000}},
    {D(RATEMINHISHTALMUT), {0.025, 0.025, 0.025, 0.025, 0.025}},
    {D(RATEMAXHISHTALMUT), {0.045, 0.045, 0.045, 0.045, 0.045}},
    {I(HACHNASAMEZAKA), {110400, 111600, 111600, 112800, 121200}},
    {I(MEZAKA04), {4416, 4464, 4464, 4512, 4848}},
    {I(MEZAKA05), {5520, 5580, 5580, 5640, 6060}},
    {I(MEZAKA07), {7728, 7812, 7812, 7896, 8484}},
    {I(MEZAKA12), {13248, 13392, 13392, 13536, 14544}},
    {I(MEZAKA16), {17664, 17856, 17856, 18048, 19392}},
    {I(HISAHONMIZARI), {1512, 1536, 1536, 1560, 1656}},
    {I(TRUMOTMAX), {480000, 490000, 2000000, 2156000, 2156000}},
    {I(TRUMOTMIN), {340, 340, 340, 370, 370}},
    {I(MISHMAROTMAX), {95520, 96840, 96960, 98400, 104880}},
    {I(MISHMAROTZIKUYMAX), {8400, 8520, 8520, 8640, 9180}},
    {I(YEARVARNEL), {1999, 2000, 2001, 2002, 2003}},
    {I(YEARGEMEL), {1948, 1949, 1950, 1951, 1952}},
    {I(YEARYEGIA), {1939, 1940, 1941, 1942, 1943}},
    {I(SFAR10), {460000, 460000, 460440, 466920, 0}},
    {I(SFARNOSAF), {0, 0, 0, 0, 301080}},
    {I(NEGEV), {0, 83750, 83750, 123000, 131280}},
    {D(BLRATE), {0.52, 0.52, 0.52, 0.52, 0.52}},
    {D(BLMEMUZA), {5981.0, 5981.0, 6964.0, 6986.0, 6964.0}},
    {D(BLHACHNASAMUFHAT), {35886.0, 35886.0, 41784.0, 41913.0, 41784.0}},
    {D(BLGILUMAZMAI), {36953.0, 36953.0, 43027.0, 43269.0, 43249.0}},
    {D(BLGILUMHEINOOVED), {36746.0, 36746.0, 42786.0, 42918.0, 42786.0}},
    {D(BLGILUMZAKEN), {35948.0, 35948.0, 41856.0, 41985.0, 41868.0}},
    {D(BLMINIMUM), {17943.0, 17943.0, 20892.0, 20958.0, 20892.0}},
    {D(BLMINIMUMHEINOOVED), {10765.8, 10765.8, 12540.0, 12579.0, 12540.0}},
    {D(BLMAXIMUM), {287088.0, 380820.0, 417840.0, 420420.0, 417840.0}},
    {D(BLMAXIMUM4), {229670.4, 304656.0, 334272.0, 336336.0, 334272.0}},
    {D(BLRATEMUFHATAZMAI), {0.0882, 0.0882, 0.0882, 0.0932, 0.0982}},
    {D(BLRATEMUFHATHEINOOVED), {0.0941, 0.0941, 0.0941, 0.0941, 0.0941}},
    {D(BLRATEMUFHATZAKEN), {0.0033, 0.0033, 0.0033, 0.0033, 0.0039}},
    {D(BLRATERAGILAZMAI), {0.1442, 0.1442, 0.1442, 0.1492, 0.1542}},
    {D(BLRATERAGILHEINOOVED), {0.152, 0.152, 0.152, 0.152, 0.152}},
    {D(BLRATERAGILZAKEN), {0.0053, 0.0053, 0.0053, 0.0053, 0.0064}},
    {D(BLRATE45), {0.0955, 0.0955, 0.0955, 0.0955, 0.0955}},
    {D(BLMEKADEMGILUMAZMAIMUFHAT), {1.029744, 1.029744, 1.029744, 1.032344, 1.034944}},
    {D(BLMEKADEMGILUMAZMAIRAGIL), {1.050024, 1.050024, 1.050024, 1.052624, 1.055224}},
    {D(BLMEKADEMHIBURAZMAIRAGIL), {727.76808, 727.76808, 847.37952, 850.0, 847.37952}},
    {D(BLMEKADEMGILUMHEINOMUFHAT), {1.023972, 1.023972, 1.023972, 1.023972, 1.023972}},
    {D(BLMEKADEMGILUMHEINORAGIL), {1.05408, 1.05408, 1.05408, 1.05408, 1.05408}},
    {D(BLMEKADEMHIBURHEINORAGIL), {1080.4556, 1080.4556, 1258.0326, 1262.92, 1258.0326}},
    {D(BLMEKADEMGILUMZAKENMUFHAT), {1.001716, 1.001716, 1.001716, 1.001716, 1.002028}},
    {D(BLMEKADEMGILUMZAKENRAGIL), {1.002756, 1.002756, 1.002756, 1.002756, 1.003328}},
    {D(BLMEKADEMHIBURZAKENRAGIL), {37.32144, 37.32144, 43.45536, 43.590006, 54.3192}},
    {I(BLYEARM), {1934, 1935, 1936, 1937, 1938}},
    {I(BLYEARF), {1939, 1940, 1941, 1942, 1943}},
};
// clang-format on

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Each year index y from 0 to 4 builds that year's constants through makeConstants and walks every
// row of kRows against column y.
TEST(YearConstants, EveryMemberOfEveryYear) {
    for (int y = 0; y < 5; ++y) {
        const auto k = makeConstants(1999 + y);
        ASSERT_TRUE(k);
        for (const Row& r : kRows) {
            const Value got = r.get(*k);
            // Comparing the alternatives first makes a member whose return type disagrees with the
            // literal's kind fail, instead of being compared across types.
            ASSERT_EQ(got.index(), r.v[y].index()) << r.name;
            // Doubles must match bit for bit through sameBits, with no tolerance, so even 0.0
            // against -0.0 would fail; integers are compared by value.
            if (const auto* d = std::get_if<double>(&got))
                EXPECT_TRUE(sameBits(*d, std::get<double>(r.v[y])))
                    << r.name << " " << 1999 + y << ": " << *d << " != " << std::get<double>(r.v[y]);
            else
                EXPECT_EQ(std::get<int32_t>(got), std::get<int32_t>(r.v[y])) << r.name << " " << 1999 + y;
        }
        // 31 December of the class's own year.
        EXPECT_EQ(k->RIBITBASICDATE(), plat::DateSerial(1999 + y, 12, 31));
    }
}

// The class of each year reports its own year through YEARVARNEL, and makeConstants gives an empty
// result for 1998 and 2004, the years on each side of the five it knows.
TEST(YearConstants, EachYearsClass) {
    EXPECT_EQ(Const1999().YEARVARNEL(), 1999);
    EXPECT_EQ(Const2000().YEARVARNEL(), 2000);
    EXPECT_EQ(Const2001().YEARVARNEL(), 2001);
    EXPECT_EQ(Const2002().YEARVARNEL(), 2002);
    EXPECT_EQ(Const2003().YEARVARNEL(), 2003);
    EXPECT_FALSE(makeConstants(2004));
    EXPECT_FALSE(makeConstants(1998));
}

// SFAR maps a rate to its ceiling with a separate table for each year. A rate missing from a
// year's table gives 0 even when another year has it: 6 gives 124800 in 2002 but 0 in 2001, and
// 113 gives 164160 only in 2003.
TEST(YearConstants, SettlementCeilings) {
    struct Case {
        int year;
        int16_t rate;
        int32_t ceiling;
    };
    const Case cases[] = {
        {1999, 3, 83580}, {1999, 5, 83580}, {1999, 7, 121200}, {1999, 15, 179400}, {1999, 20, 179400},
        {2000, 3, 84780}, {2000, 7, 124080}, {2000, 20, 181920},
        {2001, 3, 84840}, {2001, 7, 123000}, {2001, 25, 182040}, {2001, 6, 0}, {2001, 20, 0},
        {2002, 2, 83715}, {2002, 5, 83715}, {2002, 6, 124800}, {2002, 14, 184680}, {2002, 25, 184680},
        {2002, 7, 0}, {2002, 113, 0}, {2002, 3, 0},
        {2003, 4, 93060}, {2003, 5, 135600}, {2003, 13, 197040}, {2003, 25, 197040}, {2003, 113, 164160},
        {2003, 7, 0}, {1999, 113, 0}, {2000, 113, 0}, {2001, 113, 0},
    };
    // The dereference relies on makeConstants succeeding for each listed year, which only 1999 to
    // 2003 do.
    for (const Case& c : cases) EXPECT_EQ(makeConstants(c.year)->SFAR(c.rate), c.ceiling) << c.year << " " << c.rate;
    // The rates 0, 1, -5 and 114 give 0 in every year, below and above every listed rate.
    for (int y = 1999; y <= 2003; ++y)
        for (int16_t r : {0, 1, -5, 114}) EXPECT_EQ(makeConstants(y)->SFAR(r), 0) << y << " " << r;
}

// In 2003 the chain of brackets meets itself at SUM4: 241200 gives 77448 from
// below, and 241202 gives 77449 from above.
TEST(YearConstants, ChainOf2003IsContinuousAtSum4) {
    // Worked from the table: MAS2B 29928 + (SUM4 241200 - SUM3 135600) * RATE4 0.45 = 29928 +
    // 47520 = 77448, which is MAS4.
    Const2003 k;
    EXPECT_EQ(plat::CLng(k.MAS2B() + static_cast<double>(k.SUM4() - k.SUM3()) * k.RATE4()), k.MAS4());
    // Two above SUM4 at RATE5 0.5: 77448 + 2 * 0.5 = 77449, one more than the tax at SUM4 itself.
    EXPECT_EQ(plat::CLng(k.MAS4() + (241202.0 - k.SUM4()) * k.RATE5()), 77449);
}

}  // namespace
}  // namespace multiyear

