// The interface every result page implements, in every program of the family
// that shows a computed result page by page. A result controller holds its pages
// through it and drives them with these five operations, in this slot order.
//
// The print engine of the running print job is handed to PrintScreen by the
// controller, so a page never reads a program-wide printer; each program names
// its own engine (the annual return's clsPrint, the betterment tax's print
// engine) as the template argument.
//
// The bodies are empty: a page overrides what it does. A page without a form
// (in tests, or before the window layer has put its screens in) shows nothing.
#pragma once

namespace lib {

template <class PrintEngine>
class OutputScreen {
public:
    using Engine = PrintEngine;

    virtual ~OutputScreen() = default;
    virtual void ShowScreen() {}   // load the page's form, fill it (Var2Map), show it
    virtual void HideScreen() {}   // unload the page's form
    virtual void Var2Map() {}      // copy the page's numbers into its form
    // Print the page's section on the running job.
    virtual void PrintScreen(PrintEngine& printer) { (void)printer; }
    virtual void ClearCalc() {}    // set the page's numbers to 0
};

// A result page whose numbers (Values) the computation fills: ClearCalc sets
// the part it computes afresh (Cleared, all of Values unless told) back to 0.
template <class PrintEngine, class Values, class Cleared = Values>
class ComputedPage : public OutputScreen<PrintEngine>, public Values {
public:
    void ClearCalc() override { static_cast<Cleared&>(*this) = Cleared{}; }
};

}  // namespace lib
