// Splitting a spouse's taxable income over the tax brackets: the income from
// personal exertion over the seven regular brackets, and the income stacked on
// it over the four A-brackets. An amount equal to a bound stays in the lower bracket.
#include <array>

#include "annual/calc/calc_internal.h"
#include "taxreturn/calc/Split.h"

namespace annual {

void mdlCalc::SplitMadregot() {
    const auto& k = c_.k;
    auto& s = s_;
    const std::array<int32_t, 6> bounds{k.SUM1(), k.SUM2(), k.SUM3(), k.SUM4(), k.SUM5(), k.SUM6()};
    std::array<int32_t, 7> parts{};
    taxreturn::SplitOverBounds(0, s.SplitSum, bounds, parts);
    s.Madrega1 = parts[0];
    s.Madrega2 = parts[1];
    s.Madrega3 = parts[2];
    s.Madrega4 = parts[3];
    s.Madrega5 = parts[4];
    s.Madrega6 = parts[5];
    s.Madrega7 = parts[6];
}

void mdlCalc::SplitMadregotA() {
    const auto& k = c_.k;
    auto& s = s_;
    const std::array<int32_t, 3> bounds{k.SUM1A(), k.SUM2A(), k.SUM3A()};
    std::array<int32_t, 4> parts{};
    taxreturn::SplitOverBounds(s.SplitSum, s.SplitSumA, bounds, parts);
    s.MadregaA1 = parts[0];
    s.MadregaA2 = parts[1];
    s.MadregaA3 = parts[2];
    s.MadregaA4 = parts[3];
}

}  // namespace annual
