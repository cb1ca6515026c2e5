// The constants of both tax years, stored and derived, against the published figures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <variant>

#include "annual/frame/years/ConstVarnel.h"
#include "platform/value/value.h"

namespace {

using annual::ConstVarnel;
using annual::YearValues;

// The member pointer's type pins each property's type: Long, Double or Date.
using Getter = std::variant<int32_t (ConstVarnel::*)() const, double (ConstVarnel::*)() const,
                            plat::Date (ConstVarnel::*)() const>;
// A Long is given as a whole number, a Double as a double, a Date as dd/mm/yyyy.
using Expected = std::variant<int32_t, double, const char*>;

// One property checked in both years: its name for failure messages, the member function that
// reads it, and the figure expected from the 2019 values and from the 2018 values.
struct Row {
    const char* name;
    Getter get;
    Expected y2019;
    Expected y2018;
};

// Expands to the property's name as text and then its member pointer, the first two fields of a
// Row, so the name shown on a failure always matches the getter that was read.
#define PROP(n) #n, &ConstVarnel::n

// Derived rows follow from stored ones: MAS1 = SUM1 x RATE1 = 75720 x 0.1 = 7572, SUM2SUB = SUM2 -
// SUM1 = 108600 - 75720 = 32880, and MAS2 = MAS1 + SUM2SUB x RATE2 = 7572 + 4603.2 = 12175.2, kept
// whole as 12175. A literal must be of the kind its getter returns, or expectProperty stops at
// that row.
const Row kRows[] = {
    // Regular brackets.
    {PROP(RATE1), 0.1, 0.1},
    {PROP(RATE2), 0.14, 0.14},
    {PROP(RATE3), 0.2, 0.2},
    {PROP(RATE4), 0.31, 0.31},
    {PROP(RATE5), 0.35, 0.35},
    {PROP(RATE6), 0.47, 0.47},
    {PROP(RATE7), 0.5, 0.5},
    {PROP(SUM1), 75720, 74880},
    {PROP(SUM2), 108600, 107400},
    {PROP(SUM3), 174360, 172320},
    {PROP(SUM4), 242400, 239520},
    {PROP(SUM5), 504360, 498360},
    {PROP(SUM6), 649560, 641880},
    {PROP(SUM2SUB), 32880, 32520},
    {PROP(SUM3SUB), 65760, 64920},
    {PROP(SUM4SUB), 68040, 67200},
    {PROP(SUM5SUB), 261960, 258840},
    {PROP(SUM6SUB), 145200, 143520},
    {PROP(MAS2SUB), 4603, 4553},
    {PROP(MAS3SUB), 13152, 12984},
    {PROP(MAS4SUB), 21092, 20832},
    {PROP(MAS5SUB), 91686, 90594},
    {PROP(MAS6SUB), 68244, 67454},
    {PROP(MAS1), 7572, 7488},
    {PROP(MAS2), 12175, 12041},    // 2018: from 12040.8
    {PROP(MAS3), 25327, 25025},
    {PROP(MAS4), 46419, 45857},    // 2019: from 46419.4
    {PROP(MAS5), 138105, 136451},
    {PROP(MAS6), 206349, 203905},  // 2018: from 203905.4
    // A-brackets; in 2018 the top bound is 40 below SUM6.
    {PROP(RATE1A), 0.31, 0.31},
    {PROP(RATE2A), 0.35, 0.35},
    {PROP(RATE3A), 0.47, 0.47},
    {PROP(RATE4A), 0.5, 0.5},
    {PROP(SUM1A), 242400, 239520},
    {PROP(SUM2A), 504360, 498360},
    {PROP(SUM3A), 649560, 641840},
    {PROP(SUM2ASUB), 261960, 258840},
    {PROP(SUM3ASUB), 145200, 143480},
    {PROP(MAS1A), 75144, 74251},
    {PROP(MAS2A), 166830, 164845},
    {PROP(MAS3A), 235074, 232281},  // 2018: from 232280.6
    {PROP(MAS2ASUB), 91686, 90594},
    {PROP(MAS3ASUB), 68244, 67436},
    // Credit point, ceilings, thresholds and years.
    {PROP(PTURANECHE), 615600, 608400},
    {PROP(NEKUDA), 2616, 2592},
    {PROP(TESTMEUCHAD), 65400, 64800},
    {PROP(HACHNASAHISHTALMUT), 264000, 261000},
    {PROP(RATEMINHISHTALMUT), 0.025, 0.025},
    {PROP(RATEMAXHISHTALMUT), 0.045, 0.045},
    {PROP(NIKUY_RIBIT), 13440, 13320},
    {PROP(NIKUY_RIBIT_MUGDAL), 16560, 16320},
    {PROP(KIZVA_MEZAKA), 101760, 100560},
    {PROP(KIZVA_MIN), 18738, 17879},  // from 18737.952 and 17878.848
    {PROP(HACHNASA_NEMUCHA), 62880, 62160},
    {PROP(PTOR_RIBIT_NEMUCHA), 9840, 9720},
    {PROP(HACHNASAMEZAKA), 148800, 146400},
    {PROP(HACHNASAMEZAKA_SACHIR), 105600, 104400},
    {PROP(HACHNASA_AMIT_AZMAI), 105600, 104400},
    {PROP(HACH_MAX_NIKUY), 422400, 417600},
    {PROP(HACH_MAX_ZIKUY), 211200, 208800},
    {PROP(MEZAKA04), 5952, 5856},
    {PROP(MEZAKA05), 7440, 7320},
    {PROP(MEZAKA07), 10416, 10248},
    {PROP(MEZAKA12), 17856, 17568},
    {PROP(MEZAKA16), 23808, 23424},
    {PROP(HISAHONMIZARI), 2040, 2016},
    {PROP(TRUMOTMAX), 9322000, 9211000},
    {PROP(TRUMOTMIN), 190, 180},
    {PROP(MISHMAROTMAX), 128760, 127200},
    {PROP(MISHMAROTZIKUYMAX), 11280, 11160},
    {PROP(YEARVARNEL), 2019, 2018},
    {PROP(YEARGEMEL), 1968, 1967},
    {PROP(YEARYEGIA), 1959, 1958},
    {PROP(SFAR_TZAFON), 241800, 241080},
    {PROP(SFAR_NEGEV_GALIL), 160560, 160560},
    {PROP(NEGEV), 160560, 160560},
    // National-insurance estimate.
    {PROP(BLRATE), 0.52, 0.52},
    {PROP(BLMEMUZA), 10273.0, 9802.0},
    {PROP(BLHACHNASAMUFHAT), 73965.6, 70574.4},
    {PROP(BLGILUMAZMAI), 50328.16, 49185.14},
    {PROP(BLGILUMHEINOOVED), 49789.37, 46142.41},
    {PROP(BLGILUMZAKEN), 48721.11, 47614.59},
    {PROP(BLMINIMUM), 30819.0, 29406.0},
    {PROP(BLMINIMUMHEINOOVED), 18491.4, 17643.6},
    {PROP(BLMAXIMUM), 526680.0, 526680.0},
    {PROP(BLRATEMUFHATAZMAI), 0.0597, 0.0597},
    {PROP(BLRATEMUFHATHEINOOVED), 0.0961, 0.0961},
    {PROP(BLRATEMUFHATZAKEN), 0.0017, 0.0017},
    {PROP(BLRATERAGILAZMAI), 0.1783, 0.1783},
    {PROP(BLRATERAGILHEINOOVED), 0.12, 0.12},
    {PROP(BLRATERAGILZAKEN), 0.0078, 0.0078},
    {PROP(BLRATE45), 0.0955, 0.0955},
    {PROP(BLMEKADEMGILUMAZMAIMUFHAT), 1.034944, 1.034944},
    {PROP(BLMEKADEMGILUMAZMAIRAGIL), 1.055224, 1.055224},
    {PROP(BLMEKADEMHIBURAZMAIRAGIL), 847.37952, 847.37952},
    {PROP(BLMEKADEMGILUMHEINOMUFHAT), 1.023972, 1.023972},
    {PROP(BLMEKADEMGILUMHEINORAGIL), 1.05408, 1.05408},
    {PROP(BLMEKADEMHIBURHEINORAGIL), 1258.0326, 1258.0326},
    {PROP(BLMEKADEMGILUMZAKENMUFHAT), 1.002028, 1.002028},
    {PROP(BLMEKADEMGILUMZAKENRAGIL), 1.003328, 1.003328},
    {PROP(BLMEKADEMHIBURZAKENRAGIL), 54.3192, 54.3192},
    {PROP(BLYEARM), 1954, 1953},
    {PROP(BLYEARF), 1959, 1958},
    // Dates.
    {PROP(RIBITBASICDATE), "31/12/2019", "31/12/2017"},
    {PROP(GIL_PRISHA_GEVER), "31/12/1952", "31/12/1950"},
    {PROP(GIL_PRISHA_ISHA), "31/12/1957", "31/12/1955"},
};

#undef PROP

// Finds the getter's kind from the alternative the variant holds and compares against the matching
// kind of expectation. ASSERT_TRUE returns only from this helper, so a row typed with the wrong
// kind fails on its own and the loop moves on to the next property and year.
void expectProperty(const ConstVarnel& c, const Row& row, const Expected& want, int year) {
    // Every failure below carries the property and the year, because one test covers all the rows.
    SCOPED_TRACE(std::string(row.name) + " " + std::to_string(year));
    if (auto g = std::get_if<int32_t (ConstVarnel::*)() const>(&row.get)) {
        ASSERT_TRUE(std::holds_alternative<int32_t>(want)) << "a Long needs a whole expected value";
        // g points at the member pointer held in the variant, so c.*(*g) calls it on c; Long
        // figures must match exactly.
        EXPECT_EQ((c.**g)(), std::get<int32_t>(want));
    } else if (auto g = std::get_if<double (ConstVarnel::*)() const>(&row.get)) {
        ASSERT_TRUE(std::holds_alternative<double>(want)) << "a Double needs a double expected value";
        // Compared within four units in the last place, so figures such as 73965.6 pass even
        // though binary cannot hold them exactly.
        EXPECT_DOUBLE_EQ((c.**g)(), std::get<double>(want));
    } else {
        // Neither other alternative matched, so the variant holds the Date getter and std::get
        // cannot throw here.
        auto d = std::get<plat::Date (ConstVarnel::*)() const>(row.get);
        ASSERT_TRUE(std::holds_alternative<const char*>(want)) << "a Date needs dd/mm/yyyy";
        const plat::Date got = (c.*d)();
        char text[16];
        // Zero padding turns day 1 of month 3 into 01/03, so the text matches the dd/mm/yyyy
        // literals character for character.
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", plat::Day(got), plat::Month(got), plat::Year(got));
        EXPECT_EQ(std::string(text), std::get<const char*>(want));
    }
}

TEST(ConstVarnel, EveryPropertyOfBothYears) {
    const ConstVarnel c2019(annual::yearValues2019());
    const ConstVarnel c2018(annual::yearValues2018());
    for (const Row& row : kRows) {
        expectProperty(c2019, row, row.y2019, 2019);
        expectProperty(c2018, row, row.y2018, 2018);
    }
}

// The real figures never land on an exact half; a made-up year shows that the
// tax up to a bound rounds half to even, as the program always has.
TEST(ConstVarnel, WholeTaxRoundsHalfToEven) {
    // v is a local YearValues, so the edits below reach only the object built from it.
    YearValues v = annual::yearValues2019();
    v.SUM1 = 5;  // 5 x 0.5 = 2.5
    v.RATE1 = 0.5;
    v.SUM2 = 8;  // 3 x 0.5 + 2 = 3.5
    v.RATE2 = 0.5;
    const ConstVarnel c(v);
    // 2.5 rounds to the even 2, not up to 3.
    EXPECT_EQ(c.MAS1(), 2);
    // 3.5 rounds to the even 4.
    EXPECT_EQ(c.MAS2(), 4);
    // SUM2SUB is 8 - 5 = 3, and 3 x 0.5 = 1.5 rounds to the even 2.
    EXPECT_EQ(c.MAS2SUB(), 2);
}

// Whole-number differences and products are 32-bit: leaving the range is
// the program's overflow error, never a wrapped figure.
TEST(ConstVarnel, OverflowRaisesError6) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // One overflow case: set edits the stored values before construction, and read calls the
    // derived getter and discards its result, because only the error matters.
    struct Case {
        const char* what;
        std::function<void(YearValues&)> set;
        std::function<void(const ConstVarnel&)> read;
    };
    // In the table, TESTMEUCHAD is 25 x NEKUDA (2616 x 25 = 65400), HACH_MAX_NIKUY is 4 x
    // HACHNASA_AMIT_AZMAI (105600 x 4 = 422400) and BLYEARM is YEARVARNEL - 65 (2019 - 65 = 1954).
    // So kMax - kMin, 1 - kMin, kMax / 20 x 25, kMax / 3 x 4, kMax x 2 and kMin - 65 each leave
    // the range.
    const Case cases[] = {
        {"bracket width", [](YearValues& v) { v.SUM1 = kMin; v.SUM2 = kMax; },
         [](const ConstVarnel& c) { c.SUM2SUB(); }},
        {"A-bracket width", [](YearValues& v) { v.SUM2A = kMin; v.SUM3A = 1; },
         [](const ConstVarnel& c) { c.SUM3ASUB(); }},
        {"credit-point threshold", [](YearValues& v) { v.NEKUDA = kMax / 20; },
         [](const ConstVarnel& c) { c.TESTMEUCHAD(); }},
        {"deduction ceiling", [](YearValues& v) { v.HACHNASA_AMIT_AZMAI = kMax / 3; },
         [](const ConstVarnel& c) { c.HACH_MAX_NIKUY(); }},
        {"tax up to a bound", [](YearValues& v) { v.SUM1 = kMax; v.RATE1 = 2; },
         [](const ConstVarnel& c) { c.MAS1(); }},
        {"year of birth bound", [](YearValues& v) { v.YEARVARNEL = kMin; },
         [](const ConstVarnel& c) { c.BLYEARM(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts again from the 2019 figures, so only its own edits can cause the error.
        YearValues v = annual::yearValues2019();
        k.set(v);
        const ConstVarnel c(v);
        // Only the read sits inside the try; an error thrown during construction would escape and
        // fail the test instead of passing it.
        try {
            k.read(c);
            ADD_FAILURE() << "no error raised";
        } catch (const plat::NumberedError& e) {
            // Any other exception type is not caught here and fails the test.
            EXPECT_EQ(e.number(), 6);
        }
    }
}

}  // namespace
