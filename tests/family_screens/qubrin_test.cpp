// Qubrin: the deal's three input pages in the main window and the five result
// pages, for a large deal with long names.
#include <QLabel>
#include <QTabWidget>

#include "betterment/results/ui/ResultForms.h"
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
        QWidget* page = w->currentPage();
        // Every tab of a page with tabs.
        auto* tabs = page->findChild<QTabWidget*>();
        const int count = tabs ? tabs->count() : 1;
        for (int t = 0; t < count; ++t) {
            if (tabs) {
                if (!tabs->isTabVisible(t)) continue;
                tabs->setCurrentIndex(t);
                testsupport::settle();
            }
            const std::string name = "qubrin-input" + std::to_string(n) + (tabs ? "-tab" + std::to_string(t) : "");
            EXPECT_EQ(faultsOf(page, name), std::vector<std::string>{}) << name;
        }
    }
}

// The five result pages of the three kinds of deal (the linear exemption of
// 2014, a spread over years, the brackets), each with two purchases.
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

TEST_F(QubrinResults, EveryResultPageOfEachKindOfDealKeepsItsTextsApart) {
    const struct {
        const char* name;
        bool hs2014, prisa;
    } cases[] = {{"2014", true, false}, {"spread", false, true}, {"brackets", false, false}};
    for (const auto& c : cases) {
        s2.S2_HS2014 = s2.S2_HS2014_YEHIDA = c.hs2014;
        s2.S2_PRISA = c.prisa;
        s2.S2_PRISA_SUM = c.prisa ? 1234567.89 : 0;
        out.CalcIska();
        for (int page = 1; page <= 5; ++page) {
            out.GoPage(page);
            ShevResultForm* f = windows->current();
            ASSERT_NE(f, nullptr) << page;
            const std::string name = std::string("qubrin-result") + std::to_string(page) + "-" + c.name;
            EXPECT_EQ(faultsOf(f, name), std::vector<std::string>{}) << name;
        }
        out.GoPage(-1);
    }
    EXPECT_TRUE(msgs->shown().empty()) << (msgs->shown().empty() ? "" : msgs->last().text);
}

}  // namespace
}  // namespace betterment
