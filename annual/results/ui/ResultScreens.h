// Result pages 2 to 5 on screen (page 1 is the return programs' shared
// summary): each page object with its form (frmCHacnasot, frmCNikuim,
// frmCHishuv, frmCMeyuchad). The main window puts them into the result
// controller's slots at start-up, before any computation.
#pragma once

#include <memory>

#include "annual/results/pages/CHachnasot.h"
#include "annual/results/pages/CHishuv.h"
#include "annual/results/pages/CMeyuchad.h"
#include "annual/results/pages/CNikuim.h"
#include "annual/frame/pages/PageKit.h"
#include "annual/results/pages/NishumOutput.h"
#include "taxreturn/results/ui/ResultScreens.h"

namespace annual {

// Page 2, incomes at regular rates, on frmCHacnasot.
class CHachnasotScreen : public PageScreen<CHachnasot> {
public:
    explicit CHachnasotScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 2) {}

protected:
    ResultForm* build() override;
    resultrows::Layout layout() const override;
};

// Page 3, allowed deductions, on frmCNikuim.
class CNikuimScreen : public PageScreen<CNikuim> {
public:
    explicit CNikuimScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 3) {}

protected:
    ResultForm* build() override;
    resultrows::Layout layout() const override;
};

// Page 4, tax by bracket, on frmCHishuv.
class CHishuvScreen : public PageScreen<CHishuv> {
public:
    explicit CHishuvScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 4) {}

protected:
    ResultForm* build() override;
    resultrows::Layout layout() const override;
};

// Page 5, special-rate income, on frmCMeyuchad.
class CMeyuchadScreen : public PageScreen<CMeyuchad> {
public:
    explicit CMeyuchadScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 5) {}

protected:
    ResultForm* build() override;
    resultrows::Layout layout() const override;
};

// Puts the screens of pages 1 to 5 into the controller's slots (their numbers
// start at 0: call it before computing).
void installResultScreens1to5(NishumOutput& out, std::shared_ptr<const ResultUi> ui);

}  // namespace annual
