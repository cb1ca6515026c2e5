// The index of a date, as the interest and index linkage of the balance
// (ReturnCalc::CalcRibit) reads it.
#include "annual/calc/calc_internal.h"
#include "taxreturn/calc/Ribit.h"

namespace annual {

double mdlCalc::GetMadadForDate(plat::Date date) {
    return taxreturn::GetMadadForDate(c_.index, date);
}

}  // namespace annual
