// The frame of the program as the user works it: a return typed over the nine
// pages with Enter and Page Down, saved, put aside for a new one, opened again
// from the list of returns, and its data pages printed to a PDF.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/ui/frmVarnelList.h"
#include "annual/results/ui/frmPrint.h"
#include "e2e_fixture.h"
#include "platform/print/printer.h"
#include "platform/ui/masked_edit.h"
#include "tests/support/pdf_fonts.h"

namespace e2e_test {
namespace {

using plat::sys::Answer;

// What the user types, page by page, and how the page shows it once it is back.
const Typed kTyped[] = {
    {1, "IDM", "123456782", "123456782"},
    {1, "LastNameM", "כהן", "כהן"},
    {1, "FirstNameM", "משה", "משה"},
    {2, "N150", "80000", "80,000"},
    {2, "N158", "120000", "120,000"},
    {5, "N112", "3000", "3,000"},
    {6, "N260_1", "2", "2"},
    {7, "N036", "5000", "5,000"},
    {8, "N042M", "20000", "20,000"},
    {8, "MikdamotM", "4000", "4,000"},
    {9, "Shuma", "חיפה", "חיפה"},
};
const Clicked kClicked[] = {{1, "isMale"}, {1, "isRavak"}, {9, "isMe"}, {9, "isMevusas"}};

class FrameTest : public ProgramTest {
protected:
    // Walks the pages from page 1 with Page Down and compares what they show.
    void expectReturnOnPages() {
        for (int page = 1; page <= 9; ++page) {
            ASSERT_EQ(w().input().CurrentPage(), page);
            annual::InputForm* f = inputForm();
            ASSERT_NE(f, nullptr);
            for (const Typed& t : kTyped) {
                if (t.page != page) continue;
                EXPECT_EQ(boxText(t.box), t.shown) << t.box;
            }
            for (const Clicked& c : kClicked) {
                if (c.page != page) continue;
                auto* b = qobject_cast<QAbstractButton*>(f->control(c.control));
                EXPECT_TRUE(b && b->isChecked()) << c.control;
            }
            press(Qt::Key_PageDown);
        }
    }
};

TEST_F(FrameTest, ATypedReturnIsSavedOpenedFromTheListAndItsDataPagesPrinted) {
    typeReturn(kTyped, kClicked);
    EXPECT_EQ(w().input().CurrentPage(), 9);  // no page after the last
    EXPECT_EQ(w().input().Yegia().TTLM, 200000);  // the page keeps its total as typed
    EXPECT_EQ(w().input().Nekudot().N260_TTL, 2);
    EXPECT_TRUE(shown().empty()) << shown().front().text;

    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "הדו\"ח נשמר בהצלחה");

    // A new return: the template again, empty on every page typed.
    rec().script(Answer::Yes);
    press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1].title, "פתיחת דו\"ח חדש");
    EXPECT_EQ(w().input().CurrentPage(), 1);
    EXPECT_EQ(boxText("IDM"), "");
    EXPECT_EQ(w().input().Yegia().N158, 0);
    EXPECT_EQ(w().input().Tashlumim().N042M, 0);
    EXPECT_FALSE(w().input().Klaliim().isMe);

    // The list holds the saved return under its number and name; open it.
    const bool listed = withDialog<annual::frmVarnelList>(
        [&] { trigger("mnuVarnelList"); },
        [&](annual::frmVarnelList& list) {
            ASSERT_EQ(list.model()->rowCount(), 1);
            EXPECT_EQ(list.selectedId(), "123456782");
            EXPECT_EQ(list.selectedName(), "כהן משה");
            QTest::mouseClick(list.btnOpen(), Qt::LeftButton);
        });
    ASSERT_TRUE(listed);
    EXPECT_EQ(caption(), "ג.ט.ק. 2019 - משה כהן");
    EXPECT_TRUE(w().editingMode());
    expectReturnOnPages();
    EXPECT_EQ(shown().size(), 2u);

    // Print the data pages on the PDF printer, the last entry of the list.
    const bool printed = withDialog<annual::frmPrint>(
        [&] { press(Qt::Key_P, Qt::ControlModifier); },
        [&](annual::frmPrint& d) {
            d.cmbPrinters->setFocus();
            press(Qt::Key_End);
            EXPECT_EQ(d.cmbPrinters->currentText(), plat::print::kPdfPrinterName);
            clickIndicator(d.chkDetails);
            press(Qt::Key_Return);  // the print button is the default
        });
    ASSERT_TRUE(printed);
    EXPECT_EQ(shown().size(), 2u) << shown().back().text;
    const auto files = printedFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string text = pdfText(files[0]);
    for (const char* figure : {"123456782", "150: 80,000", "158: 120,000", "112: 3,000", "036: 5,000",
                               "042: 20,000", "200,000", "24,000"})
        EXPECT_NE(text.find(onPaper(figure)), std::string::npos) << figure;
    for (const char* words : {"משה כהן", "ב. פרטים אישיים", "א. פרטים כלליים", "משרד השומה חיפה"})
        EXPECT_NE(text.find(unspaced(words)), std::string::npos) << words;
    // The letterhead's taxpayer name is bold in the annual return.
    const auto name = testsupport::pdfTextFace(files[0], "משה כהן");
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->bold) << name->family;
}

}  // namespace
}  // namespace e2e_test
