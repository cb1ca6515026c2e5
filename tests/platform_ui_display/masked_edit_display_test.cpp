// A date box clicked with the real mouse on a desktop with a window manager:
// the click takes the focus from the box that had it, and the digits typed on
// the real keyboard fill the date from the day wherever the click landed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/masked_edit.h"
#include "tests/support/real_display.h"

using plat::ui::MaskedEdit;

TEST(MaskedEditOnDisplay, AClickIntoAnEmptyDateBoxTakesTheFocusAndTypesFromTheDay) {
    REQUIRE_REAL_DISPLAY();
    for (auto at : {testsupport::ClickAt::Middle, testsupport::ClickAt::FarEnd}) {
        SCOPED_TRACE(at == testsupport::ClickAt::Middle ? "middle" : "far end");
        QWidget top;
        auto* lay = new QVBoxLayout(&top);
        auto* other = new QLineEdit(&top);
        auto* box = new MaskedEdit(MaskedEdit::Kind::Date, &top);
        box->setMinimumWidth(240);
        lay->addWidget(other);
        lay->addWidget(box);
        ASSERT_TRUE(testsupport::showActiveOnDisplay(&top));
        other->setFocus(Qt::TabFocusReason);
        testsupport::pause();
        ASSERT_TRUE(testsupport::realClick(box, testsupport::clickPoint(box, at)));
        EXPECT_TRUE(box->hasFocus());
        EXPECT_FALSE(other->hasFocus());
        ASSERT_TRUE(testsupport::realType("31032000"));
        EXPECT_EQ(box->boxText(), QString("31/03/2000"));
    }
}
