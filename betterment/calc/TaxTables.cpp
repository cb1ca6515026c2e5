#include "betterment/calc/TaxTables.h"

#include <algorithm>
#include <sstream>

#include "betterment/calc/TableGapsText.h"
#include "lib/KeptTables.h"
#include "lib/MadadTable.h"
#include "lib/ShevachMddTable.h"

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

bool TableGaps::coversYear(std::string_view table, std::string_view column, int year) const {
    const plat::Date first = plat::DateSerial(year, 1, 1), last = plat::DateSerial(year, 12, 31);
    for (const auto& g : gaps_)
        if (g.table == table && sameColumn(g.column, column) && g.from <= last && first <= g.to)
            return true;
    return false;
}

struct LibTaxTables::Impl {
    std::unique_ptr<lib::MadadTable> madad;
    std::unique_ptr<lib::ShevachMddTable> shevach;
    lib::IdkunMas idkun;
    const TableGaps& gaps = TableGaps::shipped();
    bool checkPending = true;
    std::vector<IndexStandIn> standIns;  // of the current computation

    // Before the first figure of a computation: the kept tables are dropped
    // when the database has changed since they were read.
    void fresh() {
        if (!checkPending) return;
        lib::KeptTables::CheckForChange();
        checkPending = false;
    }
};

LibTaxTables::LibTaxTables() : d_(std::make_unique<Impl>()) {}
LibTaxTables::~LibTaxTables() = default;

void LibTaxTables::NewComputation() {
    d_->checkPending = true;
    d_->standIns.clear();
}

Figure<double> LibTaxTables::Index(plat::Date d) {
    Figure<double> f;
    if (d_->gaps.find("Madad", "Basis51", d)) {
        f.missing = MissingFigure{"Madad", "Basis51", monthText(d)};
        return f;
    }
    d_->fresh();
    if (!d_->madad) d_->madad = std::make_unique<lib::MadadTable>();
    f.value = d_->madad->GetMadad(d);
    if (f.value <= 0) {
        f.missing = MissingFigure{"Madad", "Basis51", monthText(d)};
        return f;
    }
    // A month the table holds without its index yet takes the last one
    // published before it: the result names both.
    const IndexStandIn s{plat::Year(d) * 100 + plat::Month(d), d_->madad->IndexMonth(d)};
    if (s.taken != 0 && s.taken != s.wanted &&
        std::find(d_->standIns.begin(), d_->standIns.end(), s) == d_->standIns.end())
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
    f.value = d_->idkun.GetMasCompany(static_cast<int16_t>(year));
    if (f.value == 0 || d_->gaps.coversYear("mas_company", "mas", year))
        f.missing = MissingFigure{"mas_company", "mas", std::to_string(year)};
    return f;
}

Figure<lib::OneBased<double, 6>> LibTaxTables::RatesSingle(int year, bool old) {
    Figure<lib::OneBased<double, 6>> f;
    const char* table = old ? "rate_single_old" : "rate_single_not_old";
    d_->fresh();
    f.value = d_->idkun.GetRateSingle(static_cast<int16_t>(year), old);
    bool any = false;
    for (int i = 1; i <= 6; ++i) any = any || f.value[i] != 0;
    if (!any || d_->gaps.coversYear(table, "rate_a", year))
        f.missing = MissingFigure{table, "rate_a", std::to_string(year)};
    return f;
}

Figure<lib::OneBased<int32_t, 6>> LibTaxTables::LimitsSingle(plat::Date d, bool old) {
    Figure<lib::OneBased<int32_t, 6>> f;
    const char* table = old ? "mas_single_old" : "mas_single_not_old";
    d_->fresh();
    f.value = d_->idkun.GetMasSingle(d, old);
    bool any = false;
    for (int i = 1; i <= 5; ++i) any = any || f.value[i] != 0;
    if (!any || d_->gaps.find(table, "mas_a", d)) f.missing = MissingFigure{table, "mas_a", dayText(d)};
    return f;
}

Figure<lib::OneBased<int32_t, 3>> LibTaxTables::Ptor(plat::Date d) {
    Figure<lib::OneBased<int32_t, 3>> f;
    d_->fresh();
    f.value = d_->idkun.GetPtor(d);
    if ((f.value[1] == 0 && f.value[2] == 0 && f.value[3] == 0) || d_->gaps.find("ptor", "ptor_zhuyot", d))
        f.missing = MissingFigure{"ptor", "ptor_zhuyot", dayText(d)};
    return f;
}

Figure<double> LibTaxTables::PurchaseLimit(std::string_view column, plat::Date d) {
    Figure<double> f;
    d_->fresh();
    if (!d_->shevach) d_->shevach = std::make_unique<lib::ShevachMddTable>();
    f.value = d_->shevach->GetVal(column, d);
    // A 0 in the five upper columns is an unbounded bracket, not a gap.
    const bool unboundedZero = column == "Solo50" || column == "Solo80" || column == "ApptNosefetb" ||
                               column == "Appt70" || column == "Appt80";
    if (const auto* g = d_->gaps.find("ShevachMdd", column, d)) {
        f.missing = MissingFigure{"ShevachMdd", std::string(column), TableGaps::describe(*g, d)};
        f.missing->notComputed = g->notComputed;
    } else if (f.value == 0 && !unboundedZero)
        f.missing = MissingFigure{"ShevachMdd", std::string(column), inForceUpdateText(d)};
    if (f.missing) f.missing->day = d;
    return f;
}

}  // namespace betterment
