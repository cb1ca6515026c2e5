// The rows of the shared tables database that the table classes look up (the
// index months, the purchase-tax brackets, the tax rates, limits and
// exemptions), kept in memory for the connection they were read through. A
// table is read whole at its first lookup; every later lookup is answered from
// memory until a change check (once per computation) finds the database
// changed, or a new connection is opened (on this file or another), or whoever
// writes the tables forgets what was kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace lib {

class KeptTables {
public:
    // The tables kept of a year or of a day on: each row in force from its key on.
    enum class Dated { MasCompany, RateOld, RateNotOld, MasOld, MasNotOld, Ptor, ShevachMdd, Count };

    // Basis51 of the latest month at or before `month` ("yyyymm") whose index
    // is above 0; null when there is none.
    static const plat::Variant* LatestIndex(std::string_view month);
    // The month ("yyyymm") whose index LatestIndex gives; empty when none.
    static std::string LatestIndexMonth(std::string_view month);
    // Basis51 of the row "190101"; error 3021 when the table has no such row.
    static const plat::Variant& FallBackIndex();
    // The latest month the index table holds ("yyyymm", with or without an
    // index yet); empty when the table is empty.
    static const std::string& LastMonth();

    // The values of the row of `table` in force on the day (yyyy-mm-dd; tables
    // of a day) or in the year (tables of a year): the first row holding the
    // greatest key at or before it; with `column` 0 or more, only rows whose
    // value in that column is not 0 count. Null when none is in force.
    static const std::vector<plat::Variant>* InForce(Dated table, std::string_view day, int column = -1);
    static const std::vector<plat::Variant>* InForce(Dated table, int year);
    // The value columns of the table, in the order of the values above.
    static const std::vector<const char*>& Columns(Dated table);
    // How far the table's rows go: the greatest day of a table of a day
    // (yyyy-mm-dd; empty when the table has no row), the greatest year of a
    // table of a year (none when it has no row with a year).
    static const std::string& LastDay(Dated table);
    static std::optional<int> LastYear(Dated table);

    // Drops what was kept when the database changed since it was read: a
    // commit by any other connection (of this program or another) or a write
    // through the shared connection itself. Cheap while nothing has written:
    // a look at the file, without taking its lock. Needs the shared connection.
    static void CheckForChange();
    // Drops everything kept: the next lookup reads the database again.
    static void Forget();
};

// The key the index table gives a month, "yyyymm" (the month as the number
// yyyymm), made without the C library's formatting: a computation asks for
// one on every row it indexes.
struct MonthKey {
    char text[7];
    explicit MonthKey(int32_t yyyymm);
    explicit MonthKey(plat::Date d) : MonthKey(plat::Year(d) * 100 + plat::Month(d)) {}
    std::string_view view() const { return {text, 6}; }
};
// The month of a key "yyyymm" as the number yyyymm; 0 for a text of another shape.
int32_t monthNumber(std::string_view key);

}  // namespace lib
