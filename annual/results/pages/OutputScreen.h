// The interface every result page of the annual return implements: the shared
// result-page interface with the annual return's print engine handed to
// PrintScreen. The result controller holds its eight pages through it. Every
// page clears its numbers; the printing of a page and the screens of the window
// layer override the other four.
#pragma once

#include "lib/OutputScreen.h"

namespace annual {

class clsPrint;

using OutputScreen = lib::OutputScreen<clsPrint>;

// A result page whose numbers (Values) the computation fills: ClearCalc sets
// the part it computes afresh (Cleared, all of Values unless told) back to 0.
template <class Values, class Cleared = Values>
class ComputedPage : public OutputScreen, public Values {
public:
    void ClearCalc() override { static_cast<Cleared&>(*this) = Cleared{}; }
};

}  // namespace annual
