// The main window helper: a page is a maximised captionless child, the window
// keeps its size, and hidden menus take their shortcuts with them.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/ui/mdi_window.h"
#include "platform/value/value.h"
#include "tests/support/qt_app.h"

using plat::ui::MdiWindow;

namespace {

// Two modes as the annual return has them: editing (mnuCalc) and results (mnuEdit).
struct ModeWindow {
    // Members are built in the order they are declared, so the application object exists before
    // the window that needs it.
    testsupport::AppFirst app;
    MdiWindow w;
    // Count how often each entry's action fires, so the test can tell which shortcuts reached an
    // action and which were held back.
    int computed = 0, back = 0, site = 0;
    ModeWindow() {
        QMenu* calc = w.addMenu("mnuCalc", "&חישובים");
        connect(w.addEntry(calc, "mnuCalcVarnel", "חישוב מס דו\"ח", QKeySequence(Qt::Key_F2)),
                &QAction::triggered, [this] { ++computed; });
        // Passing calc as the parent puts this menu under mnuCalc, so its F12 entry shows whether
        // hiding a menu also reaches the entries of its submenus.
        QMenu* sub = w.addMenu("mnuCalcIncome", "חישוב הכנסה", calc);
        w.addEntry(sub, "mnuIncomeMas", "קביעת ההכנסה", QKeySequence(Qt::Key_F12));
        QMenu* edit = w.addMenu("mnuEdit", "&עריכה");
        connect(w.addEntry(edit, "mnuEditBack", "חזור", QKeySequence(Qt::Key_F3)), &QAction::triggered,
                [this] { ++back; });
        QMenu* tools = w.addMenu("mnuTools", "ע&זרים");
        connect(w.addEntry(tools, "mnuSite", "אתר", QKeySequence(Qt::CTRL | Qt::Key_I)), &QAction::triggered,
                [this] { ++site; });
        // The window starts in the editing mode: mnuEdit is hidden, so F3 should do nothing until
        // the modes swap.
        w.setShown("mnuEdit", false);
    }
    // Splitting the QKeyCombination lets one call take both a bare key like F2 and a combination
    // like Ctrl+I.
    void press(QKeyCombination k) { QTest::keyClick(&w, k.key(), k.keyboardModifiers()); }
    // Forwards to QObject::connect with the entry's action and a lambda; the auto parameters make
    // this a function template.
    static void connect(QAction* a, auto signal, auto f) { QObject::connect(a, signal, f); }
};

}  // namespace

TEST(MdiWindow, HiddenMenusAndEntriesLoseTheirShortcuts) {
    testsupport::ensureApp();
    ModeWindow m;
    ASSERT_TRUE(testsupport::showActive(&m.w));
    m.press(Qt::Key_F2);
    // Only F2 counts here, because F3 belongs to the hidden mnuEdit.
    m.press(Qt::Key_F3);  // its menu is hidden
    EXPECT_EQ(m.computed, 1);
    EXPECT_EQ(m.back, 0);

    // To the other mode.
    m.w.setShown("mnuCalc", false);
    m.w.setShown("mnuEdit", true);
    m.press(Qt::Key_F2);
    m.press(Qt::Key_F3);
    EXPECT_EQ(m.computed, 1);
    EXPECT_EQ(m.back, 1);
    // Hiding mnuCalc also empties the shortcut of mnuIncomeMas, which sits one level down under
    // mnuCalcIncome.
    EXPECT_TRUE(m.w.entry("mnuIncomeMas")->shortcut().isEmpty());  // also under a submenu
    EXPECT_FALSE(m.w.isShown("mnuCalc"));

    // Back: the keys come back, also to the submenu's entries.
    m.w.setShown("mnuCalc", true);
    m.w.setShown("mnuEdit", false);
    m.press(Qt::Key_F2);
    EXPECT_EQ(m.computed, 2);
    // The entry gets back its own key, F12, not just some shortcut.
    EXPECT_EQ(m.w.entry("mnuIncomeMas")->shortcut(), QKeySequence(Qt::Key_F12));

    // A single hidden entry, its menu still shown.
    m.w.setShown("mnuSite", false);
    m.press(Qt::CTRL | Qt::Key_I);
    EXPECT_EQ(m.site, 0);
    m.w.setShown("mnuSite", true);
    m.press(Qt::CTRL | Qt::Key_I);
    EXPECT_EQ(m.site, 1);

    // Asking for a name that was never added throws plat::NumberedError.
    EXPECT_THROW(m.w.entry("mnuNone"), plat::NumberedError);
}

TEST(MdiWindow, APageIsAMaximisedChildWithoutCaption) {
    testsupport::ensureApp();
    MdiWindow w;
    w.setWindowTitle("ג.ט.ק. 2019");
    w.addMenu("mnuVarnel", "&דו\"ח");
    // At 15 twips to a pixel, 9120 by 6810 twips is 608 by 454 pixels, the size checked below.
    w.setFixedSizeTwips(9120, 6810);
    ASSERT_TRUE(testsupport::showActive(&w));
    EXPECT_EQ(w.size(), QSize(608, 454));

    auto* page = new QWidget;
    // The QPointer turns null once the page is destroyed, which shows whether removePage deleted
    // it.
    QPointer<QWidget> alive(page);
    QMdiSubWindow* sub = w.showPage(page);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_TRUE(sub->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.currentPage(), page);
    EXPECT_EQ(sub->widget()->geometry().topLeft(), QPoint(0, 0));
    // no child-window buttons in the menu bar, no child caption in the window's
    EXPECT_EQ(w.menuBar()->cornerWidget(Qt::TopLeftCorner), nullptr);
    EXPECT_EQ(w.menuBar()->cornerWidget(Qt::TopRightCorner), nullptr);
    EXPECT_EQ(w.windowTitle(), QString("ג.ט.ק. 2019"));

    w.removePage(page);
    EXPECT_EQ(w.currentPage(), nullptr);
    // Delivering the pending DeferredDelete events lets any deletion scheduled with deleteLater
    // finish before alive is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST(MdiWindow, AMaximisedWindowGoesBackToItsSize) {
    testsupport::ensureApp();
    MdiWindow w;
    w.setFixedSizeTwips(9120, 6810);
    ASSERT_TRUE(testsupport::showActive(&w));
    w.setWindowState(Qt::WindowMaximized);
    // QTRY_VERIFY keeps processing events until the window leaves the maximised state, since it
    // does not leave at once.
    QTRY_VERIFY(!(w.windowState() & Qt::WindowMaximized));
    EXPECT_EQ(w.size(), QSize(608, 454));
}

TEST(MdiWindow, CloseHandlerCanKeepTheWindowOpen) {
    testsupport::ensureApp();
    MdiWindow w;
    bool allow = false;
    int asked = 0;
    // Each close asks the handler; returning false keeps the window open, so asked ends at 2 after
    // the two close calls.
    w.setCloseHandler([&] { ++asked; return allow; });
    ASSERT_TRUE(testsupport::showActive(&w));
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.QWidget::isVisible());
    allow = true;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(asked, 2);
}
