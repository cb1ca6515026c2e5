#include "betterment/deal/pages/DealValues.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "betterment/deal/pages/DealBoxes.h"
#include "betterment/deal/pages/ShevDb.h"
#include "platform/sys/files.h"

namespace betterment {

namespace db = plat::db;

namespace {

// The largest amount a deal keeps: 2,147,483,647.
constexpr double kLargestAmount = std::numeric_limits<int32_t>::max();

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

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A stored value as the file holds it: SQLite's kind of value ("null",
// "integer", "real", "text", "blob") and the value itself.
struct Raw {
    std::string type;
    plat::Variant value;

    bool number() const { return type == "integer" || type == "real"; }
    std::string text() const { return value.isNull() ? std::string() : value.toString(); }
};

// The number a stored value holds: a number, or a text that reads as one.
std::optional<double> numberOf(const Raw& r) {
    if (r.number()) return r.value.toDouble();
    if (r.type == "text") return plat::parseNumber(r.text());
    return std::nullopt;
}

std::optional<plat::Variant> whole(const Raw& r, const StoredColumn& c) {
    const auto v = numberOf(r);
    if (!v || !std::isfinite(*v) || std::floor(*v) != *v || *v < c.least || *v > c.most) return std::nullopt;
    return plat::Variant(static_cast<int16_t>(*v));
}

// 0 is "no", 1 and -1 (the "yes" of files written by older tools) are "yes";
// so are the words a flag is written in by other tools. A flag of 12 or 1.5
// would be written back as 1: it is no flag.
std::optional<plat::Variant> flag(const Raw& r) {
    if (r.type == "text") {
        const std::string t = lower(plat::trim(r.text()));
        if (t == "true" || t == "yes") return plat::Variant(true);
        if (t == "false" || t == "no") return plat::Variant(false);
    }
    const auto v = numberOf(r);
    if (!v) return std::nullopt;
    if (*v == 0) return plat::Variant(false);
    if (*v == 1 || *v == -1) return plat::Variant(true);
    return std::nullopt;
}

std::optional<plat::Variant> number(const Raw& r) {
    const auto v = numberOf(r);
    if (!v || !WithinAmountBound(*v)) return std::nullopt;
    return plat::Variant(*v);
}

// A date kept as a day number, or as a text: the file's own "yyyy-mm-dd" (with
// a time of day when it has one) or "dd/mm/yyyy".
std::optional<plat::Variant> date(const Raw& r) {
    std::optional<plat::Date> d;
    if (r.number()) {
        d = plat::Date(r.value.toDouble());
    } else if (r.type == "text") {
        const std::string t = plat::trim(r.text());
        d = plat::parseIsoDate(t);
        if (!d) d = plat::parseDate(t);
    }
    if (!d || !DateFits(*d)) return std::nullopt;
    return plat::Variant(*d);
}

std::optional<plat::Variant> text(const Raw& r) {
    if (r.type == "text") {
        std::string t = r.text();
        if (!plat::sys::isValidUtf8(t)) return std::nullopt;  // another program's encoding
        return plat::Variant(std::move(t));
    }
    if (r.number()) return plat::Variant(r.value.toString());
    return std::nullopt;
}

// The value as its box takes it; none when the box cannot.
std::optional<plat::Variant> take(const Raw& r, const StoredColumn& c) {
    if (r.type == "null") return plat::Variant(plat::Null{});
    if (r.type == "blob") return std::nullopt;
    // An empty text where a number, flag or date belongs (as a table loaded
    // from a text file leaves it) is no value at all.
    if (c.kind != StoredKind::Text && r.type == "text" && plat::trim(r.text()).empty())
        return plat::Variant(plat::Null{});
    switch (c.kind) {
    case StoredKind::Text: return text(r);
    case StoredKind::Whole: return whole(r, c);
    case StoredKind::Flag: return flag(r);
    case StoredKind::Number: return number(r);
    case StoredKind::Date: return date(r);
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
