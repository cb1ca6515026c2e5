/*
 * Checks whole-number conversion, checked arithmetic and integer division, each failure read as
 * the number of a NumberedError.
 */
#include "platform/value/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace plat;

// Half to even: 2.5 gives 2 and 3.5 gives 4, anything past the half such as 2.5000001 rounds up,
// and 32766.5 becomes 32766, its even neighbour.
TEST(WholeNumbers, RoundHalfToEven) {
    struct Case {
        double in;
        int32_t out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2},
                 {2.5000001, 3}, {-0.4, 0}, {2147483647.4, 2147483647}, {-2147483648.5, -2147483648}};
    for (const auto& c : cases) EXPECT_EQ(CLng(c.in), c.out) << c.in;
    EXPECT_EQ(CInt(32767.5 - 1), 32766);
    EXPECT_EQ(CInt(-32768.4), -32768);
}

// The number of the NumberedError that f raises, 0 when f returns normally; any other exception
// passes through.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const NumberedError& e) {
        return e.number();
    }
    return 0;
}

// 0.4 rounds to 0 before intDivL divides, so 5 by 0.4 is a division by zero; -2147483648 by -1
// gives 2147483648, one past the top.
TEST(WholeNumbers, OverflowAndDivisionErrors) {
    struct Case {
        const char* what;
        std::function<void()> f;
        int error;
    } cases[] = {
        {"CLng past the top", [] { CLng(2147483647.5); }, 6},
        {"CLng below the bottom", [] { CLng(-2147483649.0); }, 6},
        {"CLng of NaN", [] { CLng(std::nan("")); }, 6},
        {"CInt past the top", [] { CInt(32767.5); }, 6},
        {"addL", [] { addL(2147483647, 1); }, 6},
        {"subL", [] { subL(-2147483648LL, 1); }, 6},
        {"mulL", [] { mulL(65536, 32768); }, 6},
        {"mulL beyond 64 bits", [] { mulL(INT64_MAX, 2); }, 6},
        {"checkI", [] { checkI(-32769); }, 6},
        {"integer division by zero", [] { intDivL(5, 0.4); }, 11},
        {"integer division overflow", [] { intDivL(-2147483648.0, -1); }, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.f), c.error) << c.what;

    try {
        plat::raise(ErrOverflow);
    } catch (const NumberedError& e) {
        EXPECT_EQ(e.description(), "Overflow");
        EXPECT_STREQ(e.what(), "Overflow");
    }
}

TEST(WholeNumbers, CheckedArithmeticAtTheLimits) {
    EXPECT_EQ(addL(2147483646, 1), 2147483647);
    EXPECT_EQ(subL(-2147483647, 1), -2147483648LL);
    // -65536 × 32768 is exactly the bottom of the range and fits, while the positive product of
    // 65536 and 32768 does not.
    EXPECT_EQ(mulL(-65536, 32768), -2147483648LL);
    EXPECT_EQ(checkI(32767), 32767);
}

TEST(WholeNumbers, IntegerDivisionIntAndFix) {
    // "\" rounds its operands half to even before dividing, and truncates.
    EXPECT_EQ(intDivL(7, 2), 3);
    EXPECT_EQ(intDivL(-7, 2), -3);
    EXPECT_EQ(intDivL(7.5, 2.5), 4);  // 8 \ 2
    EXPECT_EQ(intDivL(6.5, 2.5), 3);  // 6 \ 2
    EXPECT_EQ(Int(-2.5), -3);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Int(2.9), 2);
    EXPECT_EQ(Fix(2.9), 2);
}

}  // namespace
