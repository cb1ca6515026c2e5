// Interest and index linkage of the couple's balance from the year's base
// date to a given date: the engine on the summary page's balances.
#include "annual/calc/calc_internal.h"
#include "taxreturn/calc/Ribit.h"

namespace annual {

double mdlCalc::GetMadadForDate(plat::Date date) {
    return taxreturn::GetMadadForDate(c_.index, date);
}

void mdlCalc::CalcRibit(plat::Date date) {
    const auto& k = c_.k;
    auto& cm = c_.out.Main();
    RibitResult = RibitStatus::Done;
    RibitMessage.clear();
    if (!computing_) c_.index.NewComputation();  // the interest alone, for another date
    if (date.isNone()) date = c_.today ? c_.today() : systemToday();

    taxreturn::RibitFigures f =
        taxreturn::RibitOnSummary(c_.index, cm, date, k.RIBITBASICDATE(), k.YEARVARNEL());
    RibitResult = f.status;
    RibitMessage = std::move(f.message);
}

}  // namespace annual
