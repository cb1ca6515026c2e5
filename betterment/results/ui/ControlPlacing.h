// The placing of the two composite controls of the result pages, worked out
// without any window: the purchase-value table of one purchase (ctlRechisha)
// and the per-purchase summary of the real gain (ctlRikuz). Each gives the
// steps on its named labels (text, top in twips, shown or hidden) that the
// control carries out; tests read them.
#pragma once

#include <array>
#include <string>

#include "betterment/calc/Records.h"
#include "betterment/deal/records/Rechisha.h"
#include "lib/ResultLayout.h"

namespace betterment {

// ---- the purchase-value table ------------------------------------------------------

// The scroll bar of the deduction lines.
struct NikuyScroll {
    bool visible = false;
    int max = 0;  // the range is 0 to max
    int top = 0, height = 0;  // twips
};

struct RechishaPlacing {
    lib::Layout steps;
    NikuyScroll scroll;
    int totalTop = 0;  // where the total row went
};

// The rows of the purchase-value table of one purchase, 350 twips apart from
// the building row down: a row whose amount is 0 takes no place, up to ten
// deduction lines show (a scroll bar beyond ten), the 12/93 column only for a
// purchase that has it.
RechishaPlacing PlaceRechisha(const clsRechisha& r);
// The ten deduction rows rewritten from line k + v (the scroll bar at v);
// their places stay.
lib::Layout ScrollRechisha(const clsRechisha& r, int v);
// Row k (1 to 10) of the deduction lines from line n, texts only.
lib::Layout NikuyRowTexts(const clsRechisha& r, int k, int n);

// ---- the per-purchase summary ------------------------------------------------------

// The sixteen rows of the summary with their captions and design tops.
struct RikuzRow {
    const char* property;
    lib::OneBased<double, 3> clsRikuz::*values;
    double (clsRikuz::*total)() const;
    const char* captionLabel;
    const char* caption;
    int top;
    bool taxablePart;  // one of the three rows up to 31/12/1993
};
const std::array<RikuzRow, 16>& RikuzRows();

// The heads "רכישה i (rate%)", the values of the purchases of the deal with
// their totals, and the taxable part only when the inflationary amount is
// split at 31/12/1993 (`mekadem93` above 0).
lib::Layout PlaceRikuz(const clsRikuz& z, const std::array<double, 3>& purchaseRates, double mekadem93,
                       int rechishaCnt);
// What of the summary shows: the columns of the purchases the deal has, and
// the taxable part up to 31/12/1993 (of those columns and in total) when on.
lib::Layout RikuzVisibility(const std::array<bool, 3>& columns, bool taxablePart);

}  // namespace betterment
