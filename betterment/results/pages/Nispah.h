// The self-assessment attachment to form 7002 ("נספח למש"ח"): the deal's sale
// (section א), the purchase-value tables and the gain (section ב) with the
// linear-split help figures, the tax by period (section ג), the tax payable
// (section ד) with remarks and signature, and the spread page. It is printed on
// a job of the program's print engine, from the deal's pages and the records
// of a fresh computation; it computes only a few sums, shares and day counts.
#pragma once

#include <array>
#include <functional>

#include "betterment/calc/Records.h"
#include "betterment/calc/mdlFunctions.h"
#include "betterment/deal/pages/IS2.h"
#include "betterment/deal/pages/IS4.h"
#include "betterment/deal/print/clsPrint.h"

namespace betterment {

// What the attachment reads: the deal's pages 1 and 3, the records and the
// shared values of the computation, and the computation itself, run first so
// that the attachment reflects the deal as it now stands.
struct NispahSource {
    const IS2Data& is2;
    const IS4Data& is4;
    const ShevResults& out;
    const mdlFunctions& st;
    std::function<void()> CalcIska;  // recomputes into `out` and `st`; none: the records as they are
};

// The loss set off, split by its kind, and the expropriation credit, as the
// attachment takes them from the results before it prints.
struct NispahValues {
    // (0) to (3) a business loss: against the taxable inflationary amount, the
    // inflationary amount, the real gain, in all; (4) to (7) the same for a
    // capital loss. With both kinds marked the capital loss is the one kept.
    std::array<double, 8> LossSplit{};
    double HafkaaCredit = 0;  // minus the tax payable of an expropriation, else 0
};
NispahValues NispahPreamble(const IS2Data& is2, const IS4Data& is4, const ShevResults& out);

// Prints the attachment as one document on `prn` (a fresh engine). A refusal
// of the computation, a failed letterhead, a printer fault or any other fault
// is shown once (a printer fault as the missing-printer message) and abandons
// the job, so that no half document reaches the printer; false then.
bool DoPrintNispah(clsPrint& prn, const NispahSource& src);

// The day counts of the linear split of one purchase's real gain, from the
// purchase to the sale: before the start day (07/11/2001), from it to the
// change date (01/01/2012), after the change date, and in all (never clamped;
// the three parts are 0 when negative).
struct LinearDays {
    int32_t before = 0, toChange = 0, after = 0, total = 0;
};
LinearDays LinearSplitDays(plat::Date purchase, plat::Date sale);

}  // namespace betterment
