// Result pages 2 to 7 of the 1999-2003 returns on screen, each page object with
// its form (frmCHacnasot, frmCNikuim, frmCHishuv, frmCMeyuchad, frmCZikuim,
// frmCTashlumim); pages 1 and 8 are the return programs' shared summary and
// national-insurance screens. The main window puts them into the result
// controller's slots at start-up, before any computation.
#pragma once

#include <memory>

#include "multiyear/results/NishumOutput.h"
#include "taxreturn/results/ui/ResultScreens.h"

namespace multiyear {

using taxreturn::PageScreen;
using taxreturn::ResultForm;
using taxreturn::ResultUi;

#define MULTIYEAR_RESULT_SCREEN(Page, pageNo)                                                                \
    class Page##Screen : public PageScreen<Page> {                                                            \
    public:                                                                                                   \
        explicit Page##Screen(std::shared_ptr<const ResultUi> ui) : PageScreen(std::move(ui), pageNo) {}     \
                                                                                                              \
    protected:                                                                                                \
        ResultForm* build() override;                                                                         \
        taxreturn::resultrows::Layout layout() const override;                                                \
    };

// Page 2, incomes at regular rates, on frmCHacnasot.
MULTIYEAR_RESULT_SCREEN(CHachnasot, 2)
// Page 3, allowed deductions, on frmCNikuim.
MULTIYEAR_RESULT_SCREEN(CNikuim, 3)
// Page 4, tax by bracket with the year's rates, on frmCHishuv.
MULTIYEAR_RESULT_SCREEN(CHishuv, 4)
// Page 5, special-rate income, on frmCMeyuchad (it scrolls when all its rows show).
MULTIYEAR_RESULT_SCREEN(CMeyuchad, 5)
// Page 6, the credits with the value of a point of the year, on frmCZikuim.
MULTIYEAR_RESULT_SCREEN(CZikuim, 6)
// Page 7, the payments on account, titled with the tax year, on frmCTashlumim.
MULTIYEAR_RESULT_SCREEN(CTashlumim, 7)

#undef MULTIYEAR_RESULT_SCREEN

// Puts the screens of all eight pages into the controller's slots (their
// numbers start at 0: call it before computing). ui names the open return's
// tax year (ResultUi with a yearNow).
void installResultScreens(NishumOutput& out, std::shared_ptr<const ResultUi> ui);

}  // namespace multiyear
