// The forms of result pages 6 to 8: every label their placing names is there,
// the placing lands on the form, and the keys of the result forms.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <vector>

#include "annual/results/pages/ResultPages6to8.h"
#include "annual/results/ui/ResultScreens6to8.h"
#include "fixture.h"
#include "platform/sys/messages.h"

namespace {

using namespace annual;
using results2test::settle;

// Which way the bracket at one end of a label's text opens as it is drawn:
// +1 when it opens to the right, as "(" on the page, -1 when to the left.
// Read from the ink of the end glyph: a bracket's middle bulges away from the
// side it opens to, its tips point towards it.
int bracketOpening(QLabel* label, bool rightEnd) {
    constexpr int kScale = 4;
    QImage img(label->size() * kScale, QImage::Format_RGB32);
    const QColor back = label->palette().color(label->backgroundRole());
    img.fill(back);
    {
        QPainter p(&img);
        p.scale(kScale, kScale);
        label->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    auto ink = [&](int x, int y) {
        const QColor c = img.pixelColor(x, y);
        return std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue());
    };
    // The end glyph: the run of inked columns at that end.
    std::vector<bool> inked(static_cast<size_t>(img.width()));
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height() && !inked[static_cast<size_t>(x)]; ++y) inked[static_cast<size_t>(x)] = ink(x, y) > 60;
    int from = -1, to = -1;
    for (int i = 0; i < img.width(); ++i) {
        const int x = rightEnd ? img.width() - 1 - i : i;
        if (inked[static_cast<size_t>(x)]) {
            if (from < 0) from = to = x;
            to = x;
        } else if (from >= 0) {
            break;
        }
    }
    if (from < 0) return 0;
    const int left = std::min(from, to), right = std::max(from, to);
    int top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = left; x <= right; ++x)
            if (ink(x, y) > 60) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    auto meanX = [&](int y0, int y1) {
        double sum = 0, weight = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = left; x <= right; ++x) {
                sum += x * ink(x, y);
                weight += ink(x, y);
            }
        return weight > 0 ? sum / weight : 0;
    };
    const int h = bottom - top + 1;
    const double tips = (meanX(top, top + h / 5) + meanX(bottom - h / 5, bottom)) / 2;
    const double middle = meanX(top + 2 * h / 5, bottom - 2 * h / 5);
    return middle < tips ? +1 : -1;
}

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
            for (auto m : {r.baseM, r.allowedM, r.rateM, r.creditM, r.baseF, r.allowedF, r.rateF, r.creditF}) z.*m = 1;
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

// The bases of page 8 read "(על בסיס הכנסות מעסק ... )": the caption opens the
// bracket at its right end and a label of its own closes it at the row's left
// end. Both brackets face the row's text, as a right-to-left line lays them out.
TEST_F(LateForms, TheBaseRowsBracketsFaceTheirText) {
    out_.BL().BLM_AZMAI = 95570;
    out_.GoPage(8);
    ResultForm* f = form(8);
    const struct {
        const char* caption;
        const char* close;
    } rows[] = {{"lblDet(3)", "lblDet(9)"}, {"lblDet(7)", "lblDet(10)"}};
    for (const auto& r : rows) {
        ASSERT_TRUE(f->label(r.caption)->text().startsWith(QLatin1Char('('))) << r.caption;
        EXPECT_EQ(bracketOpening(f->label(r.caption), true), -1) << r.caption;
        ASSERT_EQ(f->label(r.close)->text(), ")");
        EXPECT_EQ(bracketOpening(f->label(r.close), false), +1) << r.close;
    }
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
