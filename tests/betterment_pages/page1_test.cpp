#include <gtest/gtest.h>

#include <map>

#include "betterment/deal/pages/ShevInput.h"
#include "tests/betterment_pages/fixture.h"

namespace betterment::test {
namespace {

// A page form held in maps.
class MapForm : public lib::PageForm {
public:
    std::map<std::string, std::string, std::less<>> texts, captions;
    std::map<std::string, bool, std::less<>> checks, enabled;
    std::string text(std::string_view c) const override { return get(texts, c); }
    void setText(std::string_view c, const std::string& t) override { texts[std::string(c)] = t; }
    bool checked(std::string_view c) const override {
        auto it = checks.find(c);
        return it != checks.end() && it->second;
    }
    void setChecked(std::string_view c, bool on) override { checks[std::string(c)] = on; }
    void setListItems(std::string_view, const std::vector<std::string>&) override {}
    int listIndex(std::string_view) const override { return -1; }
    void setListIndex(std::string_view, int) override {}
    std::string listText(std::string_view) const override { return {}; }
    std::string caption(std::string_view c) const override { return get(captions, c); }
    void setCaption(std::string_view c, const std::string& t) override { captions[std::string(c)] = t; }
    void setVisible(std::string_view, bool) override {}
    void setEnabled(std::string_view c, bool on) override { enabled[std::string(c)] = on; }
    void setFocus(std::string_view) override {}
    bool runFocusedCheck() override { return true; }
    void show() override {}

private:
    static std::string get(const std::map<std::string, std::string, std::less<>>& m, std::string_view c) {
        auto it = m.find(c);
        return it == m.end() ? std::string() : it->second;
    }
};

class PageOne : public DealFolder {
protected:
    void SetUp() override {
        DealFolder::SetUp();
        prepare();
        setShevFormFactory([this](ShevPage&) {
            auto f = std::make_unique<MapForm>();
            form_ = f.get();
            return f;
        });
        input_ = std::make_unique<ShevInput>(dir_);
        setShevInput(input_.get());
        input_->NewIska();
        input_->GoPage(1);
    }
    void TearDown() override {
        setShevInput(nullptr);
        input_.reset();
        setShevFormFactory({});
        DealFolder::TearDown();
    }
    IS2& page() { return input_->IS2(); }
    void leave(const char* c, const std::string& text) {
        form_->setText(c, text);
        page().AfterCheck(c);
    }
    size_t shown() { return rec_->shown().size(); }
    std::string lastMsg() { return rec_->shown().empty() ? "" : rec_->last().text; }

    std::unique_ptr<ShevInput> input_;
    MapForm* form_ = nullptr;
};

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
