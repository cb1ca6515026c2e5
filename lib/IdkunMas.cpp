#include "lib/IdkunMas.h"

#include <string>

#include "platform/db/db.h"

namespace lib {

using namespace mdlMadad;

namespace {

// The lookups' statements: the table names come from this fixed text only,
// the year or day asked is bound as a parameter.
const char* const kRateOld =
    "SELECT rate_a,rate_b,rate_c,rate_d,rate_e,rate_f FROM rate_single_old\r\n"
    "WHERE year = (SELECT Max(year) FROM rate_single_old\r\n"
    "              WHERE year <= ?)";
const char* const kRateNotOld =
    "SELECT rate_a,rate_b,rate_c,rate_d,rate_e,rate_f FROM rate_single_not_old\r\n"
    "WHERE year = (SELECT Max(year) FROM rate_single_not_old\r\n"
    "              WHERE year <= ?)";
const char* const kMasOld =
    "SELECT mas_a,mas_b,mas_c,mas_d,mas_e,mas_f FROM mas_single_old\r\n"
    "WHERE from_date = (SELECT Max(from_date) FROM mas_single_old\r\n"
    "              WHERE substr(from_date, 1, 10) <= ?)";
const char* const kMasNotOld =
    "SELECT mas_a,mas_b,mas_c,mas_d,mas_e,mas_f FROM mas_single_not_old\r\n"
    "WHERE from_date = (SELECT Max(from_date) FROM mas_single_not_old\r\n"
    "              WHERE substr(from_date, 1, 10) <= ?)";

}  // namespace

IdkunMas::IdkunMas() : user_([] {}) {}

double IdkunMas::GetMasCompany(int16_t pYear) {
    auto rs = MadadDB().openRecordset(
        "SELECT mas FROM mas_company \r\n"
        "WHERE year = (SELECT Max(year) FROM mas_company \r\n"
        "              WHERE year <= ?)",
        {plat::Variant(pYear)});
    if (rs.eof()) return 0;
    return rs.get("mas").toDouble();
}

OneBased<double, 6> IdkunMas::GetRateSingle(int16_t pYear, bool pIsOld) {
    OneBased<double, 6> rates;
    auto rs = MadadDB().openRecordset(pIsOld ? kRateOld : kRateNotOld, {plat::Variant(pYear)});
    if (rs.eof()) return rates;
    for (int i = 1; i <= 6; ++i) rates[i] = rs.field(static_cast<size_t>(i - 1)).toDouble();
    return rates;
}

OneBased<int32_t, 6> IdkunMas::GetMasSingle(plat::Date pDate, bool pIsOld) {
    OneBased<int32_t, 6> limits;
    auto rs = MadadDB().openRecordset(pIsOld ? kMasOld : kMasNotOld,
                                      {plat::Variant(StoredDay(pDate))});
    if (rs.eof()) return limits;
    for (int i = 1; i <= 6; ++i) limits[i] = plat::CLng(rs.field(static_cast<size_t>(i - 1)).toDouble());
    return limits;
}

OneBased<int32_t, 3> IdkunMas::GetPtor(plat::Date pDate) {
    OneBased<int32_t, 3> amounts;
    auto rs = MadadDB().openRecordset(
        "SELECT ptor_zhuyot,ptor_zhuyot_min,ptor_tikra FROM ptor\r\n"
        "WHERE from_date = (SELECT Max(from_date) FROM ptor \r\n"
        "                   WHERE substr(from_date, 1, 10) <= ?)",
        {plat::Variant(StoredDay(pDate))});
    if (rs.eof()) return amounts;
    for (int i = 1; i <= 3; ++i) amounts[i] = plat::CLng(rs.field(static_cast<size_t>(i - 1)).toDouble());
    return amounts;
}

}  // namespace lib
