// Splitting a spouse's taxable income over the tax brackets: the income from
// personal exertion over the seven regular brackets, and the income stacked on
// it over the four A-brackets. An amount equal to a bound stays in the lower bracket.
#include "annual/calc/calc_internal.h"

namespace annual {

using calc::sub;
using calc::sum;

void mdlCalc::SplitMadregot() {
    const auto& k = c_.k;
    auto& s = s_;
    const int32_t S = s.SplitSum;
    if (S <= k.SUM1()) {
        s.Madrega1 = S;
        return;
    }
    s.Madrega1 = k.SUM1();
    if (S <= k.SUM2()) {
        s.Madrega2 = sub(S, k.SUM1());
        return;
    }
    s.Madrega2 = k.SUM2SUB();
    if (S <= k.SUM3()) {
        s.Madrega3 = sub(S, k.SUM2());
        return;
    }
    s.Madrega3 = k.SUM3SUB();
    if (S <= k.SUM4()) {
        s.Madrega4 = sub(S, k.SUM3());
        return;
    }
    s.Madrega4 = k.SUM4SUB();
    if (S <= k.SUM5()) {
        s.Madrega5 = sub(S, k.SUM4());
        return;
    }
    s.Madrega5 = k.SUM5SUB();
    if (S <= k.SUM6()) {
        s.Madrega6 = sub(S, k.SUM5());
        return;
    }
    s.Madrega6 = k.SUM6SUB();
    s.Madrega7 = sub(S, k.SUM6());
}

void mdlCalc::SplitMadregotA() {
    const auto& k = c_.k;
    auto& s = s_;
    const int32_t B = s.SplitSum;
    const int32_t X = s.SplitSumA;
    const int32_t T = calc::add(B, X);
    if (T <= k.SUM1A()) {
        s.MadregaA1 = X;
        return;
    }
    if (T <= k.SUM2A()) {
        s.MadregaA1 = B <= k.SUM1A() ? sub(k.SUM1A(), B) : 0;
        s.MadregaA2 = sub(X, s.MadregaA1);
        return;
    }
    if (T <= k.SUM3A()) {
        if (B <= k.SUM1A()) {
            s.MadregaA1 = sub(k.SUM1A(), B);
            s.MadregaA2 = k.SUM2ASUB();
        } else {
            s.MadregaA1 = 0;
            s.MadregaA2 = B <= k.SUM2A() ? sub(k.SUM2A(), B) : 0;
        }
        s.MadregaA3 = sub(X, calc::add(s.MadregaA1, s.MadregaA2));
        return;
    }
    if (B <= k.SUM1A()) {
        s.MadregaA1 = sub(k.SUM1A(), B);
        s.MadregaA2 = k.SUM2ASUB();
        s.MadregaA3 = k.SUM3ASUB();
    } else if (B <= k.SUM2A()) {
        s.MadregaA1 = 0;
        s.MadregaA2 = sub(k.SUM2A(), B);
        s.MadregaA3 = k.SUM3ASUB();
    } else if (B <= k.SUM3A()) {
        s.MadregaA1 = 0;
        s.MadregaA2 = 0;
        s.MadregaA3 = sub(k.SUM3A(), B);
    } else {
        s.MadregaA1 = s.MadregaA2 = s.MadregaA3 = 0;
    }
    s.MadregaA4 = sub(X, sum({s.MadregaA1, s.MadregaA2, s.MadregaA3}));
}

}  // namespace annual
