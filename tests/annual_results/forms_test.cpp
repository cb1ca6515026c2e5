// The forms of result pages 1 to 5: keys, the interest date of page 1, and the
// placing of every page on its form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "annual/results/pages/ResultPages.h"
#include "annual/results/ui/ResultScreens.h"
#include "platform/sys/messages.h"
#include "platform/ui/masked_edit.h"
#include "tests/support/dialog_look.h"
#include "tests/support/qt_app.h"
#include "taxreturn/results/ui/frmPrint.h"

namespace {

using namespace annual;
using testsupport::settle;

class ResultForms : public ::testing::Test {
protected:
    // The hooks record calls instead of recomputing: calcRibit stores the date, writes it back to
    // page 1 and sets Ribit to 777, so a test can see the page refilled from the values.
    void SetUp() override {
        testsupport::ensureApp();
        ResultWindowHooks hooks;
        hooks.editBack = [this] { ++editBacks_; };
        hooks.calcRibit = [this](plat::Date d) {
            ribitDates_.push_back(d);
            out_.Main().RibitDate = d;
            out_.Main().Ribit = 777;
        };
        // The hooks are moved into the UI, so they must be filled in before this call.
        installResultScreens1to5(out_, std::make_shared<ResultUi>(out_, k_, std::move(hooks)));
    }
    // Hides the page on screen and lets pending events run, so no form stays open into the next
    // test.
    void TearDown() override {
        out_.HideScreen();
        settle();
    }

    // form() of a screen is null while its page is not shown, which the tests use to see which
    // form is open; pages outside 1 to 5 give null.
    ResultForm* form(int page) {
        switch (page) {
        case 1: return dynamic_cast<CMainScreen&>(out_.Main()).form();
        case 2: return dynamic_cast<CHachnasotScreen&>(out_.Hachnasot()).form();
        case 3: return dynamic_cast<CNikuimScreen&>(out_.Nikuim()).form();
        case 4: return dynamic_cast<CHishuvScreen&>(out_.Hishuv()).form();
        case 5: return dynamic_cast<CMeyuchadScreen&>(out_.Meyuchad()).form();
        default: return nullptr;
        }
    }
    // Page 1 on screen, active, with the focus in its date box.
    plat::ui::MaskedEdit* dateBox() {
        // The page is made current and its window shown and active before the focus is set, so key
        // clicks reach the box.
        out_.GoPage(1);
        ResultForm* f = form(1);
        EXPECT_TRUE(testsupport::showActive(f->window()));
        auto* box = f->edit("RibitDate");
        box->setFocus(Qt::TabFocusReason);  // as tabbing in: the cursor at the first place
        return box;
    }
    // Sets every row of pages 1 to 5 so that every optional row is shown; r.m, r.f, r.joint and
    // r.gross are checked because some rows have no such column.
    void fillEverything() {
        for (const auto& r : results::mainRows()) {
            if (r.m) out_.Main().*r.m = 1000;
            if (r.f) out_.Main().*r.f = 1000;
            if (r.joint) out_.Main().*r.joint = 1000;
        }
        out_.Main().PtorRibit = 10;
        for (const auto& r : results::hachnasotRows()) out_.Hachnasot().*r.m = out_.Hachnasot().*r.f = 1;
        for (const auto& r : results::nikuimRows())
            for (auto m : {r.paidM, r.allowedM, r.paidF, r.allowedF}) out_.Nikuim().*m = 1;
        out_.Nikuim().TTLM2 = out_.Nikuim().TTLM0 = 1;
        out_.Nikuim().TTLM3 = 5;
        for (const auto& r : results::hishuvRows())
            for (auto m : {r.msum, r.mmas, r.fsum, r.fmas}) out_.Hishuv().*m = 1;
        for (const auto& r : results::meyuchadRows()) {
            out_.Meyuchad().*r.net = out_.Meyuchad().*r.rate = out_.Meyuchad().*r.mas = 1;
            if (r.gross) out_.Meyuchad().*r.gross = out_.Meyuchad().*r.nikuy = 1;
        }
    }

    // The 2019 year values, which the bracket rate labels of page 4 are read from.
    ConstVarnel k_{yearValues2019()};
    NishumOutput out_;
    int editBacks_ = 0;
    std::vector<plat::Date> ribitDates_;
    plat::sys::ScopedRecorder messages_;
};

// Every control that a page's placing names is on its form, whether every row
// is shown or none is.
TEST_F(ResultForms, EveryPageFindsItsControls) {
    // First with every value zero, then with every row filled: both passes must show each page
    // with exactly one form open.
    for (bool filled : {false, true}) {
        if (filled) fillEverything();
        for (int16_t n = 1; n <= 5; ++n) {
            ASSERT_NO_THROW(out_.GoPage(n)) << n;
            ASSERT_NE(form(n), nullptr) << n;
            for (int other = 1; other <= 5; ++other) {
                if (other != n) {
                    EXPECT_EQ(form(other), nullptr) << "one form at a time";
                }
            }
        }
    }
    // In a yearly build the levy row stays hidden.
    out_.GoPage(1);
    // The levy label and its field both stay hidden, even after filling every row.
    EXPECT_FALSE(form(1)->label("lblDet(13)")->isVisibleTo(form(1)));
    EXPECT_FALSE(form(1)->label("HetelM")->isVisibleTo(form(1)));
}

TEST_F(ResultForms, ATallPageScrolls) {
    fillEverything();
    out_.GoPage(5);
    ResultForm* f = form(5);
    // Rows laid out below the design height make the form taller than designed, and the window
    // scrolls it as its widget.
    EXPECT_EQ(f->label("lblSum(1)")->y(), plat::ui::px(8350));
    EXPECT_EQ(f->rule("lnSum(2)")->topTwips(), 8250);
    EXPECT_GT(f->height(), f->designSize().height());
    EXPECT_EQ(f->window()->widget(), f);
}

// Only the MSUM column of page 4 is filled: lnSum(0) lies at 3600 twips, the total row 100 twips
// below it at 3700, and lnSum(7) at 4000.
TEST_F(ResultForms, RulesFollowTheRows) {
    for (const auto& r : results::hishuvRows()) out_.Hishuv().*r.msum = 1;
    out_.GoPage(4);
    EXPECT_EQ(form(4)->rule("lnSum(0)")->topTwips(), 3600);
    EXPECT_EQ(form(4)->label("MSUM_TTL")->y(), plat::ui::px(3700));
    EXPECT_EQ(form(4)->rule("lnSum(7)")->topTwips(), 4000);
    // Rate label 6 shows bracket 7: the label index runs one behind the bracket number.
    EXPECT_EQ(form(4)->label("lblShiurF(6)")->text().toStdString(), results::bracketRateText(k_, 7));
}

// ---- the interest date ----------------------------------------------------------------

TEST_F(ResultForms, EnterInTheUntouchedDateBoxDoesNothing) {
    auto* box = dateBox();
    // The untouched box still shows its empty mask; Enter on it must neither warn, recompute nor
    // change page.
    ASSERT_EQ(box->text8(), "  /  /    ");
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    EXPECT_TRUE(messages_->shown().empty());
    EXPECT_TRUE(ribitDates_.empty());
    EXPECT_EQ(out_.CurrentPage(), 1);
}

// 31 February passes the mask but not the date check: one warning, no recomputing, and the focus
// stays in the same box on the same form.
TEST_F(ResultForms, AnImpossibleDateIsRefusedAndKeepsTheFocus) {
    auto* box = dateBox();
    QTest::keyClicks(box, "31022020");
    ASSERT_EQ(box->text8(), "31/02/2020");
    QTest::keyClick(box, Qt::Key_Return);
    settle();
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last().text, "תאריך לא חוקי");
    EXPECT_EQ(messages_->last().title, "חישוב ריבית");
    EXPECT_EQ(messages_->last().icon, plat::sys::Icon::Warning);
    EXPECT_TRUE(ribitDates_.empty());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(form(1)->edit("RibitDate"), box);
}

// The keypad Enter works as Return does; the page is refilled in place, so its form stays the same
// and shows the 777 the hook set.
TEST_F(ResultForms, AValidDateRecomputesAndStaysOnPageOne) {
    auto* box = dateBox();
    ResultForm* before = form(1);
    QTest::keyClicks(box, "15032020");
    QTest::keyClick(box, Qt::Key_Enter);
    settle();
    EXPECT_TRUE(messages_->shown().empty());
    ASSERT_EQ(ribitDates_.size(), 1u);
    EXPECT_EQ(ribitDates_[0], plat::DateSerial(2020, 3, 15));
    EXPECT_EQ(out_.CurrentPage(), 1);
    EXPECT_EQ(form(1), before);  // refilled, not reloaded
    EXPECT_EQ(before->label("Ribit")->text().toStdString(), "777");
}

// Picking a date recomputes at once, with no Enter, and writes the date into the box in the mask's
// form.
TEST_F(ResultForms, APickedDateRecomputesAtOnce) {
    dateBox();
    auto* picker = qobject_cast<DatePicker*>(form(1)->control("dtRibitDate"));
    ASSERT_NE(picker, nullptr);
    picker->pick(QDate(2020, 5, 31));
    settle();
    ASSERT_EQ(ribitDates_.size(), 1u);
    EXPECT_EQ(ribitDates_[0], plat::DateSerial(2020, 5, 31));
    EXPECT_EQ(form(1)->edit("RibitDate")->text8(), "31/05/2020");
}

// ---- keys -----------------------------------------------------------------------------------

TEST_F(ResultForms, PageDownInTheDateBoxMovesOnePage) {
    // Page Down is handled even while the date box has the focus: page 1's form closes and page
    // 2's opens.
    auto* box = dateBox();
    QTest::keyClick(box, Qt::Key_PageDown);
    settle();
    EXPECT_EQ(out_.CurrentPage(), 2);
    EXPECT_EQ(form(1), nullptr);
    ASSERT_NE(form(2), nullptr);
}

struct KeyCase {
    int page;
    Qt::Key key;
    int pageAfter;
    int editBacks;
};

class FormKeys : public ResultForms, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FormKeys, MoveAsTheKeySays) {
    const KeyCase& c = GetParam();
    out_.GoPage(static_cast<int16_t>(c.page));
    QTest::keyClick(form(c.page), c.key);
    settle();
    EXPECT_EQ(out_.CurrentPage(), c.pageAfter);
    EXPECT_EQ(editBacks_, c.editBacks);
}

// Escape returns to page 1 from every page, page 1 included; F11 on page 3 goes to page 8, F2 on
// page 4 calls editBack once and stays, Page Up and Page Down move one page, and F3 on page 3 does
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, FormKeys,
    ::testing::Values(KeyCase{2, Qt::Key_Escape, 1, 0}, KeyCase{3, Qt::Key_Escape, 1, 0},
                      KeyCase{4, Qt::Key_Escape, 1, 0}, KeyCase{5, Qt::Key_Escape, 1, 0},
                      KeyCase{1, Qt::Key_Escape, 1, 0}, KeyCase{3, Qt::Key_F11, 8, 0}, KeyCase{4, Qt::Key_F2, 4, 1},
                      KeyCase{2, Qt::Key_PageUp, 1, 0}, KeyCase{5, Qt::Key_PageDown, 6, 0},
                      KeyCase{3, Qt::Key_F3, 3, 0}));

// The index of the details button is the page it opens: 5 opens page 5 and closes page 1's form.
TEST_F(ResultForms, DetailButtonsOpenTheirPages) {
    out_.GoPage(1);
    form(1)->button("cmdDetails(5)")->click();
    settle();
    EXPECT_EQ(out_.CurrentPage(), 5);
    ASSERT_NE(form(5), nullptr);
    EXPECT_EQ(form(1), nullptr);
}

// The return programs' print dialog read back: its size, and each control's
// font, colour and place as designed (frames dark red 12 bold, labels and
// check boxes green, everything else Arial 9.75).
class NoReturn : public taxreturn::PrintedReturn {
public:
    // The dialog gets no return to print and computing does nothing, so only its look and its
    // checks run.
    taxreturn::ReturnInput* input() override { return nullptr; }
    taxreturn::ReturnOutput* output() override { return nullptr; }
    void compute() override {}
};

TEST(ReturnPrintDialog, EachControlHasItsOwnFontColourAndPlace) {
    testsupport::ensureApp();
    taxreturn::frmPrint d(std::make_unique<NoReturn>());
    d.show();
    settle();
    constexpr plat::ui::Colour maroon = 0x800000, green = 0x008000;
    const std::vector<testsupport::DesignedControl> design = {
        {"framePrinter", 120, 120, 4695, 1335, 12, true, maroon},
        {"cmbPrinters", 120, 360, 3375, 360, 9.75, false},
        {"lbl(0)", 3600, 360, 900, 255, 9.75, false, green},
        {"lbl(1)", 3600, 840, 900, 255, 9.75, false, green},
        {"lblPlace", 120, 840, 3375, 255, 9.75, false, green},
        {"frameRange", 120, 1560, 4695, 1095, 12, true, maroon},
        {"chkDetails", 3240, 360, 1335, 255, 9.75, false, green},
        {"chkCalc", 1200, 360, 1575, 255, 9.75, false, green},
        {"chkBL", 2880, 720, 1695, 255, 9.75, false, green},
        {"chkCurrPage", 1440, 720, 1335, 255, 9.75, false, green},
        {"cmdPrint", 120, 2760, 975, 495, 9.75, false},
        {"cmdCancel", 1200, 2760, 975, 495, 9.75, false},
    };
    // An empty list means the dialog's size and every listed control matched the design.
    EXPECT_EQ(testsupport::dialogLookFaults(d, QSize(taxreturn::frmPrint::kWidth, taxreturn::frmPrint::kHeight), design),
              std::vector<std::string>{});
    // Enter on a check box presses Print (nothing ticked: it says so and the
    // dialog stays).
    plat::sys::ScopedRecorder messages;
    // With no box ticked, Enter on a check box runs Print's check: one message, and the dialog is
    // not accepted.
    d.chkDetails->setFocus();
    QTest::keyClick(d.chkDetails, Qt::Key_Return);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->last().text, "לא נבחר מה להדפיס, סמן את החלקים שברצונך להדפיס");
    EXPECT_NE(d.result(), QDialog::Accepted);
}

}  // namespace
