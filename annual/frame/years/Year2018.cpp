// The stored constants of tax year 2018.
#include "annual/frame/years/ConstVarnel.h"

namespace annual {

// Returns the one 2018 set by reference; it is a function-local static, so the reference stays
// valid for the whole run and every caller sees the same object.
const YearValues& yearValues2018() {
    // Built once, on the first call. Designated initializers must follow the member order of
    // YearValues, or the code will not compile, and members left out keep their defaults.
    // RATE1A..RATE4A repeat RATE4..RATE7 (0.31 to 0.5), and SUM1A and SUM2A repeat SUM4 and SUM5.
    // YEARVARNEL must stay 2018: main picks the version label {19, 1, 0, 1} by testing it against
    // 2018, and the bracket printout picks this set by the heading's year.
    static const YearValues values{
        .RATE1 = 0.1,
        .RATE2 = 0.14,
        .RATE3 = 0.2,
        .RATE4 = 0.31,
        .RATE5 = 0.35,
        .RATE6 = 0.47,
        .RATE7 = 0.5,
        .SUM1 = 74880,
        .SUM2 = 107400,
        .SUM3 = 172320,
        .SUM4 = 239520,
        .SUM5 = 498360,
        .SUM6 = 641880,

        .RATE1A = 0.31,
        .RATE2A = 0.35,
        .RATE3A = 0.47,
        .RATE4A = 0.5,
        .SUM1A = 239520,
        .SUM2A = 498360,
        .SUM3A = 641840,

        .PTURANECHE = 608400,
        .NEKUDA = 2592,
        .HACHNASAHISHTALMUT = 261000,
        .RATEMINHISHTALMUT = 0.025,
        .RATEMAXHISHTALMUT = 0.045,
        .NIKUY_RIBIT = 13320,
        .NIKUY_RIBIT_MUGDAL = 16320,
        .KIZVA_MEZAKA = 100560,
        .HACHNASA_NEMUCHA = 62160,
        .PTOR_RIBIT_NEMUCHA = 9720,
        .HACHNASAMEZAKA = 146400,
        .HACHNASAMEZAKA_SACHIR = 104400,
        .HACHNASA_AMIT_AZMAI = 104400,
        .HISAHONMIZARI = 2016,
        .TRUMOTMAX = 9211000,
        .TRUMOTMIN = 180,
        .MISHMAROTMAX = 127200,
        .MISHMAROTZIKUYMAX = 11160,
        .YEARVARNEL = 2018,
        .SFAR_TZAFON = 241080,
        .SFAR_NEGEV_GALIL = 160560,
        .NEGEV = 160560,

        .BLRATE = 0.52,
        .BLMEMUZA = 9802,
        .BLGILUMAZMAI = 49185.14,
        .BLGILUMHEINOOVED = 46142.41,
        .BLGILUMZAKEN = 47614.59,
        .BLMINIMUM = 29406,
        .BLMINIMUMHEINOOVED = 17643.6,
        .BLMAXIMUM = 526680,
        .BLRATEMUFHATAZMAI = 0.0597,
        .BLRATEMUFHATHEINOOVED = 0.0961,
        .BLRATEMUFHATZAKEN = 0.0017,
        .BLRATERAGILAZMAI = 0.1783,
        .BLRATERAGILHEINOOVED = 0.12,
        .BLRATERAGILZAKEN = 0.0078,
        .BLRATE45 = 0.0955,
        .BLMEKADEMGILUMAZMAIMUFHAT = 1.034944,
        .BLMEKADEMGILUMAZMAIRAGIL = 1.055224,
        .BLMEKADEMHIBURAZMAIRAGIL = 847.37952,
        .BLMEKADEMGILUMHEINOMUFHAT = 1.023972,
        .BLMEKADEMGILUMHEINORAGIL = 1.05408,
        .BLMEKADEMHIBURHEINORAGIL = 1258.0326,
        .BLMEKADEMGILUMZAKENMUFHAT = 1.002028,
        .BLMEKADEMGILUMZAKENRAGIL = 1.003328,
        .BLMEKADEMHIBURZAKENRAGIL = 54.3192,

        // Interest and linkage on the balance due run from the last day of the year before the tax year.
        .RIBITBASICDATE = plat::DateSerial(2017, 12, 31),
        // Retirement-age birth-date bounds: 68 years before the tax year for a man, 63 for a woman.
        .GIL_PRISHA_GEVER = plat::DateSerial(1950, 12, 31),
        .GIL_PRISHA_ISHA = plat::DateSerial(1955, 12, 31),
    };
    // main and the bracket printout's constantsOf wrap this reference in a ConstVarnel.
    return values;
}

}  // namespace annual
