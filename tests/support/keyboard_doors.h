// The doors by which a click or a key of the user could take the keyboard
// from the box being typed in while nothing on the screen shows it: a click
// on a blank spot of the page, Alt pressed and let go alone. Through each the
// next key goes in at the caret of the box, which is still drawn entered, and
// no other box is.
#pragma once

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/keys_at_caret.h"

namespace testsupport {

// Whether a click on `w` lands on no control that takes input: the page
// itself, a caption, a frame, a rule, a box that is greyed out.
inline bool takesNoInput(const QWidget* w) {
    if (!w) return false;
    if (!w->isEnabled()) return true;
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QGroupBox*>(w) || w->focusPolicy() == Qt::NoFocus ||
           w->focusPolicy() == Qt::ClickFocus;
}

// A point of `page` (in its own coordinates), seen on the screen, where a
// click lands on the page itself or on a caption or frame of it: the page's
// own blank spots first.
inline std::optional<QPoint> blankSpotOf(QWidget* page) {
    QWidget* window = page->window();
    const QRegion seen = page->visibleRegion();
    std::optional<QPoint> caption;
    for (int y = 6; y < page->height(); y += 7)
        for (int x = 6; x < page->width(); x += 7) {
            const QPoint p(x, y);
            if (!seen.contains(p)) continue;
            QWidget* under = window->childAt(page->mapTo(window, p));
            if (under == page) return p;
            if (!caption && under && page->isAncestorOf(under) && takesNoInput(under)) caption = p;
        }
    return caption;
}

// A door the user goes through between two keys.
struct KeyboardDoor {
    const char* name;
    std::function<bool(QWidget* page)> pass;
};

inline std::vector<KeyboardDoor> keyboardDoors() {
    return {
        {"a click on a blank spot of the page",
         [](QWidget* page) {
             const auto at = blankSpotOf(page);
             return at && realClick(page, *at);
         }},
        {"Alt pressed and let go alone", [](QWidget*) { return realKeys({"Alt_L"}); }},
    };
}

// Types `first` at the end of `box` (clicked into where it is drawn), then,
// after each door, a digit: each goes in at the caret; the box keeps the
// keyboard and is drawn entered (`entered` tells), no other box of `window`
// is. `page` is the page the box stands on, whose blank spot is clicked.
inline void expectKeysKeptThroughEachDoor(QWidget* window, QWidget* page, QLineEdit* box, const QString& first,
                                          const std::function<bool(QLineEdit*)>& entered) {
    ASSERT_NE(box, nullptr);
    QString expected;
    clickAndTypeAtTheEnd(box, first, expected);
    if (::testing::Test::HasFatalFailure()) return;
    const bool enteredBefore = entered(box);
    int digit = 2;
    for (const KeyboardDoor& door : keyboardDoors()) {
        SCOPED_TRACE(door.name);
        ASSERT_TRUE(door.pass(page));
        actionOver();
        EXPECT_EQ(QApplication::focusWidget(), box) << "the keyboard left the box";
        const QString typed = QString::number(digit++);
        ASSERT_TRUE(realType(typed));
        expected += typed;
        EXPECT_EQ(box->text(), expected) << "the key did not go in at the caret";
        EXPECT_EQ(entered(box), enteredBefore) << "the box is no longer drawn entered";
        EXPECT_EQ(enteredWithoutKeyboard(window, entered), std::vector<std::string>{});
    }
}

}  // namespace testsupport
