#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QKeyEvent>
#include <QTest>
#include <fstream>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/ui/ShevForm.h"
#include "betterment/deal/ui/ctlNikuim.h"
#include "betterment/ui/MDIMain.h"
#include "lib/mdlScrMain.h"
#include "platform/print/printer.h"
#include "platform/sys/keyboard.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"
#include "tests/betterment_ui/forms_fixture.h"

namespace betterment {
namespace {

namespace fs = std::filesystem;
using testsupport::settle;
using uitest::Forms;
using uitest::familyOut;

// What the toolbar shows wrong in the mode on screen: the buttons of the mode
// are pictures only, whole inside the toolbar and the window, with their
// tooltips; nothing is pushed into an overflow menu; SPACE is as wide as its
// width in twips.
std::vector<std::string> toolbarFaults(MDIMain& w) {
    struct Expected {
        const char* key;
        const char* tip;
    };
    const bool editing = w.editing();
    std::vector<Expected> shown = {{"EXIT", "יציאה"},         {"MADAD", "טבלת מדדים"}, {"PRINT", "הדפסה"},
                                   {"SAVE", "שמירה"},         {"NEW", "עסקה חדשה"},    {"OPEN", "רשימת עיסקאות"},
                                   {"CALC", editing ? "חישוב" : "עריכה"}};
    if (editing) {
        shown.insert(shown.end(), {{"S2", "פרטי המכירה והרכישה"},
                                   {"S3", "ניכויים לפי סעיף 39"},
                                   {"S4", "פחת, פטורים, קיזוז הפסדים, מס רכישה ומס מכירה"}});
    } else {
        shown.insert(shown.end(), {{"P1", "חישוב מס שבח"},
                                   {"P2", "יתרת שווי הרכישה"},
                                   {"P3", "חישוב המס, פריסה, פטור דירה"},
                                   {"P4", "מס רכישה"}});
        if (w.button("P25")->isVisible()) shown.push_back({"P25", "סכום אינפלציוני ושבח ריאלי"});
    }
    std::vector<std::string> faults;
    QToolBar* tb = w.tbTop;
    if (!w.rect().contains(tb->geometry())) faults.push_back("toolbar outside the window");
    for (auto* ext : tb->findChildren<QToolButton*>("qt_toolbar_ext_button"))
        if (ext->isVisible()) faults.push_back("overflow button shown");
    for (const Expected& e : shown) {
        QAction* a = w.button(e.key);
        auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(a));
        if (!b || !b->isVisible()) {
            faults.push_back(std::string(e.key) + " not shown");
            continue;
        }
        if (!tb->rect().contains(b->geometry())) faults.push_back(std::string(e.key) + " cut by the toolbar's edge");
        if (b->toolButtonStyle() != Qt::ToolButtonIconOnly) faults.push_back(std::string(e.key) + " shows text");
        if (b->icon().isNull()) faults.push_back(std::string(e.key) + " has no picture");
        if (a->toolTip() != QString::fromUtf8(e.tip))
            faults.push_back(std::string(e.key) + " tooltip " + a->toolTip().toStdString());
    }
    QWidget* space = tb->widgetForAction(w.button("SPACE"));
    if (!space || space->width() != plat::ui::px(w.spaceWidth()))
        faults.push_back("SPACE " + std::to_string(space ? space->width() : -1) + " px for " +
                         std::to_string(w.spaceWidth()) + " twips");
    return faults;
}

TEST_F(Forms, EveryMemberHasItsControlOnItsPage) {
    auto names = [](const auto& table) {
        std::vector<std::string> v;
        for (const auto& f : table.fields()) v.push_back("s" + std::string(f.name));
        return v;
    };
    const std::vector<std::string> pages[] = {names(IS2Data::table()), names(IS3Data::table()),
                                              names(IS4Data::table())};
    for (int n = 1; n <= 3; ++n) {
        w->input().GoPage(n);
        settle();
        ASSERT_NE(form(), nullptr) << n;
        EXPECT_EQ(w->currentPage()->layoutDirection(), Qt::RightToLeft);
        for (const std::string& c : pages[n - 1]) EXPECT_NE(control(c.c_str()), nullptr) << c;
    }
    for (int i = 1; i <= 3; ++i)
        for (const char* m : {"S4_PHAT_ALUT", "S4_PHAT_DATE", "S4_PHAT_RATE", "S4_PHAT_SUM", "S4_NOSAF_SUM"})
            EXPECT_NE(control(IS4Control(m, i).c_str()), nullptr) << m << i;
    // Page 3's four hidden fields exist and are not shown; the tabs open on tab 2.
    for (const char* h : {"sS4_MIVNE", "sS4_KAYEMET", "sS4_MUTERET", "sS4_TOSEFET"}) {
        ASSERT_NE(control(h), nullptr) << h;
        EXPECT_FALSE(control(h)->isVisible()) << h;
    }
    auto* tabs = qobject_cast<QTabWidget*>(control("sstPahat"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(tabs->tabText(0).toStdString(), "מס רכישה ומס מכירה");
}

TEST_F(Forms, EnterMovesOnAndPageKeysTurnWithoutWrapping) {
    ASSERT_EQ(w->input().CurrentPage(), 1);
    control("sS2_ISKA_ID")->setFocus(Qt::TabFocusReason);
    settle();
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), "sS2_ISKA_NAME");
    press(Qt::Key_PageUp);
    EXPECT_EQ(w->input().CurrentPage(), 1);
    press(Qt::Key_PageDown);
    EXPECT_EQ(w->input().CurrentPage(), 2);
    EXPECT_TRUE(w->button("S3")->isChecked());
    control("sS3_BLDG_SUM")->setFocus(Qt::TabFocusReason);
    settle();
    press(Qt::Key_PageDown);
    ASSERT_EQ(w->input().CurrentPage(), 3);
    // A check box takes the keys too.
    control("sS4_TIKUN12")->setFocus(Qt::TabFocusReason);
    settle();
    press(Qt::Key_PageDown);
    EXPECT_EQ(w->input().CurrentPage(), 3);
    press(Qt::Key_PageUp);
    EXPECT_EQ(w->input().CurrentPage(), 2);
}

TEST_F(Forms, RulesRunAsTheUserLeavesFields) {
    type("sS2_B1_RATE", "60");
    EXPECT_EQ(static_cast<zrvMask*>(control("sS2_B2_RATE"))->Text(), "40.0");
    type("sS2_S_OLD", "65");
    EXPECT_EQ(static_cast<zrvText*>(control("sS2_S_OLD"))->text(), "1965");
    QTest::mouseClick(control("sS2_PRISA"), Qt::LeftButton, {}, QPoint(control("sS2_PRISA")->width() - 8, 8));
    settle();
    EXPECT_TRUE(control("sS2_PRISA_SUM")->isEnabled());
    type("sS2_B3_SUM", "5");  // leaving the last purchase value shows page 2
    EXPECT_EQ(w->input().CurrentPage(), 2);
}

TEST_F(Forms, DeductionGridAddsRowsAndKeepsThemOnLeaving) {
    w->input().GoPage(2);
    settle();
    auto* g = qobject_cast<ctlNikuim*>(control("sS3_NIKUIM"));
    ASSERT_NE(g, nullptr);
    for (int r = 1; r <= 10; ++r) g->row(r).sS3_N_TEXT->setEditText(QString("n%1").arg(r));
    g->row(3).sS3_N_RECHISHA->setCurrentIndex(0);
    g->cmdAddNikuy->click();
    settle();
    EXPECT_EQ(g->scrlNikuim->maximum(), 1);
    EXPECT_EQ(g->row(1).lblNikuyNum->text(), "2");
    EXPECT_EQ(g->row(1).sS3_N_TEXT->currentText(), "n2");
    g->row(10).sS3_N_SUM->setText("11");
    w->input().GoPage(1);
    settle();
    const clsNikuim& list = w->input().IS3().S3_NIKUIM;
    ASSERT_EQ(list.NikuyCnt(), 11);
    EXPECT_EQ(list.S3_N(11).Sum, 11);
    EXPECT_EQ(list.S3_N(3).b, 0);
}

TEST_F(Forms, PurchaseTaxOptionClearedByAClickOnIt) {
    w->input().GoPage(3);
    settle();
    auto* tabs = qobject_cast<QTabWidget*>(control("sstPahat"));
    tabs->setCurrentIndex(0);
    settle();
    QWidget* r05 = control("sS4_R_05");
    const QPoint at(r05->width() - 8, r05->height() / 2);
    QTest::mouseClick(r05, Qt::LeftButton, {}, at);
    settle();
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(r05)->isChecked());
    QTest::mouseClick(r05, Qt::LeftButton, {}, at);
    settle();
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(r05)->isChecked());
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(control("sS4_R_P"))->isChecked());
    tabs->setCurrentIndex(1);
    settle();
    EXPECT_EQ(focused(), "sS4_HEFSED");
}

TEST_F(Forms, AFailedCheckOnPageThreeShowsItsTab) {
    w->input().GoPage(3);
    settle();
    IS2& p1 = w->input().IS2();
    p1.S2_S_DATE = plat::DateSerial(2019, 3, 15);
    p1.S2_S_RATE = 100;
    p1.S2_B1_DATE = plat::DateSerial(2005, 2, 1);
    p1.S2_B1_RATE = 100;
    static_cast<zrvMask*>(control("sS4_HEFSED"))->setText("-5.00");
    w->DoCalc(0);
    settle();
    EXPECT_EQ(rec->last().text, "יש לרשום את ההפסד ללא סימן מינוס (-)");
    EXPECT_EQ(qobject_cast<QTabWidget*>(control("sstPahat"))->currentIndex(), 1);
    EXPECT_EQ(focused(), "sS4_HEFSED");
}

// A value its box would refuse, in a box the keyboard is not in (one on
// another tab of page 3, another row of the deductions, another box of the
// page): the read of the page before an action (a save, a computation, a page
// turned) refuses it at its box, named as the page shows it, with the tab that
// holds it shown and its text selected.
TEST_F(Forms, AValueTheReadRefusesIsRefusedAtItsBoxOnEveryPage) {
    struct Case {
        int page;
        const char* box;
        const char* text;
        const char* named;
        int tab;            // of page 3, -1 for none
        const char* other;  // where the keyboard is
        int otherTab;
    };
    const Case cases[] = {
        {2, "sS3_BLDG_S_DATE", "31/02/2015", "דף 2, שדה \"תחילת בניה\"", -1, "sS3_BLDG_SUM", -1},
        {2, "sS3_MAS72_SUM", "1.2.3", "דף 2, שדה \"מס רכוש מהרכישה עד 3/72\"", -1, "sS3_BLDG_SUM", -1},
        {2, "sS3_N_DATE(3)", "31/02/2015", "דף 2, שדה \"ניכויים אחרים, שורה 3 - תאריך\"", -1, "sS3_N_SUM(1)", -1},
        {2, "sS3_N_SUM(2)", "1.2.3", "דף 2, שדה \"ניכויים אחרים, שורה 2 - סכום\"", -1, "sS3_N_SUM(1)", -1},
        {3, "sS4_PHAT_DATE(2)", "31/02/2015", "דף 3, שדה \"חישוב פחת בגין רכישה שניה - תאריך התחלה\"", -1,
         "sS4_PHAT_SUM(1)", 2},
        {3, "sS4_PHAT_SUM(3)", "1.2.3", "דף 3, שדה \"חישוב פחת בגין רכישה שלישית - סכום\"", -1, "sS4_PHAT_SUM(1)",
         2},
        {3, "sS4_KODEMET_DATE", "31/02/2015", "דף 3, שדה \"תאריך מכירת דירה קודמת בפטור\"", 2, "sS4_HEFSED", 1},
        {3, "sS4_HEFSED", "1.2.3", "דף 3, שדה \"קיזוז הפסדים\"", 1, "sS4_R_M", 0},
        {3, "sS4_R_M", "1.2.3", "דף 3, שדה \"קיזוז מע\"מ (לעוסק)\"", 0, "sS4_DOMA", 2},
    };
    typeDeal(false);
    for (const Case& c : cases) {
        const std::pair<const char*, std::function<void()>> actions[] = {
            {"a save", [&] { w->input().SaveIska(); }},
            {"a computation", [&] { w->DoCalc(0); }},
            {"a page key", [&] { w->input().FlipPage(c.page == 3 ? 33 : 34); }},
        };
        for (const auto& [action, act] : actions) {
            SCOPED_TRACE(std::string(c.box) + ", then " + action);
            w->input().GoPage(c.page);
            settle();
            auto* tabs = qobject_cast<QTabWidget*>(control("sstPahat"));
            if (c.otherTab != -1) {
                ASSERT_NE(tabs, nullptr);
                tabs->setCurrentIndex(c.otherTab);
                settle();
            }
            for (const char* n : {"sS4_PTOR_DIRA", "sS4_ZHUYOT"})
                if (auto* b = qobject_cast<QAbstractButton*>(control(n)); b && !b->isChecked()) b->click();
            settle();
            control(c.other)->setFocus(Qt::MouseFocusReason);
            settle();
            auto* box = qobject_cast<zrvMask*>(control(c.box));
            ASSERT_NE(box, nullptr);
            box->setText(c.text);
            rec->clear();
            act();
            settle();
            ASSERT_FALSE(rec->shown().empty());
            EXPECT_EQ(rec->last().text.rfind(std::string("ערך לא חוקי בדף: ") + c.named + ": ", 0), 0u)
                << rec->last().text;
            EXPECT_EQ(w->input().CurrentPage(), c.page);
            if (c.tab != -1) { EXPECT_EQ(tabs->currentIndex(), c.tab); }
            EXPECT_EQ(focused(), c.box);
            EXPECT_EQ(box->msk->selectedText(), box->msk->text());
            EXPECT_EQ(box->msk->text().toStdString(), c.text);
            box->setText("");
            settle();
        }
    }
}

// A deduction the computation refuses in a row the grid does not show: the
// rows are scrolled to it and the keyboard is in its box.
TEST_F(Forms, ADeductionRefusedByTheComputationIsShownInItsRow) {
    typeDeal(false);
    w->input().GoPage(2);
    settle();
    auto* g = qobject_cast<ctlNikuim*>(control("sS3_NIKUIM"));
    ASSERT_NE(g, nullptr);
    for (int r = 1; r <= 10; ++r) g->row(r).sS3_N_TEXT->setEditText(QString("n%1").arg(r));
    g->cmdAddNikuy->click();
    g->cmdAddNikuy->click();
    settle();
    g->row(10).sS3_N_TEXT->setEditText("n12");
    g->row(10).sS3_N_SUM->setText("-500.00");
    ASSERT_EQ(g->row(10).lblNikuyNum->text(), "12");
    w->input().GoPage(1);
    settle();
    rec->clear();
    w->DoCalc(0);
    settle();
    ASSERT_FALSE(rec->shown().empty());
    EXPECT_EQ(rec->last().text, "הסכום בשדה \"ניכויים אחרים, שורה 12 - סכום\" אינו יכול להיות שלילי");
    ASSERT_EQ(w->input().CurrentPage(), 2);
    g = qobject_cast<ctlNikuim*>(control("sS3_NIKUIM"));
    ASSERT_NE(g, nullptr);
    const std::string at = focused();
    ASSERT_EQ(at.rfind("sS3_N_SUM(", 0), 0u) << at;
    const int row = std::stoi(at.substr(10));
    EXPECT_EQ(g->row(row).lblNikuyNum->text(), "12");
    EXPECT_EQ(g->row(row).sS3_N_SUM->Text(), "-500.00");
    EXPECT_EQ(g->row(row).sS3_N_SUM->msk->selectedText(), g->row(row).sS3_N_SUM->msk->text());
}

// What a new user does first: types a deal and prints it to a PDF.
TEST_F(Forms, ATypedDealPrintsToPdf) {
    lib::setSharedFolder(dir);
    plat::print::setPdfFolder(dir);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    type("sS2_ISKA_ID", "4711");
    type("sS2_ISKA_NAME", QString::fromUtf8("דירה ברחוב הרצל"));
    type("sS2_S_RATE", "100");
    type("sS2_S_DATE", "15/03/2019");
    type("sS2_B1_DATE", "01/02/2005");
    type("sS2_B1_RATE", "100");
    EXPECT_EQ(w->windowTitle().toStdString(),
              "ג.ט.ק. חישוב מס שבח " + std::to_string(ShevInput::CaptionYear()) + " - דירה ברחוב הרצל");
    ASSERT_TRUE(printWith([](frmPrint& d) { d.chkDetails()->click(); }));
    lib::setSharedFolder({});
    plat::print::setPdfFolder({});
    const fs::path pdf = plat::print::lastPdfFile();
    ASSERT_FALSE(pdf.empty()) << (rec->shown().empty() ? "" : rec->last().text);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(pdf.parent_path(), dir);
    QProcess p;
    p.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) GTEST_SKIP() << "pdftotext not available";
    const std::string text = QString::fromUtf8(p.readAllStandardOutput()).toStdString();
    EXPECT_NE(text.find("4711"), std::string::npos);
    EXPECT_NE(text.find("15/03/2019"), std::string::npos);
}

// Shift+F2 computes the purchase tax and shows its page, with the page
// buttons of the purchases computed.
TEST_F(Forms, PurchaseTaxCommandShowsPageFiveWithTheButtonsOfThePurchases) {
    lib::mdlMadad::SetSharedFolder(familyOut());
    struct Case {
        bool two;
        bool p25;
        int space;
    } cases[] = {{false, false, 4000}, {true, true, 3450}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.two ? "two purchases" : "one purchase");
        typeDeal(c.two);
        ASSERT_TRUE(w->editing());
        EXPECT_EQ(w->spaceWidth(), 4600);
        EXPECT_EQ(toolbarFaults(*w), std::vector<std::string>{});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2, Qt::ShiftModifier);
        settle();
        ASSERT_FALSE(w->editing()) << (rec->shown().empty() ? "" : rec->last().text);
        EXPECT_EQ(w->output().CurrentPage(), 5);
        EXPECT_EQ(w->input().CurrentPage(), -1);
        EXPECT_EQ(w->resultWindows().currentPage(), 5);
        EXPECT_TRUE(w->button("P4")->isChecked());
        EXPECT_FALSE(w->button("P1")->isChecked());
        EXPECT_EQ(w->button("P25")->isVisible(), c.p25);
        EXPECT_EQ(w->isShown("mnuCalcScr(3)"), c.p25);
        EXPECT_FALSE(w->button("S2")->isVisible());
        EXPECT_EQ(w->spaceWidth(), c.space);
        EXPECT_EQ(toolbarFaults(*w), std::vector<std::string>{});
        // The result menu and the page buttons turn the pages.
        w->entry("mnuCalcScr(1)")->trigger();
        settle();
        EXPECT_EQ(w->resultWindows().currentPage(), 1);
        EXPECT_TRUE(w->button("P1")->isChecked());
        w->tbTop_ButtonClick("P3");
        settle();
        EXPECT_EQ(w->resultWindows().currentPage(), 4);
        EXPECT_FALSE(w->button("P1")->isChecked());
        // F2 on the result form: back to page 1 of the deal.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        settle();
        EXPECT_TRUE(w->editing());
        EXPECT_EQ(w->input().CurrentPage(), 1);
        EXPECT_EQ(w->output().CurrentPage(), -1);
        EXPECT_EQ(w->resultWindows().currentPage(), 0);
        EXPECT_TRUE(w->button("S2")->isChecked());
        EXPECT_EQ(w->spaceWidth(), 4600);
    }
    lib::mdlMadad::SetSharedFolder("..");
}

// The grossing-up commands ask about the sale value found and leave the deal
// on its input page.
TEST_F(Forms, GrossingUpStaysInEditing) {
    lib::mdlMadad::SetSharedFolder(familyOut());
    typeDeal(true);
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        rec->script(plat::sys::Answer::No);
        w->DoCalc(mode);
        settle();
        EXPECT_TRUE(w->editing());
        EXPECT_EQ(w->input().CurrentPage(), 1);
        EXPECT_EQ(w->resultWindows().currentPage(), 0);
        ASSERT_FALSE(rec->shown().empty());
        EXPECT_EQ(rec->last().title,
                  mode == 2 ? "חישוב גילום מלא" : "חישוב גילום חלקי (הלכת פרנודי)") << rec->last().text;
        EXPECT_EQ(rec->last().text.rfind("סכום התמורה שחושב: ", 0), 0u) << rec->last().text;
        EXPECT_EQ(w->input().IS2().S2_S_SUM, 2000000);
    }
    lib::mdlMadad::SetSharedFolder("..");
}

// The purchases' total refused at the save is red while its message is up,
// and in its own colours after it: a total never has the keyboard, so it is
// never drawn as the field the user is in.
TEST_F(Forms, ATotalRefusedAtTheSaveIsNotLeftInTheFocusColours) {
    typeDeal(true);
    type("sS2_B1_SUM", "2000000000");
    type("sS2_B2_SUM", "2000000000");
    w->input().SaveIska();
    settle();
    ASSERT_FALSE(rec->shown().empty());
    EXPECT_NE(rec->last().text.find("חורג מהסכום המרבי"), std::string::npos) << rec->last().text;
    QWidget* total = control("sS2_B_SUM");
    ASSERT_NE(total, nullptr);
    EXPECT_FALSE(total->focusPolicy() != Qt::NoFocus && total->hasFocus());
    EXPECT_NE(total->palette().color(QPalette::Window), QColor(255, 224, 192));
}

// Each field of the deal asks, as it is entered, for the keyboard its text is
// typed in: the text fields (the names, and the identity numbers and year of
// birth typed as text) Hebrew; the amounts, percentages and dates English; in
// the deductions' grid the description Hebrew, its date and amount English.
// The table names the fields of each kind; every other text or masked field
// a page shows is held to its kind's keyboard too.
TEST_F(Forms, EachFieldAsksForTheKeyboardOfItsText) {
    using plat::sys::KeyboardLayout;
    std::vector<KeyboardLayout> asked;
    const auto before = plat::sys::setKeyboardAskHook([&](KeyboardLayout l) { asked.push_back(l); });
    const auto askedOnEntering = [&](int page, const std::string& field) {
        w->input().GoPage(page);
        settle();
        QWidget* c = control(field.c_str());
        if (!c) return std::string("no such field");
        // Entered from another field (a page shown puts the keyboard in its first).
        for (QWidget* other : form()->findChildren<QWidget*>())
            if (other != c && other->isVisible() && (qobject_cast<zrvText*>(other) || qobject_cast<zrvMask*>(other))) {
                other->setFocus(Qt::TabFocusReason);
                settle();
                break;
            }
        asked.clear();
        c->setFocus(Qt::TabFocusReason);
        settle();
        if (asked.empty()) return std::string("none");
        for (KeyboardLayout l : asked)
            if (l != asked.front()) return std::string("both");
        return std::string(asked.front() == KeyboardLayout::Hebrew ? "Hebrew" : "English");
    };
    const struct {
        int page;
        const char* field;
        const char* keyboard;
    } cases[] = {
        {1, "sS2_ISKA_NAME", "Hebrew"},   {1, "sS2_ISKA_ID", "Hebrew"},     {1, "sS2_S_NAME", "Hebrew"},
        {1, "sS2_GUSH", "Hebrew"},        {1, "sS2_S_ID", "Hebrew"},        {1, "sS2_S_OLD", "Hebrew"},
        {1, "sS2_S_TTL", "English"},      {1, "sS2_S_RATE", "English"},     {1, "sS2_S_DATE", "English"},
        {1, "sS2_B1_SUM", "English"},     {2, "sS3_BLDG_S_DATE", "English"}, {2, "sS3_BLDG_SUM", "English"},
        {2, "sS3_N_TEXT(1)", "Hebrew"},   {2, "sS3_N_DATE(1)", "English"},  {2, "sS3_N_SUM(1)", "English"},
        {3, "sS4_HEFSED", "English"},
    };
    for (const auto& c : cases) EXPECT_EQ(askedOnEntering(c.page, c.field), c.keyboard) << c.field;
    // Every other field a page shows, by its kind.
    for (int page = 1; page <= 3; ++page) {
        w->input().GoPage(page);
        settle();
        std::vector<std::pair<std::string, const char*>> fields;
        for (QWidget* c : form()->findChildren<QWidget*>()) {
            if (!c->isVisible() || !c->isEnabled() || form()->find(c->objectName().toStdString()) != c) continue;
            if (qobject_cast<zrvText*>(c)) fields.emplace_back(c->objectName().toStdString(), "Hebrew");
            if (qobject_cast<zrvMask*>(c)) fields.emplace_back(c->objectName().toStdString(), "English");
        }
        EXPECT_GT(fields.size(), 3u) << page;
        for (const auto& [field, keyboard] : fields) EXPECT_EQ(askedOnEntering(page, field), keyboard) << field;
    }
    plat::sys::setKeyboardAskHook(before);
}

}  // namespace
}  // namespace betterment
