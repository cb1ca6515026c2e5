// frmCZikuim: result page 6, the tax credits. Thirteen rows of credit points
// (value of a point X points = credit) for each spouse, the column heads of
// the payment rows, eight payment rows (paid, allowed, rate, credit), the
// excess credits and the total between green rules. The placing moves every
// row; the design places them one under the other.
#include "annual/results/pages/ResultPages6to8.h"
#include "annual/results/ui/ResultScreens.h"
#include "annual/results/ui/ResultScreens6to8.h"
#include "taxreturn/results/ui/CreditForm.h"

namespace annual {

ResultForm* CZikuimScreen::build() {
    namespace form = taxreturn::creditform;
    // The value of a point reaches a little further left than designed, so
    // that four digits and a separator fit in the program's font. The row
    // captions end 120 twips short of the page's right edge (8880), as the
    // captions of the other result pages do, not on the edge itself.
    constexpr int kCaptionRight = 8880;
    constexpr form::Placing kPlacing{.headLeft = 7560,
                                     .registeredHeadLeft = 4770,
                                     .spouseHeadLeft = 1180,
                                     .underlineSpouseHeads = false,
                                     .underlineRateHeads = false,
                                     .pointCaptionLeft = kCaptionRight - 2280,
                                     .pointCaptionWidth = 2280,
                                     .rateCaptionLeft = kCaptionRight - 1620,
                                     .rateCaptionWidth = 1620,
                                     .valueWiden = 105,
                                     .totalShown = "99",
                                     .autoSized = true};
    return form::build(kPlacing, results::kZikuimTop, results::kRowPitch, results::zikuimPointRows(),
                       results::zikuimPaymentRows(), results::kZikuimExcessDet, results::kZikuimTotalDet);
}

results::Layout CZikuimScreen::layout() const { return results::layoutZikuim(*this, ui().year().NEKUDA); }

void installResultScreens1to5(NishumOutput& out, std::shared_ptr<const ResultUi> ui) {
    out.setMain(std::make_unique<CMainScreen>(ui));
    out.setHachnasot(std::make_unique<CHachnasotScreen>(ui));
    out.setNikuim(std::make_unique<CNikuimScreen>(ui));
    out.setHishuv(std::make_unique<CHishuvScreen>(ui));
    out.setMeyuchad(std::make_unique<CMeyuchadScreen>(ui));
}

void installResultScreens6to8(NishumOutput& out, std::shared_ptr<const ResultUi> ui) {
    out.setZikuim(std::make_unique<CZikuimScreen>(ui));
    out.setTashlumim(std::make_unique<CTashlumimScreen>(ui));
    out.setBL(std::make_unique<CBLScreen>(std::move(ui)));
}

void installResultScreens(NishumOutput& out, std::shared_ptr<const ResultUi> ui) {
    installResultScreens1to5(out, ui);
    installResultScreens6to8(out, std::move(ui));
}

}  // namespace annual
