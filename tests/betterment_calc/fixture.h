// A deal built in the test and tables held in memory, for the tests of the
// betterment-tax computation and its result pages.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cstdlib>

#include "betterment/calc/mdlFunctions.h"
#include "lib/mdlMadad.h"

namespace betterment::testing {

// The longest purchase-tax notice of the shipped gaps: a period whose law the
// tables cannot express, told with the longest reason any of them gives.
inline std::string LongestPurchaseNotice() {
    std::string longest;
    for (const plat::Date day : {plat::DateSerial(2016, 1, 1), plat::DateSerial(2022, 1, 1), plat::DateSerial(2024, 8, 15)})
        for (const char* column : {"Appt35", "Ole05"}) {
            const TableGaps::Gap* g = TableGaps::shipped().find("ShevachMdd", column, day);
            if (!g || g->notComputed.empty()) continue;
            MissingFigure m{"ShevachMdd", column, TableGaps::describe(*g, day), "", "תאריך מכירה"};
            m.notComputed = g->notComputed;
            const std::string notice = PurchaseMissingText(m);
            if (notice.size() > longest.size()) longest = notice;
        }
    return longest;
}

using plat::Date;

inline Date D(int d, int m, int y) { return plat::DateSerial(y, m, d); }

// Tables in memory: one index for every month unless set, the same rates and
// limits for every year.
struct FakeTables : TaxTables {
    std::map<int, double> index;  // yyyymm -> index
    double flatIndex = 1000;
    std::vector<Date> asked;
    double company = 0.25;
    lib::OneBased<double, 6> rates{{0.10, 0.20, 0.30, 0.35, 0.45, 0.50}};
    lib::OneBased<int32_t, 6> limits{{50000, 100000, 200000, 300000, 500000, 0}};
    lib::OneBased<int32_t, 3> ptor{{1000000, 0, 0}};
    bool ptorKnown = true;

    Figure<double> Index(Date d) override {
        asked.push_back(d);
        auto it = index.find(plat::Year(d) * 100 + plat::Month(d));
        return {it == index.end() ? flatIndex : it->second, {}};
    }
    Figure<double> CompanyRate(int) override { return {company, {}}; }
    Figure<lib::OneBased<double, 6>> RatesSingle(int, bool) override { return {rates, {}}; }
    Figure<lib::OneBased<int32_t, 6>> LimitsSingle(Date, bool) override { return {limits, {}}; }
    Figure<lib::OneBased<int32_t, 3>> Ptor(Date d) override {
        Figure<lib::OneBased<int32_t, 3>> f{ptor, {}};
        if (!ptorKnown) f.missing = MissingFigure{"ptor", "ptor_zhuyot", dayText(d)};
        return f;
    }
    // Purchase-tax limits by column; a column not set is 0 (unbounded for the upper ones).
    std::map<std::string, double, std::less<>> purchase;
    std::set<std::string, std::less<>> purchaseMissing;
    Figure<double> PurchaseLimit(std::string_view col, Date d) override {
        Figure<double> f;
        auto it = purchase.find(col);
        if (it != purchase.end()) f.value = it->second;
        if (purchaseMissing.count(col)) f.missing = MissingFigure{"ShevachMdd", std::string(col), dayText(d)};
        return f;
    }
};

// A deal of one purchase, an individual seller, the whole asset sold.
struct Deal {
    IS2Data s2;
    IS3Data s3;
    IS4Data s4;
    ShevResults out;
    FakeTables fake;
    mdlFunctions st;
    std::vector<std::string> notices;

    Deal(Date buy, double price, Date sale, double value) {
        s2.S2_S_SINGLE = true;
        s2.S2_B1_DATE = buy;
        s2.S2_B1_SUM = price;
        s2.S2_B1_RATE = 100;
        s2.S2_B_SUM = price;
        s2.S2_S_DATE = sale;
        s2.S2_S_SUM = value;
        s2.S2_S_TTL = value;
        s2.S2_S_RATE = 100;
    }
    void compute(TaxTables* tables = nullptr) {
        CalcContext ctx{s2, s3, s4, out, tables ? *tables : fake, [] { return D(1, 6, 2024); },
                        [this](int, const std::string&, const std::string& text) { notices.push_back(text); }};
        CalcIska(ctx, st);
    }
    const clsRechisha& R(int i = 1) const { return out.OP2.P2_Rechisha(i); }
    const OP3& p3() const { return out.OP3; }
};

// The refusal of the deal's computation over the tables; empty when computed.
inline std::string refusalOver(Deal& d, TaxTables& t) {
    try {
        d.compute(&t);
    } catch (const CalcRefused& e) {
        return e.what();
    }
    return {};
}

// Tests over the shipped tables database of the build ($VARNEL_TEST_DATA),
// skipped without it.
class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override {
        const char* family = std::getenv("VARNEL_TEST_DATA");
        if (!family || !*family) GTEST_SKIP() << "VARNEL_TEST_DATA is not set";
        lib::mdlMadad::SetSharedFolder(family);
    }
    void TearDown() override { lib::mdlMadad::SetSharedFolder(".."); }
};

}  // namespace betterment::testing
