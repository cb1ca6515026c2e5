// The stored columns, controls and years of the fields of frmYegia.
#include "multiyear/frame/Yegia.h"

namespace multiyear {

// The function-local static is built once, on the first call. Its row order is the order in which
// forYear copies fields and placeForYear walks them.
const YearTable<Yegia>& Yegia::table() {
    using P = Yegia;
    // Only N358 and N372 are limited by year (from 2000). In 1999 their controls are hidden
    // together with the labels listed beside them, and every other row is left as it is.
    static const YearTable<Yegia> t{
        row(&P::N150, "N150", Ctl::Amount),
        row(&P::N250, "N250", Ctl::Amount),
        row(&P::N158, "N158", Ctl::Amount),
        row(&P::N068, "N068", Ctl::Amount),
        row(&P::N258, "N258", Ctl::Amount),
        row(&P::N358, "N358", Ctl::Amount, FromYear(2000), {"lblDet(6)", "Label35(16)"}),
        row(&P::N120, "N120", Ctl::Amount),
        row(&P::YegiaM, "YegiaM", Ctl::Amount),
        row(&P::TTLM, "TTLM", Ctl::Total),
        row(&P::N170, "N170", Ctl::Amount),
        row(&P::N270, "N270", Ctl::Amount),
        row(&P::N172, "N172", Ctl::Amount),
        row(&P::N069, "N069", Ctl::Amount),
        row(&P::N272, "N272", Ctl::Amount),
        row(&P::N372, "N372", Ctl::Amount, FromYear(2000), {"Label35(15)"}),
        row(&P::N220, "N220", Ctl::Amount),
        row(&P::YegiaF, "YegiaF", Ctl::Amount),
        row(&P::TTLF, "TTLF", Ctl::Total),
    };
    // The returned reference is to the static, so the per-year copies that forYear keeps inside it
    // last as long as the program.
    return t;
}

}  // namespace multiyear
