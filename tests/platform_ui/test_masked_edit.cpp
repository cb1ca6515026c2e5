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
