// The interest date of result page 1 typed after a click into its empty box,
// and a year no return holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "annual/results/pages/ResultPages.h"
#include "annual/results/ui/ResultScreens.h"
#include "platform/sys/messages.h"
#include "platform/ui/masked_edit.h"
#include "tests/support/qt_app.h"

namespace {

using namespace annual;
using testsupport::settle;

class InterestDate : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ensureApp();
        ResultWindowHooks hooks;
        hooks.calcRibit = [this](plat::Date d) { ribitDates_.push_back(d); };
        installResultScreens1to5(out_, std::make_shared<ResultUi>(out_, k_, std::move(hooks)));
    }
    void TearDown() override {
        out_.HideScreen();
        settle();
    }
    // Page 1 on screen and active, its date box empty and drawn.
    plat::ui::MaskedEdit* dateBox() {
        out_.GoPage(1);
        ResultForm* f = dynamic_cast<CMainScreen&>(out_.Main()).form();
        EXPECT_TRUE(testsupport::showActive(f->window()));
        settle();
        return f->edit("RibitDate");
    }

    ConstVarnel k_{yearValues2019()};
    NishumOutput out_;
    std::vector<plat::Date> ribitDates_;
    plat::sys::ScopedRecorder messages_;
};

// A click at the far right end of the empty box, then the eight digits: the
// interest is worked out to the date typed.
TEST_F(InterestDate, AClickAtTheFarEndOfTheEmptyBoxTypesTheDateFromTheDay) {
    plat::ui::MaskedEdit* box = dateBox();
    ASSERT_EQ(box->text8(), "  /  /    ");
    QTest::mouseClick(box, Qt::LeftButton, {}, testsupport::clickPoint(box, testsupport::ClickAt::FarEnd));
    settle();
    QTest::keyClicks(box, "15032020");
    EXPECT_EQ(box->text8(), "15/03/2020");
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    EXPECT_TRUE(messages_->shown().empty());
    ASSERT_EQ(ribitDates_.size(), 1u);
    EXPECT_EQ(ribitDates_[0], plat::DateSerial(2020, 3, 15));
}

// 03/10/3200 is refused as an impossible date is, and nothing is worked out.
TEST_F(InterestDate, AnInterestDateOfTheYear3200IsRefused) {
    plat::ui::MaskedEdit* box = dateBox();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, "03103200");
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last().text, "תאריך לא חוקי");
    EXPECT_EQ(messages_->last().title, "חישוב ריבית");
    EXPECT_TRUE(ribitDates_.empty());
    EXPECT_EQ(QApplication::focusWidget(), box);
}

}  // namespace
