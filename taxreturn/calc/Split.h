// Splitting an amount over brackets given by their upper bounds.
#pragma once

#include <cstdint>
#include <span>

namespace taxreturn {

// Lays `amount` over the brackets from the point `start` up: the brackets are
// below bounds[0], from bounds[0] to bounds[1], ..., and above the last bound,
// so `parts` holds one more element than `bounds`. An amount that ends exactly
// on a bound stays in the lower bracket; the room of a bracket below `start`
// is taken already, and of one that `start` lies in only the part above it is
// free. With start 0 this is the split of the income over the regular
// brackets; with the income from personal exertion as start, the split of the
// income stacked on it. Every part is set.
void SplitOverBounds(int32_t start, int32_t amount, std::span<const int32_t> bounds,
                     std::span<int32_t> parts);

}  // namespace taxreturn
