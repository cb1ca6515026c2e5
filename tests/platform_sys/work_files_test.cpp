#include "platform/sys/work_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <vector>

#include "platform/sys/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/work_file_left.h"

namespace {

namespace fs = std::filesystem;
using plat::sys::WorkFile;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Every entry of a folder (links not followed): a file with its bytes, a link
// with where it leads.
std::map<std::string, std::string> entriesOf(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] = e.is_symlink()        ? "link to " + fs::read_symlink(e.path()).string()
                                            : e.is_regular_file() ? bytesOf(e.path())
                                                                  : std::string("folder");
    return out;
}

// A work file made by a program that was then killed: left with its journal.
fs::path leftByAKilledProgram(const fs::path& dir, const std::string& forName) {
    return testsupport::workFileLeftByEndedProgram(dir, forName, [](const fs::path& f) {
        std::ofstream(f, std::ios::binary) << "half a copy";
        std::ofstream(f.string() + "-journal", std::ios::binary) << "its journal";
    });
}

struct WorkFiles : ::testing::Test {
    fs::path dir = testsupport::freshTempFolder("varnel_work_");
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The sweep takes what a killed program left (with its journal), and only
// that: the work file of a program still at work, a file of the user's named
// almost so, a link in a work file's place (never followed), another user's
// file, another computer's work file, a folder under such a name.
TEST_F(WorkFiles, TheSweepRemovesOnlyWhatEndedProgramsLeft) {
    const fs::path left = leftByAKilledProgram(dir, "Shevach.VLX");
    ASSERT_TRUE(fs::exists(left));
    ASSERT_TRUE(fs::exists(left.string() + "-journal"));
    const WorkFile atWork = WorkFile::in(dir, "Madad.VLX");
    ASSERT_TRUE(atWork.made()) << std::strerror(atWork.error());
    put(atWork.path(), "a copy on its way");
    // The shape, with this computer's mark, taken from a work file's name.
    const std::string name = left.filename().string();
    const std::string shape = name.substr(0, name.size() - 6);  // ".Shevach.VLX.varnel-work.<machine>."
    std::string otherMachine = shape;
    otherMachine[otherMachine.size() - 2] = otherMachine[otherMachine.size() - 2] == '0' ? '1' : '0';
    put(dir / "Shevach.VLX", "the user's deals");
    put(dir / (shape.substr(1) + "Ab12cd"), "the user's, no dot before it");
    put(dir / (shape + "Ab12c"), "the user's, five letters");
    put(dir / (shape + "Ab12cd.txt"), "the user's, a name after it");
    put(dir / (shape + "Ab-2cd"), "the user's, a sign among the letters");
    put(dir / (otherMachine + "Ab12cd"), "another computer's copy");
    put(dir / (shape + "Ab12ce"), "another user's");
    ASSERT_EQ(::chown((dir / (shape + "Ab12ce")).c_str(), 65534, 65534), 0);
    fs::create_symlink(dir / "Shevach.VLX", dir / (shape + "Ab12cf"));
    fs::create_directory(dir / (shape + "Ab12cg"));
    auto kept = entriesOf(dir);
    kept.erase(left.filename().string());
    kept.erase(left.filename().string() + "-journal");

    plat::sys::removeWorkFilesOfEndedPrograms(dir);
    EXPECT_EQ(entriesOf(dir), kept);
    EXPECT_TRUE(fs::exists(atWork.path()));
}

// A work file goes with its companions when its maker is done with it, and
// is put in a file's place whole.
TEST_F(WorkFiles, AWorkFileGoesWithItsCompanionsOrTakesAFilesPlace) {
    put(dir / "source", std::string(200000, 'x'));
    {
        WorkFile f = WorkFile::in(dir, "Madad.VLX");
        f.fillFrom(dir / "source");
        EXPECT_EQ(bytesOf(f.path()), std::string(200000, 'x'));
        put(f.path().string() + "-journal", "j");
    }
    EXPECT_EQ(entriesOf(dir).size(), 1u);
    put(dir / "Madad.VLX", "old");
    WorkFile f = WorkFile::in(dir, "Madad.VLX");
    f.fillFrom(dir / "source");
    f.renameTo(dir / "Madad.VLX");
    EXPECT_EQ(bytesOf(dir / "Madad.VLX"), std::string(200000, 'x'));
    EXPECT_EQ(entriesOf(dir).size(), 2u);
}

// A folder that cannot be written keeps what was left in it, and the sweep
// goes on without a failure; once it can be written, the sweep takes it.
TEST_F(WorkFiles, AReadOnlyFolderKeepsWhatWasLeftUntilItCanBeWritten) {
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0)
        GTEST_SKIP() << "no file system of its own could be mounted: " << std::strerror(errno);
    const fs::path left = leftByAKilledProgram(dir, "Shevach.VLX");
    ASSERT_EQ(::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    plat::sys::removeWorkFilesOfEndedPrograms(dir);
    EXPECT_TRUE(fs::exists(left));
    ASSERT_EQ(::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT, "size=256k,mode=0700"), 0) << std::strerror(errno);
    plat::sys::removeWorkFilesOfEndedPrograms(dir);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(fs::exists(left.string() + "-journal"));
    ::umount2(dir.c_str(), MNT_DETACH);
}

// A file written whole (a copy, a file's new text) killed before its rename,
// while it writes and once it is whole (made ready under its work file's
// name, as a template's copy awaits the record of its carry): the file it
// replaces stays as it was, and all it left is a work file with its journal,
// which the next start's sweep takes.
TEST_F(WorkFiles, AFileWrittenWholeAndKilledBeforeItsRenameLeavesOnlyAWorkFile) {
    const std::string copyText(200000, 'c');
    put(dir / "D2005.VLX.ZRV", copyText);
    put(dir / "D2005.VLX", "");
    put(dir / "USERZRVW.NAM", "the old name");
    struct Case {
        const char* what;
        const char* target;
        bool cutWhileWriting;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"a copy killed while it writes", "D2005.VLX", true,
         [&] { plat::sys::copyFile(dir / "D2005.VLX.ZRV", dir / "D2005.VLX", true); }},
        {"a copy killed once whole, before its rename", "D2005.VLX", false,
         [&] {
             plat::sys::copyFile(dir / "D2005.VLX.ZRV", dir / "D2005.VLX", true, [](const fs::path& copy) {
                 std::ofstream(copy.string() + "-journal", std::ios::binary) << "its journal";
                 ::raise(SIGKILL);
             });
         }},
        {"a file's new text killed while it writes", "USERZRVW.NAM", true,
         [&] { plat::sys::writeFileAtomic(dir / "USERZRVW.NAM", std::string(200000, 'n')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = entriesOf(dir);
        const pid_t child = ::fork();
        if (child == 0) {
            // A write past 100 000 bytes ends the program as a kill would.
            const struct rlimit noCore{0, 0}, small{100000, 100000};
            ::setrlimit(RLIMIT_CORE, &noCore);
            if (c.cutWhileWriting) ::setrlimit(RLIMIT_FSIZE, &small);
            ::signal(SIGXFSZ, SIG_DFL);
            c.write();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writing was not cut short";
        const auto names = [](const std::map<std::string, std::string>& entries) {
            std::vector<std::string> out;
            for (const auto& [name, bytes] : entries) out.push_back(name);
            return out;
        };
        auto now = entriesOf(dir);
        EXPECT_TRUE(now[c.target] == before.at(c.target)) << "the file it replaces changed";
        EXPECT_GT(now.size(), before.size()) << "the killed writing left nothing to sweep";

        plat::sys::removeWorkFilesOfEndedPrograms(dir);
        EXPECT_EQ(names(entriesOf(dir)), names(before));
    }
}

}  // namespace
