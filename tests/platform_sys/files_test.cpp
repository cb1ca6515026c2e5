/*
 * Tests the file helpers in plat::sys: looking up names without regard to case, writing a file
 * whole or not at all, copying, renaming and deleting with numbered errors, refusing writes on a
 * full disk, and decoding text and UTF-8. FilesTest gives each test a fresh folder and removes it
 * afterwards, so no test sees another's files. errorOf turns a thrown plat::NumberedError into its
 * number, so each failure case fits in one line.
 */
#include "platform/sys/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <set>

#include "platform/sys/errors.h"
#include "platform/sys/path_text.h"
#include "platform/value/value.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace plat::sys;

// A fresh folder per test, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::freshTempFolder("varnel_files_");
    }
    // Removes the whole tree, including anything a failed write may have left in it.
    void TearDown() override { fs::remove_all(dir_); }

    // Parent folders are created first, so a nested name such as "Varnel/D2019.vlx" works. The
    // bytes are written in binary so CR LF and single-byte code page text reach the file
    // unchanged. Returns the full path.
    fs::path put(const fs::path& rel, const std::string& bytes) {
        const fs::path p = dir_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Counts only the top level of dir_. Tests use it to prove that no temporary file and no
    // second spelling of a name was left behind.
    size_t entries() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++n;
        return n;
    }

    fs::path dir_;
};

// Returns 0 when f returns normally. An exception of any other type is not caught here and fails
// the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::NumberedError& e) {
        return e.number();
    }
    return 0;
}

TEST_F(FilesTest, NamesAreMatchedWithoutRegardToCase) {
    put("Varnel/D2019.vlx", "x");
    fs::create_directories(dir_ / "Varnel/Sub");
    const struct {
        const char* asked;
        const char* found;  // nullptr: not found
        bool isFile;
    } cases[] = {
        {"Varnel/D2019.vlx", "Varnel/D2019.vlx", true},
        {"Varnel/D2019.VLX", "Varnel/D2019.vlx", true},
        {"VARNEL/d2019.Vlx", "Varnel/D2019.vlx", true},
        {"varnel/./D2019.VLX", "Varnel/./D2019.vlx", true},
        {"VARNEL/SUB", "Varnel/Sub", false},
        {"Varnel/D2018.VLX", nullptr, false},
        {"Other/D2019.VLX", nullptr, false},
    };
    // FileExists is true only for a file. "VARNEL/SUB" is found by findNoCase but is a folder, so
    // isFile is false for it. A "." part of the path is kept as asked in the found path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        auto f = findNoCase(dir_ / c.asked);
        if (!c.found) {
            EXPECT_FALSE(f);
        } else {
            ASSERT_TRUE(f);
            EXPECT_EQ(*f, dir_ / c.found);
        }
        EXPECT_EQ(FileExists(dir_ / c.asked), c.isFile);
    }
    // A relative name is looked up from the current folder.
    struct InFolder {
        // The member initializer runs before the constructor body, so old records the folder in
        // use before the switch; the destructor goes back to it when the test ends.
        fs::path old = fs::current_path();
        explicit InFolder(const fs::path& p) { fs::current_path(p); }
        ~InFolder() { fs::current_path(old); }
    } in(dir_ / "Varnel");
    // The relative name comes back relative, with the spelling stored on disk.
    EXPECT_EQ(findNoCase("d2019.VLX"), fs::path("D2019.vlx"));
    // ".." climbs back to dir_, and then "VARNEL" must match "Varnel".
    EXPECT_TRUE(FileExists("../VARNEL/D2019.VLX"));
}

// A folder may hold one name under several spellings: all are found, the one
// the programs use (the exact spelling, else the first in name order) first.
TEST_F(FilesTest, EverySpellingOfANameIsFoundTheOneUsedFirst) {
    // Three spellings of one name plus a longer name, which must never be taken for one of them.
    put("Varnel/shevach.vlx", "b");
    put("Varnel/Shevach.VLX", "a");
    put("Varnel/SHEVACH.vlx", "c");
    put("Varnel/Shevach.VLX.zrv", "t");
    const struct {
        const char* asked;
        std::vector<const char*> found;
    } cases[] = {
        {"VARNEL/Shevach.VLX", {"Shevach.VLX", "SHEVACH.vlx", "shevach.vlx"}},
        {"Varnel/shevach.vlx", {"shevach.vlx", "SHEVACH.vlx", "Shevach.VLX"}},
        {"Varnel/Shevach.vlx", {"SHEVACH.vlx", "Shevach.VLX", "shevach.vlx"}},
        {"Varnel/Shevach.VLX.ZRV", {"Shevach.VLX.zrv"}},
        {"Varnel/Other.VLX", {}},
    };
    // The expected order is the exact spelling first, then the rest in byte order, where capitals
    // sort first. "Shevach.vlx" has no exact match, so its order is plain name order: SHEVACH.vlx,
    // Shevach.VLX, shevach.vlx.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        std::vector<fs::path> expected;
        for (const char* f : c.found) expected.push_back(dir_ / "Varnel" / f);
        const std::vector<fs::path> all = spellingsOf(dir_ / c.asked);
        EXPECT_EQ(all, expected);
        // The first spelling returned must be the one findNoCase picks.
        if (!all.empty()) {
            EXPECT_EQ(all.front(), findNoCase(dir_ / c.asked));
        }
    }
}

TEST_F(FilesTest, ResolveKeepsTheExistingFolderForANewFile) {
    fs::create_directories(dir_ / "Varnel");
    // An existing folder takes its stored spelling and the new file keeps its name as asked. A
    // folder that does not exist stays as written.
    EXPECT_EQ(resolve(dir_ / "VARNEL/New.VLX"), dir_ / "Varnel/New.VLX");
    EXPECT_EQ(resolve(dir_ / "None/New.VLX"), dir_ / "None/New.VLX");
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileOfAnySpelling) {
    const fs::path p = put("D2019.vlx", "old");
    ::chmod(p.c_str(), 0640);
    // The new contents go into the existing D2019.vlx, and the file's mode of 0640 carries over to
    // the replacement.
    writeFileAtomic(dir_ / "D2019.VLX", "new contents");
    EXPECT_EQ(slurp(p), "new contents");
    EXPECT_EQ(entries(), 1u);  // no second spelling, no temporary left
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // Writing empty contents still creates the file.
    writeFileAtomic(dir_ / "fresh.txt", "");
    EXPECT_TRUE(fs::exists(dir_ / "fresh.txt"));
    EXPECT_EQ(slurp(dir_ / "fresh.txt"), "");
}

TEST_F(FilesTest, AtomicWriteFailureLeavesTheOldFile) {
    EXPECT_EQ(errorOf([&] { writeFileAtomic(dir_ / "missing/f.txt", "x"); }), 76);
    // The failed write must not create the missing folder.
    EXPECT_FALSE(fs::exists(dir_ / "missing"));

    // A write cut short (the file-size limit holds even for root) must leave
    // the old contents and no temporary file.
    const fs::path p = put("Pnia.txt", "old letter");
    struct rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that going past the limit makes the write fail with an error instead
    // of ending the process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // A 1000-byte limit against a 5000-byte write guarantees the write is cut short.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const int err = errorOf([&] { writeFileAtomic(p, std::string(5000, 'x')); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(err, 75);
    EXPECT_EQ(slurp(p), "old letter");
    // Only Pnia.txt is left; no temporary file sits beside it.
    EXPECT_EQ(entries(), 1u);

    // A folder in the way is an access error too.
    fs::create_directories(dir_ / "adir");
    EXPECT_EQ(errorOf([&] { writeFileAtomic(dir_ / "adir", "x"); }), 75);
}

// A file written whole on a disk with no room left: refused as a full disk,
// in the words every save of the family says it, naming the file written
// (never its work file): the user frees room, not a permission. The file in
// place as it was, nothing left beside it.
TEST_F(FilesTest, AFileWrittenWholeOnAFullDiskIsToldAsNoRoom) {
    testsupport::FullDisk disk;
    // The test is skipped when no full-disk mount can be made here.
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const fs::path full = disk.folder();
    // 64 KiB, too much to fit once the disk has been filled.
    const std::string big(64 * 1024, 't');
    const fs::path source = put("D2013.VLX.ZRV", big);
    const struct {
        const char* what;
        const char* target;
        bool there;  // the target holds a file already
        std::function<void(const fs::path&)> write;
    } cases[] = {
        {"a copy to a new file", "D2013.VLX", false, [&](const fs::path& t) { copyFile(source, t); }},
        {"a copy over a file", "D2014.VLX", true, [&](const fs::path& t) { copyFile(source, t, true); }},
        {"a text to a new file", "PNIA.TXT", false, [&](const fs::path& t) { writeFileAtomic(t, big); }},
        {"a text over a file", "USERZRVW.NAM", true, [&](const fs::path& t) { writeFileAtomic(t, big); }},
        {"a move from another disk", "D2015.VLX", false,
         [&](const fs::path& t) { renameFile(put("moved.VLX", big), t); }},
    };
    // Files that must survive are written before the disk is filled, while there is still room.
    for (const auto& c : cases)
        if (c.there) std::ofstream(full / c.target, std::ios::binary) << "as it was";
    disk.fill();
    // Each case must leave exactly this set of names on the disk.
    std::set<std::string> before;
    for (const auto& e : fs::directory_iterator(full)) before.insert(e.path().filename().string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.write(full / c.target);
            ADD_FAILURE() << "written on a full disk";
        } catch (const plat::NumberedError& e) {
            EXPECT_EQ(e.number(), 61);
            EXPECT_EQ(describe(e), "אין די מקום בדיסק לקובץ " + plat::sys::isolatedPath(c.target));
        }
        // For a new target both sides are empty. Only an existing target has its contents checked.
        EXPECT_EQ(c.there ? slurp(full / c.target) : std::string(), c.there ? "as it was" : "");
        EXPECT_EQ(fs::exists(full / c.target), c.there);
        std::set<std::string> now;
        for (const auto& e : fs::directory_iterator(full)) now.insert(e.path().filename().string());
        EXPECT_EQ(now, before) << "something was left on the disk";
    }
    // A move that failed must leave its source where it was.
    EXPECT_TRUE(fs::exists(dir_ / "moved.VLX")) << "the file moved from another disk went";
}

TEST_F(FilesTest, CopyRenameDelete) {
    const fs::path a = put("A.ZRV", "template");
    put("b.vlx", "existing");

    // The cases in order: a missing source; a target that exists under another spelling with no
    // overwrite asked, which must keep its contents; and a missing target folder.
    EXPECT_EQ(errorOf([&] { copyFile(dir_ / "none.zrv", dir_ / "c"); }), 53);
    EXPECT_EQ(errorOf([&] { copyFile(dir_ / "a.zrv", dir_ / "B.VLX"); }), 58);
    EXPECT_EQ(slurp(dir_ / "b.vlx"), "existing");
    EXPECT_EQ(errorOf([&] { copyFile(a, dir_ / "nofolder/c"); }), 76);
    // With overwrite set, "B.VLX" resolves to b.vlx and replaces it.
    copyFile(dir_ / "a.zrv", dir_ / "B.VLX", true);
    EXPECT_EQ(slurp(dir_ / "b.vlx"), "template");
    copyFile(a, dir_ / "C.VLX");
    EXPECT_EQ(slurp(dir_ / "C.VLX"), "template");

    EXPECT_EQ(errorOf([&] { renameFile(dir_ / "none", dir_ / "d"); }), 53);
    // "c.vlx" is found as C.VLX, and the target "b.VLX" is found as b.vlx.
    renameFile(dir_ / "c.vlx", dir_ / "b.VLX");  // replaces b.vlx
    EXPECT_FALSE(fs::exists(dir_ / "C.VLX"));
    EXPECT_EQ(slurp(dir_ / "b.vlx"), "template");

    deleteFile(dir_ / "B.vlx");
    EXPECT_FALSE(fs::exists(dir_ / "b.vlx"));
    // Deleting a file that is not there throws nothing.
    EXPECT_EQ(errorOf([&] { deleteFile(dir_ / "gone.txt"); }), 0);
    // Only A.ZRV is left once C.VLX has been renamed and b.vlx deleted.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FilesTest, ReadTextDecodesWindowsHebrew) {
    // "שלום ₪" in the Windows Hebrew code page, lines ending CR LF.
    put("PNIA.TXT", "\xF9\xEC\xE5\xED \xA4\r\n\xE0\xFA");
    auto t = readText(dir_ / "pnia.txt");
    ASSERT_TRUE(t);
    // The line ending comes back as CR LF, not converted.
    EXPECT_EQ(*t, "שלום ₪\r\nאת");

    put("u.txt", "\xEF\xBB\xBFשלום");  // UTF-8 with a byte-order mark
    // The byte-order mark is dropped from the text.
    EXPECT_EQ(readText(dir_ / "u.txt"), "שלום");
    // A missing file and a folder both give an empty result rather than an error.
    EXPECT_FALSE(readText(dir_ / "none.txt"));
    EXPECT_FALSE(readText(dir_));
}

TEST(Cp1255, CodePage) {
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"abc 123", "abc 123"},
        {"\xE0\xE1\xEA\xFA", "אבךת"},
        {"\x80\x96\x93\x94", "€–“”"},
        {"\xAA\xBA\xA0", "×÷\u00A0"},
        {"\xC8\xD3\xFD\xFE", "\u05B8\u05C3\u200E\u200F"},
        {"\x81\xFF", "\uFFFD\uFFFD"},  // left undefined by the code page
    };
    for (const auto& c : cases) EXPECT_EQ(cp1255ToUtf8(c.bytes), c.utf8) << c.utf8;
}

TEST(Utf8, Validity) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"דו\"ח", true},
        {"\xF0\x9F\x98\x80", true},  // outside the basic plane
        {"\xF9\xEC\xE5\xED", false},  // Windows Hebrew
        {"\xD7", false},              // cut short
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xD7\x41", false},          // a continuation missing
    };
    for (const auto& c : cases) EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
}

// The first characters of a text are cut between characters, never inside one.
TEST(Utf8, FirstCharacters) {
    const struct {
        const char* text;
        size_t n;
        const char* left;
    } cases[] = {
        {"", 3, ""},
        {"abc", 0, ""},
        {"abc", 2, "ab"},
        {"abc", 3, "abc"},
        {"abc", 9, "abc"},
        {"עיסקה", 3, "עיס"},
        {"k1 עיסקה", 4, "k1 ע"},
        {"\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80"},  // outside the basic plane
    };
    // n counts characters, not bytes. A four-byte character counts as one, and an n past the end
    // returns the whole text.
    for (const auto& c : cases) EXPECT_EQ(utf8Left(c.text, c.n), c.left) << c.text << " " << c.n;
}

TEST(SplitLines, EveryEndOfLine) {
    using V = std::vector<std::string>;
    const struct {
        std::string text;
        V lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\r\nb", {"a", "", "b"}},
    };
    // A final line ending adds no empty line. CR LF counts as one ending, so "a\n\r\nb" gives just
    // one empty line between "a" and "b".
    for (const auto& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

}  // namespace
