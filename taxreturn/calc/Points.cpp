#include "taxreturn/calc/Points.h"

namespace taxreturn {

double NekudotOle(plat::Date OleDate, int32_t taxYear) {
    double rate = 1.0 / 4;
    double total = 0;
    // The year of the month i months after the immigration month (a month
    // added never moves the year by its day); near the end of the calendar
    // the date arithmetic itself decides, with its range error.
    const int32_t y0 = plat::Year(OleDate), m0 = plat::Month(OleDate);
    const bool nearEnd = y0 > 9990;
    for (int i = 0; i <= 41; ++i) {
        const int32_t yearOf = nearEnd ? plat::Year(plat::DateAdd('m', i, OleDate)) : y0 + (m0 - 1 + i) / 12;
        if (yearOf == taxYear) total = total + rate;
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
