#include "platform/sys/work_files.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "tests/support/temp_folder.h"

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
    int told[2];
    if (::pipe(told) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        WorkFile f = WorkFile::in(dir, forName);
        std::ofstream(f.path(), std::ios::binary) << "half a copy";
        std::ofstream(f.path().string() + "-journal", std::ios::binary) << "its journal";
        const std::string name = f.path().string();
        if (::write(told[1], name.data(), name.size()) < 0) ::_exit(1);
        ::_exit(0);  // as a kill leaves it: nothing removed
    }
    ::close(told[1]);
    std::string name;
    char buffer[512];
    for (ssize_t got; (got = ::read(told[0], buffer, sizeof buffer)) > 0;) name.append(buffer, static_cast<size_t>(got));
    ::close(told[0]);
    ::waitpid(child, nullptr, 0);
    return name;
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

}  // namespace
