// The program as the user runs it: the main window of the 2019 build on a
// family folder of its own (the main window's test fixture), right-to-left as
// the program starts it, with keys typed into the window, modal dialogs worked
// while they are open, and print jobs going to the PDF printer in a folder of
// the test, whose text is read back with pdftotext.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "annual/frame/ui/PageForms.h"
#include "main_fixture.h"

namespace e2e_test {

using mainwin_test::fs::path;

// A text the user types into a box of an input page.
struct Typed {
    int page;
    const char* box;
    const char* text;
    const char* shown = nullptr;  // how the box shows it once the page is shown again
};
// An option button or check box the user clicks on an input page.
struct Clicked {
    int page;
    const char* control;
};

class ProgramTest : public mainwin_test::MainWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The form of the input page on screen (null in result mode).
    annual::InputForm* inputForm();
    // The name of the control of the input page that has the focus ("" for none).
    std::string focused();

    // What an entry box of the input page on screen shows.
    std::string boxText(const std::string& box);

    // Keys as the user presses them: into the active window, where menu
    // shortcuts and the focus decide who gets them.
    void press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    // Types a text, one key a character (Hebrew letters as keys carrying them).
    void typeKeys(const std::string& text);
    // Presses Enter until the box has the focus (at most one round of the page's
    // tab order), clears it and types the text into it. False when Enter never
    // reaches the box.
    [[nodiscard]] bool enterInto(const std::string& box, const std::string& text);
    // Clicks a check box or option button of the page with the mouse.
    void clickOn(const std::string& control);
    // Types a return over the nine pages from page 1, leaving each page with
    // Page Down (on page 9 too, where it stays).
    void typeReturn(std::span<const Typed> typed, std::span<const Clicked> clicked);
    // Goes back to page 6, makes sure the return is of a resident (whatever a
    // new return starts with), and computes with F2.
    void residentThenCompute();
    // A label of the result page on screen.
    std::string resultLabel(const char* name);

    // Runs `act` (which opens a modal dialog) and, while the dialog of type D is
    // open, `work` on it. False when no such dialog was open.
    template <class D>
    [[nodiscard]] bool withDialog(const std::function<void()>& act, const std::function<void(D&)>& work) {
        bool seen = false;
        whileModal(act, [&](QDialog* d) {
            if (auto* typed = dynamic_cast<D*>(d)) {
                seen = true;
                work(*typed);
            }
        });
        return seen;
    }

    // The PDF files the printer wrote into the test's folder, oldest first.
    std::vector<path> printedFiles() const;
    // The text of a PDF as pdftotext lays it out, line by line, with blanks and
    // direction marks removed (pdftotext spaces letters and columns out as it
    // measures them).
    static std::string pdfText(const path& file);
    path pdfFolder_;

private:
    void whileModal(const std::function<void()>& act, const std::function<void(QDialog*)>& work);
};

// Clicks a check box or option button on its indicator, as the user does.
void clickIndicator(QAbstractButton* button);

// A printed text as it reads on paper and in a PDF's text, blanks removed. The
// programs print logical strings on right-to-left lines, so a text without
// Hebrew letters, "150: 120,000", stands as "120,000 :150": its runs of digits
// in reverse order, each read left to right, the signs between them mirrored.
std::string onPaper(const std::string& logical);
// A text with its blanks removed (for Hebrew texts, which keep their order).
std::string unspaced(const std::string& text);
// The line of a PDF's text (pdfText) that ends with the caption, which stands
// at the right end of a printed row; "" when there is none.
std::string rowEndingWith(const std::string& text, const std::string& caption);

}  // namespace e2e_test
