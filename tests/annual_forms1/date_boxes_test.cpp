// The date boxes of page 1 as a user fills them with the mouse: a click
// anywhere into an empty box, then the eight digits of the date; and the
// years a date may have.
#include <QApplication>
#include <QTest>

#include "forms_fixture.h"
#include "platform/ui/masked_edit.h"
#include "platform/value/value.h"

namespace formstest {
namespace {

using plat::sys::Icon;

using testsupport::ClickAt;

struct DateBoxes : FormsTest {
    // Clicks into the box at the point and types the keys there.
    void clickAndType(const std::string& name, QPoint at, const char* keys) {
        plat::ui::MaskedEdit* b = box(name);
        settle();  // drawn, as the user sees it before clicking
        QTest::mouseClick(b, Qt::LeftButton, {}, at);
        settle();
        ASSERT_EQ(focused(), name);
        QTest::keyClicks(b, keys);
    }
};

// The filing date and a birth date take the date typed after a click at the
// middle or at the far end of the empty box, and the page keeps it.
TEST_F(DateBoxes, AClickAnywhereIntoAnEmptyBoxTypesTheDateFromTheDay) {
    for (const ClickAt at : {ClickAt::Middle, ClickAt::FarEnd}) {
        for (const char* name : {"VarnelDate", "BirthDateM"}) {
            SCOPED_TRACE(std::string(name) + (at == ClickAt::Middle ? " middle" : " far end"));
            n.Pratim().VarnelDate = plat::Date{};
            n.Pratim().BirthDateM = plat::Date{};
            n.ShowScreen();
            ASSERT_EQ(box(name)->text8(), "  /  /    ");
            clickAndType(name, testsupport::clickPoint(box(name), at), "31032000");
            EXPECT_EQ(box(name)->text8(), "31/03/2000");
            key(Qt::Key_Tab);
            EXPECT_TRUE(shown().empty()) << last().text;
            key(Qt::Key_PageDown);
            ASSERT_EQ(n.CurrentPage(), 2);
            EXPECT_EQ(name == std::string("VarnelDate") ? n.Pratim().VarnelDate : n.Pratim().BirthDateM,
                      plat::DateSerial(2000, 3, 31));
            n.GoPage(1);
        }
    }
}

// A real date of a year no return holds is refused at its box as a date that
// does not exist is; the stored date stays.
TEST_F(DateBoxes, AYearBeyond2099OrBefore1900IsRefusedAtTheBox) {
    for (const char* typed : {"03103200", "01012100", "31121899"}) {
        SCOPED_TRACE(typed);
        messages->clear();
        n.Pratim().VarnelDate = plat::DateSerial(2020, 4, 30);
        n.ShowScreen();
        type("VarnelDate", typed);
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(last().text, "תאריך לא חוקי");
        EXPECT_EQ(last().title, "סולרן");
        EXPECT_EQ(last().icon, Icon::Warning);
        EXPECT_EQ(focused(), "VarnelDate");
        key(Qt::Key_PageDown);
        EXPECT_EQ(n.CurrentPage(), 1);
        EXPECT_EQ(n.Pratim().VarnelDate, plat::DateSerial(2020, 4, 30));
    }
}

// The first and the last day of the years held open and pass the check.
TEST_F(DateBoxes, DatesOf1900And2099OpenAndPass) {
    n.Pratim().BirthDateM = plat::DateSerial(1900, 1, 1);
    n.Pratim().VarnelDate = plat::DateSerial(2099, 12, 31);
    n.ShowScreen();
    EXPECT_EQ(box("BirthDateM")->text8(), "01/01/1900");
    EXPECT_EQ(box("VarnelDate")->text8(), "31/12/2099");
    type("BirthDateM", "01011900");
    type("VarnelDate", "31122099");
    EXPECT_TRUE(shown().empty()) << last().text;
    key(Qt::Key_PageDown);
    EXPECT_EQ(n.CurrentPage(), 2);
    EXPECT_EQ(n.Pratim().BirthDateM, plat::DateSerial(1900, 1, 1));
    EXPECT_EQ(n.Pratim().VarnelDate, plat::DateSerial(2099, 12, 31));
}

}  // namespace
}  // namespace formstest
