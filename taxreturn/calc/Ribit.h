// Interest and index linkage of a return's balance from the base date to a
// given date, with the waiver for early payment in the first quarter of the
// following year.
#pragma once

#include <cstdint>
#include <string>

#include "platform/value/value.h"
#include "taxreturn/calc/IndexSource.h"

namespace taxreturn {

// How a computation of the interest ended. Without a usable index table the
// step stops (no interest or linkage, the balance as it is) and the message
// holds the text for the command that started it to show.
enum class RibitStatus { Done, NoIndexTable, BadBaseIndex };

// The figures the interest works on.
struct RibitInput {
    plat::Date date;       // the day the balance is paid or refunded
    plat::Date baseDate;   // the year's base date of interest and linkage
    int32_t taxYear = 0;
    int32_t balance = 0;   // the couple's balance (positive: to pay)
    int32_t balanceM = 0;  // the registered spouse's balance
};

// Its outcome: the members of the summary page and how it ended.
struct RibitFigures {
    int32_t Ribit = 0;
    int32_t PtorRibit = 0;
    // The waiver is worked out (else the summary keeps its PtorRibit): always
    // but when the interest is computed and the registered spouse has nothing to pay.
    bool hasPtorRibit = true;
    int32_t Itra = 0;
    RibitStatus status = RibitStatus::Done;
    std::string message;
};

// The index of a month counts as known from the 15th of the month after it.
double GetMadadForDate(IndexSource& index, plat::Date date);

// 4 % a year, simple, on a 365-day year, and the linkage of the balance and
// the interest. A sum beyond the range of an amount raises error 6 whose
// description names, in Hebrew, the figure and the date ("סכום הריבית וההצמדה
// ליום 31/12/2099 חורג מהסכום המרבי").
RibitFigures CalcRibit(IndexSource& index, const RibitInput& in);

// The interest of a computed return up to `date`, on its summary page (any
// class with the balance and interest members): the dates, the interest, the
// waiver where it is worked out and the balance with interest. They are taken
// over together once the whole step has succeeded: a step refused (error 6)
// leaves the page's figures and dates as they were.
template <class Summary>
RibitFigures RibitOnSummary(IndexSource& index, Summary& cm, plat::Date date, plat::Date baseDate,
                            int32_t taxYear) {
    RibitInput in;
    in.date = date;
    in.baseDate = baseDate;
    in.taxYear = taxYear;
    in.balance = cm.MasLetashlumTTL;
    in.balanceM = cm.MasLetashlumM;
    RibitFigures f = CalcRibit(index, in);
    cm.RibitDate = date;
    cm.ItraDate = date;
    cm.Ribit = f.Ribit;
    if (f.hasPtorRibit) cm.PtorRibit = f.PtorRibit;
    cm.Itra = f.Itra;
    return f;
}

}  // namespace taxreturn
