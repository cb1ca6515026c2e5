// frmCHacnasot: result page 2, incomes at regular rates.
#include "annual/results/pages/ResultPages.h"
#include "annual/results/ui/ResultScreens.h"
#include "taxreturn/results/ui/IncomeForm.h"

namespace annual {

ResultForm* CHachnasotScreen::build() {
    namespace form = taxreturn::incomeform;
    const auto rows = results::hachnasotRows();
    // Each row's caption has its own place; the rows stand at an even pitch
    // and the total a little further down.
    const auto place = [](int k, const results::HachnasotRow& r) {
        return form::RowPlace{r.left, r.width, results::kHachnasotTop + results::kRowPitch * k};
    };
    const int totalTop = results::kHachnasotTop + results::kRowPitch * static_cast<int>(rows.size()) + 200;
    return form::build(rows, place, results::kHachnasotTotalDet, "סה\"כ הכנסה בשיעורי מס רגילים", totalTop);
}

results::Layout CHachnasotScreen::layout() const { return results::layoutHachnasot(*this); }

}  // namespace annual
