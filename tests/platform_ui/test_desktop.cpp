// Starting another program in its own folder without a shell, and the busy cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "platform/ui/launcher.h"
#include "platform/ui/ui.h"
#include "tests/support/qt_app.h"

namespace fs = std::filesystem;

TEST(DesktopLauncher, StartsABareNameFromTheWorkingFolderWithArgumentsIntact) {
    testsupport::ensureApp();
    // The process id keeps concurrent runs apart, and remove_all clears a folder left behind by an
    // earlier run.
    const fs::path dir = fs::temp_directory_path() / ("launch_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "Femtar11";
    {
        std::ofstream f(script);
        // The script writes its folder and each bracketed argument to out.tmp, then renames it, so
        // out.txt appears only when complete.
        f << "#!/bin/sh\nprintf '%s\\n' \"$(pwd)\" > out.tmp\nprintf '[%s]' \"$@\" >> out.tmp\nmv out.tmp out.txt\n";
    }
    // owner_all includes the execute bit the script needs to be started.
    fs::permissions(script, fs::perms::owner_all);

    plat::ui::DesktopLauncher l;
    // The second argument holds a space, a semicolon and $(x), which a shell would split or run.
    ASSERT_TRUE(l.start("Femtar11", {"012345678", "a b;$(x)"}, dir));
    QTRY_VERIFY_WITH_TIMEOUT(fs::exists(dir / "out.txt"), 10000);
    std::ifstream in(dir / "out.txt");
    std::string cwd, args;
    std::getline(in, cwd);
    std::getline(in, args);
    // Both paths are made canonical so that links in the temp path cannot make the same folder
    // compare unequal.
    EXPECT_EQ(fs::canonical(cwd), fs::canonical(dir));
    EXPECT_EQ(args, "[012345678][a b;$(x)]");  // no shell splits or expands them

    EXPECT_FALSE(l.start("no-such-program-here", {}, dir));
    fs::remove_all(dir);
}

TEST(HourglassCursor, BusyCursorForTheLifeOfTheGuard) {
    testsupport::ensureApp();
    plat::ui::installHourglassCursor();
    // Installing the hook sets no cursor; only a live Hourglass does.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        plat::ui::Hourglass busy;
        // Nesting a second guard keeps the wait cursor, and once both end no override cursor
        // remains.
        plat::ui::Hourglass nested;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Clearing the hook keeps later tests in the process from seeing it.
    plat::sys::Hourglass::setHook(nullptr);
}
