// The what-if dialog on a computed return: what each kind shows, what Update
// writes into the return, and that runs and Cancel leave the return as typed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "annual/results/ui/dlgSim.h"
#include "taxreturn/pages/mdlFunction.h"
#include "fixture.h"
#include "platform/sys/messages.h"
#include "platform/ui/masked_edit.h"
#include "lib/ui/Guarded.h"

namespace {

using namespace annual;
using annual::dlgSim::SimDialog;
using results2test::Return;

class WhatIfDialog : public ::testing::Test {
protected:
    void SetUp() override {
        results2test::ensureApp();
        r_.singleBusiness();
        // Other income from personal exertion, so that the total is more than N150.
        r_.y().N158 = 20000;
        r_.y().YegiaM = 500;
        r_.totals();
    }
    // Types an amount and presses Calculate.
    void run(SimDialog& d, const char* amount) {
        d.txtSum->setBoxText(QString::fromUtf8(amount));
        d.cmdCalc_Click();
    }
    // The business income the solver finds for a wanted balance, on a fresh return.
    int32_t incomeFor(int32_t balance) {
        Return fresh;
        fresh.singleBusiness();
        fresh.y().N158 = 20000;
        fresh.y().YegiaM = 500;
        fresh.totals();
        fresh.calc.SimSum = balance;
        fresh.calc.SimMasMagia();
        return fresh.calc.SimSum;
    }
    static bool shown(const QWidget* w) { return !w->isHidden(); }

    Return r_;
    plat::sys::ScopedRecorder messages_;
};

TEST_F(WhatIfDialog, IncomeForABalanceAndUpdate) {
    SimDialog d(r_.in, r_.calc);
    ASSERT_TRUE(d.Prepare(1));
    EXPECT_EQ(d.windowTitle(), "קביעת ההכנסה ע\"פ יתרה לתשלום (להחזר)");
    EXPECT_EQ(d.lblQuestion->text(), "רשום סכום :");
    EXPECT_FALSE(shown(d.lblResult));
    EXPECT_FALSE(d.cmdUpdate->isEnabled());

    run(d, "5000");
    const int32_t first = incomeFor(5000);
    EXPECT_EQ(d.lblAnswer->text(), "סכום ההכנסה שחושב :");
    EXPECT_TRUE(shown(d.lblResult));
    EXPECT_FALSE(shown(d.lblItra));
    EXPECT_TRUE(d.cmdUpdate->isEnabled());
    EXPECT_EQ(r_.y().N150, 100000);  // the return keeps its income until Update

    // A second run starts from the return's own income, not the first answer.
    run(d, "-2000");
    const int32_t second = incomeFor(-2000);
    ASSERT_NE(first, second);
    EXPECT_EQ(d.lblResult->text().toStdString(), mdlFunction::FormatSum(second));
    EXPECT_EQ(r_.y().N150, 100000);

    d.cmdUpdate_Click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(r_.y().N150, second);
    EXPECT_EQ(r_.y().TTLM, second + 20000 + 500);
    EXPECT_TRUE(messages_->shown().empty());
}

TEST_F(WhatIfDialog, IncomeChangeShowsBalancesAndUpdatesTheIncome) {
    const struct {
        const char* typed;
        const char* hefreshCaption;
        int32_t income;
    } cases[] = {
        {"0", "תשלום (החזר) מס עקב תוספת (גריעת) הכנסה בסך ", 100000},
        {"10000", "תשלום (החזר) מס עקב תוספת (גריעת) הכנסה בסך 10,000", 110000},
        // A fraction: the box shows "3" and the run uses what it shows.
        {"2.5", "תשלום (החזר) מס עקב תוספת (גריעת) הכנסה בסך 3", 100003},
    };
    for (const auto& c : cases) {
        SimDialog d(r_.in, r_.calc);
        ASSERT_TRUE(d.Prepare(3));
        run(d, c.typed);
        EXPECT_EQ(d.lblItra->text(), "יתרת מס לתשלום (להחזר) ע\"פ נתוני הדו\"ח");
        EXPECT_EQ(d.lblHefresh->text().toStdString(), c.hefreshCaption);
        EXPECT_EQ(d.lblItraSum->text().toStdString(), mdlFunction::FormatSum(r_.calc.SimBefore));
        if (c.income == 100000) {
            EXPECT_EQ(d.lblItraSum->text(), d.lblResult->text());
            EXPECT_EQ(d.lblHefreshSum->text(), "");
        }
        ASSERT_TRUE(d.cmdUpdate->isEnabled());
        // Update writes the income the balance was worked out for, not the balance.
        d.cmdUpdate_Click();
        EXPECT_EQ(r_.y().N150, c.income);
        EXPECT_EQ(r_.y().TTLM, c.income + 20500);
        r_.y().N150 = 100000;
        r_.totals();
    }
}

// The return as the dialog works on it, its other income from personal
// exertion (besides the business income) as large as `other` says: the
// computation of a return that large refuses before any answer, so the
// dialog's own check of the total is reached only this way.
struct LargeOtherIncome : annual::dlgSim::AnnualWhatIf {
    LargeOtherIncome(NishumInput& in, mdlCalc& calc, int64_t other) : annual::dlgSim::AnnualWhatIf(in, calc), other(other) {}
    int64_t otherExertion() const override { return other; }
    int64_t other;
};

// An answer whose total with the other income from personal exertion passes
// the largest amount: Update tells it once, the dialog stays open, and the
// return keeps its business income and its total.
TEST_F(WhatIfDialog, UpdateRefusesATotalBeyondTheLargestAmount) {
    const int64_t other = int64_t{INT32_MAX} - 50000;
    taxreturn::dlgSim::SimDialog d(std::make_unique<LargeOtherIncome>(r_.in, r_.calc, other));
    ASSERT_TRUE(d.Prepare(1));
    d.txtSum->setBoxText(QStringLiteral("5000"));
    d.cmdCalc_Click();
    ASSERT_TRUE(d.cmdUpdate->isEnabled());
    ASSERT_GT(int64_t{incomeFor(5000)} + other, int64_t{INT32_MAX});
    messages_->clear();
    d.cmdUpdate_Click();
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last().text.rfind("שגיאה 6: ", 0), 0u) << messages_->last().text;
    EXPECT_EQ(d.result(), 0);  // neither accepted nor cancelled: still open
    EXPECT_EQ(r_.y().N150, 100000);
    EXPECT_EQ(r_.y().TTLM, 120500);
}

TEST_F(WhatIfDialog, TaxChangeAndCancel) {
    SimDialog d(r_.in, r_.calc);
    ASSERT_TRUE(d.Prepare(4));
    run(d, "1000");
    EXPECT_EQ(d.lblItraSum->text(), "100,000");
    EXPECT_EQ(d.lblHefresh->text(), "תוספת (גריעה) מההכנסה עקב תשלום (החזר) מס בסך 1,000");
    EXPECT_TRUE(shown(d.lblHefreshSum));
    EXPECT_TRUE(d.cmdUpdate->isEnabled());
    d.cmdCancel_Click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(r_.y().N150, 100000);
    EXPECT_EQ(r_.y().TTLM, 120500);
}

TEST_F(WhatIfDialog, QuestionsWithoutAnAnswer) {
    // A refund above the 10,000 paid (the solver refuses), and a bad amount.
    SimDialog d(r_.in, r_.calc);
    ASSERT_TRUE(d.Prepare(1));
    run(d, "5000");
    ASSERT_TRUE(d.cmdUpdate->isEnabled());
    run(d, "-10001");
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last().text, "לא ניתן להגיע ליתרת החזר גבוהה מהסכומים ששולמו בפועל ע\"ח המס");
    EXPECT_EQ(messages_->last().title, "סולרן");
    EXPECT_FALSE(shown(d.lblResult));
    EXPECT_FALSE(d.cmdUpdate->isEnabled());
    d.cmdUpdate_Click();  // nothing to write
    EXPECT_EQ(r_.y().N150, 100000);

    run(d, "abc");
    EXPECT_EQ(messages_->last().text, "סכום לא חוקי");
    run(d, "");
    EXPECT_EQ(messages_->shown().size(), 2u);

    // Rent tax of 3,000 is due even without business income: a balance of 0
    // cannot be reached, so kind 2 tells it and the dialog is not shown.
    messages_->clear();
    r_.in.Rechush().N222 = 30000;
    r_.in.Tashlumim().MikdamotM = 0;
    r_.totals();
    SimDialog paid(r_.in, r_.calc);
    EXPECT_FALSE(paid.Prepare(2));
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last().text, "לא ניתן להגיע ליתרת התשלום הנדרשת, גם כאשר הכנסה מעסק = 0");
    EXPECT_EQ(r_.y().N150, 100000);
}

TEST_F(WhatIfDialog, ASearchThatFindsNothingSaysSo) {
    // The couple's tax due jumps past the wanted figure (from 17,261 to 30,114
    // at a business income of 50,000), so the search ends without an answer.
    Return r;
    r.in.Pratim().isNasuy = true;
    r.in.Pratim().BirthDateF = plat::DateSerial(1950, 5, 5);
    r.in.Nekudot().N020 = true;
    r.y().N150 = 100000;
    r.y().N172 = 50000;
    r.y().N301 = 20000;
    r.y().N059 = 100000;
    r.totals();
    SimDialog d(r.in, r.calc);
    ASSERT_TRUE(d.Prepare(1));
    run(d, "20000");
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last().text, "לא נמצאה הכנסה מעסק המתאימה לנתונים שנרשמו");
    EXPECT_FALSE(d.cmdUpdate->isEnabled());
    EXPECT_FALSE(shown(d.lblResult));
    EXPECT_EQ(r.y().N150, 100000);
}

TEST_F(WhatIfDialog, KindTwoRunsAtOnce) {
    SimDialog d(r_.in, r_.calc);
    ASSERT_TRUE(d.Prepare(2));
    EXPECT_FALSE(shown(d.txtSum));
    EXPECT_FALSE(shown(d.cmdCalc));
    EXPECT_FALSE(shown(d.lblItra));
    EXPECT_TRUE(shown(d.lblResult));
    EXPECT_EQ(d.lblResult->text().toStdString(), mdlFunction::FormatSum(incomeFor(0)));
    EXPECT_TRUE(d.cmdUpdate->isEnabled());
    EXPECT_FALSE(d.cmdUpdate->isDefault());  // Enter never writes into the return

    SimDialog other(r_.in, r_.calc);
    EXPECT_FALSE(other.Prepare(5));
    EXPECT_TRUE(messages_->shown().empty());
}

// A run the computation refuses (a balance of 900,000,000 wanted: a figure of
// the search passes what it may hold) is told as the F2 computation tells its
// refusals, in each year's build: "שגיאה 6:" and what exceeded its bound,
// under the program's title; the return stays as typed.
TEST(WhatIfRefusal, IsToldAsTheComputationTellsIt) {
    results2test::ensureApp();
    plat::sys::ScopedRecorder messages;
    const std::string title = lib::ui::programTitle();
    lib::ui::setProgramTitle("סולרן");
    for (const int year : {2019, 2018}) {
        SCOPED_TRACE(year);
        testsupport::ComputedReturn<results2test::FlatIndex> r(year, plat::DateSerial(year, 12, 31));
        r.y().N150 = 100000;
        r.t().MikdamotM = 10000;
        r.totals();
        // The computation's own refusal of the figure, as F2 shows it.
        std::string computation;
        lib::ui::runGuarded([&] {
            r.calc.SimSum = 900'000'000;
            r.calc.SimMasMagia();
        });
        r.y().N150 = 100000;
        r.totals();
        ASSERT_EQ(messages->shown().size(), 1u);
        computation = messages->last().text;
        EXPECT_EQ(computation.rfind("שגיאה 6: ", 0), 0u) << computation;
        messages->clear();

        SimDialog d(r.in, r.calc);
        ASSERT_TRUE(d.Prepare(1));
        d.txtSum->setBoxText(QString::fromUtf8("900,000,000"));
        d.cmdCalc_Click();
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->last().text, computation);
        EXPECT_EQ(messages->last().title, "סולרן");
        EXPECT_EQ(messages->last().icon, plat::sys::Icon::Critical);
        EXPECT_FALSE(d.cmdUpdate->isEnabled());
        EXPECT_EQ(r.y().N150, 100000);
        messages->clear();
    }
    lib::ui::setProgramTitle(title);
}

}  // namespace
