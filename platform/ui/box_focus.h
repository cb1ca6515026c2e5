// How the family's entry boxes take and give up the keyboard, in every program.
//
//  - A box is entered when the user or the program puts the keyboard in it:
//    Tab, Backtab, a click, Enter, the program going on to the next box, a
//    page turned, a return from the results or a list, or the keyboard put
//    back on a box whose value was refused. The box is then drawn entered as
//    its page draws it (its focus colours, its text selected).
//  - The keyboard that only comes back (from a menu, a popup, a message, a
//    dialog or another window) to the box that had it enters nothing: no
//    selection, no check, no mark; the caret stays where the user left it.
//  - In each window one box at a time is drawn as entered: the one with the
//    keyboard. Entering a box draws the one entered before it as left,
//    whatever took the keyboard away from it (a refusal, a message, a page
//    turn, another window).
//  - A box left for another box of its window is checked once the keyboard
//    has settled, unless the keyboard has come back to it meanwhile. Until the
//    check has answered, the box the keyboard went on to is not entered: a
//    refusal shows only the refused box marked while its message is up, and
//    after it the keyboard is back in the refused box, entered. Every refusal
//    of a box (on leaving it, before a save, before a computation) goes
//    through refuse().
//  - A box the user is not typing in shows its text from its start (the
//    right edge of a Hebrew text), with nothing selected, however the text
//    came (an opened case, a leave, a page turn). The box being typed in
//    scrolls with its caret.
//  - A click on a place that takes no input (a blank spot of a page, a
//    caption, a heading, a frame, a box that is greyed out) leaves the
//    keyboard, the caret and the entered look in the box that has them.
//  - A key pressed in an open list (a drop-down list's, a popup's) is the
//    list's: Escape closes the list only, Enter chooses its entry; the form
//    or dialog under it sees neither.
#pragma once

#include <QFocusEvent>
#include <functional>

class QLineEdit;
class QWidget;

namespace plat::ui {

// Whether a focus change only lends the keyboard to a menu, a popup, a
// message or another window, or gives it back from one.
bool keyboardOnlyLent(Qt::FocusReason reason);

// From now on the box (the widget that takes the keyboard) is entered and
// left by the rules above: `enter` draws it entered, told how the keyboard
// came (Qt::OtherFocusReason when the program put it back after a refusal);
// `drawLeft` draws it as left (its normal colours). Once for each box.
void followEntering(QWidget* box, std::function<void(Qt::FocusReason how)> enter,
                    std::function<void()> drawLeft = {});

// The box is followed no more (its owner is going: nothing is drawn on it as
// it goes).
void stopFollowing(QWidget* box);

// Called as the keyboard leaves `box` for another control of its window:
// `check` runs once the keyboard has settled there, unless it has come back
// to the box meanwhile. It shows its own refusal (through refuse) and answers
// whether the value stands; the box the keyboard went to is entered only
// then.
void checkOnLeaving(QWidget* box, std::function<bool()> check);

// Runs a check of the box's value that shows its own refusal (a check before
// a save or a computation): while it runs, the box the keyboard goes to is
// not entered; a refusal puts the keyboard back in the box, entered, as
// refuse does. Answers whether the value stands.
bool checkBox(QWidget* box, const std::function<bool()>& check);

// From now on, before any action of the box's window (see valuesStand),
// `check` runs while the box has the keyboard: it checks the value as typed
// (no warning that only warns), shows its own refusal and answers whether the
// value stands. Once for each box; a later call replaces the check.
void checkBeforeActions(QWidget* box, std::function<bool()> check);

// Before an action reads or changes what a window shows (a button, the
// toolbar, a menu command, a key, a page turned, a grid scrolled, a list,
// print, compute, save, new, exit): the check waiting for a box just left
// runs now, then the check of the box with the keyboard (checkBeforeActions).
// False on a refusal: the box's own message was shown, the keyboard is back in
// the box with its text selected, and the action must not run.
// `window` is the window the action belongs to, whatever window is active as
// it runs (a question just closed leaves none active for a while under a
// window manager; a dialog may stand over it). Null: the active window, or,
// when none is, every window the program shows.
// One refusal an action: once a value of the window was refused (by this
// check or any other through checkBox), every later check of the same action
// (a command that checks again, a check nested in another) answers false
// with no second message, until the program is back to take the user's next
// action. A check that told the user of its value at the box (a warning a
// page gives through refuse, though the value may stand) stops the action as
// a refusal does: the keyboard is in the box, and the next action goes on
// (the page does not warn of the same text twice).
bool valuesStand(QWidget* window = nullptr);

// From now on, in every window of the program, the user's actions that do not
// pass through a command (a click on a button, a scroll bar of its own, a
// list or a tab, the wheel over such a scroll bar, a page key, an F-key, a
// Ctrl key, a key that turns a tab (Ctrl+Tab in a tab's page, an arrow on a
// tab strip), a button's Alt key) first let the values stand: a refusal stops
// them. Every tab widget shown from then on turns, wherever the keyboard is
// in it (a box of its page, its strip), by the keys of a tab widget: Ctrl+Tab
// and Ctrl+Page Down to the next tab, Ctrl+Shift+Tab and Ctrl+Page Up to the
// one before, round the strip; the values stand first. Once; more calls
// change nothing.
void checkValuesBeforeActions();

// Refuses the value of a box: no other box of its window is drawn entered
// (marked or with a selection) while `tell` draws the box refused and shows
// the message; then the keyboard is back in the box, entered.
void refuse(QWidget* box, const std::function<void()>& tell);

// While the `enter` of a box runs (followEntering): whether the keyboard was
// put back in it after its value was refused. Such a box is entered with its
// whole text selected, a masked box too, so that the first key typed replaces
// the refused value.
bool enteringAfterRefusal(const QWidget* box);

// Selects the whole text of the box once the events of its entering have run,
// if the keyboard is still in it (or is kept for it while its window is not
// the active one).
void selectWhenSettled(QLineEdit* box);

// Whether the user is typing in the box: the keyboard is in it, or lent from
// it and coming back to it.
bool typingIn(const QLineEdit* box);

// From now on the box shows its text from its start whenever the user is not
// typing in it (once for each box; more calls change nothing).
void showTextFromStart(QLineEdit* box);

// From now on, in every window of the program, a click on a place that takes
// no input leaves the keyboard in the control that has it (once; more calls
// change nothing). Without it the page or the window holding the control
// would take the keyboard on such a click and show nothing of it.
void keepKeyboardOnBlankClicks();

// Whether `o` (a widget a key went to) is part of an open list or popup,
// whose keys are its own.
bool inOpenList(const QObject* o);

}  // namespace plat::ui
