// The forms of pages 6 to 9 driven by keys and clicks: the children counts and
// their storage, the field checks of the credit points page, the settlement
// lists of the credits page, the joint column and totals of the payments page,
// and the option groups of the general details page.
#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QComboBox>
#include <QRadioButton>
#include <QStyle>

#include "platform/ui/ui.h"
#include "tests/annual_forms1/forms_fixture.h"
#include "tests/annual_pages/YearlyDbFixture.h"
#include "tests/support/layout_check.h"

using namespace annual;
using namespace formstest;
using plat::sys::Icon;

namespace {

// The user picks an entry of a drop-down list.
void pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
    settle();
}

std::vector<std::string> items(QComboBox* list) {
    std::vector<std::string> v;
    for (int i = 0; i < list->count(); ++i) v.push_back(list->itemText(i).toStdString());
    return v;
}

TEST_F(FormsTest, ChildrenTypedOnTheFormAreCountedAndKeptInAnEmptySecondTable) {
    annual::testing::YearlyDbFolder folder;
    n.setDBName(folder.file());
    plat::db::Database::open(folder.file()).execute("DELETE FROM tblDetails1");

    n.GoPage(6);
    ASSERT_EQ(form()->formName(), "frmNekudot");
    type("N260_1", "2");
    type("N260_5", "1");
    pick(form()->combo("N182"), 5);
    form()->control("N182")->setFocus();
    key(Qt::Key_PageDown);
    EXPECT_EQ(n.CurrentPage(), 7);
    EXPECT_EQ(n.Nekudot().N260_TTL, 3);

    n.Pratim().IDM = "123456782";
    ASSERT_TRUE(n.SaveNishum());
    NishumInput reopened{2019};
    reopened.setDBName(folder.file());
    reopened.OpenNishum("123456782");
    EXPECT_EQ(reopened.Nekudot().N260_1, 2);
    EXPECT_EQ(reopened.Nekudot().N260_5, 1);
    EXPECT_EQ(reopened.Nekudot().N260_TTL, 3);
    EXPECT_EQ(reopened.Nekudot().N182, 5);
}

TEST_F(FormsTest, CountBoxesOfTheCreditPointsPageTestTheirOwnWay) {
    // The children counts are whole numbers; supported persons and months of
    // service are tested as amounts.
    const struct {
        const char* box;
        const char* text;
        const char* message;  // empty: accepted
    } cases[] = {
        {"N260_1", "ab", "מספר לא חוקי"},
        {"N260_1", "-1", ""},
        {"N023", "ab", "סכום לא חוקי"},
        {"N124", "1a", "סכום לא חוקי"},
        {"N124", "12", ""},
    };
    n.GoPage(6);
    for (const auto& c : cases) {
        messages->clear();
        type(c.box, c.text);
        if (*c.message) {
            ASSERT_EQ(shown().size(), 1u) << c.box << " " << c.text;
            EXPECT_EQ(shown().back().text, c.message);
            EXPECT_EQ(focused(), c.box);
            box(c.box)->setText8("");
        } else {
            EXPECT_TRUE(shown().empty()) << c.box << " " << c.text;
        }
    }
}

// A studies list widens while it has the focus only into the free room beside
// it: every code and caption of its row stays whole (the layout check with
// each list focused); without the focus it stands in its place. Its drop-down
// shows every entry whole, right to left, and the box names a stored entry
// whole when pointed at.
TEST_F(FormsTest, AStudiesListWidensOnlyIntoFreeRoomAndShowsItsEntriesWhole) {
    n.Nekudot().N181 = 1;
    n.Nekudot().N182 = 1;
    n.GoPage(6);
    for (const std::string& fault : testsupport::layoutFaults(form())) ADD_FAILURE() << "unfocused: " << fault;
    for (auto [name, left] : {std::pair{"N181", 2970}, std::pair{"N182", 90}}) {
        QComboBox* list = form()->combo(name);
        const QRect place(plat::ui::px(left), plat::ui::px(5300), plat::ui::px(1215), list->height());
        EXPECT_EQ(list->geometry(), place) << name;
        list->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_TRUE(list->geometry().contains(place)) << name;
        EXPECT_EQ(list->currentText(), QString::fromUtf8("1 - תואר 1 / הוראה / מקצוע")) << name;
        for (const std::string& fault : testsupport::layoutFaults(form()))
            ADD_FAILURE() << name << " focused: " << fault;
        form()->control("N124")->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(list->geometry(), place) << name;
        EXPECT_EQ(list->layoutDirection(), Qt::RightToLeft) << name;
        EXPECT_EQ(list->view()->layoutDirection(), Qt::RightToLeft) << name;
        for (int i = 0; i < list->count(); ++i)
            EXPECT_GT(list->view()->minimumWidth(), list->view()->fontMetrics().horizontalAdvance(list->itemText(i)))
                << name << " " << i;
    }
    const auto pointedAt = [](QComboBox* list) {
        QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), list->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(list, &e);
        QToolTip::hideText();
        return list->toolTip().toStdString();
    };
    EXPECT_EQ(pointedAt(form()->combo("N182")), "1 - תואר 1 / הוראה / מקצוע");
    pick(form()->combo("N181"), 5);
    EXPECT_EQ(pointedAt(form()->combo("N181")), "9 - 2 תארים שונים");
}

TEST_F(FormsTest, AStoredStudiesPositionTheListLacksShowsTheEmptyEntry) {
    n.Nekudot().N181 = 7;
    n.Nekudot().N182 = -2;
    ASSERT_TRUE(n.GoPage(6));
    ASSERT_EQ(form()->formName(), "frmNekudot");
    EXPECT_EQ(form()->combo("N181")->currentIndex(), 0);
    EXPECT_EQ(form()->combo("N182")->currentIndex(), 0);
    key(Qt::Key_PageDown);
    EXPECT_EQ(n.CurrentPage(), 7);
    EXPECT_EQ(n.Nekudot().N181, 0);
    EXPECT_EQ(n.Nekudot().N182, 0);
}

TEST_F(FormsTest, TheRateListFollowsTheAreaAndAreaNoneStoresNoRate) {
    n.Zikuim().N093 = 2;
    n.Zikuim().N093Rate = 20;
    n.Zikuim().N093Month = 0;
    n.GoPage(7);
    QComboBox* area = form()->combo("N093");
    QComboBox* rate = form()->combo("N093Rate");
    EXPECT_EQ(rate->currentText().toStdString(), "20");
    EXPECT_EQ(form()->combo("N093Month")->currentText().toStdString(), "12");

    pick(area, 1);
    EXPECT_EQ(items(rate), (std::vector<std::string>{"13", "25"}));
    EXPECT_EQ(rate->currentText().toStdString(), "13");
    pick(rate, 1);
    pick(area, 1);  // the same area again keeps the chosen rate
    EXPECT_EQ(rate->currentText().toStdString(), "25");
    ASSERT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Zikuim().N093Rate, 25);
    EXPECT_EQ(n.Zikuim().N093Month, 12);

    pick(form()->combo("N093Month"), 4);
    pick(area, 0);
    EXPECT_EQ(rate->count(), 0);
    ASSERT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Zikuim().N093, 0);
    EXPECT_EQ(n.Zikuim().N093Rate, 0);
    EXPECT_EQ(n.Zikuim().N093Month, 5);
}

TEST_F(FormsTest, PaymentsLeftWithPageDownAtOnceEnterTheJointColumnAndTotals) {
    n.Tashlumim().MikdamotM = 700;
    n.Tashlumim().Mikdamot = 700;
    n.Tashlumim().TTLM = 700;
    n.Tashlumim().TTL = 700;
    n.GoPage(8);
    type("N042M", "1000");
    EXPECT_EQ(caption("N042"), "1,000");
    // The spouse's amount is typed and the page turned without leaving the box.
    form()->control("N042F")->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClicks(box("N042F"), "500");
    key(Qt::Key_PageDown);
    EXPECT_EQ(n.CurrentPage(), 9);
    EXPECT_EQ(n.Tashlumim().N042, 1500);
    EXPECT_EQ(n.Tashlumim().TTLM, 1700);
    EXPECT_EQ(n.Tashlumim().TTLF, 500);
    EXPECT_EQ(n.Tashlumim().TTL, 2200);
}

TEST_F(FormsTest, PaymentsBeyondTheRangeAreRefusedAndTheFiguresKept) {
    n.Tashlumim().N042M = 10;
    n.Tashlumim().TTLM = 10;
    n.Tashlumim().TTL = 10;
    n.GoPage(8);
    type("MikdamotM", "2000000000");
    type("TashlumimF", "200000000");
    EXPECT_EQ(caption("TTL"), "");  // the form shows no total it cannot make
    messages->clear();
    key(Qt::Key_PageDown);
    EXPECT_EQ(n.CurrentPage(), 8);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().back().icon, Icon::Warning);
    EXPECT_EQ(n.Tashlumim().MikdamotM, 0);
    EXPECT_EQ(n.Tashlumim().TTL, 10);

    type("TashlumimF", "");
    key(Qt::Key_PageDown);
    EXPECT_EQ(n.CurrentPage(), 9);
    EXPECT_EQ(n.Tashlumim().TTLM, 2000000010);
    EXPECT_EQ(n.Tashlumim().TTL, 2000000010);
}

TEST_F(FormsTest, OfTwoStoredOptionsOfAGroupTheLaterShowsAndIsKept) {
    n.Klaliim().isKfula = true;
    n.Klaliim().isHadZidi = true;
    n.Klaliim().isPerekBet = true;
    n.GoPage(9);
    EXPECT_FALSE(form()->option("isKfula")->isChecked());
    EXPECT_TRUE(form()->option("isHadZidi")->isChecked());
    EXPECT_TRUE(form()->option("isPerekBet")->isChecked());
    for (const char* o : {"isMeAndBZ", "isMe", "isKupaYes", "isKupaNo", "isPerekGimel", "isNoTeum"})
        EXPECT_FALSE(form()->option(o)->isChecked()) << o;
    // Options of different groups do not clear each other.
    QTest::mouseClick(form()->option("isKupaNo"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(n.Map2Var());
    EXPECT_FALSE(n.Klaliim().isKfula);
    EXPECT_TRUE(n.Klaliim().isHadZidi);
    EXPECT_TRUE(n.Klaliim().isPerekBet);
    EXPECT_TRUE(n.Klaliim().isKupaNo);

    // Opening a return with none set clears what the form showed.
    n.Klaliim().isHadZidi = false;
    n.Klaliim().Var2Map();
    EXPECT_FALSE(form()->option("isHadZidi")->isChecked());
}

}  // namespace
