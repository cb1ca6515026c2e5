// The two composite controls of the result pages: the purchase-value table
// of one purchase (ctlRechisha, on the tabs of page 2) and the per-purchase
// summary of the real gain and the inflationary amount (ctlRikuz, page 3).
// Each holds the figures its page hands over and lays its labels out by the
// placing of ControlPlacing.h.
#pragma once

#include <array>

#include "betterment/calc/Records.h"
#include "betterment/deal/records/Rechisha.h"
#include "lib/ResultLayout.h"
#include "platform/ui/form.h"

class QScrollBar;

namespace betterment {

// Carries out placing steps on a form's named controls.
void applyPlacing(plat::ui::FormBase& form, const lib::Layout& steps);

// The screen's face is wider than the one the rows were measured in. A form's
// one-line labels are fitted to the row they stand on: two texts side by side
// keep a gap the eye sees; a text wider than its label takes the free stretch
// beside it, away from the edge it is aligned to, short of the next text, rule
// or frame; what still does not fit is drawn smaller, by the least step, as
// every form of the family fits its captions. Each fitting starts from the
// labels' design places. The labels of a composite control on the form are
// the control's own.
void fitLabels(QWidget& root);

class ctlRechisha : public plat::ui::FormBase, public clsRechisha {
    Q_OBJECT
public:
    static constexpr int kWidth = 10905, kHeight = 6645;
    explicit ctlRechisha(QWidget* parent = nullptr);

    // Fills and lays out the whole control from its figures and lines.
    void VAR2_MAP();
    QScrollBar* nikuyScroll() const { return scroll_; }

    // The smallest size a deduction's caption is drawn at: a text longer than
    // its column holds at that size is cut there with "…" (its tooltip holds
    // it whole).
    static constexpr double kLeastCaptionPoints = 7;

private:
    void scrolled(int v);
    // The deductions' captions, the user's own texts of up to 200
    // characters, kept inside their column.
    void fitDeductionCaptions();
    QScrollBar* scroll_;
};

class ctlRikuz : public plat::ui::FormBase, public clsRikuz {
    Q_OBJECT
public:
    static constexpr int kWidth = 11205, kHeight = 7605;
    explicit ctlRikuz(QWidget* parent = nullptr);

    // The purchase rates of the heads, the split at 31/12/1993 and the number
    // of purchases of the deal, as the page hands them over.
    std::array<double, 3> purchaseRates{};
    double Mekadem93 = 0;
    int gRechishaCnt = 1;

    void VAR2_MAP();
    // Carries out the result page's steps meant for this control, named
    // "sP3_Rikuz." + a part: "Column(i)" whether the column of purchase i
    // shows, "Rows93" whether the taxable part up to 31/12/1993 shows, any
    // other part the text of the control's label of that name ("lblHead(1)",
    // "sP3_SHEVAH(2)", "sP3_SHEVAH_TTL").
    void applyPageSteps(const lib::Layout& steps);
};

}  // namespace betterment
