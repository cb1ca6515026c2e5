// The yearly database shared with other programs: an open reads one version
// of a return while another program saves it, a save waits for another
// program's lock and then asks, and a value another tool stored out of its
// column's range leaves only its own field empty.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <functional>
#include <chrono>
#include <thread>

#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/pages/YearlyDb.h"
#include "platform/db/db.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "tests/annual_pages/YearlyDbFixture.h"
#include "tests/support/busy_file.h"

using namespace annual;
using annual::testing::YearlyDbFolder;
using plat::sys::Answer;
using namespace std::chrono_literals;

namespace {

using testsupport::BusyWait;

struct SharedFileTest : ::testing::Test {
    SharedFileTest() { n.setDBName(folder.file()); }
    plat::db::Database db() { return plat::db::Database::open(folder.file()); }
    void fill(NishumInput& r, const std::string& id, int32_t figure) {
        r.Pratim().IDM = id;
        r.Pratim().LastNameM = "לוי";
        r.Yegia().N150 = figure;         // tblDetails
        r.Rechush().N067 = figure + 1;   // tblDetails1
    }

    YearlyDbFolder folder;
    plat::sys::ScopedRecorder messages;
    NishumInput n{2019};
};

// One program saves the same return over and over with new figures while
// another opens it: every open sees both rows of the same save.
TEST_F(SharedFileTest, AnOpenReadsBothRowsOfOneSave) {
    fill(n, "300", 0);
    ASSERT_TRUE(n.SaveNishum());
    constexpr int kRounds = 500;
    std::atomic<bool> stop{false};
    std::atomic<int> saves{0};
    std::thread saver([&] {
        auto set = [](Row& rd, Row& rd1, int v) {
            rd.set("IDM", plat::Variant(std::string("300")));
            rd.set("N150", plat::Variant(int32_t{v}));
            rd1.set("N067", plat::Variant(int32_t{v + 1}));
        };
        for (int v = 1; v <= kRounds && !stop; ++v) {
            yearlydb::Save(folder.file(), "300", yearlydb::Version(folder.file(), "300"),
                           [&](Row& rd, Row& rd1) { set(rd, rd1, v); });
            ++saves;
        }
    });
    int mixed = 0;
    for (int i = 0; i < kRounds; ++i) {
        yearlydb::Load(folder.file(), "300", [&](Row& rd, Row& rd1) {
            const auto a = rd.get("N150"), b = rd1.get("N067");
            if (b.isNull() || b.toLong() != a.toLong() + 1) ++mixed;
        });
    }
    stop = true;
    saver.join();
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(saves.load(), 0);
}

// Another program holds a write transaction on the file.
class Holder {
public:
    Holder(const std::filesystem::path& file, std::chrono::milliseconds hold) {
        std::atomic<bool> started{false};
        thread_ = std::thread([&started, file, hold] {
            auto db = plat::db::Database::open(file);
            db.beginTransaction();  // the write lock
            db.execute("UPDATE tblDetails SET N150 = N150 WHERE IDM = 'NewInit'");
            started = true;
            std::this_thread::sleep_for(hold);
            db.commit();
        });
        while (!started) std::this_thread::sleep_for(5ms);
    }
    ~Holder() { thread_.join(); }

private:
    std::thread thread_;
};

TEST_F(SharedFileTest, ASaveWaitsForAShortLockAndSucceeds) {
    BusyWait wait(5s);
    fill(n, "301", 700);
    Holder other(folder.file(), 2s);
    EXPECT_TRUE(n.SaveNishum());
    EXPECT_EQ(messages->last().text, "הדו\"ח נשמר בהצלחה");
    EXPECT_EQ(db().scalar("SELECT N150 FROM tblDetails WHERE IDM = '301'").toLong(), 700);
}

TEST_F(SharedFileTest, ALongLockAsksAndKeepsTheReturn) {
    BusyWait wait(300ms);
    fill(n, "302", 100);
    ASSERT_TRUE(n.SaveNishum());
    messages->clear();
    fill(n, "302", 900);
    {
        Holder other(folder.file(), 1500ms);
        messages->script(Answer::No);
        EXPECT_FALSE(n.SaveNishum());
    }
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().text, plat::db::busyQuestion(folder.file()));
    EXPECT_EQ(messages->last().buttons, plat::sys::Buttons::YesNo);
    // Nothing lost: the stored return is the earlier save, the page still holds the new figures.
    EXPECT_EQ(db().scalar("SELECT N150 FROM tblDetails WHERE IDM = '302'").toLong(), 100);
    EXPECT_EQ(n.Yegia().N150, 900);
    EXPECT_EQ(n.Rechush().N067, 901);

    // Trying again after the other program let go saves the figures on screen.
    messages->clear();
    {
        Holder other(folder.file(), 600ms);
        messages->script({Answer::Yes, Answer::Yes, Answer::Yes});
        EXPECT_TRUE(n.SaveNishum());
    }
    EXPECT_EQ(messages->last().text, "הדו\"ח נשמר בהצלחה");
    EXPECT_EQ(db().scalar("SELECT N150 FROM tblDetails WHERE IDM = '302'").toLong(), 900);
}

TEST_F(SharedFileTest, AnOpenUnderALongLockAsksToo) {
    BusyWait wait(200ms);
    fill(n, "303", 5);
    ASSERT_TRUE(n.SaveNishum());
    messages->clear();
    // An exclusive lock keeps readers out too (a save in the middle of its commit).
    std::atomic<bool> started{false};
    std::thread other([&] {
        auto db = plat::db::Database::open(folder.file());
        db.executeScript("BEGIN EXCLUSIVE");
        started = true;
        std::this_thread::sleep_for(800ms);
        db.executeScript("COMMIT");
    });
    while (!started) std::this_thread::sleep_for(5ms);
    messages->script(Answer::No);
    NishumInput r{2019};
    r.setDBName(folder.file());
    EXPECT_THROW(r.OpenNishum("303"), plat::db::DbError);
    other.join();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().text, plat::db::busyQuestion(folder.file()));
    r.OpenNishum("303");
    EXPECT_EQ(r.Yegia().N150, 5);
}

// Values another tool stored out of their column's range: the return is not
// opened (it would be saved back without them), the look-up names the page and
// the field, and the stored value stays. The template's values are where a new
// return starts: one that cannot be read is left empty, and the user is told.
TEST_F(SharedFileTest, AnUnreadableStoredValueKeepsTheReturnClosedAndStored) {
    struct Case {
        const char* column;
        const char* table;
        plat::Variant stored;
        const char* page;
    };
    const Case cases[] = {
        {"N150", "tblDetails", plat::Variant(3e9), "דף 2, שדה 150"},
        {"N260_1", "tblDetails1", plat::Variant(int32_t{70000}), "דף 6, שדה 260_1"},
        {"BirthDateM", "tblDetails", plat::Variant(std::string("31/02/2019")), "דף 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // A new return on a screen of its own (the one before was deleted).
        NishumInput s{2019};
        s.setDBName(folder.file());
        fill(s, "304", 50);
        s.Nekudot().N260_1 = 3;
        s.Pratim().BirthDateM = plat::DateSerial(1970, 5, 1);
        ASSERT_TRUE(s.SaveNishum());
        // An integer column keeps 3e9 as a whole number; a date column the text.
        const plat::Variant newInit =
            db().scalar(std::string("SELECT ") + c.column + " FROM " + c.table + " WHERE IDM = 'NewInit'");
        const std::string cast = c.stored.type() == plat::Variant::Type::String ? "TEXT" : "INTEGER";
        for (const char* id : {"304", "NewInit"})
            db().execute(std::string("UPDATE ") + c.table + " SET " + c.column + " = CAST(? AS " + cast +
                             ") WHERE IDM = ?",
                         {c.stored, plat::Variant(std::string(id))});
        const std::string storedText =
            db().scalar(std::string("SELECT quote(") + c.column + ") FROM " + c.table + " WHERE IDM = '304'").toString();
        messages->clear();
        NishumInput r{2019};
        r.setDBName(folder.file());
        r.Yegia().N150 = 7;
        EXPECT_EQ(r.LoadNishum("304"), plat::db::Lookup::CouldNotLook);
        EXPECT_NE(r.lookFailure().text.find(c.page), std::string::npos) << r.lookFailure().text;
        EXPECT_FALSE(plat::sys::hasLatinWord(r.lookFailure().text)) << r.lookFailure().text;
        EXPECT_EQ(r.Yegia().N150, 7);
        EXPECT_TRUE(r.Pratim().IDM.empty());
        EXPECT_THROW(r.OpenNishum("304"), plat::db::DbError);
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_EQ(db().scalar(std::string("SELECT quote(") + c.column + ") FROM " + c.table + " WHERE IDM = '304'")
                      .toString(),
                  storedText);

        ASSERT_NO_THROW(r.OpenNishum("NewInit"));
        EXPECT_TRUE(r.Pratim().IDM.empty());
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_NE(messages->last().text.find(c.page), std::string::npos) << messages->last().text;
        db().execute(std::string("UPDATE ") + c.table + " SET " + c.column + " = ? WHERE IDM = 'NewInit'", {newInit});
        // The return the other tool changed goes, so that the next case saves
        // afresh (a save over it would be refused: it cannot be read).
        for (const char* table : {"tblDetails", "tblDetails1"})
            db().execute(std::string("DELETE FROM ") + table + " WHERE IDM = '304'");
    }
}

TEST_F(SharedFileTest, ANumberInATextColumnOpensAsItsText) {
    fill(n, "305", 1);
    ASSERT_TRUE(n.SaveNishum());
    db().execute("UPDATE tblDetails SET LastNameM = 12345 WHERE IDM = '305'");
    messages->clear();
    n.OpenNishum("305");
    EXPECT_EQ(n.Pratim().LastNameM, "12345");
    EXPECT_TRUE(messages->shown().empty());
}

// Without the right to write the file, the save says so (and names no maker).
TEST_F(SharedFileTest, AReadOnlyFileSaysSo) {
    fill(n, "306", 1);
    std::filesystem::permissions(folder.file(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    if (::access(folder.file().c_str(), W_OK) == 0) {
        std::filesystem::permissions(folder.file(), std::filesystem::perms::owner_all);
        GTEST_SKIP() << "this user writes read-only files";
    }
    EXPECT_FALSE(n.SaveNishum());
    std::filesystem::permissions(folder.file(), std::filesystem::perms::owner_all);
    EXPECT_EQ(messages->last().text, plat::db::kReadOnlyText);
}

}  // namespace
