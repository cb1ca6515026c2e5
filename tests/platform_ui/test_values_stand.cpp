// The check before an action refuses a value once an action, however many
// of its steps check again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/sys/messages.h"
#include "platform/ui/box_focus.h"
#include "platform/value/value.h"
#include "tests/support/qt_app.h"

using namespace plat::ui;
using plat::sys::ScopedRecorder;

namespace {

// A window with a date box whose check runs before the window's actions.
struct DatePage {
    testsupport::AppFirst app;
    QWidget form;
    QLineEdit* other = new QLineEdit(&form);
    QLineEdit* birth = new QLineEdit(&form);
    int checks = 0;
    DatePage() {
        form.resize(300, 100);
        birth->move(0, 40);
        checkBeforeActions(birth, [this] {
            ++checks;
            if (plat::parseDate(birth->text().toStdString())) return true;
            plat::sys::show("תאריך לא חוקי", "סולרן", plat::sys::Icon::Warning);
            return false;
        });
    }
    // The window on screen with a date that does not exist left in its box.
    bool showWithABadDate() {
        if (!testsupport::showActive(&form)) return false;
        birth->setFocus(Qt::OtherFocusReason);
        setBirth("31/02/2015");
        return true;
    }
    void setBirth(const char* text) { birth->setText(QString::fromLatin1(text)); }
    void settle() { for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(); }
};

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
    p.setBirth("28/02/2015");
    EXPECT_TRUE(valuesStand(&p.form));
    EXPECT_EQ(rec->shown().size(), 2u);
}

}  // namespace
