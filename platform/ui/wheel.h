// The mouse wheel in every window of the programs.
//
//  - The wheel never changes a value the user did not pick: over a list box
//    (a drop-down list, a combo box whose text can be typed) that is closed
//    and over a tab strip (its tabs are turned by a click or a key only),
//    whether or not it has the keyboard, and over any other value box (a spin
//    box, a date box, a slider) that does not have the keyboard, the value
//    stays as it is, and the keyboard stays where it was (the wheel does not
//    enter the box, nor leave the box that has the keyboard).
//  - The wheel there scrolls what holds the box, as it does over a blank spot
//    of the same place: the page's scroll area, or a grid whose rows scroll
//    by a scroll bar of their own beside them. Scrolling such a grid shows
//    other rows in the same boxes, so the values on the page must stand first
//    (valuesStand): a refusal stops the scroll.
//  - An open list scrolls its own entries; a spin box, date box or slider
//    that has the keyboard steps its value as it does by the arrow keys.
#pragma once

class QScrollBar;
class QWheelEvent;
class QWidget;

namespace plat::ui {

// From now on, in every window of the program, the wheel follows the rules
// above. Once; more calls change nothing.
void keepValuesFromTheWheel();

// A grid of boxes whose rows scroll by a scroll bar of its own beside them
// (`bar`): the wheel turned anywhere over the grid (`e`, as it reached
// `over`, a widget of the grid), over a box that takes no wheel of its own (a
// text or date box, whether or not it has the keyboard), a number or a
// heading, scrolls the rows as it does over the bar. Other rows come into the
// same boxes, so the values of the window must stand first (valuesStand): a
// refusal stops the scroll. No value of a box changes. True when the bar took
// the turn.
bool turnRowsBar(QScrollBar* bar, QWidget* over, const QWheelEvent& e);

}  // namespace plat::ui
