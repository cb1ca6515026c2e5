/*
 * Tests page 3 through PageThree, which begins with no page on screen so the members can be set
 * before showPage(3) builds the form from them. click ticks or unticks a box and then runs the
 * page's click rule, as a user's click would. The checks read the enabled and checked states, the
 * focus and the recorded messages. They also read the members after Map2Var or after a save and a
 * reload.
 */
#include <gtest/gtest.h>

#include "tests/betterment_pages/map_form.h"

namespace betterment::test {
namespace {

using plat::DateSerial;

class PageThree : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        noPage();
    }
    IS4& page3() { return input_->IS4(); }
    void click(const char* c, bool on) {
        form_->setChecked(c, on);
        page3().OnClick(c);
    }
};

// Purchase 1 is dated 31 March 1973 and purchase 2 is dated 1 April 1973, so only box 1 is
// enabled. Unticking the amendment disables box 1 and its labels too.
TEST_F(PageThree, AdditionalDeductionOnlyForPurchasesUpToMarch1973) {
    page().S2_B1_DATE = DateSerial(1973, 3, 31);
    page().S2_B2_DATE = DateSerial(1973, 4, 1);
    page3().S4_TIKUN12 = true;
    page3().S4_NOSAF_SUM(2) = 250;
    showPage(3);
    EXPECT_TRUE(form_->enabled["sS4_NOSAF_SUM(1)"]);
    EXPECT_FALSE(form_->enabled["sS4_NOSAF_SUM(2)"]);
    EXPECT_FALSE(form_->enabled["sS4_NOSAF_SUM(3)"]);
    EXPECT_TRUE(form_->enabled["lblTikun12(0)"]);
    click("sS4_TIKUN12", false);
    EXPECT_FALSE(form_->enabled["sS4_NOSAF_SUM(1)"]);
    EXPECT_FALSE(form_->enabled["lblTikun12(1)"]);
    input_->Map2Var();
    EXPECT_EQ(page3().S4_NOSAF_SUM(2), 250);  // a disabled box is still stored
}

// Sales up to 31 July 2007 enable the frame and later ones disable it; the ticked choice shows
// either way.
TEST_F(PageThree, SaleTaxFrameOnlyForSalesUpToJuly2007) {
    struct Case {
        plat::Date sale;
        bool enabled;
    } cases[] = {{DateSerial(2007, 7, 31), true}, {DateSerial(2007, 8, 1), false}};
    for (const Case& c : cases) {
        page().S2_S_DATE = c.sale;
        page3().S4_M_M = true;
        showPage(3);
        EXPECT_EQ(form_->enabled["frameMechira"], c.enabled);
        EXPECT_EQ(form_->enabled["sS4_M_M"], c.enabled);
        EXPECT_TRUE(form_->checked("sS4_M_M"));  // the stored choice still shows
        // Clears the page so that the next case's members are read afresh when page 3 is shown.
        noPage();
    }
}

// OptionPressed before OnClick marks the click as landing on the option already chosen, so the
// click clears both R_05 and R_P. A click on the other option then stores it.
TEST_F(PageThree, AClickOnTheChosenPurchaseTaxOptionClearsThePair) {
    page3().S4_R_05 = true;
    showPage(3);
    ASSERT_TRUE(form_->checked("sS4_R_05"));
    page3().OptionPressed("sS4_R_05");
    page3().OnClick("sS4_R_05");
    input_->Map2Var();
    EXPECT_FALSE(page3().S4_R_05);
    EXPECT_FALSE(page3().S4_R_P);
    page3().OptionPressed("sS4_R_P");
    form_->setChecked("sS4_R_P", true);  // the click selects it
    page3().OnClick("sS4_R_P");
    input_->Map2Var();
    EXPECT_TRUE(page3().S4_R_P);
}

// Unticking empties the two boxes, but the page keeps what was typed and puts it back on the next
// tick, focusing the date box. Focus is cleared first so the check proves the tick set it.
TEST_F(PageThree, DwellingExemptionKeepsWhatWasTypedWhileUnticked) {
    showPage(3);
    click("sS4_PTOR_DIRA", true);
    EXPECT_TRUE(form_->enabled["frmPtorDira"]);
    EXPECT_EQ(form_->text("sS4_KODEMET_DATE"), "  /  /    ");
    form_->setText("sS4_KODEMET_DATE", "01/05/2015");
    form_->setText("sS4_KODEMET_SUM", "900,000.00");
    click("sS4_PTOR_DIRA", false);
    EXPECT_EQ(form_->text("sS4_KODEMET_DATE"), "  /  /    ");
    EXPECT_EQ(form_->text("sS4_KODEMET_SUM"), "");
    form_->focused.clear();
    click("sS4_PTOR_DIRA", true);
    EXPECT_EQ(form_->text("sS4_KODEMET_DATE"), "01/05/2015");
    EXPECT_EQ(form_->text("sS4_KODEMET_SUM"), "900,000.00");
    EXPECT_EQ(form_->focused, "sS4_KODEMET_DATE");
}

// The stored tick is warned about and cleared as the page shows. Once the linear flag is off,
// ticking enables the frame and focuses DOMA, and unticking empties its boxes.
TEST_F(PageThree, BuildingRightsRefusedWithTheLinearComputation) {
    page().S2_HS2014 = true;
    page3().S4_ZHUYOT = true;  // stored so: showing the page warns and clears it
    showPage(3);
    EXPECT_EQ(lastMsg(), "אין חישוב לינארי על זכויות בניה");
    EXPECT_FALSE(form_->checked("sS4_ZHUYOT"));
    EXPECT_FALSE(form_->enabled["frmZhuyot"]);
    input_->Map2Var();
    EXPECT_FALSE(page3().S4_ZHUYOT);

    page().S2_HS2014 = false;
    form_->setText("sS4_MIVNE", "5");
    click("sS4_ZHUYOT", true);
    EXPECT_TRUE(form_->enabled["frmZhuyot"]);
    EXPECT_EQ(form_->focused, "sS4_DOMA");
    click("sS4_ZHUYOT", false);
    EXPECT_EQ(form_->text("sS4_MIVNE"), "");  // the hidden fields are emptied
}

// A rate of 100 passes silently and 100.5 warns. Tab 1 focuses HEFSED and tab 2 focuses PTOR_DIRA.
TEST_F(PageThree, RateLimitAndTabs) {
    showPage(3);
    const size_t before = shown();
    form_->setText("sS4_PHAT_RATE(2)", "100");
    page3().AfterCheck("sS4_PHAT_RATE(2)");
    EXPECT_EQ(shown(), before);
    form_->setText("sS4_PHAT_RATE(2)", "100.5");
    page3().AfterCheck("sS4_PHAT_RATE(2)");
    EXPECT_EQ(lastMsg(), "שיעור מקסימלי יכול להיות עד 100%");
    page3().OnTabClick(1);
    EXPECT_EQ(form_->focused, "sS4_HEFSED");
    page3().OnTabClick(2);
    EXPECT_EQ(form_->focused, "sS4_PTOR_DIRA");
}

// 2.5 is exact in a float and reads back equal. 2.3 reads back as the nearest float widened to
// double, so rates pass through single precision between the save and the load.
TEST_F(PageThree, RatesReadBackInSinglePrecision) {
    page().S2_ISKA_ID = "3";
    page3().S4_PHAT_RATE(1) = 2.5;
    page3().S4_PHAT_RATE(2) = 2.3;
    ASSERT_TRUE(input_->SaveIska());
    ASSERT_TRUE(input_->LoadIska("3"));
    EXPECT_EQ(page3().S4_PHAT_RATE(1), 2.5);
    EXPECT_EQ(page3().S4_PHAT_RATE(2), static_cast<double>(2.3f));
}

}  // namespace
}  // namespace betterment::test
