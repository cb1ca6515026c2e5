// The main of the action tests: the family's own application, on the real
// display when there is one.
#include <gtest/gtest.h>

#include "lib/ui/Guarded.h"
#include "tests/support/real_display.h"

int main(int argc, char** argv) {
    testsupport::useRealDisplay();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    new lib::ui::Application(qtArgc, qtArgv);
    plat::ui::installFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
