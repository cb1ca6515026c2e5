// What a save writes and what the list and the share rule make of it: shares
// completed only from a first share the user gave, dates stored as dates, a
// too-long text refused once in the form's words, deal numbers sorted by value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "betterment/deal/pages/DealList.h"
#include "tests/betterment_pages/map_form.h"

namespace betterment::test {
namespace {

using Stored = PageFixture;

TEST_F(Stored, SecondShareCompletedOnlyFromAFirstShareAbove0) {
    struct Case {
        const char* first;
        const char* second;  // what the rule leaves in the empty second share
        const char* third;
    } cases[] = {
        {"", "", ""},          // a blank deal: no second purchase is invented
        {"60", "40.0", ""},    // 100 - 60
        {"100", "", ""},       // nothing left to complete
        {"150", "", "-50.0"},  // no negative second share; the check refuses both
    };
    for (const Case& c : cases) {
        form_->setText("sS2_B2_RATE", "");
        form_->setText("sS2_B1_RATE", c.first);
        page().CalcS2_B_RATE();
        EXPECT_EQ(form_->text("sS2_B2_RATE"), c.second) << c.first;
        EXPECT_EQ(form_->caption("sS2_B3_RATE"), c.third) << c.first;
    }
}

TEST_F(Stored, BlankDealSavedAndComputedHasNoSecondPurchase) {
    form_->setText("sS2_ISKA_ID", "7");
    form_->setText("sS2_S_RATE", "100");
    form_->setText("sS2_S_DATE", "01/05/2019");
    form_->setText("sS2_B1_DATE", "01/01/2010");
    ASSERT_TRUE(input_->SaveIska());
    EXPECT_EQ(form_->text("sS2_B2_RATE"), "");
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = '7' AND S2_B2_RATE = 0 AND "
                    "S2_B3_RATE = 0"),
              1);
    // The user then gives the whole property as the first purchase.
    leave("sS2_B1_RATE", "100");
    EXPECT_EQ(form_->text("sS2_B2_RATE"), "");
    EXPECT_EQ(form_->caption("sS2_B3_RATE"), "");
    input_->Map2Var();
    rec_->clear();
    EXPECT_TRUE(input_->CheckData()) << lastMsg();
    EXPECT_EQ(input_->IS2().S2_B2_RATE, 0);
    EXPECT_EQ(input_->IS2().S2_B3_RATE, 0);
}

TEST_F(Stored, DatesLeftEmptyAreStoredAsTheZeroDate) {
    noPage();
    IS2Data& a = input_->IS2();
    a.S2_ISKA_ID = "8";
    a.S2_S_DATE = plat::DateSerial(2019, 5, 1);
    ASSERT_TRUE(input_->SaveIska());
    // No date column of the deal is left without a value.
    auto d = db();
    auto rs = d.openRecordset("SELECT * FROM tblMainDetails WHERE S2_ISKA_ID = '8'");
    ASSERT_FALSE(rs.eof());
    std::vector<std::string> dates;
    for (const char* c : {"S2_B1_DATE", "S2_B2_DATE", "S2_B3_DATE", "S3_BLDG_S_DATE", "S3_BLDG_F_DATE",
                          "S4_KODEMET_DATE", "S4_PHAT_DATE", "S4_PHAT_DATE_2", "S4_PHAT_DATE_3"})
        EXPECT_EQ(d.scalar(std::string("SELECT typeof(") + c + ") FROM tblMainDetails WHERE S2_ISKA_ID = '8'")
                      .toString(),
                  "text")
            << c;
    // ...and it opens as no date, as an empty value stored before does.
    d.execute("UPDATE tblMainDetails SET S2_B2_DATE = NULL, S2_B3_DATE = '' WHERE S2_ISKA_ID = '8'");
    ASSERT_TRUE(input_->LoadIska("8"));
    EXPECT_TRUE(input_->IS2().S2_B1_DATE.isNone());
    EXPECT_TRUE(input_->IS2().S2_B2_DATE.isNone());
    EXPECT_TRUE(input_->IS2().S2_B3_DATE.isNone());
    EXPECT_TRUE(input_->IS4().S4_KODEMET_DATE.isNone());
    EXPECT_EQ(input_->IS2().S2_S_DATE, plat::DateSerial(2019, 5, 1));
}

TEST_F(Stored, TooLongTextRefusedOnceInTheFormsWords) {
    noPage();
    IS2Data& a = input_->IS2();
    a.S2_ISKA_ID = "9";
    a.S2_ISKA_NAME = std::string(51, 'x');
    rec_->clear();
    EXPECT_FALSE(input_->SaveIska());
    ASSERT_EQ(rec_->shown().size(), 1u);
    const std::string& text = rec_->last().text;
    EXPECT_EQ(text.rfind("בעיה בשמירת עיסקה, אנא בדוק את הנתונים המוזנים\r\nשגיאה: ", 0), 0u);
    EXPECT_NE(text.find("\"שם עיסקה\""), std::string::npos) << text;
    EXPECT_EQ(text.find("S2_ISKA_NAME"), std::string::npos) << text;
    EXPECT_EQ(count("SELECT count(*) FROM tblMainDetails WHERE S2_ISKA_ID = '9'"), 0);
}

TEST_F(Stored, ListByNumberPadsEveryNumberTheConversionReads) {
    noPage();
    for (const char* id : {"100", "A1", "2", "-5", "10", "1,000", "2.5"}) {
        input_->IS2().S2_ISKA_ID = id;
        ASSERT_TRUE(input_->SaveIska()) << id;
    }
    auto d = db();
    auto rs = d.openRecordset(DealListSql(DealSort::Number), DealListParams());
    std::vector<std::string> ids;
    for (; !rs.eof(); rs.moveNext()) {
        ids.push_back(rs.get("S2_ISKA_ID").toString());
        EXPECT_TRUE(rs.get("S2_S_DATE").isNull()) << "a deal without a sale date lists none";
    }
    // Padded to 50 characters: "2" gets 49 zeros, "-5" and "10" 48 ('-' sorts
    // before the digits), "100" and "2.5" 47, "1,000" 45; "A1" is no number and
    // sorts as it stands.
    EXPECT_EQ(ids, (std::vector<std::string>{"-5", "2", "10", "100", "2.5", "1,000", "A1"}));
}

}  // namespace
}  // namespace betterment::test
