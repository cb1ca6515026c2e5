// The entry boxes: what Text reads with and without the focus, the presets of
// the amount, count and date boxes, and their length limits.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/ui/masked_edit.h"
#include "tests/support/qt_app.h"

using plat::ui::MaskedEdit;

namespace {

// A window with the box under test and a second box to move the focus to.
struct Window {
    testsupport::AppFirst app;
    QWidget top;
    MaskedEdit* box;
    QLineEdit* other;
    explicit Window(MaskedEdit::Kind kind) {
        auto* lay = new QVBoxLayout(&top);
        box = new MaskedEdit(kind, &top);
        other = new QLineEdit(&top);
        lay->addWidget(box);
        lay->addWidget(other);
    }
    bool show() { return testsupport::showActive(&top); }
    void type(const char* keys) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QString::fromUtf8(keys));
    }
    void leave() { other->setFocus(Qt::TabFocusReason); }
};

}  // namespace

TEST(MaskedEdit, EmptyDateBoxReadsAsItsMask) {
    Window w(MaskedEdit::Kind::Date);
    EXPECT_EQ(w.box->boxText(), QString("  /  /    "));
    w.box->setBoxText("01/02/2019");
    EXPECT_EQ(w.box->boxText(), QString("01/02/2019"));
    EXPECT_EQ(w.box->clipText(), QString("01022019"));
    w.box->setBoxText("  /  /    ");
    EXPECT_EQ(w.box->boxText(), QString("  /  /    "));
    EXPECT_EQ(w.box->clipText(), QString());
}

TEST(MaskedEdit, DateBoxTakesDigitsIntoTheMask) {
    Window w(MaskedEdit::Kind::Date);
    ASSERT_TRUE(w.show());
    w.type("31022019x");
    EXPECT_EQ(w.box->boxText(), QString("31/02/2019"));
    w.leave();
    EXPECT_EQ(w.box->boxText(), QString("31/02/2019"));  // a date the format cannot read shows as typed
}

TEST(MaskedEdit, AmountShowsTheDisplayFormatOnlyWithoutTheFocus) {
    Window w(MaskedEdit::Kind::Amount);
    ASSERT_TRUE(w.show());
    w.type("1234567");
    EXPECT_TRUE(w.box->editing());
    EXPECT_EQ(w.box->boxText(), QString("1234567"));
    w.leave();
    EXPECT_FALSE(w.box->editing());
    EXPECT_EQ(w.box->boxText(), QString("1,234,567"));
    EXPECT_EQ(w.box->text(), QString("1,234,567"));  // what the screen shows
    w.box->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w.box->boxText(), QString("1234567"));  // back to the typed form for editing
}

TEST(MaskedEdit, DisplayFormatLeavesTextsItCannotReadAndBlanks) {
    struct Case {
        const char* text;
        const char* format;
        const char* shown;
    } cases[] = {
        {"", "#,##0", ""},
        {"abc", "#,##0", "abc"},
        {"-1234", "#,##0", "-1,234"},
        {"1,234-", "#,##0", "-1,234"},
        {"1234567890", "#,##0", "1,234,567,890"},
        {"07", "0", "7"},
        {"1/2/2019", "dd/mm/yyyy", "01/02/2019"},
        {"  /  /    ", "dd/mm/yyyy", "  /  /    "},
    };
    testsupport::ensureApp();
    for (const auto& c : cases)
        EXPECT_EQ(MaskedEdit::applyFormat(QString::fromUtf8(c.text), c.format), QString::fromUtf8(c.shown))
            << c.text << " in " << c.format;
}

TEST(MaskedEdit, TypingStopsAtTheLimitButTheProgramsTextIsNotCut) {
    struct Case {
        MaskedEdit::Kind kind;
        const char* typed;
        const char* kept;
    } cases[] = {
        {MaskedEdit::Kind::Amount, "12345678901234", "123456789012"},
        {MaskedEdit::Kind::Count, "123", "12"},
    };
    for (const auto& c : cases) {
        Window w(c.kind);
        ASSERT_TRUE(w.show());
        w.type(c.typed);
        EXPECT_EQ(w.box->boxText(), QString(c.kept));
    }
    Window w(MaskedEdit::Kind::Amount);
    ASSERT_TRUE(w.show());
    w.box->setBoxText("1,234,567,890-");  // a formatted negative amount is longer than 12
    EXPECT_EQ(w.box->boxText(), QString("1,234,567,890-"));
    w.box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.box->boxText(), QString("1,234,567,890-"));
    w.leave();
    EXPECT_EQ(w.box->boxText(), QString("-1,234,567,890"));
}

namespace {

// Where a click lands in a date box: the middle of its text (which stands at
// the right), the far right end of the box, its far left end.
enum class Spot { Middle, RightEnd, LeftEnd };

QPoint at(const MaskedEdit* box, Spot s) {
    const QRect r = box->contentsRect();
    switch (s) {
    case Spot::Middle: return {r.right() - 2 - box->fontMetrics().horizontalAdvance(box->displayText()) / 2, r.center().y()};
    case Spot::RightEnd: return {r.right() - 1, r.center().y()};
    case Spot::LeftEnd: break;
    }
    return {r.left() + 1, r.center().y()};
}

const char* name(Spot s) { return s == Spot::Middle ? "middle" : s == Spot::RightEnd ? "right end" : "left end"; }

}  // namespace

// A click into an empty date box starts the typing at the day's first digit,
// wherever the click lands, with and without the focus already in the box.
TEST(MaskedEdit, AClickIntoAnEmptyDateBoxTypesTheDateFromItsStart) {
    for (bool focusedBefore : {false, true}) {
        for (Spot s : {Spot::Middle, Spot::RightEnd, Spot::LeftEnd}) {
            SCOPED_TRACE(std::string(name(s)) + (focusedBefore ? ", box had the focus" : ""));
            Window w(MaskedEdit::Kind::Date);
            w.box->setMinimumWidth(240);  // wider than its text, as on the forms
            ASSERT_TRUE(w.show());
            if (focusedBefore) w.box->setFocus(Qt::TabFocusReason);
            testsupport::settle();
            QTest::mouseClick(w.box, Qt::LeftButton, {}, at(w.box, s));
            testsupport::settle();
            EXPECT_TRUE(w.box->hasFocus());
            EXPECT_EQ(w.box->cursorPosition(), 0);
            QTest::keyClicks(w.box, "31032000");
            EXPECT_EQ(w.box->boxText(), QString("31/03/2000"));
        }
    }
}

// A double click into an empty date box selects nothing to type over: the
// digits still fill the date from the day.
TEST(MaskedEdit, ADoubleClickIntoAnEmptyDateBoxTypesTheDateFromItsStart) {
    for (Spot s : {Spot::Middle, Spot::RightEnd}) {
        SCOPED_TRACE(name(s));
        Window w(MaskedEdit::Kind::Date);
        w.box->setMinimumWidth(240);
        ASSERT_TRUE(w.show());
        testsupport::settle();
        QTest::mouseClick(w.box, Qt::LeftButton, {}, at(w.box, s));
        QTest::mouseDClick(w.box, Qt::LeftButton, {}, at(w.box, s));
        QTest::mouseRelease(w.box, Qt::LeftButton, {}, at(w.box, s));
        testsupport::settle();
        QTest::keyClicks(w.box, "31032000");
        EXPECT_EQ(w.box->boxText(), QString("31/03/2000"));
    }
}

// A click into a box that holds a date leaves the caret where it lands; in a
// half-typed date a click past the digits goes on from the first empty place.
TEST(MaskedEdit, AClickIntoATypedDateKeepsItsPlaceUpToTheTypedDigits) {
    Window w(MaskedEdit::Kind::Date);
    w.box->setMinimumWidth(240);
    ASSERT_TRUE(w.show());
    w.box->setBoxText("31/03/2000");
    testsupport::settle();
    QTest::mouseClick(w.box, Qt::LeftButton, {}, at(w.box, Spot::RightEnd));
    EXPECT_EQ(w.box->cursorPosition(), 10);
    QTest::mouseClick(w.box, Qt::LeftButton, {}, at(w.box, Spot::Middle));
    EXPECT_GT(w.box->cursorPosition(), 2);
    EXPECT_LT(w.box->cursorPosition(), 8);
    QTest::mouseClick(w.box, Qt::LeftButton, {}, at(w.box, Spot::LeftEnd));
    EXPECT_EQ(w.box->cursorPosition(), 0);

    w.box->setBoxText("31/0 /    ");
    testsupport::settle();
    QTest::mouseClick(w.box, Qt::LeftButton, {}, at(w.box, Spot::RightEnd));
    EXPECT_EQ(w.box->cursorPosition(), 4);
    QTest::keyClicks(w.box, "32000");
    EXPECT_EQ(w.box->boxText(), QString("31/03/2000"));
}

// The years a date box takes end at 1900 and 2099, both kept.
TEST(MaskedEdit, DateBoxesHoldTheYears1900To2099) {
    struct Case {
        const char* text;
        bool held;
    } cases[] = {
        {"01/01/1900", true}, {"31/12/2099", true},   {"31/03/2000", true},  {"31/12/1899", false},
        {"01/01/2100", false}, {"03/10/3200", false}, {"31/02/2019", false}, {"  /  /    ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MaskedEdit::isHeldDate(c.text), c.held) << c.text;
}

// A figure wider than the box at its size is drawn smaller, all its digits
// and its sign shown, and at the box's size again once a shorter one comes;
// a face given to the box is its new size.
TEST(MaskedEdit, AFigureTooWideForTheBoxIsDrawnSmallerAndBackAtItsSize) {
    Window w(MaskedEdit::Kind::Amount);
    w.box->setFixedWidth(70);
    QFont f = w.box->font();
    f.setPointSizeF(9.75);
    w.box->setFont(f);
    testsupport::settle();
    w.box->setBoxText(QStringLiteral("-2,147,483,647.99"));
    testsupport::settle();
    EXPECT_LT(w.box->font().pointSizeF(), 9.75);
    EXPECT_GE(w.box->font().pointSizeF(), 5.0);
    EXPECT_LE(QFontMetrics(w.box->font()).horizontalAdvance(w.box->displayText()), w.box->contentsRect().width());
    w.box->setBoxText(QStringLiteral("12"));
    testsupport::settle();
    EXPECT_DOUBLE_EQ(w.box->font().pointSizeF(), 9.75);
    f.setPointSizeF(12);
    w.box->setFont(f);
    EXPECT_DOUBLE_EQ(w.box->font().pointSizeF(), 12);
}
