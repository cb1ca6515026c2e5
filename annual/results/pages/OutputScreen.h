// The interface every result page of the annual return implements: the shared
// result-page interface with the annual return's print engine handed to
// PrintScreen. The result controller holds its eight pages through it. Every
// page clears its numbers; the printing of a page and the screens of the window
// layer override the other four.
#pragma once

#include "annual/frame/pages/PageKit.h"
#include "lib/OutputScreen.h"

namespace taxreturn {
class clsPrint;
}  // namespace taxreturn

namespace annual {

using OutputScreen = lib::OutputScreen<clsPrint>;

template <class Values, class Cleared = Values>
using ComputedPage = lib::ComputedPage<clsPrint, Values, Cleared>;

}  // namespace annual
