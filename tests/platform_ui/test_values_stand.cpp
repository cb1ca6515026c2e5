// The check before an action: the window the action belongs to is checked
// whichever window is active, and an action refuses a value once however
// many of its steps check again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/sys/messages.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/form.h"
#include "platform/value/value.h"
#include "tests/support/qt_app.h"

using namespace plat::ui;
using plat::sys::ScopedRecorder;

namespace {

constexpr ControlSpec kPage[] = {
    {"N150", Ctl::Amount, 2280, 600, 1305, 255},
    {"dBirth", Ctl::Date, 2280, 1300, 1305, 255},
};

struct DatePage {
    testsupport::AppFirst app;
    FormBase form{9000, 6000};
    MaskedEdit* birth = nullptr;
    int checks = 0;
    DatePage() {
        form.build(kPage);
        birth = form.edit("dBirth");
        form.setCheck(birth, [this] {
            ++checks;
            const std::string t = birth->text8();
            if (t == "  /  /    " || plat::parseDate(t)) return true;
            plat::sys::show("תאריך לא חוקי", "סולרן", plat::sys::Icon::Warning);
            return false;
        });
    }
    // The page on screen with a date that does not exist left in its box.
    bool showWithABadDate() {
        if (!testsupport::showActive(&form)) return false;
        birth->setFocus(Qt::OtherFocusReason);
        birth->setBoxText("31/02/2015");
        return true;
    }
    void settle() { for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(); }
};

TEST(ValuesStand, TheWindowOfTheActionIsCheckedWhicheverWindowIsActive) {
    ScopedRecorder rec;
    DatePage p;
    ASSERT_TRUE(p.showWithABadDate());
    // Another window active over it (a dialog, a question's owner).
    QWidget other;
    ASSERT_TRUE(testsupport::showActive(&other));
    EXPECT_FALSE(valuesStand(&p.form));
    ASSERT_EQ(rec->shown().size(), 1u);
    EXPECT_EQ(rec->last().text, "תאריך לא חוקי");
    // Told of no window, the active one is checked: its own values stand.
    p.settle();
    EXPECT_TRUE(valuesStand());
    EXPECT_EQ(rec->shown().size(), 1u);
}

TEST(ValuesStand, AnActionRefusesAValueOnceHoweverManyOfItsStepsCheck) {
    ScopedRecorder rec;
    DatePage p;
    ASSERT_TRUE(p.showWithABadDate());
    // A command of two guarded steps, and a check nested in one of them.
    EXPECT_FALSE(valuesStand(&p.form));
    EXPECT_FALSE(valuesStand(&p.form));
    EXPECT_FALSE(valuesStand());
    EXPECT_EQ(rec->shown().size(), 1u);
    EXPECT_EQ(p.checks, 1);
    // The user's next action checks again: refused while the date stands,
    // let go once it is corrected.
    p.settle();
    EXPECT_FALSE(valuesStand(&p.form));
    EXPECT_EQ(rec->shown().size(), 2u);
    p.settle();
    p.birth->setBoxText("28/02/2015");
    EXPECT_TRUE(valuesStand(&p.form));
    EXPECT_EQ(rec->shown().size(), 2u);
}

}  // namespace
