// Result pages 6 to 8 on screen: each page object with its form (frmCZikuim,
// frmCTashlumim, frmCBL). The main window puts them into the result
// controller's slots at start-up, before any computation.
#pragma once

#include <memory>

#include "annual/results/pages/CTashlumim.h"
#include "annual/results/pages/CZikuim.h"
#include "annual/results/ui/ResultScreens.h"

namespace annual {

// Page 6, the tax credits, on frmCZikuim: only the rows that hold something,
// closed up.
class CZikuimScreen : public PageScreen<CZikuim> {
public:
    explicit CZikuimScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 6) {}

protected:
    ResultForm* build() override;
    resultrows::Layout layout() const override;
};

// Page 7, the payments on account, on frmCTashlumim: every row, titled with
// the tax year.
class CTashlumimScreen : public PageScreen<CTashlumim> {
public:
    explicit CTashlumimScreen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), 7) {}

protected:
    ResultForm* build() override;
    resultrows::Layout layout() const override;
};

// Puts the screens of pages 6 to 8 into the controller's slots (their numbers
// start at 0: call it before computing).
void installResultScreens6to8(NishumOutput& out, std::shared_ptr<const ResultUi> ui);

// The screens of all eight pages: installResultScreens1to5 and
// installResultScreens6to8 with the same link to the main window.
void installResultScreens(NishumOutput& out, std::shared_ptr<const ResultUi> ui);

}  // namespace annual
