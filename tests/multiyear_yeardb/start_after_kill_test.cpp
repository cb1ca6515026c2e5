// The multi-year edition's start over the yearly databases as a crash or a
// failed copy leaves them: a save of a year's program cut short by a kill, and
// a yearly file of no bytes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "fixture.h"
#include "multiyear/yeardb/YearDatabases.h"
#include "platform/sys/files.h"
#include "taxreturn/pages/YearlyDb.h"
#include "tests/support/saves_cut_short.h"

namespace {

using namespace yeardbtest;
using multiyear::prepareYearDatabases;

using StartAfterCrash = Folder;

// A file of no bytes beside its template (a copy cut short) is laid out from
// the template, and the years after it are carried as usual.
TEST_F(StartAfterCrash, AnEmptyYearlyFileIsLaidOutFromItsTemplate) {
    putTemplates(2011, 2013);
    plat::sys::copyFile(dir / "D2011.VLX.ZRV", dir / "D2011.VLX");
    {
        auto d = open("D2011.VLX");
        d.execute("INSERT INTO tblDetails (IDM, LastNameM) VALUES ('123456782', 'כהן')");
    }
    std::ofstream(dir / "D2012.VLX", std::ios::binary).close();
    ASSERT_EQ(fs::file_size(dir / "D2012.VLX"), 0u);

    auto r = prepareYearDatabases(dir);
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    EXPECT_GT(fs::file_size(dir / "D2012.VLX"), 0u);
    for (const char* year : {"D2012.VLX", "D2013.VLX"}) {
        EXPECT_EQ(count(year, "SELECT count(*) FROM tblDetails WHERE IDM = '123456782'"), 1) << year;
        EXPECT_EQ(count(year, "SELECT count(*) FROM tblDetails WHERE IDM = 'NewInit'"), 1) << year;
    }
    EXPECT_TRUE(has("CONW2012.DON"));
    EXPECT_TRUE(has("CONW2013.DON"));
    // A second start finds nothing to do.
    EXPECT_TRUE(prepareYearDatabases(dir).problems.empty());
}

// The 2012 program's saves killed at random moments: each start carries the
// 2012 taxpayers into 2013 (reading 2012 with a connection that only reads)
// without a word, and the 2012 file stays whole with its last completed save.
TEST_F(StartAfterCrash, AYearCutShortInTheMiddleOfASaveIsCarriedAtTheNextStart) {
    putTemplates(2012, 2013);
    plat::sys::copyFile(dir / "D2012.VLX.ZRV", dir / "D2012.VLX");
    testsupport::SavesCutShort s;
    s.file = dir / "D2012.VLX";
    s.save = [&](int32_t figure) {
        taxreturn::yearlydb::Save(s.file, "200", taxreturn::yearlydb::Version(s.file, "200"), [&](plat::db::Row& rd, plat::db::Row&) {
            rd.set("IDM", plat::Variant(std::string("200")));
            rd.set("LastNameM", plat::Variant(std::string("לוי")));
            rd.set("N150", plat::Variant(figure));
        });
    };
    s.start = [&] {
        fs::remove(dir / "D2013.VLX");  // laid out afresh: the carry is made at every start
        const auto r = prepareYearDatabases(dir);
        ASSERT_TRUE(r.problems.empty()) << r.problems.front();
        EXPECT_TRUE(has("CONW2013.DON"));
    };
    s.stored = [&]() -> std::optional<int32_t> {
        const auto v = open("D2012.VLX").scalar("SELECT N150 FROM tblDetails WHERE IDM = '200'");
        if (v.isNull()) return std::nullopt;
        return v.toLong();
    };
    const int journals = testsupport::killWhileSaving(s, 30);
    EXPECT_GT(journals, 0) << "no kill came during a save";
    EXPECT_EQ(count("D2013.VLX", "SELECT count(*) FROM tblDetails WHERE IDM = '200'"), 1);
}

// Starts killed at random moments while they lay 2012 out afresh and carry the
// taxpayers of 2011 into it: after each, the next start leaves every taxpayer
// of 2011 in 2012 once, with nothing to report.
TEST_F(StartAfterCrash, ACarryCutShortByAKillIsMadeWholeAtTheNextStart) {
    constexpr long kTaxpayers = 3000;
    putTemplates(2011, 2012);
    plat::sys::copyFile(dir / "D2011.VLX.ZRV", dir / "D2011.VLX");
    open("D2011.VLX").execute(
        "INSERT INTO tblDetails (IDM, LastNameM) SELECT printf('%09d', 100000000 + i), 'כהן' FROM "
        "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i FROM n)",
        {plat::Variant(int32_t{kTaxpayers})});
    ASSERT_TRUE(prepareYearDatabases(dir).problems.empty());
    // How long a start that lays 2012 out and carries it takes here.
    fs::remove(dir / "D2012.VLX");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(prepareYearDatabases(dir).problems.empty());
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    std::mt19937 random(49);
    int cutShort = 0;  // kills that left the carry's journal beside 2012
    const fs::path journal = dir / "D2012.VLX-journal";
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i + 1));
        fs::remove(dir / "D2012.VLX");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prepareYearDatabases(dir);
            ::_exit(0);
        }
        // Every other kill comes once the carry has begun writing, the others
        // at any moment of the start.
        bool ended = false;
        if (i % 2 == 0) {
            const auto until = std::chrono::steady_clock::now() + 10 * took + std::chrono::seconds(1);
            while (!fs::exists(journal) && std::chrono::steady_clock::now() < until && !ended) {
                ended = ::waitpid(child, nullptr, WNOHANG) == child;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % (took.count() / 4 + 1)));
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(random() % (took.count() + 1)));
        }
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        std::error_code ec;
        if (fs::file_size(journal, ec) > 0 && !ec) ++cutShort;

        const auto r = prepareYearDatabases(dir);
        ASSERT_TRUE(r.problems.empty()) << r.problems.front();
        EXPECT_EQ(count("D2012.VLX", "SELECT count(*) FROM tblDetails WHERE IDM <> 'NewInit'"), kTaxpayers);
        EXPECT_EQ(count("D2012.VLX", "SELECT count(*) FROM tblDetails1 WHERE IDM <> 'NewInit'"), kTaxpayers);
        EXPECT_TRUE(has("CONW2012.DON"));
    }
    EXPECT_GT(cutShort, 0) << "no kill came during a carry";
}

}  // namespace
