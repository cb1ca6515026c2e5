// The stored columns, controls and years of the fields of frmPturot.
#include "multiyear/frame/Pturot.h"

namespace multiyear {

// Lists every field of page 4 with its control name and kind. Map2Var's snapshot and restore use
// this table narrowed to the tax year.
const YearTable<Pturot>& Pturot::table() {
    using P = Pturot;
    // Built once, on the first call. Only the four rows marked FromYear(2003) are bound to years,
    // and each of them also names further controls that go with its field. N209 is marked Total,
    // because it is formed rather than typed.
    static const YearTable<Pturot> t{
        row(&P::N054, "N054", Ctl::Amount),
        row(&P::N254, "N254", Ctl::Amount),
        row(&P::N354, "N354", Ctl::Amount),
        row(&P::N056, "N056", Ctl::Amount),
        row(&P::Reali, "Reali", Ctl::Amount),
        row(&P::RealiM, "RealiM", Ctl::Amount),
        row(&P::RealiF, "RealiF", Ctl::Amount),
        row(&P::Infla, "Infla", Ctl::Amount),
        row(&P::InflaM, "InflaM", Ctl::Amount),
        row(&P::InflaF, "InflaF", Ctl::Amount),
        row(&P::N256, "N256", Ctl::Amount, FromYear(2003), {"lblDet(21)", "Label35(17)", "Label35(12)", "Label35(13)"}),
        row(&P::N290, "N290", Ctl::Amount, FromYear(2003), {"lblDet(22)", "Label35(18)"}),
        row(&P::N109, "N109", Ctl::Amount),
        row(&P::Kizva, "Kizva", Ctl::Amount),
        row(&P::Dira, "Dira", Ctl::Amount),
        row(&P::Niar, "Niar", Ctl::Amount),
        row(&P::AcherotText, "AcherotText", Ctl::Text),
        row(&P::Acherot, "Acherot", Ctl::Amount),
        row(&P::N209, "N209", Ctl::Total),
        row(&P::N293, "N293", Ctl::Amount),
        row(&P::N097, "N097", Ctl::Amount),
        row(&P::N195, "N195", Ctl::Amount),
        row(&P::N279, "N279", Ctl::Amount),
        row(&P::N079, "N079", Ctl::Amount),
        row(&P::N179, "N179", Ctl::Amount),
        row(&P::N166, "N166", Ctl::Amount),
        row(&P::N160, "N160", Ctl::Amount, FromYear(2003), {"lblDet(23)", "Label35(19)"}),
        row(&P::N299, "N299", Ctl::Amount, FromYear(2003), {"lblDet(24)", "Label35(20)"}),
        row(&P::N095, "N095", Ctl::Amount),
    };
    // Each call returns the same static table.
    return t;
}

}  // namespace multiyear
