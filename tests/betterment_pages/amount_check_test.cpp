// The deal's check of its amounts: a negative price, cost, deduction,
// depreciation or sale value, and any amount past the largest the deal keeps
// and prints (2,147,483,647, the bound of the family's amount boxes), are
// refused naming the field as the form shows it.
#include <functional>
#include <memory>
#include <string>

#include "betterment/deal/pages/ShevInput.h"
#include "tests/betterment_pages/fixture.h"

namespace betterment::test {
namespace {

using plat::DateSerial;

// Each test gets a prepared deal folder and a ShevInput opened on it: the base fixture's SetUp and
// prepare() run before the ShevInput is built over dir_.
class AmountCheck : public DealFolder {
protected:
    void SetUp() override {
        DealFolder::SetUp();
        prepare();
        input_ = std::make_unique<ShevInput>(dir_);
    }
    std::unique_ptr<ShevInput> input_;
};

// The refusal for a negative amount quotes the field's caption as the form shows it. The cases
// compare the whole text, so any change of wording here or in the checker fails them.
std::string negative(const std::string& field) { return "הסכום בשדה \"" + field + "\" אינו יכול להיות שלילי"; }
// The bound is 2^31 - 1. The case "at the bound" sets 2147483647 and passes; 2147483648.0, a
// shekel above, and 1e300 are refused with this text.
std::string tooLarge(const std::string& field) {
    return "הסכום בשדה \"" + field + "\" חורג מהסכום המרבי (2,147,483,647)";
}

TEST_F(AmountCheck, NegativeOrTooLargeAmountsRefusedNamingTheField) {
    using Set = std::function<void(IS2Data&, IS3Data&, IS4Data&)>;
    // Puts a deduction with the given sum in row k of the other deductions. The case "second
    // deduction -1" fills row 1 with a valid 500, so only row 2 is at fault and the message must
    // name row 2.
    auto deduction = [](IS3Data& b, int k, double sum) {
        auto n = std::make_shared<Nikuy>();
        n->Text = "דמי תיווך";
        n->Sum = sum;
        b.S3_NIKUIM.S3_N(k, n);
    };
    // what labels a failing case; set changes the three input pages after the base deal is filled;
    // an empty msg means CheckData must accept and show nothing.
    struct Case {
        const char* what;
        Set set;
        std::string msg;  // empty: passes
    } cases[] = {
        {"price -5", [](IS2Data& a, IS3Data&, IS4Data&) { a.S2_B1_SUM = -5; }, negative("רכישה ראשונה - שווי")},
        {"third price -0.01", [](IS2Data& a, IS3Data&, IS4Data&) { a.S2_B3_SUM = -0.01; },
         negative("רכישה שלישית - שווי")},
        {"asset value -1", [](IS2Data& a, IS3Data&, IS4Data&) { a.S2_S_TTL = -1; }, negative("שווי הנכס")},
        {"sale value 1e300",
         [](IS2Data& a, IS3Data&, IS4Data&) { a.S2_S_TTL = 1e300; a.S2_S_SUM = 1e300; }, tooLarge("שווי הנכס")},
        {"asset value at the bound", [](IS2Data& a, IS3Data&, IS4Data&) { a.S2_S_TTL = a.S2_S_SUM = 2147483647; },
         ""},
        {"asset value a shekel above",
         [](IS2Data& a, IS3Data&, IS4Data&) { a.S2_S_TTL = a.S2_S_SUM = 2147483648.0; }, tooLarge("שווי הנכס")},
        {"building -100", [](IS2Data&, IS3Data& b, IS4Data&) { b.S3_BLDG_SUM = -100; }, negative("סכום הבניה")},
        {"second deduction -1",
         [&](IS2Data&, IS3Data& b, IS4Data&) { deduction(b, 1, 500); deduction(b, 2, -1); },
         negative("ניכויים אחרים, שורה 2 - סכום")},
        {"depreciation of the second purchase -1", [](IS2Data&, IS3Data&, IS4Data& c) { c.S4_PHAT_SUM(2) = -1; },
         negative("חישוב פחת בגין רכישה שניה - סכום")},
        {"depreciable cost 3e9", [](IS2Data&, IS3Data&, IS4Data& c) { c.S4_PHAT_ALUT(1) = 3e9; },
         tooLarge("חישוב פחת בגין רכישה ראשונה - עלות להפחתה")},
        {"payments 3e9", [](IS2Data&, IS3Data&, IS4Data& c) { c.S4_TASHLUM = 3e9; },
         tooLarge("תשלומים על חשבון מס שבח")},
        // The building-rights exemption takes the land as the asset less the
        // building: a negative building would add to the land.
        {"building value -1", [](IS2Data&, IS3Data&, IS4Data& c) { c.S4_ZHUYOT = true; c.S4_MIVNE = -1; },
         negative("ערך מבנה ללא קרקע")},
        {"building value 3e9", [](IS2Data&, IS3Data&, IS4Data& c) { c.S4_ZHUYOT = true; c.S4_MIVNE = 3e9; },
         tooLarge("ערך מבנה ללא קרקע")},
        {"existing floor area -10", [](IS2Data&, IS3Data&, IS4Data& c) { c.S4_KAYEMET = -10; },
         negative("שטח רצפה - קיימת")},
        {"floor area allowed -1", [](IS2Data&, IS3Data&, IS4Data& c) { c.S4_MUTERET = -1; },
         negative("שטח רצפה - מותרת לבניה")},
        {"building value and areas as given",
         [](IS2Data&, IS3Data&, IS4Data& c) {
             // Valid building value and floor areas with the building-rights exemption on, so they
             // are checked as given and must pass.
             c.S4_ZHUYOT = true;
             c.S4_MIVNE = 300000;
             c.S4_KAYEMET = 120;
             c.S4_MUTERET = 200;
         },
         ""},
        // A year of the spread may have closed with a loss.
        {"income of the year before the sale -50,000",
         [](IS2Data& a, IS3Data&, IS4Data&) { a.S2_PRISA_SUM = -50000; }, ""},
        {"its loss past the bound", [](IS2Data& a, IS3Data&, IS4Data&) { a.S2_PRISA_SUM = -3e9; },
         tooLarge("בשנה לפני המכירה")},
    };
    // Every case starts from NewIska and the same valid deal: bought 2010 for 500,000 and sold
    // 2019 for 1,000,000, whole shares. The only fault is then the one the case sets.
    for (const Case& c : cases) {
        ASSERT_TRUE(input_->NewIska());
        IS2Data& a = input_->IS2();
        a.S2_S_DATE = DateSerial(2019, 5, 1);
        a.S2_B1_DATE = DateSerial(2010, 1, 1);
        a.S2_B1_RATE = 100;
        a.S2_B1_SUM = 500000;
        a.S2_S_TTL = a.S2_S_SUM = 1000000;
        a.S2_S_RATE = 100;
        c.set(a, input_->IS3(), input_->IS4());
        // Cleared after the case's changes, so shown() holds only what CheckData shows for this
        // case.
        rec_->clear();
        // CheckData must return true exactly when the case expects no message.
        EXPECT_EQ(input_->CheckData(), c.msg.empty()) << c.what;
        if (c.msg.empty()) {
            EXPECT_TRUE(rec_->shown().empty()) << c.what << ": " << rec_->last().text;
            continue;
        }
        // A refusal shows exactly one message, so the first fault found is the only one reported.
        // Its title is the input-data title.
        ASSERT_EQ(rec_->shown().size(), 1u) << c.what;
        EXPECT_EQ(rec_->last().text, c.msg) << c.what;
        EXPECT_EQ(rec_->last().title, "נתוני קלט") << c.what;
    }
}

}  // namespace
}  // namespace betterment::test
