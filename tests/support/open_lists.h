// A drop-down list of a page or a dialog opened on a real display, as a user
// opens it: one Escape closes the list only. The window stays, the keyboard
// stays in the list's box and the next key lands there; Enter on the open
// list chooses the entry under the highlight and the window stays.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/real_display.h"

namespace testsupport {

// Whether the list of the box stands open.
inline bool listOpen(QComboBox* list) { return list->view()->isVisible(); }

// Waits for the list to open or close as the key or click just given asks,
// then for anything else that key would do (close the window) to be done.
inline bool listBecomes(QComboBox* list, bool open) {
    const bool got = waitUntil([&] { return listOpen(list) == open; });
    actionOver();
    return got;
}

// Whether the keyboard is in the box (in its text, for a box one types in).
inline bool keyboardIn(const QComboBox* list) {
    const QWidget* f = QApplication::focusWidget();
    return f && (f == list || f == list->lineEdit());
}

// Where a user clicks to open the list: on the arrow of a box one types in
// (a click on its text puts the caret there), anywhere on another box.
inline QPoint whereTheListOpens(QComboBox* list) {
    if (!list->isEditable()) return list->rect().center();
    QStyleOptionComboBox opt;
    opt.initFrom(list);
    opt.editable = true;
    opt.subControls = QStyle::SC_All;
    return list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, list).center();
}

// The arrow key that moves from the entry shown to another (down, or up from
// the last), and the entry it moves to.
inline std::pair<const char*, int> aMove(const QComboBox* list) {
    const int at = list->currentIndex();
    return at + 1 < list->count() ? std::pair{"Down", at + 1} : std::pair{"Up", at - 1};
}

// The list closed by the Escape (or Enter) just pressed, its window still up
// and the keyboard still in the box.
inline void expectOnlyTheListClosed(QComboBox* list, const QWidget* window, const char* how) {
    SCOPED_TRACE(how);
    EXPECT_FALSE(listOpen(list)) << "the list stayed open";
    EXPECT_TRUE(window->isVisible()) << "the window closed";
    EXPECT_TRUE(keyboardIn(list)) << "the keyboard left the box for "
                                  << (QApplication::focusWidget()
                                          ? QApplication::focusWidget()->objectName().toStdString()
                                          : std::string("nothing"));
}

// The box's list opened with a click where the eye sees the box, closed with
// one Escape; a key typed then lands in the box. Opened again with Alt+Down
// from the keyboard and closed with Escape; opened once more and an entry
// chosen with Enter. `escapeCloses`: a second Escape, on the closed list, is
// the window's own and closes it.
inline void expectOneEscapeClosesOnlyTheList(QComboBox* list, bool escapeCloses) {
    QWidget* window = list->window();
    ASSERT_TRUE(list->isVisible() && list->isEnabled()) << "the list is not shown";
    ASSERT_GT(list->count(), 0) << "the list has no entries";

    ASSERT_TRUE(realClick(list, whereTheListOpens(list)));
    ASSERT_TRUE(listBecomes(list, true)) << "a click did not open the list";
    ASSERT_TRUE(realKeys({"Escape"}));
    listBecomes(list, false);
    expectOnlyTheListClosed(list, window, "Escape on the list opened with a click");
    ASSERT_TRUE(window->isVisible());

    // The next key is the box's.
    if (list->isEditable()) {
        const QString before = list->currentText();
        ASSERT_TRUE(realType("7"));
        EXPECT_EQ(list->currentText().size(), before.size() + 1) << "the key typed did not land in the box";
        EXPECT_TRUE(list->currentText().contains(QLatin1Char('7')));
    } else if (list->count() > 1) {
        const auto [key, to] = aMove(list);
        ASSERT_TRUE(realKeys({key}));
        EXPECT_EQ(list->currentIndex(), to) << "the arrow key did not choose the next entry";
    }
    EXPECT_TRUE(keyboardIn(list)) << "the key typed took the keyboard from the box";
    EXPECT_TRUE(window->isVisible());

    ASSERT_TRUE(realKeys({"alt+Down"}));
    ASSERT_TRUE(listBecomes(list, true)) << "Alt+Down did not open the list";
    ASSERT_TRUE(realKeys({"Escape"}));
    listBecomes(list, false);
    expectOnlyTheListClosed(list, window, "Escape on the list opened with Alt+Down");
    ASSERT_TRUE(window->isVisible());

    // Enter on the open list chooses the entry the arrow key went to.
    ASSERT_TRUE(realKeys({"alt+Down"}));
    ASSERT_TRUE(listBecomes(list, true));
    const int chosen = list->count() > 1 ? aMove(list).second : list->currentIndex();
    if (list->count() > 1) {
        ASSERT_TRUE(realKeys({aMove(list).first}));
    }
    ASSERT_TRUE(realKeys({"Return"}));
    listBecomes(list, false);
    expectOnlyTheListClosed(list, window, "Enter on the open list");
    EXPECT_EQ(list->currentIndex(), chosen) << "Enter did not choose the entry";
    if (!window->isVisible()) return;

    if (escapeCloses) {
        ASSERT_TRUE(realKeys({"Escape"}));
        EXPECT_TRUE(waitUntil([&] { return !window->isVisible(); }))
            << "a second Escape left the window open";
    }
}

}  // namespace testsupport
