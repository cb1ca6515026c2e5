// Qubrin: the deal's three input pages in the main window and the five result
// pages, for a large deal with long names.
#include <QLabel>
#include <QTabWidget>
#include <set>

#include "betterment/deal/ui/ctlNikuim.h"
#include "betterment/results/ui/ResultForms.h"
#include "platform/ui/ui.h"
#include "screens.h"
#include "tests/betterment_calc/fixture.h"
#include "tests/betterment_ui/forms_fixture.h"

namespace betterment {
namespace {

using betterment::testing::D;
using familyscreens::faultsOf;

// A sale of a building plot with long names, large sums and two purchases.
void largeDeal(IS2Data& s2) {
    s2.S2_ISKA_ID = "2024-000123";
    s2.S2_ISKA_NAME = "דירת ארבעה חדרים ברחוב הנביאים 125 ירושלים";
    s2.S2_GUSH = "30012";
    s2.S2_HELKA = "145";
    s2.S2_TAT = "12";
    s2.S2_S_NAME = "כהן-אברהמי יהושע בן ציון";
    s2.S2_S_ID = "012345678";
    s2.S2_S_OLD = 1948;
    s2.S2_S_SINGLE = true;
    s2.S2_B_NAME = "לוינשטיין-רוזנבלום שרה מרים";
    s2.S2_B_ID = "987654321";
    s2.S2_S_TTL = 12345678.9;
    s2.S2_S_RATE = 100;
    s2.S2_S_SUM = 12345678.9;
    s2.S2_S_DATE = D(1, 6, 2019);
    s2.S2_B1_DATE = D(1, 3, 2005);
    s2.S2_B1_SUM = 3456789.12;
    s2.S2_B1_RATE = 60;
    s2.S2_B2_DATE = D(1, 7, 2008);
    s2.S2_B2_SUM = 2345678.9;
    s2.S2_B2_RATE = 40;
    s2.S2_B_SUM = 5802468.02;
}

using InputForms = uitest::Forms;

// The input page shows no fault as the eye sees it, on every tab it shows
// when it has tabs; `stem` names the pictures of the page.
void expectEveryTabClear(QWidget* page, const std::string& stem) {
    auto* tabs = page->findChild<QTabWidget*>();
    const int count = tabs ? tabs->count() : 1;
    for (int t = 0; t < count; ++t) {
        if (tabs) {
            if (!tabs->isTabVisible(t)) continue;
            tabs->setCurrentIndex(t);
            testsupport::settle();
        }
        const std::string name = stem + (tabs ? "-tab" + std::to_string(t) : "");
        EXPECT_EQ(faultsOf(page, name), std::vector<std::string>{}) << name;
    }
}

TEST_F(InputForms, EveryInputPageOfALargeDealKeepsItsTextsApart) {
    largeDeal(w->input().IS2());
    IS3& s3 = w->input().IS3();
    s3.S3_BLDG_S_DATE = D(1, 1, 2006);
    s3.S3_BLDG_F_DATE = D(31, 12, 2007);
    s3.S3_BLDG_SUM = 1234567.89;
    s3.S3_MAS72_SUM = 234567.89;
    s3.S3_MAS3_SUM = 34567.89;
    IS4& s4 = w->input().IS4();
    s4.S4_KODEMET_SUM = 1234567.89;
    s4.S4_DOMA = 2345678.9;
    s4.S4_HEFSED = 1234567.89;
    s4.S4_ZIKUY = 123456.78;
    s4.S4_TASHLUM = 1234567.89;
    s4.S4_R_M = 123456.78;
    for (int i = 1; i <= 2; ++i) {
        s4.S4_PHAT_SUM(i) = 1234567.89;
        s4.S4_PHAT_RATE(i) = 12.5;
        s4.S4_NOSAF_SUM(i) = 234567.89;
    }
    for (int n = 1; n <= 3; ++n) {
        w->input().GoPage(n);
        testsupport::settle();
        ASSERT_NE(form(), nullptr) << n;
        expectEveryTabClear(w->currentPage(), "qubrin-input" + std::to_string(n));
    }
}

// Every text box of the deal's pages with a text at its typing limit (the
// 50 characters a deal keeps), and every deduction description of page 2
// longer than its column: a box the user is not in shows its text from its
// start once the page opens, once the user has left it with the caret at the
// text's end, and once the page is turned away and back.
TEST_F(InputForms, BoxesNotTypedInShowTheirTextsFromTheStart) {
    using familyscreens::boxesNotFromTheirStart;
    IS2Data& s2 = w->input().IS2();
    std::string name, digits;
    while (plat::ui::qs(name).size() < 50) name += "כהן-אברהמי יהושע בן ציון ";
    name = plat::ui::ss(plat::ui::qs(name).left(50));
    while (digits.size() < 50) digits += "1234567890";
    for (std::string* t : {&s2.S2_ISKA_NAME, &s2.S2_S_NAME, &s2.S2_B_NAME}) *t = name;
    for (std::string* t : {&s2.S2_ISKA_ID, &s2.S2_GUSH, &s2.S2_HELKA, &s2.S2_TAT}) *t = digits;
    w->input().GoPage(2);
    testsupport::settle();
    auto* grid = qobject_cast<ctlNikuim*>(control("sS3_NIKUIM"));
    ASSERT_NE(grid, nullptr);
    for (int r = 1; r <= ctlNikuimModel::kRows; ++r)
        grid->row(r).sS3_N_TEXT->setEditText(QString::fromUtf8("הוצאות שמאי ועורך דין, אגרות רישום ונסח טאבו %1").arg(r));
    for (int n : {1, 2}) {
        w->input().GoPage(n);
        testsupport::settle();
        const std::string page = "page " + std::to_string(n);
        EXPECT_EQ(boxesNotFromTheirStart(w->currentPage()), std::vector<std::string>{}) << page << " opened";
        familyscreens::enterAndLeaveLongTexts(w->currentPage());
        EXPECT_EQ(boxesNotFromTheirStart(w->currentPage()), std::vector<std::string>{}) << page << " left";
    }
    for (int n : {3, 1, 2}) {
        w->input().GoPage(n);
        testsupport::settle();
        EXPECT_EQ(boxesNotFromTheirStart(w->currentPage()), std::vector<std::string>{}) << "page " << n << " turned to";
    }
}

// The largest figure an amount box of the deal takes, and its negative: a
// 32-bit whole number of shekels with its agorot.
constexpr double kLargestAmount = 2147483647.99;

// Every amount box of a page's form shows the largest amount, negative (its
// widest), and every rate box a whole percentage, negative; every date box a
// date; the figures the page computes from them (the sale's value, the
// purchases' total and the third purchase's share) as the page computes them,
// the sale's value negative.
void fillLargestFigures(ShevForm& form, IS2& page1) {
    for (zrvMask* m : form.findChildren<zrvMask*>()) {
        if (m->InputType() == zrvMask::Date) {
            m->setText("28/12/2028");
            continue;
        }
        const bool amount = m->NumericScale() == 2;
        const bool saleShare = m->objectName() == QLatin1String("sS2_S_RATE");
        const double v = amount ? -kLargestAmount : saleShare ? 100 : -100;
        const std::string fmt = "#,##0." + std::string(static_cast<size_t>(m->NumericScale()), '0');
        m->setText(plat::format(v, fmt));
    }
    if (form.objectName() == QLatin1String(page1.formName().c_str())) {
        page1.CalcS2_S_SUM();
        page1.CalcS2_B_SUM();
        page1.CalcS2_B_RATE();
    }
    testsupport::settle();
}

// Each amount box and each figure the page computes shows all its digits and
// its sign, for the largest figure it takes: drawn smaller where it does not
// fit at its size.
TEST_F(InputForms, EveryInputPageShowsTheLargestFiguresWhole) {
    largeDeal(w->input().IS2());
    for (int n = 1; n <= 3; ++n) {
        w->input().GoPage(n);
        testsupport::settle();
        ASSERT_NE(form(), nullptr) << n;
        fillLargestFigures(*form(), w->input().IS2());
        if (n == 1) {
            EXPECT_EQ(static_cast<QLabel*>(control("sS2_S_SUM"))->text().toStdString(), "-2,147,483,647.99");
            EXPECT_EQ(static_cast<QLabel*>(control("sS2_B_SUM"))->text().toStdString(), "-6,442,450,943.97");
        }
        expectEveryTabClear(w->currentPage(), "qubrin-largest" + std::to_string(n));
    }
}

// The largest figures the computation can give: an amount of a 32-bit whole
// number of shekels with its agorot, an index of the widest published series,
// a holding of five digits of days, a percentage with three decimals.
constexpr double kAmount = 2147483647.99;
constexpr double kIndex = 88888888.8;
constexpr int32_t kDays = 99999;
constexpr double kRate = 88.888;
const plat::Date kDate = D(28, 12, 2028);

// Deduction captions as typed: as long as the column holds and past it, to the
// longest the deal keeps.
std::string deductionText(int k) {
    if (k == 1) return "שיפוץ מטבח וחדרי רחצה מספר 1";
    if (k == 2) {
        std::string t;
        while (t.size() < 190) t += "הוצאות שמאי ועורך דין ";
        return t;
    }
    return "שכר טרחת עורך דין " + std::to_string(k);
}

clsRechisha largestPurchase(int i) {
    clsRechisha r;
    r.MDD93 = "<88,888,888.8>";
    r.MadadHeader = "מדד ידוע";
    r.P2_S_MDD = kIndex;
    r.P2_S_DATE = kDate;
    r.P2_B = static_cast<int16_t>(i);
    for (double* v : {&r.P2_B_SUM_M93, &r.P2_B_SUM_M, &r.P2_B_SUM, &r.P2_BLDG_SUM_M93, &r.P2_BLDG_SUM_M,
                      &r.P2_BLDG_SUM, &r.P2_MAS72_SUM_M9, &r.P2_MAS72_SUM_M, &r.P2_MAS72_SUM, &r.P2_MAS3_SUM_M93,
                      &r.P2_MAS3_SUM_M, &r.P2_MAS3_SUM, &r.P2_MHIRA_SUM_M93, &r.P2_MHIRA_SUM_M, &r.P2_MHIRA_SUM,
                      &r.P2_PHAT_SUM_M93, &r.P2_PHAT_SUM_M, &r.P2_PHAT_SUM, &r.P2_B_TTL_SUM_M93, &r.P2_B_TTL_SUM_M,
                      &r.P2_B_TTL_SUM})
        *v = kAmount;
    r.P2_PHAT_SUM = r.P2_PHAT_SUM_M = r.P2_PHAT_SUM_M93 = -kAmount;  // the depreciation is deducted
    for (double* v : {&r.P2_B_MDD, &r.P2_BLDG_MDD, &r.P2_MAS72_MDD, &r.P2_MAS3_MDD, &r.P2_MHIRA_MDD, &r.P2_PHAT_MDD})
        *v = kIndex;
    for (plat::Date* d : {&r.P2_B_DATE, &r.P2_BLDG_DATE, &r.P2_MAS72_DATE, &r.P2_MHIRA_DATE, &r.P2_PHAT_DATE}) *d = kDate;
    // More lines than the table shows: its scroll bar comes up.
    for (int k = 1; k <= 11; ++k) {
        Nikuy n;
        n.Text = deductionText(k);
        n.Sum = n.SumM = n.SumM93 = kAmount;
        n.Mdd = kIndex;
        n.NDate = kDate;
        r.P2_N(k, n);
    }
    r.isShowMet93 = true;
    return r;
}

// Every figure of the five records at its largest, each row shown.
void fillLargest(ShevOutput& out) {
    OP1& p1 = out.OP1();
    for (double* v : {&p1.P1_S_SUM, &p1.P1_S_SUM_M, &p1.P1_B_SUM, &p1.P1_B_SUM_M, &p1.P1_SHEVAH, &p1.P1_SHEVAH_M,
                      &p1.P1_HEFSED, &p1.P1_HEFSED_M, &p1.P1_SHEVAHNET, &p1.P1_SHEVAHNET_M, &p1.P1_REALI,
                      &p1.P1_REALI_MAS, &p1.P1_RealiPatur, &p1.P1_INFLA, &p1.P1_INFLA_MAS, &p1.P1_INFLA_PATUR,
                      &p1.P1_SHEVAH_1, &p1.P1_MAS_1, &p1.P1_TIKRA, &p1.P1_TIKRA_MAS, &p1.P1_MAS_2, &p1.P1_HANAHA,
                      &p1.P1_HANAHA_Horaat_shaa_2011, &p1.P1_ZIKUY, &p1.P1_MAS_3, &p1.P1_KLITA, &p1.P1_KODEMET,
                      &p1.P1_PTOR_DIRA, &p1.P1_MAS_4_SHEVAH, &p1.P1_M_SUM, &p1.P1_MAS_4, &p1.P1_TASHLUM, &p1.P1_MAS_5,
                      &p1.P1_TMURA, &p1.P1_Tikun70Mikdama, &p1.P1_Tikun70Yitra, &p1.P1_Tikun70ShevechTTL})
        *v = kAmount;
    p1.P1_Tikun70Yitra = -kAmount;  // a refund
    for (double* v : {&p1.P1_TIKRA_RATE, &p1.P1_HANAHA_RATE, &p1.P1_HANAHA_RATE_Horaat_shaa_2011, &p1.P1_M_RATE,
                      &p1.P1_Tikun70MikdamaRate})
        *v = kRate;
    p1.P1_PTOR_TIKRA = 2147483647;
    out.state().MechiraRate = kRate;

    for (int i = 1; i <= 3; ++i) out.OP2().P2_Rechisha(i) = largestPurchase(i);

    clsRikuz& z = out.OP25().P3_Rikuz;
    for (auto p : {&clsRikuz::P3_CALC_S_SUM, &clsRikuz::P3_B_SUM_REALI, &clsRikuz::P3_SHEVAH, &clsRikuz::P3_INFLA_B1,
                    &clsRikuz::P3_REALI_B1, &clsRikuz::P3_HEFSED_REALI, &clsRikuz::P3_REALI_TTL,
                    &clsRikuz::P3_REALI_NET, &clsRikuz::P3_REALI_011107, &clsRikuz::P3_REALI_120101,
                    &clsRikuz::P3_B_SUM_M, &clsRikuz::P3_B_SUM, &clsRikuz::P3_INFLA_B2, &clsRikuz::P3_B_SUM_M_HAY,
                    &clsRikuz::P3_B_SUM_HAY, &clsRikuz::P3_INFLA_B2_HAY})
        for (int i = 1; i <= 3; ++i) (z.*p)[i] = kAmount;
    out.state().Mekadem93 = 1;

    OP3& p3 = out.OP3();
    for (double* v :
         {&p3.P3_SHEVAH, &p3.P3_INFLA_B1, &p3.P3_REALI_B1, &p3.P3_HEFSED_REALI, &p3.P3_REALI_TTL, &p3.P3_MAS_A,
          &p3.P3_REALI_A, &p3.P3_MAS_B, &p3.P3_REALI_B, &p3.P3_MAS_C, &p3.P3_REALI_C, &p3.P3_MAS_D, &p3.P3_REALI_D,
          &p3.P3_MAS_E, &p3.P3_REALI_E, &p3.P3_MAS_F, &p3.P3_REALI_F, &p3.P3_CURRENT_SUM, &p3.P3_CURRENT_MAS,
          &p3.P3_PRISA_HEFRESH, &p3.P3_PRISA_MAS, &p3.P3_MAS_011107, &p3.P3_REALI_011107, &p3.P3_MAS_120101,
          &p3.P3_REALI_120101, &p3.P3_REALI_MAS, &p3.P3_REALI, &p3.P3_PRISA_ANUAL, &p3.P3_P_HEFRESH_TTL,
          &p3.P3_B_SUM_M_HAY, &p3.P3_B_SUM_M, &p3.P3_B_SUM_HAYAV, &p3.P3_B_SUM, &p3.P3_INFLA_B2_HAY, &p3.P3_INFLA_B2,
          &p3.P3_HEFSED_HAYAV, &p3.P3_HEFSED_INFLA, &p3.P3_INFLA_HAYAV, &p3.P3_INFLA, &p3.P3_PTOR, &p3.P3_DOMA,
          &p3.P3_HS2014_Shev_Ttl, &p3.P3_HS2014_Hayav_Ttl, &p3.P3_HS2014_Patur_Ttl, &p3.P3_HS2014_PtorPatur,
          &p3.P3_HS2014_Shev_Reali, &p3.P3_HS2014_Hayav_Reali, &p3.P3_HS2014_Patur_Reali, &p3.P3_HS2014_Kizuz,
          &p3.P3_HS2014_RealiNet})
        *v = kAmount;
    p3.P3_HS2014_PtorHayav = -kAmount;  // the exemption taken off the taxable column
    for (double* v : {&p3.P3_RATE_A, &p3.P3_RATE_B, &p3.P3_RATE_C, &p3.P3_RATE_D, &p3.P3_RATE_E, &p3.P3_RATE_F,
                      &p3.P3_RATE_011107, &p3.P3_RATE_120101})
        *v = kRate;
    p3.P3_PRISA_YEARS = 10;
    for (int i = 1; i <= 3; ++i) {
        p3.P3_P_YEAR[i] = static_cast<int16_t>(2025 + i);
        for (auto* a : {&p3.P3_PRISA_SUM, &p3.P3_P_MAS, &p3.P3_P_SUM_TTL, &p3.P3_P_MAS_TTL, &p3.P3_P_HEFRESH,
                        &p3.P3_HS2014_Shev, &p3.P3_HS2014_Hayav, &p3.P3_HS2014_Patur})
            (*a)[i] = kAmount;
        p3.P3_HS2014_Days[i] = p3.P3_HS2014_HayavDays[i] = p3.P3_HS2014_PaturDays[i] = kDays;
    }

    OP4& p4 = out.OP4();
    for (double* v : {&p4.P4_R_SUM, &p4.P4_R_M, &p4.P4_R_NET, &p4.P4_MAS_A, &p4.P4_R_A, &p4.P4_MAS_B, &p4.P4_R_B,
                      &p4.P4_MAS_C, &p4.P4_R_C, &p4.P4_MAS_D, &p4.P4_R_D, &p4.P4_MAS_E, &p4.P4_R_E, &p4.P4_MAS,
                      &p4.P4_R_TTL, &p4.P4_MAS_RATE, &p4.P4_R_TTL_RATE})
        *v = kAmount;
    for (double* v : {&p4.P4_RATE_A, &p4.P4_RATE_B, &p4.P4_RATE_C, &p4.P4_RATE_D, &p4.P4_RATE_E}) *v = kRate;
    p4.P4_S_RATE = 100;
}

// The five result pages of the four shapes of deal (one purchase, three
// purchases, a spread over years, the linear exemption of 2014), computed and
// then filled with the largest figures.
struct QubrinResults : ::testing::Test, testsupport::AppFirst {
    IS2Data s2;
    IS3Data s3;
    IS4Data s4;
    testing::FakeTables tables;
    ShevOutput out;
    std::unique_ptr<ShevResultWindows> windows;
    plat::sys::ScopedRecorder msgs;

    void SetUp() override {
        largeDeal(s2);
        out.setDeal(s2, s3, s4);
        out.setTables(&tables);
        out.today = [] { return D(1, 6, 2024); };
        InstallResultPages(out);
        windows = std::make_unique<ShevResultWindows>(out, ResultFormHooks{[] {}, [this](int16_t k) { out.FlipPage(k); }, {}, {}});
        ResultScreen::setForms(windows.get());
    }
    void TearDown() override {
        ResultScreen::setForms(nullptr);
        windows.reset();
    }
};

TEST_F(QubrinResults, EveryResultPageOfEachShapeOfDealWithTheLargestFiguresKeepsItsTextsApart) {
    const struct {
        const char* name;
        int purchases;
        bool hs2014, prisa;
    } cases[] = {{"one", 1, false, false}, {"three", 3, false, false}, {"spread", 2, false, true}, {"2014", 2, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s2.S2_B1_RATE = c.purchases == 1 ? 100 : c.purchases == 2 ? 60 : 33.333;
        s2.S2_B2_RATE = c.purchases == 1 ? 0 : c.purchases == 2 ? 40 : 33.333;
        s2.S2_B2_DATE = c.purchases >= 2 ? D(1, 7, 2008) : plat::Date{};
        s2.S2_B2_SUM = c.purchases >= 2 ? 2345678.9 : 0;
        s2.S2_B3_RATE = c.purchases == 3 ? 33.334 : 0;
        s2.S2_B3_DATE = c.purchases == 3 ? D(1, 9, 2011) : plat::Date{};
        s2.S2_B3_SUM = c.purchases == 3 ? 1234567.8 : 0;
        s2.S2_B_SUM = s2.S2_B1_SUM + s2.S2_B2_SUM + s2.S2_B3_SUM;
        s2.S2_HS2014 = s2.S2_HS2014_YEHIDA = c.hs2014;
        s2.S2_PRISA = c.prisa;
        s2.S2_PRISA_SUM = c.prisa ? 1234567.89 : 0;
        s4.S4_ZHUYOT = c.prisa;
        s4.S4_KAROV = c.prisa;
        out.CalcIska();
        // The figures of the large deal as computed, then the largest.
        for (const char* figures : {"computed", "largest"}) {
            if (figures == std::string("largest")) fillLargest(out);
            for (int page = 1; page <= 5; ++page) {
                if (page == 3 && c.purchases == 1) continue;  // a deal of one purchase has no page 3
                out.GoPage(page);
                ShevResultForm* f = windows->current();
                ASSERT_NE(f, nullptr) << page;
                const std::string name =
                    std::string("qubrin-result") + std::to_string(page) + "-" + c.name + "-" + figures;
                auto* p2 = dynamic_cast<frmP2*>(f);
                if (!p2) {
                    EXPECT_EQ(faultsOf(f, name), std::vector<std::string>{}) << name;
                    continue;
                }
                // Each purchase's tab.
                for (int tab = 2; tab >= 3 - c.purchases; --tab) {
                    p2->tabs()->setCurrentIndex(tab);
                    const std::string tabName = name + "-tab" + std::to_string(tab);
                    EXPECT_EQ(faultsOf(f, tabName), std::vector<std::string>{}) << tabName;
                }
            }
        }
        out.GoPage(-1);
    }
    EXPECT_TRUE(msgs->shown().empty()) << (msgs->shown().empty() ? "" : msgs->last().text);
}

// A deal sold at a loss, after the amendment of 2011: the betterment, the tax
// and the seller's balance of the buyer's advance are negative. Every negative
// figure of the five pages stands with its minus first, on the left of its
// digits, as in the boxes and on paper, in the amendment's frame as in the rows.
TEST_F(QubrinResults, NegativeFiguresShowTheirMinusOnTheLeft) {
    s2.S2_S_TTL = s2.S2_S_SUM = 1000000;
    out.CalcIska();
    int negatives = 0;
    for (int page = 1; page <= 5; ++page) {
        out.GoPage(page);
        ShevResultForm* f = windows->current();
        ASSERT_NE(f, nullptr) << page;
        EXPECT_EQ(familyscreens::minusFaults(f, negatives), std::vector<std::string>{}) << "page " << page;
        if (auto* p2 = dynamic_cast<frmP2*>(f))
            for (int tab = 0; tab < p2->tabs()->count(); ++tab) {
                p2->tabs()->setCurrentIndex(tab);
                EXPECT_EQ(familyscreens::minusFaults(f, negatives), std::vector<std::string>{}) << "tab " << tab;
            }
    }
    out.GoPage(-1);
    EXPECT_GT(negatives, 0);
}

// Rows the deal leaves out of the pages close up, and what then stands
// together keeps its gap: a purchase without a building, property tax or sale
// tax has its deductions under the heading of section 39; the halving of an
// expropriation beside the dwelling exemption's fraction; the purchase-tax
// brackets of a single dwelling, their upper amounts empty.
TEST_F(QubrinResults, PagesWithRowsLeftOutKeepTheirTextsApart) {
    out.CalcIska();
    fillLargest(out);

    clsRechisha r = largestPurchase(1);
    r.P2_BLDG_SUM = r.P2_MAS72_SUM = r.P2_MAS3_SUM = r.P2_MHIRA_SUM = 0;
    out.OP2().P2_Rechisha(1) = r;
    out.GoPage(2);
    auto* p2 = dynamic_cast<frmP2*>(windows->current());
    ASSERT_NE(p2, nullptr);
    p2->tabs()->setCurrentIndex(2);
    EXPECT_EQ(faultsOf(p2, "qubrin-result2-no-fixed-rows"), std::vector<std::string>{});

    out.OP1().P1_HAFKAA_TEXT = "בזיכוי 50% עקב הפקעה/מלכ\"ר";
    out.GoPage(1);
    ShevResultForm* p1 = windows->current();
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(faultsOf(p1, "qubrin-result1-halved"), std::vector<std::string>{});
    QLabel* halved = p1->label("sP1_HAFKAA_TEXT");
    ASSERT_TRUE(halved->isVisibleTo(p1));
    EXPECT_DOUBLE_EQ(halved->font().pointSizeF(), plat::ui::designPoints(halved));

    OP4& p4 = out.OP4();
    p4 = OP4{};
    p4.P4_R_SUM = p4.P4_R_NET = p4.P4_R_TTL = 2500000;
    p4.P4_R_A = 1978745, p4.P4_RATE_A = 0;
    p4.P4_R_B = 372490, p4.P4_RATE_B = 3.5, p4.P4_MAS_B = 13037.15;
    p4.P4_R_C = 148765, p4.P4_RATE_C = 5, p4.P4_MAS_C = 7438.25;
    p4.P4_RATE_D = 8, p4.P4_RATE_E = 10;
    p4.P4_MAS = p4.P4_MAS_RATE = p4.P4_R_TTL_RATE = 20475.4;
    p4.P4_S_RATE = 100;
    out.GoPage(5);
    ShevResultForm* p5 = windows->current();
    ASSERT_NE(p5, nullptr);
    EXPECT_EQ(faultsOf(p5, "qubrin-result5-brackets"), std::vector<std::string>{});
    EXPECT_EQ(p5->label("sP4_RATE_A")->text().toStdString(), "0.00");
    // The "% X" of the five rows stand one over the other.
    std::vector<int> rights;
    for (int k = 0; k < 5; ++k) {
        QLabel* x = p5->label(lib::element("Label64", k));
        rights.push_back(x->mapTo(p5, testsupport::inkOf(x).topRight()).x());
    }
    EXPECT_EQ(std::set<int>(rights.begin(), rights.end()).size(), 1u) << ::testing::PrintToString(rights);
    out.GoPage(-1);
}

}  // namespace
}  // namespace betterment
