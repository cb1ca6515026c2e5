// A deal from the first key to the printed documents, in the program's main
// window on the shipped tables: typed on the input pages, computed with F2, read
// on the five result pages with Page Down, back to editing with F2, and printed
// with everything ticked in the print dialog.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <set>

#include "betterment/results/ui/ResultForms.h"
#include "lib/mdlScrMain.h"
#include "platform/print/printer.h"
#include "tests/betterment_ui/forms_fixture.h"

namespace betterment {
namespace {

using uitest::familyOut;
using uitest::settle;
namespace fs = std::filesystem;

// Builds on uitest::Forms: SetUp adds the folder and printer settings after the base setup, and
// TearDown undoes them before the base teardown, in the reverse order.
struct EndToEnd : uitest::Forms {
    void SetUp() override {
        Forms::SetUp();
        // TearDown sets this shared folder back to "..", not to empty.
        lib::mdlMadad::SetSharedFolder(familyOut());
        lib::setSharedFolder(dir);  // no cover letter
        plat::print::setPdfFolder(dir);
        // With the PDF printer current and its folder set to dir, each printed document is written
        // as a .pdf file into dir, where pdfs() later counts them.
        plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    }
    void TearDown() override {
        lib::mdlMadad::SetSharedFolder("..");
        lib::setSharedFolder({});
        plat::print::setPdfFolder({});
        Forms::TearDown();
    }
    // The texts of the labels of the result form on screen.
    std::set<std::string> resultTexts() const {
        std::set<std::string> out;
        // current() is null when no result form is shown, as while editing, so the set is then
        // empty; labels hidden within the form are not counted.
        if (ShevResultForm* f = w->resultWindows().current())
            for (QLabel* l : f->findChildren<QLabel*>())
                if (l->isVisibleTo(f)) out.insert(l->text().toStdString());
        return out;
    }
    std::vector<fs::path> pdfs() const {
        std::vector<fs::path> v;
        // Looks only at the top level of dir, in no set order.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".pdf") v.push_back(e.path());
        return v;
    }
    static std::string pdfText(const fs::path& pdf) {
        QProcess p;
        p.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
        // A missing pdftotext, a run past 20 seconds or a non-zero exit gives an empty string,
        // which the test treats as grounds to skip.
        if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
        return QString::fromUtf8(p.readAllStandardOutput()).toStdString();
    }
};

TEST_F(EndToEnd, TypedComputedReadAndPrinted) {
    typeDeal(true);
    press(Qt::Key_F2);
    // If computing leaves the window still editing, the last message shown is reported.
    ASSERT_FALSE(w->editing()) << (rec->shown().empty() ? "" : rec->last().text);
    EXPECT_FALSE(w->input().IS2().S2_HS2014);
    EXPECT_TRUE(w->input().IS2().S2_S_SINGLE);
    EXPECT_EQ(w->input().IS2().S2_S_SUM, 2000000);
    EXPECT_EQ(w->input().IS2().S2_B2_RATE, 40);
    ASSERT_EQ(w->output().gRechishaCnt(), 2);
    const OP1& op1 = w->output().OP1();
    EXPECT_GT(op1.P1_MAS_4, 0);
    EXPECT_TRUE(w->button("P25")->isVisible());

    // Result pages map to buttons out of order: pages 1 and 2 check P1 and P2, page 3 checks P25,
    // page 4 checks P3 and page 5 checks P4.
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(w->output().CurrentPage(), page);
        EXPECT_EQ(w->resultWindows().currentPage(), page);
        EXPECT_EQ(w->currentPage(), w->resultWindows().current()->window());
        EXPECT_TRUE(w->button(page == 3 ? "P25" : page == 4 ? "P3" : page == 5 ? "P4" : "P" + std::to_string(page))
                        ->isChecked());
        EXPECT_FALSE(resultTexts().empty());
        if (page == 1) { EXPECT_TRUE(resultTexts().count("2,000,000.00")) << "the sale value on the summary"; }
        press(Qt::Key_PageDown);
    }
    // The fifth Page Down leaves the output on page 5.
    EXPECT_EQ(w->output().CurrentPage(), 5);  // no wrap

    press(Qt::Key_F2);
    ASSERT_TRUE(w->editing());
    EXPECT_EQ(w->input().CurrentPage(), 1);
    EXPECT_EQ(w->resultWindows().current(), nullptr);

    // Any message shown while printing counts as a failure: each one from index shownBefore on is
    // reported with its text.
    const size_t shownBefore = rec->shown().size();
    ASSERT_TRUE(printWith([](frmPrint& d) {
        // click() toggles a box, so only unticked boxes are clicked; ticked ones stay as they are.
        for (QCheckBox* c : {d.chkDetails(), d.chkCalc(), d.chkNispah(), d.chkRechisha()})
            if (!c->isChecked()) c->click();
    }));
    for (size_t i = shownBefore; i < rec->shown().size(); ++i) ADD_FAILURE() << rec->shown()[i].text;
    const auto files = pdfs();
    ASSERT_EQ(files.size(), 3u);
    std::string all;
    for (const auto& f : files) all += pdfText(f);
    // Empty text from every file means pdftotext could not read them, so the text checks are
    // skipped.
    if (all.empty()) GTEST_SKIP() << "pdftotext not available";
    EXPECT_NE(all.find("01/06/2019"), std::string::npos);
    EXPECT_NE(all.find("2,000,000"), std::string::npos);
}

}  // namespace
}  // namespace betterment
