// A family folder for the multi-year edition's window tests: the shared
// tables and the databases of 1999 to 2003, the program's folder current, the
// user's name kept (so no name dialog opens) and the launcher recording.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/YearConstants.h"
#include "platform/sys/messages.h"
#include "platform/ui/launcher.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace multiyear::uitest {

namespace fs = std::filesystem;

inline fs::path shipped() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

struct Family : ::testing::Test {
    void SetUp() override {
        testsupport::ensureApp();
        programSettings();
        dir = testsupport::freshTempFolder("yaldor-ui-");
        prog = dir / "Varnel";
        fs::create_directories(prog);
        fs::copy_file(shipped() / "Madad.VLX", dir / "Madad.VLX");
        for (int y = 1999; y <= 2003; ++y) fs::copy_file(shipped() / (DBName(y) + ".ZRV"), prog / DBName(y));
        before = fs::current_path();
        fs::current_path(prog);
        rec = std::make_unique<plat::sys::ScopedRecorder>();
        launcher = std::make_shared<plat::ui::RecordingLauncher>();
        previousLauncher = plat::ui::setLauncher(launcher);
        // The user's name is kept, so no name dialog opens.
        std::ofstream(dir / "USERZRVW.NAM") << "בודק\n";
    }
    void TearDown() override {
        plat::ui::setLauncher(previousLauncher);
        rec.reset();
        fs::current_path(before);
        fs::remove_all(dir);
        gDBName.clear();
    }
    fs::path dir, prog, before;
    std::unique_ptr<plat::sys::ScopedRecorder> rec;
    std::shared_ptr<plat::ui::RecordingLauncher> launcher;
    std::shared_ptr<plat::ui::Launcher> previousLauncher;
};

}  // namespace multiyear::uitest
