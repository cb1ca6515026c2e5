// The forms of result pages 2 to 7 of the 1999-2003 returns: every control the
// placing names is on its form, the keys, the tall special-rate page scrolls,
// and what the forms take of the open return's tax year.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "multiyear/results/ResultPages.h"
#include "multiyear/results/ui/ResultScreens.h"
#include "platform/sys/messages.h"
#include "tests/support/qt_app.h"

namespace {

using namespace multiyear;
using testsupport::settle;

// Gives 2172 for 2003 and 1980 for any other year, so page 6 shows which year the form was filled
// with.
taxreturn::ResultYear yearView(int32_t year) {
    taxreturn::ResultYear y;
    y.year = year;
    y.NEKUDA = year == 2003 ? 2172 : 1980;
    return y;
}

class ResultForms : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        taxreturn::ResultWindowHooks hooks;
        // The hook only counts calls, which the key cases compare against their expected
        // editBacks.
        hooks.editBack = [this] { ++editBacks_; };
        // The forms ask the open return's year whenever they are filled.
        installResultScreens(out_, std::make_shared<ResultUi>(
                                       out_, std::function<taxreturn::ResultYear()>([this] { return yearView(year_); }),
                                       std::move(hooks)));
    }
    // Hides the window and lets pending events run, so no form outlives the fixture.
    void TearDown() override {
        out_.HideScreen();
        settle();
    }

    // Downcasts the controller's page to its screen type; dynamic_cast on a reference throws if
    // the page is not that screen. form() is non-null only while that page is the current one, and
    // pages 1 and 8 have no form here.
    ResultForm* form(int page) {
        switch (page) {
        case 2: return dynamic_cast<CHachnasotScreen&>(out_.Hachnasot()).form();
        case 3: return dynamic_cast<CNikuimScreen&>(out_.Nikuim()).form();
        case 4: return dynamic_cast<CHishuvScreen&>(out_.Hishuv()).form();
        case 5: return dynamic_cast<CMeyuchadScreen&>(out_.Meyuchad()).form();
        case 6: return dynamic_cast<CZikuimScreen&>(out_.Zikuim()).form();
        case 7: return dynamic_cast<CTashlumimScreen&>(out_.Tashlumim()).form();
        default: return nullptr;
        }
    }
    // Both dereference label(name) unchecked, so they are for names that are on the form;
    // isVisibleTo asks about the form, not the screen, so it works before the window is shown.
    std::string text(int page, const char* name) { return form(page)->label(name)->text().toStdString(); }
    bool visible(int page, const char* name) { return form(page)->label(name)->isVisibleTo(form(page)); }

    // Goes through the pages' row tables of member pointers to set every row's amounts to 1, so
    // every row shows. Spouse and percentage-row members are set only where the row has one
    // (non-null).
    void fillEverything() {
        for (const auto& r : results::hachnasotRows()) out_.Hachnasot().*r.m = out_.Hachnasot().*r.f = 1;
        for (const auto& r : results::nikuimRows())
            for (auto m : {r.paidM, r.allowedM, r.paidF, r.allowedF}) out_.Nikuim().*m = 1;
        out_.Nikuim().TTLM2 = out_.Nikuim().TTLM0 = 1;
        out_.Nikuim().TTLM3 = 5;
        for (const auto& r : results::hishuvRows())
            for (auto m : {r.msum, r.mmas, r.fsum, r.fmas}) out_.Hishuv().*m = 1;
        for (const auto& r : results::meyuchadRows()) {
            out_.Meyuchad().*r.net = out_.Meyuchad().*r.rate = out_.Meyuchad().*r.mas = 1;
            if (r.gross) out_.Meyuchad().*r.gross = out_.Meyuchad().*r.nikuy = 1;
        }
        for (const auto& r : results::zikuimPointRows()) {
            out_.Zikuim().*r.pointsM = out_.Zikuim().*r.creditM = 1;
            if (r.creditF) out_.Zikuim().*r.pointsF = out_.Zikuim().*r.creditF = 1;
        }
        for (const auto& r : results::zikuimPercentRows())
            for (auto m : {r.baseM, r.allowedM, r.rateM, r.creditM, r.baseF, r.allowedF, r.rateF, r.creditF})
                if (m) out_.Zikuim().*m = 1;
        // A negative value is set after the loops, so the credits page also gets a negative
        // amount.
        out_.Zikuim().ZIKUY_ODEF_M = -1;
    }

    int32_t year_ = 2003;
    NishumOutput out_{yearView};
    int editBacks_ = 0;
    plat::sys::ScopedRecorder messages_;
};

// Every control that a page's placing names is on its form, whether every row
// is shown or none is; one form at a time.
TEST_F(ResultForms, EveryPageFindsItsControls) {
    // Pages 1 to 8 are visited twice, first empty and then filled, and after each GoPage only the
    // current page among 2 to 7 may hold a form.
    for (bool filled : {false, true}) {
        if (filled) fillEverything();
        for (int16_t n = 1; n <= 8; ++n) {
            ASSERT_NO_THROW(out_.GoPage(n)) << n;
            for (int other = 2; other <= 7; ++other)
                EXPECT_EQ(form(other) != nullptr, other == n) << n << " " << other;
        }
    }
    // No message may come up in any of the sixteen visits.
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(ResultForms, TheSpecialRatePageScrollsToItsLastRow) {
    fillEverything();
    out_.GoPage(5);
    ResultForm* f = form(5);
    // Positions are given in twips and turned to pixels by px, matching the placing's 7700 and
    // 8100 for the last row and total.
    EXPECT_EQ(f->label("lblDet(25)")->y(), plat::ui::px(7700));
    EXPECT_EQ(f->label("lblSum(1)")->y(), plat::ui::px(8100));
    EXPECT_EQ(f->rule("lnSum(3)")->topTwips(), 8000);
    // The filled form is taller than its design size, which the scrolling window must make up for.
    EXPECT_GT(f->height(), f->designSize().height());
    EXPECT_EQ(f->window()->widget(), f);
    // The window scrolls far enough to bring the last total into view.
    f->window()->resize(plat::ui::px(9000), plat::ui::px(5715));
    f->window()->show();
    settle();
    QScrollBar* bar = f->window()->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Subtracting the scroll offset turns the label's form coordinate into a position within the
    // viewport.
    const int bottom = f->label("lblSum(1)")->geometry().bottom() - bar->value();
    EXPECT_LE(bottom, f->window()->viewport()->height());
}

// The amounts stay the same while year_ switches; each GoPage fills the form anew, so the rate,
// the point value and the heading follow the year while amounts and tops do not.
TEST_F(ResultForms, TheYearOfTheOpenReturn) {
    out_.Hishuv().MSUM_2 = 30000;
    out_.Zikuim().ZIKUY_020M = 4000;
    out_.Zikuim().NEKUDA_020M = 2;
    for (int32_t year : {2001, 2003}) {
        year_ = year;
        out_.GoPage(4);
        EXPECT_EQ(text(4, "lblShiurM(1)"), year == 2003 ? "18.00%" : "20.00%");
        EXPECT_EQ(text(4, "MSUM_2"), "30,000");
        EXPECT_EQ(form(4)->label("MSUM_2")->y(), plat::ui::px(1800));
        out_.GoPage(6);
        EXPECT_EQ(text(6, "NEKUDAM(0)"), year == 2003 ? "2,172" : "1,980");
        EXPECT_EQ(text(6, "NEKUDA_020M"), "2.00");
        out_.GoPage(7);
        EXPECT_EQ(text(7, "lblDetHead"), "תשלומים על חשבון המס לשנת " + std::to_string(year));
    }
}

TEST_F(ResultForms, PaymentsShowEveryRowAndAnEmptyAmountForZero) {
    out_.Tashlumim().N043F = -250;
    out_.GoPage(7);
    // A negative amount is shown with its minus sign after the digits, and zero as an empty field.
    EXPECT_EQ(text(7, "N043F"), "250-");
    EXPECT_EQ(text(7, "N043M"), "");
    // The payments page shows every row, so row 7 stands even with no amounts of its own.
    EXPECT_TRUE(visible(7, "lblDet(7)"));
    EXPECT_EQ(text(7, "lblDet(7)"), "66. ניכוי במקור מריבית (סעיף 18,19)");
    EXPECT_TRUE(visible(7, "TTL"));
}

TEST_F(ResultForms, RowCaptionsStayAsDesigned) {
    // Only row 13 has an amount, so it moves up to the first row's top of 600 with its caption
    // unchanged, and row 0 is hidden.
    out_.Hachnasot().N314A = 100;
    out_.GoPage(2);
    EXPECT_EQ(text(2, "lblDet(13)"), "סעיף 13 - פטנט / לאחר פטירה");
    EXPECT_EQ(form(2)->label("lblDet(13)")->y(), plat::ui::px(600));
    EXPECT_FALSE(visible(2, "lblDet(0)"));
}

// A key pressed on a page, the page expected after it and how many times the editBack hook must
// have run.
struct KeyCase {
    int page;
    Qt::Key key;
    int pageAfter;
    int editBacks;
};

class FormKeys : public ResultForms, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FormKeys, MoveAsTheKeySays) {
    const KeyCase& c = GetParam();
    out_.GoPage(static_cast<int16_t>(c.page));
    QTest::keyClick(form(c.page), c.key);
    // Lets the handling the key queued run before the page is read.
    settle();
    EXPECT_EQ(out_.CurrentPage(), c.pageAfter);
    EXPECT_EQ(editBacks_, c.editBacks);
}

// Escape and PageUp go back to page 1, F11 and PageDown from 7 go to 8, PageDown from 5 goes to 6,
// and F2 on page 6 stays there while calling editBack once; F3 on page 4 does neither.
INSTANTIATE_TEST_SUITE_P(Keys, FormKeys,
                         ::testing::Values(KeyCase{2, Qt::Key_Escape, 1, 0}, KeyCase{7, Qt::Key_Escape, 1, 0},
                                           KeyCase{3, Qt::Key_F11, 8, 0}, KeyCase{6, Qt::Key_F2, 6, 1},
                                           KeyCase{2, Qt::Key_PageUp, 1, 0}, KeyCase{7, Qt::Key_PageDown, 8, 0},
                                           KeyCase{5, Qt::Key_PageDown, 6, 0}, KeyCase{4, Qt::Key_F3, 4, 0}));

}  // namespace
