// The field checks on leaving a box, the general message and the placing of a
// result label.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "taxreturn/ui/FieldChecks.h"
#include "platform/ui/form.h"
#include "platform/ui/masked_edit.h"
#include "platform/sys/messages.h"
#include "tests/support/qt_app.h"

namespace fieldchecks_test {
namespace {

using testsupport::ensureApp;
// Runs the events that are waiting (keys reach a form after the key event).
void settle() { testsupport::settle(4); }

namespace mf = taxreturn::mdlFunction;
using plat::ui::Ctl;
using plat::ui::MaskedEdit;

// Each case types a text into a fresh box of its kind and runs the matching check, which returns
// whether the text passes. Passing texts are rewritten in their display form, as "1/3/2019"
// becomes "01/03/2019". Failing texts stay as typed and raise one warning. The amount cases sit on
// both edges of the signed 32-bit range.
TEST(FieldChecks, AGoodTextTakesItsDisplayFormAndABadOneIsKeptAndReported) {
    ensureApp();
    struct Case {
        MaskedEdit::Kind kind;
        bool (*check)(MaskedEdit&);
        const char* typed;
        bool ok;
        const char* after;    // the box's text after the check
        const char* message;  // the message of a bad text
    };
    const Case cases[] = {
        {MaskedEdit::Kind::Amount, &mf::CheckSum, "1234567", true, "1,234,567", nullptr},
        {MaskedEdit::Kind::Amount, &mf::CheckSum, "", true, "", nullptr},
        {MaskedEdit::Kind::Amount, &mf::CheckSum, " ", false, " ", "סכום לא חוקי"},
        {MaskedEdit::Kind::Amount, &mf::CheckSum, "2147483648", false, "2147483648", "סכום לא חוקי"},
        // The lowest amount passes and takes the amount format; one below it is refused.
        {MaskedEdit::Kind::Amount, &mf::CheckSum, "-2147483648", true, "-2,147,483,648", nullptr},
        {MaskedEdit::Kind::Amount, &mf::CheckSum, "-2147483649", false, "-2147483649", "סכום לא חוקי"},
        {MaskedEdit::Kind::Count, &mf::CheckNumber, "12", true, "12", nullptr},
        {MaskedEdit::Kind::Count, &mf::CheckNumber, "2.5", false, "2.5", "מספר לא חוקי"},
        {MaskedEdit::Kind::Date, &mf::CheckDate, "31/02/2019", false, "31/02/2019", "תאריך לא חוקי"},
        {MaskedEdit::Kind::Date, &mf::CheckDate, "1/3/2019", true, "01/03/2019", nullptr},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the message count below covers only that case.
        plat::sys::ScopedRecorder rec;
        MaskedEdit box(c.kind);
        box.setBoxText(QString::fromUtf8(c.typed));
        EXPECT_EQ(c.check(box), c.ok) << c.typed;
        EXPECT_EQ(box.text8(), c.after) << c.typed;
        // A passing text, the empty one included, must show no message at all.
        if (!c.message) {
            EXPECT_TRUE(rec->shown().empty()) << c.typed;
            continue;
        }
        // ASSERT stops this case before last() is read when no message was recorded.
        ASSERT_EQ(rec->shown().size(), 1u) << c.typed;
        EXPECT_EQ(rec->last().text, c.message);
        EXPECT_EQ(rec->last().title, "סולרן");
        EXPECT_EQ(rec->last().icon, plat::sys::Icon::Warning);
    }
}

// Leaving a bad date by Tab must report it once, hold the focus in the box and hide the window
// named "frmPrint".
TEST(FieldChecks, ABadDateLeftByTabKeepsTheFocusAndClosesThePrintDialog) {
    ensureApp();
    plat::sys::ScopedRecorder rec;
    plat::ui::FormBase form(4000, 2000);
    const plat::ui::ControlSpec controls[] = {
        {"Date1", Ctl::Date, 100, 100, 1200, 300},
        {"Sum1", Ctl::Amount, 100, 600, 1200, 300},
    };
    form.build(controls);
    // The check runs when the focus leaves "Date1"; returning false is what keeps the focus there.
    form.setCheck("Date1", [&] { return mf::CheckDate(*form.edit("Date1")); });
    QWidget printDialog;
    printDialog.setObjectName("frmPrint");
    printDialog.show();

    form.show();
    form.activateWindow();
    // Key clicks and focus only reach the form once its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.edit("Date1")->setFocus();
    // Only digits are typed; the box's mask supplies the slashes seen in the expected text.
    QTest::keyClicks(form.edit("Date1"), "31022019");
    QTest::keyClick(form.edit("Date1"), Qt::Key_Tab);
    // The check runs after the Tab event, so waiting events must run before the asserts.
    settle();

    ASSERT_EQ(rec->shown().size(), 1u);
    EXPECT_EQ(rec->last().text, "תאריך לא חוקי");
    EXPECT_EQ(QApplication::focusWidget(), form.edit("Date1"));
    EXPECT_EQ(form.edit("Date1")->text8(), "31/02/2019");
    EXPECT_FALSE(printDialog.isVisible());
}

// A visible label is moved down to the given height divided by 15, with x kept: 1500 gives y 100
// and 300 gives y 20.
TEST(FieldChecks, ShowLabelPlacesShowsOrOnlyHides) {
    ensureApp();
    QWidget parent;
    QLabel label("כותרת", &parent);
    label.move(20, 10);

    // The caption "NONE" leaves the label's own text in place.
    mf::ShowLabel(label, 1500, true, "NONE");  // keeps the form's caption
    EXPECT_EQ(label.text(), QString("כותרת"));
    EXPECT_EQ(label.pos(), QPoint(20, 100));
    EXPECT_FALSE(label.isHidden());

    // When the label is hidden, neither its position nor its caption changes.
    mf::ShowLabel(label, 3000, false, "אחר");  // hidden: place and caption stay
    EXPECT_TRUE(label.isHidden());
    EXPECT_EQ(label.text(), QString("כותרת"));
    EXPECT_EQ(label.pos(), QPoint(20, 100));

    mf::ShowLabel(label, 300, true, "סה\"כ");
    EXPECT_EQ(label.text(), QString("סה\"כ"));
    EXPECT_EQ(label.pos(), QPoint(20, 20));
}

}  // namespace
}  // namespace fieldchecks_test
