// A control widened into the free room beside it on its row: it takes the
// room up to a gap short of the next text as drawn (not the label's whole
// box) and of any other control, never beyond its container, and never
// narrows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "platform/ui/free_room.h"
#include "tests/support/qt_app.h"

namespace {

using plat::ui::kGrowGap;
using plat::ui::widenedIntoFreeRoom;

TEST(FreeRoom, AControlWidensUpToAGapShortOfWhatStandsBesideIt) {
    testsupport::ensureApp();
    QWidget form;
    form.setLayoutDirection(Qt::RightToLeft);
    form.resize(400, 100);
    auto* list = new QComboBox(&form);
    list->setGeometry(150, 10, 80, 20);
    // On the right a label whose text is drawn at its right end: the blank
    // left part of its box is free room.
    auto* code = new QLabel(QStringLiteral("181:"), &form);
    code->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    code->setGeometry(240, 10, 100, 20);
    const int text = code->fontMetrics().horizontalAdvance(code->text()) + 1;
    // On the left a control, and a label on another row that does not count.
    auto* other = new QComboBox(&form);
    other->setGeometry(20, 10, 60, 20);
    auto* below = new QLabel(QStringLiteral("שורה אחרת"), &form);
    below->setGeometry(0, 50, 400, 20);
    form.show();

    const int textLeft = code->x() + code->contentsRect().right() - text + 1;
    const struct {
        int wanted;
        int left, right;  // what the list takes
    } cases[] = {
        {80, 150, 229},                                        // no wider: stays
        {100, 150, 249},                                       // first to the right
        {400, other->geometry().right() + 1 + kGrowGap, textLeft - 1 - kGrowGap},  // as far as there is room
        {40, 150, 229},                                        // never narrower
    };
    for (const auto& c : cases) {
        const QRect r = widenedIntoFreeRoom(list, c.wanted);
        EXPECT_EQ(r.left(), c.left) << c.wanted;
        EXPECT_EQ(r.right(), c.right) << c.wanted;
        EXPECT_EQ(r.top(), 10);
        EXPECT_EQ(r.height(), 20);
    }
}

}  // namespace
