// Interest and index linkage of the couple's balance from the base date to a
// given date, with the waiver for early payment in the first quarter of the
// following year.
#include <cmath>
#include <exception>

#include "annual/calc/calc_internal.h"

namespace annual {

using calc::rnd;

namespace {

const char* const kNoIndexTable =
    "לא ניתן לחשב ריבית והצמדה: טבלת המדדים אינה זמינה. היתרה מוצגת ללא ריבית והצמדה";
const char* const kBadBaseIndex =
    "לא ניתן לחשב ריבית והצמדה: אין מדד בסיס תקין. היתרה מוצגת ללא ריבית והצמדה";

}  // namespace

// The index of a month counts as known from the 15th of the month after it.
double mdlCalc::GetMadadForDate(plat::Date date) {
    const int back = plat::Day(date) <= 14 ? -2 : -1;
    return c_.index.GetMadad(plat::DateAdd('m', back, date));
}

void mdlCalc::CalcRibit(plat::Date date) {
    const auto& k = c_.k;
    auto& cm = c_.out.Main();
    RibitResult = RibitStatus::Done;
    RibitMessage.clear();
    if (!computing_) c_.index.NewComputation();  // the interest alone, for another date
    if (date.isNone()) date = c_.today ? c_.today() : systemToday();
    const plat::Date base = k.RIBITBASICDATE();
    const int32_t balance = cm.MasLetashlumTTL;

    cm.RibitDate = date;
    cm.ItraDate = date;

    // On or before the base date, or with nothing to pay or refund, there is
    // no interest or linkage and the index is not needed.
    if (date <= base || balance == 0) {
        cm.Ribit = 0;
        cm.PtorRibit = 0;
        cm.Itra = balance;
        return;
    }

    // The index values of both ends; without them the step stops here and the
    // rest of the computation stands.
    double R = 0, U = 0;
    try {
        R = GetMadadForDate(date);
        U = GetMadadForDate(base);
    } catch (const std::exception&) {
        RibitResult = RibitStatus::NoIndexTable;
        RibitMessage = kNoIndexTable;
    }
    if (RibitResult == RibitStatus::Done && !(std::isfinite(R) && std::isfinite(U) && U > 0 && R > 0)) {
        RibitResult = RibitStatus::BadBaseIndex;
        RibitMessage = kBadBaseIndex;
    }
    if (RibitResult != RibitStatus::Done) {
        cm.Ribit = 0;
        cm.PtorRibit = 0;
        cm.Itra = balance;
        return;
    }

    // 4 % a year, simple, on a 365-day year.
    const int32_t days = plat::DateDiff('d', base, date);
    const int32_t interest = rnd((days / 365.0) * (balance * 0.04));
    const int32_t linkBalance = rnd((R / U - 1) * balance);
    const int32_t linkInterest = rnd((R / U - 1) * interest);
    cm.Ribit = calc::sum({interest, linkBalance, linkInterest});

    // Paid in the first quarter of the following year: all, half or a quarter
    // is waived, when the registered spouse has a balance to pay.
    if (cm.MasLetashlumM >= 1) {
        cm.PtorRibit = 0;
        if (plat::Year(date) == k.YEARVARNEL() + 1) {
            switch (plat::Month(date)) {
                case 1: cm.PtorRibit = cm.Ribit; break;
                case 2: cm.PtorRibit = rnd(cm.Ribit * 0.5); break;
                case 3: cm.PtorRibit = rnd(cm.Ribit * 0.25); break;
                default: break;
            }
        }
        cm.Ribit = calc::sub(cm.Ribit, cm.PtorRibit);
    }
    cm.Itra = calc::add(balance, cm.Ribit);
}

}  // namespace annual
