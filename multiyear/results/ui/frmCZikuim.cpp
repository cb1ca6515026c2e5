// frmCZikuim: result page 6, the tax credits. Twelve rows of credit points
// (value of a point X points = credit) for each spouse, the column heads of the
// percentage rows, ten percentage rows (base, allowed, rate, credit), the
// excess credits and the total between green rules. The placing moves every
// row; the design places them one under the other.
#include "multiyear/results/ResultPages.h"
#include "multiyear/results/ui/ResultScreens.h"
#include "taxreturn/results/ui/CreditForm.h"

namespace multiyear {

ResultForm* CZikuimScreen::build() {
    namespace form = taxreturn::creditform;
    // The row captions end at the right edges 8790 (points) and 8955 (rates).
    constexpr int kCaptionWidth = 2200;
    constexpr form::Placing kPlacing{.headLeft = 7080,
                                     .registeredHeadLeft = 5040,
                                     .spouseHeadLeft = 2160,
                                     .underlineSpouseHeads = true,
                                     .underlineRateHeads = true,
                                     .pointCaptionLeft = 8790 - kCaptionWidth,
                                     .pointCaptionWidth = kCaptionWidth,
                                     .rateCaptionLeft = 8955 - kCaptionWidth,
                                     .rateCaptionWidth = kCaptionWidth,
                                     .valueWiden = 0,
                                     .totalShown = "."};
    return form::build(kPlacing, results::kZikuimTop, results::kRowPitch, results::zikuimPointRows(),
                       results::zikuimPercentRows(), results::kZikuimExcessDet, results::kZikuimTotalDet);
}

taxreturn::resultrows::Layout CZikuimScreen::layout() const {
    return results::layoutZikuim(*this, ui().year().NEKUDA);
}

}  // namespace multiyear
