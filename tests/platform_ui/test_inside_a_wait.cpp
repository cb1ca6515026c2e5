// While a program waits for a file another program holds, the wait's notice
// runs the program's events: nothing started from them may run on a
// connection, neither the waiting one nor another of the same program.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/db/db.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"
#include "tests/support/busy_file.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"
#include "tests/support/waits_told.h"

namespace {

namespace fs = std::filesystem;
using plat::db::Database;

struct Refused {
    bool tried = false;
    std::string text;
    int waits = 0;  // the waits for the file the statement told itself
};

// Runs `statement` from the program's events once the wait's notice is
// drawn, noting whether it was refused and whether it waited itself before
// (refused at once: it told no wait of its own).
void whileTheNoticeIsDrawn(Refused& refused, const std::function<void()>& statement) {
    QTimer::singleShot(plat::ui::kFileWaitNoticeAfterMs + 300, [&refused, statement] {
        refused.tried = true;
        const testsupport::WaitsTold<plat::sys::FileWait> during;
        try {
            statement();
        } catch (const plat::db::DbError& e) {
            refused.text = e.description();
        }
        refused.waits = during.waits();
    });
}

fs::path fileOfRows(const fs::path& dir) {
    const fs::path file = dir / "D2019.VLX";
    Database::create(file).executeScript("CREATE TABLE t (a TEXT);");
    return file;
}

int64_t rows(const fs::path& file, const char* a) {
    return static_cast<int64_t>(
        Database::openForReading(file).scalar("SELECT count(*) FROM t WHERE a = ?", {plat::Variant(a)}).toDouble());
}

// A save whose commit waits for another program's read: a write on the same
// connection from the events of the wait is refused at once, and the save
// commits whole once the other program lets go.
TEST(InsideAWait, AWriteOnTheWaitingConnectionIsRefusedAndTheSaveKept) {
    testsupport::ensureApp();
    plat::ui::installFileWaitNotice();
    const fs::path dir = testsupport::freshTempFolder("varnel-inside-wait-");
    const fs::path file = fileOfRows(dir);
    testsupport::BusyWait wait(std::chrono::milliseconds(10'000));
    {
        testsupport::HeldByAChild other(file, std::chrono::seconds(20), testsupport::HeldByAChild::How::Reading);
        ASSERT_TRUE(other.held());
        Database d = Database::open(file);
        d.beginTransaction();
        d.execute("INSERT INTO t VALUES ('saved')");
        Refused refused;
        whileTheNoticeIsDrawn(refused, [&] { d.execute("INSERT INTO t VALUES ('from the wait')"); });
        QTimer::singleShot(plat::ui::kFileWaitNoticeAfterMs + 800, [&] { other.release(); });
        EXPECT_NO_THROW(d.commit());
        EXPECT_FALSE(d.inTransaction());
        ASSERT_TRUE(refused.tried);
        EXPECT_NE(refused.text.find("ממתינה לקובץ הנתונים D2019.VLX"), std::string::npos) << refused.text;
        EXPECT_EQ(refused.waits, 0) << "the statement waited for the file itself";
    }
    EXPECT_EQ(rows(file, "saved"), 1);
    EXPECT_EQ(rows(file, "from the wait"), 0);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// A write on another connection of the same program from the events of a
// wait is refused at once, naming the file waited for (never the program's
// own lock taken for another program's); the waiting write goes on once the
// other program lets go.
TEST(InsideAWait, AWriteOnAnotherConnectionIsRefusedAtOnce) {
    testsupport::ensureApp();
    plat::ui::installFileWaitNotice();
    const fs::path dir = testsupport::freshTempFolder("varnel-inside-wait-");
    const fs::path file = fileOfRows(dir);
    testsupport::BusyWait wait(std::chrono::milliseconds(10'000));
    {
        Database d = Database::open(file), second = Database::open(file);
        testsupport::HeldByAChild other(file);
        ASSERT_TRUE(other.held());
        Refused refused;
        whileTheNoticeIsDrawn(refused, [&] { second.execute("INSERT INTO t VALUES ('nested')"); });
        QTimer::singleShot(plat::ui::kFileWaitNoticeAfterMs + 800, [&] { other.release(); });
        EXPECT_NO_THROW(d.execute("INSERT INTO t VALUES ('waited')"));
        ASSERT_TRUE(refused.tried);
        EXPECT_NE(refused.text.find("ממתינה לקובץ הנתונים D2019.VLX"), std::string::npos) << refused.text;
        EXPECT_EQ(refused.text.find("תפוס"), std::string::npos) << refused.text;
        EXPECT_EQ(refused.waits, 0) << "the statement waited for the file itself";
        // Once the wait is over the other connection works again.
        EXPECT_NO_THROW(second.execute("INSERT INTO t VALUES ('after')"));
    }
    EXPECT_EQ(rows(file, "waited"), 1);
    EXPECT_EQ(rows(file, "nested"), 0);
    EXPECT_EQ(rows(file, "after"), 1);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
