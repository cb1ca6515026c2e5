// Interest and index linkage of the balance from the base date 31/12/2019,
// the waiver for early payment, and a missing or broken index table.
#include <gtest/gtest.h>

#include "tests/annual_calc2/calc2_fixture.h"

namespace annual::calc2test {
namespace {

using plat::DateSerial;

// The figures are 4 % a year by days from 31/12/2019. Thirty-one days to 31 January give 10,000 ×
// 0.04 × 31 / 365 ≈ 34. Sixty days to 29 February give 66, half waived, and 91 days to 31 March
// give 100, a quarter waived. Then 121 days to 30 April give 133, and 397 days to 31/01/2021 give
// 435.
TEST(Interest, FourPercentLinkedAndWaived) {
    // The index of November 2019 (the base) is 100 unless a case sets more.
    const struct {
        const char* what;
        int32_t balance, balanceM;
        plat::Date date;
        double mayIndex;
        int32_t ribit, ptor, itra;
    } cases[] = {
        {"a year, flat index", 10000, 10000, DateSerial(2020, 12, 30), 100, 400, 0, 10400},
        {"January: all waived", 10000, 10000, DateSerial(2020, 1, 31), 100, 0, 34, 10000},
        {"February: half", 10000, 10000, DateSerial(2020, 2, 29), 100, 33, 33, 10033},
        {"March: a quarter", 10000, 10000, DateSerial(2020, 3, 31), 100, 75, 25, 10075},
        {"April: nothing", 10000, 10000, DateSerial(2020, 4, 30), 100, 133, 0, 10133},
        {"no waiver without the registered spouse's debt", 10000, 0, DateSerial(2020, 1, 31), 100,
         34, 0, 10034},
        {"no waiver in a later year", 10000, 10000, DateSerial(2021, 1, 31), 100, 435, 0, 10435},
        {"on the base date", 10000, 10000, DateSerial(2019, 12, 31), 100, 0, 0, 10000},
        {"before the base date", 10000, 10000, DateSerial(2019, 6, 1), 100, 0, 0, 10000},
        {"a refund", -10000, -10000, DateSerial(2020, 12, 30), 100, -400, 0, -10400},
        {"nothing to pay", 0, 5000, DateSerial(2020, 12, 30), 100, 0, 0, 0},
        // 167 days: 183 of interest, 2 % linkage: 200 on the balance, 4 on the interest.
        {"linked by the index of May", 10000, 10000, DateSerial(2020, 6, 15), 102, 387, 0, 10387},
    };
    for (const auto& c : cases) {
        Return r;
        // Only May 2020 is set; every other month, the base among them, reads the flat 100.
        r.index.byMonth[202005] = c.mayIndex;
        r.main().MasLetashlumTTL = c.balance;
        r.main().MasLetashlumM = c.balanceM;
        r.calc.CalcRibit(c.date);
        const auto& m = r.main();
        EXPECT_EQ(m.Ribit, c.ribit) << c.what;
        EXPECT_EQ(m.PtorRibit, c.ptor) << c.what;
        EXPECT_EQ(m.Itra, c.itra) << c.what;
        // Both dates take the date asked for even when nothing accrues, as on or before the base
        // date.
        EXPECT_EQ(m.RibitDate, c.date) << c.what;
        EXPECT_EQ(m.ItraDate, c.date) << c.what;
        EXPECT_EQ(r.calc.RibitResult, mdlCalc::RibitStatus::Done) << c.what;
    }
}

TEST(Interest, IndexKnownFromTheFifteenthOfTheNextMonth) {
    const struct {
        plat::Date date;
        int32_t ribit;
    } cases[] = {
        {DateSerial(2020, 6, 14), 284},  // April's index, 101: 182 + 100 + 2
        {DateSerial(2020, 6, 15), 387},  // May's, 102: 183 + 200 + 4
        // Up to 14 January both ends use November 2019: no linkage, and the
        // interest is waived whole.
        {DateSerial(2020, 1, 14), 0},
    };
    for (const auto& c : cases) {
        Return r;
        // On 14 June, 166 days give 182 of interest with April's 1 % linkage: 100 on the balance
        // and 2 on the interest.
        r.index.byMonth[202004] = 101;
        r.index.byMonth[202005] = 102;
        // A December index that moved would link the balance, so at 14 January it must not yet
        // apply.
        r.index.byMonth[201912] = 105;
        r.main().MasLetashlumTTL = 10000;
        r.main().MasLetashlumM = 10000;
        r.calc.CalcRibit(c.date);
        EXPECT_EQ(r.main().Ribit, c.ribit) << plat::format(c.date);
    }
}

TEST(Interest, DateZeroIsToday) {
    Return r;
    r.today = DateSerial(2020, 12, 30);
    // MasLetashlumM stays 0, which only matters for the waiver, and December 2020 is past it; 400
    // is a full year at 4 %.
    r.main().MasLetashlumTTL = 10000;
    r.calc.CalcRibit(plat::Date{});
    EXPECT_EQ(r.main().RibitDate, r.today);
    EXPECT_EQ(r.main().Ribit, 400);
}

TEST(Interest, WithoutAUsableIndexTheBalanceStandsAndTheCallerIsTold) {
    const struct {
        bool fail;
        double baseIndex;
        mdlCalc::RibitStatus status;
    } cases[] = {
        {true, 100, mdlCalc::RibitStatus::NoIndexTable},
        {false, 0, mdlCalc::RibitStatus::BadBaseIndex},
        {false, -5, mdlCalc::RibitStatus::BadBaseIndex},
    };
    for (const auto& c : cases) {
        Return r;
        r.index.fail = c.fail;
        // 201911 is the base month. A base of 0 or -5 is refused like a table that cannot be read.
        r.index.byMonth[201911] = c.baseIndex;
        r.main().MasLetashlumTTL = 10000;
        r.main().MasLetashlumM = 10000;
        // A stale 77 shows the failure writes Ribit afresh as 0 instead of leaving the old figure.
        r.main().Ribit = 77;
        const plat::Date date = DateSerial(2020, 6, 30);
        // The index source's error must be caught within CalcRibit and reported through
        // RibitResult and RibitMessage.
        EXPECT_NO_THROW(r.calc.CalcRibit(date));
        EXPECT_EQ(r.calc.RibitResult, c.status);
        EXPECT_FALSE(r.calc.RibitMessage.empty());
        EXPECT_EQ(r.main().Ribit, 0);
        EXPECT_EQ(r.main().PtorRibit, 0);
        EXPECT_EQ(r.main().Itra, 10000);
        EXPECT_EQ(r.main().RibitDate, date);

        // The next date with a sound table clears the report.
        r.index.fail = false;
        r.index.byMonth[201911] = 100;
        // Same date with a sound table: status and message must both reset.
        r.calc.CalcRibit(date);
        EXPECT_EQ(r.calc.RibitResult, mdlCalc::RibitStatus::Done);
        EXPECT_TRUE(r.calc.RibitMessage.empty());
    }
}

TEST(Interest, AComputationWithoutTheTableStillShowsItsResults) {
    Return r;
    r.today = DateSerial(2020, 6, 30);
    r.index.fail = true;
    r.y().N158 = 100000;
    // The whole computation runs over the failing table; the tax is still computed and the balance
    // stands without interest.
    EXPECT_NO_THROW(r.compute());
    EXPECT_EQ(r.calc.RibitResult, mdlCalc::RibitStatus::NoIndexTable);
    EXPECT_GT(r.main().MasMagiaM, 0);
    EXPECT_EQ(r.main().Itra, r.main().MasLetashlumTTL);
}

// A figure of the interest beyond the range of an amount: the step is refused
// (error 6, naming the figure and the date) and the page keeps every figure
// and both dates as they were.
TEST(Interest, AFigureBeyondTheRangeIsRefusedAndThePageKeepsItsFigures) {
    const struct {
        int32_t balance;
        plat::Date date;
        const char* named;
    } cases[] = {
        {2000000000, DateSerial(2099, 12, 31), "סכום הריבית וההצמדה ליום 31/12/2099 חורג מהסכום המרבי"},
        {-2000000000, DateSerial(2099, 12, 31), "סכום הריבית וההצמדה ליום 31/12/2099 חורג מהסכום המרבי"},
        {2140000000, DateSerial(2020, 12, 30), "סכום היתרה ליום 30/12/2020 חורג מהסכום המרבי"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        Return r;
        auto& m = r.main();
        // 2,140,000,000 plus a year's 4 %, 85,600,000, passes 2,147,483,647, the largest 32-bit
        // amount, so the balance is refused. The 2,000,000,000 rows run to 2099, where the
        // interest itself is too large.
        m.MasLetashlumTTL = c.balance;
        m.MasLetashlumM = c.balance;
        // Distinct preset figures and dates show that a refused step writes none of them.
        m.Ribit = 11;
        m.PtorRibit = 22;
        m.Itra = 33;
        m.RibitDate = DateSerial(2020, 5, 1);
        m.ItraDate = DateSerial(2020, 5, 1);
        try {
            r.calc.CalcRibit(c.date);
            // Reached only if CalcRibit returns normally, which counts as a failure.
            ADD_FAILURE() << "not refused";
        } catch (const plat::NumberedError& e) {
            EXPECT_EQ(e.number(), 6);
            EXPECT_EQ(e.description(), c.named);
        }
        EXPECT_EQ(m.Ribit, 11);
        EXPECT_EQ(m.PtorRibit, 22);
        EXPECT_EQ(m.Itra, 33);
        EXPECT_EQ(m.RibitDate, DateSerial(2020, 5, 1));
        EXPECT_EQ(m.ItraDate, DateSerial(2020, 5, 1));
    }
}

}  // namespace
}  // namespace annual::calc2test
