// Qubrin on a real display, over the shipped tables: a computation (F2, or
// Shift+F2 for the purchase tax) refused for want of a figure that the value
// of a box asks for, or for a box it needs, pressed from another page with
// the keyboard in another box. The refusal names the box; the window shows
// its page, its tab and its row and the keyboard is in it with its text
// selected, so that the correction typed next replaces it and is stored in
// that box's column only (the deal file read back). And a leave warning once
// passed does not come back while the value stands.
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "betterment/deal/pages/DealBoxes.h"
#include "betterment/deal/ui/ctlNikuim.h"
#include "platform/print/printer.h"
#include "tests/betterment_ui/deal_file.h"
#include "tests/betterment_ui/qubrin_on_display.h"
#include "tests/support/keys_at_caret.h"

namespace betterment {
namespace {

using testsupport::realClick;
using testsupport::realKeys;
using testsupport::realType;

constexpr int kDeadline = testsupport::kPatience;  // ms: what the display is waited for, at most

// A computation refused at a box: the deal made to be refused, the page (and
// tab of page 3) the key is pressed from with the keyboard in another box,
// the field refused and the words of the refusal, the correction typed and
// what the file then holds that it did not.
struct Refused {
    const char* what;
    std::function<void(IS2Data&, IS3Data&, IS4Data&)> make;
    std::string field;
    const char* words;
    QString correction;
    std::map<std::string, std::string> stored;
};

// Where a key is pressed from: the page, its tab (-1 for none) and the box
// the keyboard is in.
struct From {
    int page;
    int tab;
    const char* box;
    const char* key;  // "F2" or "shift+F2"
};

plat::Date D(int d, int m, int y) { return plat::DateSerial(y, m, d); }

struct QubrinRefusedBoxes : uitest::QubrinActing {
    IS2Data base2;
    IS3Data base3;
    IS4Data base4;

    void SetUp() override {
        uitest::QubrinActing::SetUp();
        if (HasFatalFailure()) return;
        // Deal 19: sold on 01/06/2019 for 2,000,000, bought on 01/03/2005.
        typeDeal(false);
        testsupport::settle();
        ASSERT_TRUE(quietly([&] { return w->input().SaveIska(); }));
        w->input().GoPage(-1);
        base2 = w->input().IS2();
        base3 = w->input().IS3();
        base4 = w->input().IS4();
    }
    // Runs `act` with the messages recorded instead of shown.
    bool quietly(const std::function<bool()>& act) {
        plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
        const bool done = act();
        plat::sys::setMessages(std::make_shared<plat::ui::QtMessages>());
        return done;
    }
    // The deal of the fixture changed by `make` and stored, shown on page `page`.
    void storeDeal(const std::function<void(IS2Data&, IS3Data&, IS4Data&)>& make, int page) {
        ShevInput& in = w->input();
        in.GoPage(-1);
        static_cast<IS2Data&>(in.IS2()) = base2;
        static_cast<IS3Data&>(in.IS3()) = base3;
        static_cast<IS4Data&>(in.IS4()) = base4;
        make(in.IS2(), in.IS3(), in.IS4());
        ASSERT_TRUE(quietly([&] { return in.SaveIska(); }));
        in.GoPage(page);
        testsupport::settle();
    }
    QTabWidget* tabs() const { return qobject_cast<QTabWidget*>(control("sstPahat")); }
    bool clickTab(int tab) {
        QTabBar* bar = tabs() ? tabs()->tabBar() : nullptr;
        if (!bar || !realClick(bar, bar->tabRect(tab).center())) return false;
        return QTest::qWaitFor([&] { return tabs()->currentIndex() == tab; }, kDeadline);
    }
    ctlNikuim* grid() const {
        ShevForm* f = form();
        return f ? f->findChild<ctlNikuim*>() : nullptr;
    }
    // The keys pressed on the real keyboard, and Enter on the message they
    // bring; its text, or nothing when none came.
    std::optional<QString> answered(const QStringList& keys) {
        auto done = std::make_shared<bool>(false);
        auto text = std::make_shared<QString>();
        testsupport::answerMessageWith(w.get(), {"Return"}, done, [text] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) *text = m->text();
        });
        if (!realKeys(keys)) return std::nullopt;
        if (!QTest::qWaitFor([&] { return *done && !QApplication::activeModalWidget(); }, kDeadline))
            return std::nullopt;
        return *text;
    }
    // The same, as read in a failure: "(none)" when no message came.
    std::string toldAfter(const QStringList& keys) {
        const std::optional<QString> text = answered(keys);
        return text ? text->toStdString() : std::string("(none)");
    }
    // The control that shows `field` on the page shown, as the user finds it:
    // a deduction's box in the grid row that shows its number.
    std::string controlOf(const std::string& field) {
        const std::string control = DealBoxControl(field);
        if (control != "sS3_NIKUIM") return control;
        const auto open = field.find('(');
        const std::string number = field.substr(open + 1, field.size() - open - 2);
        ctlNikuim* g = grid();
        for (int r = 1; g && r <= ctlNikuimModel::kRows; ++r)
            if (g->row(r).lblNikuyNum->text().toStdString() == number)
                return "s" + field.substr(0, open) + "(" + std::to_string(r) + ")";
        return {};  // the row is not in sight
    }

    // The deal made to be refused, the key pressed from `from`: the refused
    // box shown and entered, its text selected; the correction typed lands
    // there and is what the save stores.
    void expectEnteredAndCorrected(const Refused& c, const From& from) {
        SCOPED_TRACE(std::string(c.what) + ", " + from.key + " from page " + std::to_string(from.page) +
                     (from.tab != -1 ? " tab " + std::to_string(from.tab) : std::string()) + " in " + from.box);
        ASSERT_NO_FATAL_FAILURE(storeDeal(c.make, from.page));
        if (from.tab != -1) { ASSERT_TRUE(clickTab(from.tab)); }
        QLineEdit* elsewhere = box(from.box);
        ASSERT_NE(elsewhere, nullptr);
        ASSERT_TRUE(realClick(elsewhere, elsewhere->contentsRect().center()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere->hasFocus(); }, kDeadline));
        const std::map<std::string, std::string> before = uitest::storedColumns(dir);

        const std::optional<QString> text = answered({from.key});
        ASSERT_TRUE(text) << "no refusal came";
        EXPECT_NE(text->indexOf(QString::fromUtf8(c.words)), -1) << text->toStdString();
        const DealBox* box = FindDealBox(c.field);
        ASSERT_NE(box, nullptr);
        // Its page and tab shown, its row in sight, the keyboard in it.
        EXPECT_EQ(w->input().CurrentPage(), box->page);
        if (box->tab != -1) { EXPECT_EQ(tabs()->currentIndex(), box->tab); }
        const std::string control = controlOf(c.field);
        ASSERT_FALSE(control.empty()) << c.field << " is not in sight";
        QLineEdit* refused = this->box(control);
        ASSERT_NE(refused, nullptr) << control;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == refused; }, kDeadline))
            << "the keyboard is in " << focused() << ", not in " << control;
        ASSERT_TRUE(QTest::qWaitFor([&] { return refused->selectedText() == refused->text(); }, kDeadline))
            << refused->selectedText().toStdString() << " of " << refused->text().toStdString();

        // The correction typed next replaces the refused value, and only its
        // column changes in the file.
        ASSERT_TRUE(realType(c.correction));
        ASSERT_EQ(toldAfter({"ctrl+s"}), "העיסקה נשמרה בהצלחה !");
        EXPECT_EQ(uitest::changedColumns(before, uitest::storedColumns(dir)), c.stored);
    }
    void expectEnteredAndCorrected(const Refused& c, std::initializer_list<From> froms) {
        for (const From& f : froms) {
            expectEnteredAndCorrected(c, f);
            if (HasFatalFailure()) return;
        }
    }
};

// Where the keyboard is before the key: a box of each page.
constexpr const char* kPage1Box = "sS2_ISKA_ID";
constexpr const char* kPage2Box = "sS3_N_SUM(7)";
constexpr const char* kPage3Box = "sS4_PHAT_ALUT(1)";

// The index table, for the rows of page 2: a deduction in sight, one below
// the rows in sight, a building.
TEST_F(QubrinRefusedBoxes, AMissingIndexOfARowOfPageTwoEntersThatRow) {
    expectEnteredAndCorrected(
        {"deduction 1 dated 01/01/1980",
         [](IS2Data&, IS3Data& b, IS4Data&) { b.S3_NIKUIM.S3_N(1, std::make_shared<Nikuy>(Nikuy{"שיפוץ", 1000, D(1, 1, 1980), 1})); },
         "S3_N_DATE(1)", "לפי השדה \"ניכויים אחרים, שורה 1 - תאריך\"", "01011990",
         {{"tblNikuim.1.S3_N_DATE", "01/01/1990"}}},
        {{1, -1, kPage1Box, "F2"}, {3, -1, kPage3Box, "shift+F2"}});
    if (HasFatalFailure()) return;
    expectEnteredAndCorrected(
        {"deduction 25 of 30 dated 01/01/1980",
         [](IS2Data&, IS3Data& b, IS4Data&) {
             for (int k = 1; k <= 30; ++k)
                 b.S3_NIKUIM.S3_N(k, std::make_shared<Nikuy>(Nikuy{"שיפוץ", 100.0 * k, k == 25 ? D(1, 1, 1980) : D(1, 1, 2010), 1}));
         },
         "S3_N_DATE(25)", "לפי השדה \"ניכויים אחרים, שורה 25 - תאריך\"", "01011990",
         {{"tblNikuim.25.S3_N_DATE", "01/01/1990"}}},
        {{2, -1, kPage2Box, "F2"}, {1, -1, kPage1Box, "shift+F2"}});
    if (HasFatalFailure()) return;
    expectEnteredAndCorrected(
        {"a building begun and finished on 01/01/1975",
         [](IS2Data&, IS3Data& b, IS4Data&) {
             b.S3_BLDG_SUM = 100000;
             b.S3_BLDG_S_DATE = b.S3_BLDG_F_DATE = D(1, 1, 1975);
         },
         "S3_BLDG_S_DATE", "לפי השדה \"בנין חדש על קרקע פנויה - תחילת בניה\"", "01012010",
         {{"S3_BLDG_S_DATE", "01/01/2010"}}},
        {{3, 1, "sS4_HEFSED", "F2"}, {2, -1, kPage2Box, "shift+F2"}});
}

// The index table, for the dates of pages 1 and 3: the purchase, the
// depreciation's start under amendment 12, a sale past the table's end.
TEST_F(QubrinRefusedBoxes, AMissingIndexOfADateOfPagesOneAndThreeEntersThatDate) {
    expectEnteredAndCorrected({"purchase 1 dated 01/01/1940",
                               [](IS2Data& a, IS3Data&, IS4Data&) { a.S2_B1_DATE = D(1, 1, 1940); }, "S2_B1_DATE",
                               "לפי השדה \"תאריך רכישה ראשונה\"", "01011990", {{"S2_B1_DATE", "01/01/1990"}}},
                              {{3, -1, kPage3Box, "F2"}, {2, -1, kPage2Box, "shift+F2"}});
    if (HasFatalFailure()) return;
    expectEnteredAndCorrected(
        {"a depreciation from 01/01/1940 at 1 % under amendment 12 (its middle in 1979)",
         [](IS2Data&, IS3Data&, IS4Data& c) {
             c.S4_TIKUN12 = true;
             c.S4_PHAT_DATE(1) = D(1, 1, 1940);
             c.S4_PHAT_RATE(1) = 1;
         },
         "S4_PHAT_DATE", "לפי השדה \"חישוב פחת בגין רכישה ראשונה - תאריך התחלה\"", "01012006",
         {{"S4_PHAT_DATE", "01/01/2006"}}},
        {{1, -1, kPage1Box, "F2"}, {2, -1, kPage2Box, "shift+F2"}});
    if (HasFatalFailure()) return;
    expectEnteredAndCorrected({"sold on 01/06/2030, past the index table",
                               [](IS2Data& a, IS3Data&, IS4Data&) { a.S2_S_DATE = D(1, 6, 2030); }, "S2_S_DATE",
                               "לפי השדה \"תאריך מכירה\"", "02062019", {{"S2_S_DATE", "02/06/2019"}}},
                              {{2, -1, kPage2Box, "F2"}, {3, 1, "sS4_ZIKUY", "shift+F2"}});
}

// The other tables the sale date asks: the company rate, an individual's
// brackets, the building-rights exemption; and the asset value a rule needs.
TEST_F(QubrinRefusedBoxes, AFigureTheSaleAsksForOrTheAssetValueMissingEntersItsBox) {
    expectEnteredAndCorrected({"a company selling in 1991, before the company rates",
                               [](IS2Data& a, IS3Data&, IS4Data&) {
                                   a.S2_S_SINGLE = false;
                                   a.S2_S_COMPANY = true;
                                   a.S2_S_DATE = D(1, 6, 1991);
                                   a.S2_B1_DATE = D(1, 3, 1985);
                                   a.S2_B1_SUM = a.S2_B_SUM = 100000;  // a real gain, taxed at the company rate
                               },
                               "S2_S_DATE", "טבלה \"מס חברות\"", "02061991", {{"S2_S_DATE", "02/06/1991"}}},
                              {{3, -1, kPage3Box, "F2"}, {2, -1, kPage2Box, "shift+F2"}});
    if (HasFatalFailure()) return;
    expectEnteredAndCorrected({"an individual's single income in 2005, before the bracket rates",
                               [](IS2Data& a, IS3Data&, IS4Data&) {
                                   a.S2_YEHIDA = true;
                                   a.S2_S_DATE = D(1, 6, 2005);
                                   a.S2_B1_DATE = D(1, 3, 1995);
                               },
                               "S2_S_DATE", "לפי השדה \"תאריך מכירה\"", "02062005", {{"S2_S_DATE", "02/06/2005"}}},
                              {{2, -1, kPage2Box, "F2"}, {3, 1, "sS4_TASHLUM", "shift+F2"}});
    if (HasFatalFailure()) return;
    expectEnteredAndCorrected({"the building-rights exemption, no ceiling in the tables",
                               [](IS2Data&, IS3Data&, IS4Data& c) { c.S4_ZHUYOT = true; }, "S2_S_DATE",
                               "טבלה \"פטורים\"", "02062019", {{"S2_S_DATE", "02/06/2019"}}},
                              {{3, 2, "sS4_DOMA", "F2"}, {2, -1, kPage2Box, "shift+F2"}});
    if (HasFatalFailure()) return;
    expectEnteredAndCorrected({"the single dwelling of amendment 76 with no asset value",
                               [](IS2Data& a, IS3Data&, IS4Data&) {
                                   a.S2_HS2014 = true;
                                   a.S2_HS2014_YEHIDA = true;
                                   a.S2_S_TTL = 0;
                               },
                               "S2_S_TTL", "\"שווי הנכס\" (עמוד \"פרטי המכירה והרכישה\") חסר", "2000000",
                               {{"S2_S_TTL", "2000000"}}},
                              {{3, -1, kPage3Box, "F2"}, {2, -1, kPage2Box, "shift+F2"}});
}

// Ctrl+P with only the attachment ticked, which computes the deal: the
// refusal closes the dialog and enters its box as F2 does.
TEST_F(QubrinRefusedBoxes, APrintoutRefusedByTheComputationEntersTheBoxItNames) {
    plat::print::setPdfFolder(dir);
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    // Each time the print dialog opens: the attachment alone ticked, then
    // its print button clicked with the real mouse.
    auto last = std::make_shared<QPointer<QWidget>>();
    auto* answering = new QTimer(w.get());
    answering->setInterval(50);
    QObject::connect(answering, &QTimer::timeout, answering, [last] {
        auto* d = dynamic_cast<frmPrint*>(QApplication::activeModalWidget());
        if (!d || QApplication::activeWindow() != d || *last == d) return;
        *last = d;
        for (QCheckBox* c : {d->chkDetails(), d->chkCalc(), d->chkRechisha(), d->chkNispah()}) c->setChecked(false);
        d->chkNispah()->setChecked(true);
        const QPoint g = d->cmdPrint()->mapToGlobal(d->cmdPrint()->rect().center());
        testsupport::pointerOff(g);
        QProcess::startDetached(QStringLiteral("xdotool"),
                                {"mousemove", "--sync", QString::number(g.x()), QString::number(g.y()), "click", "1"});
    });
    answering->start();
    expectEnteredAndCorrected(
        {"deduction 1 dated 01/01/1980, the attachment printed",
         [](IS2Data&, IS3Data& b, IS4Data&) { b.S3_NIKUIM.S3_N(1, std::make_shared<Nikuy>(Nikuy{"שיפוץ", 1000, D(1, 1, 1980), 1})); },
         "S3_N_DATE(1)", "לפי השדה \"ניכויים אחרים, שורה 1 - תאריך\"", "01011990",
         {{"tblNikuim.1.S3_N_DATE", "01/01/1990"}}},
        {{1, -1, kPage1Box, "ctrl+p"}, {3, 1, "sS4_ZIKUY", "ctrl+p"}});
    delete answering;
    plat::print::setPdfFolder({});
}

// The sale date 01/01/1989: F2 five times gives the leave warning once, then
// the deal check's refusal each time; the warning comes back only once the
// value is changed, and not for a page shown again with the value standing.
TEST_F(QubrinRefusedBoxes, ALeaveWarningOncePassedDoesNotComeBackWhileTheValueStands) {
    ShevInput& in = w->input();
    in.GoPage(1);
    testsupport::settle();
    QLineEdit* date = box("sS2_S_DATE");
    ASSERT_NO_FATAL_FAILURE(typeInto(date, "01011989"));
    const std::string warning = "נא להכניס תאריך החל מ-01/01/1991";
    const std::string refusal = "נא להכניס תאריך מכירה החל מ-01/01/1991";
    std::vector<std::string> told;
    for (int k = 0; k < 5; ++k) {
        told.push_back(toldAfter({"F2"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == box("sS2_S_DATE"); }, kDeadline))
            << "after F2 number " << k + 1;
    }
    EXPECT_EQ(told, (std::vector<std::string>{warning, refusal, refusal, refusal, refusal}));

    // Page 1 shown again, the keyboard back in the date: still no warning.
    in.GoPage(2);
    in.GoPage(1);
    testsupport::settle();
    date = box("sS2_S_DATE");
    ASSERT_TRUE(realClick(date, date->contentsRect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return date->hasFocus(); }, kDeadline));
    EXPECT_EQ(toldAfter({"F2"}), refusal);

    // Another value: warned of once again.
    ASSERT_NO_FATAL_FAILURE(typeInto(date, "01011988"));
    EXPECT_EQ(toldAfter({"F2"}), warning);
    EXPECT_EQ(toldAfter({"F2"}), refusal);
}

}  // namespace
}  // namespace betterment
