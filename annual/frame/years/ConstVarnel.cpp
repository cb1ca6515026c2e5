/*
 * Derives the year's secondary constants from the fixed `YearValues`, with nothing cached, so each
 * read recomputes. Bracket widths are differences of adjacent bounds. `MASn` is the tax up to
 * bound n and calls `MASn-1`, so `MAS6` runs the whole chain down to `MAS1`. `MASnSUB` is the tax
 * inside one bracket. The A-scale repeats the scheme for three bounds. The rest are fixed
 * multiples or percentages of single values, plus year-of-birth bounds counted back from the tax
 * year.
 */
#include "annual/frame/years/ConstVarnel.h"

namespace annual {

using plat::CLng;
using plat::mulL;
using plat::subL;

// ---- regular brackets -------------------------------------------------------

int32_t ConstVarnel::SUM2SUB() const { return subL(SUM2(), SUM1()); }
// The width of bracket 3. For example, bounds 250 and 400 give 150.
int32_t ConstVarnel::SUM3SUB() const { return subL(SUM3(), SUM2()); }
int32_t ConstVarnel::SUM4SUB() const { return subL(SUM4(), SUM3()); }
int32_t ConstVarnel::SUM5SUB() const { return subL(SUM5(), SUM4()); }
int32_t ConstVarnel::SUM6SUB() const { return subL(SUM6(), SUM5()); }

// The tax inside bracket 2, as a difference of whole cumulative values, so `MAS1` plus `MAS2SUB`
// through `MASnSUB` equals `MASn` exactly.
int32_t ConstVarnel::MAS2SUB() const { return subL(MAS2(), MAS1()); }
int32_t ConstVarnel::MAS3SUB() const { return subL(MAS3(), MAS2()); }
int32_t ConstVarnel::MAS4SUB() const { return subL(MAS4(), MAS3()); }
int32_t ConstVarnel::MAS5SUB() const { return subL(MAS5(), MAS4()); }
int32_t ConstVarnel::MAS6SUB() const { return subL(MAS6(), MAS5()); }

// The tax up to each bound: the whole width of the bracket at its rate, added to
// the whole tax up to the bound below, and made whole once at the end.
int32_t ConstVarnel::MAS1() const { return CLng(static_cast<double>(SUM1()) * RATE1()); }
// For example, SUM1 100 at 0.10 gives `MAS1` 10. SUM2 250 at 0.145 gives 150 × 0.145 = 21.75, plus
// 10 is 31.75, which becomes 32.
int32_t ConstVarnel::MAS2() const {
    return CLng(static_cast<double>(subL(SUM2(), SUM1())) * RATE2() + MAS1());
}
int32_t ConstVarnel::MAS3() const {
    return CLng(static_cast<double>(subL(SUM3(), SUM2())) * RATE3() + MAS2());
}
int32_t ConstVarnel::MAS4() const {
    return CLng(static_cast<double>(subL(SUM4(), SUM3())) * RATE4() + MAS3());
}
int32_t ConstVarnel::MAS5() const {
    return CLng(static_cast<double>(subL(SUM5(), SUM4())) * RATE5() + MAS4());
}
int32_t ConstVarnel::MAS6() const {
    return CLng(static_cast<double>(subL(SUM6(), SUM5())) * RATE6() + MAS5());
}

// ---- A-brackets -------------------------------------------------------------

int32_t ConstVarnel::SUM2ASUB() const { return subL(SUM2A(), SUM1A()); }
int32_t ConstVarnel::SUM3ASUB() const { return subL(SUM3A(), SUM2A()); }

// The A-scale uses the same cumulative scheme, starting from zero at its first bound.
int32_t ConstVarnel::MAS1A() const { return CLng(static_cast<double>(SUM1A()) * RATE1A()); }
int32_t ConstVarnel::MAS2A() const {
    return CLng(static_cast<double>(subL(SUM2A(), SUM1A())) * RATE2A() + MAS1A());
}
int32_t ConstVarnel::MAS3A() const {
    return CLng(static_cast<double>(subL(SUM3A(), SUM2A())) * RATE3A() + MAS2A());
}

int32_t ConstVarnel::MAS2ASUB() const { return subL(MAS2A(), MAS1A()); }
int32_t ConstVarnel::MAS3ASUB() const { return subL(MAS3A(), MAS2A()); }

// ---- credit point, ceilings, thresholds and years -----------------------------------

int32_t ConstVarnel::TESTMEUCHAD() const { return mulL(NEKUDA(), 25); }

// Twelve average monthly wages, 95 % of them, 16 % of that, multiplied in this order.
int32_t ConstVarnel::KIZVA_MIN() const { return CLng(BLMEMUZA() * 12 * 0.95 * 0.16); }

// These go through checked multiplication, so a ceiling beyond 32 bits raises instead of wrapping.
int32_t ConstVarnel::HACH_MAX_NIKUY() const { return mulL(HACHNASA_AMIT_AZMAI(), 4); }
int32_t ConstVarnel::HACH_MAX_ZIKUY() const { return mulL(HACHNASA_AMIT_AZMAI(), 2); }

// Each percentage is rounded on its own. For example, 10,000 gives 400, 500, 700, 1,200 and 1,600.
int32_t ConstVarnel::MEZAKA04() const { return CLng(static_cast<double>(HACHNASAMEZAKA()) * 0.04); }
int32_t ConstVarnel::MEZAKA05() const { return CLng(static_cast<double>(HACHNASAMEZAKA()) * 0.05); }
int32_t ConstVarnel::MEZAKA07() const { return CLng(static_cast<double>(HACHNASAMEZAKA()) * 0.07); }
int32_t ConstVarnel::MEZAKA12() const { return CLng(static_cast<double>(HACHNASAMEZAKA()) * 0.12); }
int32_t ConstVarnel::MEZAKA16() const { return CLng(static_cast<double>(HACHNASAMEZAKA()) * 0.16); }

// For tax year 2019 this gives 1968, and the next line gives 1959.
int32_t ConstVarnel::YEARGEMEL() const { return subL(YEARVARNEL(), 51); }
int32_t ConstVarnel::YEARYEGIA() const { return subL(YEARVARNEL(), 60); }

// ---- national-insurance estimate ---------------------------------------------------

// The reduced band keeps its fraction.
double ConstVarnel::BLHACHNASAMUFHAT() const { return BLMEMUZA() * 12 * 0.6; }

// For tax year 2019 these give 1954 and 1959.
int32_t ConstVarnel::BLYEARM() const { return subL(YEARVARNEL(), 65); }
int32_t ConstVarnel::BLYEARF() const { return subL(YEARVARNEL(), 60); }

}  // namespace annual
