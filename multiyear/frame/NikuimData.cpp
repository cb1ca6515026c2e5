// The stored columns, controls and years of the fields of frmNikuim.
#include "multiyear/frame/Nikuim.h"

namespace multiyear {

// Column names and controls of the deductions page; every member is an Amount.
const YearTable<Nikuim>& Nikuim::table() {
    using P = Nikuim;
    static const YearTable<Nikuim> t{
        row(&P::N136, "N136", Ctl::Amount),
        row(&P::N218, "N218", Ctl::Amount),
        row(&P::N031, "N031", Ctl::Amount),
        row(&P::N035, "N035", Ctl::Amount),
        row(&P::N135, "N135", Ctl::Amount),
        row(&P::N030, "N030", Ctl::Amount),
        row(&P::N005, "N005", Ctl::Amount),
        row(&P::N116, "N116", Ctl::Amount),
        row(&P::N118, "N118", Ctl::Amount),
        row(&P::N016, "N016", Ctl::Amount),
        row(&P::N137, "N137", Ctl::Amount),
        row(&P::N219, "N219", Ctl::Amount),
        row(&P::N084, "N084", Ctl::Amount),
        row(&P::N080, "N080", Ctl::Amount),
        row(&P::N180, "N180", Ctl::Amount),
        row(&P::N089, "N089", Ctl::Amount),
        row(&P::N006, "N006", Ctl::Amount),
        row(&P::N117, "N117", Ctl::Amount),
        row(&P::N119, "N119", Ctl::Amount),
        row(&P::N017, "N017", Ctl::Amount),
        row(&P::N011, "N011", Ctl::Amount, FromYear(2003), {"lblDet(11)", "Label35(25)"}),
        row(&P::N012, "N012", Ctl::Amount, FromYear(2003), {"Label35(26)"}),
    };
    return t;
}

}  // namespace multiyear
