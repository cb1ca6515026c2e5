// How the family's entry boxes take and give up the keyboard, in every program.
//
//  - A box is entered when the user or the program puts the keyboard in it:
//    Tab, Backtab, a click, Enter, the program going on to the next box, or
//    the keyboard put back on a box whose value was refused. The page then
//    marks it in its focus colours and selects its text, as the page does.
//  - The keyboard that only comes back (from a menu, a popup, a message, a
//    dialog or another window) to the box that had it enters nothing: no
//    selection, no check, no mark; the caret stays where the user left it.
//  - In each window one box at a time is drawn as entered: the one with the
//    keyboard. Entering a box draws the one entered before it as left,
//    whatever took the keyboard away from it (a refusal, a message, a page
//    turn, another window).
//  - A box the user is not typing in shows its text from its start (the
//    right edge of a Hebrew text), with nothing selected, however the text
//    came (an opened case, a leave, a page turn). The box being typed in
//    scrolls with its caret.
#pragma once

#include <QFocusEvent>
#include <functional>

class QLineEdit;
class QWidget;

namespace plat::ui {

// Whether a focus change only lends the keyboard to a menu, a popup, a
// message or another window, or gives it back from one.
bool keyboardOnlyLent(Qt::FocusReason reason);

// A box's focus-in: true when the box is entered (the page marks and selects
// it); false when the keyboard only came back to the box already entered in
// its window. `drawLeft` draws the box as left (its normal colours); it runs
// when the keyboard really leaves the box, or another box of its window is
// entered.
bool enterOnFocusIn(QWidget* box, const QFocusEvent* e, std::function<void()> drawLeft = {});

// A box's focus-out: true when the keyboard really leaves the box (the box is
// then drawn as left); false when it is only lent, and the box keeps its look.
bool leaveOnFocusOut(QWidget* box, const QFocusEvent* e);

// Selects the whole text of the box once the events of its entering have run,
// if the keyboard is still in it then.
void selectWhenSettled(QLineEdit* box);

// Whether the user is typing in the box: the keyboard is in it, or lent from
// it and coming back to it.
bool typingIn(const QLineEdit* box);

// From now on the box shows its text from its start whenever the user is not
// typing in it (once for each box; more calls change nothing).
void showTextFromStart(QLineEdit* box);

}  // namespace plat::ui
