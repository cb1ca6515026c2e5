// The interface every result page of the return programs implements: the
// shared result-page interface with the return programs' print engine handed
// to PrintScreen. The result controller holds its eight pages through it. Every
// page clears its numbers; the printing of a page and the screens of the window
// layer override the other four.
#pragma once

#include "lib/OutputScreen.h"
#include "taxreturn/pages/PageKit.h"

namespace taxreturn {

class clsPrint;

using OutputScreen = lib::OutputScreen<clsPrint>;

template <class Values, class Cleared = Values>
using ComputedPage = lib::ComputedPage<clsPrint, Values, Cleared>;

}  // namespace taxreturn
