// What a user at a real display does between two keys of a box: saves with
// Ctrl+S and answers the message with Enter, or opens a menu with the mouse
// and closes it with Escape. The keyboard comes back to the box where it was
// left: the next key goes in at the caret, not over a selection. And the
// boxes a window draws as entered after such a round: only the one with the
// keyboard.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/real_display.h"

namespace testsupport {

// Keys sent to the display without waiting for them: the program goes on at
// once when the message they answer closes, as it does for a user.
inline bool sendKeysLater(const QStringList& keys) {
    QStringList args{"key", "--clearmodifiers"};
    args += keys;
    return QProcess::startDetached(QStringLiteral("xdotool"), args);
}

// Answers the next message box that stands active on the display with `keys`
// (within ten seconds); `answered` tells whether it came.
inline void answerMessageWith(QWidget* owner, QStringList keys, std::shared_ptr<bool> answered) {
    auto* timer = new QTimer(owner);
    auto tries = std::make_shared<int>(0);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, keys, answered] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible() && QApplication::activeWindow() == box) {
            timer->stop();
            timer->deleteLater();
            *answered = sendKeysLater(keys);
        } else if (++*tries > 200) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// A key on the real keyboard, and Enter on the message it brings up; false
// when no message came.
inline bool keyAndAnswer(QWidget* window, const char* key) {
    auto answered = std::make_shared<bool>(false);
    answerMessageWith(window, {"Return"}, answered);
    if (!realKeys({key})) return false;
    pause(1200);
    return *answered;
}

// Ctrl+S on the real keyboard, and Enter on the message that tells the save.
inline bool saveAndAnswer(QWidget* window) { return keyAndAnswer(window, "ctrl+s"); }

// Tab out of a box, and Enter on the refusal that follows; false when no
// message came.
inline bool tabIntoRefusal(QWidget* window) { return keyAndAnswer(window, "Tab"); }

// The first menu of the bar opened with the real mouse and closed with Escape.
inline bool openAndCloseMenu(QMenuBar* bar) {
    if (!bar || bar->actions().isEmpty()) return false;
    if (!realClick(bar, bar->actionGeometry(bar->actions().first()).center())) return false;
    pause(300);
    if (!realKeys({"Escape"})) return false;
    // The first Escape closes the list; a second leaves the bar, where a
    // desktop keeps it.
    if (QApplication::focusWidget() == bar) realKeys({"Escape"});
    pause(300);
    return true;
}

// Types `first` at the end of `box` (clicked into where it is drawn), then a
// digit after the save and its message, and another after a menu: each key
// goes in at the caret. `save` is false for a window whose save is not tried.
inline void expectKeysAtTheCaret(QWidget* window, QMenuBar* bar, QLineEdit* box, const QString& first,
                                 bool save = true) {
    ASSERT_TRUE(realClick(box, box->contentsRect().center()));
    ASSERT_TRUE(box->hasFocus());
    ASSERT_TRUE(realKeys({"End"}));
    ASSERT_TRUE(realType(first));
    QString expected = box->text();
    ASSERT_TRUE(expected.endsWith(first)) << expected.toStdString();
    if (save) {
        ASSERT_TRUE(saveAndAnswer(window));
        ASSERT_TRUE(realType("7"));
        expected += "7";
        EXPECT_EQ(box->text(), expected) << "after the save's message";
        EXPECT_TRUE(box->hasFocus());
    }
    ASSERT_TRUE(openAndCloseMenu(bar));
    ASSERT_TRUE(realType("8"));
    expected += "8";
    EXPECT_EQ(box->text(), expected) << "after a menu";
}

// The boxes of `window` drawn as entered, in the focus colours (`entered`
// tells) or with their text selected, that do not have the keyboard.
inline std::vector<std::string> enteredWithoutKeyboard(QWidget* window, const std::function<bool(QLineEdit*)>& entered) {
    std::vector<std::string> out;
    QWidget* has = QApplication::focusWidget();
    for (QLineEdit* b : window->findChildren<QLineEdit*>()) {
        if (!b->isVisible()) continue;
        QWidget* target = b;
        while (target->focusProxy()) target = target->focusProxy();
        if (target == has) continue;
        const std::string name = (b->objectName().isEmpty() && b->parentWidget() ? b->parentWidget()->objectName()
                                                                                 : b->objectName())
                                     .toStdString();
        if (b->hasSelectedText()) out.push_back(name + " shows \"" + b->selectedText().toStdString() + "\" selected");
        if (entered(b)) out.push_back(name + " is in the focus colours");
    }
    return out;
}

}  // namespace testsupport
