// The whole road into the form-6111 program: scripts/layout.sh lays the
// program out beside the annual return; the return's tools menu starts it with
// the identity number; it makes its database from the template and opens with
// the number in its caption (it writes the caption to a file and ends, a
// setting for tests only).
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include "main_fixture.h"
#include "platform/ui/launcher.h"
#include "tests/support/temp_folder.h"

namespace mainwin_test {
namespace {

TEST_F(MainWindowTest, AnnualReturnStartsTheFormProgram) {
    const std::string cmd = std::string("\"") + VARNEL_SOURCE_DIR + "/scripts/layout.sh\" \"" + VARNEL_BUILD_DIR + "\" \"" +
                            family_.string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    ASSERT_TRUE(fs::exists(family_ / "FemtarME" / "Femtar11"));
    ASSERT_TRUE(fs::exists(family_ / "FemtarME" / "Femtar10.VLX.ZRV"));
    ASSERT_FALSE(fs::exists(family_ / "FemtarME" / "Femtar10.VLX"));

    const fs::path captionFile = family_ / "caption.txt";
    qputenv("FEMTAR10_CAPTION_FILE", QByteArray::fromStdString(captionFile.string()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::ui::setLauncher(std::make_shared<plat::ui::DesktopLauncher>());

    setPageText("IDM", "000000018");
    trigger("mnuToolsFemtar");
    EXPECT_TRUE(shown().empty());
    std::string caption;
    for (int i = 0; i < 600 && caption.empty(); ++i) {  // a minute at most
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream in(captionFile);
        std::stringstream s;
        s << in.rdbuf();
        caption = s.str();
    }
    qunsetenv("FEMTAR10_CAPTION_FILE");
    EXPECT_NE(caption.find("תיק 000000018"), std::string::npos) << caption;
    EXPECT_TRUE(fs::exists(family_ / "FemtarME" / "Femtar10.VLX"));

    // Laying out again keeps the user's database.
    const auto size = fs::file_size(family_ / "FemtarME" / "Femtar10.VLX");
    std::ofstream(family_ / "FemtarME" / "Femtar10.VLX", std::ios::app) << "x";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(fs::file_size(family_ / "FemtarME" / "Femtar10.VLX"), size + 1);
}

}  // namespace
}  // namespace mainwin_test
