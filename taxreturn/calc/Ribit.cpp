#include "taxreturn/calc/Ribit.h"

#include <cmath>
#include <exception>
#include <string>

#include "taxreturn/calc/Arithmetic.h"

namespace taxreturn {

using calc::rnd;

namespace {

const char* const kNoIndexTable =
    "לא ניתן לחשב ריבית והצמדה: טבלת המדדים אינה זמינה. היתרה מוצגת ללא ריבית והצמדה";
const char* const kBadBaseIndex =
    "לא ניתן לחשב ריבית והצמדה: אין מדד בסיס תקין. היתרה מוצגת ללא ריבית והצמדה";

}  // namespace

double GetMadadForDate(IndexSource& index, plat::Date date) {
    const int back = plat::Day(date) <= 14 ? -2 : -1;
    return index.GetMadad(plat::DateAdd('m', back, date));
}

RibitFigures CalcRibit(IndexSource& index, const RibitInput& in) {
    RibitFigures out;
    const plat::Date date = in.date;
    const plat::Date base = in.baseDate;
    const int32_t balance = in.balance;

    // On or before the base date, or with nothing to pay or refund, there is
    // no interest or linkage and the index is not needed.
    if (date <= base || balance == 0) {
        out.Itra = balance;
        return out;
    }

    // The index values of both ends; without them the step stops here and the
    // rest of the computation stands.
    double R = 0, U = 0;
    try {
        R = GetMadadForDate(index, date);
        U = GetMadadForDate(index, base);
    } catch (const std::exception&) {
        out.status = RibitStatus::NoIndexTable;
        out.message = kNoIndexTable;
    }
    if (out.status == RibitStatus::Done && !(std::isfinite(R) && std::isfinite(U) && U > 0 && R > 0)) {
        out.status = RibitStatus::BadBaseIndex;
        out.message = kBadBaseIndex;
    }
    if (out.status != RibitStatus::Done) {
        out.Itra = balance;
        return out;
    }

    // A figure beyond the range of an amount is named with its date.
    const auto refused = [&](const char* figure) {
        return plat::NumberedError(6, std::string(figure) + " ליום " + plat::format(date) + " חורג מהסכום המרבי");
    };
    try {
        const int32_t days = plat::DateDiff('d', base, date);
        const int32_t interest = rnd((days / 365.0) * (balance * 0.04));
        const int32_t linkBalance = rnd((R / U - 1) * balance);
        const int32_t linkInterest = rnd((R / U - 1) * interest);
        out.Ribit = calc::sum({interest, linkBalance, linkInterest});
    } catch (const plat::NumberedError& e) {
        if (e.number() != 6) throw;
        throw refused("סכום הריבית וההצמדה");
    }

    // Paid in the first quarter of the following year: all, half or a quarter
    // is waived, when the registered spouse has a balance to pay.
    out.hasPtorRibit = in.balanceM >= 1;
    if (out.hasPtorRibit) {
        out.PtorRibit = 0;
        if (plat::Year(date) == in.taxYear + 1) {
            switch (plat::Month(date)) {
                case 1: out.PtorRibit = out.Ribit; break;
                case 2: out.PtorRibit = rnd(out.Ribit * 0.5); break;
                case 3: out.PtorRibit = rnd(out.Ribit * 0.25); break;
                default: break;
            }
        }
        out.Ribit = calc::sub(out.Ribit, out.PtorRibit);
    }
    try {
        out.Itra = calc::add(balance, out.Ribit);
    } catch (const plat::NumberedError& e) {
        if (e.number() != 6) throw;
        throw refused("סכום היתרה");
    }
    return out;
}

}  // namespace taxreturn

