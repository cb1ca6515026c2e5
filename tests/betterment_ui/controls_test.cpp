/*
 * Tests the deal's masked and text input boxes in a shown window. Each test types through
 * typeAndLeave, which sets the inner editor's text and moves the focus to a plain line edit, so
 * the box's check runs as the focus leaves. A refused text shows a recorded warning and keeps the
 * focus in the box, which typeAndLeave reports as false. Further tests switch the masked box's
 * input type, set its numeric scale and check text alignment in a right-to-left box.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

#include "betterment/deal/ui/zrvControls.h"
#include "platform/sys/messages.h"
#include "tests/support/qt_app.h"

namespace betterment {
namespace {

// A window with a field under test and a second box to move the focus to.
struct Fields : ::testing::Test, testsupport::AppFirst {
    // Declared first, so the window exists before the boxes parented to it are created, and it
    // deletes them when it goes.
    QWidget w;
    zrvMask* amount = new zrvMask(&w);
    zrvMask* date = new zrvMask(&w);
    zrvText* id = new zrvText(&w);
    QLineEdit* other = new QLineEdit(&w);
    plat::sys::ScopedRecorder rec;
    Fields() {
        auto* l = new QVBoxLayout(&w);
        for (QWidget* c : {static_cast<QWidget*>(amount), static_cast<QWidget*>(date), static_cast<QWidget*>(id),
                           static_cast<QWidget*>(other)})
            l->addWidget(c);
        date->setInputType(zrvMask::Date);
        id->setInputType(zrvText::Numeric);
        // The window is shown and made active, so focus changes are real and the boxes' leave
        // checks run.
        testsupport::showActive(&w);
    }
    // Types into a field and leaves it with Tab; true when the focus moved on.
    bool typeAndLeave(QWidget* box, const QString& text) {
        box->setFocus();
        QApplication::processEvents();
        // Sets the inner editor's text directly, without key events.
        if (auto* m = qobject_cast<zrvMask*>(box)) m->msk->setBoxText(text);
        if (auto* t = qobject_cast<zrvText*>(box)) t->txt->setText(text);
        other->setFocus(Qt::TabFocusReason);
        // Several event passes let the focus-out handling finish and any warning be shown.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        return other->hasFocus();
    }
};

TEST_F(Fields, AmountsShowTheirFormatAndBadTextsKeepTheFocus) {
    EXPECT_TRUE(typeAndLeave(amount, "1234.5"));
    // A valid amount is redisplayed with a thousands separator and two decimals.
    EXPECT_EQ(amount->Text(), "1,234.50");
    EXPECT_TRUE(rec->shown().empty());
    EXPECT_FALSE(typeAndLeave(amount, "abc"));
    ASSERT_EQ(rec->shown().size(), 1u);
    EXPECT_EQ(rec->last().text, "מספר לא תקין. נא להזין ספרות");
    EXPECT_EQ(rec->last().title, "נתון שגוי");
    EXPECT_EQ(rec->last().icon, plat::sys::Icon::Warning);
    EXPECT_EQ(amount->Text(), "abc");
    // A refused text stays as typed, and its value reads as a 16-bit zero.
    EXPECT_EQ(amount->Value(), plat::Variant(int16_t{0}));
}

TEST_F(Fields, DatesAreCheckedAsDates) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"31/02/2020", false}, {"29/02/2020", true}, {"  /  /    ", true}};
    for (const Case& c : cases) {
        rec->clear();
        EXPECT_EQ(typeAndLeave(date, c.text), c.ok) << c.text;
        if (!c.ok) { EXPECT_EQ(rec->last().text, "תאריך לא תקין. נא להזין תאריך בתקין בצורה (DD/MM/YYYY)"); }
    }
    // The empty mask from the last case reads as zero. A valid date reads as its date serial.
    EXPECT_EQ(date->Value(), plat::Variant(int16_t{0}));
    date->setText("29/02/2020");
    EXPECT_EQ(date->Value(), plat::Variant(plat::DateSerial(2020, 2, 29)));
}

TEST_F(Fields, NumericTextTakesDigitsOnly) {
    EXPECT_FALSE(typeAndLeave(id, "12a"));
    EXPECT_EQ(rec->last().text, "ערך לא תקין, נא להזין ספרות בלבד");
    rec->clear();
    EXPECT_TRUE(typeAndLeave(id, "   "));
    EXPECT_TRUE(rec->shown().empty());
}

TEST_F(Fields, InputTypeOfTheMaskedBox) {
    amount->setText("12");
    // 3 is not an input type, so a message is shown and the type and text stay as they were.
    amount->setInputType(3);
    EXPECT_EQ(rec->last().text, "Input type for zrvMask can be Numeric or Date");
    EXPECT_EQ(amount->InputType(), zrvMask::Numeric);
    EXPECT_EQ(amount->Text(), "12");
    amount->setInputType(zrvMask::Numeric);
    // Setting the input type empties the text, even when the type is unchanged.
    EXPECT_EQ(amount->Text(), "");
    amount->setNumericScale(0);
    // A scale of zero gives a format with no decimal places.
    EXPECT_EQ(amount->msk->format(), "#,##0");
}

// The text's side in the box, seen on screen: a Hebrew text box starts right
// aligned, and left and right keep their meaning in a right-to-left box.
TEST_F(Fields, TextBoxAlignment) {
    auto seen = [this] {
        // visualAlignment turns left or right into the side actually seen under the box's layout
        // direction, so the check is of the screen, not of the flag.
        const Qt::Alignment a = QStyle::visualAlignment(id->txt->layoutDirection(), id->txt->alignment());
        return a & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(id->Alignment(), zrvText::AlignRight);
    EXPECT_TRUE(seen() & Qt::AlignRight);
    id->setAlignment(zrvText::AlignLeft);
    EXPECT_EQ(id->Alignment(), zrvText::AlignLeft);
    EXPECT_TRUE(seen() & Qt::AlignLeft);
    id->setAlignment(zrvText::AlignCenter);
    EXPECT_TRUE(seen() & Qt::AlignHCenter);
}

}  // namespace
}  // namespace betterment
