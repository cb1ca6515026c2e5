// The stored columns and the controls of the property and special-rate income page.
#include "annual/frame/pages/Rechush.h"

namespace annual {

namespace {
// D and D1 name the stored table of each entry's column: the first twenty-four entries, N061 to
// N163, go to Details, and the fifteen from N067 on go to Details1, the split the header marks.
constexpr Stored D = Stored::Details;
constexpr Stored D1 = Stored::Details1;
}  // namespace

const PageTable<Rechush>& Rechush::table() {
    using P = Rechush;
    // The table is built once, on the first call, as a function-local static and is returned by
    // reference from then on. Each entry ties a member to its control name (the member's own
    // name), its stored table and its control kind. All thirty-nine entries are amounts,
    // AcheretRate too, though it holds a whole percent and not a sum.
    static const PageTable<Rechush> t{
        field(&P::N061, "N061", D, Ctl::Amount),
        field(&P::N060, "N060", D, Ctl::Amount),
        field(&P::N055, "N055", D, Ctl::Amount),
        field(&P::N053, "N053", D, Ctl::Amount),
        field(&P::N214, "N214", D, Ctl::Amount),
        field(&P::N211, "N211", D, Ctl::Amount),
        field(&P::N212, "N212", D, Ctl::Amount),
        field(&P::N213, "N213", D, Ctl::Amount),
        field(&P::N314, "N314", D, Ctl::Amount),
        field(&P::N311, "N311", D, Ctl::Amount),
        field(&P::N312, "N312", D, Ctl::Amount),
        field(&P::N313, "N313", D, Ctl::Amount),
        field(&P::AcheretRate, "AcheretRate", D, Ctl::Amount),
        field(&P::Acheret, "Acheret", D, Ctl::Amount),
        field(&P::AcheretM, "AcheretM", D, Ctl::Amount),
        field(&P::AcheretF, "AcheretF", D, Ctl::Amount),
        field(&P::N078, "N078", D, Ctl::Amount),
        field(&P::N217, "N217", D, Ctl::Amount),
        field(&P::N317, "N317", D, Ctl::Amount),
        field(&P::N222, "N222", D, Ctl::Amount),
        field(&P::N225, "N225", D, Ctl::Amount),
        field(&P::N227, "N227", D, Ctl::Amount),
        field(&P::N032, "N032", D, Ctl::Amount),
        field(&P::N163, "N163", D, Ctl::Amount),
        field(&P::N067, "N067", D1, Ctl::Amount),
        field(&P::N228, "N228", D1, Ctl::Amount),
        field(&P::N328, "N328", D1, Ctl::Amount),
        field(&P::N126, "N126", D1, Ctl::Amount),
        field(&P::N226, "N226", D1, Ctl::Amount),
        field(&P::N326, "N326", D1, Ctl::Amount),
        field(&P::N141, "N141", D1, Ctl::Amount),
        field(&P::N241, "N241", D1, Ctl::Amount),
        field(&P::N341, "N341", D1, Ctl::Amount),
        field(&P::N157, "N157", D1, Ctl::Amount),
        field(&P::N257, "N257", D1, Ctl::Amount),
        field(&P::N357, "N357", D1, Ctl::Amount),
        field(&P::N142, "N142", D1, Ctl::Amount),
        field(&P::N242, "N242", D1, Ctl::Amount),
        field(&P::N342, "N342", D1, Ctl::Amount),
    };
    // The reference stays valid for the rest of the program, since the static table is never
    // rebuilt.
    return t;
}

}  // namespace annual
