// The conversions and upgrades on the shipped layouts of the yearly
// databases: a taxpayer carried from the 2004, 2006 and 2007 layouts keeps
// exactly the personal columns and nothing else; the full copy of 2004 takes
// every figure and sets its starting values; the template row stays each
// database's own; the 2008 and 2009 upgrades leave the layout of their year.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "fixture.h"
#include "multiyear/yeardb/Convert.h"
#include "multiyear/yeardb/Upgrades.h"
#include "platform/sys/files.h"

namespace {

using namespace yeardbtest;
namespace db = plat::db;
using plat::Variant;

const char* const kId = "123456782";

// The personal details carried into the next year, and only they.
const std::vector<std::string> kCarried{
    "IDM", "LastNameM", "FirstNameM", "FatherNameM", "BirthDateM", "Address", "MailAddress", "PhoneH", "PhoneWM",
    "ProfessionM", "BusinessNameM", "BusinessAddressM", "TikNikuimM", "TikMaamM", "BossNameM", "isMale", "isFemale",
    "IDF", "LastNameF", "FirstNameF", "FatherNameF", "BirthDateF", "PhoneWF", "Fax", "ProfessionF", "BusinessNameF",
    "BusinessAddressF", "TikNikuimF", "TikMaamF", "BossNameF", "isRavak", "isNasuy", "isAlman", "isGarush",
    "VarnelDate", "SupportName", "SupportDealerNum", "SupportPhone", "SupportProfession", "SupportAddress", "N020"};

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// A value unlike the column's default and unlike every other column's, by
// the column's type and its place in the table.
Variant valueFor(const db::ColumnInfo& c, int place) {
    const std::string t = upper(c.type);
    if (t.find("CHAR") != std::string::npos || t.find("TEXT") != std::string::npos)
        return Variant("ערך " + c.name);
    if (t.find("DATE") != std::string::npos) return Variant(plat::DateSerial(1950 + place % 40, 1 + place % 12, 1 + place % 28));
    if (t.find("BOOL") != std::string::npos) return Variant(true);
    return Variant(int32_t{1000 + place});
}

// Appends a return with every column of tblDetails given such a value (the
// identity number `id`) to the database.
void addFullReturn(db::Database& d, const std::string& id) {
    std::string names, marks;
    db::Params values;
    int place = 0;
    for (const auto& c : d.columns("tblDetails")) {
        names += (names.empty() ? "" : ", ") + db::quoteIdent(c.name);
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(c.name == "IDM" ? Variant(id) : valueFor(c, place));
        ++place;
    }
    d.execute("INSERT INTO tblDetails (" + names + ") VALUES (" + marks + ")", values);
}

std::set<std::string> columnNames(db::Database& d, const std::string& table) {
    std::set<std::string> out;
    for (const auto& c : d.columns(table)) out.insert(c.name);
    return out;
}

class Layouts : public Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        putTemplates(2004, 2009);
        for (int y = 2004; y <= 2009; ++y) {
            const std::string name = y == 2004 ? "D2004SP1.VLX" : "D" + std::to_string(y) + ".VLX";
            plat::sys::copyFile(dir / (name + ".ZRV"), dir / name);
        }
    }

    // True when column `col` of the return `id` holds the same value in the
    // target as in the source (Null matching Null).
    bool same(db::Database& target, const std::string& sourceName, const std::string& col, const std::string& id) {
        target.execute("ATTACH DATABASE ? AS src", {(dir / sourceName).string()});
        const std::string q = db::quoteIdent(col);
        const long n = target
                           .scalar("SELECT count(*) FROM main.tblDetails t, src.tblDetails s WHERE t.IDM = ? AND "
                                   "s.IDM = ? AND t." + q + " IS s." + q,
                                   {id, id})
                           .toLong();
        target.execute("DETACH DATABASE src");
        return n == 1;
    }

    // The values a new row of the target's tblDetails receives, column by column.
    std::map<std::string, std::string> newRowOf(const std::string& templateName) {
        plat::sys::copyFile(dir / templateName, dir / "probe.VLX");
        auto p = open("probe.VLX");
        p.execute("INSERT INTO tblDetails (IDM) VALUES ('probe')");
        std::map<std::string, std::string> out;
        for (const auto& c : p.columns("tblDetails"))
            out[c.name] = p.scalar("SELECT quote(" + db::quoteIdent(c.name) + ") FROM tblDetails WHERE IDM = 'probe'")
                              .toString();
        p.close();
        fs::remove(dir / "probe.VLX");
        return out;
    }
};

// Each source layout carried into the year after it: the 41 personal columns
// take the source's values, every other column of the new row is what the
// target gives a new return, and only the 2008-on conversion adds an
// extension row. The template rows of both stay as they were.
TEST_F(Layouts, ATaxpayerCarriedFromEachLayoutTakesThePersonalColumnsOnly) {
    struct Case {
        const char* layout;  // the shipped template of the source's layout
        const char* source;
        const char* target;
        std::function<multiyear::CopyCount(const fs::path&, const fs::path&, multiyear::Trace)> conv;
        bool extensionRow;
    };
    const Case cases[] = {
        {"D2004SP1.VLX.ZRV", "S2004.VLX", "D2005.VLX", multiyear::Conv2001, false},
        {"D2006.VLX.ZRV", "S2006.VLX", "D2007.VLX", multiyear::Conv2001, false},
        {"D2007.VLX.ZRV", "S2007.VLX", "D2008.VLX", multiyear::Conv2007, true},
    };
    const auto& carried = kCarried;
    ASSERT_EQ(carried.size(), 41u);
    for (const Case& c : cases) {
        plat::sys::copyFile(dir / c.layout, dir / c.source);
        {
            auto s = open(c.source);
            addFullReturn(s, kId);
            s.execute("UPDATE tblDetails SET LastNameM = 'תבנית המקור', N020 = 0 WHERE IDM = 'NewInit'");
        }
        const auto fresh = newRowOf(std::string(c.target) + ".ZRV");
        const auto n = c.conv(dir / c.source, dir / c.target, multiyear::Trace::None);
        EXPECT_EQ(n.copied, 1) << c.source;
        EXPECT_EQ(n.passedOver, 1) << c.source;  // the template row

        auto t = open(c.target);
        EXPECT_EQ(t.scalar("SELECT count(*) FROM tblDetails WHERE IDM = ?", {std::string(kId)}).toLong(), 1);
        for (const auto& col : carried) EXPECT_TRUE(same(t, c.source, col, kId)) << c.source << " " << col;
        for (const auto& col : columnNames(t, "tblDetails")) {
            if (std::find(carried.begin(), carried.end(), col) != carried.end()) continue;
            EXPECT_EQ(t.scalar("SELECT quote(" + db::quoteIdent(col) + ") FROM tblDetails WHERE IDM = ?",
                               {std::string(kId)})
                          .toString(),
                      fresh.at(col))
                << c.source << " " << col;
        }
        // The target's own template row, once, as it was.
        EXPECT_EQ(t.scalar("SELECT count(*) FROM tblDetails WHERE IDM = 'NewInit'").toLong(), 1) << c.target;
        EXPECT_EQ(t.scalar("SELECT LastNameM FROM tblDetails WHERE IDM = 'NewInit'").toString(), "") << c.target;
        EXPECT_TRUE(t.scalar("SELECT N020 FROM tblDetails WHERE IDM = 'NewInit'").toBool()) << c.target;
        if (t.hasTable("tblDetails1")) {
            EXPECT_EQ(t.scalar("SELECT count(*) FROM tblDetails1 WHERE IDM = ?", {std::string(kId)}).toLong(),
                      c.extensionRow ? 1 : 0)
                << c.target;
            EXPECT_EQ(t.scalar("SELECT count(*) FROM tblDetails1 WHERE IDM = 'NewInit'").toLong(), 1) << c.target;
        }
    }
}

// The full copy of 2004: the 15 starting values are set whatever the source
// holds (the months of 093 and 193 at 12, the rest 0 or off), every other
// column of the layout (233) takes the source's value, and the template row
// is not copied.
TEST_F(Layouts, TheFullCopyOf2004TakesEveryFigureAndSetsTheStartingValues) {
    plat::sys::copyFile(dir / "D2004SP1.VLX.ZRV", dir / "D2004.VLX");
    {
        auto s = open("D2004.VLX");
        addFullReturn(s, kId);
        s.execute("UPDATE tblDetails SET LastNameM = 'תבנית המקור' WHERE IDM = 'NewInit'");
    }
    const auto n = multiyear::Conv2004(dir / "D2004.VLX", dir / "D2004SP1.VLX");
    EXPECT_EQ(n.copied, 1);

    auto t = open("D2004SP1.VLX");
    const std::pair<std::string, long> fixed[] = {
        {"N032", 0}, {"N163", 0}, {"Reali25", 0}, {"N256Revach", 0}, {"N129", 0},
        {"N047", 0}, {"N087", 0}, {"N049", 0},    {"N085", 0},        {"N093", 0},
        {"N093Rate", 0}, {"N093Month", 12}, {"N193", 0}, {"N193Rate", 0}, {"N193Month", 12},
    };
    auto r = t.openRecordset("SELECT * FROM tblDetails WHERE IDM = ?", {std::string(kId)});
    ASSERT_FALSE(r.eof());
    std::set<std::string> copied = columnNames(t, "tblDetails");
    for (const auto& [col, value] : fixed) {
        EXPECT_FALSE(r.get(col).isNull()) << col;
        EXPECT_EQ(r.get(col).toLong(), value) << col;
        copied.erase(col);
    }
    EXPECT_EQ(copied.size(), 233u);
    for (const auto& col : copied) EXPECT_TRUE(same(t, "D2004.VLX", col, kId)) << col;
    EXPECT_EQ(t.scalar("SELECT count(*) FROM tblDetails WHERE IDM = 'NewInit'").toLong(), 1);
    EXPECT_EQ(t.scalar("SELECT LastNameM FROM tblDetails WHERE IDM = 'NewInit'").toString(), "");
}

// 2008 takes N095 (with eleven other columns) from a database of the 2007
// layout, 2009 takes N308 (with N074 and N208) from one of the 2008 layout;
// each leaves exactly the layout of its year, and the other figures of a
// return where they were.
TEST_F(Layouts, UpgradesOf2008And2009LeaveTheLayoutOfTheirYear) {
    struct Case {
        const char* from;  // the layout upgraded
        const char* year;  // the layout it must become
        void (*upgrade)(const std::filesystem::path&);
        const char* dropped;
    };
    const Case cases[] = {
        {"D2007.VLX", "D2008.VLX", multiyear::Upgrade2008, "N095"},
        {"D2008.VLX", "D2009.VLX", multiyear::Upgrade2009, "N308"},
    };
    for (const Case& c : cases) {
        plat::sys::copyFile(dir / c.from, dir / "work.VLX");
        {
            auto w = open("work.VLX");
            ASSERT_TRUE(w.hasColumn("tblDetails", c.dropped)) << c.from;
            w.execute(std::string("INSERT INTO tblDetails (IDM, N150, ") + c.dropped + ") VALUES (?, 4321, 77)",
                      {std::string(kId)});
        }
        c.upgrade(dir / "work.VLX");
        auto w = open("work.VLX");
        auto y = open(c.year);
        EXPECT_FALSE(w.hasColumn("tblDetails", c.dropped)) << c.from;
        EXPECT_EQ(columnNames(w, "tblDetails"), columnNames(y, "tblDetails")) << c.from;
        EXPECT_EQ(columnNames(w, "tblDetails1"), columnNames(y, "tblDetails1")) << c.from;
        EXPECT_EQ(w.scalar("SELECT N150 FROM tblDetails WHERE IDM = ?", {std::string(kId)}).toLong(), 4321);
        w.close();
        fs::remove(dir / "work.VLX");
    }
}

}  // namespace
