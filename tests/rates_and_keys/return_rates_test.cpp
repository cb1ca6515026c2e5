// The percentage boxes of the return programs' input pages (item 25's rate of
// Varnel19 and Varnel18, item 23's rate and the participation of Yaldor),
// found on every page by their kind: typed and left by Tab, a figure below 0
// or above 100 is refused at the box ("שיעור לא חוקי (מ 0 עד 100)", the text
// kept, the keyboard in it), one from 0 to 100 is taken.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/StartYear.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "platform/ui/masked_edit.h"
#include "taxreturn/ui/InputForms.h"
#include "taxreturn/ui/MDIMain.h"
#include "tests/annual_forms1/forms_fixture.h"
#include "tests/multiyear_frame_ui/family_fixture.h"
#include "tests/rates_and_keys/return_pages.h"

namespace {

using plat::ui::MaskedEdit;

const char* const kRefusal = "שיעור לא חוקי (מ 0 עד 100)";

// The figures typed in a box of `limit` characters, each with whether it is
// taken: each side of 0, and each side of 100 where the box holds three digits.
struct Typed {
    const char* text;
    bool taken;
};
std::vector<Typed> figuresFor(int limit) {
    std::vector<Typed> v{{"-2", false}, {"-1", false}, {"0", true}, {"7", true}};
    if (limit >= 3) v.insert(v.end(), {{"100", true}, {"101", false}, {"-50", false}});
    else v.push_back({"99", true});
    return v;
}

// Every percentage box of the form on screen, each figure typed on the keys
// and the box left by Tab; the names of the boxes swept are added to `swept`.
void sweepRates(taxreturn::InputForm& f, plat::sys::MessageRecorder& rec, std::set<std::string>& swept) {
    for (MaskedEdit* box : f.findChildren<MaskedEdit*>()) {
        if (box->kind() != MaskedEdit::Kind::Rate || !box->isVisible() || !box->isEnabled()) continue;
        const std::string name = f.nameOf(box);
        swept.insert(name);
        for (const Typed& t : figuresFor(box->limit())) {
            SCOPED_TRACE(name + " " + t.text);
            box->setFocus(Qt::TabFocusReason);
            testsupport::settle(4);
            ASSERT_EQ(QApplication::focusWidget(), box);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, t.text);
            ASSERT_EQ(box->text().toStdString(), t.text);
            rec.clear();
            QTest::keyClick(box, Qt::Key_Tab);
            testsupport::settle(4);
            if (t.taken) {
                EXPECT_TRUE(rec.shown().empty()) << rec.shown().front().text;
                EXPECT_NE(QApplication::focusWidget(), box);
                EXPECT_EQ(box->text().toStdString(), t.text);
            } else {
                ASSERT_EQ(rec.shown().size(), 1u);
                EXPECT_EQ(rec.shown().front().text, kRefusal);
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_EQ(box->text().toStdString(), t.text);
            }
        }
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Tab);
        testsupport::settle(4);
    }
}

// Every input page of a return, in turn: its percentage boxes swept.
template <class Input>
std::set<std::string> sweepEveryPage(Input& n, plat::sys::MessageRecorder& rec) {
    std::set<std::string> swept;
    ratestest::forEachInputForm(n, [&](int page, taxreturn::InputForm& f) {
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        SCOPED_TRACE("page " + std::to_string(page));
        sweepRates(f, rec, swept);
    });
    return swept;
}

struct AnnualRates : formstest::FormsTest, ::testing::WithParamInterface<int> {
    AnnualRates() : formstest::FormsTest(GetParam()) {}
};

TEST_P(AnnualRates, EveryPercentageBoxRefusesAFigureBelow0AsOneAbove100) {
    EXPECT_EQ(sweepEveryPage(n, *messages), std::set<std::string>{"AcheretRate"});
}

INSTANTIATE_TEST_SUITE_P(Varnel, AnnualRates, ::testing::Values(2019, 2018));

struct YaldorRates : multiyear::uitest::Family, ::testing::WithParamInterface<const char*> {};

TEST_P(YaldorRates, EveryPercentageBoxRefusesAFigureBelow0AsOneAbove100) {
    multiyear::startYearHere(multiyear::chooseYear(GetParam()));
    taxreturn::MDIMain window(std::make_unique<multiyear::YaldorProgram>(), multiyear::gDBName);
    window.Load();
    window.show();
    EXPECT_EQ(sweepEveryPage(*multiyear::gNishumInput, **rec), (std::set<std::string>{"AcheretRate", "N029Rate"}));
}

INSTANTIATE_TEST_SUITE_P(Yaldor, YaldorRates, ::testing::Values("1999", "2001", "2003"));

}  // namespace
