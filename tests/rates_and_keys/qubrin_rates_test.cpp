// Qubrin's percentage boxes (the part sold, each purchase's share, the
// director's rate of tax, each purchase's rate of depreciation), found by what
// they hold: a figure below 0 is refused at its box as one above 100 is, in the
// box's own words, and a deal file holding one is refused before the
// computation, at its box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/ui/zrvControls.h"
#include "tests/betterment_ui/forms_fixture.h"

namespace betterment::uitest {
namespace {

// The words of each percentage box above 100; below 0 the same words with
// "(ולא פחות מ 0)" under them.
const std::map<std::string, std::string>& wordsAbove100() {
    static const std::map<std::string, std::string> w{
        {"sS2_S_RATE", "החלק הנמכר צריך להיות עד 100%"},
        {"sS2_B1_RATE", "החלק הנרכש צריך להיות עד 100%"},
        {"sS2_B2_RATE", "החלק הנרכש צריך להיות עד 100%"},
        {"sS2_TAXRATE", "המס על השבח צריך להיות עד 100%"},
        {"sS4_PHAT_RATE(1)", "שיעור מקסימלי יכול להיות עד 100%"},
        {"sS4_PHAT_RATE(2)", "שיעור מקסימלי יכול להיות עד 100%"},
        {"sS4_PHAT_RATE(3)", "שיעור מקסימלי יכול להיות עד 100%"},
    };
    return w;
}

struct QubrinRates : Forms {
    void SetUp() override {
        Forms::SetUp();
        lib::mdlMadad::SetSharedFolder(familyOut());
    }
    void TearDown() override {
        lib::mdlMadad::SetSharedFolder("..");
        Forms::TearDown();
    }
    // A deal of three purchases (50, 30 and the rest) typed on page 1, so that
    // every percentage box of the deal is open to typing.
    void typeThreePurchases() {
        typeDeal(true);
        type("sS2_B1_RATE", "50");
        type("sS2_B2_RATE", "30");
        type("sS2_B3_DATE", "01/01/2010");
        type("sS2_B3_SUM", "300000");  // its share the rest, 20 %
        rec->clear();
    }
    // The percentage boxes of the page on screen, found by their kind.
    std::vector<std::string> rateBoxesInSight() const {
        std::vector<std::string> v;
        for (zrvMask* m : form()->findChildren<zrvMask*>())
            if (IsRateBox(m->objectName().toStdString()) && m->isVisible() && m->isEnabled())
                v.push_back(m->objectName().toStdString());
        return v;
    }
};

// Every percentage box of pages 1 and 3 x a figure each side of its bounds,
// typed and left by Enter: below 0 and above 100 refused there (the box's words,
// its text kept, the keyboard in it); 0 and 100 taken and shown as the box shows
// a figure.
TEST_F(QubrinRates, EveryPercentageBoxRefusesAFigureBelow0AsOneAbove100) {
    typeThreePurchases();
    std::vector<std::string> swept;
    for (int page : {1, 3}) {
        w->input().GoPage(page);
        settle();
        for (const std::string& name : rateBoxesInSight()) {
            swept.push_back(name);
            auto* box = qobject_cast<zrvMask*>(control(name.c_str()));
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(wordsAbove100().count(name)) << name << ": a percentage box with no words";
            const std::string above = wordsAbove100().at(name);
            const std::string keep = box->Text();
            for (const char* typed : {"-0.01", "-2", "0", "100", "100.01"}) {
                SCOPED_TRACE(name + " " + typed);
                rec->clear();
                type(name.c_str(), typed);
                const double v = std::stod(typed);
                if (v >= 0 && v <= 100) {
                    for (const auto& m : rec->shown())
                        EXPECT_EQ(m.text.find("100%"), std::string::npos) << m.text;
                    EXPECT_NE(focused(), name);
                    EXPECT_NE(box->Text().find(v == 0 ? "0" : "100"), std::string::npos) << box->Text();
                    continue;
                }
                ASSERT_EQ(rec->shown().size(), 1u);
                EXPECT_EQ(rec->last().text, v < 0 ? above + "\r\n(ולא פחות מ 0)" : above);
                EXPECT_EQ(rec->last().title, "נתון שגוי");
                EXPECT_EQ(focused(), name);
                EXPECT_EQ(box->Text(), typed);
            }
            box->setText(keep);
        }
    }
    EXPECT_EQ(swept.size(), wordsAbove100().size()) << "not every percentage box of the deal was in sight";
}

// A deal file written elsewhere holding a percentage out of its bounds, in
// each percentage column in turn: it opens as stored, and the computation is
// refused at the box in the box's words, the deal's pages still on screen.
TEST_F(QubrinRates, ADealFileHoldingAPercentageOutOfItsBoundsIsRefusedBeforeTheComputation) {
    typeThreePurchases();
    ASSERT_TRUE(w->input().SaveIska());
    struct Case {
        const char* column;
        double stored;
        const char* box;
        int page;
        const char* words;  // nullptr: computed
    } cases[] = {
        {"S2_TAXRATE", -2, "sS2_TAXRATE", 1, "המס על השבח צריך להיות עד 100%\r\n(ולא פחות מ 0)"},
        {"S2_TAXRATE", 0, nullptr, 1, nullptr},
        {"S4_PHAT_RATE", -2, "sS4_PHAT_RATE(1)", 3, "שיעור מקסימלי יכול להיות עד 100%\r\n(ולא פחות מ 0)"},
        {"S4_PHAT_RATE_2", -0.5, "sS4_PHAT_RATE(2)", 3, "שיעור מקסימלי יכול להיות עד 100%\r\n(ולא פחות מ 0)"},
        {"S4_PHAT_RATE_3", 150, "sS4_PHAT_RATE(3)", 3, "שיעור מקסימלי יכול להיות עד 100%"},
        {"S4_PHAT_RATE_3", 2, nullptr, 1, nullptr},
        {"S2_B2_RATE", -30, "sS2_B2_RATE", 1, "יש להכניס עד 100 אחוזי רכישה שניה\r\n(ולא פחות מ 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.stored));
        OpenDeals(dir).execute(std::string("UPDATE tblMainDetails SET S2_TAXRATE = 0, S4_PHAT_RATE = 0, "
                                           "S4_PHAT_RATE_2 = 0, S4_PHAT_RATE_3 = 0, S2_B2_RATE = 30, ") +
                               c.column + " = " + std::to_string(c.stored) + " WHERE S2_ISKA_ID = '19'");
        rec->clear();
        ASSERT_TRUE(w->input().LoadIska("19"));
        w->input().GoPage(1);
        settle();
        control("sS2_ISKA_NAME")->setFocus(Qt::MouseFocusReason);
        settle();
        rec->clear();
        w->DoCalc(0);
        settle();
        if (!c.words) {
            EXPECT_FALSE(w->editing()) << (rec->shown().empty() ? "" : rec->last().text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);  // back to the deal's pages
            settle();
            ASSERT_TRUE(w->editing());
            continue;
        }
        ASSERT_FALSE(rec->shown().empty()) << "no refusal";
        EXPECT_NE(rec->shown()[0].text.find(c.words), std::string::npos) << rec->shown()[0].text;
        EXPECT_TRUE(w->editing());
        EXPECT_EQ(w->input().CurrentPage(), c.page);
        EXPECT_EQ(focused(), c.box);
    }
}

}  // namespace
}  // namespace betterment::uitest
