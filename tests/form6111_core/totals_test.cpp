// The totals engine and the totals of the pages: subtotals, fixed totals
// across pages, page 5's running chain, error texts, and the pass coming to rest.
#include <gtest/gtest.h>

#include "fixture.h"
#include "form6111/core/PageTables.h"
#include "form6111/core/cTTLS.h"

namespace form6111::test {
namespace {

// Each case starts a fresh cTTLS, registers captions with SubTTL and asks CalcTTL for one code. In
// "profit", 50,000 - 20,000 + 1,000 = 31,000, because 6666 adds 1000, subtracts 1300 and adds
// 5500. Code 100 stays blank while 6666 is unregistered, a code that is not a total gives blank, a
// zero result shows blank, and an error caption in any term turns the total into kTotalError.
TEST(Totals, FixedTotalsFromTheRegistry) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> registered;
        std::string code;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"profit", {{"1000", "50,000"}, {"1300", "20,000"}, {"5500", "1,000"}}, "6666", "31,000"},
        {"100 before 6666 registered", {{"1000", "50,000"}}, "100", ""},
        {"not a total", {{"1000", "50,000"}}, "1234", ""},
        {"zero is blank", {{"1000", "1,000"}, {"1300", "1,000"}}, "6666", ""},
        {"negative", {{"1300", "1,500"}}, "6666", "-1,500"},
        {"blank registers as 0", {{"1000", "2,000"}, {"1300", ""}}, "6666", "2,000"},
        {"error text of a term", {{"1000", "2,000"}, {"1300", kSubTotalError}}, "6666", kTotalError},
        {"8888 uses 7000", {{"7000", "1,000"}, {"8000", "500"}}, "8888", "1,500"},
        {"9999 uses 9000", {{"9000", "-100"}, {"9900", "300"}}, "9999", "200"},
    };
    for (const auto& c : cases) {
        // A new object per case keeps one case's registrations out of the next.
        cTTLS t;
        for (const auto& [code, caption] : c.registered) t.SubTTL(code, caption);
        // Streaming the case name tags a failure with the case that broke.
        EXPECT_EQ(t.CalcTTL(c.code), c.expected) << c.name;
    }
}

// CalcSubTTL reads captions with thousands separators and treats blank as nothing, so 1,000 + 0 -
// 200 = 800. All-blank input gives blank, and one unreadable caption such as "12a" gives
// kSubTotalError. CalcSum keeps blank for two blanks, passes an error on, and otherwise adds
// signed values: 1,000 + -3,500 = -2,500.
TEST(Totals, SubtotalsAndSums) {
    cTTLS t;
    EXPECT_EQ(t.CalcSubTTL({"1,000", "", "-200"}), "800");
    EXPECT_EQ(t.CalcSubTTL({"", " ", ""}), "");
    EXPECT_EQ(t.CalcSubTTL({"1,000", "12a"}), kSubTotalError);
    EXPECT_EQ(t.CalcSum("", ""), "");
    EXPECT_EQ(t.CalcSum("1,000", kSubTotalError), kSubTotalError);
    EXPECT_EQ(t.CalcSum("1,000", "-3,500"), "-2,500");
    // A blank caption still registers, and it reads back as "0".
    t.SubTTL("1000", "");
    EXPECT_EQ(t.value("1000"), "0");
}

TEST(Totals, TheTablesHoldEveryBox) {
    // The page tables hold 265 amount boxes in all.
    EXPECT_EQ(amountBoxCount(), 265);
    // Rows of a group stand top to bottom, above their label.
    for (int n = 1; n <= kPageCount; ++n)
        for (const auto& g : page(n).groups) {
            // Box tops must rise strictly within a group.
            for (size_t i = 1; i < g.boxes.size(); ++i) EXPECT_LT(g.boxes[i - 1].top, g.boxes[i].top) << g.name;
            // The label check runs only for groups that have a label.
            if (g.label != LabelKind::None) { EXPECT_LT(g.boxes.back().top, g.labelRect.top) << g.name; }
        }
}

using PageTotals = StoredReports;

// Every fixed total, each term given a value of its own through the first box
// of the group whose subtotal it is, so that a term left out, added twice or
// with the wrong sign changes the result. The values are thousands of powers of
// two; the expected totals are worked by hand from the formulas of the form:
//   6666 = + 1000 - 1300 - 2000 - 3000 - 3500 - 5000 + 5100 + 5200 - 5300 + 5500
//   100  = + 6666
//   7000 = + 7100 + 7200 + 7300 + 7400 + 7600 + 7700 + 7800
//   8888 = + 7000 + 8000 + 8200 + 8300 + 8400 + 8500 + 8600
//   9000 = + 9100 + 9200 + 9400 + 9500
//   9999 = + 9000 + 9600 + 9700 + 9800 + 9900
TEST_F(PageTotals, EveryFixedTotalByHand) {
    // Clearing first keeps values from earlier tests out of these sums.
    program_->ClearFields();
    const std::vector<std::pair<std::string, std::string>> terms{
        {"1000", "1000"},  {"1300", "2000"},  {"2000", "4000"},  {"3000", "8000"},   {"3500", "16000"},
        {"5000", "32000"}, {"5100", "64000"}, {"5200", "128000"}, {"5300", "256000"}, {"5500", "512000"},
        {"7100", "1000"},  {"7200", "2000"},  {"7300", "4000"},  {"7400", "8000"},   {"7600", "16000"},
        {"7700", "32000"}, {"7800", "64000"},
        {"8000", "1000000"}, {"8200", "2000000"}, {"8300", "4000000"}, {"8400", "8000000"}, {"8500", "16000000"},
        {"8600", "32000000"},
        {"9100", "1000"},  {"9200", "2000"},  {"9400", "4000"},  {"9500", "8000"},
        {"9600", "16000"}, {"9700", "32000"}, {"9800", "64000"}, {"9900", "128000"},
    };
    for (const auto& [code, value] : terms) {
        // The search looks for a group whose labelCode is the term's code. It stops after the
        // first page holding one, and takes box 0 of that group.
        std::optional<BoxRef> first;
        for (int n = 1; n <= kPageCount && !first; ++n)
            for (size_t g = 0; g < page(n).groups.size(); ++g)
                if (page(n).groups[g].labelCode == code) first = BoxRef{n, int(g), 0};
        // ASSERT ends the test here, since every later total would be wrong without this term.
        ASSERT_TRUE(first) << "no group sums to " << code;
        // Writing the box and then calling leaveAmount acts like a user leaving the box. That is
        // what makes the totals recompute, and the amount must be accepted.
        report_->box(*first) = value;
        ASSERT_TRUE(report_->leaveAmount(*first).accepted) << code;
    }
    struct Total { int page; const char* label; const char* shown; };
    const std::vector<Total> totals{
        // 1 - 2 - 4 - 8 - 16 - 32 + 64 + 128 - 256 + 512 = 387 (thousands)
        {4, "lblTTLRevHef", "387,000"},
        // 100 carries 6666
        {5, "lblRevHef", "387,000"},
        // 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127 (thousands)
        {7, "lblTTLRechushSotef", "127,000"},
        // 7000 + 1 + 2 + 4 + 8 + 16 + 32 (millions) = 127,000 + 63,000,000
        {8, "lblTTLNechasim", "63,127,000"},
        // 1 + 2 + 4 + 8 = 15 (thousands)
        {9, "lblTTLHitchavutShotef", "15,000"},
        // 9000 + 16 + 32 + 64 + 128 = 15 + 240 = 255 (thousands)
        {10, "lblTTLHitchavut", "255,000"},
    };
    // Each expected caption is read back from the label on its own page.
    for (const auto& t : totals) EXPECT_EQ(report_->label(t.page, t.label), t.shown) << t.label;
}

TEST_F(PageTotals, Page5ChainCarriesLine103) {
    program_->ClearFields();
    for (const char* l : {"lblRevHef", "lblTTLIFRSOption2", "lblTTLHataamotNid", "lblTTLLifneyYisumHor", "lblTTLYisumHor"})
        EXPECT_EQ(report_->label(5, l), "") << l;
    type("103", "2500");
    for (const char* l : {"lblTTLIFRSOption2", "lblTTLHataamotNid", "lblTTLLifneyYisumHor", "lblTTLYisumHor"})
        EXPECT_EQ(report_->label(5, l), "2,500") << l;
    EXPECT_EQ(report_->label(5, "lblRevHef"), "");
    // Lines 510 to 570 change no label.
    type("510", "999");
    EXPECT_EQ(report_->label(5, "lblTTLYisumHor"), "2,500");
}

// Each entry shows on its page's total and on the page 8 or page 10 total at once: 1,000 + 500 =
// 1,500 and 70 + 30 = 100. This holds even though ttls_ never registers 8888 or 9999.
TEST_F(PageTotals, BalanceSheetTotalsFollowAtOnce) {
    program_->ClearFields();
    type("7110", "1000");
    EXPECT_EQ(report_->label(7, "lblTTLRechushSotef"), "1,000");
    EXPECT_EQ(report_->label(8, "lblTTLNechasim"), "1,000");
    type("8010", "500");
    EXPECT_EQ(report_->label(8, "lblTTLNechasim"), "1,500");
    type("9310", "70");
    type("9410", "30");
    EXPECT_EQ(report_->label(9, "lblTTLZakaim"), "100");
    EXPECT_EQ(report_->label(10, "lblTTLHitchavut"), "100");
    EXPECT_FALSE(ttls_.registered("8888"));
    EXPECT_FALSE(ttls_.registered("9999"));
}

TEST_F(PageTotals, OneChangeComesToRestWithinTwoPasses) {
    program_->ClearFields();
    type("1010", "50000");
    // Resetting the count here means only the passes caused by the next entry are counted.
    report_->resetPasses();
    type("2005", "10000");
    EXPECT_EQ(report_->label(4, "lblTTLRevHef"), "40,000");
    EXPECT_EQ(report_->label(5, "lblRevHef"), "40,000");
    EXPECT_EQ(report_->label(5, "lblTTLYisumHor"), "40,000");
    EXPECT_LE(report_->passes(), 2);
    EXPECT_GE(report_->passes(), 1);
    // The same value again changes no label and starts one pass only.
    report_->resetPasses();
    // "10,000" equals the stored 10000, so only the starting pass runs.
    type("2005", "10,000");
    EXPECT_EQ(report_->passes(), 1);
}

TEST_F(PageTotals, BadAmountShowsErrorsUntilMended) {
    program_->ClearFields();
    type("1010", "1000");
    // The rejected text stays in the box as typed. Page 1's subtotal then shows kSubTotalError,
    // the page 4 total shows kTotalError, and the page 5 chain shows kSubTotalError.
    const auto r = type("1015", "12a");
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(shown("1015"), "12a");
    EXPECT_EQ(report_->label(1, "lblTTLHachMech"), kSubTotalError);
    EXPECT_EQ(report_->label(4, "lblTTLRevHef"), kTotalError);
    EXPECT_EQ(report_->label(5, "lblTTLYisumHor"), kSubTotalError);
    // Mending the box gives 1,000 + 500 = 1,500 on both pages.
    type("1015", "500");
    EXPECT_EQ(report_->label(4, "lblTTLRevHef"), "1,500");
    EXPECT_EQ(report_->label(5, "lblTTLYisumHor"), "1,500");
}

TEST_F(PageTotals, LastBoxOfAPageTurnsIt) {
    program_->ClearFields();
    // Box 1450 reports lastField when it is left blank, but not when it holds "1-2". Box 1400 on
    // the same page never reports it. Box 570 ends page 5.
    EXPECT_TRUE(type("1450", "").lastField);
    EXPECT_FALSE(type("1450", "1-2").lastField);
    EXPECT_FALSE(type("1400", "5").lastField);
    EXPECT_TRUE(type("570", "5").lastField);
    EXPECT_FALSE(type("9980", "5").lastField);  // page 10 turns nowhere
}

}  // namespace
}  // namespace form6111::test
