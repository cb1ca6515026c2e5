// The forms of result pages 6 to 8: every label their placing names is there,
// the placing lands on the form, and the keys of the result forms.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "annual/results/pages/ResultPages6to8.h"
#include "annual/results/ui/ResultScreens6to8.h"
#include "fixture.h"
#include "platform/sys/messages.h"

namespace {

using namespace annual;
using results2test::settle;

class LateForms : public ::testing::Test {
protected:
    void SetUp() override {
        results2test::ensureApp();
        ResultWindowHooks hooks;
        hooks.editBack = [this] { ++editBacks_; };
        installResultScreens(out_, std::make_shared<ResultUi>(out_, k_, std::move(hooks)));
    }
    void TearDown() override {
        out_.HideScreen();
        settle();
    }

    ResultForm* form(int page) {
        switch (page) {
        case 6: return dynamic_cast<CZikuimScreen&>(out_.Zikuim()).form();
        case 7: return dynamic_cast<CTashlumimScreen&>(out_.Tashlumim()).form();
        case 8: return dynamic_cast<CBLScreen&>(out_.BL()).form();
        default: return nullptr;
        }
    }
    void fillEverything() {
        CZikuim& z = out_.Zikuim();
        for (const auto& r : results::zikuimPointRows())
            for (auto m : {r.pointsM, r.creditM, r.pointsF, r.creditF})
                if (m) z.*m = 1;
        for (const auto& r : results::zikuimPaymentRows())
            for (auto m : {r.paidM, r.allowedM, r.rateM, r.creditM, r.paidF, r.allowedF, r.rateF, r.creditF}) z.*m = 1;
        z.ZIKUY_ODEF_M = z.ZIKUY_ODEF_F = z.ZIKUY_TTL_M = z.ZIKUY_TTL_F = 1;
    }
    QString text(int page, const char* name) { return form(page)->label(name)->text(); }

    ConstVarnel k_{yearValues2018()};
    NishumOutput out_;
    int editBacks_ = 0;
    plat::sys::ScopedRecorder messages_;
};

TEST_F(LateForms, EveryPageFindsItsControls) {
    for (bool filled : {false, true}) {
        if (filled) fillEverything();
        for (int16_t n = 6; n <= 8; ++n) {
            ASSERT_NO_THROW(out_.GoPage(n)) << n;
            ASSERT_NE(form(n), nullptr) << n;
        }
    }
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(LateForms, CreditsPlacingLandsOnTheForm) {
    out_.Zikuim().NEKUDA_260M = 1.5;
    out_.Zikuim().ZIKUY_260M = 3888;
    out_.Zikuim().ZIKUY_TTL_M = 3888;
    out_.GoPage(6);
    ResultForm* f = form(6);
    EXPECT_EQ(f->label("lblDet(6)")->y(), plat::ui::px(250));
    EXPECT_TRUE(f->label("lblDet(6)")->isVisibleTo(f));
    EXPECT_FALSE(f->label("lblDet(0)")->isVisibleTo(f));
    EXPECT_EQ(text(6, "NEKUDAM(6)"), "2,592");  // the 2018 point value
    EXPECT_EQ(text(6, "NEKUDA_260M"), "1.50");
    EXPECT_EQ(f->label("lblHead(3)")->y(), plat::ui::px(850));
    EXPECT_EQ(f->rule("lnSum(1)")->topTwips(), 1250);
    EXPECT_EQ(text(6, "ZIKUY_TTL_M"), "3,888");
    EXPECT_EQ(text(6, "ZIKUY_TTL_F"), "");
    EXPECT_EQ(f->rule("lnSum(2)")->topTwips(), 1650);
}

TEST_F(LateForms, FixedPagesShowTheYearAndTheRates) {
    out_.Tashlumim().TTL = 4000;
    out_.GoPage(7);
    EXPECT_EQ(text(7, "lblDetHead"), "תשלומים על חשבון המס לשנת 2018");
    EXPECT_EQ(text(7, "TTL"), "4,000");
    EXPECT_EQ(text(7, "TTLM"), "");
    out_.GoPage(8);
    EXPECT_EQ(text(8, "lblDet(5)"), "\"אינו עובד\" 12.00%");
    EXPECT_EQ(text(8, "lblDet(9)"), ")");
}

TEST_F(LateForms, Keys) {
    const struct {
        int16_t page;
        int key;
        Qt::KeyboardModifiers mods;
        int16_t after;
        int editBacks;
    } cases[] = {
        {8, Qt::Key_PageDown, Qt::NoModifier, 8, 0},   // no wrap-around
        {6, Qt::Key_PageUp, Qt::NoModifier, 5, 0},
        {7, Qt::Key_PageDown, Qt::ControlModifier, 8, 0},
        {6, Qt::Key_F11, Qt::ShiftModifier, 8, 0},
        {8, Qt::Key_F11, Qt::NoModifier, 8, 0},        // shown again
        {7, Qt::Key_Escape, Qt::NoModifier, 1, 0},
        {8, Qt::Key_F2, Qt::ControlModifier, 8, 1},
        {6, Qt::Key_A, Qt::NoModifier, 6, 0},
    };
    for (const auto& c : cases) {
        out_.GoPage(c.page);
        editBacks_ = 0;
        ResultForm* before = form(c.page);
        ASSERT_NE(before, nullptr);
        QTest::keyClick(before, static_cast<Qt::Key>(c.key), c.mods);
        settle();
        EXPECT_EQ(out_.CurrentPage(), c.after) << c.page << " " << c.key;
        EXPECT_EQ(editBacks_, c.editBacks) << c.page << " " << c.key;
        if (c.page == 8 && c.key == Qt::Key_F11) {
            EXPECT_NE(form(8), nullptr);
        }
    }
}

}  // namespace
