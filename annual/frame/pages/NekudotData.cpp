// The stored columns and the controls of the credit points page.
#include "annual/frame/pages/Nekudot.h"

namespace annual {

namespace {
// Short name for the Details column set.
constexpr Stored D = Stored::Details;
// Short name for the Details1 column set. The child counts and the study positions are stored
// there.
constexpr Stored D1 = Stored::Details1;
}  // namespace

// Built once on first call and shared by reference.
const PageTable<Nekudot>& Nekudot::table() {
    using P = Nekudot;
    // N260_TTL has no column and no control, so it comes only from MakeTotal. N181 and N182 are
    // List controls, which Var2Map sets by position instead of through the table.
    static const PageTable<Nekudot> t{
        field(&P::N020, "N020", D, Ctl::Option),
        field(&P::N021, "N021", D, Ctl::Option),
        field(&P::N025, "N025", D, Ctl::Option),
        field(&P::N028, "N028", D, Ctl::Option),
        field(&P::N260_TTL, "N260_TTL", Stored::None, Ctl::None),
        field(&P::N260_1, "N260_1", D1, Ctl::Amount),
        field(&P::N260_2, "N260_2", D1, Ctl::Amount),
        field(&P::N260_3, "N260_3", D1, Ctl::Amount),
        field(&P::N260_4, "N260_4", D1, Ctl::Amount),
        field(&P::N260_5, "N260_5", D1, Ctl::Amount),
        field(&P::N260_6, "N260_6", D1, Ctl::Amount),
        field(&P::N029, "N029", D, Ctl::Option),
        field(&P::N129, "N129", D, Ctl::Option),
        field(&P::N026, "N026", D, Ctl::Option),
        field(&P::N023, "N023", D, Ctl::Amount),
        field(&P::N131, "N131", D, Ctl::Amount),
        field(&P::OleDateM, "OleDateM", D, Ctl::Date),
        field(&P::OleDateF, "OleDateF", D, Ctl::Date),
        field(&P::N224, "N224", D, Ctl::Date),
        field(&P::N324, "N324", D, Ctl::Date),
        field(&P::N024, "N024", D, Ctl::Amount),
        field(&P::N124, "N124", D, Ctl::Amount),
        field(&P::N181, "N181", D1, Ctl::List),
        field(&P::N182, "N182", D1, Ctl::List),
    };
    return t;
}

// The shared row read runs first. The total is then made from the counts it set, and the
// unreadable report is returned unchanged.
Unreadable Nekudot::DB2Var(Row& rd, Row& rd1) {
    Unreadable unreadable = TablePage::DB2Var(rd, rd1);
    MakeTotal();
    return unreadable;
}

}  // namespace annual
