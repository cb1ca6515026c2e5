// The tax-rate tables of the shared tables database: the company tax rate by
// year, the six bracket rates of an individual by year, the six bracket limits
// of an individual by date and the three betterment-tax exemption amounts by
// date. Each lookup takes the latest row on or before the year or day asked
// and yields zeros when there is none. A table is read once into memory and
// kept until the change check finds the database changed (KeptTables).
#pragma once

#include <array>
#include <cstdint>

#include "lib/mdlMadad.h"
#include "platform/value/value.h"

namespace lib {

// A fixed array counted from 1, as the callers count brackets; a subscript
// outside 1..N raises error 9.
template <class T, int N>
struct OneBased {
    std::array<T, N> values{};
    T& operator[](int i) {
        if (i < 1 || i > N) plat::raise(plat::ErrSubscript);
        return values[static_cast<size_t>(i - 1)];
    }
    const T& operator[](int i) const {
        if (i < 1 || i > N) plat::raise(plat::ErrSubscript);
        return values[static_cast<size_t>(i - 1)];
    }
    static constexpr int size() { return N; }
    bool operator==(const OneBased&) const = default;
};

class IdkunMas {
public:
    // Joins the shared connection (opens it when no table object is alive).
    IdkunMas();
    ~IdkunMas() = default;
    IdkunMas(const IdkunMas&) = delete;
    IdkunMas& operator=(const IdkunMas&) = delete;

    // mas_company.mas of the latest year on or before pYear; 0 when none.
    double GetMasCompany(int16_t pYear);
    // rate_a .. rate_f (indexes 1 to 6) of the latest year on or before pYear,
    // from rate_single_old when pIsOld, else rate_single_not_old; zeros when none.
    OneBased<double, 6> GetRateSingle(int16_t pYear, bool pIsOld);
    // mas_a .. mas_f (indexes 1 to 6) of the latest from_date on or before pDate,
    // from mas_single_old when pIsOld, else mas_single_not_old, made whole (a
    // half to even); zeros when none.
    OneBased<int32_t, 6> GetMasSingle(plat::Date pDate, bool pIsOld);
    // ptor_zhuyot, ptor_zhuyot_min, ptor_tikra (indexes 1 to 3) of the latest
    // from_date on or before pDate, made whole (a half to even); zeros when none.
    OneBased<int32_t, 3> GetPtor(plat::Date pDate);

    // How far the tables reach: the year of the last row of mas_company, of
    // rate_single_old (pIsOld) or rate_single_not_old, and the from_date of the
    // last row of mas_single_old or mas_single_not_old; 0 (no date) when the
    // table has no row.
    int LastMasCompanyYear();
    int LastRateSingleYear(bool pIsOld);
    plat::Date LastMasSingleDate(bool pIsOld);

private:
    mdlMadad::TableUser user_;
};

}  // namespace lib
