#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <iterator>

#include "lib/PageTable.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/path_text.h"

#include "tests/betterment_pages/fixture.h"
#include "tests/support/foreign_files.h"
#include "tests/support/other_user.h"
#include "tests/support/stray_journals.h"

namespace betterment::test {
namespace {

namespace db = plat::db;

std::string readBytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder in `dir` that holds the deal template and no deal (`empty`: a
// deal file of no bytes), as a start finds it before laying a fresh copy out.
fs::path folderWithoutADeal(const fs::path& dir, bool empty) {
    const fs::path other = dir / (empty ? "empty" : "gone");
    fs::create_directory(other);
    fs::copy_file(dir / kDealTemplateName, other / kDealTemplateName);
    if (empty) std::ofstream(other / "Shevach.VLX");
    return other;
}

TEST_F(DealFolder, TemplateIsCopiedOnceAndHoldsTheCurrentLayout) {
    prepare();
    ASSERT_TRUE(fs::exists(dir_ / "Shevach.VLX"));
    auto d = db();
    const auto cols = d.columns("tblMainDetails");
    ASSERT_EQ(cols.size(), MainDetailsColumns().size());
    for (size_t i = 0; i < cols.size(); ++i) EXPECT_EQ(cols[i].name, MainDetailsColumns()[i].name);
    EXPECT_EQ(d.columns("tblNikuim").size(), 6u);
    // The defaults deal: only the individual seller and the declaration are set.
    auto rs = d.openRecordset("SELECT * FROM tblMainDetails WHERE S2_ISKA_ID = ?", {"New Iska Init"});
    ASSERT_FALSE(rs.eof());
    EXPECT_TRUE(rs.get("S2_S_SINGLE").toBool());
    EXPECT_TRUE(rs.get("S2_S_HAZARA").toBool());
    EXPECT_FALSE(rs.get("S2_S_SHUMA").toBool());
    EXPECT_TRUE(rs.get("S2_S_DATE").isNull());
    d.close();
    // A second start changes nothing and shows nothing.
    prepare();
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails"), 1);
    EXPECT_TRUE(rec_->shown().empty());
}

TEST_F(DealFolder, OldLayoutIsConvertedOnce) {
    {
        auto d = db::Database::create(dir_ / "Shevach.VLX");
        d.executeScript(
            "CREATE TABLE tblDetails (S2_ISKA_ID TEXT, S2_ISKA_NAME TEXT, S2_S_SUM DOUBLE,"
            " S3_N01_TEXT TEXT, S3_N01_DATE DATETIME, S3_N01_SUM DOUBLE, S3_N01_B BYTE,"
            " S3_N02_TEXT TEXT, S3_N02_DATE DATETIME, S3_N02_SUM DOUBLE, S3_N02_B BYTE,"
            " S3_N03_TEXT TEXT, S3_N03_DATE DATETIME, S3_N03_SUM DOUBLE, S3_N03_B BYTE);"
            "INSERT INTO tblDetails VALUES ('5', 'first five', 1000, 'a', NULL, 10, 2, '', NULL, 0, 2, NULL, NULL, 30, NULL);"
            "INSERT INTO tblDetails VALUES ('7', 'seven', 7, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO tblDetails VALUES ('5', 'second five', 2, 'x', NULL, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO tblDetails (S2_ISKA_ID) VALUES ('New Iska Init');");
    }
    prepare();
    auto d = db();
    EXPECT_EQ(d.scalar("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID <> 'New Iska Init'").toLong(), 2);
    EXPECT_EQ(d.scalar("SELECT S2_ISKA_NAME FROM tblMainDetails WHERE S2_ISKA_ID = '5'").toString(), "first five");
    EXPECT_EQ(d.scalar("SELECT count(*) FROM tblDetails").toLong(), 4);
    // Slots 1 and 3 hold deductions; slot 2 holds only a purchase and gives no row.
    auto rs = d.openRecordset("SELECT S3_N_NUM, S3_N_B FROM tblNikuim WHERE S2_ISKA_ID = '5' ORDER BY S3_N_NUM");
    ASSERT_EQ(rs.recordCount(), 2u);
    EXPECT_EQ(rs.get("S3_N_NUM").toLong(), 1);
    EXPECT_EQ(rs.get("S3_N_B").toLong(), 2);
    rs.moveNext();
    EXPECT_EQ(rs.get("S3_N_NUM").toLong(), 3);
    EXPECT_EQ(rs.get("S3_N_B").toLong(), 1);  // no purchase: the first
    // The column groups came after the conversion.
    EXPECT_TRUE(d.hasColumn("tblMainDetails", "S2_HS2016"));
    EXPECT_FALSE(lib::detail::dbBool(d.scalar("SELECT S2_HS2014 FROM tblMainDetails WHERE S2_ISKA_ID = '7'")));
}

// The deductions of the older layout at the edges of what a deduction row
// keeps: a text of 200 letters (its column's length) whole, one of 201 left
// out with the rest of its deduction kept; the purchase numbers up to the
// third as they were.
TEST_F(DealFolder, OldLayoutDeductionsAtTheEdgesAreKept) {
    std::string longest, tooLong;
    for (int i = 0; i < 200; ++i) longest += "ש";
    tooLong = longest + "ש";
    const struct {
        std::string text;
        int purchase;
        size_t letters;  // the letters of the text the deduction row keeps
    } slots[] = {
        {longest, 3, 200},
        {tooLong, 2, 0},
        {"ג", 1, 1},
        {"ד", 0, 1},
    };
    {
        std::string cols = "S2_ISKA_ID TEXT";
        for (size_t i = 1; i <= std::size(slots); ++i) {
            const std::string n = "S3_N0" + std::to_string(i);
            cols += ", " + n + "_TEXT TEXT, " + n + "_DATE DATETIME, " + n + "_SUM DOUBLE, " + n + "_B BYTE";
        }
        auto d = db::Database::create(dir_ / "Shevach.VLX");
        d.executeScript("CREATE TABLE tblDetails (" + cols + ");"
                        "INSERT INTO tblDetails (S2_ISKA_ID) VALUES ('New Iska Init'), ('5');");
        for (size_t i = 0; i < std::size(slots); ++i) {
            const std::string n = "S3_N0" + std::to_string(i + 1);
            d.execute("UPDATE tblDetails SET " + n + "_TEXT = ?, " + n + "_SUM = ?, " + n + "_B = ? WHERE S2_ISKA_ID = '5'",
                      {plat::Variant(slots[i].text), plat::Variant(double(i + 1)),
                       plat::Variant(int16_t(slots[i].purchase))});
        }
    }
    prepare();
    auto d = db();
    for (size_t i = 0; i < std::size(slots); ++i) {
        SCOPED_TRACE(i + 1);
        auto rs = d.openRecordset("SELECT S3_N_TEXT, S3_N_SUM, S3_N_B FROM tblNikuim WHERE S2_ISKA_ID = '5' AND S3_N_NUM = ?",
                                  {plat::Variant(int16_t(i + 1))});
        ASSERT_FALSE(rs.eof());
        const std::string text = rs.get("S3_N_TEXT").toString();
        EXPECT_EQ(plat::sys::utf8Characters(text), slots[i].letters);
        if (!text.empty()) { EXPECT_EQ(text, slots[i].text); }
        EXPECT_EQ(rs.get("S3_N_SUM").toDouble(), double(i + 1));
        EXPECT_EQ(rs.get("S3_N_B").toLong(), slots[i].purchase);
    }
}

// A file with only some columns of a later group (its first, or all but one)
// gets the others: every deal reads and writes all of them.
TEST_F(DealFolder, EveryColumnOfALaterGroupTheFileLacksIsAdded) {
    for (const char* has : {"S2_S_COMPANY_Other", "S2_HS2014_YEHIDA"}) {
        SCOPED_TRACE(has);
        TearDown();
        SetUp();
        {
            auto d = db::Database::create(dir_ / "Shevach.VLX");
            d.executeScript(CreateMainDetailsSql() + ";" + CreateNikuimSql() +
                            "; INSERT INTO tblMainDetails (S2_ISKA_ID) VALUES ('New Iska Init');");
            d.addColumn("tblMainDetails", has, "BOOLEAN");
        }
        prepare();
        auto d = db();
        for (const DealColumn& c : MainDetailsColumns()) EXPECT_TRUE(d.hasColumn("tblMainDetails", c.name)) << c.name;
    }
}

// The files the start may meet: what it must lay out or replace from the
// template, and what it must refuse as it is, writing nothing into it and
// leaving nothing beside it.
TEST_F(DealFolder, StartLaysOutReplacesOrRefusesTheFileItFinds) {
    const std::string templateBytes = readBytes(dir_ / kDealTemplateName);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // none: no file
        bool refused;
    } cases[] = {
        {"missing", nullptr, false},
        {"empty", [](const fs::path& f) { std::ofstream{f}; }, false},
        {"foreign",
         [](const fs::path& f) {
             auto d = db::Database::create(f);
             d.executeScript("CREATE TABLE customers (name TEXT); INSERT INTO customers VALUES ('x');");
         },
         true},
        {"deal tables without the defaults",
         [](const fs::path& f) {
             auto d = db::Database::create(f);
             d.executeScript(CreateMainDetailsSql() + ";" + CreateNikuimSql() +
                             "; INSERT INTO tblMainDetails (S2_ISKA_ID, S2_ISKA_NAME) VALUES ('1', 'one');");
         },
         true},
        {"old layout without the defaults",
         [](const fs::path& f) {
             auto d = db::Database::create(f);
             d.executeScript("CREATE TABLE tblDetails (S2_ISKA_ID TEXT); INSERT INTO tblDetails VALUES ('1');");
         },
         true},
        {"garbage", [](const fs::path& f) { std::ofstream(f) << std::string(4096, 'x'); }, true},
        {"damaged pages",
         [&](const fs::path& f) {
             // The template's header kept, everything after it overwritten.
             std::string bytes = templateBytes;
             for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xFF));
             std::ofstream(f, std::ios::binary) << bytes;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const fs::path file = dir_ / "Shevach.VLX";
        if (c.make) c.make(file);
        const std::string before = fs::exists(file) ? readBytes(file) : std::string();
        if (!c.refused) {
            ASSERT_NO_THROW(prepare());
            EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = 'New Iska Init'"), 1);
            EXPECT_EQ(db().columns("tblMainDetails").size(), MainDetailsColumns().size());
            continue;
        }
        try {
            prepare();
            ADD_FAILURE() << "not refused";
        } catch (const plat::NumberedError& e) {
            // The reason in Hebrew, naming the file.
            const std::string text = plat::sys::describe(e);
            EXPECT_NE(text.find(file.string()), std::string::npos) << text;
            EXPECT_NE(text.find("ולכן לא נפתח ולא שונה"), std::string::npos) << text;
        }
        EXPECT_TRUE(readBytes(file) == before) << "the refused file was changed";
        std::vector<std::string> beside;
        for (const auto& e : fs::directory_iterator(dir_)) beside.push_back(e.path().filename().string());
        std::sort(beside.begin(), beside.end());
        EXPECT_EQ(beside, (std::vector<std::string>{"Shevach.VLX", kDealTemplateName}));
    }
}

// A save of 200 deals whose changes reach the file before its commit;
// `meanwhile` runs while it is open (the files are then as a program killed
// in the middle of a save leaves them), and the save is rolled back after.
class CutShort : public DealFolder {
protected:
    void duringASave(const std::function<void()>& meanwhile) {
        auto d = db();
        d.execute("PRAGMA cache_size = 1");
        d.beginTransaction();
        for (int i = 0; i < 200; ++i)
            d.execute("INSERT INTO tblMainDetails (S2_ISKA_ID, S2_ISKA_NAME) VALUES (?, ?)",
                      {plat::Variant(std::to_string(i)), plat::Variant(std::string(40, 'n'))});
        meanwhile();
        d.rollback();
    }
};

// A save cut short leaves its journal beside the file: the next start rolls it
// back and goes on with the deals as they were before that save.
TEST_F(CutShort, AJournalLeftByASaveCutShortIsRolledBack) {
    prepare();
    const fs::path cut = dir_ / "cut";
    fs::create_directory(cut);
    fs::copy_file(dir_ / kDealTemplateName, cut / kDealTemplateName);
    duringASave([&] {
        // The files as a killed program leaves them, in a folder of their own.
        ASSERT_TRUE(fs::exists(dir_ / "Shevach.VLX-journal"));
        fs::copy_file(dir_ / "Shevach.VLX", cut / "Shevach.VLX");
        fs::copy_file(dir_ / "Shevach.VLX-journal", cut / "Shevach.VLX-journal");
    });
    ASSERT_NO_THROW(PrepareDealDatabase(cut));
    EXPECT_EQ(OpenDeals(cut).scalar("SELECT count(*) FROM tblMainDetails").toLong(), 1);
    EXPECT_FALSE(fs::exists(cut / "Shevach.VLX-journal"));
}

// A journal left beside a deal file that is gone, or that has no bytes, holds
// pages of another file: it is never played into a fresh copy. The start names
// it and lays nothing out, and the journal stays where it is, byte for byte.
TEST_F(CutShort, AJournalBesideAMissingOrEmptyFileIsNamedAndKept) {
    prepare();
    db().execute("INSERT INTO tblMainDetails (S2_ISKA_ID, S2_ISKA_NAME) VALUES ('stranger', 'x')");
    std::string journal;
    duringASave([&] {
        std::ifstream in(dir_ / "Shevach.VLX-journal", std::ios::binary);
        journal.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    ASSERT_GT(journal.size(), 512u);
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "an empty file" : "no file");
        const fs::path other = folderWithoutADeal(dir_, empty);
        const fs::path log = other / "Shevach.VLX-journal";
        std::ofstream(log, std::ios::binary) << journal;
        try {
            PrepareDealDatabase(other);
            ADD_FAILURE() << "laid out beside another file's journal";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(db::isStrayLog(e)) << e.description();
            EXPECT_NE(e.description().find(log.string()), std::string::npos) << e.description();
        }
        EXPECT_EQ(readBytes(log), journal);
        EXPECT_EQ(fs::exists(other / "Shevach.VLX"), empty);
        if (empty) { EXPECT_EQ(fs::file_size(other / "Shevach.VLX"), 0u); }
    }
}

// Another database's log where the deal file is missing, or beside an empty
// one, is not the fresh copy's: the start names it and lays nothing out, and
// the log stays where it is, byte for byte.
TEST_F(DealFolder, AnotherDatabasesLogWhereTheFileIsMissingIsNamedAndKept) {
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "an empty file" : "no file");
        const fs::path other = folderWithoutADeal(dir_, empty);
        const fs::path log = testsupport::putAStrayLog(other / "Shevach.VLX");
        const std::string logBytes = readBytes(log);
        try {
            PrepareDealDatabase(other);
            ADD_FAILURE() << "laid out beside another database's log";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(db::isStrayLog(e)) << e.description();
            EXPECT_NE(e.description().find(log.string()), std::string::npos) << e.description();
        }
        EXPECT_EQ(readBytes(log), logBytes);
        EXPECT_EQ(fs::exists(other / "Shevach.VLX"), empty);
        if (empty) { EXPECT_EQ(fs::file_size(other / "Shevach.VLX"), 0u); }
    }
}

TEST_F(DealFolder, MissingTemplateAndDatabaseFails) {
    fs::remove(dir_ / kDealTemplateName);
    EXPECT_THROW(prepare(), plat::NumberedError);
}

// A deal another program saves while the start's repair has made its copy
// and not yet written it into the file: the deal is in the mended file.
TEST_F(DealFolder, ADealAnotherProgramSavesDuringTheRepairIsKept) {
    prepare();
    const fs::path file = dir_ / "Shevach.VLX";
    testsupport::journal_detail::putAnIndexFault(file);
    int saves = 0;
    RepairAndCompact(file, [&] {
        if (saves++ > 0) return;
        const pid_t other = ::fork();
        if (other == 0) {
            try {
                db::Database d = db::Database::open(file);
                d.execute("INSERT INTO tblMainDetails (S2_ISKA_ID, S2_ISKA_NAME) VALUES ('77', 'saved meanwhile')");
                d.close();
                ::_exit(0);
            } catch (...) {
            }
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(other, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    });
    auto d = db();
    EXPECT_EQ(d.scalar("SELECT S2_ISKA_NAME FROM tblMainDetails WHERE S2_ISKA_ID = '77'").toString(), "saved meanwhile");
    EXPECT_EQ(d.scalar("PRAGMA integrity_check").toString(), "ok");
}

// A deal file with an index fault on a disk with no room for the repair's
// copy: the start refuses it for want of room, naming the file (never as a
// file that cannot be mended), and the file and its folder are left as they
// were, nothing made beside it. Once the disk has room, the next start mends
// the same file.
TEST_F(DealFolder, ARepairWithNoRoomForItsCopyIsToldAsNoRoomAndMendsOnceThereIsRoom) {
    prepare();
    const fs::path file = dir_ / "Shevach.VLX";
    db().execute("INSERT INTO tblMainDetails (S2_ISKA_ID, S2_ISKA_NAME) VALUES ('12', 'kept')");
    testsupport::journal_detail::putAnIndexFault(file);
    db::Database::open(file).executeScript(
        "CREATE TABLE bulk (x); INSERT INTO bulk SELECT randomblob(1000) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION "
        "ALL SELECT i + 1 FROM n WHERE i < 600) SELECT i FROM n);");
    const fs::path full = dir_ / "full";
    fs::create_directory(full);
    const auto size = fs::file_size(file) + fs::file_size(dir_ / kDealTemplateName) + 64 * 1024;
    if (::mount("tmpfs", full.c_str(), "tmpfs", 0, ("size=" + std::to_string(size)).c_str()) != 0)
        GTEST_SKIP() << "no file system of its own could be mounted: " << std::strerror(errno);
    fs::copy_file(dir_ / kDealTemplateName, full / kDealTemplateName);
    fs::copy_file(file, full / "Shevach.VLX");
    const std::string before = readBytes(full / "Shevach.VLX");
    try {
        PrepareDealDatabase(full);
        ADD_FAILURE() << "not refused";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), 3026);
        EXPECT_EQ(e.description(), "הקובץ " + plat::sys::isolatedPath(full / "Shevach.VLX") +
                                       " פגום, ולא ניתן היה לתקנו כי אין די מקום בדיסק לעותק המתוקן, ולכן לא נפתח "
                                       "ולא שונה.\nהתוכנית תתקן את הקובץ כשיהיה די מקום בדיסק: יש לפנות מקום בדיסק "
                                       "ולהפעיל את התוכנית מחדש.");
    }
    EXPECT_TRUE(readBytes(full / "Shevach.VLX") == before);
    std::vector<std::string> beside;
    for (const auto& e : fs::directory_iterator(full)) beside.push_back(e.path().filename().string());
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"Shevach.VLX", kDealTemplateName}));

    // Room freed: the same file is mended.
    EXPECT_EQ(::mount(nullptr, full.c_str(), nullptr, MS_REMOUNT, ("size=" + std::to_string(4 * size)).c_str()), 0)
        << std::strerror(errno);
    EXPECT_NO_THROW(PrepareDealDatabase(full));
    {
        auto d = OpenDeals(full);
        EXPECT_TRUE(d.integrityCheck());
        EXPECT_EQ(d.scalar("SELECT S2_ISKA_NAME FROM tblMainDetails WHERE S2_ISKA_ID = '12'").toString(), "kept");
    }
    ::umount2(full.c_str(), MNT_DETACH);
}

// The words of a start that found an index fault in the deal file and could
// not write the mend where the file is (`cause`, `advice`): whether the mend
// was tried in the temporary folder and came out sound, or could not be tried.
std::string cannotWriteText(const fs::path& file, bool tried, const std::string& cause, const std::string& advice) {
    return "הקובץ " + plat::sys::isolatedPath(file) +
           (tried ? " פגום, וניתן לתקנו, אך לא כאן: " : " פגום, ולא ניתן היה לנסות לתקנו כי ") + cause +
           ", ולכן לא נפתח ולא שונה.\n" +
           (tried ? "התוכנית תתקן את הקובץ כשתופעל מתיקייה שניתן לכתוב בה: "
                  : "התוכנית תנסה לתקן את הקובץ כשתופעל מתיקייה שניתן לכתוב בה: ") +
           advice;
}

// A deal file with an index fault (which a start mends) in a folder that
// cannot be written: on a disk mounted for reading only, or in a folder the
// user may not write. The start refuses it, saying that the file cannot be
// mended where it is and why, and that a start from a folder that can be
// written mends it (the mend tried in the temporary folder; where none can be
// made there, that it will be tried); a file no mend makes sound is told as
// one that cannot be mended. Nothing is written or made beside the file; once
// the folder can be written, the next start mends it and every deal is there.
TEST_F(DealFolder, AnIndexFaultInAFolderThatCannotBeWrittenIsToldAsMendedFromOneThatCan) {
    prepare();
    db().execute("INSERT INTO tblMainDetails (S2_ISKA_ID, S2_ISKA_NAME) VALUES ('12', 'kept')");
    const fs::path faulty = dir_ / "faulty.VLX";
    fs::copy_file(dir_ / "Shevach.VLX", faulty);
    testsupport::journal_detail::putAnIndexFault(faulty);
    const fs::path damaged = dir_ / "damaged.VLX";  // a page of its deductions spoilt: no mend makes it sound
    fs::copy_file(faulty, damaged);
    {
        const long page = count("SELECT rootpage FROM sqlite_master WHERE name = 'tblNikuim'");
        const long pageSize = count("PRAGMA page_size");
        std::fstream f(damaged, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((page - 1) * pageSize);
        f << std::string(static_cast<size_t>(pageSize), '\xff');
    }
    const std::string onDisk = "הדיסק שבו הוא נמצא מוגן מפני כתיבה (לקריאה בלבד)";
    const std::string copyTheFolder = "יש להעתיק את התיקייה לדיסק שניתן לכתוב בו ולהפעיל את התוכנית משם.";
    const std::string inFolder = "אין למשתמש הרשאה לכתוב בתיקייה שבה הוא נמצא";
    const std::string giveLeave = "יש לתת למשתמש הרשאה לכתוב בתיקייה ולהפעיל את התוכנית מחדש.";
    // A temporary folder every user may write in, or none.
    const fs::path temp = dir_ / "temp";
    fs::create_directory(temp);
    fs::permissions(temp, fs::perms::all | fs::perms::sticky_bit);
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    const auto told = [](const std::function<void()>& start) -> std::string {
        try {
            start();
        } catch (const db::DbError& e) {
            return std::to_string(e.number()) + " " + e.description();
        } catch (const std::exception& e) {
            return std::string("another failure: ") + e.what();
        }
        return "opened";
    };
    const struct {
        const char* what;
        fs::path deals;
        bool disk;        // else a folder the user may not write
        fs::path tempDir;  // the temporary folder
        std::function<std::string(const fs::path& file)> text;
        bool mended;  // by a start where the folder can be written
    } cases[] = {
        {"a disk mounted for reading only", faulty, true, temp,
         [&](const fs::path& f) { return cannotWriteText(f, true, onDisk, copyTheFolder); }, true},
        {"a disk mounted for reading only, no temporary folder", faulty, true, dir_ / "no-temp",
         [&](const fs::path& f) { return cannotWriteText(f, false, onDisk, copyTheFolder); }, true},
        {"a disk mounted for reading only, a file no mend makes sound", damaged, true, temp,
         [](const fs::path& f) {
             return "הקובץ " + plat::sys::isolatedPath(f) + " פגום ולא ניתן לתקנו, ולכן לא נפתח ולא שונה.";
         },
         false},
        {"a folder the user may not write", faulty, false, temp,
         [&](const fs::path& f) { return cannotWriteText(f, true, inFolder, giveLeave); }, true},
    };
    const char* const tmpdirBefore = std::getenv("TMPDIR");
    const std::string tmpdir = tmpdirBefore ? tmpdirBefore : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir_ / "deals";
        fs::create_directory(folder);
        const auto size = fs::file_size(c.deals) + fs::file_size(dir_ / kDealTemplateName) + 512 * 1024;
        if (c.disk && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(size)).c_str()) != 0)
            GTEST_SKIP() << "no file system of its own could be mounted: " << std::strerror(errno);
        fs::copy_file(dir_ / kDealTemplateName, folder / kDealTemplateName);
        fs::copy_file(c.deals, folder / "Shevach.VLX");
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        for (const auto& e : fs::directory_iterator(folder))
            fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::others_read);
        const auto before = testsupport::folderBytes(folder);
        ::setenv("TMPDIR", c.tempDir.c_str(), 1);
        std::string text;
        if (c.disk) {
            EXPECT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
                << std::strerror(errno);
            text = told([&] { PrepareDealDatabase(folder); });
        } else {
            text = testsupport::asAnotherUser([&] { return told([&] { PrepareDealDatabase(folder); }); });
        }
        tmpdirBefore ? ::setenv("TMPDIR", tmpdir.c_str(), 1) : ::unsetenv("TMPDIR");
        EXPECT_EQ(text, "3049 " + c.text(folder / "Shevach.VLX"));
        testsupport::expectFolderAsBefore(folder, before);
        EXPECT_TRUE(fs::is_empty(temp));

        // Started where it can be written.
        if (c.disk) {
            EXPECT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
        }
        if (c.mended) {
            EXPECT_NO_THROW(PrepareDealDatabase(folder));
            auto d = OpenDeals(folder);
            EXPECT_TRUE(d.integrityCheck());
            EXPECT_EQ(d.scalar("SELECT S2_ISKA_NAME FROM tblMainDetails WHERE S2_ISKA_ID = '12'").toString(), "kept");
        }
        if (c.disk) ::umount2(folder.c_str(), MNT_DETACH);
        fs::remove_all(folder);
    }
}

// A file the start cannot mend, whose own journal it rolled back first: the
// refusal says the file was written back to what it held before the save
// cut short, never that it was not changed.
TEST_F(DealFolder, ARefusalAfterARollbackSaysWhatWasDone) {
    prepare();
    const fs::path file = dir_ / "Shevach.VLX";
    const long page = count("SELECT rootpage FROM sqlite_master WHERE name = 'tblNikuim'");
    const long pageSize = count("PRAGMA page_size");
    testsupport::journal_detail::ownJournalOfALargeSave(file, "tblMainDetails");
    {
        // A page of the deductions' table that the save did not touch, spoilt.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((page - 1) * pageSize);
        f << std::string(static_cast<size_t>(pageSize), '\xff');
    }
    try {
        prepare();
        ADD_FAILURE() << "not refused";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), 3049);
        EXPECT_NE(e.description().find("הוחזרה בו לאחור שמירה שנקטעה"), std::string::npos) << e.description();
        EXPECT_EQ(e.description().find("ולא שונה"), std::string::npos) << e.description();
    }
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
}

}  // namespace
}  // namespace betterment::test
