// The stored columns and the controls of the capital gains, foreign and exempt income page.
#include "annual/frame/pages/Pturot.h"

namespace annual {

namespace {
// D and D1 name the stored table of each column: the seven D1 entries are N256Revach20,
// N256Revach25, N309 and N184 to N187, and the other twenty-three go to Details.
constexpr Stored D = Stored::Details;
constexpr Stored D1 = Stored::Details1;
}  // namespace

const PageTable<Pturot>& Pturot::table() {
    using P = Pturot;
    // The table is built once, on first use, and its entries pair members, including those
    // inherited from taxreturn::PturotMembers, with their control names, stored table and control
    // kind. AcherotText is the one text entry and N209 the one total: Map2Var sets N209 from the
    // five exempt amounts, and ShowTotals fills its label.
    static const PageTable<Pturot> t{
        field(&P::N054, "N054", D, Ctl::Amount),
        field(&P::N056, "N056", D, Ctl::Amount),
        field(&P::Reali, "Reali", D, Ctl::Amount),
        field(&P::Reali25, "Reali25", D, Ctl::Amount),
        field(&P::Infla, "Infla", D, Ctl::Amount),
        field(&P::N256, "N256", D, Ctl::Amount),
        field(&P::N256Revach, "N256Revach", D, Ctl::Amount),
        field(&P::N256Revach20, "N256Revach20", D1, Ctl::Amount),
        field(&P::N256Revach25, "N256Revach25", D1, Ctl::Amount),
        field(&P::N290, "N290", D, Ctl::Amount),
        field(&P::N109, "N109", D, Ctl::Amount),
        field(&P::N309, "N309", D1, Ctl::Amount),
        field(&P::Kizva, "Kizva", D, Ctl::Amount),
        field(&P::Dira, "Dira", D, Ctl::Amount),
        field(&P::AcherotText, "AcherotText", D, Ctl::Text),
        field(&P::Acherot, "Acherot", D, Ctl::Amount),
        field(&P::N209, "N209", D, Ctl::Total),
        field(&P::N097, "N097", D, Ctl::Amount),
        field(&P::N195, "N195", D, Ctl::Amount),
        field(&P::N279, "N279", D, Ctl::Amount),
        field(&P::N079, "N079", D, Ctl::Amount),
        field(&P::N179, "N179", D, Ctl::Amount),
        field(&P::N166, "N166", D, Ctl::Amount),
        field(&P::N160, "N160", D, Ctl::Amount),
        field(&P::N299, "N299", D, Ctl::Amount),
        field(&P::N184, "N184", D1, Ctl::Amount),
        field(&P::N185, "N185", D1, Ctl::Amount),
        field(&P::N186, "N186", D1, Ctl::Amount),
        field(&P::N187, "N187", D1, Ctl::Amount),
    };
    return t;
}

}  // namespace annual
