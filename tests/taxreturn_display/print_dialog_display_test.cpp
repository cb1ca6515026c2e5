// The print dialogs on a real display: a click on the box a check box draws,
// or on its caption, ticks that check box and no other. The family's print
// dialogs with check boxes (the return programs', the betterment-tax
// program's and the form-6111 program's): each check box's click area covers
// the box and the caption it draws, no two click areas meet, and no box stands
// over or under another check box's caption, where the eye would take it for
// that one's box. One Escape on a dialog's open list closes the list only.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <QDialog>
#include <QStyle>
#include <QStyleOptionButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "annual/results/ui/frmPrint.h"
#include "betterment/ui/frmPrint.h"
#include "form6111/ui/frmPrint.h"
#include "multiyear/yeardb/ui/frmConvert.h"
#include "taxreturn/results/ui/frmPrint.h"
#include "tests/support/keys_at_caret.h"
#include "tests/support/layout_check.h"
#include "tests/support/open_lists.h"
#include "tests/support/real_display.h"
#include "platform/ui/ui.h"

namespace {

using namespace testsupport;

// A return program before anything is open: all the dialog asks of it to show.
struct NothingOpen : taxreturn::PrintedReturn {
    taxreturn::ReturnInput* input() override { return nullptr; }
    taxreturn::ReturnOutput* output() override { return nullptr; }
    void compute() override {}
};

QStyleOptionButton optionOf(const QCheckBox* c) {
    QStyleOptionButton opt;
    opt.initFrom(c);
    opt.text = c->text();
    opt.icon = c->icon();
    opt.iconSize = c->iconSize();
    return opt;
}

QRect inDialog(const QCheckBox* c, const QWidget* d, const QRect& r) { return r.translated(c->mapTo(d, QPoint(0, 0))); }

// The box a check box draws, and the caption's text, in the dialog.
QRect drawnBox(const QCheckBox* c, const QWidget* d) {
    const QStyleOptionButton opt = optionOf(c);
    return inDialog(c, d, c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, c));
}
QRect drawnCaption(const QCheckBox* c, const QWidget* d) { return inDialog(c, d, buttonTextOf(c).first); }

// The rectangle in which the check box takes a click, in the dialog.
QRect clickRect(const QCheckBox* c, const QWidget* d) {
    const QStyleOptionButton opt = optionOf(c);
    return inDialog(c, d, c->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &opt, c));
}

// Whether a click at `p` of the dialog reaches the check box and ticks it.
bool clickReaches(const QCheckBox* c, const QWidget* d, QPoint p) {
    return d->childAt(p) == c && clickRect(c, d).contains(p);
}

std::string name(const QCheckBox* c) { return c->objectName().toStdString() + " \"" + c->text().toStdString() + "\""; }

// Each check box's click area covers what it draws; no two click areas meet.
std::vector<std::string> clickAreaFaults(QWidget* d) {
    std::vector<std::string> out;
    const QList<QCheckBox*> boxes = d->findChildren<QCheckBox*>();
    for (QCheckBox* c : boxes) {
        if (!c->isVisibleTo(d)) continue;
        for (const auto& [what, r] : {std::pair{"box", drawnBox(c, d)}, std::pair{"caption", drawnCaption(c, d)}}) {
            int missed = 0;
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y) missed += clickReaches(c, d, QPoint(x, y)) ? 0 : 1;
            if (missed) out.push_back(name(c) + ": " + std::to_string(missed) + " pixels of its " + what + " do not tick it");
        }
        for (QCheckBox* o : boxes) {
            if (o == c || !o->isVisibleTo(d)) continue;
            if (c < o && clickRect(c, d).intersects(clickRect(o, d)))
                out.push_back(name(c) + " and " + name(o) + " take clicks in one place");
            // A box drawn over or under another one's caption is taken for
            // that one's box: the boxes stand in columns beside their captions.
            const QRect box = drawnBox(c, d), caption = drawnCaption(o, d);
            if (box.left() <= caption.right() && caption.left() <= box.right())
                out.push_back("the box of " + name(c) + " stands over or under the caption of " + name(o));
        }
    }
    return out;
}

// The application right to left, with the look the programs install.
void startAsTheProgramsDo() {
    QApplication::setLayoutDirection(Qt::RightToLeft);
    plat::ui::installUi();
}

struct Dialog {
    const char* program;
    std::function<std::unique_ptr<QDialog>()> make;
};

const Dialog kDialogs[] = {
    {"Varnel19/Varnel18", [] { return std::unique_ptr<QDialog>(std::make_unique<annual::frmPrint>()); }},
    {"Yaldor", [] { return std::unique_ptr<QDialog>(std::make_unique<taxreturn::frmPrint>(std::make_unique<NothingOpen>())); }},
    {"Qubrin", [] { return std::unique_ptr<QDialog>(std::make_unique<betterment::frmPrint>(betterment::PrintActions{})); }},
    {"Femtar10", [] {
         static form6111::Report report;
         return std::unique_ptr<QDialog>(std::make_unique<form6111::frmPrint>(report));
     }},
};

TEST(PrintDialogOnTheDisplay, EachCheckBoxTakesTheClicksOfItsOwnBoxAndCaption) {
    REQUIRE_REAL_DISPLAY();
    startAsTheProgramsDo();
    for (const Dialog& dialog : kDialogs) {
        const std::unique_ptr<QDialog> d = dialog.make();
        ASSERT_TRUE(showActiveOnDisplay(d.get())) << dialog.program;
        for (const std::string& fault : clickAreaFaults(d.get())) ADD_FAILURE() << dialog.program << ": " << fault;
        d->close();
    }
}

// A real click on the box drawn beside each caption of the return programs'
// dialog, and one on the caption itself, ticks that check box alone: the page
// on screen is printed when its box is clicked, not the national-insurance page.
TEST(PrintDialogOnTheDisplay, AClickOnABoxOrItsCaptionTicksThatOneAlone) {
    REQUIRE_REAL_DISPLAY();
    startAsTheProgramsDo();
    for (const Dialog& dialog : {kDialogs[0], kDialogs[1]}) {
        const std::unique_ptr<QDialog> made = dialog.make();
        auto* d = static_cast<taxreturn::frmPrint*>(made.get());
        ASSERT_TRUE(showActiveOnDisplay(d)) << dialog.program;
        const std::vector<QCheckBox*> all{d->chkDetails, d->chkCalc, d->chkBL, d->chkCurrPage};
        for (QCheckBox* target : all) {
            for (const auto& [what, at] : {std::pair{"box", drawnBox(target, d).center()},
                                           std::pair{"caption", drawnCaption(target, d).center()}}) {
                for (QCheckBox* c : all) c->setChecked(false);
                ASSERT_TRUE(realClick(d, at));
                for (QCheckBox* c : all)
                    EXPECT_EQ(c->isChecked(), c == target)
                        << dialog.program << ": a click on the " << what << " of " << name(target) << " at " << at.x()
                        << "," << at.y() << ", " << name(c);
            }
        }
        d->close();
    }
}

// The printer list of each print dialog opened with a click: one Escape
// closes the list only, and so does Enter on its entry, which chooses it and
// prints nothing; a second Escape closes the dialog.
TEST(PrintDialogOnTheDisplay, OneEscapeOnTheOpenPrinterListClosesOnlyTheList) {
    REQUIRE_REAL_DISPLAY();
    startAsTheProgramsDo();
    // A message the dialog would bring (a print started by the Enter meant
    // for the list) is closed and counted, instead of waiting for an answer.
    int messages = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] { messages += closeMessageLeftUp() ? 1 : 0; });
    closer.start(200);
    for (const Dialog& dialog : kDialogs) {
        SCOPED_TRACE(dialog.program);
        const std::unique_ptr<QDialog> d = dialog.make();
        ASSERT_TRUE(showActiveOnDisplay(d.get()));
        auto* list = d->findChild<QComboBox*>(QStringLiteral("cmbPrinters"));
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->count(), 0);
        for (const char* key : {"Escape", "Return"}) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(realClick(list, list->rect().center()));
            testsupport::actionOver();
            ASSERT_TRUE(list->view()->isVisible()) << "the list did not open";
            ASSERT_TRUE(realKeys({key}));
            testsupport::actionOver();
            EXPECT_FALSE(list->view()->isVisible()) << "the list stayed open";
            EXPECT_TRUE(d->isVisible()) << "the dialog closed";
            EXPECT_EQ(messages, 0);
            messages = 0;
            if (!d->isVisible()) { ASSERT_TRUE(showActiveOnDisplay(d.get())); }
        }
        ASSERT_TRUE(realKeys({"Escape"}));
        testsupport::actionOver();
        EXPECT_FALSE(d->isVisible()) << "a second Escape leaves the dialog open";
        d->close();
    }
}

// The dialogs' lists beside the printer lists: the page list of Femtar10's
// print dialog (a single page ticked) and the drive and year lists of
// Yaldor's conversion window. One Escape on the open list closes the list
// only; in the print dialog a second Escape closes the dialog.
TEST(OpenListOnTheDisplay, OneEscapeOnAnOpenListOfADialogClosesOnlyTheList) {
    REQUIRE_REAL_DISPLAY();
    startAsTheProgramsDo();
    static form6111::Report report;
    form6111::frmPrint print(report);
    print.chkPage->setChecked(true);
    QPointer<multiyear::ConvertWindow> convert(new multiyear::ConvertWindow);
    const struct {
        QWidget* window;
        const char* list;
        bool escapeCloses;
    } kLists[] = {{&print, "cmbPage", true}, {convert, "drvList", false}, {convert, "cmbYear", false}};
    for (const auto& l : kLists) {
        SCOPED_TRACE(l.window->objectName().toStdString() + " " + l.list);
        ASSERT_TRUE(showActiveOnDisplay(l.window));
        auto* list = l.window->findChild<QComboBox*>(QString::fromLatin1(l.list));
        ASSERT_NE(list, nullptr);
        ASSERT_NO_FATAL_FAILURE(expectOneEscapeClosesOnlyTheList(list, l.escapeCloses));
    }
    if (convert) convert->close();
}

}  // namespace
