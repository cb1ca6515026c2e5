// The five result forms over a computed deal: every page's steps carried out
// on its form, the tabs and the summary control, and the keys.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QPushButton>

#include "betterment/deal/pages/ShevInput.h"
#include "betterment/results/ui/ResultControls.h"
#include "betterment/results/ui/ResultForms.h"
#include "betterment/ui/frmPrint.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"
#include "tests/betterment_calc/fixture.h"
#include "tests/support/temp_folder.h"
#include "lib/mdlScrMain.h"
#include "tests/support/layout_check.h"
#include "tests/support/qt_app.h"

namespace betterment {
namespace {

using betterment::testing::D;

struct Forms : ::testing::Test, testsupport::AppFirst {
    IS2Data s2;
    IS3Data s3;
    IS4Data s4;
    testing::FakeTables tables;
    ShevOutput out;
    int backs = 0;
    std::unique_ptr<ShevResultWindows> windows;
    plat::sys::ScopedRecorder msgs;

    void SetUp() override {
        s2.S2_S_SINGLE = true;
        s2.S2_B1_DATE = D(1, 1, 2005);
        s2.S2_B1_SUM = 500000;
        s2.S2_B1_RATE = 100;
        s2.S2_B_SUM = 500000;
        s2.S2_S_DATE = D(1, 6, 2019);
        s2.S2_S_SUM = 2000000;
        s2.S2_S_TTL = 2000000;
        s2.S2_S_RATE = 100;
        out.setDeal(s2, s3, s4);
        out.setTables(&tables);
        out.today = [] { return D(1, 6, 2024); };
        InstallResultPages(out);
        windows = std::make_unique<ShevResultWindows>(
            out, ResultFormHooks{[this] { ++backs; }, [this](int16_t k) { out.FlipPage(k); }, {}, {}});
        ResultScreen::setForms(windows.get());
    }
    void TearDown() override {
        ResultScreen::setForms(nullptr);
        windows.reset();
    }
    void twoPurchases() {
        s2.S2_B1_RATE = 60;
        s2.S2_B2_DATE = D(1, 7, 2008);
        s2.S2_B2_SUM = 500000;
        s2.S2_B2_RATE = 40;
        s2.S2_B_SUM = 1000000;
    }
    void key(int qtKey, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(windows->current(), static_cast<Qt::Key>(qtKey), m);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(Forms, EveryPageOfEveryKindOfDealCarriesItsStepsOut) {
    struct Case {
        bool hs2014, prisa, zhuyot, two;
    } cases[] = {{false, false, false, false}, {true, false, false, true}, {false, true, true, true}};
    for (const Case& c : cases) {
        s2.S2_HS2014 = c.hs2014;
        s2.S2_PRISA = c.prisa;
        s2.S2_PRISA_SUM = c.prisa ? 100000 : 0;
        s4.S4_ZHUYOT = c.zhuyot;
        if (c.two) twoPurchases();
        out.CalcIska();
        for (int page = 1; page <= 5; ++page) {
            out.GoPage(page);
            ASSERT_NE(windows->current(), nullptr) << page;
            EXPECT_EQ(windows->currentPage(), page);
        }
        EXPECT_TRUE(msgs->shown().empty()) << (msgs->shown().empty() ? "" : msgs->last().text);
        out.GoPage(-1);
        EXPECT_EQ(windows->current(), nullptr);
    }
}

// The longest notice a page can carry, a gap of the tables named with a
// deduction row's date box, is shown whole: on as many lines as it takes,
// inside the form, on the purchase-tax page and on the pages computed on the
// index.
TEST_F(Forms, TheLongestNoticeIsShownWholeInsideTheForm) {
    const std::string longest =
        MissingText({"ShevachMdd", "ApptNosefetB", "התקופה 23/06/2015 - 28/07/2020", "",
                     "ניכויים אחרים, שורה 12 - תאריך"});
    // Page 5's: a purchase tax the program does not compute, and why.
    const std::string longestPurchase = betterment::testing::LongestPurchaseNotice();
    ASSERT_FALSE(longestPurchase.empty());
    out.CalcIska();
    for (int page : {5, 1, 2, 4}) {
        SCOPED_TRACE(page);
        const std::string& notice = page == 5 ? longestPurchase : longest;
        out.results().IndexNotice = page == 5 ? "" : longest;
        out.results().OP4.P4_MISSING = page == 5 ? longestPurchase : "";
        out.GoPage(page);
        ShevResultForm* f = windows->current();
        ASSERT_NE(f, nullptr);
        QLabel* l = f->findChild<QLabel*>(page == 5 ? "sP4_MISSING" : kIndexNotice);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->isVisibleTo(f));
        EXPECT_EQ(l->text().toStdString(), notice);
        EXPECT_GE(l->x(), 0);
        EXPECT_LE(l->x() + l->width(), f->width());
        EXPECT_LE(l->y() + l->height(), f->height());
        // Every line of it inside the label.
        const QRect r = l->contentsRect();
        const QRect need = l->fontMetrics().boundingRect(QRect(0, 0, r.width(), 10000),
                                                         Qt::TextWordWrap | int(l->alignment()), l->text());
        EXPECT_TRUE(l->wordWrap());
        EXPECT_LE(need.width(), r.width());
        EXPECT_LE(need.height(), r.height());
        EXPECT_GT(need.height(), l->fontMetrics().lineSpacing());  // it did take more than one line
    }
}

TEST_F(Forms, PageDownAndUpTurnOtherKeysChangeNothingF2ReturnsWithAnyModifier) {
    out.CalcIska();
    out.GoPage(1);
    ShevResultForm* first = windows->current();
    for (int k : {int(Qt::Key_A), int(Qt::Key_F5), int(Qt::Key_Escape), int(Qt::Key_F11), int(Qt::Key_Return)}) {
        key(k);
        EXPECT_EQ(windows->current(), first);
        EXPECT_EQ(out.CurrentPage(), 1);
    }
    key(Qt::Key_PageUp);
    EXPECT_EQ(out.CurrentPage(), 1);
    key(Qt::Key_PageDown);
    EXPECT_EQ(out.CurrentPage(), 2);
    key(Qt::Key_PageDown);
    EXPECT_EQ(out.CurrentPage(), 4);  // one purchase: no page 3
    key(Qt::Key_PageUp);
    EXPECT_EQ(out.CurrentPage(), 2);
    for (Qt::KeyboardModifiers m : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier}) key(Qt::Key_F2, m);
    EXPECT_EQ(backs, 3);
}

TEST_F(Forms, PurchaseTabsAndTheSummaryOfTwoPurchases) {
    twoPurchases();
    out.CalcIska();
    out.GoPage(2);
    auto* p2 = dynamic_cast<frmP2*>(windows->current());
    ASSERT_NE(p2, nullptr);
    EXPECT_FALSE(p2->tabs()->isTabVisible(0));
    EXPECT_TRUE(p2->tabs()->isTabVisible(1));
    EXPECT_EQ(p2->tabs()->currentIndex(), 2);
    EXPECT_EQ(p2->sP2_Rechisha(2)->label("sP2_B_LBL")->text().toStdString(), "רכישה שניה :");
    EXPECT_EQ(p2->sP2_Rechisha(1)->label("sP2_B_SUM")->text().toStdString(), "500,000.00");
    p2->tabs()->setCurrentIndex(1);
    out.GoPage(3);  // leaving keeps the tab
    EXPECT_EQ(out.OP2().CurrTab, 1);
    auto* p25 = dynamic_cast<frmP25*>(windows->current());
    ASSERT_NE(p25, nullptr);
    ctlRikuz* z = p25->sP3_Rikuz();
    EXPECT_EQ(z->label("lblHead(1)")->text().toStdString(), "רכישה 1 (60%)");
    EXPECT_TRUE(z->label("lblHead(2)")->isVisibleTo(z));
    EXPECT_FALSE(z->label("lblHead(3)")->isVisibleTo(z));
    EXPECT_FALSE(z->control("sLineR2(3)")->isVisibleTo(z));
}

TEST_F(Forms, AllFourTickedPrintThreeDocumentsInOrder) {
    const auto dir = testsupport::freshTempFolder("dealprint_");
    lib::setSharedFolder(dir);
    ShevInput input(dir);
    static_cast<IS2Data&>(input.IS2()) = s2;
    input.IS2().S2_ISKA_NAME = "דירה";
    out.setDeal(input);
    plat::print::RecordingJobs jobs;
    {
        frmPrint d(DealPrintActions(input, out));
        for (QCheckBox* c : {d.chkDetails(), d.chkCalc(), d.chkNispah()}) c->click();
        d.cmdPrint()->click();
    }
    ASSERT_EQ(jobs.jobs().size(), 3u) << (msgs->shown().empty() ? "" : msgs->last().text);
    const char* const titles[] = {"דירה - פרטי העיסקה", "דירה - חישוב מס שבח", "דירה - נספח למש\"ח"};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(jobs.jobs()[k]->find(titles[k]).size(), 1u) << titles[k];
        EXPECT_EQ(jobs.jobs()[k]->endDocs, 1) << titles[k];
        // The file of each document is named by it, never by a running number.
        EXPECT_EQ(jobs.jobs()[k]->jobName, k == 2 ? std::string("דירה - נספח למש\u05F4ח") : std::string(titles[k]));
    }
    EXPECT_TRUE(msgs->shown().empty()) << (msgs->shown().empty() ? "" : msgs->last().text);
    lib::setSharedFolder({});
    std::filesystem::remove_all(dir);
}

// Every label shown on a page holds its text whole in the form's font: none is
// cut at its start (the leftmost digits of a right-aligned figure).
std::vector<std::string> clipped(QWidget* form) {
    std::vector<std::string> out;
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(form) || l->text().isEmpty()) continue;
        const int need = l->fontMetrics().horizontalAdvance(l->text());
        if (need > l->contentsRect().width())
            out.push_back(l->objectName().toStdString() + " \"" + l->text().toStdString() + "\" " +
                          std::to_string(need) + ">" + std::to_string(l->contentsRect().width()));
    }
    return out;
}

TEST_F(Forms, EveryFigureOfItsRangeShowsWhole) {
    twoPurchases();
    s2.S2_PRISA = true;
    s2.S2_PRISA_SUM = 100000;
    out.CalcIska();
    for (int page = 1; page <= 5; ++page) {
        out.GoPage(page);
        ShevResultForm* f = windows->current();
        ASSERT_NE(f, nullptr);
        f->resize(800, 520);
        f->show();
        if (const char* dir = std::getenv("SHOT_DIR")) f->grab().save(QString("%1/page%2.png").arg(dir).arg(page));
        EXPECT_EQ(clipped(f), std::vector<std::string>{}) << "page " << page;
        if (page == 5) {
            // The share sold, "100.00", stands between the brackets of its caption.
            QLabel* rate = f->findChild<QLabel*>("sP4_S_RATE");
            QLabel* caption = f->findChild<QLabel*>("Label74");
            EXPECT_EQ(rate->text().toStdString(), "100.00");
            const int gapLeft = caption->x() + caption->contentsRect().right() -
                                caption->fontMetrics().horizontalAdvance(caption->text().chopped(1));
            EXPECT_GE(rate->x(), gapLeft);
            EXPECT_LE(rate->x() + rate->width(), caption->x() + caption->contentsRect().right() -
                                                     caption->fontMetrics().horizontalAdvance("מס רכישה לחלק הנמכר (%") + 1);
        }
    }
    // An index of eight digits, the widest of the published series, in the
    // purchase table.
    ctlRechisha c;
    c.P2_B = 1;
    c.P2_B_SUM = 1000;
    c.P2_S_MDD = 88888888.8;
    c.P2_B_MDD = 88888888.8;
    c.VAR2_MAP();
    EXPECT_EQ(c.label("sP2_S_MDD")->text().toStdString(), "88,888,888.8");
    EXPECT_EQ(clipped(&c), std::vector<std::string>{});
}

// The spread's frame shares its top with its period line: its title is shown
// whole, no label over it or under it.
TEST_F(Forms, TheSpreadFramesTitleShowsWhole) {
    twoPurchases();
    s2.S2_PRISA = true;
    s2.S2_PRISA_SUM = 100000;
    out.CalcIska();
    out.GoPage(4);
    ShevResultForm* f = windows->current();
    ASSERT_NE(f, nullptr);
    f->show();
    QGroupBox* prisa = f->frame("framePrisa");
    ASSERT_TRUE(prisa->isVisibleTo(f));
    const QRect title = groupBoxTitle(prisa);
    ASSERT_GT(title.width(), QFontMetrics(prisa->font()).horizontalAdvance(prisa->title()) - 2);
    for (QLabel* l : prisa->findChildren<QLabel*>())
        if (l->isVisibleTo(prisa) && !l->text().isEmpty()) {
            EXPECT_FALSE(testsupport::inkOf(l).translated(l->pos()).intersects(title)) << l->objectName().toStdString();
            EXPECT_FALSE(l->autoFillBackground() && l->geometry().intersects(title)) << l->objectName().toStdString();
        }
    EXPECT_EQ(f->label("lblPrisaH(5)")->text().toStdString(), "תקופת פריסה");
}

// Figures side by side read as two: a rate and its "% X" at one size and one
// line, a gap the eye sees between them (pages 4 and 5), and between the
// heads of the purchases' columns on page 3.
TEST_F(Forms, RatesBesideTheirSignsAndHeadsBesideEachOtherStandApart) {
    twoPurchases();
    s2.S2_S_DATE = D(1, 6, 2019);
    out.CalcIska();
    out.OP3().P3_REALI_011107 = out.OP3().P3_REALI_120101 = 1234567.89;
    out.OP3().P3_RATE_011107 = 20;
    out.OP3().P3_RATE_120101 = 25;
    out.OP3().P3_REALI_A = 1234567.89;
    out.OP3().P3_RATE_A = 47.5;
    out.OP4().P4_R_A = 1234567.89;
    out.OP4().P4_RATE_A = 10;
    const struct {
        int page;
        const char *right, *left;
        bool sameSize;
        int gap;  // blank pixels at least
    } pairs[] = {
        {4, "lblPct(0)", "sP3_RATE_A", true, 3},       {4, "lblPct(8)", "sP3_RATE_011107", true, 3},
        {4, "lblPct(9)", "sP3_RATE_120101", true, 3},  {4, "sP3_REALI_A", "lblPct(0)", false, 3},
        {5, "Label64(0)", "sP4_RATE_A", true, 3},      {5, "sP4_R_A", "Label64(0)", false, 3},
        {5, "sP4_RATE_A", "Label65(0)", false, 3},     {3, "lblHead(1)", "lblHead(2)", true, 6},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(std::string(p.right) + " " + p.left);
        out.GoPage(p.page);
        ShevResultForm* f = windows->current();
        ASSERT_NE(f, nullptr);
        f->show();
        QCoreApplication::processEvents();
        auto* r = f->findChild<QLabel*>(p.right);
        auto* l = f->findChild<QLabel*>(p.left);
        ASSERT_TRUE(r && l);
        ASSERT_TRUE(r->isVisibleTo(f) && l->isVisibleTo(f));
        const QRect ri = testsupport::inkOf(r).translated(r->mapTo(f, QPoint(0, 0)));
        const QRect li = testsupport::inkOf(l).translated(l->mapTo(f, QPoint(0, 0)));
        EXPECT_GT(ri.left() - li.right() - 1, p.gap - 1) << ri.left() << " " << li.right();
        if (p.sameSize) {
            EXPECT_DOUBLE_EQ(r->font().pointSizeF(), l->font().pointSizeF());
            EXPECT_DOUBLE_EQ(r->font().pointSizeF(), plat::ui::designPoints(r));
            EXPECT_EQ(r->mapTo(f, QPoint(0, 0)).y(), l->mapTo(f, QPoint(0, 0)).y());
            EXPECT_EQ(ri.bottom(), li.bottom());  // on one baseline
        }
    }
}

// Page 4 with the 2014 linear exemption (its group headings over the gain
// split), with a spread (the year column of the spread frame) and with the
// tax brackets.
TEST_F(Forms, PageFourLabelsStayInsideTheirFramesAndApart) {
    struct Case {
        const char* name;
        bool hs2014, prisa;
    } cases[] = {{"2014", true, false}, {"spread", false, true}, {"brackets", false, false}};
    for (const Case& c : cases) {
        s2.S2_HS2014 = c.hs2014;
        s2.S2_HS2014_YEHIDA = c.hs2014;
        s2.S2_PRISA = c.prisa;
        s2.S2_PRISA_SUM = c.prisa ? 100000 : 0;
        twoPurchases();
        out.CalcIska();
        out.GoPage(4);
        ShevResultForm* f = windows->current();
        ASSERT_NE(f, nullptr);
        f->show();
        if (const char* dir = std::getenv("SHOT_DIR"))
            f->grab().save(QString("%1/page4-%2.png").arg(dir).arg(c.name));
        EXPECT_EQ(testsupport::layoutFaults(f), std::vector<std::string>{}) << c.name;
        out.GoPage(-1);
    }
}

}  // namespace
}  // namespace betterment
