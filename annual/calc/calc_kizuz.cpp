// The set-off: deductions are counted first against the regular-rate income
// not from personal exertion, then against the income from personal exertion,
// then, with the loss left over, against the special-rate incomes from the
// highest rate down, the other income at a limited rate placed by its rate.
#include "annual/calc/calc_internal.h"
#include "taxreturn/calc/SetOff.h"

namespace annual {

namespace {

using taxreturn::KizuzStep;

// The rows of the set-off table.
enum Row : int {
    R211 = 1, R228, R257, R241, R212, R217, R226, R242, R213B, R214B, RAcheretLow, RAcheretB, RInfla
};

// The other income at a rate above 30 % (row 12) is set off by its rate
// before or after the patents; at 30 % or less (row 11) among the rows of
// its rate.
constexpr KizuzStep kChain[] = {
    {RAcheretB, taxreturn::rateAtLeast(40)},
    {R214B},
    {RAcheretB, taxreturn::rateBelow(40)},
    {R213B},
    {RAcheretLow, taxreturn::rateAboveUpTo(30, 35)},
    {R212},
    {RAcheretLow, taxreturn::rateAboveUpTo(25, 30)},
    {R257},
    {R241},
    {R242},
    {RAcheretLow, taxreturn::rateAboveUpTo(20, 25)},
    {R228},
    {R226},
    {RAcheretLow, taxreturn::rateAboveUpTo(15, 20)},
    {R211},
    {R217},
    {RAcheretLow, taxreturn::rateAboveUpTo(10, 15)},
    {RInfla},
    {RAcheretLow, taxreturn::rateAtMost(10)},
};

// One step on a row: the deductions first, then the loss.
void offsetRow(CalcState& s, int r) { taxreturn::offsetRow(s, s.KizuzSum[r], s.KizuzNet[r]); }

}  // namespace

void mdlCalc::kizuz(SpouseSide& v) {
    auto& s = s_;
    const int32_t k1 = minL(v.SachNikuim, v.HachnasaRechush);
    v.KizuzRechush = k1;
    v.ChayavRechush = sub(v.HachnasaRechush, k1);
    const int32_t d1 = sub(v.SachNikuim, k1);
    const int32_t k2 = minL(d1, v.HachnasaYegia);
    v.KizuzYegia = k2;
    v.ChayavYegia = sub(v.HachnasaYegia, k2);
    const int32_t d2 = sub(d1, k2);

    s.KizuzNikuim = d2;
    s.KizuzHefsed = v.Hefsed;
    const int32_t* before[14] = {nullptr,    &v.Sum211,  &v.Sum228,        &v.Sum257,
                                 &v.Sum241,  &v.Sum212,  &v.Sum217,        &v.Sum226,
                                 &v.Sum242,  &v.Sum213B, &v.Sum214B,       &v.SumAcheretLow,
                                 &v.SumAcheretB, &v.SumInfla};
    for (int r = 1; r <= 13; ++r) s.KizuzSum[r] = *before[r];
    KizuzByRate();
    for (int r = 1; r <= 13; ++r) *v.NetRows[r] = s.KizuzNet[r];
    v.NikuyYitra = s.KizuzNikuim;
}

void mdlCalc::KizuzM() {
    SpouseSide v = sideM();
    kizuz(v);
}

void mdlCalc::KizuzF() {
    SpouseSide v = sideF();
    kizuz(v);
}

void mdlCalc::KizuzAcheretA() { offsetRow(s_, RAcheretB); }
void mdlCalc::KizuzAcheretB() { offsetRow(s_, RAcheretLow); }

void mdlCalc::KizuzByRate() {
    taxreturn::KizuzChain(kChain, c_.in.Rechush.AcheretRate, s_, s_.KizuzSum, s_.KizuzNet);
}

}  // namespace annual
