// A wait for a file that another program holds, as the programs show it: the
// busy cursor from the wait's first moment, then a window naming the file,
// drawn while the wait goes on; both gone once it is over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/db/db.h"
#include "platform/ui/ui.h"
#include "tests/support/busy_file.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"
#include "platform/sys/path_text.h"

namespace {

namespace fs = std::filesystem;

QLabel* shownNotice() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "fileWaitNotice" && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

bool busyCursor() { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; }

TEST(FileWait, TheWaitIsShownAtOnceAndTheFileNamedWhileItLasts) {
    testsupport::ensureApp();
    plat::ui::installFileWaitNotice();
    const fs::path dir = testsupport::freshTempFolder("varnel-wait-");
    const fs::path file = dir / "D2019.VLX";
    plat::db::Database::create(file).executeScript("CREATE TABLE t (a TEXT);");
    const int noticeAfter = plat::ui::kFileWaitNoticeAfterMs;
    testsupport::BusyWait wait(std::chrono::milliseconds(noticeAfter + 1000));

    // What shows at the wait's first word, and once the notice is due.
    std::optional<bool> cursorAtOnce;
    auto firstWord = plat::sys::FileWait::setHook(nullptr);
    plat::sys::FileWait::setHook([&](const std::string& f, std::chrono::milliseconds waited) {
        firstWord(f, waited);
        if (!cursorAtOnce) cursorAtOnce = busyCursor();
    });
    bool cursorLater = false;
    QString noticeText;
    QTimer::singleShot(noticeAfter + 500, [&] {
        cursorLater = busyCursor();
        if (QLabel* n = shownNotice()) noticeText = n->text();
    });
    {
        testsupport::HeldByAChild other(file);
        ASSERT_TRUE(other.held());
        try {
            plat::db::Database::open(file).execute("INSERT INTO t VALUES ('x')");
            ADD_FAILURE() << "written while held";
        } catch (const plat::db::DbError& e) {
            EXPECT_TRUE(plat::db::isBusy(e));
            EXPECT_EQ(plat::db::busyFile(e).filename(), "D2019.VLX");
        }
    }
    plat::sys::FileWait::setHook(firstWord);
    EXPECT_EQ(cursorAtOnce, std::optional<bool>(true));
    EXPECT_TRUE(cursorLater);
    EXPECT_EQ(noticeText.toStdString(), "ממתין לקובץ הנתונים " + plat::sys::isolatedPath("D2019.VLX") + ", שתוכנה אחרת משתמשת בו כעת...");

    // Over: the notice and the cursor go.
    (void)QTest::qWaitFor([] { return !shownNotice() && !busyCursor(); }, 60000);
    EXPECT_FALSE(shownNotice());
    EXPECT_FALSE(busyCursor());
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Wait after wait: each shows the busy cursor from its first moment, and each
// end takes away only its own cursor, never one something else set meanwhile.
TEST(FileWait, EveryWaitShowsItsCursorAndTakesAwayOnlyItsOwn) {
    testsupport::ensureApp();
    plat::ui::installFileWaitNotice();
    const auto over = [] {
        (void)QTest::qWaitFor([] { return !QApplication::overrideCursor(); }, 60000);
    };
    const auto shape = [] { return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1; };
    over();
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    for (int wait = 1; wait <= 3; ++wait) {
        SCOPED_TRACE(wait);
        plat::sys::FileWait::note("D2019.VLX", std::chrono::milliseconds(0));
        EXPECT_EQ(shape(), Qt::WaitCursor) << "at the wait's first word";
        over();  // the wait ends by itself, no word of it coming
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "after the wait";
    }
    // A cursor the program set for something else stays through a wait.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    plat::sys::FileWait::note("D2019.VLX", std::chrono::milliseconds(0));
    EXPECT_EQ(shape(), Qt::WaitCursor);
    (void)QTest::qWaitFor([&] { return shape() != Qt::WaitCursor; }, 60000);  // the wait's end
    EXPECT_EQ(shape(), Qt::CrossCursor) << "the end of the wait took another's cursor";
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace
