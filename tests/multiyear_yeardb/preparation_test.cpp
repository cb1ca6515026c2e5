#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <optional>
#include <map>
#include <sstream>

#include "fixture.h"
#include "multiyear/yeardb/Convert.h"
#include "multiyear/yeardb/YearDatabases.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"
#include "tests/support/foreign_files.h"

namespace {

using namespace yeardbtest;
using multiyear::prepareYearDatabases;

std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files[e.path().filename().string()] = s.str();
    }
    return files;
}

void addTaxpayer(plat::db::Database& d, const std::string& id, const std::string& name) {
    d.execute("INSERT INTO tblDetails (IDM, LastNameM, N150) VALUES (?, ?, 5000)", {id, name});
}

using Preparation = Folder;

TEST_F(Preparation, FirstStartMakesEveryYearAndASecondChangesNothing) {
    putTemplates();
    // A taxpayer of 2004 put in before the start reaches every later year.
    plat::sys::copyFile(dir / "D2004SP1.VLX.ZRV", dir / "D2004SP1.VLX");
    {
        auto d = open("D2004SP1.VLX");
        addTaxpayer(d, "123456782", "כהן");
    }
    auto r = prepareYearDatabases(dir);
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    std::vector<std::string> want;
    for (int y = 2019; y >= 2004; --y) want.push_back(std::to_string(y));
    EXPECT_EQ(r.years, want);
    EXPECT_EQ(r.selected, 0);
    for (int y = 2005; y <= 2019; ++y) {
        const std::string ys = std::to_string(y);
        EXPECT_TRUE(has("D" + ys + ".VLX")) << y;
        EXPECT_TRUE(has((y <= 2007 ? "CONV" : "CONW") + ys + ".DON")) << y;
        EXPECT_EQ(count("D" + ys + ".VLX", "SELECT count(*) FROM tblDetails WHERE IDM = ?", {"123456782"}), 1) << y;
        // The personal details come, the figures do not.
        EXPECT_EQ(count("D" + ys + ".VLX", "SELECT count(*) FROM tblDetails WHERE LastNameM = 'כהן' AND N150 = 5000"), 0);
    }
    for (int y = 2008; y <= 2019; ++y)
        EXPECT_EQ(count("D" + std::to_string(y) + ".VLX", "SELECT count(*) FROM tblDetails1 WHERE IDM = '123456782'"), 1);
    EXPECT_EQ(count("D2019.VLX", "SELECT count(*) FROM tblDetails"), 2);  // NewInit and the taxpayer

    const auto before = snapshot(dir);
    auto again = prepareYearDatabases(dir);
    EXPECT_TRUE(again.problems.empty());
    EXPECT_EQ(again.years, want);
    EXPECT_EQ(snapshot(dir), before);
}

// Folder states and what a start makes of them.
struct FolderCase {
    const char* name;
    std::vector<std::string> databases;  // empty databases made from their templates first
    std::vector<std::string> others;     // further files, empty
    std::vector<std::string> markersAfter;
    std::vector<std::string> noMarkerAfter;
    std::vector<std::string> years;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class PreparationStates : public Folder, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(PreparationStates, Start) {
    const auto& c = GetParam();
    putTemplates();
    for (const auto& db : c.databases) plat::sys::copyFile(dir / (db + ".ZRV"), dir / db);
    for (int y = 2004; y <= 2019; ++y) {
        const std::string tpl = y == 2004 ? "D2004SP1.VLX.ZRV" : "D" + std::to_string(y) + ".VLX.ZRV";
        fs::remove(dir / tpl);  // no template: only the given databases are there
    }
    for (const auto& f : c.others) std::ofstream(dir / f).put('\n');
    auto r = prepareYearDatabases(dir);
    for (const auto& m : c.markersAfter) EXPECT_TRUE(plat::sys::FileExists(dir / m)) << m;
    for (const auto& m : c.noMarkerAfter) EXPECT_FALSE(plat::sys::FileExists(dir / m)) << m;
    EXPECT_EQ(r.years, c.years);
    EXPECT_EQ(r.selected, c.years.empty() ? -1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreparationStates,
    ::testing::Values(
        FolderCase{"NothingThere", {}, {}, {}, {"CONV2005.DON"}, {}},
        FolderCase{"NoCarryWithoutThePreviousYear", {"D2010.VLX"}, {}, {}, {"CONW2010.DON"}, {"2010"}},
        FolderCase{"CarryWhenBothThere", {"D2009.VLX", "D2010.VLX"}, {}, {"CONW2010.DON"}, {"CONW2009.DON"}, {"2010", "2009"}},
        FolderCase{"MarkerInAnyCaseCounts", {"D2005.VLX", "D2006.VLX"}, {"CONV2006.don"}, {}, {"CONV2005.DON"}, {"2006", "2005"}},
        FolderCase{"OnlyTheOlder2004", {}, {"D2004.VLX"}, {}, {}, {}},
        FolderCase{"OlderYearsListed", {"D2019.VLX"}, {"VARNEL.VLX", "D2001.VLX"}, {}, {"CONW2019.DON"}, {"2019", "2001", "1999"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Preparation, ATemplateNeverReplacesADatabase) {
    putTemplates(2015, 2015);
    plat::sys::copyFile(dir / "D2015.VLX.ZRV", dir / "D2015.VLX");
    {
        auto d = open("D2015.VLX");
        addTaxpayer(d, "111111118", "לוי");
    }
    prepareYearDatabases(dir);
    EXPECT_EQ(count("D2015.VLX", "SELECT count(*) FROM tblDetails WHERE IDM = '111111118'"), 1);
}

TEST_F(Preparation, AFailedCarryLeavesTheTargetAndNoMarkerAndIsTriedAgain) {
    putTemplates(2017, 2018);
    plat::sys::copyFile(dir / "D2017.VLX.ZRV", dir / "D2017.VLX");
    {
        auto d = open("D2017.VLX");
        for (const char* id : {"100000009", "200000008", "300000007"}) addTaxpayer(d, id, "x");
    }
    plat::sys::copyFile(dir / "D2018.VLX.ZRV", dir / "D2018.VLX");
    {
        // The target refuses the second taxpayer.
        auto d = open("D2018.VLX");
        d.execute("CREATE TRIGGER refuse BEFORE INSERT ON tblDetails WHEN NEW.IDM = '200000008' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    plat::sys::ScopedRecorder rec;
    multiyear::YearPreparation prep;
    auto r = prep.runOnce(dir);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->problems.size(), 1u);
    EXPECT_FALSE(has("CONW2018.DON"));
    EXPECT_EQ(count("D2018.VLX", "SELECT count(*) FROM tblDetails"), 1);
    EXPECT_EQ(count("D2018.VLX", "SELECT count(*) FROM tblDetails1"), 1);
    auto& shown = dynamic_cast<plat::sys::MessageRecorder&>(plat::sys::messages()).shown();
    ASSERT_EQ(shown.size(), 1u);  // reported once, after the preparation
    EXPECT_NE(shown[0].text.find("D2018.VLX"), std::string::npos);
    EXPECT_FALSE(prep.runOnce(dir));  // once a run

    open("D2018.VLX").execute("DROP TRIGGER refuse");
    auto next = prepareYearDatabases(dir);
    EXPECT_TRUE(next.problems.empty());
    EXPECT_TRUE(has("CONW2018.DON"));
    EXPECT_EQ(count("D2018.VLX", "SELECT count(*) FROM tblDetails"), 4);
    EXPECT_EQ(count("D2018.VLX", "SELECT count(*) FROM tblDetails1"), 4);
}

TEST_F(Preparation, ALockedDatabaseIsReportedAndTheRestGoesOn) {
    putTemplates();
    prepareYearDatabases(dir);
    plat::db::setBusyWait(std::chrono::milliseconds(50));
    auto locker = open("D2007.VLX");
    locker.beginTransaction();
    locker.execute("DELETE FROM tblDetails WHERE IDM = 'nobody'");
    auto r = prepareYearDatabases(dir);
    locker.rollback();
    plat::db::setBusyWait(std::chrono::seconds(30));
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("D2007.VLX"), std::string::npos);
    EXPECT_EQ(r.years.size(), 16u);
}

TEST_F(Preparation, WithoutThe2004TemplateThe2005CarryReadsTheOlderDatabase) {
    putTemplates(2004, 2005);
    plat::sys::copyFile(dir / "D2005.VLX.ZRV", dir / "D2005.VLX");
    plat::sys::copyFile(dir / "D2004SP1.VLX.ZRV", dir / "D2004.VLX");
    fs::remove(dir / "D2004SP1.VLX.ZRV");
    {
        auto d = open("D2004.VLX");
        addTaxpayer(d, "123456782", "כהן");
    }
    auto r = prepareYearDatabases(dir);
    EXPECT_TRUE(r.problems.empty());
    // No template to make the later 2004 database from: no full copy, no marker.
    EXPECT_FALSE(has("D2004SP1.VLX"));
    EXPECT_FALSE(plat::sys::FileExists(dir / "CONV04SP1.don"));
    EXPECT_TRUE(has("CONV2005.DON"));
    EXPECT_EQ(count("D2005.VLX", "SELECT count(*) FROM tblDetails WHERE IDM = '123456782'"), 1);
}

}  // namespace

namespace {

using namespace yeardbtest;

// A problem line says what failed in Hebrew: beside the names of the files,
// tables and columns it concerns, no word of the system's English reaches it.
bool hebrewOnly(std::string text) {
    for (const char* name : {".VLX", ".ZRV", ".DON", "tblDetails"})
        for (size_t at; (at = text.find(name)) != std::string::npos;) {
            size_t from = at;
            while (from > 0 && std::isalnum(static_cast<unsigned char>(text[from - 1]))) --from;
            text.erase(from, at + std::strlen(name) - from);
        }
    for (const auto& column : multiyear::carriedColumns())
        for (size_t at; (at = text.find("העמודה " + column + " ")) != std::string::npos;)
            text.erase(at + std::strlen("העמודה "), column.size());
    return !plat::sys::hasLatinWord(text);
}

std::string yearFile(int y) { return "D" + std::to_string(y) + ".VLX"; }
std::string markerOf(int y) { return (y <= 2007 ? "CONV" : "CONW") + std::to_string(y) + ".DON"; }

// Another program holds the 2007 database while the program starts: the carry
// into 2007 fails, and no later year may be carried from the 2007 database
// that lacks the taxpayers, nor marked as carried. At the next start, with the
// file free, every year gets each taxpayer of 2004 exactly once, also where
// an earlier copy had already put some of them in.
TEST_F(Preparation, AFailedCarryHoldsBackTheLaterYearsUntilTheNextStart) {
    const std::vector<std::string> ids{"123456782", "234567893", "345678904"};
    putTemplates();
    for (const char* db : {"D2004SP1.VLX", "D2006.VLX", "D2007.VLX", "D2009.VLX"})
        plat::sys::copyFile(dir / (std::string(db) + ".ZRV"), dir / db);
    {
        auto d = open("D2004SP1.VLX");
        for (const auto& id : ids) addTaxpayer(d, id, "כהן");
    }
    // Copies that stopped part-way at some earlier start, without a marker:
    // one taxpayer is already in 2006 (carried by Conv2001) and in 2009 (Conv2007).
    open("D2006.VLX").execute("INSERT INTO tblDetails (IDM, LastNameM) VALUES (?, 'כהן')", {ids[1]});
    {
        auto d = open("D2009.VLX");
        d.execute("INSERT INTO tblDetails (IDM, LastNameM) VALUES (?, 'כהן')", {ids[2]});
        d.execute("INSERT INTO tblDetails1 (IDM) VALUES (?)", {ids[2]});
    }

    plat::db::setBusyWait(std::chrono::milliseconds(50));
    std::optional<multiyear::PreparationResult> first;
    plat::sys::ScopedRecorder rec;
    {
        auto locker = open("D2007.VLX");
        locker.beginTransaction();
        locker.execute("DELETE FROM tblDetails WHERE IDM = 'nobody'");
        multiyear::YearPreparation prep;
        first = prep.runOnce(dir);
        locker.rollback();
    }
    plat::db::setBusyWait(std::chrono::seconds(30));
    ASSERT_TRUE(first);

    // Carried up to 2006; nothing from 2007 on.
    for (int y : {2005, 2006}) {
        EXPECT_TRUE(has(markerOf(y))) << y;
        for (const auto& id : ids)
            EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails WHERE IDM = ?", {id}), 1) << y << " " << id;
    }
    for (int y = 2007; y <= 2019; ++y) {
        EXPECT_FALSE(has(markerOf(y))) << y;
        const long held = y == 2009 ? 1 : 0;  // only what the earlier copy left
        EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails WHERE IDM IN (?, ?, ?)", {ids[0], ids[1], ids[2]}),
                  held)
            << y;
    }
    // The message names the carry that failed, the file that failed and why,
    // and the years held back, in Hebrew; and says they are tried again.
    const auto& problems = first->problems;
    auto mentioning = [&](const std::string& text) {
        return std::count_if(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_EQ(mentioning("העברת הנישומים מ-D2006.VLX אל D2007.VLX לא בוצעה: D2007.VLX: מסד הנתונים תפוס"), 1);
    std::string later;
    for (int y = 2008; y <= 2019; ++y) later += (later.empty() ? "" : ", ") + yearFile(y);
    EXPECT_EQ(mentioning("העברת הנישומים אל " + later + " לא בוצעה"), 1);
    for (const auto& p : problems) EXPECT_TRUE(hebrewOnly(p)) << p;
    const auto& shown = rec->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("ינוסו שוב בהפעלה הבאה"), std::string::npos);
    EXPECT_NE(shown[0].text.find(later), std::string::npos);

    // The next start, the file free: nothing left to do, and nothing reported.
    auto second = prepareYearDatabases(dir);
    EXPECT_TRUE(second.problems.empty()) << second.problems.front();
    for (int y = 2005; y <= 2019; ++y) {
        EXPECT_TRUE(has(markerOf(y))) << y;
        for (const auto& id : ids) {
            EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails WHERE IDM = ?", {id}), 1) << y << " " << id;
            if (y >= 2008) {
                EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails1 WHERE IDM = ?", {id}), 1) << y << " " << id;
            }
        }
    }
}

// A yearly database emptied or deleted after its carry is laid out afresh from
// its template and carried again at the same start, though its marker stands;
// so is every later year, and each taxpayer is in each year once.
TEST_F(Preparation, AYearLaidOutAfreshIsCarriedAgainAndSoAreTheYearsAfterIt) {
    const std::vector<std::string> ids{"123456782", "234567893"};
    struct Case {
        const char* name;
        void (*undo)(const fs::path&);
    } cases[] = {
        {"emptied", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc); }},
        {"deleted", [](const fs::path& f) { fs::remove(f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        putTemplates();
        plat::sys::copyFile(dir / "D2004SP1.VLX.ZRV", dir / "D2004SP1.VLX");
        {
            auto d = open("D2004SP1.VLX");
            for (const auto& id : ids) addTaxpayer(d, id, "כהן");
        }
        ASSERT_TRUE(prepareYearDatabases(dir).problems.empty());
        // A taxpayer added in 2013 only: carried on from there, never twice.
        open("D2013.VLX").execute("INSERT INTO tblDetails (IDM, LastNameM) VALUES ('345678904', 'לוי')");
        ASSERT_TRUE(has("CONW2012.DON"));
        c.undo(dir / "D2012.VLX");

        auto r = prepareYearDatabases(dir);
        EXPECT_TRUE(r.problems.empty()) << r.problems.front();
        for (int y = 2005; y <= 2019; ++y) {
            for (const auto& id : ids) {
                EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails WHERE IDM = ?", {id}), 1) << y << " " << id;
                if (y >= 2008) {
                    EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails1 WHERE IDM = ?", {id}), 1) << y << " " << id;
                }
            }
            EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails WHERE IDM = '345678904'"), y >= 2013 ? 1 : 0)
                << y;
        }
    }
}

// The failing side of a carry is named: a damaged 2009 database is reported
// as 2009's, once, whether the carry would write into it or read from it, and
// it is neither carried into nor upgraded.
TEST_F(Preparation, ADamagedDatabaseIsNamedWhicheverSideOfTheCarryItIs) {
    putTemplates(2008, 2010);
    for (int y : {2008, 2010}) plat::sys::copyFile(dir / (yearFile(y) + ".ZRV"), dir / yearFile(y));
    std::ofstream(dir / "D2009.VLX", std::ios::binary) << std::string(4096, 'x');
    const std::string refused = "לא ניתן להשתמש בקובץ D2009.VLX והוא נשאר כפי שהיה: D2009.VLX: הקובץ אינו מסד נתונים תקין";
    auto namedOnceAs2009s = [&](const std::vector<std::string>& problems) {
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems[0], refused);
        for (size_t i = 1; i < problems.size(); ++i) EXPECT_EQ(problems[i].find("D2009"), std::string::npos) << problems[i];
    };
    namedOnceAs2009s(prepareYearDatabases(dir).problems);
    // Marked as carried before the file was damaged: the carry into 2010 would read it.
    std::ofstream(dir / "CONW2009.DON").put('\n');
    const auto r = prepareYearDatabases(dir);
    namedOnceAs2009s(r.problems);
    EXPECT_FALSE(has("CONW2010.DON"));
    for (const auto& p : r.problems) EXPECT_TRUE(hebrewOnly(p)) << p;
}

// A yearly database that is not the program's own is looked at before anything
// is written into it or carried from it: refused in Hebrew by name, kept byte
// for byte with nothing beside it, neither carried into nor upgraded, and no
// later year carried from it.
TEST_F(Preparation, AFileThatIsNoYearlyDatabaseIsLeftAsItStands) {
    for (const auto& foreign : testsupport::foreignFiles()) {
        SCOPED_TRACE(foreign.name);
        TearDown();
        SetUp();
        putTemplates();
        foreign.make(dir / "D2007.VLX", {dir / "D2007.VLX.ZRV", "tblDetails"});
        const auto before = testsupport::fileState(dir / "D2007.VLX");

        const auto r = prepareYearDatabases(dir);
        testsupport::expectFileAsBefore(dir / "D2007.VLX", before);
        ASSERT_FALSE(r.problems.empty());
        EXPECT_EQ(r.problems[0].rfind("לא ניתן להשתמש בקובץ D2007.VLX והוא נשאר כפי שהיה: D2007.VLX: ", 0), 0u)
            << r.problems[0];
        for (const auto& p : r.problems) EXPECT_TRUE(hebrewOnly(p)) << p;
        EXPECT_TRUE(has("CONV2006.DON"));
        for (int y = 2007; y <= 2019; ++y) EXPECT_FALSE(has(markerOf(y))) << y;
    }
}

}  // namespace
