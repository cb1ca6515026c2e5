#include <gtest/gtest.h>

#include <map>

#include "tests/betterment_pages/map_form.h"

namespace betterment::test {
namespace {

using PageOne = PageFixture;

TEST_F(PageOne, PurchaseSharesComplete) {
    form_->setText("sS2_B2_RATE", "");
    leave("sS2_B1_RATE", "60");
    EXPECT_EQ(form_->text("sS2_B2_RATE"), "40.0");
    EXPECT_EQ(form_->caption("sS2_B3_RATE"), "");
    leave("sS2_B1_RATE", "70");
    leave("sS2_B2_RATE", "50");
    EXPECT_EQ(form_->caption("sS2_B3_RATE"), "-20.0");
}

TEST_F(PageOne, LeavingRules) {
    struct Case {
        const char* field;
        const char* text;
        bool message;
    } cases[] = {
        {"sS2_S_OLD", "65", false}, {"sS2_S_OLD", "5", true},       {"sS2_S_OLD", "123", true},
        {"sS2_S_ID", "123456", true}, {"sS2_S_ID", "1234567", false}, {"sS2_S_ID", "123456789", false},
        {"sS2_B_ID", "1234567890", true}, {"sS2_S_ID", "", false},  {"sS2_S_DATE", "31/12/1990", true},
        {"sS2_S_DATE", "01/01/1991", false}, {"sS2_S_RATE", "100", false}, {"sS2_S_RATE", "100.5", true},
        {"sS2_TAXRATE", "100.1", true},
    };
    for (const Case& c : cases) {
        const size_t before = shown();
        leave(c.field, c.text);
        EXPECT_EQ(shown() > before, c.message) << c.field << " " << c.text;
    }
    leave("sS2_S_OLD", "65");
    EXPECT_EQ(form_->text("sS2_S_OLD"), "1965");
    leave("sS2_S_DATE", "31/12/1990");
    EXPECT_EQ(rec_->last().title, "תאריך לא בתחום");
}

TEST_F(PageOne, TaxRateStoresWholePercentsHalvesToEven) {
    leave("sS2_TAXRATE", "12.5");
    input_->Map2Var();
    EXPECT_EQ(page().S2_TAXRATE, 12);
    leave("sS2_TAXRATE", "13.5");
    input_->Map2Var();
    EXPECT_EQ(page().S2_TAXRATE, 14);
}

TEST_F(PageOne, LinearComputationRefusedWithBuildingRights) {
    input_->IS4().S4_ZHUYOT = true;
    form_->setChecked("sS2_HS2014", true);
    page().OnClick("sS2_HS2014");
    EXPECT_EQ(lastMsg(), "אין חישוב לינארי על זכויות בניה");
    EXPECT_FALSE(form_->checked("sS2_HS2014"));
    EXPECT_FALSE(form_->enabled["frmHS2014"]);
}

TEST_F(PageOne, ShownDealSetsTheStatesItsFlagsGive) {
    noPage();
    page().S2_PRISA = true;
    page().S2_YEHIDA = true;
    page().S2_HORAAT_SHAA_2011 = true;
    page().S2_HORAAT_SHAA_PTOR = true;
    page().S2_HS2014 = true;
    input_->IS4().S4_ZHUYOT = true;
    showPage(1);
    EXPECT_TRUE(form_->enabled["sS2_PRISA_SUM_3"]);
    EXPECT_FALSE(form_->enabled["sS2_TAXRATE"]);
    EXPECT_TRUE(form_->enabled["frmHoraatShaa2011"]);
    EXPECT_TRUE(form_->checked("sS2_HORAAT_SHAA_PTOR"));
    // Amendment 76 with building rights on page 3: the warning, and the box ends unticked.
    EXPECT_EQ(lastMsg(), "אין חישוב לינארי על זכויות בניה");
    EXPECT_FALSE(form_->checked("sS2_HS2014"));
    EXPECT_FALSE(form_->enabled["frmHS2014"]);
    input_->Map2Var();
    EXPECT_FALSE(page().S2_HS2014);
}

TEST_F(PageOne, LeavingLastPurchaseValueShowsPageTwo) {
    leave("sS2_B3_SUM", "5");
    EXPECT_EQ(input_->CurrentPage(), 2);
}

TEST_F(PageOne, AnotherStoredNumberOpensThatDeal) {
    form_->setText("sS2_ISKA_ID", "77");
    form_->setText("sS2_ISKA_NAME", "שמורה");
    ASSERT_TRUE(input_->SaveIska());
    input_->NewIska();
    leave("sS2_ISKA_ID", "77");
    EXPECT_EQ(page().S2_ISKA_NAME, "שמורה");
    // A quote is only a number no deal has.
    input_->NewIska();
    leave("sS2_ISKA_ID", "7' OR '1'='1");
    EXPECT_EQ(page().S2_ISKA_NAME, "");
}

}  // namespace
}  // namespace betterment::test
