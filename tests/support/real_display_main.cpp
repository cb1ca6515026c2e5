// The main of a test program whose windows open on the real display.
#include <gtest/gtest.h>

#include "tests/support/real_display.h"

int main(int argc, char** argv) {
    testsupport::useRealDisplay();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
