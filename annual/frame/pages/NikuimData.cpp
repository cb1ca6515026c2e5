// The stored columns and the controls of the deductions page.
#include "annual/frame/pages/Nikuim.h"

namespace annual {

namespace {
// D and D1 name the stored table of each entry's column: the sixteen members N136 to N113 go to
// Details and the six from N206 on go to Details1, the split the header marks.
constexpr Stored D = Stored::Details;
constexpr Stored D1 = Stored::Details1;
}  // namespace

const PageTable<Nikuim>& Nikuim::table() {
    using P = Nikuim;
    // The table is built once, on the first call, as a function-local static. Each entry ties a
    // member to its control name (the member's own name), its stored table and its control kind,
    // and every entry here is an amount.
    static const PageTable<Nikuim> t{
        field(&P::N136, "N136", D, Ctl::Amount),
        field(&P::N218, "N218", D, Ctl::Amount),
        field(&P::N135, "N135", D, Ctl::Amount),
        field(&P::N030, "N030", D, Ctl::Amount),
        field(&P::N005, "N005", D, Ctl::Amount),
        field(&P::N116, "N116", D, Ctl::Amount),
        field(&P::N118, "N118", D, Ctl::Amount),
        field(&P::N137, "N137", D, Ctl::Amount),
        field(&P::N219, "N219", D, Ctl::Amount),
        field(&P::N180, "N180", D, Ctl::Amount),
        field(&P::N089, "N089", D, Ctl::Amount),
        field(&P::N006, "N006", D, Ctl::Amount),
        field(&P::N117, "N117", D, Ctl::Amount),
        field(&P::N119, "N119", D, Ctl::Amount),
        field(&P::N112, "N112", D, Ctl::Amount),
        field(&P::N113, "N113", D, Ctl::Amount),
        field(&P::N206, "N206", D1, Ctl::Amount),
        field(&P::N207, "N207", D1, Ctl::Amount),
        field(&P::N244, "N244", D1, Ctl::Amount),
        field(&P::N245, "N245", D1, Ctl::Amount),
        field(&P::N248, "N248", D1, Ctl::Amount),
        field(&P::N249, "N249", D1, Ctl::Amount),
    };
    return t;
}

}  // namespace annual
