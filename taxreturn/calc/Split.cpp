#include "taxreturn/calc/Split.h"

#include <cassert>

#include "taxreturn/calc/Arithmetic.h"

namespace taxreturn {

using calc::add;
using calc::sub;

void SplitOverBounds(int32_t start, int32_t amount, std::span<const int32_t> bounds,
                     std::span<int32_t> parts) {
    assert(parts.size() == bounds.size() + 1);
    const int32_t top = add(start, amount);
    std::size_t i = 0;
    for (; i < bounds.size(); ++i) {
        const int32_t hi = bounds[i];
        if (top <= hi) break;
        // The bracket's free room: all of it above the start, the part above
        // the start in the bracket holding it, none below the start.
        if (i > 0 && start <= bounds[i - 1])
            parts[i] = sub(hi, bounds[i - 1]);
        else
            parts[i] = start <= hi ? sub(hi, start) : 0;
    }
    // The bracket where the amount ends takes what is left of it: the part
    // above its lower bound, or all of it when the start lies in this bracket.
    parts[i] = (i > 0 && start <= bounds[i - 1]) ? sub(top, bounds[i - 1]) : amount;
    for (++i; i < parts.size(); ++i) parts[i] = 0;
}

}  // namespace taxreturn
