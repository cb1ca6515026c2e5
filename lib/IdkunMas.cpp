/*
 * Looks up tax rows in KeptTables by year or by day and copies the leading columns of the row in
 * force into one-based arrays. When no row is in force, the zero-filled result is returned
 * unchanged. Each instance holds a TableUser for its lifetime.
 */
#include "lib/IdkunMas.h"

#include <string>

#include "lib/KeptTables.h"

namespace lib {

using namespace mdlMadad;

using Dated = KeptTables::Dated;

IdkunMas::IdkunMas() : user_([] {}) {}

double IdkunMas::GetMasCompany(int16_t pYear) {
    const auto* row = KeptTables::InForce(Dated::MasCompany, pYear);
    return row ? (*row)[0].toDouble() : 0;
}

OneBased<double, 6> IdkunMas::GetRateSingle(int16_t pYear, bool pIsOld) {
    OneBased<double, 6> rates;
    const auto* row = KeptTables::InForce(pIsOld ? Dated::RateOld : Dated::RateNotOld, pYear);
    if (!row) return rates;
    // Stored columns 0 to 5 fill indexes 1 to 6, so rate_a is rates[1].
    for (int i = 1; i <= 6; ++i) rates[i] = (*row)[static_cast<size_t>(i - 1)].toDouble();
    return rates;
}

OneBased<int32_t, 6> IdkunMas::GetMasSingle(plat::Date pDate, bool pIsOld) {
    OneBased<int32_t, 6> limits;
    // Date lookups pass pDate through StoredDay, while year lookups pass the year as it is.
    const auto* row = KeptTables::InForce(pIsOld ? Dated::MasOld : Dated::MasNotOld, StoredDay(pDate));
    if (!row) return limits;
    for (int i = 1; i <= 6; ++i) limits[i] = plat::CLng((*row)[static_cast<size_t>(i - 1)].toDouble());
    return limits;
}

OneBased<int32_t, 3> IdkunMas::GetPtor(plat::Date pDate) {
    OneBased<int32_t, 3> amounts;
    const auto* row = KeptTables::InForce(Dated::Ptor, StoredDay(pDate));
    if (!row) return amounts;
    for (int i = 1; i <= 3; ++i) amounts[i] = plat::CLng((*row)[static_cast<size_t>(i - 1)].toDouble());
    return amounts;
}

// value_or(0) gives 0 for a table with no rows.
int IdkunMas::LastMasCompanyYear() { return KeptTables::LastYear(Dated::MasCompany).value_or(0); }

int IdkunMas::LastRateSingleYear(bool pIsOld) {
    return KeptTables::LastYear(pIsOld ? Dated::RateOld : Dated::RateNotOld).value_or(0);
}

plat::Date IdkunMas::LastMasSingleDate(bool pIsOld) {
    // An absent or unparseable last day gives the no-date Date.
    return plat::parseIsoDate(KeptTables::LastDay(pIsOld ? Dated::MasOld : Dated::MasNotOld)).value_or(plat::Date());
}

}  // namespace lib
