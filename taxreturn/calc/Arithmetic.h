// Checked whole-shekel arithmetic and rounding shared by the stages of a
// return's computation.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/value/value.h"

namespace taxreturn::calc {

// A double brought to a whole shekel: half to even, error 6 out of range.
inline int32_t rnd(double x) { return plat::CLng(x); }

// Sums and differences of whole shekels, checked step by step, left to right.
inline int32_t sum(std::initializer_list<int64_t> terms) {
    int32_t total = 0;
    for (int64_t t : terms) total = plat::addL(total, t);
    return total;
}
inline int32_t add(int64_t a, int64_t b) { return plat::addL(a, b); }
inline int32_t sub(int64_t a, int64_t b) { return plat::subL(a, b); }

// The smaller and the larger of two amounts.
inline int32_t minL(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t maxL(int32_t a, int32_t b) { return b < a ? a : b; }
// Clamps, applied where a rule says "at least" and "at most".
inline void atLeast(int32_t& v, int32_t floor) { if (v < floor) v = floor; }
inline void atMost(int32_t& v, int32_t ceiling) { if (v > ceiling) v = ceiling; }

// A date that was typed (the zero date means none).
inline bool isSet(plat::Date d) { return !d.isNone(); }

// A rate in whole percent applied to an amount: rate / 100 x amount.
inline int32_t percentOf(int32_t ratePercent, int32_t amount) {
    return rnd(ratePercent / 100.0 * amount);
}

}  // namespace taxreturn::calc
