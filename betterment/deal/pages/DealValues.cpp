#include "betterment/deal/pages/DealValues.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "betterment/deal/pages/DealBoxes.h"
#include "betterment/deal/pages/ShevDb.h"
#include "lib/FileFault.h"
#include "lib/PageTable.h"

namespace betterment {

namespace db = plat::db;

namespace {

// The dates a date box takes: 01/01/0100 to 31/12/9999.
constexpr double kFirstDay = -657434;
constexpr double kLastDay = 2958465;

StoredKind kindOf(ColType t) {
    switch (t) {
    case ColType::Text50:
    case ColType::Text9: return StoredKind::Text;
    case ColType::Int16: return StoredKind::Whole;
    case ColType::Bool: return StoredKind::Flag;
    case ColType::Double:
    case ColType::Single: return StoredKind::Number;
    case ColType::Date: return StoredKind::Date;
    }
    return StoredKind::Text;
}

// A stored value as the file holds it: SQLite's kind of value ("null",
// "integer", "real", "text", "blob") and the value itself.
struct Raw {
    std::string type;
    plat::Variant value;

    bool number() const { return type == "integer" || type == "real"; }
    std::string text() const { return value.isNull() ? std::string() : value.toString(); }
};

// A value by one of the family's rules of a stored value (lib::detail: a text
// in UTF-8, a whole number within its box's range, a flag of 0, 1 or -1, a
// date its box shows and gives back); none where the rule refuses it.
template <class Convert>
std::optional<plat::Variant> taken(Convert&& convert) {
    std::optional<plat::Variant> out;
    try {
        out.emplace(convert());
    } catch (const plat::NumberedError&) {
    }
    return out;
}

// An amount or a percentage: a number, or a text that reads as one, within
// the amounts' bound.
std::optional<plat::Variant> number(const Raw& r) {
    std::optional<double> v;
    if (r.number()) v = r.value.toDouble();
    if (r.type == "text") v = plat::parseNumber(r.text());
    if (!v || !WithinAmountBound(*v)) return std::nullopt;
    return plat::Variant(*v);
}

// The value as its box takes it; none when the box cannot.
std::optional<plat::Variant> take(const Raw& r, const StoredColumn& c) {
    namespace d = lib::detail;
    if (r.type == "null") return plat::Variant(plat::Null{});
    if (r.type == "blob") return std::nullopt;
    // An empty text where a number, flag or date belongs (as a table loaded
    // from a text file leaves it) is no value at all.
    if (c.kind != StoredKind::Text && r.type == "text" && plat::trim(r.text()).empty())
        return plat::Variant(plat::Null{});
    const plat::Variant& v = r.value;
    switch (c.kind) {
    case StoredKind::Text: return taken([&] { return d::dbWholeText(v); });
    case StoredKind::Whole: return taken([&] { return static_cast<int16_t>(d::dbWhole(v, c.least, c.most)); });
    case StoredKind::Flag: return taken([&] { return d::dbBool(v); });
    case StoredKind::Number: return number(r);
    case StoredKind::Date: return taken([&] { return d::dbDate(v); });
    }
    return std::nullopt;
}

}  // namespace

bool WithinAmountBound(double value) { return plat::roundHalfEven(std::abs(value)) <= kLargestAmount; }

bool DateFits(plat::Date d) {
    const double s = d.serial;
    return std::isfinite(s) && s >= kFirstDay && s <= kLastDay && std::floor(s) == s;
}

const std::vector<StoredColumn>& DealRowColumns() {
    static const std::vector<StoredColumn> columns = [] {
        std::vector<StoredColumn> v;
        for (const DealColumn& c : MainDetailsColumns())
            if (FindDealBox(c.name)) v.push_back({c.name, kindOf(c.type)});
        return v;
    }();
    return columns;
}

StoredColumn DealRowColumn(const std::string& name) {
    for (const StoredColumn& c : DealRowColumns())
        if (plat::sameNoCase(c.name, name)) return c;
    for (const DealColumn& c : MainDetailsColumns())
        if (plat::sameNoCase(c.name, name)) return {c.name, kindOf(c.type)};
    return {name, StoredKind::Text};
}

const std::vector<StoredColumn>& DeductionRowColumns() {
    // A deduction's number is its place in the list (from 1); its purchase is
    // the grid's choice of all purchases (0) or one of the three.
    static const std::vector<StoredColumn> columns = {
        {"S2_ISKA_ID", StoredKind::Text},
        {"S3_N_NUM", StoredKind::Whole, 1},
        {"S3_N_TEXT", StoredKind::Text},
        {"S3_N_DATE", StoredKind::Date},
        {"S3_N_SUM", StoredKind::Number},
        {"S3_N_B", StoredKind::Whole, 0, 3},
    };
    return columns;
}

std::vector<StoredRow> ReadStoredRows(db::Database& d, const std::string& table,
                                      const std::vector<StoredColumn>& columns, const std::string& where,
                                      const db::Params& params) {
    // A column the file lacks is named with the file: quoted, its name would
    // otherwise read as a text in every row.
    const std::vector<db::ColumnInfo> held = d.columns(table);
    for (const StoredColumn& c : columns) {
        const auto named = [&](const db::ColumnInfo& h) { return plat::sameNoCase(h.name, c.name); };
        if (std::none_of(held.begin(), held.end(), named)) lib::raiseOnFile(d.path(), lib::missingColumn(table, c.name));
    }
    // Each column twice: its kind of value, and the value itself through an
    // expression (which the read gives as the file holds it, unconverted).
    std::string sql;
    for (const StoredColumn& c : columns) {
        const std::string q = db::quoteIdent(c.name);
        sql += (sql.empty() ? "SELECT " : ", ") + ("typeof(" + q + "), +" + q);
    }
    sql += " FROM " + db::quoteIdent(table) + " " + where;
    std::vector<StoredRow> rows;
    for (db::Recordset rs = d.openRecordset(sql, params); !rs.eof(); rs.moveNext()) {
        StoredRow row;
        for (size_t i = 0; i < columns.size(); ++i) {
            const Raw raw{rs.field(2 * i).toString(), rs.field(2 * i + 1)};
            if (const auto v = take(raw, columns[i])) {
                row.values.set(columns[i].name, *v);
            } else {
                row.values.set(columns[i].name, plat::Variant(plat::Null{}));
                row.unreadable.push_back(columns[i].name);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace betterment
