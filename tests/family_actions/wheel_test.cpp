// The mouse wheel on a real display, in the five programs: the pointer put
// over each list box (and any value box) in sight on each page and dialog,
// which the user did not pick (and over each tab of every tab strip), and the
// wheel turned both ways. The box keeps
// its value, the keyboard stays where it was (the box left keeps its value
// unchecked, no refusal comes), and a save stores the values as they were. In Qubrin's deductions, the wheel over a
// row scrolls the grid's rows as its scroll bar does, and a date refused in
// a row stops that scroll.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QAbstractButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "annual/results/ui/frmPrint.h"
#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/ui/ctlNikuim.h"
#include "betterment/ui/frmPrint.h"
#include "form6111/ui/frmPrint.h"
#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/StartYear.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "multiyear/frame/ui/frmWelcome.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "platform/ui/wheel.h"
#include "taxreturn/results/ui/frmPrint.h"
#include "taxreturn/ui/InputForms.h"
#include "taxreturn/ui/MDIMain.h"
#include "tests/annual_frame_ui/main_fixture.h"
#include "tests/betterment_ui/qubrin_on_display.h"
#include "tests/multiyear_frame_ui/family_fixture.h"
#include "tests/support/keys_at_caret.h"
#include "tests/support/real_display.h"

namespace {

using testsupport::realClick;
using testsupport::realKeys;
using testsupport::realType;

// The wheel's buttons on the display: 4 turns it away from the user, 5 towards.
constexpr int kWheelUp = 4;
constexpr int kWheelDown = 5;

// For its life: the program's messages on the screen, the keyboard given
// back after them, the values checked before actions and the rules of the
// wheel, as the programs start; a message left up is closed at its end.
struct AsTheProgramsStart {
    AsTheProgramsStart() {
        plat::sys::setMessages(std::make_shared<plat::ui::QtMessages>());
        plat::ui::installFocusReturn();
        plat::ui::checkValuesBeforeActions();
        plat::ui::keepValuesFromTheWheel();
    }
    ~AsTheProgramsStart() {
        testsupport::closeMessageLeftUp();
        plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
    }
    AsTheProgramsStart(const AsTheProgramsStart&) = delete;
    AsTheProgramsStart& operator=(const AsTheProgramsStart&) = delete;
};

// A list, a spin or date box, or a tab strip (found by their kind wherever
// they stand).
bool isValueBox(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTabBar*>(w);
}

QString valueOf(const QWidget* box) {
    if (const auto* c = qobject_cast<const QComboBox*>(box))
        return QString::number(c->currentIndex()) + ": " + c->currentText();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(box)) return s->text();
    if (const auto* t = qobject_cast<const QTabBar*>(box))
        return QString::number(t->currentIndex()) + ": " + t->tabText(t->currentIndex());
    return {};
}

// Where the wheel is turned over a box: its middle, and over a tab strip the
// middle of each of its tabs.
std::vector<QPoint> wheelPlaces(const QWidget* box) {
    if (const auto* t = qobject_cast<const QTabBar*>(box)) {
        std::vector<QPoint> at;
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i)) at.push_back(t->tabRect(i).center());
        return at;
    }
    return {box->rect().center()};
}

std::string nameOf(const QWidget* w) {
    if (!w) return "nothing";
    const QString n = w->objectName();
    if (!n.isEmpty()) return n.toStdString();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return std::string(w->metaObject()->className()) + " in " + p->objectName().toStdString();
    return w->metaObject()->className();
}

// Whether the eye sees the middle of `box` in its window (on the page in
// sight, not under another widget), where the pointer is put.
bool inSight(const QWidget* box) {
    if (!box->isVisible()) return false;
    const QWidget* top = box->window();
    const QWidget* under = top->childAt(box->mapTo(top, box->rect().center()));
    return under && (under == box || box->isAncestorOf(under));
}

// While one lives, a message box that comes up is noted and closed (as its
// Escape would): a wheel that brings one ends in a fault, not in a wait.
class MessagesNoted {
public:
    MessagesNoted() {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!m || !m->isVisible()) return;
            texts_ << m->text();
            testsupport::closeMessageLeftUp();
        });
        timer_.start();
    }
    // The texts of the messages noted since the last call; none when none came.
    std::optional<std::string> take() {
        testsupport::programAtRest();
        if (texts_.isEmpty()) return std::nullopt;
        const std::string t = texts_.join(" / ").toStdString();
        texts_.clear();
        return t;
    }

private:
    QTimer timer_;
    QStringList texts_;
};

// The pointer put over each value box in sight in `window` that the user did
// not pick, and the wheel turned towards the user, then away: what changed
// (a value, the keyboard, a message). `swept` counts the boxes the wheel
// went over.
std::vector<std::string> wheelOverEveryBox(QWidget* window, int& swept) {
    std::vector<std::string> faults;
    MessagesNoted messages;
    std::vector<QPointer<QWidget>> boxes;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isValueBox(w) && inSight(w)) boxes.emplace_back(w);
    for (const QPointer<QWidget>& box : boxes) {
        if (!box || !inSight(box)) continue;
        QWidget* had = QApplication::focusWidget();
        // A spin box the user is in is picked: its wheel is its own.
        if (qobject_cast<QAbstractSpinBox*>(box.data()) && had && (had == box || box->isAncestorOf(had))) continue;
        const std::string name = nameOf(box);
        const QString before = valueOf(box);
        std::unique_ptr<QSignalSpy> chosen;
        if (auto* c = qobject_cast<QComboBox*>(box.data())) chosen = std::make_unique<QSignalSpy>(c, &QComboBox::activated);
        ++swept;
        for (const QPoint at : wheelPlaces(box))
            for (int button : {kWheelDown, kWheelUp}) {
                if (!box || !inSight(box)) break;
                if (!realClick(box, at, button)) {
                    faults.push_back(name + ": the wheel could not be turned");
                    break;
                }
                if (const auto text = messages.take()) faults.push_back(name + ": a message came: " + *text);
                if (box && valueOf(box) != before)
                    faults.push_back(name + ": " + before.toStdString() + " became " + valueOf(box).toStdString());
            }
        if (QApplication::focusWidget() != had)
            faults.push_back(name + ": the keyboard went from " + nameOf(had) + " to " +
                             nameOf(QApplication::focusWidget()));
        if (chosen && !chosen->isEmpty()) faults.push_back(name + ": an entry was chosen");
    }
    return faults;
}

using Faults = std::vector<std::string>;

// ---- the return programs -------------------------------------------------------------

// Every input page of the return on screen, in turn, with the keyboard where
// the page puts it: the wheel over each of its lists.
void expectEveryPageKeepsItsLists(taxreturn::MDIMain& w, int& swept) {
    auto* pf = dynamic_cast<taxreturn::QtPageForm*>(w.input().Page(1).form());
    ASSERT_TRUE(pf && pf->form());
    auto* id = qobject_cast<QLineEdit*>(pf->form()->find("IDM"));
    ASSERT_NE(id, nullptr);
    ASSERT_TRUE(realClick(id, id->contentsRect().center()));
    ASSERT_TRUE(realKeys({"ctrl+a", "BackSpace"}));
    ASSERT_TRUE(realType("123456782"));
    for (int page = 1;; ++page) {
        bool shown = false;
        try {
            shown = w.input().GoPage(page);
        } catch (...) {
            break;  // past the last page
        }
        ASSERT_TRUE(shown) << "page " << page << " was refused";
        testsupport::settle();
        testsupport::programAtRest();
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(wheelOverEveryBox(&w, swept), Faults{});
        EXPECT_EQ(w.input().CurrentPage(), page);
    }
}

using VarnelWheel = mainwin_test::MainWindowTest;

TEST_F(VarnelWheel, TheWheelOverAListOfAnyPageChangesNothing) {
    REQUIRE_REAL_DISPLAY();
    AsTheProgramsStart started;
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&w()));
    int swept = 0;
    expectEveryPageKeepsItsLists(w(), swept);
    EXPECT_GT(swept, 0) << "no list was found on the pages";
}

using YaldorWheel = multiyear::uitest::Family;

TEST_F(YaldorWheel, TheWheelOverAListOfAnyPageChangesNothing) {
    REQUIRE_REAL_DISPLAY();
    AsTheProgramsStart started;
    multiyear::startYearHere(multiyear::chooseYear("2001"));
    const auto window =
        std::make_unique<taxreturn::MDIMain>(std::make_unique<multiyear::YaldorProgram>(), multiyear::gDBName);
    window->Load();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(window.get()));
    int swept = 0;
    expectEveryPageKeepsItsLists(*window, swept);
    EXPECT_GT(swept, 0) << "no list was found on the pages";
}

// The start screen starts the year its list shows as it closes: the wheel
// turned over the list on the way to a click starts no other year.
TEST_F(YaldorWheel, TheWheelOverTheStartScreensYearsKeepsTheYear) {
    REQUIRE_REAL_DISPLAY();
    AsTheProgramsStart started;
    multiyear::frmWelcome start(prog);
    start.Form_Load();
    ASSERT_TRUE(testsupport::showActiveOnDisplay(&start));
    testsupport::settle();
    ASSERT_GT(start.cmbYear->count(), 2);
    start.cmbYear->setCurrentIndex(1);  // a year with years on both sides
    int swept = 0;
    EXPECT_EQ(wheelOverEveryBox(&start, swept), Faults{});
    EXPECT_GT(swept, 0);
    EXPECT_TRUE(start.isVisible());
    EXPECT_EQ(start.cmbYear->currentIndex(), 1);
}

// ---- the dialogs ----------------------------------------------------------------

struct NothingOpen : taxreturn::PrintedReturn {
    taxreturn::ReturnInput* input() override { return nullptr; }
    taxreturn::ReturnOutput* output() override { return nullptr; }
    void compute() override {}
};

struct Dialog {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// Each program's print dialog: the printer shown is the one printed on,
// whatever the wheel did on the way to the print button.
TEST(DialogWheel, TheWheelOverADialogsListKeepsItsEntry) {
    REQUIRE_REAL_DISPLAY();
    AsTheProgramsStart started;
    static form6111::Report report;
    const Dialog dialogs[] = {
        {"Varnel19's print dialog", [] { return std::unique_ptr<QWidget>(std::make_unique<annual::frmPrint>()); }},
        {"Yaldor's print dialog",
         [] { return std::unique_ptr<QWidget>(std::make_unique<taxreturn::frmPrint>(std::make_unique<NothingOpen>())); }},
        {"Qubrin's print dialog",
         [] { return std::unique_ptr<QWidget>(std::make_unique<betterment::frmPrint>(betterment::PrintActions{})); }},
        {"Femtar10's print dialog", [] { return std::unique_ptr<QWidget>(std::make_unique<form6111::frmPrint>(report)); }},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        const std::unique_ptr<QWidget> d = dialog.make();
        if (auto* printers = d->findChild<QComboBox*>(QStringLiteral("cmbPrinters"))) {
            // Printers on both sides of the one shown, whatever the machine has.
            printers->insertItem(0, QStringLiteral("מדפסת לפני"));
            printers->addItem(QStringLiteral("מדפסת אחרי"));
            printers->setCurrentIndex(1);
        }
        ASSERT_TRUE(testsupport::showActiveOnDisplay(d.get()));
        int swept = 0;
        EXPECT_EQ(wheelOverEveryBox(d.get(), swept), Faults{});
        EXPECT_GT(swept, 0);
        EXPECT_TRUE(d->isVisible());
        d->close();
    }
}

}  // namespace

// ---- Qubrin ---------------------------------------------------------------------------

namespace betterment {
namespace {

// Each test starts as the program does (AsTheProgramsStart) before it types.
struct QubrinWheel : uitest::QubrinOnDisplay {
    ctlNikuim* grid() const {
        ShevForm* f = form();
        return f ? f->findChild<ctlNikuim*>() : nullptr;
    }
    QComboBox* description(int row) const { return grid()->row(row).sS3_N_TEXT; }
    QTabWidget* tabsOfPage3() const { return form() ? qobject_cast<QTabWidget*>(form()->find("sstPahat")) : nullptr; }
    // The deductions stored for the deal: number, description and purchase of each.
    std::string storedDeductions() const {
        return OpenDeals(dir)
            .scalar("SELECT group_concat(S3_N_NUM || ':' || S3_N_TEXT || ':' || S3_N_B, ' | ') FROM "
                    "(SELECT * FROM tblNikuim WHERE S2_ISKA_ID = '19' ORDER BY S3_N_NUM)")
            .toString();
    }
    // The deal typed, and its page 2 shown: the deductions' grid.
    ctlNikuim* dealOnPage2() {
        typeDeal(false);
        w->input().GoPage(2);
        testsupport::settle();
        return grid();
    }
    // Page 2 with one deduction typed in row 1 (its description, date, sum
    // and the second purchase), the keyboard left in its sum.
    void typeADeduction() {
        ASSERT_NE(dealOnPage2(), nullptr);
        QComboBox* text = description(1);
        ASSERT_TRUE(realClick(text, text->rect().center()));
        ASSERT_TRUE(realKeys({"ctrl+a"}));
        ASSERT_TRUE(realType("fees"));
        type("sS3_N_DATE(1)", "01/01/2015");
        type("sS3_N_SUM(1)", "1200");
        grid()->row(1).sS3_N_RECHISHA->setCurrentIndex(1);
        QLineEdit* sum = box("sS3_N_SUM(1)");
        ASSERT_TRUE(realClick(sum, sum->contentsRect().center()));
        ASSERT_EQ(QApplication::focusWidget(), sum);
    }
};

// Every page's lists (the deductions' descriptions and purchases), the wheel
// turned over each: nothing changes on screen, and the deal saved next holds
// the deductions as typed.
TEST_F(QubrinWheel, TheWheelOverAListOfAnyPageChangesNothingOnScreenOrStored) {
    AsTheProgramsStart started;
    ASSERT_NO_FATAL_FAILURE(typeADeduction());
    int swept = 0;
    for (int page : {2, 1, 3, 2}) {
        SCOPED_TRACE("page " + std::to_string(page));
        w->input().GoPage(page);
        testsupport::settle();
        testsupport::programAtRest();
        EXPECT_EQ(wheelOverEveryBox(w.get(), swept), Faults{});
    }
    EXPECT_GT(swept, 0);
    EXPECT_EQ(description(2)->currentText().toStdString(), "");
    ASSERT_TRUE(testsupport::saveAndAnswer(w.get()));
    EXPECT_EQ(storedDeductions(), "1:fees:1");
}

// The tab strips of the deal (page 3's) and of its results (the purchases'
// of result page 2), found by their kind: the wheel over each of their tabs,
// both ways, turns no tab, moves no keyboard and brings no message, also
// while a box of the tab holds a date that does not exist.
TEST_F(QubrinWheel, TheWheelOverATabStripOfAnyPageTurnsNoTab) {
    AsTheProgramsStart started;
    typeDeal(false);
    int swept = 0;
    int strips = 0;
    const auto sweep = [&] {
        testsupport::settle();
        testsupport::programAtRest();
        for (QTabBar* t : w->findChildren<QTabBar*>()) strips += inSight(t) ? 1 : 0;
        EXPECT_EQ(wheelOverEveryBox(w.get(), swept), Faults{});
    };
    w->input().GoPage(3);
    sweep();
    // The tab of the dwelling exemption, its date typed wrong and not left.
    ASSERT_TRUE(tabsOfPage3());
    QTabBar* bar = tabsOfPage3()->tabBar();
    ASSERT_TRUE(realClick(bar, bar->tabRect(2).center()));
    testsupport::actionOver();
    auto* exempt = qobject_cast<QAbstractButton*>(form()->find("sS4_PTOR_DIRA"));
    ASSERT_TRUE(exempt && realClick(exempt, QPoint(exempt->width() - 8, exempt->height() / 2)));
    testsupport::actionOver();
    ASSERT_NO_FATAL_FAILURE(typeInto(box("sS4_KODEMET_DATE"), "31022015"));
    sweep();
    EXPECT_EQ(tabsOfPage3()->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), box("sS4_KODEMET_DATE"));
    ASSERT_NO_FATAL_FAILURE(typeInto(box("sS4_KODEMET_DATE"), "01012015"));
    // The results, each page in turn.
    MessagesNoted messages;
    ASSERT_TRUE(realKeys({"F2"}));
    testsupport::actionOver();
    ASSERT_FALSE(w->editing()) << messages.take().value_or("");
    for (const char* page : {"P1", "P2", "P25", "P3", "P4"}) {
        if (!w->button(page)->isVisible()) continue;
        SCOPED_TRACE(page);
        w->tbTop_ButtonClick(page);
        sweep();
    }
    EXPECT_GE(strips, 3) << "page 3's strip and result page 2's were not all found";
    EXPECT_GT(swept, 0);
}

// A date that does not exist typed in row 1, the keyboard still in it. The
// rows all in sight: the wheel over row 2's description changes nothing and
// brings no refusal. More deductions than rows: the wheel there would show
// other deductions in the same boxes, so the date is refused first and the
// rows stay; corrected, the wheel scrolls the rows as the grid's bar does.
TEST_F(QubrinWheel, ADateRefusedInARowStopsTheWheelOverTheNextRow) {
    AsTheProgramsStart started;
    ctlNikuim* g = dealOnPage2();
    ASSERT_NE(g, nullptr);
    QLineEdit* date = box("sS3_N_DATE(1)");
    QComboBox* next = description(2);

    MessagesNoted messages;
    typeInto(date, "31022015");
    const std::string bad = date->text().toStdString();
    for (int button : {kWheelDown, kWheelUp}) {
        ASSERT_TRUE(realClick(next, next->rect().center(), button));
        EXPECT_EQ(messages.take(), std::nullopt);
        EXPECT_EQ(next->currentText().toStdString(), "");
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(date->text().toStdString(), bad);
    }

    // More deductions than rows: the rows show the last ones.
    typeInto(date, "01012015");
    while (g->model().scrollMax() == 0) ASSERT_TRUE(realClick(g->cmdAddNikuy, g->cmdAddNikuy->rect().center()));
    testsupport::actionOver();
    ASSERT_EQ(messages.take(), std::nullopt);
    const int scrolled = g->model().scrollValue();
    ASSERT_GT(scrolled, 0);
    // Row 1 now shows a later deduction: a bad date typed there.
    ASSERT_NO_FATAL_FAILURE(typeInto(date, "31022015"));
    const std::string nextText = next->currentText().toStdString();
    ASSERT_TRUE(realClick(next, next->rect().center(), kWheelUp));
    testsupport::actionOver();
    const std::optional<std::string> refusal = messages.take();
    ASSERT_TRUE(refusal) << "no refusal came";
    EXPECT_NE(refusal->find("תאריך לא תקין"), std::string::npos) << *refusal;
    EXPECT_EQ(g->model().scrollValue(), scrolled);
    EXPECT_EQ(g->scrlNikuim->value(), scrolled);
    EXPECT_EQ(next->currentText().toStdString(), nextText);
    EXPECT_EQ(QApplication::focusWidget(), date);

    // Corrected, the wheel turned away from the user shows the deductions before.
    ASSERT_TRUE(realType("01012015"));
    ASSERT_TRUE(realClick(next, next->rect().center(), kWheelUp));
    EXPECT_EQ(messages.take(), std::nullopt);
    EXPECT_EQ(g->model().scrollValue(), scrolled - 1);
    EXPECT_EQ(g->scrlNikuim->value(), scrolled - 1);
}

}  // namespace
}  // namespace betterment
