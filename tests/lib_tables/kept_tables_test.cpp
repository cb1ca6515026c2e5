// The tables kept in memory: whose file they belong to, and when they are read again.
#include <gtest/gtest.h>

#include <functional>

#include "lib/IdkunMas.h"
#include "lib/KeptTables.h"
#include "lib/MadadTable.h"
#include "lib/ShevachMddTable.h"
#include "lib/mdlMadad.h"
#include "tables_fixture.h"

namespace tables_test {
namespace {

using plat::DateSerial;
namespace m = lib::mdlMadad;

// The table objects of a computation, opened in the order the betterment
// computation opens them: the rates first, so that the index table joins a
// connection that is already open.
struct Tables {
    lib::IdkunMas rates;
    lib::MadadTable index;
    lib::ShevachMddTable brackets;
};

// One figure of each kept table of the fixture, and a change of it.
struct Figure {
    const char* table;
    std::function<double(Tables&)> read;
    double inFixture;
    const char* change;
    double changed;
};

const std::vector<Figure>& everyTable() {
    static const std::vector<Figure> figures{
        {"Madad", [](Tables& t) { return t.index.GetMadad(DateSerial(2019, 3, 15)); }, 1030,
         "UPDATE Madad SET Basis51 = 2030 WHERE Month = '201903'", 2030},
        {"ShevachMdd", [](Tables& t) { return t.brackets.GetVal("Solo35", DateSerial(2008, 6, 1)); }, 600,
         "UPDATE ShevachMdd SET Solo35 = 700 WHERE StartDate = '2008-01-16'", 700},
        {"mas_company", [](Tables& t) { return t.rates.GetMasCompany(2006); }, 0.34,
         "UPDATE mas_company SET mas = 0.30 WHERE year = 2005", 0.30},
        {"rate_single_old", [](Tables& t) { return t.rates.GetRateSingle(2013, true)[6]; }, 0.48,
         "UPDATE rate_single_old SET rate_f = 0.50 WHERE year = 2012", 0.50},
        {"rate_single_not_old", [](Tables& t) { return t.rates.GetRateSingle(2011, false)[1]; }, 0.30,
         "UPDATE rate_single_not_old SET rate_a = 0.31", 0.31},
        {"mas_single_old", [](Tables& t) { return double(t.rates.GetMasSingle(DateSerial(2011, 1, 1), true)[1]); },
         57240, "UPDATE mas_single_old SET mas_a = 60000", 60000},
        {"mas_single_not_old",
         [](Tables& t) { return double(t.rates.GetMasSingle(DateSerial(2011, 1, 1), false)[1]); }, 1,
         "UPDATE mas_single_not_old SET mas_a = 7", 7},
        {"ptor", [](Tables& t) { return double(t.rates.GetPtor(DateSerial(2014, 1, 16))[3]); }, 1000000,
         "UPDATE ptor SET ptor_tikra = 1100000", 1100000},
    };
    return figures;
}

class KeptTablesTest : public TablesTest {};

TEST_F(KeptTablesTest, ATableNeverAnswersFromAnotherFilesFigures) {
    // A second tables file with every figure changed.
    TempFolder second;
    fs::copy_file(madadFile(), second.path() / "Madad.VLX");
    {
        auto db = plat::db::Database::open(second.path() / "Madad.VLX");
        for (const auto& f : everyTable()) db.execute(f.change);
    }
    {
        Tables t;
        for (const auto& f : everyTable()) EXPECT_DOUBLE_EQ(f.read(t), f.inFixture) << f.table;
    }
    // The first file's objects are gone; the same program opens the second file.
    m::SetSharedFolder(second.path());
    {
        Tables t;
        for (const auto& f : everyTable()) EXPECT_DOUBLE_EQ(f.read(t), f.changed) << f.table;
    }
    // And back: the first file's figures, not those kept of the second.
    m::SetSharedFolder(folder_.path());
    Tables t;
    for (const auto& f : everyTable()) EXPECT_DOUBLE_EQ(f.read(t), f.inFixture) << f.table;
}

TEST_F(KeptTablesTest, EveryTableIsKeptUntilTheCheckFindsAChange) {
    Tables t;
    for (const auto& f : everyTable()) {
        EXPECT_DOUBLE_EQ(f.read(t), f.inFixture) << f.table;
        exec(f.change);  // another program
        EXPECT_DOUBLE_EQ(f.read(t), f.inFixture) << f.table << ": kept until the next check";
        t.index.CheckForChange();
        EXPECT_DOUBLE_EQ(f.read(t), f.changed) << f.table;
    }
}

TEST_F(KeptTablesTest, AWriteThroughTheSharedConnectionIsSeenAtTheCheck) {
    // As the bracket screen writes: through the program's own connection,
    // which another connection's data version does not count.
    Tables t;
    EXPECT_DOUBLE_EQ(t.brackets.GetVal("Solo35", DateSerial(2008, 6, 1)), 600);
    m::MadadDB().execute("UPDATE ShevachMdd SET Solo35 = 650 WHERE StartDate = '2008-01-16'");
    t.index.CheckForChange();
    EXPECT_DOUBLE_EQ(t.brackets.GetVal("Solo35", DateSerial(2008, 6, 1)), 650);
}

TEST_F(KeptTablesTest, TablesKeptTogetherComeFromOneStateOfTheFile) {
    Tables t;
    EXPECT_DOUBLE_EQ(t.index.GetMadad(DateSerial(2019, 3, 15)), 1030);
    // Another program changes both tables before the rates are first read:
    // reading them starts the kept tables anew, so the index is not older
    // than the rates read beside it.
    exec("UPDATE Madad SET Basis51 = 1040 WHERE Month = '201903'");
    exec("UPDATE mas_company SET mas = 0.30 WHERE year = 2005");
    EXPECT_DOUBLE_EQ(t.rates.GetMasCompany(2006), 0.30);
    EXPECT_DOUBLE_EQ(t.index.GetMadad(DateSerial(2019, 3, 15)), 1040);
}

TEST_F(KeptTablesTest, LastMonthIsTheLatestRowWithOrWithoutAnIndex) {
    {
        lib::MadadTable index;
        EXPECT_EQ(index.LastMonth(), 201904);  // 4/2019 has no index yet
    }
    exec("DELETE FROM Madad");
    lib::MadadTable index;
    EXPECT_EQ(index.LastMonth(), 0);
}

TEST_F(KeptTablesTest, RowsSharingAStartDayAnswerWithTheFirstOfThem) {
    // Two rows of 16/1/2010, and two of 2008: the first in the table's order is the one in force.
    exec("INSERT INTO ShevachMdd (StartDate, Solo35) VALUES ('2010-01-16', 800), ('2010-01-16', 900)");
    exec("INSERT INTO mas_company (year, mas) VALUES (2008, 0.27), (2008, 0.26)");
    Tables t;
    EXPECT_DOUBLE_EQ(t.brackets.GetVal("Solo35", DateSerial(2010, 6, 1)), 800);
    EXPECT_DOUBLE_EQ(t.rates.GetMasCompany(2009), 0.27);
}

}  // namespace
}  // namespace tables_test
