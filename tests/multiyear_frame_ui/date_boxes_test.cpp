// The filing date of the 1999 return, typed after a click with the mouse into
// its empty box in the main window, and a year no return holds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "multiyear/frame/ui/frmWelcome.h"
#include "platform/ui/masked_edit.h"
#include "taxreturn/ui/InputForms.h"
#include "tests/multiyear_frame_ui/family_fixture.h"

namespace multiyear {
namespace {

using testsupport::settle;

struct DateBoxes : uitest::Family {
    void SetUp() override {
        Family::SetUp();
        startYearHere(chooseYear("1999"));
        window = std::make_unique<taxreturn::MDIMain>(std::make_unique<YaldorProgram>(), gDBName);
        window->Load();
        ASSERT_TRUE(testsupport::showActive(window.get()));
        settle(4);
    }
    void TearDown() override {
        window.reset();
        settle(4);
        Family::TearDown();
    }
    NishumInput& n() { return *gNishumInput; }
    taxreturn::InputForm* pageOne() {
        auto* pf = dynamic_cast<taxreturn::QtPageForm*>(n().Page(1).form());
        return pf ? pf->form() : nullptr;
    }
    plat::ui::MaskedEdit* filingDate() { return pageOne()->edit("VarnelDate"); }
    void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle(4);
    }
    std::unique_ptr<taxreturn::MDIMain> window;
};

// A click at the middle or at the far right end of the empty box, then the
// eight digits: the box reads the date typed and the return keeps it.
TEST_F(DateBoxes, TheFilingDateIsTypedFromTheDayWhereverTheEmptyBoxWasClicked) {
    using testsupport::ClickAt;
    for (const ClickAt at : {ClickAt::Middle, ClickAt::FarEnd}) {
        SCOPED_TRACE(at == ClickAt::Middle ? "middle" : "far end");
        n().GoPage(1);
        ASSERT_NE(pageOne(), nullptr);
        n().Page(1).form()->setText("VarnelDate", "  /  /    ");
        settle(4);
        plat::ui::MaskedEdit* box = filingDate();
        QTest::mouseClick(box, Qt::LeftButton, {}, testsupport::clickPoint(box, at));
        settle(4);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, "31032000");
        EXPECT_EQ(box->text8(), "31/03/2000");
        key(Qt::Key_Tab);
        EXPECT_TRUE((*rec)->shown().empty()) << (*rec)->shown().back().text;
        ASSERT_TRUE(n().GoPage(2));
        EXPECT_EQ(n().Pratim().VarnelDate, plat::DateSerial(2000, 3, 31));
    }
}

// 03/10/3200, the date the digits made when they went in from the middle, is
// refused with the date check's message; the focus stays in the box and the
// return keeps its date.
TEST_F(DateBoxes, AFilingDateOfTheYear3200IsRefused) {
    n().Pratim().VarnelDate = plat::DateSerial(2000, 3, 31);
    n().ShowScreen();
    ASSERT_EQ(n().CurrentPage(), 1);
    ASSERT_EQ(filingDate()->text8(), "31/03/2000");
    plat::ui::MaskedEdit* box = filingDate();
    box->setFocus(Qt::TabFocusReason);
    settle(4);
    box->selectAll();
    QTest::keyClicks(box, "03103200");
    EXPECT_EQ(box->text8(), "03/10/3200");
    key(Qt::Key_Tab);
    ASSERT_EQ((*rec)->shown().size(), 1u);
    EXPECT_EQ((*rec)->shown().back().text, "תאריך לא חוקי");
    EXPECT_EQ((*rec)->shown().back().title, "סולרן");
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text8(), "03/10/3200");
    EXPECT_FALSE(n().GoPage(2));
    EXPECT_EQ(n().CurrentPage(), 1);
    EXPECT_EQ(n().Pratim().VarnelDate, plat::DateSerial(2000, 3, 31));
}

}  // namespace
}  // namespace multiyear
