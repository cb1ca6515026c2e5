// Qubrin's main window on a real display with a window manager, with the
// program's own message boxes, and a user's typing in its boxes there.
#pragma once

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <memory>
#include <string>

#include "betterment/deal/ui/zrvControls.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "tests/betterment_ui/forms_fixture.h"
#include "tests/support/keys_at_caret.h"
#include "tests/support/real_display.h"

namespace betterment::uitest {

struct QubrinOnDisplay : Forms {
    void SetUp() override {
        Forms::SetUp();
        if (HasFatalFailure()) return;
        REQUIRE_REAL_DISPLAY();
        lib::mdlMadad::SetSharedFolder(familyOut());
        plat::sys::setMessages(std::make_shared<plat::ui::QtMessages>());
        plat::ui::installFocusReturn();
        ASSERT_TRUE(testsupport::showActiveOnDisplay(w.get()));
    }
    void TearDown() override {
        plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
        Forms::TearDown();
    }
    // The text box of a field (a text or a masked box), by its name.
    QLineEdit* box(const std::string& name) const {
        QWidget* c = control(name.c_str());
        if (auto* t = qobject_cast<zrvText*>(c)) return t->txt;
        if (auto* m = qobject_cast<zrvMask*>(c)) return m->msk;
        return nullptr;
    }
    // The widget of a toolbar button ("CALC", "SAVE", ...), where the eye sees it.
    QWidget* toolbarButton(const char* key) const { return w->tbTop->widgetForAction(w->button(key)); }
    // A menu of the bar opened with the real mouse, and its entry clicked.
    bool chooseFromMenu(const char* menuName, const char* entryName) {
        QMenuBar* bar = w->menuBar();
        QMenu* menu = bar->findChild<QMenu*>(menuName);
        QAction* entry = w->entry(entryName);
        if (!menu || !entry) return false;
        if (!testsupport::realClick(bar, bar->actionGeometry(menu->menuAction()).center())) return false;
        if (!testsupport::waitUntil([menu] { return menu->isVisible(); })) return false;
        return testsupport::realClick(menu, menu->actionGeometry(entry).center());
    }
    // A field typed into as the user does, on the real keyboard: a click into
    // it, its text selected, the keys typed.
    void typeInto(QLineEdit* b, const QString& text) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(testsupport::realClick(b, b->contentsRect().center()));
        ASSERT_TRUE(testsupport::waitUntil([b] { return b->hasFocus(); }));
        ASSERT_TRUE(testsupport::realKeys({"ctrl+a"}));
        ASSERT_TRUE(testsupport::realType(text));
    }
};

// Qubrin on the display as the user acts on it: every action checks the box
// with the keyboard first, a click on a blank spot leaves the keyboard where
// it is, and a message a failing test left up is closed.
struct QubrinActing : QubrinOnDisplay {
    void SetUp() override {
        QubrinOnDisplay::SetUp();
        if (HasFatalFailure()) return;
        plat::ui::checkValuesBeforeActions();
        plat::ui::keepKeyboardOnBlankClicks();
    }
    void TearDown() override {
        testsupport::closeMessageLeftUp();
        QubrinOnDisplay::TearDown();
    }
};

}  // namespace betterment::uitest
