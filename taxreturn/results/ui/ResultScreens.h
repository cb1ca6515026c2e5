// The return programs' shared result pages on screen: page 1, the summary
// (frmCMain), and page 8, the national-insurance estimate (frmCBL), each page
// object with its form. A program puts them into the result controller's
// slots at start-up, before any computation.
#pragma once

#include <memory>

#include "taxreturn/results/CBL.h"
#include "taxreturn/results/CMain.h"
#include "taxreturn/results/ui/ResultForms.h"

namespace taxreturn {

// Page 1, the summary, on frmCMain: detail buttons to pages 2 to 7 and the
// date of the interest computation.
class CMainScreen : public PageScreen<CMain> {
public:
    explicit CMainScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 1) {}

    // Enter in the interest-date box (or a date picked beside it): a valid date
    // recomputes the interest to it and refills the page; a recomputation
    // refused (a figure beyond its range) leaves the figures and the date as
    // they were and says what exceeded, under the program's title; another
    // text but the empty box is refused with a message and the focus stays in the box.
    void RibitDateEnter();
    // The same, for a date typed and then left (Tab, a click) or acted on
    // (a key, a button, a menu command of the page): nothing when the box
    // shows the date in force; an emptied box shows that date again. False
    // when the date was refused, or its recomputation (its message told).
    bool actOnRibitDate();

protected:
    ResultForm* build() override;
    resultrows::Layout layout() const override;
};

// Page 8, the national-insurance estimate, on frmCBL: every row, with the
// year's rates in the captions.
class CBLScreen : public PageScreen<CBL> {
public:
    explicit CBLScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 8) {}

protected:
    ResultForm* build() override;
    resultrows::Layout layout() const override;
};

}  // namespace taxreturn
