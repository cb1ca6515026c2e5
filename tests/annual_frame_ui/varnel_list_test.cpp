// The list of stored returns: open, delete, sort, and the way back to the main
// window.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/ui/frmVarnelList.h"
#include "main_fixture.h"
#include "platform/db/db.h"

namespace mainwin_test {
namespace {

using plat::sys::Answer;

class VarnelList : public MainWindowTest {
protected:
    // Two stored returns, each with its row in both tables.
    void storeReturns() {
        auto db = plat::db::Database::open(yearlyDb());
        for (auto [id, last, first] : {std::tuple{"222", "לוי", "דנה"}, std::tuple{"111", "כהן", "משה"}}) {
            db.execute("INSERT INTO tblDetails (IDM, LastNameM, FirstNameM) VALUES (?, ?, ?)",
                       {plat::Variant(id), plat::Variant(last), plat::Variant(first)});
            db.execute("INSERT INTO tblDetails1 (IDM) VALUES (?)", {plat::Variant(id)});
        }
    }
    double count(const char* table, const char* id) {
        auto db = plat::db::Database::open(yearlyDb());
        return db.scalar(std::string("SELECT count(*) FROM ") + table + " WHERE IDM = ?", {plat::Variant(id)})
            .toDouble();
    }
    std::unique_ptr<annual::frmVarnelList> openList() {
        auto l = std::make_unique<annual::frmVarnelList>(
            w().input(), 2019, [this](const std::string& c) { captions.push_back(c); }, &w());
        l->show();
        settle();
        return l;
    }
    std::vector<std::string> captions;
};

TEST_F(VarnelList, OpenWithNothingChosenSaysSoAndTheListStays) {
    auto list = openList();
    EXPECT_EQ(list->model()->rowCount(), 0);  // the template is not listed
    list->btnOpen()->click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "לא נבחר אף נישום לפתיחה");
    EXPECT_EQ(shown()[0].title, "רשימת נישומים");
    EXPECT_EQ(shown()[0].icon, plat::sys::Icon::Warning);
    EXPECT_TRUE(list->isVisible());
}

TEST_F(VarnelList, OpensTheChosenReturnSortedByNameOrByNumber) {
    storeReturns();
    auto list = openList();
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->selectedName(), "כהן משה");  // by name: כהן before לוי
    EXPECT_EQ(list->grid()->currentColumn(), 1);

    list->idSort()->click();
    settle();
    EXPECT_EQ(list->selectedId(), "111");
    EXPECT_EQ(list->grid()->currentColumn(), 1);
    list->grid()->setCurrentCell(1, 0);
    EXPECT_EQ(list->selectedId(), "222");

    list->btnOpen()->click();
    settle();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(w().input().Pratim().IDM, "222");
    EXPECT_EQ(w().input().Pratim().LastNameM, "לוי");
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], "ג.ט.ק. 2019 - לוי דנה");
}

TEST_F(VarnelList, ADeletedReturnLeavesTheListAndBothTablesButNotTheOpenReturn) {
    storeReturns();
    annual::openStoredReturn(w().input(), "111");
    auto list = openList();
    ASSERT_EQ(list->selectedId(), "111");

    rec().script(Answer::No);
    list->btnDelete()->click();
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(shown().back().text, "האם את/ה בטוח/ה שברצונך למחוק את הדו\"ח ?");
    EXPECT_EQ(shown().back().buttons, plat::sys::Buttons::YesNo);

    rec().script(Answer::Yes);
    list->btnDelete()->click();
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->selectedId(), "222");
    EXPECT_EQ(list->grid()->currentColumn(), 1);
    EXPECT_EQ(count("tblDetails", "111"), 0);
    EXPECT_EQ(count("tblDetails1", "111"), 0);
    EXPECT_EQ(count("tblDetails", "222"), 1);
    EXPECT_EQ(w().input().Pratim().IDM, "111");  // the open return stays open
    EXPECT_EQ(w().input().Pratim().LastNameM, "כהן");

    // Saved again, the return the list deleted is stored anew only when the
    // user says so: No (the default) leaves it deleted; Yes stores it with one
    // row in each table.
    rec().clear();
    EXPECT_FALSE(w().input().SaveNishum());
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown().front().text, "דו\"ח של ת.ז. 111 נמחק מקובץ הנתונים לאחר שנפתח במסך (בתוכנה אחרת או ברשימה).\n"
                                    "לשמור אותו שוב כפי שהוא על המסך?");
    EXPECT_EQ(count("tblDetails", "111"), 0);
    rec().script(Answer::Yes);
    ASSERT_TRUE(w().input().SaveNishum());
    EXPECT_EQ(count("tblDetails", "111"), 1);
    EXPECT_EQ(count("tblDetails1", "111"), 1);
}

// The deleted return's row of the second table goes with it: a return that
// comes back under that number other than by a whole save (the taxpayer list
// carried into the year's file adds the first table's row, and the second
// table's only where that table holds none for the number) opens with nothing
// of the deleted return's figures.
TEST_F(VarnelList, ADeletedReturnLeavesNothingForAReturnUnderItsNumberToInherit) {
    storeReturns();
    {
        auto db = plat::db::Database::open(yearlyDb());
        db.execute("UPDATE tblDetails1 SET N067 = 700 WHERE IDM = '111'");
    }
    annual::openStoredReturn(w().input(), "222");
    auto list = openList();
    list->idSort()->click();
    settle();
    ASSERT_EQ(list->selectedId(), "111");
    rec().script(Answer::Yes);
    list->btnDelete()->click();
    ASSERT_EQ(count("tblDetails", "111"), 0);
    {
        auto db = plat::db::Database::open(yearlyDb());
        db.execute("INSERT INTO tblDetails (IDM, LastNameM, FirstNameM) VALUES ('111', 'כהן', 'משה')");
        if (db.scalar("SELECT 1 FROM tblDetails1 WHERE IDM = '111'").isNull())
            db.execute("INSERT INTO tblDetails1 (IDM) VALUES ('111')");
    }
    annual::openStoredReturn(w().input(), "111");
    EXPECT_EQ(w().input().Pratim().LastNameM, "כהן");
    EXPECT_EQ(w().input().Rechush().N067, 0);
}

TEST_F(VarnelList, AReturnThatCannotBeReadIsReportedAndTheOpenOneStays) {
    storeReturns();
    annual::openStoredReturn(w().input(), "111");
    auto list = openList();
    list->grid()->setCurrentCell(1, 1);
    ASSERT_EQ(list->selectedId(), "222");
    fs::rename(yearlyDb(), program_ / "moved.VLX");  // the database has gone

    rec().clear();
    list->btnOpen()->click();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].icon, plat::sys::Icon::Critical);
    EXPECT_NE(shown()[0].text.find("3024"), std::string::npos) << shown()[0].text;
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(w().input().Pratim().IDM, "111");
    EXPECT_EQ(w().input().Pratim().LastNameM, "כהן");
}

TEST_F(VarnelList, ClosingTheListReturnsToEditingOnPageOne) {
    w().input().GoPage(4);
    QTest::keyClick(w().windowHandle(), Qt::Key_F2);
    settle();
    ASSERT_FALSE(w().isShown("mnuCalc"));
    bool listShown = false;
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<annual::frmVarnelList*>(QApplication::activeModalWidget());
        listShown = list != nullptr;
        if (list) list->btnExit()->click();
    });
    trigger("mnuVarnelList");
    EXPECT_TRUE(listShown);
    EXPECT_TRUE(w().isShown("mnuCalc"));
    EXPECT_EQ(w().input().CurrentPage(), 1);
    EXPECT_TRUE(w().input().Pratim().isShown());
}

}  // namespace
}  // namespace mainwin_test
