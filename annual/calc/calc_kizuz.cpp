// The set-off: deductions are counted first against the regular-rate income
// not from personal exertion, then against the income from personal exertion,
// then, with the loss left over, against the special-rate incomes from the
// highest rate down, the other income at a limited rate placed by its rate.
#include "annual/calc/calc_internal.h"

namespace annual {

using calc::minL;
using calc::sub;

namespace {

// The rows of the set-off table.
enum Row : int {
    R211 = 1, R228, R257, R241, R212, R217, R226, R242, R213B, R214B, RAcheretLow, RAcheretB, RInfla
};

// One step on a row: the deductions first, then the loss.
void offsetRow(CalcState& s, int r) {
    const int32_t a = minL(s.KizuzNikuim, s.KizuzSum[r]);
    const int32_t kept = sub(s.KizuzSum[r], a);
    s.KizuzNikuim = sub(s.KizuzNikuim, a);
    const int32_t b = minL(s.KizuzHefsed, kept);
    s.KizuzNet[r] = sub(kept, b);
    s.KizuzHefsed = sub(s.KizuzHefsed, b);
}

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
    auto& s = s_;
    const int32_t r = c_.in.Rechush.AcheretRate;
    if (r >= 40) KizuzAcheretA();
    offsetRow(s, R214B);
    if (r < 40) KizuzAcheretA();
    offsetRow(s, R213B);
    if (r > 30 && r <= 35) KizuzAcheretB();
    offsetRow(s, R212);
    if (r > 25 && r <= 30) KizuzAcheretB();
    offsetRow(s, R257);
    offsetRow(s, R241);
    offsetRow(s, R242);
    if (r > 20 && r <= 25) KizuzAcheretB();
    offsetRow(s, R228);
    offsetRow(s, R226);
    if (r > 15 && r <= 20) KizuzAcheretB();
    offsetRow(s, R211);
    offsetRow(s, R217);
    if (r > 10 && r <= 15) KizuzAcheretB();
    offsetRow(s, RInfla);
    if (r <= 10) KizuzAcheretB();
}

}  // namespace annual
