// The stored columns, controls and years of the fields of frmNekudot.
#include "multiyear/frame/Nekudot.h"

namespace multiyear {

// Column names and controls of the credit-points page. The amount members are int16_t, while
// N029Rate is int32_t.
const YearTable<Nekudot>& Nekudot::table() {
    using P = Nekudot;
    static const YearTable<Nekudot> t{
        row(&P::N020, "N020", Ctl::Option),
        row(&P::N021, "N021", Ctl::Option),
        row(&P::N025, "N025", Ctl::Option),
        row(&P::N028, "N028", Ctl::Option),
        row(&P::N127, "N127", Ctl::Amount),
        row(&P::N027, "N027", Ctl::Amount),
        row(&P::N029, "N029", Ctl::Option),
        row(&P::N029Rate, "N029Rate", Ctl::Amount),
        row(&P::N026, "N026", Ctl::Option),
        row(&P::N023, "N023", Ctl::Amount),
        row(&P::N131, "N131", Ctl::Amount),
        row(&P::OleDateM, "OleDateM", Ctl::Date),
        row(&P::OleDateF, "OleDateF", Ctl::Date),
        row(&P::N224, "N224", Ctl::Date, FromYear(2000), {"lblDet(15)", "Label35(7)"}),
        row(&P::N324, "N324", Ctl::Date, FromYear(2000), {"lblDet(14)", "Label35(6)"}),
        row(&P::N024, "N024", Ctl::Amount, FromYear(2000), {"lblDet(17)", "Label35(4)"}),
        row(&P::N124, "N124", Ctl::Amount, FromYear(2000), {"lblDet(16)", "Label35(3)"}),
    };
    return t;
}

}  // namespace multiyear
