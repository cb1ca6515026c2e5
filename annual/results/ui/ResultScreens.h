// Result pages 1 to 5 on screen: each page object with its form (frmCMain,
// frmCHacnasot, frmCNikuim, frmCHishuv, frmCMeyuchad). The main window puts
// them into the result controller's slots at start-up, before any computation.
#pragma once

#include <memory>

#include "annual/results/pages/CHachnasot.h"
#include "annual/results/pages/CHishuv.h"
#include "annual/results/pages/CMain.h"
#include "annual/results/pages/CMeyuchad.h"
#include "annual/results/pages/CNikuim.h"
#include "annual/results/ui/ResultForms.h"

namespace annual {

// Page 1, the summary, on frmCMain: detail buttons to pages 2 to 7 and the
// date of the interest computation.
class CMainScreen : public PageScreen<CMain> {
public:
    explicit CMainScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 1) {}

    // Enter in the interest-date box (or a date picked beside it): a valid date
    // recomputes the interest to it and refills the page; another text but the
    // empty box is refused with a message and the focus stays in the box.
    void RibitDateEnter();

protected:
    ResultForm* build() override;
    results::Layout layout() const override;
};

// Page 2, incomes at regular rates, on frmCHacnasot.
class CHachnasotScreen : public PageScreen<CHachnasot> {
public:
    explicit CHachnasotScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 2) {}

protected:
    ResultForm* build() override;
    results::Layout layout() const override;
};

// Page 3, allowed deductions, on frmCNikuim.
class CNikuimScreen : public PageScreen<CNikuim> {
public:
    explicit CNikuimScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 3) {}

protected:
    ResultForm* build() override;
    results::Layout layout() const override;
};

// Page 4, tax by bracket, on frmCHishuv.
class CHishuvScreen : public PageScreen<CHishuv> {
public:
    explicit CHishuvScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 4) {}

protected:
    ResultForm* build() override;
    results::Layout layout() const override;
};

// Page 5, special-rate income, on frmCMeyuchad.
class CMeyuchadScreen : public PageScreen<CMeyuchad> {
public:
    explicit CMeyuchadScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 5) {}

protected:
    ResultForm* build() override;
    results::Layout layout() const override;
};

// Puts the screens of pages 1 to 5 into the controller's slots (their numbers
// start at 0: call it before computing).
void installResultScreens1to5(NishumOutput& out, std::shared_ptr<const ResultUi> ui);

}  // namespace annual
