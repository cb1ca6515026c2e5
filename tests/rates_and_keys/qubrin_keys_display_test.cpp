// Qubrin on a real display with a window manager, as the user meets it: a
// minus typed in a percentage box, the keys that turn page 3's tabs, and the
// wheel over the tab strip and over the deductions grid.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/ui/ctlNikuim.h"
#include "platform/ui/wheel.h"
#include "tests/betterment_ui/qubrin_on_display.h"
#include "tests/rates_and_keys/message_after.h"
#include "tests/support/messages_on_display.h"
#include "platform/sys/messages.h"
#include "platform/ui/message_box.h"

namespace betterment::uitest {
namespace {

using ratestest::messageAfter;
using testsupport::kWheelDown;
using testsupport::kWheelUp;
using testsupport::pause;
using testsupport::realClick;
using testsupport::realKeys;
using testsupport::realType;

// Qubrin as the program starts it: every action checks the box with the
// keyboard first, and the wheel follows the family's rules.
struct QubrinRateAndTabKeys : QubrinActing {
    void SetUp() override {
        QubrinActing::SetUp();
        if (HasFatalFailure()) return;
        plat::ui::keepValuesFromTheWheel();
    }
    QTabWidget* tabs() const { return qobject_cast<QTabWidget*>(control("sstPahat")); }
    // Page 3 with the tab shown by a click on it.
    bool onTab(int tab) {
        QTabBar* bar = tabs() ? tabs()->tabBar() : nullptr;
        if (!bar || !realClick(bar, bar->tabRect(tab).center())) return false;
        return QTest::qWaitFor([&] { return tabs()->currentIndex() == tab; }, testsupport::kPatience);
    }
    bool tick(const char* name) {
        auto* b = qobject_cast<QAbstractButton*>(control(name));
        if (!b || (!b->isChecked() && !realClick(b, QPoint(b->width() - 8, b->height() / 2)))) return false;
        return QTest::qWaitFor([&] { return b->isChecked(); }, testsupport::kPatience);
    }
    // The tab page of page 3 that holds the keyboard, -1 for none.
    int tabWithKeyboard() const {
        QWidget* f = QApplication::focusWidget();
        for (int i = 0; f && i < tabs()->count(); ++i)
            if (tabs()->widget(i)->isAncestorOf(f)) return i;
        return -1;
    }
};

// ---- a minus typed in a percentage box ----------------------------------------------

// Every percentage box of pages 1 and 3 (found by its kind), "-2" typed on the
// real keyboard and left by Tab: refused there in the box's words, the keyboard
// back in it with "-2" selected; "2" typed next replaces it and Tab leaves it.
TEST_F(QubrinRateAndTabKeys, AMinusTypedInAPercentageBoxIsRefusedThere) {
    typeDeal(true);
    type("sS2_B1_RATE", "50");
    type("sS2_B2_RATE", "30");
    type("sS2_B3_DATE", "01/01/2010");
    type("sS2_B3_SUM", "300000");
    int swept = 0;
    for (int page : {1, 3}) {
        w->input().GoPage(page);
        testsupport::settle();
        testsupport::actionOver();  // the page drawn on the display
        std::vector<std::string> names;
        for (zrvMask* m : form()->findChildren<zrvMask*>())
            if (IsRateBox(m->objectName().toStdString()) && m->isVisible() && m->isEnabled())
                names.push_back(m->objectName().toStdString());
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            ++swept;
            QLineEdit* b = box(name);
            // The minus key itself (a text typed cannot start with it).
            ASSERT_TRUE(realClick(b, b->contentsRect().center()));
            ASSERT_TRUE(b->hasFocus());
            ASSERT_TRUE(realKeys({"ctrl+a", "minus", "2"}));
            ASSERT_EQ(b->text(), "-2");
            const std::optional<std::string> text = messageAfter([] { return realKeys({"Tab"}); });
            ASSERT_TRUE(text) << "no refusal came";
            EXPECT_NE(text->find("עד 100%"), std::string::npos) << *text;
            EXPECT_NE(text->find("ולא פחות מ 0"), std::string::npos) << *text;
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == b; }, testsupport::kPatience));
            EXPECT_EQ(b->selectedText(), "-2");
            ASSERT_TRUE(realType("2"));
            EXPECT_EQ(b->text(), "2");
            EXPECT_EQ(messageAfter([] { return realKeys({"Tab"}); },
                                   [&] { return QApplication::focusWidget() != b; }),
                      std::nullopt);
            EXPECT_TRUE(b->text() == "2.0" || b->text() == "2.000") << b->text().toStdString();
        }
    }
    EXPECT_EQ(swept, 7) << "the part sold, two shares, the director's rate and three depreciation rates";
}

// ---- page 3's tabs by the keys of a tab widget ---------------------------------------

// The keyboard in a box of page 3's tab: Ctrl+Tab and Ctrl+Page Down turn to
// the next tab, Ctrl+Shift+Tab and Ctrl+Page Up to the one before (round the
// strip), the keyboard in the tab turned to, the deal's page kept. A date that
// does not exist in the box: the box's refusal first, the tab kept, the keyboard
// back in the box; corrected, the same key turns the tab.
TEST_F(QubrinRateAndTabKeys, TheKeysOfATabWidgetTurnPage3sTabsAfterTheBoxsCheck) {
    typeDeal(false);
    w->input().GoPage(3);
    testsupport::settle();
    ASSERT_TRUE(tabs());
    const int n = tabs()->count();
    const struct {
        const char* key;
        int step;
    } keys[] = {{"ctrl+Tab", 1}, {"ctrl+Next", 1}, {"ctrl+shift+Tab", -1}, {"ctrl+Prior", -1}};
    for (const auto& k : keys) {
        for (int from = 0; from < n; ++from) {
            SCOPED_TRACE(std::string(k.key) + " from tab " + std::to_string(from));
            ASSERT_TRUE(onTab(from));
            // The keyboard in the tab's first box, as a click on the tab leaves it.
            QLineEdit* in = box(from == 0 ? "sS4_R_M" : from == 1 ? "sS4_HEFSED" : "sS4_DOMA");
            if (from == 2) {
                ASSERT_TRUE(tick("sS4_ZHUYOT"));
            }
            ASSERT_TRUE(in && in->isEnabled());
            ASSERT_TRUE(realClick(in, in->contentsRect().center()));
            ASSERT_EQ(QApplication::focusWidget(), in);
            const int to = (from + k.step + n) % n;
            EXPECT_EQ(messageAfter([&] { return realKeys({k.key}); }, [&] { return tabs()->currentIndex() == to; }),
                      std::nullopt);
            EXPECT_EQ(tabs()->currentIndex(), to);
            EXPECT_EQ(w->input().CurrentPage(), 3);
            EXPECT_EQ(tabWithKeyboard(), to);
        }
    }
    // A date that does not exist, not left.
    ASSERT_TRUE(onTab(2));
    ASSERT_TRUE(tick("sS4_PTOR_DIRA"));
    QLineEdit* date = box("sS4_KODEMET_DATE");
    for (const auto& k : keys) {
        SCOPED_TRACE(std::string(k.key) + " after a date that does not exist");
        ASSERT_TRUE(onTab(2));
        ASSERT_NO_FATAL_FAILURE(typeInto(date, "31022015"));
        const std::optional<std::string> text = messageAfter([&] { return realKeys({k.key}); });
        ASSERT_TRUE(text) << "no refusal came";
        EXPECT_NE(text->find("תאריך לא תקין"), std::string::npos) << *text;
        EXPECT_EQ(tabs()->currentIndex(), 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == date; }, testsupport::kPatience));
        EXPECT_EQ(date->selectedText(), date->text());
        ASSERT_TRUE(realType("01012015"));
        EXPECT_EQ(date->text(), "01/01/2015");
        const int to = (2 + k.step + n) % n;
        EXPECT_EQ(messageAfter([&] { return realKeys({k.key}); }, [&] { return tabs()->currentIndex() == to; }),
                  std::nullopt);
        EXPECT_EQ(tabs()->currentIndex(), to);
    }
}

// The user Tabs from a box of page 3's tab into its tab strip (the strip has
// the keyboard), then turns the wheel both ways over each of its tabs: no tab
// turns, the keyboard stays on the strip, no message comes; an arrow key
// there still turns the tab.
TEST_F(QubrinRateAndTabKeys, TheWheelOverPage3sTabStripThatHasTheKeyboardTurnsNoTab) {
    typeDeal(false);
    w->input().GoPage(3);
    testsupport::settle();
    ASSERT_TRUE(onTab(1));
    QTabBar* bar = tabs()->tabBar();
    QLineEdit* loss = box("sS4_HEFSED");
    ASSERT_TRUE(realClick(loss, loss->contentsRect().center()));
    ASSERT_EQ(QApplication::focusWidget(), loss);
    for (int i = 0; i < 60 && QApplication::focusWidget() != bar; ++i) {
        ASSERT_TRUE(realKeys({"shift+Tab"}));
        ASSERT_EQ(tabs()->currentIndex(), 1) << "Shift+Tab turned the tab";
    }
    ASSERT_EQ(QApplication::focusWidget(), bar) << "Shift+Tab never reached the tab strip";
    testsupport::MessagesOnDisplay seen;
    for (int button : {kWheelDown, kWheelUp, kWheelUp, kWheelDown}) {
        for (int tab = 0; tab < bar->count(); ++tab) {
            SCOPED_TRACE("wheel " + std::to_string(button) + " over tab " + std::to_string(tab));
            ASSERT_TRUE(realClick(bar, bar->tabRect(tab).center(), button));
            testsupport::settle();
            EXPECT_EQ(tabs()->currentIndex(), 1);
            EXPECT_EQ(QApplication::focusWidget(), bar);
        }
    }
    EXPECT_TRUE(seen.seen.empty()) << seen.seen.front().text;
    // The keys of the strip still turn it (to the tab on the left of a
    // right-to-left strip, the next one).
    ASSERT_TRUE(realKeys({"Left"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tabs()->currentIndex() != 1; }, testsupport::kPatience));
}

// ---- the wheel over the deductions grid ------------------------------------------------

struct QubrinGridWheel : QubrinRateAndTabKeys {
    static constexpr int kDeductions = 16;
    ctlNikuim* grid() const { return form() ? form()->findChild<ctlNikuim*>() : nullptr; }
    // The deal stored with 16 deductions of their own figures (deduction k:
    // "ניכוי k", k/01/2010, 1,000 + k, the first purchase), opened on page 2.
    void openSixteenDeductions() {
        typeDeal(false);
        auto recorder = std::make_shared<plat::sys::MessageRecorder>();
        plat::sys::setMessages(recorder);
        ASSERT_TRUE(w->input().SaveIska());
        auto db = OpenDeals(dir);
        for (int k = 1; k <= kDeductions; ++k)
            db.execute("INSERT INTO tblNikuim (S2_ISKA_ID, S3_N_NUM, S3_N_TEXT, S3_N_DATE, S3_N_SUM, S3_N_B) "
                       "VALUES ('19', " + std::to_string(k) + ", 'ניכוי " + std::to_string(k) + "', '2010-01-" +
                       (k < 10 ? "0" : "") + std::to_string(k) + "', " + std::to_string(1000 + k) + ", 1)");
        ASSERT_TRUE(w->input().LoadIska("19"));
        plat::sys::setMessages(std::make_shared<plat::ui::QtMessages>());
        w->input().GoPage(2);
        testsupport::settle();
        testsupport::actionOver();  // the page drawn on the display
        ASSERT_NE(grid(), nullptr);
        ASSERT_EQ(grid()->model().scrollMax(), kDeductions - 10);
    }
    std::string stored() const {
        return OpenDeals(dir)
            .scalar("SELECT group_concat(S3_N_NUM || ':' || S3_N_TEXT || ':' || S3_N_DATE || ':' || S3_N_SUM || ':' "
                    "|| S3_N_B, ' | ') FROM (SELECT * FROM tblNikuim WHERE S2_ISKA_ID = '19' ORDER BY S3_N_NUM)")
            .toString();
    }
    // Each row shows the deduction of its number with that deduction's own
    // figures: what the wheel scrolled changed no value.
    void expectRowsAsStored() const {
        for (int r = 1; r <= 10; ++r) {
            const ctlNikuim::RowWidgets& row = grid()->row(r);
            const int k = grid()->model().scrollValue() + r;
            SCOPED_TRACE("row " + std::to_string(r));
            EXPECT_EQ(row.lblNikuyNum->text().toStdString(), std::to_string(k));
            EXPECT_EQ(row.sS3_N_TEXT->currentText().toStdString(), "ניכוי " + std::to_string(k));
            EXPECT_EQ(row.sS3_N_DATE->Text(), (k < 10 ? "0" : "") + std::to_string(k) + "/01/2010");
            EXPECT_EQ(row.sS3_N_SUM->Text(), "1,0" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".00");
            EXPECT_EQ(row.sS3_N_RECHISHA->currentIndex(), 1);
        }
    }
};

// The pointer over each column of a row (its number, description, date,
// amount, purchase), over a heading and over the grid's bar, the keyboard in
// a box beside the grid and then in a row's date and amount: the wheel turned
// towards the user shows the later deductions, turned away the earlier ones,
// wherever it rests on the grid; no value changes on screen or in the file
// saved next, and the keyboard stays where it was.
TEST_F(QubrinGridWheel, TheWheelAnywhereOverTheDeductionsScrollsThemAndChangesNoValue) {
    ASSERT_NO_FATAL_FAILURE(openSixteenDeductions());
    const std::string before = stored();
    ctlNikuim* g = grid();
    const ctlNikuim::RowWidgets& row3 = g->row(3);
    QWidget* heading = nullptr;
    for (QLabel* l : g->findChildren<QLabel*>())
        if (l->text() == QString::fromUtf8("סכום")) heading = l;
    ASSERT_NE(heading, nullptr);
    const std::vector<std::pair<const char*, QWidget*>> places = {
        {"the number", row3.lblNikuyNum}, {"the description", row3.sS3_N_TEXT}, {"the date", row3.sS3_N_DATE->msk},
        {"the amount", row3.sS3_N_SUM->msk}, {"the purchase", row3.sS3_N_RECHISHA}, {"a heading", heading},
        {"the bar", g->scrlNikuim}};
    const auto sweep = [&](QWidget* keyboard) {
        for (const auto& [what, widget] : places) {
            SCOPED_TRACE(what);
            const int at = g->model().scrollValue();
            ASSERT_TRUE(realClick(widget, widget->rect().center(), kWheelDown));
            EXPECT_TRUE(QTest::qWaitFor([&] { return g->model().scrollValue() > at; }, testsupport::kPatience))
                << "the wheel towards the user did not scroll the rows";
            EXPECT_EQ(g->scrlNikuim->value(), g->model().scrollValue());
            expectRowsAsStored();
            const int down = g->model().scrollValue();
            ASSERT_TRUE(realClick(widget, widget->rect().center(), kWheelUp));
            EXPECT_TRUE(QTest::qWaitFor([&] { return g->model().scrollValue() < down; }, testsupport::kPatience))
                << "the wheel away from the user did not scroll the rows back";
            expectRowsAsStored();
            EXPECT_EQ(QApplication::focusWidget(), keyboard);
        }
    };
    QLineEdit* beside = box("sS3_BLDG_SUM");
    ASSERT_TRUE(realClick(beside, beside->contentsRect().center()));
    ASSERT_EQ(QApplication::focusWidget(), beside);
    {
        SCOPED_TRACE("the keyboard beside the grid");
        sweep(beside);
    }
    for (QLineEdit* in : {g->row(2).sS3_N_DATE->msk, g->row(5).sS3_N_SUM->msk}) {
        SCOPED_TRACE("the keyboard in " + in->parentWidget()->objectName().toStdString());
        ASSERT_TRUE(realClick(in, in->contentsRect().center()));
        ASSERT_EQ(QApplication::focusWidget(), in);
        sweep(in);
    }
    auto recorder = std::make_shared<plat::sys::MessageRecorder>();
    plat::sys::setMessages(recorder);
    EXPECT_TRUE(w->input().SaveIska());
    EXPECT_EQ(stored(), before);
}

}  // namespace
}  // namespace betterment::uitest
