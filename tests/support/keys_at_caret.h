// What a user at a real display does between two keys of a box: saves with
// Ctrl+S and answers the message with Enter, or opens a menu with the mouse
// and closes it with Escape. The keyboard comes back to the box where it was
// left: the next key goes in at the caret, not over a selection. And the
// boxes a window draws as entered after such a round: only the one with the
// keyboard.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/path_text.h"
#include "tests/support/real_display.h"

namespace testsupport {

// Keys sent to the display without waiting for them: the program goes on at
// once when the message they answer closes, as it does for a user.
inline bool sendKeysLater(const QStringList& keys) {
    QStringList args{"key", "--clearmodifiers"};
    args += keys;
    return QProcess::startDetached(QStringLiteral("xdotool"), args);
}

// A message box still up when a test has waited long enough for it: closed
// by the program, as its Escape would, so that a failing test ends instead
// of waiting for an answer that never comes.
inline bool closeMessageLeftUp() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return false;
    QAbstractButton* b = box->escapeButton();
    if (!b) b = box->defaultButton();
    if (b)
        b->click();
    else
        box->done(0);
    return true;
}

// Answers the next message box that stands active on the display with `keys`
// (within the patience of a test), or with a click of the real mouse on its
// default button when `keys` is {"click"}; `answered` tells whether it came.
// `during` runs once the box stands there, before it is answered (to look at
// the window under it). A message that shows but never takes the keyboard
// is closed after the patience, unanswered.
inline void answerMessageWith(QWidget* owner, QStringList keys, std::shared_ptr<bool> answered,
                              std::function<void()> during = {}) {
    auto* timer = new QTimer(owner);
    auto tries = std::make_shared<int>(0);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, keys, answered, during] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible() && QApplication::activeWindow() == box) {
            timer->stop();
            timer->deleteLater();
            if (during) during();
            if (keys == QStringList{QStringLiteral("click")}) {
                QAbstractButton* b = box->defaultButton() ? box->defaultButton() : box->escapeButton();
                const QPoint g = b ? b->mapToGlobal(b->rect().center()) : QPoint();
                pointerOff(g);
                *answered = b && QProcess::startDetached(QStringLiteral("xdotool"),
                                                         {"mousemove", "--sync", QString::number(g.x()),
                                                          QString::number(g.y()), "click", "1"});
            } else {
                *answered = sendKeysLater(keys);
            }
        } else if (++*tries > kPatience / 50) {
            timer->stop();
            timer->deleteLater();
            closeMessageLeftUp();
        }
    });
    timer->start();
}

// A key on the real keyboard, and Enter on the message it brings up (or the
// keys of `answer`); false when no message came. `during` runs while the
// message stands there.
inline bool keyAndAnswer(QWidget* window, const char* key, std::function<void()> during = {},
                         const QStringList& answer = {"Return"}) {
    auto answered = std::make_shared<bool>(false);
    answerMessageWith(window, answer, answered, std::move(during));
    if (!realKeys({key})) return false;
    actionOver();
    return *answered;
}

// What Ctrl+C on a message box puts on the clipboard: its title, its text as
// the program gave it and its buttons as they are read, between rules, as
// the desktop's own boxes copy theirs; without the invisible marks of
// direction around the paths it names.
inline QString copiedMessage(const QString& title, const QString& text, const QString& buttons = "אישור") {
    const QString rule = QStringLiteral("---------------------------\n");
    const QString copied = rule + title + '\n' + rule + text + '\n' + rule + buttons + QStringLiteral("   \n") + rule;
    return QString::fromStdString(plat::sys::withoutDirectionMarks(copied.toStdString()));
}

// Ctrl+S on the real keyboard, and Enter on the message that tells the save.
inline bool saveAndAnswer(QWidget* window) { return keyAndAnswer(window, "ctrl+s"); }

// Tab out of a box, and Enter on the refusal that follows; false when no
// message came.
inline bool tabIntoRefusal(QWidget* window, std::function<void()> during = {}) {
    return keyAndAnswer(window, "Tab", std::move(during));
}

// A menu of the bar (the first, or the one whose title reads `title`) opened
// with the real mouse and closed with one Escape, as the user does; false
// when it did not open.
inline bool openAndCloseMenu(QMenuBar* bar, const QString& title = {}) {
    if (!bar || bar->actions().isEmpty()) return false;
    QAction* menu = bar->actions().first();
    for (QAction* a : bar->actions())
        if (!title.isEmpty() && a->text().remove('&') == title) menu = a;
    if (!realClick(bar, bar->actionGeometry(menu).center())) return false;
    const bool opened = menu->menu() && waitUntil([menu] { return menu->menu()->isVisible(); });
    if (!realKeys({"Escape"})) return false;
    actionOver();
    return opened;
}

// Clicks into `box` where it is drawn and types `first` at its end; `typed`
// is the box's text then.
inline void clickAndTypeAtTheEnd(QLineEdit* box, const QString& first, QString& typed) {
    ASSERT_TRUE(realClick(box, box->contentsRect().center()));
    ASSERT_TRUE(box->hasFocus());
    ASSERT_TRUE(realKeys({"End"}));
    ASSERT_TRUE(realType(first));
    typed = box->text();
    ASSERT_TRUE(typed.endsWith(first)) << typed.toStdString();
}

// Types `first` at the end of `box` (clicked into where it is drawn), then a
// digit after the save and its message, and another after a menu: each key
// goes in at the caret. `save` is false for a window whose save is not tried.
inline void expectKeysAtTheCaret(QWidget* window, QMenuBar* bar, QLineEdit* box, const QString& first,
                                 bool save = true, const QString& menu = {}) {
    QString expected;
    clickAndTypeAtTheEnd(box, first, expected);
    if (::testing::Test::HasFatalFailure()) return;
    if (save) {
        ASSERT_TRUE(saveAndAnswer(window));
        ASSERT_TRUE(realType("7"));
        expected += "7";
        EXPECT_EQ(box->text(), expected) << "after the save's message";
        EXPECT_TRUE(box->hasFocus());
    }
    ASSERT_TRUE(openAndCloseMenu(bar, menu));
    EXPECT_NE(QApplication::focusWidget(), bar) << "the menu bar kept the keyboard after one Escape";
    ASSERT_TRUE(realType("8"));
    expected += "8";
    EXPECT_EQ(box->text(), expected) << "after a menu closed with one Escape";
}

// The name a test gives a box: its own, or that of the field holding it.
inline std::string boxName(const QLineEdit* b) {
    return (b->objectName().isEmpty() && b->parentWidget() ? b->parentWidget()->objectName() : b->objectName())
        .toStdString();
}

// The shown boxes of `window` drawn as entered, in the focus colours
// (`entered` tells) or with their text selected, but `except`.
inline std::vector<std::string> drawnEntered(QWidget* window, const std::function<bool(QLineEdit*)>& entered,
                                             const QWidget* except = nullptr) {
    std::vector<std::string> out;
    for (QLineEdit* b : window->findChildren<QLineEdit*>()) {
        if (!b->isVisible()) continue;
        const QWidget* target = b;
        while (target->focusProxy()) target = target->focusProxy();
        if (target == except) continue;
        if (b->hasSelectedText()) out.push_back(boxName(b) + " shows \"" + b->selectedText().toStdString() + "\" selected");
        if (entered(b)) out.push_back(boxName(b) + " is in the focus colours");
    }
    return out;
}

// The boxes of `window` drawn as entered, in the focus colours (`entered`
// tells) or with their text selected, that do not have the keyboard.
inline std::vector<std::string> enteredWithoutKeyboard(QWidget* window, const std::function<bool(QLineEdit*)>& entered) {
    return drawnEntered(window, entered, QApplication::focusWidget());
}

// The box with the keyboard, drawn entered: its name, and what of it is not
// (empty when all is well): the focus colours (`entered` tells) and the
// whole text selected (`selects`), or, for a masked box, nothing selected
// and the caret at its first place.
inline std::string notDrawnEntered(const std::function<bool(QLineEdit*)>& entered, bool selects = true) {
    auto* b = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!b) return "no box has the keyboard";
    std::string out;
    if (!entered(b)) out += boxName(b) + " is not in the focus colours; ";
    if (selects && b->inputMask().isEmpty() && b->selectedText() != b->displayText())
        out += boxName(b) + " shows \"" + b->selectedText().toStdString() + "\" of \"" + b->displayText().toStdString() +
               "\" selected";
    if (selects && !b->inputMask().isEmpty() && b->selectedText() != b->displayText() &&
        (b->hasSelectedText() || b->cursorPosition() != 0))
        out += boxName(b) + " has its caret at " + std::to_string(b->cursorPosition());
    return out;
}

// F2 pressed on a page of a return program has just computed it: the
// computation page's interest date box has the keyboard, drawn entered, and
// the first key goes into it; a date there refused at Enter comes back
// selected whole, so that the next key replaces it. F2 there goes back to
// the page (`pageShown` tells): a box of the page has the keyboard and is
// drawn entered, and the first key typed goes into it.
inline void expectTheComputationPageAndBackTakeTheFirstKey(QWidget* window, const std::function<bool()>& pageShown) {
    const auto any = [](QLineEdit*) { return true; };
    const auto none = [](QLineEdit*) { return false; };
    {
        SCOPED_TRACE("the computation page");
        EXPECT_EQ(notDrawnEntered(any), "");
        EXPECT_EQ(enteredWithoutKeyboard(window, none), std::vector<std::string>{});
        auto* date = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->objectName().toStdString(), "RibitDate");
        // Typed over the date's first digit, as in every masked box entered.
        const QString before = date->displayText();
        ASSERT_TRUE(realType("3"));
        EXPECT_EQ(date->displayText().toStdString(), ("3" + before.mid(1)).toStdString()) << "the first key";
        ASSERT_TRUE(realKeys({"Home"}));
        ASSERT_TRUE(realType("31022020"));
        std::string message;
        ASSERT_TRUE(keyAndAnswer(window, "Return", [&] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) message = m->text().toStdString();
        }));
        EXPECT_EQ(message, "תאריך לא חוקי");
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(date->selectedText().toStdString(), "31/02/2020");
        ASSERT_TRUE(realType("2"));
        EXPECT_EQ(date->displayText().toStdString(), "2 /  /    ") << "the key after the message";
        // A date the page takes: the actions of the page act on it first.
        ASSERT_TRUE(realType("8022020"));
        EXPECT_EQ(date->displayText().toStdString(), "28/02/2020");
    }
    ASSERT_TRUE(realKeys({"F2"}));
    actionOver();
    ASSERT_TRUE(pageShown()) << "F2 did not go back to the page";
    EXPECT_EQ(notDrawnEntered(any), "");
    EXPECT_EQ(enteredWithoutKeyboard(window, none), std::vector<std::string>{});
    auto* has = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(has, nullptr);
    ASSERT_TRUE(realType("7"));
    EXPECT_EQ(has->text().toStdString(), "7") << "the first key";
}

}  // namespace testsupport
