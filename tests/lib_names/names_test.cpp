/*
 * Checks how the user-name file and the cover-letter file are read from and written to the shared
 * folder, and how version labels are built and parsed. The SharedFiles fixture gives each test its
 * own empty temporary folder and points lib::setSharedFolder at it, then clears that setting and
 * deletes the folder afterwards. Tests put raw bytes on disk with writeFile and check them with
 * readFile, so line ends and encodings are compared exactly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/mdlScrMain.h"
#include "platform/value/value.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" and non-ASCII bytes exactly as given, and an existing file is
// truncated.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SharedFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array.
        char tmpl[] = "/tmp/varnel-names-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        lib::setSharedFolder(dir_);
    }
    void TearDown() override {
        // The setting is cleared before the folder is deleted so no later test reads from a
        // removed path; the error_code overload keeps teardown from throwing.
        lib::setSharedFolder({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(SharedFiles, UserNameIsTheFirstLineWithoutBlanks) {
    // A null file means no file is written, which gives the "missing" case.
    struct Case {
        const char* what;
        const char* file;  // nullptr: no file
        const char* name;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"missing", nullptr, nullptr, "", ""},
        {"padded, further lines ignored", "USERZRVW.NAM", nullptr, "   דני לוי   \r\nשורה שנייה\r\n", "דני לוי"},
        {"Windows-1255", "USERZRVW.NAM", nullptr, "\xE3\xF0\xE9 \xEC\xE5\xE9\r\n", "דני לוי"},
        {"without a line end", "USERZRVW.NAM", nullptr, "Dan", "Dan"},
        {"empty file", "USERZRVW.NAM", nullptr, "", ""},
        {"empty line", "USERZRVW.NAM", nullptr, "\r\n", ""},
        {"name in another case", "userzrvw.nam", nullptr, "Dan Levi\n", "Dan Levi"},
    };
    for (const auto& c : cases) {
        // Emptying the folder each round keeps an earlier case's file, including the
        // lowercase-named one, out of the next case.
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        if (c.file) writeFile(dir_ / c.file, c.bytes);
        EXPECT_EQ(lib::NameScr().UserName(), c.expected) << c.what;
    }
}

TEST_F(SharedFiles, SavedNameIsOneTrimmedLine) {
    // The exact bytes show the saved name is trimmed at both ends and ended with CRLF.
    lib::NameScr::SaveName("  רותי כהן ");
    EXPECT_EQ(readFile(dir_ / "USERZRVW.NAM"), "רותי כהן\r\n");
    EXPECT_EQ(lib::NameScr().UserName(), "רותי כהן");

    // An empty name still writes a lone CRLF, which reads back as an empty name.
    lib::NameScr::SaveName("");
    EXPECT_EQ(readFile(dir_ / "USERZRVW.NAM"), "\r\n");
    EXPECT_EQ(lib::NameScr().UserName(), "");
}

TEST_F(SharedFiles, ASaveThatCannotWriteIsAnErrorAndKeepsTheOldFile) {
    lib::NameScr::SaveName("old");
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    // Root bypasses directory permissions, so the failing-save checks run only when writing is
    // really refused.
    const bool canStillWrite = access(dir_.c_str(), W_OK) == 0;  // running as root
    if (!canStillWrite) {
        EXPECT_THROW(lib::NameScr::SaveName("new"), plat::NumberedError);
        EXPECT_THROW(lib::PniaScr::SavePnia("new"), plat::NumberedError);
        EXPECT_EQ(lib::NameScr().UserName(), "old");
    }
    // Write permission is restored so the later saves and TearDown can work in the folder.
    fs::permissions(dir_, fs::perms::owner_all);

    // A shared folder that does not exist also makes both savers raise plat::NumberedError.
    lib::setSharedFolder(dir_ / "missing");
    EXPECT_THROW(lib::NameScr::SaveName("new"), plat::NumberedError);
    EXPECT_THROW(lib::PniaScr::SavePnia("new"), plat::NumberedError);
}

TEST_F(SharedFiles, CoverLetterLinesAreJoinedWithoutEnds) {
    struct Case {
        const char* what;
        bool exists;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"missing", false, "", ""},
        {"empty cover letter", true, "\r\n", ""},
        {"empty file", true, "", ""},
        {"two lines", true, "לכבוד\r\nמס הכנסה\r\n", "לכבוד\r\nמס הכנסה"},
        {"ends with an empty line", true, "לכבוד\r\n\r\n", "לכבוד\r\n"},
        {"last line without its end", true, "a\r\nb", "a\r\nb"},
        {"Windows-1255", true, "\xEC\xEB\xE1\xE5\xE3\r\n", "לכבוד"},
    };
    for (const auto& c : cases) {
        fs::remove(dir_ / "PNIA.TXT");
        if (c.exists) writeFile(dir_ / "PNIA.TXT", c.bytes);
        EXPECT_EQ(lib::PniaScr().Pnia(), c.expected) << c.what;
    }
}

TEST_F(SharedFiles, SavedCoverLetterReadsBackTheSame) {
    struct Case {
        std::string typed;
        std::string file;
        std::string readBack;
    } cases[] = {
        {"", "\r\n", ""},
        {"שורה א\r\nשורה ב", "שורה א\r\nשורה ב\r\n", "שורה א\r\nשורה ב"},
        {"שורה א\nשורה ב", "שורה א\r\nשורה ב\r\n", "שורה א\r\nשורה ב"},  // line ends of a Qt text box
        {"a\r\n", "a\r\n\r\n", "a\r\n"},
    };
    // Bare LF line ends are written as CRLF and one CRLF is added at the end, so "a\r\n" is stored
    // as "a\r\n\r\n" and reads back as "a\r\n".
    for (const auto& c : cases) {
        lib::PniaScr::SavePnia(c.typed);
        EXPECT_EQ(readFile(dir_ / "PNIA.TXT"), c.file);
        EXPECT_EQ(lib::PniaScr().Pnia(), c.readBack);
    }
}

TEST_F(SharedFiles, TheSharedFolderIsOneAboveTheCurrentFolderByDefault) {
    fs::create_directory(dir_ / "Varnel");
    writeFile(dir_ / "USERZRVW.NAM", "Dan\r\n");
    writeFile(dir_ / "PNIA.TXT", "x\r\n");
    // With no folder set, the names are looked up one level above the working folder, which here
    // is dir_.
    lib::setSharedFolder({});
    const fs::path before = fs::current_path();
    fs::current_path(dir_ / "Varnel");
    const std::string name = lib::NameScr().UserName();
    const std::string pnia = lib::PniaScr().Pnia();
    // The test expects the lowercase name to find the file saved as PNIA.TXT.
    const bool exists = lib::FileExists("../pnia.txt");
    // The working folder is restored before the checks so later tests do not run inside a folder
    // TearDown deletes.
    fs::current_path(before);
    EXPECT_EQ(name, "Dan");
    EXPECT_EQ(pnia, "x");
    EXPECT_TRUE(exists);
}

// The long form's year is 2000 plus the first number and its month comes from the fourth, so
// {20,1,0,13} has no month name and gives "V20.1 2020".
TEST(Version, LabelsOfTheBuilds) {
    struct Case {
        lib::AppVersion v;
        const char* shortForm;
        const char* longForm;
    } cases[] = {
        {{20, 1, 0, 1}, "V20.1", "V20.1 ינואר 2020"},
        {{19, 1, 0, 1}, "V19.1", "V19.1 ינואר 2019"},
        {{11, 5, 0, 5}, "V11.5", "V11.5 מאי 2011"},
        {{9, 12, 0, 12}, "V09.12", "V09.12 דצמבר 2009"},  // a major number below 10 keeps its zero
        {{20, 1, 0, 13}, "V20.1", "V20.1 2020"},         // no month 13: the year alone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lib::mdlScrMain::GetVersion(true, c.v), c.shortForm);
        EXPECT_EQ(lib::mdlScrMain::GetVersion(false, c.v), c.longForm);
    }
    // The overload without a version uses the one set by setAppVersion.
    lib::setAppVersion({19, 1, 0, 1});
    EXPECT_EQ(lib::mdlScrMain::GetVersion(true), "V19.1");
}

TEST(Version, ParsesOnlyDottedNumbers) {
    // Two and four dotted parts are accepted; an empty part, a fifth part, a letter, a sign or a
    // blank makes the parse fail.
    auto v = lib::parseVersion("20.1.0.1");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->major, 20);
    EXPECT_EQ(v->minor, 1);
    EXPECT_EQ(v->revision, 1);
    EXPECT_EQ(lib::parseVersion("11.5")->minor, 5);
    for (const char* bad : {"", "20.", ".1", "20.1.0.1.7", "v20.1", "20.-1", "20 .1"})
        EXPECT_FALSE(lib::parseVersion(bad)) << bad;
}

}  // namespace
