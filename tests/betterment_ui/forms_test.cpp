#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QKeyEvent>
#include <QTest>
#include <fstream>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/ui/MDIMain.h"
#include "betterment/deal/ui/ShevForm.h"
#include "betterment/deal/ui/ctlNikuim.h"
#include "lib/mdlScrMain.h"
#include "platform/print/printer.h"
#include "platform/sys/messages.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace betterment {
namespace {

namespace fs = std::filesystem;
using testsupport::settle;

fs::path familyOut() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

// The main window with the deal's forms, as the program starts it.
struct Forms : ::testing::Test, testsupport::AppFirst {
    fs::path dir = testsupport::freshTempFolder("qubrin_forms_");
    plat::sys::ScopedRecorder rec;
    std::unique_ptr<MDIMain> w;

    void SetUp() override {
        fs::copy_file(familyOut() / kDealTemplateName, dir / kDealTemplateName);
        PrepareDealDatabase(dir);
        w = std::make_unique<MDIMain>(dir);
        installShevForms(*w);
        w->Form_Load();
        ASSERT_TRUE(testsupport::showActive(w.get()));
        settle();
    }
    void TearDown() override {
        w.reset();
        settle();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    ShevForm* form() const {
        QWidget* p = w->currentPage();
        return p ? p->findChild<ShevForm*>() : nullptr;
    }
    QWidget* control(const char* name) const {
        ShevForm* f = form();
        return f ? f->find(name) : nullptr;
    }
    std::string focused() const {
        ShevForm* f = form();
        for (QWidget* x = QApplication::focusWidget(); f && x; x = x->parentWidget()) {
            const std::string n = x->objectName().toStdString();
            if (f->find(n) == x) return n;
        }
        return {};
    }
    // Keys into the widget that has the focus.
    void press(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle();
    }
    // Puts the focus into a box, types the text over what it holds and leaves with Enter.
    void type(const char* box, const QString& text) {
        QWidget* c = control(box);
        ASSERT_NE(c, nullptr) << box;
        c->setFocus(Qt::TabFocusReason);
        settle();
        QWidget* edit = QApplication::focusWidget();
        ASSERT_NE(edit, nullptr);
        if (auto* m = qobject_cast<zrvMask*>(c)) m->msk->clear();
        if (auto* t = qobject_cast<zrvText*>(c)) t->txt->clear();
        for (QChar ch : text) {
            if (ch.unicode() < 128) {
                QTest::keyClick(edit, ch.toLatin1());
            } else {  // a Hebrew letter, as a key carrying it
                QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(edit, &down);
                QApplication::sendEvent(edit, &up);
            }
        }
        press(Qt::Key_Return);
    }
};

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
    p1.S2_B1_DATE = plat::DateSerial(2005, 2, 1);
    p1.S2_B1_RATE = 100;
    static_cast<zrvMask*>(control("sS4_HEFSED"))->setText("-5.00");
    w->DoCalc(0);
    settle();
    EXPECT_EQ(rec->last().text, "יש לרשום את ההפסד ללא סימן מינוס (-)");
    EXPECT_EQ(qobject_cast<QTabWidget*>(control("sstPahat"))->currentIndex(), 1);
    EXPECT_EQ(focused(), "sS4_HEFSED");
}

// What a new user does first: types a deal and prints it to a PDF.
TEST_F(Forms, ATypedDealPrintsToPdf) {
    lib::setSharedFolder(dir);
    plat::print::setPdfFolder(dir);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    type("sS2_ISKA_ID", "4711");
    type("sS2_ISKA_NAME", QString::fromUtf8("דירה ברחוב הרצל"));
    type("sS2_S_DATE", "15/03/2019");
    type("sS2_B1_DATE", "01/02/2005");
    type("sS2_B1_RATE", "100");
    EXPECT_EQ(w->windowTitle().toStdString(),
              "ג.ט.ק. חישוב מס שבח " + std::to_string(ShevInput::CaptionYear()) + " - דירה ברחוב הרצל");
    w->mnuIskaPrint_Click();
    settle();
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

}  // namespace
}  // namespace betterment
