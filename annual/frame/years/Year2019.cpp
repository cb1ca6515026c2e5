// The stored constants of tax year 2019.
#include "annual/frame/years/ConstVarnel.h"

namespace annual {

// Returns the one 2019 set by reference. It is a function-local static, so the reference outlives
// every caller, and all of them share the same object.
const YearValues& yearValues2019() {
    // Built once, on the first call, with designated initializers in YearValues member order. The
    // rates and the RATE*A rates match 2018; the bounds and amounts differ. Of the BL values, only
    // BLMEMUZA, the three BLGILUM amounts and the two minimums differ from 2018; the rates,
    // BLMAXIMUM and the BLMEKADEM coefficients are the same. YEARVARNEL 2019 makes main choose the
    // {20, 1, 0, 1} version label and makes constantsOf pick this set.
    static const YearValues values{
        .RATE1 = 0.1,
        .RATE2 = 0.14,
        .RATE3 = 0.2,
        .RATE4 = 0.31,
        .RATE5 = 0.35,
        .RATE6 = 0.47,
        .RATE7 = 0.5,
        .SUM1 = 75720,
        .SUM2 = 108600,
        .SUM3 = 174360,
        .SUM4 = 242400,
        .SUM5 = 504360,
        .SUM6 = 649560,

        .RATE1A = 0.31,
        .RATE2A = 0.35,
        .RATE3A = 0.47,
        .RATE4A = 0.5,
        .SUM1A = 242400,
        .SUM2A = 504360,
        .SUM3A = 649560,

        .PTURANECHE = 615600,
        .NEKUDA = 2616,
        .HACHNASAHISHTALMUT = 264000,
        .RATEMINHISHTALMUT = 0.025,
        .RATEMAXHISHTALMUT = 0.045,
        .NIKUY_RIBIT = 13440,
        .NIKUY_RIBIT_MUGDAL = 16560,
        .KIZVA_MEZAKA = 101760,
        .HACHNASA_NEMUCHA = 62880,
        .PTOR_RIBIT_NEMUCHA = 9840,
        .HACHNASAMEZAKA = 148800,
        .HACHNASAMEZAKA_SACHIR = 105600,
        .HACHNASA_AMIT_AZMAI = 105600,
        .HISAHONMIZARI = 2040,
        .TRUMOTMAX = 9322000,
        .TRUMOTMIN = 190,
        .MISHMAROTMAX = 128760,
        .MISHMAROTZIKUYMAX = 11280,
        .YEARVARNEL = 2019,
        .SFAR_TZAFON = 241800,
        .SFAR_NEGEV_GALIL = 160560,
        .NEGEV = 160560,

        .BLRATE = 0.52,
        .BLMEMUZA = 10273,
        .BLGILUMAZMAI = 50328.16,
        .BLGILUMHEINOOVED = 49789.37,
        .BLGILUMZAKEN = 48721.11,
        .BLMINIMUM = 30819,
        .BLMINIMUMHEINOOVED = 18491.4,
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

        // Interest and linkage on the balance due run from the last day of the tax year.
        .RIBITBASICDATE = plat::DateSerial(2019, 12, 31),
        // Retirement-age birth-date bounds: 67 years before the tax year for a man, 62 for a woman.
        .GIL_PRISHA_GEVER = plat::DateSerial(1952, 12, 31),
        .GIL_PRISHA_ISHA = plat::DateSerial(1957, 12, 31),
    };
    // Handed out by reference; main and the bracket printout build their ConstVarnel from it.
    return values;
}

}  // namespace annual
