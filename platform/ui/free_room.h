// The free stretch beside a control on its row: how far it may grow to the
// left and to the right before it comes too near what the eye sees beside it
// (the text of a label where it is drawn, not its whole box; any other shown
// control whole; the edges of its container, and a gap inside the frame of a
// group box).
#pragma once

#include <QRect>

class QLabel;
class QWidget;

namespace plat::ui {

// Blank pixels kept between a control that grows and what stands beside it.
inline constexpr int kGrowGap = 6;

// How the free room beside a control is sought.
struct FreeRoomRule {
    // Blank pixels kept short of the texts and controls beside it.
    int gap = kGrowGap;
    // The labels beside it taken with their texts whole at their design size
    // (the size before the forms' fitting drew them smaller), however far past
    // their boxes they run: for labels that all grow at once, each keeping
    // clear of where the texts beside it will stand. Otherwise a label's text
    // is taken where it is drawn now, within its box.
    bool wholeTexts = false;
};

// The columns of its parent from `first` to `last` that the control may take
// on its row, keeping the rule's gap short of the texts and controls beside
// it (a control already reaching past them keeps its own edge).
struct FreeStretch {
    int first, last;
};
FreeStretch freeStretchBeside(const QWidget* control, const FreeRoomRule& rule = {});

// Widens a control towards `wanted` pixels into the free stretch beside it
// only: first to the right, then to the left; it never narrows below its
// present width. Returns the new geometry (not applied).
QRect widenedIntoFreeRoom(const QWidget* control, int wanted, int gap = kGrowGap);

// Widens a label by up to `more` pixels into the free stretch beside it, away
// from the edge its text is aligned to (half of it each way when its text is
// centred), so that its text stays where it stood. Returns the new geometry
// (not applied).
QRect grownFromItsAlignment(const QLabel* label, int more, const FreeRoomRule& rule = {});

}  // namespace plat::ui
