// The date fields of a deal as a user fills them with the mouse: a click
// anywhere into an empty field, then the eight digits of the date; and the
// years a deal's date may have.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "betterment/deal/ui/zrvControls.h"
#include "platform/value/value.h"
#include "tests/betterment_ui/forms_fixture.h"

namespace betterment {
namespace {

using testsupport::settle;

const char* const kBadDate = "תאריך לא תקין. נא להזין תאריך בתקין בצורה (DD/MM/YYYY)";

struct DateFields : uitest::Forms {
    zrvMask* field(const char* name) { return qobject_cast<zrvMask*>(control(name)); }
    // Clicks into the field at its middle or its far right end and types the
    // keys; `again`: the field had the focus before the click.
    void clickAndType(const char* name, testsupport::ClickAt at, bool again, const char* keys) {
        zrvMask* f = field(name);
        ASSERT_NE(f, nullptr) << name;
        if (again) f->setFocus(Qt::TabFocusReason);
        settle();  // drawn, as the user sees it before clicking
        QTest::mouseClick(f->msk, Qt::LeftButton, {}, testsupport::clickPoint(f->msk, at));
        settle();
        ASSERT_EQ(focused(), name);
        QTest::keyClicks(f->msk, keys);
    }
};

// The sale date and a purchase date read the date typed after a click at the
// middle or at the far end of the empty field, whether the click brought the
// focus or the field had it already; leaving it, the field passes.
TEST_F(DateFields, AClickAnywhereIntoAnEmptyFieldTypesTheDateFromTheDay) {
    for (bool again : {false, true}) {
        for (const testsupport::ClickAt at : {testsupport::ClickAt::Middle, testsupport::ClickAt::FarEnd}) {
            for (const char* name : {"sS2_S_DATE", "sS2_B1_DATE"}) {
                SCOPED_TRACE(std::string(name) + (at == testsupport::ClickAt::Middle ? " middle" : " far end") + (again ? ", focused" : ""));
                rec->clear();
                field("sS2_S_TTL")->setFocus(Qt::TabFocusReason);
                field(name)->setText("  /  /    ");
                clickAndType(name, at, again, "31032000");
                EXPECT_EQ(field(name)->Text(), "31/03/2000");
                press(Qt::Key_Return);
                EXPECT_TRUE(rec->shown().empty()) << rec->last().text;
                EXPECT_EQ(field(name)->Value(), plat::Variant(plat::DateSerial(2000, 3, 31)));
            }
        }
    }
}

// A deal's date is a real day of 1900 to 2099: purchases of 1948 and of 1900
// pass; 03/10/3200, 2100 and 1899 are refused with the field's date message,
// the focus staying in the field with the text as typed.
TEST_F(DateFields, ADateOutsideTheYears1900To2099IsRefused) {
    struct Case {
        const char* typed;
        const char* shown;
        bool ok;
    } cases[] = {
        {"15051948", "15/05/1948", true},   {"01011900", "01/01/1900", true},   {"31122099", "31/12/2099", true},
        {"03103200", "03/10/3200", false},  {"01012100", "01/01/2100", false},  {"31121899", "31/12/1899", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        rec->clear();
        type("sS2_B1_DATE", c.typed);
        EXPECT_EQ(field("sS2_B1_DATE")->Text(), c.shown);
        if (c.ok) {
            EXPECT_TRUE(rec->shown().empty()) << rec->last().text;
            EXPECT_NE(focused(), "sS2_B1_DATE");
        } else {
            ASSERT_EQ(rec->shown().size(), 1u);
            EXPECT_EQ(rec->last().text, kBadDate);
            EXPECT_EQ(rec->last().title, "נתון שגוי");
            EXPECT_EQ(focused(), "sS2_B1_DATE");
            rec->clear();
            EXPECT_EQ(field("sS2_B1_DATE")->Value(), plat::Variant(int16_t{0}));  // not read as a date
        }
    }
}

}  // namespace
}  // namespace betterment
