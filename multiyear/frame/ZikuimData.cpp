// The stored columns, controls and years of the fields of frmZikuim.
#include "multiyear/frame/Zikuim.h"

namespace multiyear {

// Binds each field of the credits page to its stored column name and its control kind. The
// percentage fields N039, NegevM, N083 and NegevF take Ctl::None, because the page fills and reads
// their drop-down lists itself.
const YearTable<Zikuim>& Zikuim::table() {
    using P = Zikuim;
    // Built once, on the first call, and shared by every caller. The FromYear(2001) rows are the
    // Negev date and the two Negev percentages, and each also names the labels that go with it.
    static const YearTable<Zikuim> t{
        row(&P::N036, "N036", Ctl::Amount),
        row(&P::N045, "N045", Ctl::Amount),
        row(&P::N132, "N132", Ctl::Amount),
        row(&P::N037, "N037", Ctl::Amount),
        row(&P::N143, "N143", Ctl::Amount),
        row(&P::N039Date, "N039Date", Ctl::Date),
        row(&P::N039, "N039", Ctl::None),
        row(&P::AcherimText, "AcherimText", Ctl::Text),
        row(&P::AcherimM, "AcherimM", Ctl::Amount),
        row(&P::NegevDate, "NegevDate", Ctl::Date, FromYear(2001), {"lblNegev"}),
        row(&P::NegevM, "NegevM", Ctl::None, FromYear(2001), {"lblNegevRate", "Label092", "lblNegevPctM"}),
        row(&P::N081, "N081", Ctl::Amount),
        row(&P::N086, "N086", Ctl::Amount),
        row(&P::N232, "N232", Ctl::Amount),
        row(&P::N237, "N237", Ctl::Amount),
        row(&P::N144, "N144", Ctl::Amount),
        row(&P::N083, "N083", Ctl::None),
        row(&P::AcherimF, "AcherimF", Ctl::Amount),
        row(&P::NegevF, "NegevF", Ctl::None, FromYear(2001), {"Label192", "lblNegevPctF"}),
    };
    // Returns a reference to the static table, so it stays valid for the life of the program.
    return t;
}

}  // namespace multiyear
