#include "betterment/calc/TaxTables.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "betterment/calc/TableGapsText.h"
#include "lib/KeptTables.h"
#include "lib/MadadTable.h"
#include "lib/ShevachMddTable.h"
#include "lib/mdlMadad.h"

namespace betterment {

std::string monthText(plat::Date d) { return plat::format(d, "mm/yyyy"); }
std::string dayText(plat::Date d) { return plat::format(d, "dd/mm/yyyy"); }

TableGaps TableGaps::parse(std::string_view csv) {
    TableGaps g;
    std::istringstream in{std::string(csv)};
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (header) {
            header = false;
            continue;
        }
        if (line.empty()) continue;
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream ls(line);
        while (std::getline(ls, cell, ',')) cells.push_back(cell);
        if (cells.size() < 4) continue;
        auto from = plat::parseIsoDate(cells[2]);
        auto to = plat::parseIsoDate(cells[3]);
        if (!from || !to) continue;
        // The user's words may hold commas: the rest of the line.
        std::string notComputed;
        for (std::size_t i = 5; i < cells.size(); ++i) notComputed += (i > 5 ? "," : "") + cells[i];
        g.gaps_.push_back({cells[0], cells[1], *from, *to, notComputed});
    }
    return g;
}

const TableGaps& TableGaps::shipped() {
    static const TableGaps g = parse(kTableGapsCsv);
    return g;
}

namespace {
// Column names are ASCII and match without regard to case.
bool sameColumn(std::string_view gap, std::string_view column) {
    return gap == "*" || plat::sameNoCase(gap, column);
}

// The yearly update of the purchase-tax limits in force on the day.
std::string inForceUpdateText(plat::Date d) {
    int y = plat::Year(d);
    if (d < plat::DateSerial(y, 1, 16)) --y;
    return updateText(plat::DateSerial(y, 1, 16));
}
}  // namespace

std::string updateText(plat::Date start) {
    return "עדכון " + std::to_string(plat::Day(start)) + "/" + std::to_string(plat::Month(start)) + "/" +
           std::to_string(plat::Year(start));
}

const TableGaps::Gap* TableGaps::find(std::string_view table, std::string_view column, plat::Date d) const {
    for (const auto& g : gaps_)
        if (g.from <= d && d <= g.to && g.table == table && sameColumn(g.column, column)) return &g;
    return nullptr;
}

std::string TableGaps::describe(const Gap& g, plat::Date d) {
    // A stretch of yearly updates names the update; any other stretch its period.
    const bool updates = plat::Year(g.from) <= 100 || (plat::Day(g.from) == 16 && plat::Month(g.from) == 1);
    if (updates) return inForceUpdateText(d);
    if (plat::Year(g.to) >= 9999) return "התקופה מ-" + dayText(g.from);
    return "התקופה " + dayText(g.from) + " - " + dayText(g.to);
}

const TableGaps::Gap* TableGaps::inYear(std::string_view table, std::string_view column, int year) const {
    const plat::Date first = plat::DateSerial(year, 1, 1), last = plat::DateSerial(year, 12, 31);
    for (const auto& g : gaps_)
        if (g.from <= last && first <= g.to && g.table == table && sameColumn(g.column, column)) return &g;
    return nullptr;
}

namespace {

using lib::KeptTables;
using Dated = KeptTables::Dated;
using lib::MonthKey;
using lib::monthNumber;

// Figures read from the tables file: a value it holds that is no number
// (NULL, a text) or out of range is a figure missing, not a failure of the
// computation. False when the read met such a value.
template <class Read>
bool readable(Read read) {
    try {
        read();
        return true;
    } catch (const plat::NumberedError& e) {
        const int n = e.number();
        if (n == plat::ErrInvalidNull || n == plat::ErrTypeMismatch || n == plat::ErrOverflow) return false;
        throw;
    }
}

// A figure as the tables file holds it: a number, or a text that reads as one.
std::optional<double> figureOf(const plat::Variant& v) {
    double x = 0;
    if (!readable([&] { x = v.toDouble(); }) || !std::isfinite(x)) return std::nullopt;
    return x;
}

// The row "190101" is the index lookup's fall-back, the base month itself: no
// month's own index.
constexpr int32_t kFallBackMonth = 190101;

// The place of a purchase-tax column among the table's value columns (names
// match without regard to case).
int valueColumn(std::string_view name) {
    const auto& columns = KeptTables::Columns(Dated::ShevachMdd);
    for (size_t i = 0; i < columns.size(); ++i)
        if (plat::sameNoCase(columns[i], name)) return static_cast<int>(i);
    return -1;
}

// The day before the first day of a stretch, as the tables store days; empty
// for a stretch from the calendar's first day.
std::string dayBefore(plat::Date from) {
    return plat::Year(from) <= 100 ? std::string() : lib::mdlMadad::StoredDay(plat::Date(from.serial - 1));
}
}  // namespace

struct LibTaxTables::Impl {
    std::unique_ptr<lib::MadadTable> madad;
    std::unique_ptr<lib::ShevachMddTable> shevach;
    lib::IdkunMas idkun;
    const TableGaps& gaps = TableGaps::shipped();
    bool checkPending = true;
    std::vector<IndexStandIn> standIns;  // of the current computation
    // The index of each month answered since the computation started (yyyymm):
    // the rows of a deal ask for few months, most of them many times.
    std::vector<std::pair<int32_t, double>> indices;

    // Before the first figure of a computation: the kept tables are dropped
    // when the database has changed since they were read.
    void fresh() {
        if (!checkPending) return;
        lib::KeptTables::CheckForChange();
        checkPending = false;
    }

    // Whether a stretch the shipped tables lack still lacks its figure in the
    // tables in use. The stretch's figures were not published anywhere found,
    // so the shipped tables would carry an earlier row on into it: it holds
    // while the row in force on the day is still a row from before it. A row
    // of the tables in use that starts in the stretch, at or before the day,
    // brings the figure and lifts it (for a stretch of one column, a row with
    // a figure in that column). A law the columns cannot express holds
    // whatever the rows.
    static bool holds(const TableGaps::Gap* g, Dated table, std::string_view day, int column = -1) {
        if (!g) return false;
        if (!g->notComputed.empty()) return true;
        const std::string before = dayBefore(g->from);
        const auto* earlier = before.empty() ? nullptr : KeptTables::InForce(table, before, column);
        return KeptTables::InForce(table, day, column) == earlier;
    }
    static bool holds(const TableGaps::Gap* g, Dated table, int year) {
        if (!g) return false;
        if (!g->notComputed.empty()) return true;
        return KeptTables::InForce(table, year) == KeptTables::InForce(table, plat::Year(g->from) - 1);
    }
};

LibTaxTables::LibTaxTables() : d_(std::make_unique<Impl>()) {}
LibTaxTables::~LibTaxTables() = default;

void LibTaxTables::NewComputation() {
    d_->checkPending = true;
    d_->standIns.clear();
    d_->indices.clear();
}

// The index of the month, as the index table holds it. A month with an index
// of its own (above 0) has it. A month without one (no row, or a row whose
// index is 0, empty or below 0) after the last month the table holds an index
// for is open, not published yet: it takes the last index published before
// it, and the result names both months. Any other month without an index is
// missing from the tables in use: before their first month, or a hole among
// the months published. A figure that is no number is missing too.
Figure<double> LibTaxTables::Index(plat::Date d) {
    Figure<double> f;
    const int32_t wanted = plat::Year(d) * 100 + plat::Month(d);
    for (const auto& [month, index] : d_->indices)
        if (month == wanted) {
            f.value = index;
            return f;
        }
    d_->fresh();
    if (!d_->madad) d_->madad = std::make_unique<lib::MadadTable>();
    const MonthKey key(wanted);
    const std::string taken = KeptTables::LatestIndexMonth(key.view());
    const int32_t takenMonth = monthNumber(taken);
    const auto missing = [&](int32_t month) {
        f.missing = MissingFigure{"Madad", "Basis51", monthText(plat::DateSerial(month / 100, month % 100, 1))};
        return f;
    };
    if (takenMonth == 0 || takenMonth == kFallBackMonth) return missing(wanted);
    if (takenMonth != wanted) {
        const int32_t lastPublished = monthNumber(KeptTables::LatestIndexMonth(KeptTables::LastMonth()));
        if (wanted <= lastPublished) return missing(wanted);
    }
    const auto value = figureOf(*KeptTables::LatestIndex(key.view()));
    if (!value || *value <= 0) return missing(takenMonth);
    f.value = *value;
    d_->indices.emplace_back(wanted, f.value);
    const IndexStandIn s{wanted, takenMonth};
    if (s.taken != s.wanted && std::find(d_->standIns.begin(), d_->standIns.end(), s) == d_->standIns.end())
        d_->standIns.push_back(s);
    return f;
}

std::vector<IndexStandIn> LibTaxTables::IndexStandIns() const { return d_->standIns; }

std::string IndexStandInText(const std::vector<IndexStandIn>& standIns) {
    std::string text;
    const auto month = [](int32_t m) { return monthText(plat::DateSerial(m / 100, m % 100, 1)); };
    for (const IndexStandIn& s : standIns) {
        if (!text.empty()) text += " ";
        text += "המדד של " + month(s.wanted) + " טרם פורסם בטבלאות המס: החישוב נעשה לפי המדד של " + month(s.taken) +
                ", האחרון שפורסם לפניו.";
    }
    return text;
}

int32_t LibTaxTables::LastIndexMonth() {
    d_->fresh();
    if (!d_->madad) d_->madad = std::make_unique<lib::MadadTable>();
    return d_->madad->LastMonth();
}

plat::Date LibTaxTables::LastPurchaseLimitsStart() {
    d_->fresh();
    if (!d_->shevach) d_->shevach = std::make_unique<lib::ShevachMddTable>();
    return d_->shevach->LastStartDate();
}

int LibTaxTables::LastCompanyYear() {
    d_->fresh();
    return d_->idkun.LastMasCompanyYear();
}

int LibTaxTables::LastRatesYear(bool old) {
    d_->fresh();
    return d_->idkun.LastRateSingleYear(old);
}

int LibTaxTables::LastLimitsYear(bool old) {
    d_->fresh();
    const plat::Date last = d_->idkun.LastMasSingleDate(old);
    return last.isNone() ? 0 : plat::Year(last);
}

Figure<double> LibTaxTables::CompanyRate(int year) {
    Figure<double> f;
    d_->fresh();
    const bool read = readable([&] { f.value = d_->idkun.GetMasCompany(static_cast<int16_t>(year)); });
    if (!read || !(f.value > 0) || Impl::holds(d_->gaps.inYear("mas_company", "mas", year), Dated::MasCompany, year))
        f.missing = MissingFigure{"mas_company", "mas", std::to_string(year)};
    return f;
}

Figure<lib::OneBased<double, 6>> LibTaxTables::RatesSingle(int year, bool old) {
    Figure<lib::OneBased<double, 6>> f;
    const char* table = old ? "rate_single_old" : "rate_single_not_old";
    d_->fresh();
    const bool read = readable([&] { f.value = d_->idkun.GetRateSingle(static_cast<int16_t>(year), old); });
    bool any = false, negative = false;
    for (int i = 1; i <= 6; ++i) {
        any = any || f.value[i] != 0;
        negative = negative || f.value[i] < 0;
    }
    if (!read || !any || negative ||
        Impl::holds(d_->gaps.inYear(table, "rate_a", year), old ? Dated::RateOld : Dated::RateNotOld, year))
        f.missing = MissingFigure{table, "rate_a", std::to_string(year)};
    return f;
}

Figure<lib::OneBased<int32_t, 6>> LibTaxTables::LimitsSingle(plat::Date d, bool old) {
    Figure<lib::OneBased<int32_t, 6>> f;
    const char* table = old ? "mas_single_old" : "mas_single_not_old";
    d_->fresh();
    const bool read = readable([&] { f.value = d_->idkun.GetMasSingle(d, old); });
    bool any = false, negative = false;
    for (int i = 1; i <= 5; ++i) {
        any = any || f.value[i] != 0;
        negative = negative || f.value[i] < 0;
    }
    if (!read || !any || negative ||
        Impl::holds(d_->gaps.find(table, "mas_a", d), old ? Dated::MasOld : Dated::MasNotOld,
                    lib::mdlMadad::StoredDay(d)))
        f.missing = MissingFigure{table, "mas_a", dayText(d)};
    return f;
}

// The building-rights exemption's ceiling and minimum, and the dwelling
// exemption's ceiling, of the row in force on the day. Without a row in force
// (the table is shipped empty), or with a ceiling that is not above 0 or a
// minimum below 0 (nothing, a text, a negative amount), the figure is missing.
// The dwelling exemption's ceiling is only shown: one that is no amount shows 0.
Figure<lib::OneBased<int32_t, 3>> LibTaxTables::Ptor(plat::Date d) {
    Figure<lib::OneBased<int32_t, 3>> f;
    d_->fresh();
    const auto* row = KeptTables::InForce(Dated::Ptor, lib::mdlMadad::StoredDay(d));
    const char* lacking = "ptor_zhuyot";
    if (row) {
        std::optional<double> v[3];
        for (int i = 0; i < 3; ++i) {
            v[i] = figureOf((*row)[static_cast<size_t>(i)]);
            if (v[i] && std::abs(*v[i]) < 2e9) f.value[i + 1] = plat::CLng(*v[i]);
            else v[i].reset();
        }
        if (v[0] && f.value[1] > 0) lacking = v[1] && f.value[2] >= 0 ? nullptr : "ptor_zhuyot_min";
    }
    if (lacking) f.missing = MissingFigure{"ptor", lacking, dayText(d)};
    return f;
}

Figure<double> LibTaxTables::PurchaseLimit(std::string_view column, plat::Date d) {
    Figure<double> f;
    d_->fresh();
    if (!d_->shevach) d_->shevach = std::make_unique<lib::ShevachMddTable>();
    const bool read = readable([&] { f.value = d_->shevach->GetVal(column, d); });
    // A 0 in the five upper columns is an unbounded bracket, not a gap.
    const bool unboundedZero = column == "Solo50" || column == "Solo80" || column == "ApptNosefetb" ||
                               column == "Appt70" || column == "Appt80";
    const auto* g = d_->gaps.find("ShevachMdd", column, d);
    // A stretch of one column is lifted by a row with a figure in it; a stretch
    // of every column (the yearly updates not found) by any row.
    if (g && Impl::holds(g, Dated::ShevachMdd, lib::mdlMadad::StoredDay(d),
                         g->column == "*" ? -1 : valueColumn(column))) {
        f.missing = MissingFigure{"ShevachMdd", std::string(column), TableGaps::describe(*g, d)};
        f.missing->notComputed = g->notComputed;
    } else if (!read || f.value < 0 || (f.value == 0 && !unboundedZero))
        f.missing = MissingFigure{"ShevachMdd", std::string(column), inForceUpdateText(d)};
    if (f.missing) f.missing->day = d;
    return f;
}

}  // namespace betterment
