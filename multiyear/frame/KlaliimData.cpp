// The stored columns, controls and years of the fields of frmKlaliim.
#include "multiyear/frame/Klaliim.h"

namespace multiyear {

// Maps each member of the page to its stored column name and control kind: Text for Shuma, Tosefet
// and Saif, Option for every flag. No row here carries a FromYear bound, unlike the rows of the
// credit-points and deductions pages.
const YearTable<Klaliim>& Klaliim::table() {
    using P = Klaliim;
    // A function-local static, built on the first call and shared by every later call. Each row's
    // column name matches its member's name.
    static const YearTable<Klaliim> t{
        row(&P::Shuma, "Shuma", Ctl::Text),
        row(&P::isMeAndBZ, "isMeAndBZ", Ctl::Option),
        row(&P::isMe, "isMe", Ctl::Option),
        row(&P::isBZVarnelNifrad, "isBZVarnelNifrad", Ctl::Option),
        row(&P::isBZNoIncome, "isBZNoIncome", Ctl::Option),
        row(&P::isTlutYes, "isTlutYes", Ctl::Option),
        row(&P::isTlutNo, "isTlutNo", Ctl::Option),
        row(&P::isBZOzer, "isBZOzer", Ctl::Option),
        row(&P::isHesderHaklai, "isHesderHaklai", Ctl::Option),
        row(&P::isShotfut, "isShotfut", Ctl::Option),
        row(&P::isMasik, "isMasik", Ctl::Option),
        row(&P::isMasikBZ, "isMasikBZ", Ctl::Option),
        row(&P::isHul, "isHul", Ctl::Option),
        row(&P::isMevusas, "isMevusas", Ctl::Option),
        row(&P::Tosefet, "Tosefet", Ctl::Text),
        row(&P::Saif, "Saif", Ctl::Text),
        row(&P::isKfula, "isKfula", Ctl::Option),
        row(&P::isHadZidi, "isHadZidi", Ctl::Option),
        row(&P::isKupaYes, "isKupaYes", Ctl::Option),
        row(&P::isKupaNo, "isKupaNo", Ctl::Option),
        row(&P::isMezuman, "isMezuman", Ctl::Option),
        row(&P::isMiztaber, "isMiztaber", Ctl::Option),
        row(&P::isMemuhshav, "isMemuhshav", Ctl::Option),
        row(&P::isYadani, "isYadani", Ctl::Option),
        row(&P::isHaklai, "isHaklai", Ctl::Option),
        row(&P::isPerekBet, "isPerekBet", Ctl::Option),
        row(&P::isPerekGimel, "isPerekGimel", Ctl::Option),
        row(&P::isNoTeum, "isNoTeum", Ctl::Option),
        row(&P::isFamily, "isFamily", Ctl::Option),
    };
    // The same object each time, so callers may keep the reference for the rest of the run.
    return t;
}

}  // namespace multiyear
