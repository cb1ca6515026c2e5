// An error that escapes what an event started is shown under the program's
// title, and the program goes on with its window and what was typed in it.
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "lib/ui/Guarded.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "tests/support/real_display.h"

namespace {

TEST(LastNet, AnErrorEscapingAHandlerIsShownAndTheWindowStays) {
    REQUIRE_REAL_DISPLAY();
    ASSERT_NE(dynamic_cast<lib::ui::Application*>(qApp), nullptr);
    plat::sys::ScopedRecorder rec;
    lib::ui::setProgramTitle("סולרן");
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* box = new QLineEdit;
    auto* button = new QPushButton("חשב");
    layout->addWidget(box);
    layout->addWidget(button);
    int clicks = 0;
    // A handler that guards nothing: the error reaches the event loop.
    QObject::connect(button, &QPushButton::clicked, [&clicks] {
        ++clicks;
        throw plat::NumberedError(13, "Type mismatch");
    });
    w.resize(300, 120);
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w));
    box->setFocus();
    ASSERT_TRUE(testsupport::realType("1234"));
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(testsupport::realClick(button, button->rect().center()));
        testsupport::actionOver();
        EXPECT_EQ(clicks, round);
        ASSERT_EQ(rec->shown().size(), static_cast<size_t>(round));
        EXPECT_EQ(rec->last().title, "סולרן");
        EXPECT_NE(rec->last().text.find("13"), std::string::npos) << rec->last().text;
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(box->text(), "1234");
    }
}

}  // namespace
