// The form base: placing a table of controls, Enter walking the tab order, page
// keys going to the page-flip handler once, and the checks run when a box is left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

#include "platform/sys/messages.h"
#include "platform/ui/form.h"
#include "platform/value/value.h"
#include "tests/support/qt_app.h"

using namespace plat::ui;
using plat::sys::ScopedRecorder;

namespace {

constexpr ControlSpec kPage[] = {
    {"lblTitle", Ctl::Label, 6630, 0, 2250, 255, "ג. הכנסות מיגיעה אישית", looks::title},
    {"Line1", Ctl::Line, 120, 100, 8760, 0, {}, looks::rule},
    {"N150", Ctl::Amount, 2280, 600, 1305, 255},
    {"lbl150", Ctl::Label, 3600, 600, 495, 255, "150:", looks::code},
    {"N170", Ctl::Amount, 120, 600, 1305, 255},
    {"N250", Ctl::Amount, 2280, 950, 1305, 255},
    {"dBirth", Ctl::Date, 2280, 1300, 1305, 255},
    {"dOther", Ctl::Date, 120, 1300, 1305, 255},
    {"fraSort", Ctl::Frame, 3000, 3840, 1215, 855, "מיין ע\"פ"},
    {"NameSort", Ctl::Option, 120, 240, 975, 195, "שם", {}, "fraSort"},
    {"IDSort", Ctl::Option, 240, 480, 855, 195, "ת.ז.", {}, "fraSort"},
};

// A date check as the pages do it: blank or a real date, else the message.
bool dateCheck(MaskedEdit* box) {
    const std::string t = box->text8();
    if (t == "  /  /    " || plat::parseDate(t)) return true;
    plat::sys::show("תאריך לא חוקי", "סולרן", plat::sys::Icon::Warning);
    return false;
}

struct PageForm {
    testsupport::AppFirst app;
    FormBase form{9000, 6000};
    std::vector<std::pair<int, int>> keys;
    PageForm() {
        form.build(kPage);
        form.setKeyDownHandler([this](int code, int shift) { keys.emplace_back(code, shift); });
    }
    bool show() { return testsupport::showActive(&form); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    void settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }
};

}  // namespace

TEST(FormBase, PlacesRowsAsGivenInPixelsAndFindsControlsByName) {
    PageForm p;
    EXPECT_EQ(p.form.size(), QSize(600, 400));
    EXPECT_EQ(p.form.control("N150")->geometry(), QRect(152, 40, 87, 17));
    EXPECT_EQ(p.form.edit("N150")->limit(), 12);
    EXPECT_EQ(p.form.label("lbl150")->text(), QString("150:"));
    EXPECT_TRUE(p.form.label("lbl150")->font().bold());
    // Controls inside a frame are placed inside it and grouped by it.
    EXPECT_EQ(p.form.option("IDSort")->parentWidget(), p.form.frame("fraSort"));
    EXPECT_EQ(p.form.option("IDSort")->geometry(), QRect(16, 32, 57, 13));
    auto* rule = p.form.line("Line1");
    EXPECT_EQ(rule->from(), QPoint(8, 7));
    EXPECT_EQ(rule->to(), QPoint(592, 7));
    EXPECT_EQ(p.form.find("nothing"), nullptr);
    EXPECT_THROW(p.form.control("nothing"), plat::NumberedError);
    EXPECT_THROW(p.form.edit("lbl150"), plat::NumberedError);  // a label is not a box
}

TEST(FormBase, MirroredPlacementReflectsFromTheRightEdge) {
    testsupport::ensureApp();
    FormBase form(9000, 6000, nullptr, FormBase::Placement::Mirrored);
    form.build(kPage);
    EXPECT_EQ(form.control("N150")->geometry(), QRect(600 - 152 - 87, 40, 87, 17));
    // inside a frame: from the frame's right edge
    EXPECT_EQ(form.option("NameSort")->geometry().x(), 81 - 8 - 65);
}

TEST(FormBase, EnterAndTabWalkTheTabOrder) {
    PageForm p;
    p.form.setTabOrder({"N250", "N150", "N170", "dBirth"});  // not the table's order
    ASSERT_TRUE(p.show());
    EXPECT_EQ(p.focused(), p.form.control("N250"));  // the first stop has the focus on showing
    p.form.control("N150")->setFocus();
    QTest::keyClick(p.focused(), Qt::Key_Return);
    EXPECT_EQ(p.focused(), p.form.control("N170"));
    QTest::keyClick(p.focused(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(p.focused(), p.form.control("dBirth"));
    QTest::keyClick(p.focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(p.focused(), p.form.control("N170"));
    QTest::keyClick(p.focused(), Qt::Key_Tab);
    EXPECT_EQ(p.focused(), p.form.control("dBirth"));
    // The option group is one stop: the chosen option, then back round to the first box.
    p.form.option("IDSort")->setChecked(true);
    p.form.control("dOther")->setFocus();
    QTest::keyClick(p.focused(), Qt::Key_Return);
    EXPECT_EQ(p.focused(), p.form.control("IDSort"));
    QTest::keyClick(p.focused(), Qt::Key_Return);
    EXPECT_EQ(p.focused(), p.form.control("N250"));
    p.settle();
    EXPECT_TRUE(std::count(p.keys.begin(), p.keys.end(), std::pair{13, 0}) >= 3);  // Enter reaches the handler too
}

TEST(FormBase, PageKeysGoToTheHandlerOncePerPress) {
    PageForm p;
    ASSERT_TRUE(p.show());
    p.form.edit("N150")->setBoxText("12");
    QTest::keyClick(p.focused(), Qt::Key_PageDown);
    EXPECT_TRUE(p.keys.empty());  // handed over after the key event, not inside it
    p.settle();
    EXPECT_EQ(p.keys, (std::vector<std::pair<int, int>>{{34, 0}}));

    p.keys.clear();
    p.form.setFocus();  // no box has the focus: the form itself sees the key
    QTest::keyClick(&p.form, Qt::Key_PageUp, Qt::ShiftModifier);
    p.settle();
    // The Shift key itself is a key press of its own (code 16), as the page keys' handler expects.
    EXPECT_EQ(p.keys, (std::vector<std::pair<int, int>>{{16, 1}, {33, 1}}));
    EXPECT_EQ(p.form.edit("N150")->boxText(), QString("12"));
}

TEST(FormBase, TheHandlerMayTakeTheFormDown) {
    testsupport::ensureApp();
    auto* form = new FormBase(9000, 6000);
    form->build(kPage);
    form->setKeyDownHandler([form](int code, int) {
        if (code == 34) delete form;
    });
    ASSERT_TRUE(testsupport::showActive(form));
    QPointer<FormBase> alive(form);
    form->edit("N150")->setFocus();
    QTest::keyClick(form->edit("N150"), Qt::Key_PageDown);
    QCoreApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
}

TEST(FormBase, ABadDateKeepsTheFocusAndShowsTheMessage) {
    ScopedRecorder rec;
    PageForm p;
    auto* birth = p.form.edit("dBirth");
    p.form.setCheck("dBirth", [birth] { return dateCheck(birth); });
    ASSERT_TRUE(p.show());
    birth->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(birth, "31022019");
    QTest::keyClick(birth, Qt::Key_Return);
    p.settle();
    EXPECT_EQ(p.focused(), birth);
    ASSERT_EQ(rec->shown().size(), 1u);
    EXPECT_EQ(rec->last().text, "תאריך לא חוקי");
    EXPECT_EQ(rec->last().title, "סולרן");
    EXPECT_EQ(birth->boxText(), QString("31/02/2019"));  // the box keeps the bad text

    // Corrected, the same move goes on.
    birth->selectAll();
    QTest::keyClicks(birth, "28022019");
    QTest::keyClick(birth, Qt::Key_Return);
    p.settle();
    EXPECT_EQ(p.focused(), p.form.control("dOther"));
    EXPECT_EQ(rec->shown().size(), 1u);
}

TEST(FormBase, TwoBadBoxesDoNotBounceTheFocusBetweenThem) {
    ScopedRecorder rec;
    PageForm p;
    auto* a = p.form.edit("dBirth");
    auto* b = p.form.edit("dOther");
    int checksA = 0, checksB = 0;
    p.form.setCheck(a, [&] { ++checksA; return dateCheck(a); });
    p.form.setCheck(b, [&] { ++checksB; return dateCheck(b); });
    b->setBoxText("99/99/2019");  // left bad by a page key before
    a->setBoxText("31/02/2019");
    ASSERT_TRUE(p.show());
    a->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(a, Qt::Key_Tab);
    for (int i = 0; i < 5; ++i) p.settle();
    EXPECT_EQ(p.focused(), a);
    EXPECT_EQ(checksA, 1);
    EXPECT_EQ(checksB, 0);  // putting the focus back checks nothing
    EXPECT_EQ(rec->shown().size(), 1u);
}

TEST(FormBase, CheckOfTheFocusedBoxBeforeLeavingThePage) {
    ScopedRecorder rec;
    PageForm p;
    auto* birth = p.form.edit("dBirth");
    p.form.setCheck(birth, [birth] { return dateCheck(birth); });
    ASSERT_TRUE(p.show());
    EXPECT_TRUE(p.form.checkFocused());  // N150 has no check

    birth->setFocus(Qt::OtherFocusReason);
    birth->setBoxText("31/02/2019");
    EXPECT_FALSE(p.form.checkFocused());
    EXPECT_EQ(p.focused(), birth);
    EXPECT_EQ(rec->shown().size(), 1u);

    birth->setBoxText("28/02/2019");
    EXPECT_TRUE(p.form.checkFocused());
}

TEST(FormBase, NoCheckWhileSuspendedOrWhenAMenuTakesTheKeyboard) {
    ScopedRecorder rec;
    PageForm p;
    auto* birth = p.form.edit("dBirth");
    p.form.setCheck(birth, [birth] { return dateCheck(birth); });
    ASSERT_TRUE(p.show());
    birth->setFocus(Qt::OtherFocusReason);
    birth->setBoxText("31/02/2019");

    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(birth, &popup);
    p.settle();
    EXPECT_TRUE(rec->shown().empty());

    p.form.setChecksSuspended(true);
    p.form.edit("N150")->setFocus(Qt::TabFocusReason);
    p.settle();
    EXPECT_TRUE(rec->shown().empty());
    EXPECT_EQ(p.focused(), p.form.control("N150"));
}

// A box showing a figure too wide for it at its size draws it smaller, a
// quarter point at a time, until every digit and the sign are seen; a figure
// that fits again is drawn at the box's own size.
TEST(FormBase, ABoxDrawsAFigureTooWideForItSmaller) {
    testsupport::ensureApp();
    QLineEdit box;
    box.setFrame(false);
    box.resize(90, 20);
    QFont f("Arial");
    f.setPointSizeF(12);
    setDesignFont(&box, f);
    // As the box lays its text out: its contents less two pixels each side
    // hold the text, the cursor and a pixel beside it, and the widest bearings
    // of the face (with less the box scrolls the text and cuts its first digit).
    const int room = box.contentsRect().width() - 4;
    const auto need = [](const QFont& at, const QString& text) {
        const QFontMetrics fm(at);
        return fm.horizontalAdvance(text) + std::max(0, -fm.minLeftBearing()) +
               std::max(0, -fm.minRightBearing()) + 2;
    };
    for (const char* figure : {"9,999,999,999,999", "-999,999,999,999"}) {
        SCOPED_TRACE(figure);
        box.setText(figure);
        fitBoxText(&box);
        EXPECT_LT(box.font().pointSizeF(), 12);
        EXPECT_LE(need(box.font(), box.text()), room);
        QFont larger = box.font();
        larger.setPointSizeF(larger.pointSizeF() + 0.25);
        EXPECT_GT(need(larger, box.text()), room);
    }
    box.setText("1,234");
    fitBoxText(&box);
    EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 12);
}
