#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "fixture.h"
#include "multiyear/yeardb/YearDatabases.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"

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
