// The split of an amount laid from a start point over brackets given by
// their upper bounds.
#include <gtest/gtest.h>

#include <vector>

#include "taxreturn/calc/Split.h"

namespace taxreturn {
namespace {

// The 2019 bounds of the seven regular brackets and of the four A-brackets.
const std::vector<int32_t> kBounds2019{75720, 108600, 174360, 242400, 504360, 649560};
// The last three of the regular bounds: three bounds give four parts, the last of which is open
// above 649,560.
const std::vector<int32_t> kBoundsA2019{242400, 504360, 649560};
// With no bound there is a single part, which takes the whole amount.
const std::vector<int32_t> kNoBounds{};

// The bounds are held by reference, so each case must name a vector that outlives it, as the
// namespace-level lists here do.
struct SplitCase {
    const char* what;
    const std::vector<int32_t>& bounds;
    int32_t start, amount;
    // One part more than there are bounds; a part is the amount that falls inside that bracket.
    std::vector<int32_t> parts;
};

TEST(SplitOverBounds, LaysTheAmountFromTheStartOverTheBrackets) {
    // A worked case: start 240,000 and amount 10,000 fill the first A-bracket's last 2,400 up to
    // 242,400, and the remaining 7,600 go to the second.
    const SplitCase cases[] = {
        {"no bound: one bracket", kNoBounds, 0, 75720, {75720}},
        {"nothing", kBounds2019, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
        {"on the first bound: stays in the first bracket", kBounds2019, 0, 75720,
         {75720, 0, 0, 0, 0, 0, 0}},
        {"one shekel above it", kBounds2019, 0, 75721, {75720, 1, 0, 0, 0, 0, 0}},
        {"on the third bound", kBounds2019, 0, 174360, {75720, 32880, 65760, 0, 0, 0, 0}},
        {"every bracket", kBounds2019, 0, 700000,
         {75720, 32880, 65760, 68040, 261960, 145200, 50440}},
        // Stacked on income from personal exertion (the A-brackets).
        {"within the first A-bracket", kBoundsA2019, 100000, 50000, {50000, 0, 0, 0}},
        {"start below the first bound, crossing it", kBoundsA2019, 240000, 10000,
         {2400, 7600, 0, 0}},
        {"start above the first bound: its room is taken", kBoundsA2019, 300000, 100000,
         {0, 100000, 0, 0}},
        {"start above the first bound, crossing the second", kBoundsA2019, 500000, 10000,
         {0, 4360, 5640, 0}},
        {"start above the second bound, into the top bracket", kBoundsA2019, 600000, 100000,
         {0, 0, 49560, 50440}},
        {"start above every bound", kBoundsA2019, 700000, 30000, {0, 0, 0, 30000}},
        {"ending exactly on the second bound", kBoundsA2019, 200000, 304360,
         {42400, 261960, 0, 0}},
        {"from below the first bound to the top", kBoundsA2019, 100000, 600000,
         {142400, 261960, 145200, 50440}},
    };
    for (const auto& c : cases) {
        // Filled with -1 so that any part SplitOverBounds leaves unwritten shows up in the
        // comparison instead of passing as zero.
        std::vector<int32_t> parts(c.bounds.size() + 1, -1);
        SplitOverBounds(c.start, c.amount, c.bounds, parts);
        EXPECT_EQ(parts, c.parts) << c.what;
    }
}

}  // namespace
}  // namespace taxreturn
