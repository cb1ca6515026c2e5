// The result pages of the betterment tax without a window: the placing steps
// of their forms and their printouts on the recording back-end.
#include <gtest/gtest.h>

#include <algorithm>

#include "betterment/results/pages/OP1Screen.h"
#include "betterment/results/pages/OP25Screen.h"
#include "betterment/results/pages/OP2Screen.h"
#include "betterment/results/pages/OP3Screen.h"
#include "betterment/results/pages/OP4Screen.h"
#include "lib/mdlScrMain.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"
#include "tests/betterment_calc/fixture.h"
#include "tests/support/print_layout.h"
#include "tests/support/qt_app.h"

namespace {

using namespace betterment;
using namespace betterment::testing;
using plat::print::RecordingSurface;
using State = std::map<std::string, lib::Placed>;

// A deal computed through the controller, with the five pages put in.
struct Pages : ::testing::Test {
    Deal d{D(1, 1, 2005), 100000, D(1, 6, 2012), 300000};
    ShevOutput out;
    plat::sys::ScopedRecorder msgs;

    void SetUp() override {
        lib::setSharedFolder("/nonexistent-folder");
        out.setDeal(d.s2, d.s3, d.s4);
        out.setTables(&d.fake);
        out.today = [] { return D(1, 6, 2024); };
        InstallResultPages(out);
    }
    void TearDown() override { lib::setSharedFolder({}); }
    void compute() { ASSERT_TRUE(out.DoCalc(0)) << (msgs->shown().empty() ? "" : msgs->last().text); }
    ResultScreen& page(int n) { return dynamic_cast<ResultScreen&>(out.page(n)); }
    State placed(int n) { return lib::finalState(page(n).layout()); }
    // The page printed alone on a fresh recording, from row `from`.
    plat::print::Recording print(int n, double from = 10) {
        auto rec = std::make_shared<plat::print::Recording>();
        RecordingSurface s(rec);
        clsPrint P(s, "x");
        P.CurrY = from;
        out.page(n).PrintScreen(P);
        return *rec;
    }
    static std::vector<std::string> texts(const plat::print::Recording& r) {
        std::vector<std::string> t;
        for (const auto& x : r.texts) t.push_back(x.text);
        return t;
    }
    static bool has(const plat::print::Recording& r, const std::string& text) { return !r.find(text).empty(); }
    // The bold lines printed at column `col`, joined by blanks: a notice as
    // it was broken into lines.
    static std::string noticeAt(const plat::print::Recording& r, double col) {
        std::string s;
        for (const auto& t : r.texts)
            if (t.bold && t.col == col && t.size == 10) s += (s.empty() ? "" : " ") + t.text;
        return s;
    }
};

// ---- summary ---------------------------------------------------------------------------

TEST_F(Pages, SummaryRowsMoveUpAndTheStepFollowsTheSaleDate) {
    struct {
        Date sale;
        int w;
        bool tikun70;
    } cases[] = {{D(31, 3, 2011), 250, true}, {D(30, 3, 2011), 300, false}};
    for (auto c : cases) {
        d.s2.S2_S_DATE = c.sale;
        compute();
        ASSERT_EQ(out.OP1().P1_HEFSED, 0);
        State s = placed(1);
        SCOPED_TRACE(c.w);
        EXPECT_FALSE(s["sP1_SHEVAH_LBL"].visible);
        EXPECT_FALSE(s["sP1_HEFSED_M"].visible);
        EXPECT_EQ(s["sP1_SHEVAHNET_LBL"].top, 1250);
        EXPECT_EQ(s["sP1_REALI_LBL"].top, 1250 + 3 * c.w + 50);
        EXPECT_EQ(s["sP1_REALI_MAS"].top, 1250 + 3 * c.w + 50);
        EXPECT_EQ(s["frameTikun70"].visible, c.tikun70);
        EXPECT_EQ(s["sP1_S_SUM"].text, "300,000.00");
        EXPECT_EQ(s["sP1_TASHLUM"].text, "");  // 0 leaves the label empty
    }
    // A loss shows rows 3 and 4 and moves the net gain two steps down.
    d.s4.S4_HEFSED = 1000;
    compute();
    State s = placed(1);
    EXPECT_EQ(s["sP1_SHEVAH_LBL"].top, 1250);
    EXPECT_EQ(s["sP1_HEFSED_LBL"].top, 1250 + 300);
    EXPECT_EQ(s["sP1_SHEVAHNET_LBL"].top, 1250 + 600);
}

TEST_F(Pages, SummarySaleTaxRowsShareLineAndNegativeBalance) {
    d.s2.S2_S_DATE = D(1, 6, 1999);
    d.s2.S2_B1_DATE = D(1, 1, 1995);
    compute();
    State s = placed(1);
    for (const char* n : {"sP1_M_SUM_LBL", "sP1_M_RATE", "sP1_HAFKAA_TEXT1", "sP1_MAS_4_LBL", "sP1_MAS_4"})
        EXPECT_FALSE(s[n].visible) << n;
    EXPECT_FALSE(s.count("CALC_TAVIT_RATE"));
    const auto r = print(1);
    EXPECT_FALSE(has(r, "מס שבח ומס מכירה מגיעים"));
    EXPECT_FALSE(has(r, "שיעור מכירה 100.000%"));

    // A share of 99.5 percent; a refund in the Amendment 70 frame.
    out.state().MechiraRate = 99.5;
    out.OP1().P1_Tikun70Yitra = -1234.5;
    d.s2.S2_S_DATE = D(1, 6, 2012);
    s = placed(1);
    EXPECT_EQ(s["CALC_TAVIT_RATE"].text, "99.500");
    EXPECT_TRUE(s["CALC_TAVIT"].visible);
    EXPECT_EQ(s["sP1_Tikun70Yitra"].text, "-1,234.50");
    const auto p = print(1);
    EXPECT_TRUE(has(p, "1,234.50-"));
    EXPECT_TRUE(has(p, "שיעור מכירה 99.500%"));
    EXPECT_TRUE(has(p, "0.00"));  // a zero prints
}

// ---- purchase values -------------------------------------------------------------------

struct FormsSpy : ResultForms {
    int tab = -1;
    std::vector<int> shown, hidden;
    void show(int n, const lib::Layout&) override { shown.push_back(n); }
    void hide(int n) override { hidden.push_back(n); }
    int selectedTab() const override { return tab; }
};

TEST_F(Pages, PurchaseTabsAndTheChosenTabSurvivesLeavingThePage) {
    FormsSpy forms;
    ResultScreen::setForms(&forms);
    compute();
    State s = placed(2);
    EXPECT_EQ(s["sP2_tabRechisa.TabsPerRow"].text, "1");
    EXPECT_FALSE(s["sP2_tabRechisa.Tab(0)"].visible);
    EXPECT_FALSE(s["sP2_tabRechisa.Tab(1)"].visible);
    EXPECT_TRUE(s["sP2_tabRechisa.Tab(2)"].visible);
    EXPECT_EQ(s["sP2_tabRechisa.Tab"].text, "2");

    out.GoPage(2);
    forms.tab = 1;  // the user chose the second purchase
    out.GoPage(1);
    forms.tab = -1;
    out.GoPage(2);
    EXPECT_EQ(lib::finalState(page(2).steps())["sP2_tabRechisa.Tab"].text, "1");
    // A new computation opens the page on the first purchase.
    out.GoPage(-1);
    compute();
    EXPECT_EQ(placed(2)["sP2_tabRechisa.Tab"].text, "2");
    EXPECT_EQ(forms.shown, (std::vector<int>{2, 1, 2}));
    ResultScreen::setForms(nullptr);
}

TEST_F(Pages, PurchaseTableContinuesOnANewPageWithItsHead) {
    compute();
    clsRechisha& R = out.OP2().P2_Rechisha(1);
    for (int k = 0; k < 70; ++k) {
        Nikuy n;
        n.Text = "ניכוי " + std::to_string(k);
        n.Sum = 10;
        R.P2_N(k, n);
    }
    // Rows on whole rows: the check before a row meets the foot exactly.
    const auto r = print(2, 10.5);
    const auto more = r.find("פירוט 1 - יתרת שווי הרכישה - המשך");
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0].page, 2);
    EXPECT_EQ(r.find("פרטים").size(), 2u);  // the head again under it
    EXPECT_TRUE(r.find("רכישה ראשונה(100%)").empty());  // one purchase: no caption
}

// ---- real gain -------------------------------------------------------------------------

TEST_F(Pages, RealGainColumnsAndTheBreakBeforeTheInflationarySection) {
    d.s2.S2_B2_RATE = 50;
    d.s2.S2_B2_DATE = D(1, 1, 2006);
    compute();
    State s = placed(3);
    EXPECT_EQ(s["sP3_Rikuz.lblHead(2)"].text, "רכישה 2 (50%)");
    EXPECT_TRUE(s["sP3_Rikuz.Column(2)"].visible);
    EXPECT_FALSE(s["sP3_Rikuz.Column(3)"].visible);
    EXPECT_FALSE(s["sP3_Rikuz.Rows93"].visible);
    EXPECT_EQ(s["sP3_Rikuz.sP3_SHEVAH_TTL"].text,
              ScreenAmount(out.OP25().P3_Rikuz.P3_SHEVAH_TTL()));

    // The real-gain section and its gap take 19.2 rows. The inflationary
    // section stays where its caption, its rule, its heads and its amount
    // stand (its first row, the row taken off it and the amount they come
    // to: 12 rows left), however few rows are left, and goes over with them
    // where they do not.
    const double H = RecordingSurface::kDefaultHeight;
    for (const double left : {16.5, 15.5, 12.0, 11.5, 8.5, 6.0}) {
        const auto r = print(3, H - left - 19.2);
        const auto title = r.find("חישוב סכום אינפלציוני");
        const auto first = r.find("יתרת שווי מתואמת ליום המכירה");
        const auto amount = r.find("סכום אינפלציוני");  // its caption and the amount's row
        ASSERT_EQ(title.size(), 1u);
        ASSERT_FALSE(first.empty());
        ASSERT_EQ(amount.size(), 2u);
        EXPECT_EQ(title[0].page, left >= 12 ? 1 : 2) << left;
        EXPECT_EQ(first[0].page, title[0].page) << left;
        EXPECT_EQ(amount[1].page, title[0].page) << left;
        EXPECT_TRUE(r.find("רכישה 3").empty());
    }
}

// ---- real-gain tax -----------------------------------------------------------------------

TEST_F(Pages, RealGainTaxFramesByLayoutSpreadAndPurchases) {
    compute();
    State s = placed(4);
    EXPECT_EQ(s["frameShev.Height"].text, "1700");
    // Bought 2005, sold 2012: a part from 7/11/2001 and a part from 2012.
    EXPECT_EQ(s["sP3_REALI_011107_LBL"].top, 2300);
    EXPECT_EQ(s["sP3_REALI_120101_LBL"].top, 2550);
    EXPECT_EQ(s["sP3_TotalCaption"].top, 2800);
    EXPECT_FALSE(s["framePrisa"].visible);
    EXPECT_FALSE(s["sP3_CURRENT_SUM_LBL"].visible);
    out.state().isPrisa = true;
    s = placed(4);
    EXPECT_TRUE(s["framePrisa"].visible);
    EXPECT_TRUE(s["sP3_CURRENT_SUM_LBL"].visible);

    // The 2014 layout: purchases 1 and 3 with gain.
    d.s2.S2_HS2014 = true;
    OP3& r = out.OP3();
    r.P3_HS2014_Shev[1] = 100;
    r.P3_HS2014_Shev[2] = 0;
    r.P3_HS2014_Shev[3] = 300;
    out.state().gRechishaCnt = 3;
    s = placed(4);
    EXPECT_EQ(s["frameShev.Height"].text, "1100");
    EXPECT_EQ(s["frm_HS2014"].top, 1100 + 150);
    EXPECT_FALSE(s["frmCalculation"].visible);
    EXPECT_FALSE(s["sP3_REALI_TTL"].visible);
    EXPECT_EQ(s["HS2014_B_Header(1)"].top, 1000);
    EXPECT_FALSE(s["HS2014_B_Header(2)"].visible);
    EXPECT_EQ(s["sP3_HS2014_Shev(3)"].top, 1250);
    EXPECT_EQ(s["HS2014_TTL_Header"].top, 1500);
    EXPECT_EQ(s["HS2014_Ptor_Header"].top, 1750);
    EXPECT_EQ(s["frm_HS2014.Height"].text, "3000");
}

TEST_F(Pages, RealGainTaxPeriodRowsStartBelowTheSpreadRows) {
    compute();
    OP3& r = out.OP3();
    r.P3_REALI_011107 = 500;
    r.P3_REALI_120101 = 0;
    for (bool prisa : {false, true}) {
        out.state().isPrisa = prisa;
        State s = placed(4);
        const int t = prisa ? 2550 : 2300;
        EXPECT_EQ(s["sP3_REALI_011107_LBL"].top, t);
        EXPECT_EQ(s["lblPct(8)"].top, t);
        EXPECT_FALSE(s["lblPct(9)"].visible);
        EXPECT_EQ(s["sP3_TotalCaption"].top, t + 250);
        EXPECT_EQ(s["frmCalculation.Height"].text, std::to_string(t + 250 + 330));
        EXPECT_EQ(s["frmInflaSum"].top, t + 250 + 330 + 150 + 30 + (prisa ? 15 + kPrisaFrameHeight + 150 : 0));
    }
}

TEST_F(Pages, RealGainTaxPrintsATwoYearSpreadWithItsEmptyRowsFirst) {
    compute();
    out.state().isPrisa = true;
    OP3& r = out.OP3();
    r.P3_PRISA_YEARS = 2;
    r.P3_P_YEAR[1] = 2011;
    r.P3_P_HEFRESH[1] = 1234.5;
    const auto rec = print(4);
    std::vector<std::string> years;
    for (const auto& t : rec.texts)
        if (t.text == "0" || t.text == "2011") years.push_back(t.text);
    EXPECT_EQ(years, (std::vector<std::string>{"0", "0", "2011"}));
    EXPECT_TRUE(has(rec, "תקופת פריסה 2 שנים ; חלק השבח הריאלי לשנה 0.00"));
    EXPECT_TRUE(has(rec, "פירוט 3 - סכום אינפלציוני"));
}

// ---- purchase tax ------------------------------------------------------------------------

TEST_F(Pages, PurchaseTaxLabelsRatesAndTheGiftLine) {
    d.s4.S4_R_D5 = true;
    d.fake.purchase = {{"Appt35", 100000}, {"ApptNosefetb", 200000}, {"Appt70", 300000}, {"Appt80", 400000}};
    d.s2.S2_S_DATE = D(1, 6, 2005);
    d.s2.S2_B1_DATE = D(1, 1, 2000);
    compute();
    ASSERT_DOUBLE_EQ(out.OP4().P4_RATE_A, 3.5);
    State s = placed(5);
    EXPECT_EQ(s["sP4_RATE_A"].text, "3.50");
    // A bracket holding an amount at 0 % shows its rate, as the printout does.
    ASSERT_NE(out.OP4().P4_R_C, 0);
    EXPECT_EQ(s["sP4_RATE_C"].text, "0.00");
    // A bracket holding no amount (nothing taxed at no rate) leaves its rate box empty.
    const OP4& p4 = out.OP4();
    const std::pair<const char*, double> amounts[] = {
        {"A", p4.P4_R_A}, {"B", p4.P4_R_B}, {"C", p4.P4_R_C}, {"D", p4.P4_R_D}, {"E", p4.P4_R_E}};
    int emptyRows = 0;
    for (const auto& [k, amount] : amounts) {
        if (amount != 0) continue;
        ++emptyRows;
        EXPECT_EQ(s[std::string("sP4_RATE_") + k].text, "") << k;
        EXPECT_EQ(s[std::string("sP4_R_") + k].text, "") << k;
    }
    EXPECT_GT(emptyRows, 0);
    EXPECT_FALSE(s["sP4_KAROV_TEXT"].visible);
    EXPECT_FALSE(s["sP4_MISSING"].visible);
    auto r = print(5);
    EXPECT_TRUE(has(r, "3.50% ="));
    EXPECT_EQ(r.find("0.00% =").size(), 3u);  // the brackets without a rate still print
    EXPECT_FALSE(has(r, "חיוב 1/3 מס רכישה עקב מכירה ללא תמורה לקרוב"));

    d.s4.S4_KAROV = true;
    compute();
    EXPECT_TRUE(placed(5)["sP4_KAROV_TEXT"].visible);
    EXPECT_TRUE(has(print(5), "חיוב 1/3 מס רכישה עקב מכירה ללא תמורה לקרוב"));
}

TEST_F(Pages, PurchaseTaxNoticeOfAMissingLimitShownAndPrinted) {
    d.fake.purchaseMissing.insert("Appt05");
    compute();
    const std::string notice = out.OP4().P4_MISSING;
    ASSERT_FALSE(notice.empty());
    State s = placed(5);
    EXPECT_TRUE(s["sP4_MISSING"].visible);
    EXPECT_EQ(s["sP4_MISSING"].text, notice);
    EXPECT_EQ(s["sP4_MAS"].text, "");
    const auto r = print(5);
    EXPECT_EQ(noticeAt(r, 10), notice);
    EXPECT_FALSE(has(r, "סה\"כ מס רכישה לכל הנכס"));
}

// The longest notice a page can carry, a gap of the tables named with a
// deduction row's date box, is printed whole, line under line, inside the
// page's margins: on the purchase-tax page in place of its amounts, on the
// summary the indexes taken in place of ones not published yet.
TEST_F(Pages, TheLongestNoticeIsPrintedWholeInsideThePage) {
    testsupport::ensureApp();
    compute();
    const std::string longest =
        MissingText({"ShevachMdd", "ApptNosefetB", "התקופה 23/06/2015 - 28/07/2020", "",
                     "ניכויים אחרים, שורה 12 - תאריך"});
    struct Case {
        int page;
        double col;
        std::string ShevResults::*notice;
        std::string OP4::*purchaseNotice;
    } cases[] = {{5, 10, nullptr, &OP4::P4_MISSING}, {1, 5, &ShevResults::IndexNotice, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ShevResults& r = out.results();
        r.IndexNotice.clear();
        r.OP4.P4_MISSING.clear();
        // Page 5's longest: a purchase tax the program does not compute, and why.
        const std::string notice = c.purchaseNotice ? betterment::testing::LongestPurchaseNotice() : longest;
        if (c.notice) r.*c.notice = longest;
        if (c.purchaseNotice) r.OP4.*c.purchaseNotice = notice;
        const auto [w, h] = plat::print::pdfPageCells();
        auto rec = std::make_shared<plat::print::Recording>();
        RecordingSurface s(rec, w, h, plat::print::paperTextWidth);
        s.setRightToLeft(true);
        clsPrint P(s, "x");
        P.CurrY = 10;
        out.page(c.page).PrintScreen(P);
        EXPECT_EQ(noticeAt(*rec, c.col), notice);
        const auto lines = std::count_if(rec->texts.begin(), rec->texts.end(), [&](const auto& t) {
            return t.bold && t.col == c.col && t.size == 10;
        });
        EXPECT_GT(lines, 1);
        EXPECT_EQ(testsupport::printLayoutFaults(*rec, w, h), std::vector<std::string>{});
    }
}

// An index the tables hold as not published yet is taken from the last month
// published before it, as the tables' rule has it, and the summary says which
// month was wanted and which taken, on screen and on paper. A sale whose known
// index is published says nothing, also when it is computed on the same tables
// right after one that borrowed an index.
using IndexStandIns = ShippedTables;

TEST_F(IndexStandIns, TheSummaryNamesTheIndexWantedAndTheOneTaken) {
    struct Case {
        Date sale;
        const char* notice;
    } cases[] = {
        {D(1, 2, 2027),
         "המדד של 12/2026 טרם פורסם בטבלאות המס: החישוב נעשה לפי המדד של 05/2026, האחרון שפורסם לפניו."},
        {D(1, 2, 2026), ""},
    };
    lib::setSharedFolder("/nonexistent-folder");
    LibTaxTables tables;
    for (const Case& c : cases) {
        SCOPED_TRACE(plat::format(c.sale, "dd/mm/yyyy"));
        Deal d(D(1, 1, 2015), 1000000, c.sale, 3000000);
        ShevOutput out;
        plat::sys::ScopedRecorder msgs;
        out.setDeal(d.s2, d.s3, d.s4);
        out.setTables(&tables);
        out.today = [] { return D(1, 6, 2027); };
        InstallResultPages(out);
        ASSERT_TRUE(out.DoCalc(0)) << msgs->last().text;
        EXPECT_EQ(out.results().IndexNotice, c.notice);
        auto& summary = dynamic_cast<ResultScreen&>(out.page(1));
        summary.Var2Map();
        const lib::Placed shown = lib::finalState(summary.steps())[kIndexNotice];
        EXPECT_EQ(shown.visible, *c.notice != 0);
        EXPECT_EQ(shown.text.value_or(""), c.notice);
        auto rec = std::make_shared<plat::print::Recording>();
        RecordingSurface s(rec);
        clsPrint P(s, "x");
        out.page(1).PrintScreen(P);
        EXPECT_EQ(Pages::noticeAt(*rec, 5), c.notice);
    }
    lib::setSharedFolder({});
}

// ---- the whole printout --------------------------------------------------------------------

TEST_F(Pages, WholePrintoutOfThreePurchasesOnTheRecordingBackEnd) {
    plat::print::RecordingJobs jobs;
    d.s2.S2_B2_RATE = 30;
    d.s2.S2_B2_DATE = D(1, 1, 2006);
    d.s2.S2_B3_RATE = 20;
    d.s2.S2_B3_DATE = D(1, 1, 2007);
    out.PrintCalc(0);
    ASSERT_TRUE(msgs->shown().empty()) << msgs->last().text;
    const auto& r = jobs.last();
    EXPECT_EQ(r.endDocs, 1);
    for (const char* t : {"חישוב מס שבח", "פירוט 1 - יתרת שווי הרכישה", "פירוט - סכום אינפלציוני ושבח ריאלי",
                          "פירוט 2 - שבח ריאלי", "מס רכישה", "רכישה 3", "רכישה שלישית(20%)"})
        EXPECT_FALSE(r.find(t).empty()) << t;
}

// The screens leave a zero blank; a remainder below the last place shown is a
// zero too, never "-0.00".
TEST(ScreenAmounts, ARemainderBelowTheLastPlaceShowsAsZero) {
    const struct {
        double v;
        int dec;
        const char* text;
    } cases[] = {{0.0, 2, ""}, {-0.004, 2, ""}, {-1e-9, 0, ""}, {-0.01, 2, "-0.01"}, {1234.5, 2, "1,234.50"}};
    for (const auto& c : cases) EXPECT_EQ(ScreenAmount(c.v, c.dec), c.text) << c.v;
}

}  // namespace
