// frmCHacnasot: result page 2, incomes at regular rates.
#include "multiyear/results/ResultPages.h"
#include "multiyear/results/ui/ResultScreens.h"
#include "taxreturn/results/ui/IncomeForm.h"

namespace multiyear {

namespace {

// The row captions end at the right edge 8550.
constexpr int kCaptionRight = 8550, kCaptionWidth = 4500;
// The tops of the 17 rows, lblDet 0 to 16, indexed by row position; the array needs as many
// entries as hachnasotRows has rows.
constexpr int kRowTops[] = {600,  840,  1080, 1320, 1560, 1800, 2040, 2280, 2520,
                            2760, 3120, 3480, 3720, 4080, 4440, 4800, 5040};
// The total sits 360 below the last row (5040).
constexpr int kTotalTop = 5400;

}  // namespace

ResultForm* CHachnasotScreen::build() {
    namespace form = taxreturn::incomeform;
    const auto place = [](int k, const results::HachnasotRow&) {
        // Every caption spans from 4050 (8550 minus 4500) to the right edge 8550.
        return form::RowPlace{kCaptionRight - kCaptionWidth, kCaptionWidth, kRowTops[k]};
    };
    // The totals line takes lblDet 17, after the rows.
    return form::build(results::hachnasotRows(), place, results::kHachnasotTotalDet, results::kHachnasotTotal,
                       kTotalTop);
}

// Placing reads this page's own values.
taxreturn::resultrows::Layout CHachnasotScreen::layout() const { return results::layoutHachnasot(*this); }

}  // namespace multiyear
