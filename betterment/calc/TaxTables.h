// What the computation asks of the shared tables: the price index, the
// company rate, an individual's bracket rates and limits, the exemption
// amounts and the purchase-tax limits. Every answer says whether the figure
// is known; an unknown one names its table, column and date, and the stage
// that needs it refuses the computation rather than take 0 for it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/IdkunMas.h"
#include "platform/value/value.h"

namespace betterment {

// A figure the tables do not hold: table, column and the month, year or day;
// for a day past the table's reach the last one the table holds; and the box
// of the deal whose date asked for it (as the deal's check names its boxes).
struct MissingFigure {
    MissingFigure() = default;
    MissingFigure(std::string t, std::string c, std::string w, std::string h = {}, std::string b = {})
        : table(std::move(t)), column(std::move(c)), when(std::move(w)), held(std::move(h)), box(std::move(b)) {}
    std::string table, column, when;  // the table's and the column's codes
    std::string held;  // empty: inside the table (a gap)
    std::string box;   // empty: not named
    plat::Date day;    // the day the figure is asked for, where a column's meaning changed with it
    // Not empty: no table holds the figure, since the law of the period is one
    // the table's columns cannot express; why, in the user's words.
    std::string notComputed;
};

// An index not published yet and the month whose index stood in for it (yyyymm).
struct IndexStandIn {
    int32_t wanted = 0, taken = 0;
    bool operator==(const IndexStandIn&) const = default;
};
// What the result says of them: each month wanted and the month taken; empty
// when there are none.
std::string IndexStandInText(const std::vector<IndexStandIn>& standIns);

template <class T>
struct Figure {
    T value{};
    std::optional<MissingFigure> missing;  // empty: known
    bool known() const { return !missing; }
};

class TaxTables {
public:
    virtual ~TaxTables() = default;
    // Called as each computation starts (a grossing-up search is one): tables
    // that keep what they read look once whether their source has changed.
    virtual void NewComputation() {}
    // The index (base September 1951 = 100) in force for the month of the date.
    virtual Figure<double> Index(plat::Date d) = 0;
    // The last month the index table holds (yyyymm), open months without an
    // index yet included; a month after it has no index. 0: no end known.
    virtual int32_t LastIndexMonth() { return 0; }
    // The months whose index the computation asked for since it started and
    // the tables do not hold yet (not published), each with the earlier month
    // whose index was taken in its place (yyyymm), in the order first asked.
    virtual std::vector<IndexStandIn> IndexStandIns() const { return {}; }
    // How far the other tables the computation reads reach: the start date of
    // the purchase-tax limits' last row, the last year of the company rate, of
    // an individual's rates and of his bracket limits (the year of the last
    // row's day). No date, 0: no end known.
    virtual plat::Date LastPurchaseLimitsStart() { return {}; }
    virtual int LastCompanyYear() { return 0; }
    virtual int LastRatesYear(bool /*old*/) { return 0; }
    virtual int LastLimitsYear(bool /*old*/) { return 0; }
    // The company rate of the year, a fraction.
    virtual Figure<double> CompanyRate(int year) = 0;
    // An individual's six bracket rates of the year (fractions).
    virtual Figure<lib::OneBased<double, 6>> RatesSingle(int year, bool old) = 0;
    // An individual's six bracket limits in force on the day.
    virtual Figure<lib::OneBased<int32_t, 6>> LimitsSingle(plat::Date d, bool old) = 0;
    // Building-rights ceiling, its minimum and the dwelling-exemption ceiling.
    virtual Figure<lib::OneBased<int32_t, 3>> Ptor(plat::Date d) = 0;
    // A purchase-tax limit (columns "Appt05" ... "Ole05") in force on the day.
    virtual Figure<double> PurchaseLimit(std::string_view column, plat::Date d) = 0;
};

// The stretches inside the shipped tables' rows that no published source
// gave, and the periods whose law the tables' columns cannot express
// (data/tables/gaps.csv): table, column ("*" every column; any case), first
// and last day, why (a note), and for a law the columns cannot express, what
// the user is told of it. A stretch not found is missing only while the tables
// in use carry an earlier row into it (LibTaxTables); a month of the index
// table and a row of the exemptions are judged by the tables in use alone.
class TableGaps {
public:
    struct Gap {
        std::string table, column;
        plat::Date from, to;
        std::string notComputed;  // empty: a stretch whose figures were not found
    };
    // The shipped list.
    static const TableGaps& shipped();
    static TableGaps parse(std::string_view csv);
    // The gap that holds the day for that table and column, if any.
    const Gap* find(std::string_view table, std::string_view column, plat::Date d) const;
    // How a refusal names the gap that holds the day: the yearly update of a
    // stretch of updates ("עדכון 16/1/2012"), else the gap's period.
    static std::string describe(const Gap& g, plat::Date d);
    // The gap of the table and column that holds some day of the year, if any.
    const Gap* inYear(std::string_view table, std::string_view column, int year) const;

private:
    std::vector<Gap> gaps_;
};

// The program's answers, from the shared tables database through the shared
// tables library, with the shipped gaps. A value the database holds that is no
// amount (nothing, a text, a negative) is a figure missing, never a failure of
// the computation or a division by it. The library keeps the tables it read
// in memory; the first figure asked in a computation has it look whether the
// database has changed since (by this program or another), so each
// computation reads the tables as they stand when it starts.
class LibTaxTables : public TaxTables {
public:
    LibTaxTables();
    ~LibTaxTables() override;
    void NewComputation() override;
    Figure<double> Index(plat::Date d) override;
    int32_t LastIndexMonth() override;
    std::vector<IndexStandIn> IndexStandIns() const override;
    plat::Date LastPurchaseLimitsStart() override;
    int LastCompanyYear() override;
    int LastRatesYear(bool old) override;
    int LastLimitsYear(bool old) override;
    Figure<double> CompanyRate(int year) override;
    Figure<lib::OneBased<double, 6>> RatesSingle(int year, bool old) override;
    Figure<lib::OneBased<int32_t, 6>> LimitsSingle(plat::Date d, bool old) override;
    Figure<lib::OneBased<int32_t, 3>> Ptor(plat::Date d) override;
    Figure<double> PurchaseLimit(std::string_view column, plat::Date d) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// "mm/yyyy", "dd/mm/yyyy" as the refusals name them.
std::string monthText(plat::Date d);
std::string dayText(plat::Date d);
// The yearly update of the purchase-tax limits that starts on the day, as the
// refusals name it ("עדכון 16/1/2024").
std::string updateText(plat::Date start);

}  // namespace betterment
