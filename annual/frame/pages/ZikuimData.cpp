// The stored columns and the controls of the credits page.
#include "annual/frame/pages/Zikuim.h"

namespace annual {

namespace {
// D1 marks the four rows kept in the second details table: N268, N269, N140 and N240. All other
// rows use D.
constexpr Stored D = Stored::Details;
constexpr Stored D1 = Stored::Details1;
}  // namespace

const PageTable<Zikuim>& Zikuim::table() {
    using P = Zikuim;
    // The table is built once, on the first call. The six settlement rows are Ctl::None because
    // Zikuim.cpp moves them through their lists, and the free description row is Ctl::Text.
    static const PageTable<Zikuim> t{
        field(&P::N036, "N036", D, Ctl::Amount),
        field(&P::N045, "N045", D, Ctl::Amount),
        field(&P::N132, "N132", D, Ctl::Amount),
        field(&P::N037, "N037", D, Ctl::Amount),
        field(&P::N143, "N143", D, Ctl::Amount),
        field(&P::N093, "N093", D, Ctl::None),
        field(&P::N093Rate, "N093Rate", D, Ctl::None),
        field(&P::N093Month, "N093Month", D, Ctl::None),
        field(&P::AcherimText, "AcherimText", D, Ctl::Text),
        field(&P::AcherimM, "AcherimM", D, Ctl::Amount),
        field(&P::N081, "N081", D, Ctl::Amount),
        field(&P::N086, "N086", D, Ctl::Amount),
        field(&P::N232, "N232", D, Ctl::Amount),
        field(&P::N237, "N237", D, Ctl::Amount),
        field(&P::N144, "N144", D, Ctl::Amount),
        field(&P::N193, "N193", D, Ctl::None),
        field(&P::N193Rate, "N193Rate", D, Ctl::None),
        field(&P::N193Month, "N193Month", D, Ctl::None),
        field(&P::AcherimF, "AcherimF", D, Ctl::Amount),
        field(&P::N268, "N268", D1, Ctl::Amount),
        field(&P::N269, "N269", D1, Ctl::Amount),
        field(&P::N140, "N140", D1, Ctl::Amount),
        field(&P::N240, "N240", D1, Ctl::Amount),
    };
    // The reference points to the static table and stays valid for the program's life.
    return t;
}

}  // namespace annual
