// The pages' own rules, driven through a fake form and rows held in memory.
#include <gtest/gtest.h>

#include "annual/frame/pages/NishumInput.h"
#include "platform/sys/messages.h"
#include "tests/annual_pages/FakeForm.h"

using namespace annual;
using annual::testing::FakeForm;
using annual::testing::FakeForms;

namespace {

// The recorder and the fake forms are declared before n, so they are built before it and outlive
// it; forms.current follows whichever fake form the shown page was given.
struct PagesTest : ::testing::Test {
    plat::sys::ScopedRecorder messages;
    FakeForms forms;
    NishumInput n{2019};
};

// Only the status captions change: a click on isFemale gives the feminine form of all four, and a
// click on isMale restores the masculine ones, checked here on two of them.
TEST_F(PagesTest, FemaleTurnsTheStatusCaptionsFeminineAndMaleBack) {
    n.ShowScreen();
    ASSERT_NE(forms.current, nullptr);
    n.Pratim().OnClick("isFemale");
    EXPECT_EQ(forms.current->caption("isRavak"), "רווקה");
    EXPECT_EQ(forms.current->caption("isNasuy"), "נשואה");
    EXPECT_EQ(forms.current->caption("isAlman"), "אלמנה");
    EXPECT_EQ(forms.current->caption("isGarush"), "גרושה/פרודה");
    n.Pratim().OnClick("isMale");
    EXPECT_EQ(forms.current->caption("isNasuy"), "נשוי");
    EXPECT_EQ(forms.current->caption("isGarush"), "גרוש/פרוד");
}

// A stored isFemale takes effect when the screen is first shown, without any click.
TEST_F(PagesTest, StoredFemaleShowsFeminineCaptionsAtOnce) {
    n.Pratim().isFemale = true;
    n.ShowScreen();
    EXPECT_EQ(forms.current->caption("isAlman"), "אלמנה");
    EXPECT_TRUE(forms.current->checked("isFemale"));
}

// An empty date is shown as the bare mask, and dates are typed day first, so "05/06/1970" becomes
// 5 June 1970. The member keeps blanks as typed, Var2DB trims them for the row, and Pratim writes
// nothing into the tblDetails1 row.
TEST_F(PagesTest, PratimShowsDatesAndKeepsTypedBlanks) {
    n.ShowScreen();
    FakeForm& f = *forms.current;
    EXPECT_EQ(f.text("BirthDateM"), "  /  /    ");
    f.setText("FirstNameM", "  משה ");
    f.setText("BirthDateF", "05/06/1970");
    ASSERT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Pratim().FirstNameM, "  משה ");
    EXPECT_EQ(n.Pratim().BirthDateF, plat::DateSerial(1970, 6, 5));

    MapRow rd, rd1;
    n.Pratim().Var2DB(rd, rd1);
    EXPECT_EQ(rd.get("FirstNameM"), plat::Variant("משה"));
    EXPECT_TRUE(rd1.values().empty());
}

// The text is the gender word, a space, then the status. With no gender the status stands alone
// with no leading space, and female with no status leaves a trailing space. When several statuses
// are set, the first in the order ravak, nasuy, alman, garush wins.
TEST(PratimStatus, TextOfTheFamilyStatus) {
    struct Case {
        bool male, female, ravak, nasuy, alman, garush;
        const char* text;
    };
    const Case cases[] = {
        {true, false, false, true, false, false, "זכר נשוי"},
        {false, true, false, false, true, false, "נקבה אלמנה"},
        {false, false, false, false, false, true, "גרוש/פרוד"},
        {false, true, false, false, false, false, "נקבה "},
        {false, false, false, false, false, false, ""},
        {true, false, true, true, false, false, "זכר רווק"},  // the first status set
    };
    for (const Case& c : cases) {
        Pratim p;
        p.isMale = c.male;
        p.isFemale = c.female;
        p.isRavak = c.ravak;
        p.isNasuy = c.nasuy;
        p.isAlman = c.alman;
        p.isGarush = c.garush;
        EXPECT_EQ(p.StatusText(), c.text);
    }
}

// Each AfterCheck sums its section again into the captions: N150 feeds TTLM and N170 feeds TTLF.
// N201 is taken over by Map2Var but is added to neither total.
TEST_F(PagesTest, YegiaTotalsFollowTheBoxes) {
    n.GoPage(2);
    FakeForm& f = *forms.current;
    f.setText("N150", "1000");
    n.Yegia().AfterCheck("N150");
    f.setText("N170", "250");
    n.Yegia().AfterCheck("N170");
    EXPECT_EQ(f.caption("TTLM"), "1,000");
    EXPECT_EQ(f.caption("TTLF"), "250");
    f.setText("N201", "5000");  // section D enters no total
    n.Yegia().AfterCheck("N201");
    ASSERT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Yegia().TTLM, 1000);
    EXPECT_EQ(n.Yegia().TTLF, 250);
    EXPECT_EQ(n.Yegia().N201, 5000);
}

// 2,000,000,000 + 2,000,000,000 passes 2,147,483,647, the largest int32, so TTLM is blanked. TTLF
// is blanked as well. Turning the page is then refused with one warning and no box is taken over,
// so N059 keeps 7 although 9 was typed.
TEST_F(PagesTest, YegiaTotalBeyondTheRangeIsRefusedAndThePageStays) {
    n.Yegia().N059 = 7;
    n.GoPage(2);
    FakeForm& f = *forms.current;
    f.setText("N150", "2,000,000,000");
    n.Yegia().AfterCheck("N150");
    EXPECT_EQ(f.caption("TTLM"), "2,000,000,000");
    f.setText("N250", "2,000,000,000");
    f.setText("N170", "5");
    n.Yegia().AfterCheck("N250");
    EXPECT_EQ(f.caption("TTLM"), "");
    EXPECT_EQ(f.caption("TTLF"), "");  // blank too, though its own sum is small

    f.setText("N059", "9");
    n.FlipPage(34);
    EXPECT_EQ(n.CurrentPage(), 2);
    EXPECT_EQ(forms.current, &f);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().icon, plat::sys::Icon::Warning);
    // Nothing was taken over.
    EXPECT_EQ(n.Yegia().N150, 0);
    EXPECT_EQ(n.Yegia().N059, 7);
}

// A negative amount is shown with its minus sign at the end, a zero as an empty box, and a stored
// total as it is, without summing again.
TEST_F(PagesTest, YegiaShowsStoredTotalsAndNegativeAmounts) {
    n.Yegia().N150 = -1234;
    n.Yegia().TTLM = 99;  // as stored: shown, not summed again
    n.GoPage(2);
    EXPECT_EQ(forms.current->text("N150"), "1,234-");
    EXPECT_EQ(forms.current->text("N170"), "");
    EXPECT_EQ(forms.current->caption("TTLM"), "99");
}

// With focusedOk false the focused box refuses, so FlipPage, GoPage and Map2Var all fail and the
// page stays on 3.
TEST_F(PagesTest, LeavingAPageWithABadBoxKeepsThePage) {
    n.GoPage(3);
    forms.current->setText("N061", "12a");
    forms.current->focusedOk = false;  // the box's check refuses and keeps the focus
    n.FlipPage(34);
    EXPECT_EQ(n.CurrentPage(), 3);
    EXPECT_NE(forms.current, nullptr);
    EXPECT_FALSE(n.Map2Var());
    EXPECT_FALSE(n.GoPage(1));
    EXPECT_EQ(n.CurrentPage(), 3);
}

// Code 33 turns one page back and 34 one page forward, and any other code, such as 13, is ignored.
// Turning stops at pages 1 and 9 without wrapping: ten forward turns from page 1 end on 9. Asking
// for page 10 throws.
TEST_F(PagesTest, PagesTurnOneAtATimeWithoutWrapping) {
    n.FlipPage(33);
    EXPECT_EQ(n.CurrentPage(), 1);
    for (int i = 0; i < 10; ++i) n.FlipPage(34);
    EXPECT_EQ(n.CurrentPage(), 9);
    n.FlipPage(13);
    EXPECT_EQ(n.CurrentPage(), 9);
    n.FlipPage(33);
    EXPECT_EQ(n.CurrentPage(), 8);
    EXPECT_EQ(forms.currentPage, &n.Tashlumim());
    EXPECT_THROW(n.GoPage(10), plat::NumberedError);
}

// Leaving a page runs Map2Var on it, so "100,000" with separators is stored as 100000. Page 6 is
// Nekudot.
TEST_F(PagesTest, LeavingAPageTakesItsFormOver) {
    n.GoPage(5);
    forms.current->setText("N244", "100,000");
    n.FlipPage(34);
    EXPECT_EQ(n.Nikuim().N244, 100000);
    EXPECT_EQ(forms.currentPage, &n.Nekudot());
}

// The bound is N158 + N068 = 60,000 + 40,000 = 100,000. An equal amount passes, 100,001 is refused
// with a message naming the bound, and N245 is refused at 1 because the spouse's salary is 0.
TEST_F(PagesTest, InsuredIncomeAboveTheSalaryWarns) {
    n.Yegia().N158 = 60000;
    n.Yegia().N068 = 40000;
    n.GoPage(5);
    FakeForm& f = *forms.current;
    f.setText("N244", "100,000");
    EXPECT_TRUE(n.Nikuim().AfterCheck("N244"));
    f.setText("N244", "100,001");
    EXPECT_FALSE(n.Nikuim().AfterCheck("N244"));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().text, "הכנסה מבוטחת גבוהה מהמשכורת, נא להזין סכום נמוך מ 100,000");
    f.setText("N245", "1");  // the spouse's bound is the spouse's salary, 0
    EXPECT_FALSE(n.Nikuim().AfterCheck("N245"));
}

// N260_TTL is worked out from the children boxes, 2 + 1 = 3, and N182 keeps the list index chosen,
// 5.
TEST_F(PagesTest, ChildrenTotalAndStudiesList) {
    n.GoPage(6);
    FakeForm& f = *forms.current;
    EXPECT_EQ(f.listIndex("N181"), 0);
    f.setText("N260_1", "2");
    f.setText("N260_5", "1");
    f.setListIndex("N182", 5);
    f.setText("OleDateM", "31/01/2019");
    ASSERT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Nekudot().N260_TTL, 3);
    EXPECT_EQ(n.Nekudot().N182, 5);
    EXPECT_EQ(n.Nekudot().OleDateM, plat::DateSerial(2019, 1, 31));
}

// A stored rate the area's list does not offer (16) is shown as 13, and a month of 0 is shown as
// 12; Map2Var then stores what is shown. Choosing index 0 for N193 empties its rate list, so
// N193Rate reads back as 0 while N193Month keeps 7.
TEST_F(PagesTest, SettlementListsOfTheCreditsPage) {
    n.Zikuim().N093 = 1;
    n.Zikuim().N093Rate = 16;  // not offered in area 1: 13 shows
    n.Zikuim().N093Month = 0;
    n.Zikuim().N193 = 2;
    n.Zikuim().N193Rate = 20;
    n.Zikuim().N193Month = 7;
    n.GoPage(7);
    FakeForm& f = *forms.current;
    EXPECT_EQ(f.listText("N093Rate"), "13");
    EXPECT_EQ(f.listText("N093Month"), "12");
    EXPECT_EQ(f.listText("N193Rate"), "20");
    EXPECT_EQ(f.listText("N193Month"), "7");

    f.setListIndex("N193", 0);  // "לא" empties the rate list
    n.Zikuim().OnClick("N193");
    EXPECT_TRUE(f.lists["N193Rate"].empty());
    ASSERT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Zikuim().N093Rate, 13);
    EXPECT_EQ(n.Zikuim().N093Month, 12);
    EXPECT_EQ(n.Zikuim().N193, 0);
    EXPECT_EQ(n.Zikuim().N193Rate, 0);
    EXPECT_EQ(n.Zikuim().N193Month, 7);
}

// N042 shows M + F = 1,000 + 500 = 1,500. N294M is shown in N294 but is added to no total, so TTL
// stays 1,500. Adding 2,147,483,000 to MikdamotM pushes the sums past the int32 range, blanking
// their captions.
TEST_F(PagesTest, PaymentsJointColumnAndTotals) {
    n.GoPage(8);
    FakeForm& f = *forms.current;
    f.setText("N042M", "1,000");
    f.setText("N042F", "500");
    f.setText("N294M", "70");
    n.Tashlumim().AfterCheck("N042F");
    EXPECT_EQ(f.caption("N042"), "1,500");
    EXPECT_EQ(f.caption("N294"), "70");
    EXPECT_EQ(f.caption("TTL"), "1,500");  // the turnover is in no total
    f.setText("MikdamotM", "2147483000");
    n.Tashlumim().AfterCheck("MikdamotM");
    EXPECT_EQ(f.caption("N042"), "");
    EXPECT_EQ(f.caption("TTLM"), "");
    // A total past the range of an amount is refused, never stored as 0.
    const int32_t ttlmBefore = n.Tashlumim().TTLM;
    EXPECT_FALSE(n.Map2Var());
    EXPECT_NE(messages->last().text.find("חורג"), std::string::npos);
    EXPECT_EQ(n.Tashlumim().TTLM, ttlmBefore);
}

// The ceiling comes from Constants().PTURANECHE(). A value equal to it passes and one more is
// refused; the refusal leaves N209 as it was worked out at the accepted check.
TEST_F(PagesTest, DisabledIncomeCeiling) {
    const int32_t ceiling = n.Constants().PTURANECHE();
    n.GoPage(4);
    FakeForm& f = *forms.current;
    f.setText("N109", std::to_string(ceiling));
    EXPECT_TRUE(n.Pturot().AfterCheck("N109"));
    f.setText("N309", std::to_string(ceiling + 1));
    EXPECT_FALSE(n.Pturot().AfterCheck("N309"));
    EXPECT_EQ(messages->last().text, "הכנסת נכה 100% גבוהה מהתקרה בסך 615,600 ש\"ח");
    EXPECT_EQ(f.caption("N209"), "615,600");  // not worked out again after the refusal
}

// Every page's members survive a round trip through the rows; a return with
// no tblDetails1 row reads that table's members as their defaults, and a Null
// column as 0, an empty text or no date.
template <class P>
void roundTrip(P& page) {
    // Each field gets a value from its position k, so two columns swapped in Var2DB or DB2Var
    // would show up: text " tk " with blanks, date 40000 + k, true, -1000·k, or k.
    const auto& t = P::table();
    int k = 1;
    for (const auto& f : t.fields()) {
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(page.*m)>;
                if constexpr (std::is_same_v<T, std::string>) page.*m = " t" + std::to_string(k) + " ";
                if constexpr (std::is_same_v<T, plat::Date>) page.*m = plat::Date(40000 + k);
                if constexpr (std::is_same_v<T, bool>) page.*m = true;
                if constexpr (std::is_same_v<T, int32_t>) page.*m = -1000 * k;
                if constexpr (std::is_same_v<T, int16_t>) page.*m = static_cast<int16_t>(k);
            },
            f.member);
        ++k;
    }
    // Nekudot's total is derived from its children fields, so it is made before writing to keep
    // the stored total in step with them.
    if constexpr (std::is_same_v<P, Nekudot>) page.MakeTotal();
    MapRow rd, rd1;
    page.Var2DB(rd, rd1);
    P copy;
    // DB2Var returns a collection of problems; an empty one means every column was read.
    EXPECT_TRUE(copy.DB2Var(rd, rd1).empty());
    for (const auto& f : t.fields()) {
        if (f.stored == Stored::None) continue;
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(page.*m)>;
                // Text comes back trimmed because Var2DB trims it on the way out.
                if constexpr (std::is_same_v<T, std::string>) {
                    EXPECT_EQ(copy.*m, plat::trim(page.*m)) << f.name;
                } else {
                    EXPECT_EQ(copy.*m, page.*m) << f.name;
                }
            },
            f.member);
    }
    // AbsentRow stands for a missing tblDetails1 row; nulls holds Null in every column of the
    // page.
    AbsentRow none;
    MapRow nulls;
    for (const auto& f : t.fields()) nulls.set(f.column, plat::Null{});
    P fromNulls;
    EXPECT_TRUE(fromNulls.DB2Var(nulls, none).empty());
    // Reading again into copy, which already holds values, shows that fields stored in tblDetails1
    // are reset to their defaults when that row is absent, not left over from before.
    EXPECT_TRUE(copy.DB2Var(rd, none).empty());
    for (const auto& f : t.fields()) {
        if (f.stored == Stored::None) continue;
        std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(page.*m)>;
                EXPECT_EQ(fromNulls.*m, T{}) << f.name;
                if (f.stored == Stored::Details1) {
                    EXPECT_EQ(copy.*m, T{}) << f.name;
                }
            },
            f.member);
    }
}

// All nine pages of the return go through the same round trip.
TEST(PageTables, EveryPageRoundTripsThroughItsRows) {
    NishumInput n{2019};
    roundTrip(n.Pratim());
    roundTrip(n.Yegia());
    roundTrip(n.Rechush());
    roundTrip(n.Pturot());
    roundTrip(n.Nikuim());
    roundTrip(n.Nekudot());
    roundTrip(n.Zikuim());
    roundTrip(n.Tashlumim());
    roundTrip(n.Klaliim());
}

// TTLM is written under TashTTLM and Tashlumim_ under Tashlumim, never under TTLM, while N294M
// goes to the tblDetails1 row.
TEST(PageTables, TotalsOfThePaymentsHaveTheirOwnColumns) {
    Tashlumim t;
    t.TTLM = 1;
    t.Tashlumim_ = 2;
    MapRow rd, rd1;
    t.Var2DB(rd, rd1);
    EXPECT_EQ(rd.get("TashTTLM"), plat::Variant(int32_t{1}));
    EXPECT_EQ(rd.get("Tashlumim"), plat::Variant(int32_t{2}));
    EXPECT_FALSE(rd.has("TTLM"));
    EXPECT_TRUE(rd1.has("N294M"));
}

}  // namespace
