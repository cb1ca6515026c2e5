// The tables update from each program's start screen, with another database's
// journal beside the shared tables file: refused, and the user told why,
// naming the journal; the tables file and the journal are left byte for byte.
#include <gtest/gtest.h>

#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/ui/frmWelcome.h"
#include "multiyear/frame/ui/frmWelcome.h"
#include "platform/sys/messages.h"
#include "tests/support/foreign_files.h"
#include "tests/support/qt_app.h"
#include "tests/support/stray_journals.h"
#include "tests/support/tables_server.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Uses the folder named by VARNEL_TEST_DATA when that variable is set and not empty, otherwise the
// folder built in as VARNEL_TEST_DATA_DEFAULT.
fs::path shipped() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

TEST(FamilyTablesUpdate, AJournalThatIsNotTheTablesOwnIsNamedByTheStartScreens) {
    testsupport::ensureApp();
    struct Screen {
        const char* name;
        const char* folder;
        std::function<void(const fs::path& dir)> update;
    };
    // Each screen's update calls its update button's handler directly. Qubrin first lays out its
    // deal database and stops the welcome form's timer before pressing.
    const std::vector<Screen> screens{
        {"Qubrin", "Shevach",
         [](const fs::path& dir) {
             fs::copy_file(shipped() / betterment::kDealTemplateName, dir / betterment::kDealTemplateName);
             betterment::PrepareDealDatabase(dir);
             betterment::frmWelcome w(dir);
             w.detTimer->stop();
             w.cmdUpdateMadad_MouseDown();
         }},
        {"Yaldor", "Varnel",
         [](const fs::path& dir) {
             multiyear::frmWelcome w(dir);
             w.cmdUpdateMadad_MouseDown();
         }},
    };
    // The shipped tables file is served whole, with status 200, from a local server, so an update
    // has something to download.
    std::ifstream in(shipped() / "Madad.VLX", std::ios::binary);
    const std::string tables{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    testsupport::TinyHttpServer server(200, tables);
    testsupport::ServerAddress at(server.address());
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        const fs::path previous = fs::current_path(), family = testsupport::freshTempFolder("family-tables-"),
                       dir = family / s.folder, live = family / "Madad.VLX";
        fs::create_directories(dir);
        fs::copy_file(shipped() / "Madad.VLX", live);
        std::ofstream(family / "USERZRVW.NAM") << "בודק\n";
        // Puts a journal from the second prepared case beside the live tables file, then records
        // both files' bytes to compare after the update.
        testsupport::journalCases()[1].make(live, {live, "Madad"});
        const fs::path journal = live.string() + "-journal";
        const std::string liveBytes = testsupport::bytesOfFile(live), journalBytes = testsupport::bytesOfFile(journal);
        // Each screen runs from inside its program's folder under the family folder; the previous
        // folder is restored before the byte checks and the removal.
        fs::current_path(dir);
        {
            plat::sys::ScopedRecorder messages;
            // A throw is turned into a failure here, so the loop still reaches the other screens
            // and the cleanup.
            try {
                s.update(dir);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the refusal left the screen's handler (it would end the program): " << e.what();
            }
            // Passes if any shown message contains the journal's file name; on failure it reports
            // the last message, or "nothing told".
            bool named = false;
            for (const auto& m : messages->shown()) named = named || m.text.find("Madad.VLX-journal") != std::string::npos;
            EXPECT_TRUE(named) << (messages->shown().empty() ? std::string("nothing told") : messages->last().text);
        }
        fs::current_path(previous);
        EXPECT_EQ(testsupport::bytesOfFile(live), liveBytes);
        EXPECT_EQ(testsupport::bytesOfFile(journal), journalBytes);
        // The error code keeps a failed removal from throwing.
        std::error_code ec;
        fs::remove_all(family, ec);
    }
}

}  // namespace
