// The composite controls on screen and the print dialog, offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "betterment/results/ui/ResultControls.h"
#include "betterment/ui/frmPrint.h"
#include "lib/ui/PrinterList.h"
#include "platform/print/printer.h"
#include "platform/sys/messages.h"
#include "tests/support/dialog_look.h"
#include "tests/support/layout_check.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace betterment {
namespace {

using plat::ui::twips;

// Shared fixture for the results controls and the print dialog. It builds on the application
// instance from AppFirst, and msgs collects the messages the code under test shows, which tests
// read back through shown() and last().
struct Windows : ::testing::Test, testsupport::AppFirst {
    plat::sys::ScopedRecorder msgs;
};

TEST_F(Windows, PurchaseTableLaysItsLabelsOutAndScrolls) {
    ctlRechisha c;
    c.P2_B = 1;
    c.P2_B_SUM = 1000;
    c.P2_MHIRA_SUM = 50;
    c.isShowMet93 = false;
    // There are twelve deductions but the table shows ten rows, so the scroll bar must appear with
    // a maximum of 12 - 10 = 2.
    for (int k = 1; k <= 12; ++k) {
        Nikuy n;
        n.Text = "ניכוי " + std::to_string(k);
        n.Sum = k;
        c.P2_N(0, n);
    }
    c.VAR2_MAP();
    // Label positions are read in pixels and converted to twips with twips(); a tolerance of 15
    // twips allows for rounding to whole pixels.
    EXPECT_NEAR(twips(c.label("sP2_MHIRA_LBL")->y()), 1100, 15);  // within a pixel
    EXPECT_NEAR(twips(c.label("sP2_N_TEXT(1)")->y()), 1450, 15);
    EXPECT_FALSE(c.label("sP2_BLDG_LBL")->isVisibleTo(&c));
    EXPECT_FALSE(c.label("lblMet93Kot")->isVisibleTo(&c));
    EXPECT_EQ(c.label("sP2_B_LBL")->text().toStdString(), "רכישה ראשונה :");
    QScrollBar* s = c.nikuyScroll();
    ASSERT_TRUE(s->isVisibleTo(&c));
    EXPECT_EQ(s->maximum(), 2);
    s->setValue(2);
    // After scrolling by 2, row 1 shows deduction 3 and row 10 shows deduction 12. Captions and
    // tooltips follow the scroll.
    EXPECT_EQ(c.label("sP2_N_TEXT(1)")->text().toStdString(), "ניכוי 3");
    EXPECT_EQ(c.label("sP2_N_TEXT(10)")->toolTip().toStdString(), "ניכוי 12");
    EXPECT_EQ(c.label("sP2_MAS3_DATE")->text().toStdString(), "ממוצע");
}

// A deduction's caption is the user's own text: however long, it stays in its
// column (8600, 2190 wide), clear of the column's rule at 8500 and of the
// amount beside it, fitted smaller or, past the least size, cut with "…"; its
// tooltip holds it whole. Also when the lines are scrolled in.
TEST_F(Windows, ADeductionCaptionStaysInItsColumn) {
    // size() counts UTF-8 bytes, so the phrase is repeated until the caption is at least 190 bytes
    // long, far more than its column can hold at the least font size.
    std::string longest;
    while (longest.size() < 190) longest += "הוצאות שמאי ועורך דין ";
    const std::string texts[] = {"שיפוץ מטבח וחדרי רחצה מספר 1", longest, "ניכוי"};
    ctlRechisha c;
    c.P2_B = 1;
    c.P2_B_SUM = 1000;
    for (int k = 1; k <= 11; ++k) {  // the last ten shown after a scroll
        Nikuy n;
        // k % 3 cycles the captions. Deduction 1 gets the long text, 2 gets the short word, 3 gets
        // the medium text, and so on. Eleven deductions leave one line to scroll in.
        n.Text = texts[static_cast<size_t>(k % 3)];
        n.Sum = 12345.67;
        c.P2_N(0, n);
    }
    c.VAR2_MAP();
    c.show();
    QCoreApplication::processEvents();
    // The right edge of the column's separating line. Each caption's ink must start clear of it.
    const int rule = c.control("sLine(4)")->geometry().right();
    for (int v : {0, 1}) {
        c.nikuyScroll()->setValue(v);
        for (int k = 1; k <= 10; ++k) {
            QLabel* caption = c.label(lib::element("sP2_N_TEXT", k));
            // After scrolling by v, row k shows deduction k + v, whose text is texts[(k + v) % 3].
            // For example, v = 1 and k = 1 shows deduction 2, the short word.
            const std::string typed = texts[static_cast<size_t>((k + v) % 3)];
            SCOPED_TRACE(typed);
            EXPECT_EQ(caption->toolTip().toStdString(), typed);
            const std::string shown = caption->text().toStdString();
            // "…" takes three bytes in UTF-8, so substr(0, size - 3) strips it. What remains must
            // be a prefix of the typed text.
            EXPECT_TRUE(shown == typed || (shown.ends_with("…") && typed.starts_with(shown.substr(0, shown.size() - 3))))
                << shown;
            EXPECT_GE(caption->font().pointSizeF(), ctlRechisha::kLeastCaptionPoints);
            // inkOf gives the drawn pixels in the caption's own coordinates. Translating by pos()
            // brings them into the control's coordinates, where the rule and the column bounds
            // are.
            const QRect ink = testsupport::inkOf(caption).translated(caption->pos());
            EXPECT_GE(ink.left(), plat::ui::px(8600));
            EXPECT_LE(ink.right(), plat::ui::px(8600 + 2190));
            // QRect::right() is inclusive, so a difference of at least 4 leaves three or more
            // blank pixels between the rule and the first drawn pixel.
            EXPECT_GE(ink.left() - rule, 4);  // three blank pixels at least
            QLabel* amount = c.label(lib::element("sP2_N_SUM", k));
            EXPECT_EQ(amount->text().toStdString(), "12,345.67");
            // The same three-pixel gap is required between the caption's ink and the drawn amount
            // beside it.
            EXPECT_GE(ink.left() - (testsupport::inkOf(amount).translated(amount->pos()).right()), 4);
        }
    }
}

TEST_F(Windows, SummaryHidesTheThirdColumnAndTheTaxablePart) {
    ctlRikuz c;
    c.P3_SHEVAH = {{1, 2, 3}};
    // Two purchases at 60 and 40 percent, with gRechishaCnt of 2, leave the third column's header
    // and its rule hidden.
    c.purchaseRates = {60, 40, 0};
    c.gRechishaCnt = 2;
    c.Mekadem93 = 0;
    c.VAR2_MAP();
    EXPECT_EQ(c.label("lblHead(1)")->text().toStdString(), "רכישה 1 (60%)");
    EXPECT_FALSE(c.label("lblHead(3)")->isVisibleTo(&c));
    EXPECT_FALSE(c.control("sLineR1(3)")->isVisibleTo(&c));
    EXPECT_FALSE(c.label("lblHayav(2)")->isVisibleTo(&c));
    EXPECT_TRUE(c.label("sP3_SHEVAH(2)")->isVisibleTo(&c));
    // The three shevah values 1 + 2 + 3 are summed to 6, shown with two decimals and also returned
    // by P3_SHEVAH_TTL().
    EXPECT_EQ(c.label("sP3_SHEVAH_TTL")->text().toStdString(), "6.00");
    EXPECT_EQ(c.P3_SHEVAH_TTL(), 6);
}

// ---- the print dialog ---------------------------------------------------------

struct PrintDialog : Windows {
    // The names of the print actions run, in the order the dialog called them.
    std::vector<std::string> printed;
    // Each of the four actions only records its own name, in the order iska, calc, rechisha,
    // nispah, so tests can compare which documents were printed and in what sequence.
    PrintActions actions() {
        return PrintActions{[this] { printed.push_back("iska"); }, [this] { printed.push_back("calc"); },
                            [this] { printed.push_back("rechisha"); }, [this] { printed.push_back("nispah"); }};
    }
    // Every dialog test starts with the PDF printer as the current printer, so each opens on the
    // same choice.
    void SetUp() override { plat::print::setCurrentPrinter(plat::print::kPdfPrinterName); }
};

TEST_F(PrintDialog, TheComputationTicksThePurchaseTaxWhichThenStays) {
    frmPrint d(actions());
    for (QCheckBox* c : {d.chkDetails(), d.chkCalc(), d.chkNispah(), d.chkRechisha()}) EXPECT_FALSE(c->isChecked());
    d.chkCalc()->click();
    EXPECT_TRUE(d.chkRechisha()->isChecked());
    d.chkRechisha()->click();  // cannot be cleared while the computation is ticked
    EXPECT_TRUE(d.chkRechisha()->isChecked());
    d.chkCalc()->click();  // clearing the computation leaves it
    EXPECT_TRUE(d.chkRechisha()->isChecked());
    d.cmdPrint()->click();
    // Only the purchase tax prints, since the computation was cleared before printing.
    EXPECT_EQ(printed, std::vector<std::string>{"rechisha"});
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(PrintDialog, WhatIsTickedPrintsInOrder) {
    struct Case {
        bool details, calc, nispah;
        std::vector<std::string> jobs;
    } cases[] = {
        {true, true, true, {"iska", "calc", "nispah"}},
        {false, true, false, {"calc"}},
        {false, false, false, {}},  // nothing ticked: the user is told, and the dialog stays
    };
    // A fresh dialog for each case, so ticks from one case never carry into the next.
    for (const Case& c : cases) {
        printed.clear();
        frmPrint d(actions());
        if (c.details) d.chkDetails()->click();
        if (c.calc) d.chkCalc()->click();
        if (c.nispah) d.chkNispah()->click();
        d.cmdPrint()->click();
        EXPECT_EQ(printed, c.jobs);
        // The dialog is accepted exactly when something was printed. With nothing ticked it is
        // neither accepted nor closed.
        EXPECT_EQ(d.result() == QDialog::Accepted, !c.jobs.empty());
    }
}

TEST_F(PrintDialog, WithoutAPrinterItAsksAndStaysOpen) {
    frmPrint d(actions());
    d.show();
    d.chkNispah()->click();
    // An index of -1 leaves the combo with no printer selected.
    d.cmbPrinters()->setCurrentIndex(-1);
    d.cmdPrint()->click();
    EXPECT_TRUE(printed.empty());
    ASSERT_EQ(msgs->shown().size(), 1u);
    EXPECT_EQ(msgs->last().text, "לא נבחרה מדפסת, בחר מדפסת מהרשימה");
    EXPECT_EQ(msgs->last().title, "הדפסה");
    EXPECT_TRUE(d.isVisible());
    d.cmdCancel()->click();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(PrintDialog, CaptionsShowWholeAndThePdfFolderReadsLeftToRight) {
    frmPrint d(actions());
    d.show();
    QCoreApplication::processEvents();
    // When SHOT_DIR is set, a picture of the dialog is saved there for inspection. Otherwise
    // nothing is written.
    if (const char* dir = std::getenv("SHOT_DIR")) d.grab().save(QString("%1/print.png").arg(dir));
    const std::pair<QCheckBox*, QCheckBox*> lines[] = {{d.chkDetails(), d.chkCalc()}, {d.chkNispah(), d.chkRechisha()}};
    // Whole as drawn: a caption wider than its place at its size is drawn smaller.
    EXPECT_EQ(testsupport::layoutFaults(&d), std::vector<std::string>{});
    // In the right-to-left dialog the first box of each pair sits on the right, so the pairs are
    // named right and left.
    for (auto [right, left] : lines) {
        for (QCheckBox* c : {right, left}) {
            EXPECT_GE(c->x(), 0);
            EXPECT_LE(c->x() + c->width(), c->parentWidget()->width());
        }
        // The left box must end strictly before the right box begins, so the two captions never
        // overlap.
        EXPECT_LT(left->x() + left->width(), right->x()) << right->text().toStdString();
    }
    EXPECT_EQ(d.chkDetails()->text().toStdString(), "פרטי העיסקה");
    // The place label shows the PDF folder in the form PrinterList::shownPort produces for that
    // path.
    EXPECT_EQ(d.lblPlace()->text(), lib::ui::PrinterList::shownPort(plat::print::pdfFolder().string()));
}

// Read back from the dialog: its size, and each control's font, colour and
// place; only the frames' captions and the buttons are 12 bold, the rest 9.75.
TEST_F(PrintDialog, EachControlHasItsOwnFontColourAndPlace) {
    frmPrint d(actions());
    d.show();
    QCoreApplication::processEvents();
    constexpr plat::ui::Colour maroon = 0x800000, green = 0x008000, black = 0x000000;
    // Each entry gives a control's name, x, y, width and height in twips, point size, bold and
    // colour. The buttons and the combo leave the colour out.
    const std::vector<testsupport::DesignedControl> design = {
        {"framePrinter", 120, 120, 4695, 1335, 12, true, maroon},
        {"lbl(0)", 3600, 360, 900, 255, 9.75, false, green},
        {"cmbPrinters", 120, 360, 3375, 315, 9.75, false},
        {"lbl(1)", 3600, 840, 900, 255, 9.75, false, green},
        {"lblPlace", 120, 840, 3375, 255, 9.75, false, black},
        {"frameRange", 120, 1560, 4695, 1095, 12, true, maroon},
        {"chkDetails", 3240, 360, 1455, 255, 9.75, false, green},
        {"chkCalc", 240, 360, 2895, 255, 9.75, false, green},
        {"chkNispah", 3240, 720, 1455, 255, 9.75, false, green},
        {"chkRechisha", 960, 720, 2175, 255, 9.75, false, green},
        {"cmdPrint", 120, 2760, 975, 375, 12, true},
        {"cmdCancel", 1200, 2760, 975, 375, 12, true},
    };
    // dialogLookFaults compares the shown dialog against this design and size. An empty list means
    // every control matches.
    EXPECT_EQ(testsupport::dialogLookFaults(d, QSize(frmPrint::kWidth, frmPrint::kHeight), design),
              std::vector<std::string>{});
    // The deal's details have the room their frame gives them, at their size.
    EXPECT_DOUBLE_EQ(d.chkDetails()->font().pointSizeF(), 9.75);
}

TEST_F(PrintDialog, ReopensOnThePrinterChosenLast) {
    // This is the index of the last printer. With an empty list it is -1, which leaves the combo
    // unselected.
    const int last = static_cast<int>(plat::print::printers().size()) - 1;
    {
        // The first dialog is destroyed at the end of this block, so the second one can only learn
        // the choice from what the print stored.
        frmPrint d(actions());
        d.cmbPrinters()->setCurrentIndex(last);
        d.cmdPrint()->click();
    }
    frmPrint again(actions());
    EXPECT_EQ(again.cmbPrinters()->currentIndex(), last);
    EXPECT_EQ(plat::print::currentPrinter().deviceName, again.cmbPrinters()->currentText().toStdString());
    EXPECT_FALSE(again.lblPlace()->text().isEmpty());
}

// An error that comes out of a document is shown, naming the documents it
// kept from print; the dialog closes in the folder it opened in.
TEST_F(PrintDialog, AnEscapingErrorIsShownAndTheDialogClosesInItsFolder) {
    // The working directory before printing, to check that the dialog restores it on closing.
    const auto start = std::filesystem::current_path();
    const auto other = testsupport::freshTempFolder("frmprint_");
    PrintActions a = actions();
    // The first document moves the process into another folder, so the test can check that the
    // dialog returns to the folder it opened in.
    a.PrintIska = [&] {
        std::filesystem::current_path(other);
        printed.push_back("iska");
    };
    // The computation throws, so it and the attachment ticked after it are never printed.
    a.PrintCalc = [] { throw plat::NumberedError(6, "גלישה"); };
    frmPrint d(a);
    d.show();
    d.chkDetails()->click();
    d.chkCalc()->click();
    d.chkNispah()->click();
    d.cmdPrint()->click();
    EXPECT_EQ(printed, std::vector<std::string>{"iska"});  // the attachment is left
    ASSERT_EQ(msgs->shown().size(), 1u);
    EXPECT_EQ(msgs->last().title, "שגיאת הדפסה");
    // The message names what the error kept from print: its document and the one after it.
    EXPECT_TRUE(msgs->last().text.ends_with("\r\n\r\nהמסמכים שלא הודפסו: חישוב מס שבח כולל מס רכישה, נספח למש\"ח"))
        << msgs->last().text;
    EXPECT_FALSE(d.isVisible());
    // The dialog has closed and the working directory is back where it started, even though a
    // document changed it and an error escaped.
    EXPECT_EQ(std::filesystem::current_path(), start);
    // Removes the temporary folder the first document moved into.
    std::filesystem::remove_all(other);
}

TEST_F(PrintDialog, EnterPrints) {
    frmPrint d(actions());
    // The dialog must be the active window, or key presses would not reach the focused box.
    ASSERT_TRUE(testsupport::showActive(&d));
    d.chkNispah()->setFocus();
    d.chkNispah()->setChecked(true);
    // Return on a focused check box triggers the default print button.
    QTest::keyClick(d.chkNispah(), Qt::Key_Return);
    EXPECT_EQ(printed, std::vector<std::string>{"nispah"});
    frmPrint other(actions());
    ASSERT_TRUE(testsupport::showActive(&other));
    other.chkNispah()->setChecked(true);
    other.cmdCancel()->setFocus();
    QTest::keyClick(other.cmdCancel(), Qt::Key_Return);  // the focused button, not printing
    EXPECT_EQ(printed.size(), 1u);
    // Return on the focused cancel button cancels instead, so the second dialog prints nothing and
    // is rejected.
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace betterment
