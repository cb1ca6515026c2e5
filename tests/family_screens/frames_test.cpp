// Every bordered label of the five programs (the totals of the input pages,
// the figures of the deal's pages) draws its frame whether it is empty or
// shows the widest figure it can hold.
#include <QLabel>
#include <QTabWidget>

#include "annual/frame/pages/NishumInput.h"
#include "annual/frame/ui/PageForms.h"
#include "annual/results/pages/ResultPages.h"
#include "annual/results/ui/ResultScreens.h"
#include "annual/results/ui/ResultScreens6to8.h"
#include "lib/ui/ResultForm.h"
#include "betterment/results/ui/ResultForms.h"
#include "form6111/ui/PageView.h"
#include "form6111/ui/frmMain.h"
#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/StartYear.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "multiyear/results/ResultPages.h"
#include "multiyear/results/ui/ResultScreens.h"
#include "platform/sys/messages.h"
#include "screens.h"
#include "taxreturn/ui/MDIMain.h"
#include "tests/betterment_calc/fixture.h"
#include "tests/betterment_ui/forms_fixture.h"
#include "tests/form6111_core/fixture.h"
#include "tests/multiyear_frame_ui/family_fixture.h"

namespace {

using familyscreens::borderedLabels;
using familyscreens::frameFaults;
using familyscreens::widestAmount;

// The faults of a shown form, and how many bordered labels it showed.
struct Walk {
    std::vector<std::string> faults;
    int labels = 0;
    // Each form is shown and settled before it is counted and checked, so both see it as it is
    // drawn; faults gather across every form visited, and labels lets a test tell that something
    // was walked at all.
    void visit(QWidget* form) {
        form->show();
        testsupport::settle();
        labels += borderedLabels(form);
        for (std::string& f : frameFaults(form, widestAmount())) faults.push_back(std::move(f));
    }
};

// The result form on screen: the one shown window that is a result form.
QWidget* shownResultForm() {
    // Scans every widget of the application and returns the first visible result form; null when
    // none is visible.
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && qobject_cast<lib::ui::ResultForm*>(w)) return w;
    return nullptr;
}

TEST(BorderedLabels, VarnelPagesDrawTheirFramesEmptyAndFilled) {
    testsupport::ensureApp();
    plat::sys::ScopedRecorder messages;
    // A fresh Walk each year keeps its faults and label count apart from the other year's.
    for (int year : {2019, 2018}) {
        Walk walk;
        annual::NishumInput n(year);
        taxreturn::installInputForms(annual::kPageBuilders);
        familyscreens::eachInputForm(n, [&](QWidget* form, int) { walk.visit(form); });
        // The page form factory is cleared once the input forms are walked, so the forms installed
        // above do not reach what runs later.
        lib::setPageFormFactory({});
        testsupport::settle();

        annual::ConstVarnel k{year == 2019 ? annual::yearValues2019() : annual::yearValues2018()};
        annual::NishumOutput out;
        annual::installResultScreens(out, std::make_shared<annual::ResultUi>(out, k, annual::ResultWindowHooks{}));
        // Each GoPage shows one of the eight result pages, which shownResultForm then finds among
        // the visible widgets.
        for (int16_t p = 1; p <= 8; ++p) {
            ASSERT_NO_THROW(out.GoPage(p)) << p;
            walk.visit(shownResultForm());
        }
        // The result screen is hidden and settled before the year's checks.
        out.HideScreen();
        testsupport::settle();
        EXPECT_GT(walk.labels, 0) << year;
        EXPECT_EQ(walk.faults, std::vector<std::string>{}) << year;
    }
}

using YaldorFrames = multiyear::uitest::Family;

TEST_F(YaldorFrames, YaldorPagesOfEveryYearDrawTheirFramesEmptyAndFilled) {
    for (int year = 1999; year <= 2003; ++year) {
        SCOPED_TRACE(year);
        Walk walk;
        // The year is started before the window is built and loaded, and each year gets its own
        // window.
        multiyear::startYearHere(multiyear::chooseYear(std::to_string(year)));
        taxreturn::MDIMain window(std::make_unique<multiyear::YaldorProgram>(), multiyear::gDBName);
        ASSERT_NO_THROW(window.Load());
        window.show();
        familyscreens::eachInputForm(*multiyear::gNishumInput, [&](QWidget* form, int) { walk.visit(form); });
        EXPECT_GT(walk.labels, 0);
        EXPECT_EQ(walk.faults, std::vector<std::string>{});
    }
}

using QubrinFrames = betterment::uitest::Forms;

TEST_F(QubrinFrames, QubrinDealPagesDrawTheirFramesEmptyAndFilled) {
    Walk walk;
    // A page with a tab widget is visited once for each visible tab, made current first; a page
    // without tabs is visited once, as the loop bound is then 1.
    for (int n = 1; n <= 3; ++n) {
        w->input().GoPage(n);
        testsupport::settle();
        QWidget* page = w->currentPage();
        ASSERT_NE(page, nullptr) << n;
        auto* tabs = page->findChild<QTabWidget*>();
        for (int t = 0; t < (tabs ? tabs->count() : 1); ++t) {
            if (tabs) {
                if (!tabs->isTabVisible(t)) continue;
                tabs->setCurrentIndex(t);
            }
            walk.visit(page);
        }
    }
    EXPECT_GT(walk.labels, 0);
    EXPECT_EQ(walk.faults, std::vector<std::string>{});
}

// The five result pages of a deal of two purchases spread over years.
TEST(BorderedLabels, QubrinResultPagesDrawTheirFramesEmptyAndFilled) {
    using namespace betterment;
    testsupport::ensureApp();
    plat::sys::ScopedRecorder msgs;
    IS2Data s2;
    IS3Data s3;
    IS4Data s4;
    betterment::testing::FakeTables tables;
    ShevOutput out;
    // A sale of 12345678.9 at a rate of 100, two purchases at 60 and 40, and a set prisa sum make
    // a deal of two purchases spread over years.
    s2.S2_S_TTL = s2.S2_S_SUM = 12345678.9;
    s2.S2_S_RATE = 100;
    s2.S2_S_DATE = betterment::testing::D(1, 6, 2019);
    s2.S2_B1_DATE = betterment::testing::D(1, 3, 2005);
    s2.S2_B1_SUM = 3456789.12;
    s2.S2_B1_RATE = 60;
    s2.S2_B2_DATE = betterment::testing::D(1, 7, 2008);
    s2.S2_B2_SUM = 2345678.9;
    s2.S2_B2_RATE = 40;
    s2.S2_PRISA = true;
    s2.S2_PRISA_SUM = 1234567.89;
    out.setDeal(s2, s3, s4);
    out.setTables(&tables);
    // A fixed today keeps the computed figures the same whatever day the test runs.
    out.today = [] { return betterment::testing::D(1, 6, 2024); };
    InstallResultPages(out);
    auto windows = std::make_unique<ShevResultWindows>(
        out, ResultFormHooks{[] {}, [&out](int16_t k) { out.FlipPage(k); }, {}, {}});
    // The windows are set before the deal is computed and its pages shown, and unset before they
    // are destroyed.
    ResultScreen::setForms(windows.get());
    out.CalcIska();
    Walk walk;
    for (int page = 1; page <= 5; ++page) {
        out.GoPage(page);
        ASSERT_NE(windows->current(), nullptr) << page;
        walk.visit(windows->current());
    }
    out.GoPage(-1);
    ResultScreen::setForms(nullptr);
    windows.reset();
    // Unlike the other walks, this one does not check that any bordered label was counted.
    EXPECT_EQ(walk.faults, std::vector<std::string>{});
}

struct FemtarFrames : form6111::test::StoredReports {
    // The application must exist before the stored reports fixture sets up.
    void SetUp() override {
        testsupport::ensureApp();
        StoredReports::SetUp();
    }
};

TEST_F(FemtarFrames, Form6111PagesDrawTheirFramesEmptyAndFilled) {
    Walk walk;
    {
        form6111::frmMain window(*report_, *db_);
        window.Form_Load("012345678");
        window.show();
        for (int p = 1; p <= form6111::kPageCount; ++p) {
            window.ShowPage(p);
            walk.visit(window.page(p));
        }
        // Scripted before the window leaves scope, so a message raised as it is destroyed is
        // answered No.
        messages_->script({plat::sys::Answer::No});
    }
    testsupport::settle();
    EXPECT_EQ(walk.faults, std::vector<std::string>{});
}

}  // namespace
