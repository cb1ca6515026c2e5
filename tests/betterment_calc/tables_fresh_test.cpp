// The computation reads the tables as they stand when it starts: a change by
// another program is used by the next computation, and a second tables file
// is never answered from the first one's figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "betterment/calc/ShevOutput.h"
#include "fixture.h"
#include "platform/db/db.h"
#include "tests/support/temp_folder.h"

namespace betterment::testing {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped tables in a folder of the test's own, changed through
// a connection of the test (as another program would).
class CopiedTables : public ::testing::Test {
protected:
    // Skips the test when VARNEL_TEST_DATA is unset or empty. Otherwise it copies the shipped
    // Madad.VLX into a fresh folder and makes that folder the shared one, so every computation in
    // the test reads the copy and never the shipped file.
    void SetUp() override {
        const char* family = std::getenv("VARNEL_TEST_DATA");
        if (!family || !*family) GTEST_SKIP() << "VARNEL_TEST_DATA is not set";
        shipped_ = fs::path(family) / "Madad.VLX";
        first_ = copy();
        lib::mdlMadad::SetSharedFolder(first_);
    }
    void TearDown() override {
        // The shared folder is pointed back at ".." before the copies are deleted, so no later
        // test is left reading from a removed folder.
        lib::mdlMadad::SetSharedFolder("..");
        for (const auto& f : folders_) fs::remove_all(f);
    }
    // Each call makes a new temporary folder holding its own copy and returns the folder, not the
    // file. The folder is recorded in folders_ so that TearDown removes every copy, including
    // first_.
    fs::path copy() {
        folders_.push_back(testsupport::freshTempFolder("varnel-fresh-"));
        fs::copy_file(shipped_, folders_.back() / "Madad.VLX");
        return folders_.back();
    }
    // Each call opens its own connection, separate from the library's, so a read or change here
    // acts as another program would.
    static plat::Variant scalar(const fs::path& folder, const std::string& sql) {
        return plat::db::Database::open(folder / "Madad.VLX").scalar(sql);
    }
    static void exec(const fs::path& folder, const std::string& sql) {
        plat::db::Database::open(folder / "Madad.VLX").execute(sql);
    }

    // first_ is the copy made in SetUp and set as shared; folders_ lists every copy folder.
    fs::path shipped_, first_;
    std::vector<fs::path> folders_;
};

// A sale of 01/06/2015: the index known on the sale day is that of 4/2015.
struct Sale2015 {
    IS2Data s2;
    IS3Data s3;
    IS4Data s4;
    ShevOutput out;
    // One purchase on 1/1/2010 for 1,000,000 and a sale on 1/6/2015 for 2,000,000. today is fixed
    // at 1/6/2024 so the result does not depend on the clock.
    Sale2015() {
        s2.S2_S_SINGLE = true;
        s2.S2_B1_DATE = D(1, 1, 2010), s2.S2_B1_SUM = 1000000, s2.S2_B1_RATE = 100;
        s2.S2_B_SUM = 1000000;
        s2.S2_S_DATE = D(1, 6, 2015);
        s2.S2_S_SUM = s2.S2_S_TTL = 2000000;
        s2.S2_S_RATE = 100;
        out.setDeal(s2, s3, s4);
        out.today = [] { return D(1, 6, 2024); };
    }
    // Runs a whole computation on each call, so two calls on the same deal can see different table
    // states. Returns the sale index of purchase row 1.
    double saleIndex() {
        out.CalcIska();
        return out.OP2().P2_Rechisha(1).P2_S_MDD;
    }
};

constexpr const char* kApril2015 = "SELECT Basis51 FROM Madad WHERE Month = '201504'";

TEST_F(CopiedTables, AnIndexMonthChangedByAnotherProgramIsUsedByTheNextComputation) {
    Sale2015 deal;
    EXPECT_DOUBLE_EQ(deal.saleIndex(), scalar(first_, kApril2015).toDouble());
    // The change comes between two computations of the same deal. The second must return the
    // raised figure read back from the file.
    exec(first_, "UPDATE Madad SET Basis51 = Basis51 + 100 WHERE Month = '201504'");
    const double changed = scalar(first_, kApril2015).toDouble();
    EXPECT_DOUBLE_EQ(deal.saleIndex(), changed);
}

TEST_F(CopiedTables, TwoDealsOnTwoTablesFilesEachUseTheirOwnFile) {
    // The second copy is changed before either deal is computed, so the two files differ for April
    // 2015.
    const fs::path second = copy();
    exec(second, "UPDATE Madad SET Basis51 = Basis51 + 100 WHERE Month = '201504'");
    {
        Sale2015 deal;
        EXPECT_DOUBLE_EQ(deal.saleIndex(), scalar(first_, kApril2015).toDouble());
    }
    lib::mdlMadad::SetSharedFolder(second);
    Sale2015 deal;
    EXPECT_DOUBLE_EQ(deal.saleIndex(), scalar(second, kApril2015).toDouble());
}

TEST_F(CopiedTables, EveryTableIsLookedAtAgainWhenAComputationStarts) {
    struct Case {
        const char* table;
        std::function<double(TaxTables&)> read;
        const char* change;
        double changed;
    };
    const Case cases[] = {
        {"Madad", [](TaxTables& t) { return t.Index(D(1, 4, 2015)).value; },
         "UPDATE Madad SET Basis51 = 12345.5 WHERE Month = '201504'", 12345.5},
        {"ShevachMdd", [](TaxTables& t) { return t.PurchaseLimit("Appt05", D(1, 6, 2017)).value; },
         "UPDATE ShevachMdd SET Appt05 = 1234567 WHERE StartDate = (SELECT Max(StartDate) FROM ShevachMdd "
         "WHERE Appt05 <> 0 AND StartDate <= '2017-06-01')",
         1234567},
        {"mas_company", [](TaxTables& t) { return t.CompanyRate(2015).value; },
         "UPDATE mas_company SET mas = 0.5 WHERE year = (SELECT Max(year) FROM mas_company WHERE year <= 2015)",
         0.5},
        {"rate_single_old", [](TaxTables& t) { return t.RatesSingle(2015, true).value[1]; },
         "UPDATE rate_single_old SET rate_a = 0.11 WHERE year = (SELECT Max(year) FROM rate_single_old "
         "WHERE year <= 2015)",
         0.11},
        {"rate_single_not_old", [](TaxTables& t) { return t.RatesSingle(2015, false).value[1]; },
         "UPDATE rate_single_not_old SET rate_a = 0.29 WHERE year = (SELECT Max(year) FROM rate_single_not_old "
         "WHERE year <= 2015)",
         0.29},
        {"mas_single_old", [](TaxTables& t) { return double(t.LimitsSingle(D(1, 6, 2015), true).value[1]); },
         "UPDATE mas_single_old SET mas_a = 77777 WHERE from_date = (SELECT Max(from_date) FROM mas_single_old "
         "WHERE from_date <= '2015-06-01')",
         77777},
        {"mas_single_not_old", [](TaxTables& t) { return double(t.LimitsSingle(D(1, 6, 2015), false).value[1]); },
         "UPDATE mas_single_not_old SET mas_a = 77777 WHERE from_date = (SELECT Max(from_date) FROM "
         "mas_single_not_old WHERE from_date <= '2015-06-01')",
         77777},
        {"ptor", [](TaxTables& t) { return double(t.Ptor(D(1, 6, 2015)).value[1]); },
         "INSERT INTO ptor VALUES ('2015-01-01', 111, 222, 333)", 111},
    };
    // All cases change first_ in turn. Each touches a different table, so earlier changes do not
    // move later readings.
    for (const auto& c : cases) {
        LibTaxTables t;
        t.NewComputation();
        const double before = c.read(t);
        // Guards against a change that leaves the figure as it was, which would let the next
        // checks pass without testing anything.
        ASSERT_NE(before, c.changed) << c.table;
        exec(first_, c.change);
        // The reading is made without NewComputation, so it must still give the state seen when
        // the computation started.
        EXPECT_DOUBLE_EQ(c.read(t), before) << c.table << ": one computation reads one state of the tables";
        t.NewComputation();
        EXPECT_DOUBLE_EQ(c.read(t), c.changed) << c.table;
    }
}

}  // namespace
}  // namespace betterment::testing
