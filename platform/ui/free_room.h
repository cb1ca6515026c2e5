// The free stretch beside a control on its row: how far it may grow to the
// left and to the right before it comes too near what the eye sees beside it
// (the text of a label where it is drawn, not its whole box; any other shown
// control whole; the edges of its container).
#pragma once

#include <QRect>

class QWidget;

namespace plat::ui {

// Blank pixels kept between a control that grows and what stands beside it.
inline constexpr int kGrowGap = 6;

// The columns of its parent from `first` to `last` that the control may take
// on its row, keeping `gap` pixels short of the texts and controls beside it
// (a control already reaching past them keeps its own edge).
struct FreeStretch {
    int first, last;
};
FreeStretch freeStretchBeside(const QWidget* control, int gap = kGrowGap);

// Widens a control towards `wanted` pixels into the free stretch beside it
// only: first to the right, then to the left; it never narrows below its
// present width. Returns the new geometry (not applied).
QRect widenedIntoFreeRoom(const QWidget* control, int wanted, int gap = kGrowGap);

}  // namespace plat::ui
