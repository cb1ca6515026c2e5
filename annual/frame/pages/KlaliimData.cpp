// The stored columns and the controls of the general details page.
#include "annual/frame/pages/Klaliim.h"

namespace annual {

namespace {
// A short name for the Details column set; the inherited members of the page are stored there.
constexpr Stored D = Stored::Details;
// A short name for the Details1 column set. The ten members Klaliim declares itself are stored
// there.
constexpr Stored D1 = Stored::Details1;
}  // namespace

// The table is built once, on the first call, as a function-local static and then shared by
// reference.
const PageTable<Klaliim>& Klaliim::table() {
    using P = Klaliim;
    // Var2Map and the group lookup find rows by these names, so each name must stay equal to its
    // group entry. Every entry in the option groups has an Option row here. Shuma, Tosefet and
    // Saif are the only text controls.
    static const PageTable<Klaliim> t{
        field(&P::Shuma, "Shuma", D, Ctl::Text),
        field(&P::isMeAndBZ, "isMeAndBZ", D, Ctl::Option),
        field(&P::isMe, "isMe", D, Ctl::Option),
        field(&P::isBZVarnelNifrad, "isBZVarnelNifrad", D, Ctl::Option),
        field(&P::isBZNoIncome, "isBZNoIncome", D, Ctl::Option),
        field(&P::isTlutYes, "isTlutYes", D, Ctl::Option),
        field(&P::isTlutNo, "isTlutNo", D, Ctl::Option),
        field(&P::isBZOzer, "isBZOzer", D, Ctl::Option),
        field(&P::isShotfut, "isShotfut", D, Ctl::Option),
        field(&P::isHul, "isHul", D, Ctl::Option),
        field(&P::isMevusas, "isMevusas", D, Ctl::Option),
        field(&P::Tosefet, "Tosefet", D, Ctl::Text),
        field(&P::Saif, "Saif", D, Ctl::Text),
        field(&P::isKfula, "isKfula", D, Ctl::Option),
        field(&P::isHadZidi, "isHadZidi", D, Ctl::Option),
        field(&P::isKupaYes, "isKupaYes", D, Ctl::Option),
        field(&P::isKupaNo, "isKupaNo", D, Ctl::Option),
        field(&P::isMemuhshav, "isMemuhshav", D, Ctl::Option),
        field(&P::isYadani, "isYadani", D, Ctl::Option),
        field(&P::isHaklai, "isHaklai", D, Ctl::Option),
        field(&P::isPerekBet, "isPerekBet", D, Ctl::Option),
        field(&P::isPerekGimel, "isPerekGimel", D, Ctl::Option),
        field(&P::isNoTeum, "isNoTeum", D, Ctl::Option),
        field(&P::isFamily, "isFamily", D, Ctl::Option),
        field(&P::isHechzerMas, "isHechzerMas", D1, Ctl::Option),
        field(&P::isBakashaNifrad, "isBakashaNifrad", D1, Ctl::Option),
        field(&P::isKerenHishtalmut, "isKerenHishtalmut", D1, Ctl::Option),
        field(&P::isYozerBenemanut, "isYozerBenemanut", D1, Ctl::Option),
        field(&P::isNeheneBenemanut, "isNeheneBenemanut", D1, Ctl::Option),
        field(&P::isIverOrNeche, "isIverOrNeche", D1, Ctl::Option),
        field(&P::isShlitaNischar, "isShlitaNischar", D1, Ctl::Option),
        field(&P::isZchuyotLoNischar, "isZchuyotLoNischar", D1, Ctl::Option),
        field(&P::isPeulaTichnunHayav, "isPeulaTichnunHayav", D1, Ctl::Option),
        field(&P::isIskaotZdadimHul, "isIskaotZdadimHul", D1, Ctl::Option),
    };
    // The same table serves the form copy, the stored columns and the name lookup.
    return t;
}

}  // namespace annual
