/*
 * Tests page 1 of a deal through PageFixture by typing into the MapForm and leaving boxes with
 * AfterCheck. The checks then read the form's texts, captions, checked and enabled states, and the
 * recorded messages. The page's members are also checked once they are read back by Map2Var, by a
 * page turn, or by a save and a reload. The last test makes sure that a box typed but never left
 * still gives the same derived figures to every reader.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "tests/betterment_pages/map_form.h"

namespace betterment::test {
namespace {

using PageOne = PageFixture;

// With B2 empty, leaving B1 at 60 fills B2 with the rest: 100 - 60 = 40.0, and the B3 caption
// stays empty. With both filled, 70 + 50 leaves a B3 caption of 100 - 120 = -20.0.
TEST_F(PageOne, PurchaseSharesComplete) {
    form_->setText("sS2_B2_RATE", "");
    leave("sS2_B1_RATE", "60");
    EXPECT_EQ(form_->text("sS2_B2_RATE"), "40.0");
    EXPECT_EQ(form_->caption("sS2_B3_RATE"), "");
    leave("sS2_B1_RATE", "70");
    leave("sS2_B2_RATE", "50");
    EXPECT_EQ(form_->caption("sS2_B3_RATE"), "-20.0");
}

// Each case checks only whether leaving the box shows a new message. For example, birth year 65
// passes but 5 and 123 warn. A seven- or nine-digit seller ID passes, while six digits or a
// ten-digit buyer ID warn. Rates above 100 warn.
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
    // The field and text streamed into the failure name the case that broke.
    for (const Case& c : cases) {
        const size_t before = shown();
        leave(c.field, c.text);
        EXPECT_EQ(shown() > before, c.message) << c.field << " " << c.text;
    }
    // A two-digit birth year is widened on leaving: 65 becomes 1965.
    leave("sS2_S_OLD", "65");
    EXPECT_EQ(form_->text("sS2_S_OLD"), "1965");
    leave("sS2_S_DATE", "31/12/1990");
    EXPECT_EQ(rec_->last().title, "תאריך לא בתחום");
}

// Map2Var reads the form into the page's members. The rate is stored in whole percents and halves
// go to the even number: 12.5 gives 12 and 13.5 gives 14.
TEST_F(PageOne, TaxRateStoresWholePercentsHalvesToEven) {
    leave("sS2_TAXRATE", "12.5");
    input_->Map2Var();
    EXPECT_EQ(page().S2_TAXRATE, 12);
    leave("sS2_TAXRATE", "13.5");
    input_->Map2Var();
    EXPECT_EQ(page().S2_TAXRATE, 14);
}

// With building rights set on page 3, ticking the linear-computation box warns, unticks it and
// disables its frame.
TEST_F(PageOne, LinearComputationRefusedWithBuildingRights) {
    input_->IS4().S4_ZHUYOT = true;
    form_->setChecked("sS2_HS2014", true);
    page().OnClick("sS2_HS2014");
    EXPECT_EQ(lastMsg(), "אין חישוב לינארי על זכויות בניה");
    EXPECT_FALSE(form_->checked("sS2_HS2014"));
    EXPECT_FALSE(form_->enabled["frmHS2014"]);
}

// The flags are set on the members while no page is on screen, so showing page 1 must work out
// each control's state from the stored flags alone.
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
    // Reading the form back stores the box unticked, so the refusal reaches the member and not
    // only the screen.
    input_->Map2Var();
    EXPECT_FALSE(page().S2_HS2014);
}

// Leaving the last purchase-value box turns to page 2.
TEST_F(PageOne, LeavingLastPurchaseValueShowsPageTwo) {
    leave("sS2_B3_SUM", "5");
    EXPECT_EQ(input_->CurrentPage(), 2);
}

// Deal 77 is saved and then reopened just by leaving its number in the ID box of a new deal. A
// number carrying quote characters finds no deal, so the name stays empty.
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

// A box of page 1 changed and the page read at once, the box never left: the
// figures derived from the boxes are what leaving the box gives, and every
// reader of the page (the read itself, the page turned and back, the save)
// takes them. The deal is typed and left box by box first: an asset of
// 1,000,000 sold whole, bought for 400,000 whole, the seller born in 1950.
TEST_F(PageOne, AFigureDerivedFromBoxesFollowsTheBoxesAsTheyStand) {
    using Boxes = std::vector<std::pair<const char*, const char*>>;
    // The base deal every case types and leaves first.
    const Boxes deal = {{"sS2_S_TTL", "1000000"}, {"sS2_S_RATE", "100"}, {"sS2_B1_SUM", "400000"},
                        {"sS2_B1_RATE", "100"},   {"sS2_S_OLD", "1950"}};
    // After the base deal, the boxes in left are typed and left, and box is typed with text but
    // not left. The expected values are S2_S_SUM, S2_B2_RATE, S2_B3_RATE, S2_B_SUM and S2_S_OLD.
    // For example, B1 at 30 beside a B2 of 50 keeps 50 and leaves 100 - 30 - 50 = 20 for the third
    // share.
    struct Case {
        const char* what;
        Boxes left;           // then typed and left
        const char* box;      // then typed and not left
        const char* text;
        double sum, second, third, total;
        int16_t born;
    } cases[] = {
        {"asset value", {}, "sS2_S_TTL", "2000000", 2000000, 0, 0, 400000, 1950},
        {"part sold", {}, "sS2_S_RATE", "50", 500000, 0, 0, 400000, 1950},
        {"part sold to the agora", {{"sS2_S_TTL", "1000000.01"}}, "sS2_S_RATE", "33.333", 333330, 0, 0, 400000, 1950},
        // Half of 1,000,000.50 is 500,000.25: the sale value keeps its agorot.
        {"asset value with agorot", {{"sS2_S_RATE", "50"}}, "sS2_S_TTL", "1000000.50", 500000.25, 0, 0, 400000, 1950},
        {"first share, no second", {}, "sS2_B1_RATE", "60", 1000000, 40, 0, 400000, 1950},
        {"first share of a tenth", {}, "sS2_B1_RATE", "33.3", 1000000, 66.7, 0, 400000, 1950},
        {"first share beside a second", {{"sS2_B1_RATE", "50"}, {"sS2_B2_RATE", "50"}}, "sS2_B1_RATE", "30",
         1000000, 50, 20, 400000, 1950},
        {"shares past 100 together", {{"sS2_B1_RATE", "50"}, {"sS2_B2_RATE", "50"}}, "sS2_B2_RATE", "70", 1000000,
         70, -20, 400000, 1950},
        {"no first share", {{"sS2_B1_RATE", ""}}, "sS2_B2_RATE", "", 1000000, 0, 0, 400000, 1950},
        {"purchase value", {}, "sS2_B1_SUM", "500000", 1000000, 0, 0, 500000, 1950},
        {"birth year in two digits", {}, "sS2_S_OLD", "70", 1000000, 0, 0, 400000, 1970},
        {"birth year in one digit", {}, "sS2_S_OLD", "5", 1000000, 0, 0, 400000, 5},
    };
    // The derived labels as the page shows them, and the figures of the boxes
    // it completes.
    const auto shown = [&] {
        // The box text is parsed and reprinted with std::to_string, so "40" and "40.0" compare as
        // the same figure.
        const auto figure = [&](const char* box) { return std::to_string(lib::row1::Str2Dbl(form_->text(box))); };
        return form_->caption("sS2_S_SUM") + "|" + figure("sS2_B2_RATE") + "|" + form_->caption("sS2_B3_RATE") +
               "|" + form_->caption("sS2_B_SUM") + "|" + figure("sS2_S_OLD");
    };
    // Each call starts a new deal, so no case inherits boxes or members from the one before.
    const auto typeDeal = [&](const Case& c) {
        input_->NewIska();
        for (const auto& [box, text] : deal) leave(box, text);
        for (const auto& [box, text] : c.left) leave(box, text);
        form_->setText(c.box, c.text);
    };
    int saved = 0;
    // Each reader takes the page's members a different way after the deal is retyped. The case
    // must match all three.
    struct Reader {
        const char* what;
        std::function<IS2Data()> read;
    } readers[] = {
        {"the page read", [&] {
             input_->Map2Var();
             return static_cast<IS2Data>(page());
         }},
        {"the page turned and back", [&] {
             input_->FlipPage(34);
             input_->FlipPage(33);
             return static_cast<IS2Data>(page());
         }},
        {"the deal saved", [&] {
             // A fresh ID for each save, D1, D2 and so on, so a load can never pick up a deal
             // stored by an earlier case.
             const std::string id = "D" + std::to_string(++saved);
             form_->setText("sS2_ISKA_ID", id);
             EXPECT_TRUE(input_->SaveIska()) << lastMsg();
             input_->NewIska();
             EXPECT_TRUE(input_->LoadIska(id));
             return static_cast<IS2Data>(page());
         }},
    };
    // For each case, first record what leaving the box shows. Then retype the same deal without
    // leaving the box and require every reader to give those same labels and the expected members.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What leaving the box shows.
        typeDeal(c);
        page().AfterCheck(c.box);
        const std::string left = shown();
        EXPECT_EQ(lib::row1::Str2Dbl(form_->caption("sS2_S_SUM")), c.sum) << form_->caption("sS2_S_SUM");
        for (const Reader& r : readers) {
            SCOPED_TRACE(r.what);
            typeDeal(c);
            const IS2Data p = r.read();
            EXPECT_EQ(shown(), left);
            EXPECT_DOUBLE_EQ(p.S2_S_SUM, c.sum);
            // Rates are compared at float precision, so a value such as 66.7 matches whether it
            // passed through a float or a double.
            EXPECT_FLOAT_EQ(static_cast<float>(p.S2_B2_RATE), static_cast<float>(c.second));
            EXPECT_FLOAT_EQ(static_cast<float>(p.S2_B3_RATE), static_cast<float>(c.third));
            EXPECT_DOUBLE_EQ(p.S2_B_SUM, c.total);
            EXPECT_EQ(p.S2_S_OLD, c.born);
        }
    }
}

}  // namespace
}  // namespace betterment::test
