#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <map>
#include <sstream>

#include "fixture.h"
#include "multiyear/yeardb/Convert.h"
#include "multiyear/yeardb/YearDatabases.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"
#include "tests/support/busy_file.h"
#include "tests/support/foreign_files.h"
#include "platform/sys/path_text.h"
#include "tests/support/stray_journals.h"
#include "tests/support/waits_told.h"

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
    testsupport::FileWaits waits;
    auto r = prepareYearDatabases(dir);
    locker.rollback();
    plat::db::setBusyWait(std::chrono::seconds(30));
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("D2007.VLX"), std::string::npos);
    // The wait was told from its first moment, naming the file.
    EXPECT_TRUE(waits.toldFromTheStartFor("D2007.VLX", std::chrono::milliseconds(0)));
    EXPECT_EQ(waits.files(), std::vector<std::string>{"D2007.VLX"});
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

// The older program kept the record of each carry in its marker alone: its
// folders have the markers, and no record in the yearly files.
void asTheOlderProgramLeftIt(const fs::path& dir) {
    for (int y = 2004; y <= 2019; ++y)
        plat::db::Database::open(dir / (y == 2004 ? "D2004SP1.VLX" : yearFile(y)))
            .execute("DROP TABLE IF EXISTS tblCarryForward");
}

// A yearly file laid out afresh (of no bytes, or deleted) is carried again at
// the next start, and no other year is: a return the user deleted from 2015
// stays deleted, a taxpayer typed in 2014 only stays in 2014 only, and each
// taxpayer is in each year once. So in a folder this program prepared, and in
// one the older program prepared, whose carries are kept as they stand. The
// start after that finds nothing to do.
TEST_F(Preparation, OnlyAYearLaidOutAfreshIsCarriedAgain) {
    const std::vector<std::string> ids{"123456782", "234567893"};
    putTemplates();
    plat::sys::copyFile(dir / "D2004SP1.VLX.ZRV", dir / "D2004SP1.VLX");
    {
        auto d = open("D2004SP1.VLX");
        for (const auto& id : ids) addTaxpayer(d, id, "כהן");
    }
    ASSERT_TRUE(prepareYearDatabases(dir).problems.empty());
    const fs::path prepared = testsupport::freshTempFolder("yeardb-prepared");
    fs::copy(dir, prepared, fs::copy_options::recursive);

    auto emptied = [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc).close(); };
    auto deleted = [](const fs::path& f) { fs::remove(f); };
    struct Case {
        const char* name;
        bool olderProgram;
        const char* undone;
        std::function<void(const fs::path&)> undo;
    } cases[] = {
        {"D2012.VLX of no bytes", false, "D2012.VLX", emptied},
        {"D2012.VLX deleted", false, "D2012.VLX", deleted},
        {"D2004SP1.VLX deleted", false, "D2004SP1.VLX", deleted},
        {"the older program's folder, D2012.VLX of no bytes", true, "D2012.VLX", emptied},
        {"the older program's folder, D2012.VLX deleted", true, "D2012.VLX", deleted},
        {"the older program's folder, D2004SP1.VLX deleted", true, "D2004SP1.VLX", deleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::copy(prepared, dir, fs::copy_options::recursive);
        if (c.olderProgram) asTheOlderProgramLeftIt(dir);
        // The user's own work since the carries.
        {
            auto d = open("D2015.VLX");
            d.execute("DELETE FROM tblDetails WHERE IDM = ?", {ids[0]});
            d.execute("DELETE FROM tblDetails1 WHERE IDM = ?", {ids[0]});
        }
        open("D2014.VLX").execute("INSERT INTO tblDetails (IDM, LastNameM) VALUES ('345678904', 'לוי')");
        // A marker gone beside a file that holds its carry is made again.
        if (!c.olderProgram) fs::remove(dir / "CONW2016.DON");
        c.undo(dir / c.undone);

        const auto r = prepareYearDatabases(dir);
        EXPECT_TRUE(r.problems.empty()) << r.problems.front();
        for (int y = 2005; y <= 2019; ++y) {
            for (const auto& id : ids) {
                const long want = y == 2015 && id == ids[0] ? 0 : 1;
                EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails WHERE IDM = ?", {id}), want) << y << " " << id;
                if (y >= 2008) {
                    EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails1 WHERE IDM = ?", {id}), want)
                        << y << " " << id;
                }
            }
            EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails WHERE IDM = '345678904'"), y == 2014 ? 1 : 0)
                << y;
        }
        EXPECT_EQ(count("D2004SP1.VLX", "SELECT count(*) FROM tblDetails WHERE IDM <> 'NewInit'"),
                  std::string(c.undone) == "D2004SP1.VLX" ? 0 : 2);
        EXPECT_TRUE(has("CONW2016.DON"));

        const auto before = snapshot(dir);
        const auto next = prepareYearDatabases(dir);
        EXPECT_TRUE(next.problems.empty()) << next.problems.front();
        EXPECT_EQ(snapshot(dir), before);
    }
    fs::remove_all(prepared);
}

// A carry whose source another program holds at the start is made at the next
// start at which the source is free, once.
TEST_F(Preparation, ACarryWhoseSourceIsHeldIsMadeAtTheNextStart) {
    const std::vector<std::string> ids{"123456782", "234567893", "345678904"};
    putTemplates(2011, 2013);
    plat::sys::copyFile(dir / "D2011.VLX.ZRV", dir / "D2011.VLX");
    {
        auto d = open("D2011.VLX");
        for (const auto& id : ids) addTaxpayer(d, id, "כהן");
    }
    ASSERT_TRUE(prepareYearDatabases(dir).problems.empty());
    for (const char* afresh : {"D2012.VLX", "D2013.VLX"})
        std::ofstream(dir / afresh, std::ios::binary | std::ios::trunc).close();

    plat::db::setBusyWait(std::chrono::milliseconds(50));
    multiyear::PreparationResult held;
    {
        auto holder = open("D2011.VLX");
        holder.executeScript("BEGIN EXCLUSIVE");
        held = prepareYearDatabases(dir);
    }
    plat::db::setBusyWait(std::chrono::seconds(30));
    // The file held is named as busy, and so is the reason the carries wait.
    EXPECT_EQ(held.problems,
              (std::vector<std::string>{"הקובץ D2011.VLX תפוס בידי תוכנה אחרת, ולכן לא נעשה בו דבר בהפעלה זו",
                                        "העברת הנישומים אל D2012.VLX, D2013.VLX לא בוצעה, כי הקובץ D2011.VLX תפוס "
                                        "בידי תוכנה אחרת; היא תיעשה בהפעלה הבאה"}));
    for (const char* waits : {"D2012.VLX", "D2013.VLX"})
        EXPECT_EQ(count(waits, "SELECT count(*) FROM tblDetails WHERE IDM <> 'NewInit'"), 0) << waits;

    const auto r = prepareYearDatabases(dir);
    EXPECT_TRUE(r.problems.empty()) << r.problems.front();
    for (int y : {2012, 2013}) {
        for (const auto& id : ids) {
            EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails WHERE IDM = ?", {id}), 1) << y << " " << id;
            EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails1 WHERE IDM = ?", {id}), 1) << y << " " << id;
        }
    }
    const auto before = snapshot(dir);
    EXPECT_TRUE(prepareYearDatabases(dir).problems.empty());
    EXPECT_EQ(snapshot(dir), before);
}

// A folder that stands where a yearly file should be is named as a folder and
// left as it is; the year after it waits for it. Once it is moved, the next
// start makes the year and carries both.
TEST_F(Preparation, AFolderWhereAYearlyFileShouldBeIsNamedAndLeftAlone) {
    putTemplates(2011, 2013);
    plat::sys::copyFile(dir / "D2011.VLX.ZRV", dir / "D2011.VLX");
    {
        auto d = open("D2011.VLX");
        addTaxpayer(d, "123456782", "כהן");
    }
    fs::create_directory(dir / "D2012.VLX");
    std::ofstream(dir / "D2012.VLX" / "notes.txt") << "kept";

    const auto r = prepareYearDatabases(dir);
    ASSERT_EQ(r.problems.size(), 2u);
    EXPECT_EQ(r.problems[0],
              "במקום קובץ הנתונים " + plat::sys::isolatedPath("D2012.VLX") + " יש תיקייה בשם " +
                  plat::sys::isolatedPath("D2012.VLX") +
                  ". התוכנית לא שינתה דבר; יש להעביר את התיקייה או לשנות את שמה, ואז להפעיל את התוכנית מחדש.");
    EXPECT_EQ(r.problems[1], "העברת הנישומים אל D2013.VLX לא בוצעה, כי העברה לשנה שלפניהן לא הושלמה");
    for (const auto& p : r.problems) EXPECT_TRUE(hebrewOnly(p)) << p;
    EXPECT_TRUE(fs::is_directory(dir / "D2012.VLX"));
    EXPECT_EQ(testsupport::bytesOfFile(dir / "D2012.VLX" / "notes.txt"), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "D2012.VLX"), fs::directory_iterator()), 1);
    EXPECT_EQ(r.years, (std::vector<std::string>{"2013", "2011"}));
    EXPECT_EQ(count("D2013.VLX", "SELECT count(*) FROM tblDetails WHERE IDM = '123456782'"), 0);

    fs::remove_all(dir / "D2012.VLX");
    const auto next = prepareYearDatabases(dir);
    EXPECT_TRUE(next.problems.empty()) << next.problems.front();
    for (int y : {2012, 2013})
        EXPECT_EQ(count(yearFile(y), "SELECT count(*) FROM tblDetails WHERE IDM = '123456782'"), 1) << y;
}

// Another database's log where a yearly file is missing is not the fresh
// file's: the year is not laid out, the log is named and stays where it is,
// byte for byte; once it is moved away the year is laid out.
TEST_F(Preparation, AnotherDatabasesLogWhereAYearlyFileIsMissingIsNamedAndKept) {
    putTemplates(2011, 2012);
    const fs::path log = testsupport::putAStrayLog(dir / "D2012.VLX");
    const std::string logBytes = testsupport::bytesOfFile(log);
    const auto r = prepareYearDatabases(dir);
    ASSERT_FALSE(r.problems.empty());
    EXPECT_NE(r.problems[0].find(log.string()), std::string::npos) << r.problems[0];
    EXPECT_FALSE(fs::exists(dir / "D2012.VLX"));
    EXPECT_EQ(testsupport::bytesOfFile(log), logBytes);

    fs::remove(log);
    const auto next = prepareYearDatabases(dir);
    EXPECT_TRUE(next.problems.empty()) << next.problems.front();
    EXPECT_TRUE(fs::exists(dir / "D2012.VLX"));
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

// Overwrites the first page of a table, as a broken disk leaves it.
void damageTable(const fs::path& file, const std::string& table) {
    int64_t root = 0;
    {
        auto d = plat::db::Database::openAsItStands(file);
        root = static_cast<int64_t>(
            d.scalar("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?", {table}).toDouble());
    }
    ASSERT_GT(root, 1) << table;
    std::string bytes = testsupport::bytesOfFile(file);
    const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    const size_t at = static_cast<size_t>(root - 1) * pageSize;
    ASSERT_LE(at + pageSize, bytes.size());
    for (size_t i = at; i < at + pageSize; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0x3F));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A year damaged after its carry (the record of it still readable) is looked
// at whole before a year is carried from it: the line names it as unusable,
// and nothing is carried from it.
TEST_F(Preparation, ADamagedYearThatHoldsItsCarryIsNotCarriedFrom) {
    putTemplates(2011, 2013);
    plat::sys::copyFile(dir / "D2011.VLX.ZRV", dir / "D2011.VLX");
    {
        auto d = open("D2011.VLX");
        addTaxpayer(d, "123456782", "כהן");
    }
    ASSERT_TRUE(prepareYearDatabases(dir).problems.empty());
    ASSERT_TRUE(has("CONW2012.DON"));
    damageTable(dir / "D2012.VLX", "tblDetails1");
    fs::remove(dir / "D2013.VLX");  // laid out afresh, its carry reads 2012

    const auto r = prepareYearDatabases(dir);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].rfind("לא ניתן להשתמש בקובץ D2012.VLX והוא נשאר כפי שהיה: D2012.VLX: ", 0), 0u)
        << r.problems[0];
    EXPECT_TRUE(hebrewOnly(r.problems[0])) << r.problems[0];
    EXPECT_EQ(count("D2013.VLX", "SELECT count(*) FROM tblDetails WHERE IDM <> 'NewInit'"), 0);
}

// A year in write-ahead-log mode is only read when the next year is carried
// from it: it keeps every byte and its log as they were, nothing is made
// beside it, and the taxpayers its log holds are carried too.
TEST_F(Preparation, AYearInLogModeIsOnlyReadWhenCarriedFrom) {
    struct Case {
        const char* name;
        bool withLog;
    } cases[] = {{"without its log", false}, {"its last save in its log beside it", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        putTemplates(2011, 2012);
        const fs::path source = dir / "D2011.VLX";
        plat::sys::copyFile(dir / "D2011.VLX.ZRV", source);
        {
            auto d = open("D2011.VLX");
            addTaxpayer(d, "123456782", "כהן");
        }
        {
            sqlite3* h = nullptr;
            ASSERT_EQ(sqlite3_open(source.c_str(), &h), SQLITE_OK);
            sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        }
        if (c.withLog) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                sqlite3* h = nullptr;
                sqlite3_open(source.c_str(), &h);
                sqlite3_exec(h, "INSERT INTO tblDetails (IDM, LastNameM) VALUES ('234567893', 'לוי')", nullptr,
                             nullptr, nullptr);
                ::_exit(0);  // no checkpoint, no close
            }
            ::waitpid(child, nullptr, 0);
            fs::remove(source.string() + "-shm");
            ASSERT_TRUE(fs::exists(source.string() + "-wal"));
        }
        const auto before = testsupport::fileState(source);

        const auto r = prepareYearDatabases(dir);
        EXPECT_TRUE(r.problems.empty()) << r.problems.front();
        testsupport::expectFileAsBefore(source, before);
        EXPECT_EQ(count("D2012.VLX", "SELECT count(*) FROM tblDetails WHERE IDM = '123456782'"), 1);
        EXPECT_EQ(count("D2012.VLX", "SELECT count(*) FROM tblDetails WHERE IDM = '234567893'"), c.withLog ? 1 : 0);
    }
}

// A yearly database with a journal beside it, at the preparation: the file's
// own journal (a carry cut short) is rolled back and the year prepared with
// every return; any other journal is named in the year's line, the file and
// the journal are kept byte for byte, and no year is carried from it; a log's
// shared memory that no open reads is left alone.
TEST_F(Preparation, OnlyAYearlyFilesOwnJournalIsPlayed) {
    for (const auto& c : testsupport::journalCases()) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        putTemplates();
        const fs::path file = dir / "D2007.VLX";
        fs::copy_file(dir / "D2007.VLX.ZRV", file);
        c.make(file, {dir / "D2007.VLX.ZRV", "tblDetails"});
        const fs::path beside = testsupport::besideFile(file, c.suffix);
        const std::string besideBytes = testsupport::bytesOfFile(beside);
        const auto before = testsupport::folderBytes(dir);
        const auto r = [&] {
            const auto around = testsupport::surroundings(c);
            return prepareYearDatabases(dir);
        }();
        if (c.outcome == testsupport::JournalCase::Refused) {
            ASSERT_FALSE(r.problems.empty());
            // The line says the file is left unused (or, an empty file, not laid out), naming the journal.
            EXPECT_NE(r.problems[0].find("D2007.VLX"), std::string::npos) << r.problems[0];
            EXPECT_NE(r.problems[0].find("נמצא יומן שאינו שלו: " + plat::sys::isolatedPath(beside)), std::string::npos) << r.problems[0];
            EXPECT_TRUE(testsupport::bytesOfFile(file) == before.at("D2007.VLX"));
            EXPECT_TRUE(testsupport::bytesOfFile(beside) == besideBytes);
            for (int y = 2007; y <= 2019; ++y) EXPECT_FALSE(has(markerOf(y))) << y;
            continue;
        }
        for (const auto& p : r.problems) EXPECT_EQ(p.find("D2007"), std::string::npos) << p;
        EXPECT_FALSE(plat::db::Database::openForReading(file).hasTable("cut_short"));
        EXPECT_EQ(count("D2007.VLX", "SELECT count(*) FROM tblDetails"),
                  plat::db::Database::openAsItStands(dir / "D2007.VLX.ZRV").scalar("SELECT count(*) FROM tblDetails").toLong());
        if (c.outcome == testsupport::JournalCase::RolledBack)
            EXPECT_FALSE(fs::exists(beside));
        else
            EXPECT_TRUE(testsupport::bytesOfFile(beside) == besideBytes);
    }
}

// A pipe under a yearly file's name is named as what it is, at once (no
// wait for it), and left as it is: nothing is laid out over it.
TEST_F(Preparation, APipeUnderAYearlyFilesNameIsNamed) {
    putTemplates(2011, 2012);
    ASSERT_EQ(::mkfifo((dir / "D2012.VLX").c_str(), 0600), 0);
    const testsupport::WaitsTold<plat::sys::FileWait> waits;
    const auto r = prepareYearDatabases(dir);
    EXPECT_EQ(waits.waits(), 0) << "it waited for the pipe as for a file another program holds";
    ASSERT_FALSE(r.problems.empty());
    EXPECT_NE(r.problems[0].find("במקום קובץ הנתונים D2012.VLX יש צינור בשם זה"), std::string::npos) << r.problems[0];
    EXPECT_EQ(fs::status(dir / "D2012.VLX").type(), fs::file_type::fifo);
}

// A yearly database that is not the program's own is looked at before anything
// is written into it or carried from it: refused in Hebrew by name, kept byte
// for byte with nothing beside it, neither carried into nor upgraded, and no
// later year carried from it. The user's own yearly database with another
// database's log beside it is refused so too, the line naming the log.
TEST_F(Preparation, AFileThatIsNoYearlyDatabaseIsLeftAsItStands) {
    fs::path log;  // the log the last case put beside the file
    std::vector<testsupport::ForeignFile> files = testsupport::foreignFiles();
    files.push_back({"the program's own file, and another database's log beside it",
                     [&](const fs::path& f, const testsupport::OwnFile& own) {
                         log = testsupport::ownFileWithAStrayLog(f, own);
                     }});
    for (const auto& foreign : files) {
        SCOPED_TRACE(foreign.name);
        TearDown();
        SetUp();
        putTemplates();
        log.clear();
        foreign.make(dir / "D2007.VLX", {dir / "D2007.VLX.ZRV", "tblDetails"});
        const auto before = testsupport::fileState(dir / "D2007.VLX");

        const auto r = prepareYearDatabases(dir);
        testsupport::expectFileAsBefore(dir / "D2007.VLX", before);
        ASSERT_FALSE(r.problems.empty());
        EXPECT_EQ(r.problems[0].rfind("לא ניתן להשתמש בקובץ D2007.VLX והוא נשאר כפי שהיה: D2007.VLX: ", 0), 0u)
            << r.problems[0];
        if (!log.empty()) { EXPECT_NE(r.problems[0].find(log.string()), std::string::npos) << r.problems[0]; }
        for (std::string p : r.problems) {
            // The log and the file are named with their folder.
            for (const std::string& named : {log.string(), dir.string()})
                for (size_t at; !named.empty() && (at = p.find(named)) != std::string::npos;) p.erase(at, named.size());
            EXPECT_TRUE(hebrewOnly(p)) << p;
        }
        EXPECT_TRUE(has("CONV2006.DON"));
        for (int y = 2007; y <= 2019; ++y) EXPECT_FALSE(has(markerOf(y))) << y;
    }
}

}  // namespace

// A table of the carry record's name that something else made tells nothing
// of a carry, even with a row in it: the file is left as it stands, not
// carried into and not taken as carried, and the line names the file, the
// table and the column it lacks, at each start until it is mended.
TEST_F(Preparation, ACarryRecordTableOfAnotherLayoutIsNamed) {
    struct Case {
        const char* layout;
        const char* missing;
    } cases[] = {
        {"CREATE TABLE tblCarryForward (Note TEXT);", "Source"},
        {"CREATE TABLE tblCarryForward (Source TEXT); INSERT INTO tblCarryForward VALUES ('D2011.VLX');",
         "CarriedOn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        fs::remove_all(dir);
        fs::create_directories(dir);
        putTemplates(2011, 2012);
        plat::sys::copyFile(dir / "D2011.VLX.ZRV", dir / "D2011.VLX");
        {
            auto d = open("D2011.VLX");
            addTaxpayer(d, "123456782", "כהן");
        }
        plat::sys::copyFile(dir / "D2012.VLX.ZRV", dir / "D2012.VLX");
        open("D2012.VLX").executeScript(std::string("DROP TABLE tblCarryForward; ") + c.layout);
        const std::string bytes = snapshot(dir).at("D2012.VLX");
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            const auto r = prepareYearDatabases(dir);
            ASSERT_EQ(r.problems.size(), 1u);
            EXPECT_EQ(r.problems[0],
                      "לא ניתן להשתמש בקובץ D2012.VLX והוא נשאר כפי שהיה: D2012.VLX: הטבלה tblCarryForward אינה רישום "
                      "העברת הנישומים של התוכנית: חסרה בה העמודה " +
                          std::string(c.missing));
            EXPECT_EQ(snapshot(dir).at("D2012.VLX"), bytes);
            EXPECT_FALSE(has("CONW2012.DON"));
        }
    }
}

namespace {

// Lays out a family folder as the run command does, from the build's family output.
void layOutFamily(const fs::path& family) {
    const std::string cmd = std::string("\"") + VARNEL_SOURCE_DIR + "/scripts/layout.sh\" \"" + VARNEL_BUILD_DIR +
                            "\" \"" + family.string() + "\" >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

// A yearly file of 2018 or 2019 that the layout of the run command copies
// afresh from its template, beside the marker of its earlier carry, is
// carried at the next start: each taxpayer of 2017 is in 2018 and 2019 once.
TEST_F(Preparation, AYearLaidOutAfreshByTheRunCommandIsCarried) {
    const fs::path varnel = dir / "Varnel";
    layOutFamily(dir);
    ASSERT_TRUE(fs::exists(varnel / "D2018.VLX"));
    plat::sys::copyFile(varnel / "D2017.VLX.ZRV", varnel / "D2017.VLX");
    std::vector<std::string> ids;
    {
        auto d = plat::db::Database::open(varnel / "D2017.VLX");
        for (int i = 0; i < 111; ++i) {
            ids.push_back(std::to_string(100000000 + i));
            addTaxpayer(d, ids.back(), "כהן");
        }
    }
    ASSERT_TRUE(prepareYearDatabases(varnel).problems.empty());
    const fs::path prepared = testsupport::freshTempFolder("yeardb-laidout");
    fs::copy(varnel, prepared, fs::copy_options::recursive);

    auto countIn = [&](const std::string& file, const std::string& table, const std::string& id) {
        return plat::db::Database::open(varnel / file)
            .scalar("SELECT count(*) FROM " + table + " WHERE IDM = ?", {id})
            .toLong();
    };
    for (const char* removed : {"D2018.VLX", "D2019.VLX"}) {
        SCOPED_TRACE(removed);
        fs::remove_all(varnel);
        fs::copy(prepared, varnel, fs::copy_options::recursive);
        ASSERT_TRUE(fs::exists(varnel / "CONW2018.DON"));
        ASSERT_TRUE(fs::exists(varnel / "CONW2019.DON"));
        fs::remove(varnel / removed);
        layOutFamily(dir);
        ASSERT_TRUE(fs::exists(varnel / removed));

        const auto r = prepareYearDatabases(varnel);
        EXPECT_TRUE(r.problems.empty()) << r.problems.front();
        for (const char* year : {"D2018.VLX", "D2019.VLX"}) {
            EXPECT_EQ(plat::db::Database::open(varnel / year)
                          .scalar("SELECT count(*) FROM tblDetails WHERE IDM <> 'NewInit'")
                          .toLong(),
                      111)
                << year;
            for (const auto& id : ids) {
                ASSERT_EQ(countIn(year, "tblDetails", id), 1) << year << " " << id;
                ASSERT_EQ(countIn(year, "tblDetails1", id), 1) << year << " " << id;
            }
        }
    }
    fs::remove_all(prepared);
}

}  // namespace
