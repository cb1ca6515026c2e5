/*
 * Keeps the stored constants of 1999 to 2003, derives further values from them and holds the run's
 * constants. storedConstants finds a year's stored table. YearConstants works out bracket widths,
 * the tax at each bracket's top, percentages, years counted back from the tax year and a rate's
 * ceiling from v_. makeConstants builds the year's constants object and setConstants makes it the
 * one gIConst points to; this must happen before taxYear or any other code that reads gIConst.
 */
#include "multiyear/frame/YearConstants.h"

namespace multiyear {

using plat::CLng;
using plat::mulL;
using plat::subL;

namespace {

// clang-format off
const StoredConstants k1999{
    0.1, 0.2, 0, 0, 0.3, 0.45, 0, 0.5,
    23040, 45960, 0, 121200, 219600, 0,
    false,
    457200, 1980, 196000,
    0.025, 0.045,
    110400, 1512, 480000, 340, 95520, 8400,
    1999,
    {{3, 83580}, {5, 83580}, {7, 121200}, {15, 179400}, {20, 179400}},
    460000, 0, 0,
    0.52, 5981, 35886, 36953, 36746, 35948,
    17943, 10765.8, 287088,
    0.0882, 0.0941, 0.0033,
    0.1442, 0.152, 0.0053, 0.0955,
    1.029744, 1.050024, 727.76808,
    1.023972, 1.05408, 1080.4556,
    1.001716, 1.002756, 37.32144,
};
const StoredConstants k2000{
    0.1, 0.2, 0, 0, 0.3, 0.45, 0, 0.5,
    23280, 46680, 0, 122880, 222720, 0,
    false,
    463200, 2004, 199000,
    0.025, 0.045,
    111600, 1536, 490000, 340, 96840, 8520,
    2000,
    {{3, 84780}, {5, 84780}, {7, 124080}, {15, 181920}, {20, 181920}},
    460000, 0, 83750,
    0.52, 5981, 35886, 36953, 36746, 35948,
    17943, 10765.8, 380820,
    0.0882, 0.0941, 0.0033,
    0.1442, 0.152, 0.0053, 0.0955,
    1.029744, 1.050024, 727.76808,
    1.023972, 1.05408, 1080.4556,
    1.001716, 1.002756, 37.32144,
};
const StoredConstants k2001{
    0.1, 0.2, 0, 0, 0.3, 0.45, 0, 0.5,
    23400, 46680, 0, 123000, 222960, 0,
    false,
    463200, 2016, 199000,
    0.025, 0.045,
    111600, 1536, 2000000, 340, 96960, 8520,
    2001,
    {{3, 84840}, {5, 84840}, {7, 123000}, {15, 182040}, {25, 182040}},
    460440, 0, 83750,
    0.52, 6964, 41784, 43027, 42786, 41856,
    20892, 12540, 417840,
    0.0882, 0.0941, 0.0033,
    0.1442, 0.152, 0.0053, 0.0955,
    1.029744, 1.050024, 847.37952,
    1.023972, 1.05408, 1258.0326,
    1.001716, 1.002756, 43.45536,
};
const StoredConstants k2002{
    0.1, 0.2, 0, 0, 0.3, 0.45, 0, 0.5,
    28410, 42630, 0, 124800, 226080, 0,
    false,
    470400, 2040, 202000,
    0.025, 0.045,
    112800, 1560, 2156000, 370, 98400, 8640,
    2002,
    {{2, 83715}, {5, 83715}, {6, 124800}, {14, 184680}, {25, 184680}},
    466920, 0, 123000,
    0.52, 6986, 41913, 43269, 42918, 41985,
    20958, 12579, 420420,
    0.0932, 0.0941, 0.0033,
    0.1492, 0.152, 0.0053, 0.0955,
    1.032344, 1.052624, 850,
    1.023972, 1.05408, 1262.92,
    1.001716, 1.002756, 43.590006,
};
const StoredConstants k2003{
    0.1, 0.18, 0.26, 0.27, 0.3, 0.45, 0.45, 0.5,
    25200, 50520, 62640, 135600, 241200, 0,
    true,
    501600, 2172, 215000,
    0.025, 0.045,
    121200, 1656, 2156000, 370, 104880, 9180,
    2003,
    {{4, 93060}, {5, 135600}, {13, 197040}, {25, 197040}, {113, 164160}},
    0, 301080, 131280,
    0.52, 6964, 41784, 43249, 42786, 41868,
    20892, 12540, 417840,
    0.0982, 0.0941, 0.0039,
    0.1542, 0.152, 0.0064, 0.0955,
    1.034944, 1.055224, 847.37952,
    1.023972, 1.05408, 1258.0326,
    1.002028, 1.003328, 54.3192,
};
// clang-format on

// The tax at the top of a bracket: its width at its rate added to the tax
// below it, made whole once (half to even).
int32_t bracketTax(int32_t top, int32_t bottom, double rate, int32_t below) {
    // The bracket's width is taken with subL before the rate is applied, and the tax below is
    // added before the single rounding, so each bracket's top is rounded once. Example: top 50000,
    // bottom 20000, rate 0.2 and 2000 below give 30000 × 0.2 + 2000 = 8000.
    return CLng(static_cast<double>(subL(top, bottom)) * rate + static_cast<double>(below));
}

}  // namespace

// Returns null for any year outside 1999 to 2003.
const StoredConstants* storedConstants(int32_t year) {
    switch (year) {
    case 1999: return &k1999;
    case 2000: return &k2000;
    case 2001: return &k2001;
    case 2002: return &k2002;
    case 2003: return &k2003;
    default: return nullptr;
    }
}

// The widths of the brackets above SUM2, SUM3 and SUM4; for example, SUM3 80000 and SUM2 50000
// give 30000.
int32_t YearConstants::SUM3SUB() const { return subL(SUM3(), SUM2()); }
int32_t YearConstants::SUM4SUB() const { return subL(SUM4(), SUM3()); }
int32_t YearConstants::SUM4ASUB() const { return subL(SUM4A(), SUM4()); }

// The tax at SUM1 is that whole amount at the first rate. Each MAS below builds on the one beneath
// it, so MAS4A calls down the whole chain.
int32_t YearConstants::MAS1() const { return CLng(static_cast<double>(SUM1()) * RATE1()); }
int32_t YearConstants::MAS2() const { return bracketTax(SUM2(), SUM1(), RATE2(), MAS1()); }
int32_t YearConstants::MAS2A() const {
    // The two sub-brackets between SUM2 and SUM3 exist only when bracket2AB is set; otherwise
    // MAS2A and MAS2B are 0.
    return v_->bracket2AB ? bracketTax(SUM2A(), SUM2(), RATE2A(), MAS2()) : 0;
}
int32_t YearConstants::MAS2B() const {
    return v_->bracket2AB ? bracketTax(SUM3(), SUM2A(), RATE2B(), MAS2A()) : 0;
}
// The tax at SUM3 by the year's own brackets.
int32_t YearConstants::MAS3() const {
    // With the sub-brackets, the tax at SUM3 is the top of 2B, since 2B ends at SUM3. Without
    // them, a single bracket from SUM2 at RATE3 reaches it.
    return v_->bracket2AB ? MAS2B() : bracketTax(SUM3(), SUM2(), RATE3(), MAS2());
}
int32_t YearConstants::MAS4() const { return bracketTax(SUM4(), SUM3(), RATE4(), MAS3()); }
int32_t YearConstants::MAS4A() const { return bracketTax(SUM4A(), SUM4(), RATE4A(), MAS4()); }
// The tax of one bracket alone, as the difference between the taxes at its two ends.
int32_t YearConstants::MAS4SUB() const { return subL(MAS4(), MAS3()); }
int32_t YearConstants::MAS4ASUB() const { return subL(MAS4A(), MAS4()); }

// 25 times NEKUDA, computed through mulL.
int32_t YearConstants::TESTMEUCHAD() const { return mulL(NEKUDA(), 25); }

// Each share of HACHNASAMEZAKA is rounded by CLng; for example, 10000 gives 400, 500, 700, 1200
// and 1600.
int32_t YearConstants::MEZAKA04() const { return CLng(static_cast<double>(HACHNASAMEZAKA()) * 0.04); }
int32_t YearConstants::MEZAKA05() const { return CLng(static_cast<double>(HACHNASAMEZAKA()) * 0.05); }
int32_t YearConstants::MEZAKA07() const { return CLng(static_cast<double>(HACHNASAMEZAKA()) * 0.07); }
int32_t YearConstants::MEZAKA12() const { return CLng(static_cast<double>(HACHNASAMEZAKA()) * 0.12); }
int32_t YearConstants::MEZAKA16() const { return CLng(static_cast<double>(HACHNASAMEZAKA()) * 0.16); }

// Years counted back from the tax year; for 2003 these give 1952 and 1943.
int32_t YearConstants::YEARGEMEL() const { return subL(YEARVARNEL(), 51); }
int32_t YearConstants::YEARYEGIA() const { return subL(YEARVARNEL(), 60); }

// The first pair whose code equals Rate gives the ceiling; a rate that is not listed gives 0.
int32_t YearConstants::SFAR(const int16_t& Rate) const {
    for (const auto& [code, ceiling] : v_->SFAR)
        if (code == Rate) return ceiling;
    return 0;
}

// Four fifths of BLMAXIMUM: 1000 gives 800.
double YearConstants::BLMAXIMUM4() const { return BLMAXIMUM() * 4.0 / 5.0; }

// For 2003 these give 1938 and 1943.
int32_t YearConstants::BLYEARM() const { return subL(YEARVARNEL(), 65); }
int32_t YearConstants::BLYEARF() const { return subL(YEARVARNEL(), 60); }

// 31 December of the tax year, whatever the regional date order.
plat::Date YearConstants::RIBITBASICDATE() const { return plat::DateSerial(YEARVARNEL(), 12, 31); }

// ---- the run's constants ------------------------------------------------------

namespace {
// Holds the object gIConst points into. As a function-local static, it is built on first use
// whatever the order of global initialisation.
std::unique_ptr<const IConst>& owned() {
    static std::unique_ptr<const IConst> c;
    return c;
}
}  // namespace

const IConst* gIConst = nullptr;

// The new object replaces and frees the previous one, and gIConst is then set to it; passing null
// leaves gIConst null.
void setConstants(std::unique_ptr<const IConst> c) {
    owned() = std::move(c);
    gIConst = owned().get();
}

// Returns null for any other year; passed to setConstants, that leaves gIConst null.
std::unique_ptr<const IConst> makeConstants(int32_t year) {
    switch (year) {
    case 1999: return std::make_unique<Const1999>();
    case 2000: return std::make_unique<Const2000>();
    case 2001: return std::make_unique<Const2001>();
    case 2002: return std::make_unique<Const2002>();
    case 2003: return std::make_unique<Const2003>();
    default: return nullptr;
    }
}

// A call made before the constants are set raises error 91 through plat::raise instead of
// returning a year.
int32_t taxYear() {
    if (!gIConst) plat::raise(91);
    return gIConst->YEARVARNEL();
}

}  // namespace multiyear
