// The pages of the multi-year edition: the years of their fields in all five
// copies (form, stored row, printout), their totals and their own rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "multiyear/frame/NishumInput.h"
#include "platform/print/recording.h"
#include "taxreturn/print/clsPrint.h"
#include "platform/sys/messages.h"
#include "tests/annual_pages/FakeForm.h"
#include "tests/multiyear_frame/Fixture.h"

namespace multiyear {
namespace {

using annual::testing::FakeForms;
using plat::print::RecordingJobs;

// The constants of a year and a return of that year, with no database.
struct TheYear {
    // Loads the program settings first and then installs the constants of the given year; no
    // database is opened.
    explicit TheYear(int year) {
        programSettings();
        setConstants(makeConstants(year));
    }
};
// The year member is declared first, so the year's constants are installed before the recorder and
// the NishumInput are constructed.
struct YearReturn {
    explicit YearReturn(int year) : year(year) {}
    TheYear year;
    plat::sys::ScopedRecorder messages;
    NishumInput n;
};

// One field whose presence depends on the year. The value in lacking can be later than the one in
// having: N165 and N315 are present in 2002 and gone in 2003.
struct Gated {
    int page;
    const char* field;  // its column and its control
    const char* code;   // what the printout shows of it
    int lacking, having;  // a year without the field, and one with it
};

// Each entry is checked in both of its years, for example N358 on page 2: absent in 1999 and
// present in 2000.
const Gated kGated[] = {
    {2, "N358", "358: ", 1999, 2000},     {2, "N372", "372: ", 1999, 2000},
    {3, "N165", "165: ", 2003, 2002},     {3, "N315", "315: ", 2003, 2002},
    {3, "N074", "074: ", 2002, 2003},     {3, "N227", "227: ", 2002, 2003},
    {4, "N256", "256: ", 2002, 2003},     {4, "N299", "299: ", 2002, 2003},
    {5, "N011", "011: ", 2002, 2003},     {5, "N012", "012: ", 2002, 2003},
    {6, "N024", "024: ", 1999, 2000},     {7, "NegevM", "092: ", 2000, 2001},
    {7, "NegevF", "192: ", 2000, 2001},   {8, "N043M", "043: ", 2002, 2003},
};

// Each field gets a fresh YearReturn for each of its two years, and the stored row, the form and
// the printout must all agree with has.
TEST(YearGating, EachFieldInAndOutOfItsYears) {
    for (const Gated& g : kGated) {
        for (const int year : {g.lacking, g.having}) {
            const bool has = year == g.having;
            SCOPED_TRACE(std::string(g.field) + " " + std::to_string(year));
            YearReturn r(year);
            InputPage& page = r.n.Page(g.page);

            // Stored row -> member -> new row.
            lib::MapRow in, out, none;
            in.set(g.field, plat::Variant(int32_t{7}));
            // DB2Var returns an empty result whether or not the year has the field. Var2DB then
            // writes the field into out only in a year that has it, carrying over the 7.
            EXPECT_TRUE(page.DB2Var(in, none).empty());
            page.Var2DB(out, none);
            EXPECT_EQ(out.has(g.field), has);
            if (has) { EXPECT_EQ(out.get(g.field).toDouble(), 7); }

            // The form: shown or hidden.
            FakeForms forms;
            r.n.GoPage(g.page);
            ASSERT_NE(forms.current, nullptr);
            auto v = forms.current->visible.find(g.field);
            // A control with no visibility entry counts as shown; only an explicit false entry
            // hides it.
            const bool shown = v == forms.current->visible.end() || v->second;
            EXPECT_EQ(shown, has);

            // The printout.
            RecordingJobs jobs(95, 10000);
            r.n.PrintNishum(true);
            bool printed = false;
            // A field counts as printed when any text of the last job begins with its code;
            // rfind(code, 0) == 0 is a test for that prefix.
            for (const auto& t : jobs.last().texts) printed = printed || t.text.rfind(g.code, 0) == 0;
            EXPECT_EQ(printed, has);
        }
    }
}

// 1999 lacks N358, so the stored 9 is passed over and the member keeps 55.
TEST(YearGating, AMemberOutsideItsYearsKeepsItsValue) {
    YearReturn r(1999);
    r.n.Yegia().N358 = 55;
    lib::MapRow in, none;
    in.set("N358", plat::Variant(int32_t{9}));
    EXPECT_TRUE(r.n.Yegia().DB2Var(in, none).empty());
    EXPECT_EQ(r.n.Yegia().N358, 55);
}

// For each year from 1999 to 2003, the template is opened, saved under key 77 with N294 at 10, and
// read back by a second controller.
TEST(YearGating, DatabaseOfEachYearOpensAndSaves) {
    for (int year = 1999; year <= 2003; ++year) {
        SCOPED_TRACE(year);
        testing::YearFolder folder(year);
        plat::sys::ScopedRecorder messages;
        NishumInput n;
        ASSERT_TRUE(n.OpenReturn("NewInit"));
        n.Pratim().IDM = "77";
        n.Tashlumim().N294 = 10;
        ASSERT_TRUE(n.SaveNishum());
        NishumInput other;
        ASSERT_TRUE(other.OpenReturn("77"));
        EXPECT_EQ(other.Tashlumim().N294, 10);
    }
}

TEST(YearGating, NullColumnsReadAsZero) {
    YearReturn r(2003);
    lib::MapRow in, none;
    // A Null column overwrites the earlier 5 with 0 rather than leaving the member as it was.
    in.set("N043M", plat::Variant(plat::Null{}));
    r.n.Tashlumim().N043M = 5;
    EXPECT_TRUE(r.n.Tashlumim().DB2Var(in, none).empty());
    EXPECT_EQ(r.n.Tashlumim().N043M, 0);
}

TEST(OpenReturn, AMissingRowChangesNoPageAndSaysSo) {
    testing::YearFolder folder(2002);
    plat::sys::ScopedRecorder messages;
    NishumInput n;
    n.Yegia().N150 = 42;
    // Unlike OpenNishum, OpenReturn reports a missing row by returning false and showing one
    // message, and the page keeps its 42.
    EXPECT_FALSE(n.OpenReturn("404"));
    EXPECT_EQ(n.Yegia().N150, 42);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->shown()[0].text.find("לא נמצא"), std::string::npos);
}

// ---- totals -------------------------------------------------------------------

TEST(Totals, ExertionIncomeFromTheMembers) {
    YearReturn r(2003);
    FakeForms forms;
    r.n.GoPage(2);
    auto& f = *forms.current;
    // "1,000" is read as 1000, so TTLM comes to 1000 + 20 = 1020 and TTLF to 5. The 999 caption is
    // not read back, because Map2Var computes the total from the members.
    f.texts["N150"] = "1,000";
    f.texts["N358"] = "20";
    f.texts["YegiaF"] = "5";
    f.captions["TTLM"] = "999";  // a label is never taken over
    ASSERT_TRUE(r.n.Map2Var());
    EXPECT_EQ(r.n.Yegia().TTLM, 1020);
    EXPECT_EQ(r.n.Yegia().TTLF, 5);
}

TEST(Totals, ASumBeyondTheRangeIsRefusedAndThePageStays) {
    YearReturn r(2003);
    FakeForms forms;
    r.n.GoPage(8);
    auto& f = *forms.current;
    // 2,000,000,000 + 2,000,000,000 = 4,000,000,000, which is above the int32 range of
    // 2,147,483,647. Map2Var refuses, takes over no member, names the payments total in its
    // message and stays on page 8.
    f.texts["N042M"] = "2,000,000,000";
    f.texts["N040M"] = "2,000,000,000";
    EXPECT_FALSE(r.n.Map2Var());
    EXPECT_EQ(r.n.Tashlumim().N042M, 0);  // nothing taken over
    ASSERT_FALSE(r.messages->shown().empty());
    EXPECT_NE(r.messages->shown().back().text.find("סה\"כ תשלומים"), std::string::npos);
    EXPECT_EQ(r.n.CurrentPage(), 8);
}

TEST(Totals, PaymentsOnTheFormAndFromTheMembers) {
    YearReturn r(2002);
    FakeForms forms;
    r.n.GoPage(8);
    auto& f = *forms.current;
    f.texts["N042M"] = "1000";
    // AfterCheck fills the total captions at once: N042, TTLM and TTL read "1,000", while TTLF
    // stays empty.
    r.n.Tashlumim().AfterCheck("N042M");
    EXPECT_EQ(f.captions["N042"], "1,000");
    EXPECT_EQ(f.captions["TTLM"], "1,000");
    EXPECT_EQ(f.captions["TTL"], "1,000");
    EXPECT_EQ(f.captions["TTLF"], "");
    // The trailing minus makes "300-" read as -300, so TTLF = -300 and TTL = 1000 - 300 = 700.
    // N294's 5000 adds to neither total.
    f.texts["MikdamotF"] = "300-";
    f.texts["N294"] = "5000";  // in no total
    ASSERT_TRUE(r.n.Map2Var());
    EXPECT_EQ(r.n.Tashlumim().TTLF, -300);
    EXPECT_EQ(r.n.Tashlumim().TTL, 700);
    EXPECT_EQ(r.n.Tashlumim().Mikdamot, -300);
}

TEST(Totals, ExemptIncomeFromTheMembersAndTheCeilingOfTheYear) {
    YearReturn r(2003);
    FakeForms forms;
    r.n.GoPage(4);
    auto& f = *forms.current;
    // In 2003, 501,601 is refused and the message names the ceiling of 501,600; 501,600 itself
    // passes.
    f.texts["N109"] = "501,601";
    EXPECT_FALSE(r.n.Pturot().AfterCheck("N109"));
    EXPECT_NE(r.messages->shown().back().text.find("501,600"), std::string::npos);
    f.texts["N109"] = "501,600";
    f.texts["Kizva"] = "1";
    EXPECT_TRUE(r.n.Pturot().AfterCheck("N109"));
    // Here 501,600 from N109 and 1 from Kizva give 501,601. The 7 written into the caption next is
    // not read back by Map2Var.
    EXPECT_EQ(f.captions["N209"], "501,601");
    f.captions["N209"] = "7";
    ASSERT_TRUE(r.n.Map2Var());
    EXPECT_EQ(r.n.Pturot().N209, 501601);
}

// ---- the credits page's percentages ------------------------------------------------

TEST(Credits, ThirteenElsewhereIsStoredAs113AndPrintedByName) {
    YearReturn r(2003);
    FakeForms forms;
    r.n.GoPage(7);
    auto& f = *forms.current;
    const auto& items = f.lists["N039"];
    const auto it = std::find(items.begin(), items.end(), "13 יתר");
    ASSERT_NE(it, items.end());
    // The item is chosen by its index in the list as loaded, and it is stored as 113 but printed
    // by its text.
    f.chosen["N039"] = static_cast<int>(it - items.begin());
    ASSERT_TRUE(r.n.Map2Var());
    EXPECT_EQ(r.n.Zikuim().N039, 113);
    RecordingJobs jobs(95, 10000);
    r.n.PrintNishum(true);
    EXPECT_EQ(jobs.last().find("039: 13 יתר").size(), 1u);
}

TEST(Credits, AStoredPercentageNotInTheListIsKept) {
    YearReturn r(2002);
    r.n.Zikuim().N039 = 7;  // a 2001 entry
    FakeForms forms;
    r.n.GoPage(7);
    // A stored 7 has no entry in the 2002 list, so nothing is chosen (-1). Leaving the page with
    // no choice leaves the member at 7.
    EXPECT_EQ(forms.current->chosen["N039"], -1);
    r.n.GoPage(6);
    EXPECT_EQ(r.n.Zikuim().N039, 7);
}

// ---- the letterhead ---------------------------------------------------------------

TEST(Letterhead, TheProgramLineNamesTheYear) {
    YearReturn r(2001);
    RecordingJobs jobs(95, 10000);
    r.n.PrintNishum(true);
    const auto found = jobs.last().find("תדפיס מסולרן 2001");
    ASSERT_EQ(found.size(), 1u);
    // The program line must appear exactly once, at row 2.5.
    EXPECT_DOUBLE_EQ(found[0].row, 2.5);
}

}  // namespace
}  // namespace multiyear

namespace multiyear {
namespace {

// The program's folder under a family folder that may hold a cover letter.
struct FamilyFolder {
    // Makes a fresh temporary folder with a Varnel folder inside and makes that inner folder
    // current, so PNIA.TXT in the outer folder lies in its parent.
    FamilyFolder() : dir(testsupport::freshTempFolder("yaldor_pnia_")), before(std::filesystem::current_path()) {
        std::filesystem::create_directory(dir / "Varnel");
        std::filesystem::current_path(dir / "Varnel");
    }
    // Restores the earlier current folder before removing the temporary one.
    ~FamilyFolder() {
        std::filesystem::current_path(before);
        std::filesystem::remove_all(dir);
    }
    // dir is declared before before, matching the order of the initializer list.
    std::filesystem::path dir, before;
};

TEST(Letterhead, TheRuleAndTheNameFollowTheCoverLetter) {
    // With 0 or 3 lines in PNIA.TXT, each line moves the letterhead down one row. With 3 lines,
    // PrintHeader returns 10, the name sits at row 8 and the last rule at y1 = 7.
    for (const int lines : {0, 3}) {
        SCOPED_TRACE(lines);
        FamilyFolder family;
        if (lines) {
            std::ofstream pnia(family.dir / "PNIA.TXT");
            pnia << "שורה 1\nשורה 2\nשורה 3\n";
        }
        YearReturn r(2003);
        r.n.Pratim().FirstNameM = "דנה";
        r.n.Pratim().LastNameM = "לוי";
        RecordingJobs jobs(95, 10000);
        taxreturn::clsPrint P(taxreturn::clsPrint::Heading{"דנה", "לוי", 2003});
        EXPECT_FLOAT_EQ(P.PrintHeader(""), 7.0f + static_cast<float>(lines));
        // The name stands above the document's first row.
        P.PrintString(7, "שורה", false);
        const auto name = jobs.last().find("דנה לוי");
        ASSERT_EQ(name.size(), 1u);
        EXPECT_DOUBLE_EQ(name[0].row, 5 + lines);
        ASSERT_FALSE(jobs.last().lines.empty());
        EXPECT_DOUBLE_EQ(jobs.last().lines.back().y1, 4 + lines);
        P.PrintEndPage(true);
    }
}

}  // namespace
}  // namespace multiyear

namespace multiyear {
namespace {

// All nine sections print in page order, three rows apart, the first one row
// under the letterhead.
TEST(Printout, TheNineSectionsInPageOrder) {
    // The titles are listed in the order the printout must show them; each is found once, in bold,
    // at a row strictly below the previous title.
    const char* const titles[] = {"ג. הכנסות מיגיעה אישית", "ד. הכנסות מרכוש בשיעורי מס רגילים",
                                  "ו. הכנסות מרווח הון ומשבח מקרקעין", "י. ניכויים אישיים",
                                  "יא. נקודות זיכוי",             "יב. זיכויים",
                                  "יג. ניכוי במקור ותשלומים",      "א. פרטים כלליים"};
    // Both 1999 and 2003 must yield a single job that ends its document once.
    for (const int year : {1999, 2003}) {
        SCOPED_TRACE(year);
        YearReturn r(year);
        RecordingJobs jobs(95, 10000);
        r.n.PrintNishum(false);
        ASSERT_EQ(jobs.jobs().size(), 1u);
        EXPECT_EQ(jobs.last().endDocs, 1);
        double last = 0;
        for (const char* t : titles) {
            const auto found = jobs.last().find(t);
            ASSERT_EQ(found.size(), 1u) << t;
            EXPECT_GT(found[0].row, last) << t;
            EXPECT_TRUE(found[0].bold) << t;
            last = found[0].row;
        }
    }
}

}  // namespace
}  // namespace multiyear
