#include "taxreturn/calc/Points.h"

namespace taxreturn {

double NekudotOle(plat::Date OleDate, int32_t taxYear) {
    double rate = 1.0 / 4;
    double total = 0;
    for (int i = 0; i <= 41; ++i) {
        if (plat::Year(plat::DateAdd('m', i, OleDate)) == taxYear) total = total + rate;
        if (i == 17) rate = 1.0 / 6;
        if (i == 29) rate = 1.0 / 12;
    }
    return total;
}

double NekudotChayal(plat::Date DischargeDate, int16_t ServiceMonths, int32_t taxYear) {
    const int16_t n = plat::checkI(12 * (int64_t{taxYear} - plat::Year(DischargeDate)) + 12 -
                                   plat::Month(DischargeDate));
    double points;
    if (n < 1)
        points = 0;
    else if (n <= 12)
        points = n / 12.0;
    else if (n <= 24)
        points = 1;
    else if (n <= 36)
        points = (36 - n) / 12.0;
    else
        points = 0;
    if (ServiceMonths == 0) return 0;
    if (ServiceMonths >= 24) return 2 * points;
    return points;
}

}  // namespace taxreturn
