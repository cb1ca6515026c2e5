/*
 * Drives the program the way a user does. SetUp makes the window right-to-left and points printing
 * at a "printed" folder under family_, and TearDown undoes both in reverse order. Keys go to
 * whichever window is active, and modal dialogs are found by a timer that polls while the opening
 * action runs. Printed PDFs are turned into text by the external pdftotext and then normalised:
 * blanks and direction marks are removed, and logical strings are reordered as they appear on a
 * right-to-left line. Every form helper reads the current input page through inputForm, so it
 * returns null or empty in result mode.
 */
#include "e2e_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <algorithm>
#include <cctype>

#include "annual/frame/pages/NishumInput.h"
#include "lib/mdlScrMain.h"
#include "platform/print/printer.h"

namespace e2e_test {

using mainwin_test::settle;

void ProgramTest::SetUp() {
    mainwin_test::ensureApp();
    // As the program itself starts.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    lib::setAppVersion(lib::AppVersion{20, 1, 0, 1});
    MainWindowTest::SetUp();
    // The folder is created before the printer is pointed at it.
    pdfFolder_ = family_ / "printed";
    mainwin_test::fs::create_directories(pdfFolder_);
    plat::print::setPdfFolder(pdfFolder_);
}

void ProgramTest::TearDown() {
    // Printing is pointed away from the folder before the base TearDown runs, the reverse of
    // SetUp.
    plat::print::setPdfFolder({});
    MainWindowTest::TearDown();
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

annual::InputForm* ProgramTest::inputForm() {
    auto& in = w().input();
    // The cast yields null when the current page's form is not a QtPageForm, and then null is
    // returned.
    auto* pf = dynamic_cast<annual::QtPageForm*>(in.Page(in.CurrentPage()).form());
    return pf ? pf->form() : nullptr;
}

std::string ProgramTest::focused() {
    annual::InputForm* f = inputForm();
    if (!f) return {};
    QWidget* fw = QApplication::focusWidget();
    while (fw && f->nameOf(fw).empty()) fw = fw->parentWidget();
    return fw ? f->nameOf(fw) : std::string();
}

std::string ProgramTest::boxText(const std::string& box) {
    annual::InputForm* f = inputForm();
    // EXPECT_NE records the failure but does not return, so a missing or non-line-edit box gives
    // "".
    auto* e = f ? qobject_cast<QLineEdit*>(f->control(box)) : nullptr;
    EXPECT_NE(e, nullptr) << box;
    return e ? e->text().toStdString() : std::string();
}

namespace {
// A modal dialog comes first, then the active window, then the fallback, so keys land where a
// user's typing would.
QWindow* keyWindow(QWidget* fallback) {
    QWidget* active = QApplication::activeModalWidget();
    if (!active) active = QApplication::activeWindow();
    if (!active) active = fallback;
    return active->window()->windowHandle();
}
}  // namespace

void ProgramTest::press(Qt::Key k, Qt::KeyboardModifiers m) {
    QTest::keyClick(keyWindow(&w()), k, m);
    settle();
}

void ProgramTest::typeKeys(const std::string& text) {
    for (QChar c : QString::fromStdString(text)) {
        const QString s(c);
        Qt::Key k = Qt::Key_unknown;
        // An ASCII character gets its key code, so '1' gives Key_1. Others, such as Hebrew
        // letters, stay Key_unknown and carry the character only in the event text.
        if (c.unicode() < 128) k = static_cast<Qt::Key>(QKeySequence(s)[0].key());
        QTest::sendKeyEvent(QTest::Click, keyWindow(&w()), k, s, Qt::NoModifier);
    }
    settle();
}

bool ProgramTest::enterInto(const std::string& box, const std::string& text) {
    annual::InputForm* f = inputForm();
    if (!f) return false;
    const size_t stops = f->tabOrder().size();
    // Each Enter moves the focus one stop along the tab order. With 3 stops, i runs 0 to 3 with a
    // press each time, and at i = 4 the function returns false, so at most stops + 1 presses
    // happen.
    for (size_t i = 0; focused() != box; ++i) {
        if (i > stops) return false;
        press(Qt::Key_Return);
    }
    // Select what the box holds and type over it.
    press(Qt::Key_End);
    press(Qt::Key_Home, Qt::ShiftModifier);
    press(Qt::Key_Delete);
    typeKeys(text);
    return true;
}

void clickIndicator(QAbstractButton* b) {
    // The click lands on the indicator, wherever the caption stands and however
    // wide the layout makes the button.
    QStyleOptionButton opt;
    opt.initFrom(b);
    // Radio buttons use the radio indicator rectangle, and every other button uses the check box
    // one.
    const QRect r = b->style()->subElementRect(qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonIndicator
                                                                              : QStyle::SE_CheckBoxIndicator,
                                               &opt, b);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, r.center());
    settle();
}

void ProgramTest::clickOn(const std::string& control) {
    annual::InputForm* f = inputForm();
    ASSERT_NE(f, nullptr);
    auto* b = qobject_cast<QAbstractButton*>(f->control(control));
    ASSERT_NE(b, nullptr) << control;
    clickIndicator(b);
}

void ProgramTest::typeReturn(std::span<const Typed> typed, std::span<const Clicked> clicked) {
    // Each page is asserted before anything is typed, so a Page Down that did not advance stops
    // the test. On each page, typing comes before clicking.
    for (int page = 1; page <= 9; ++page) {
        ASSERT_EQ(w().input().CurrentPage(), page);
        for (const Typed& t : typed) {
            if (t.page != page) continue;
            ASSERT_TRUE(enterInto(t.box, t.text)) << t.box;
        }
        for (const Clicked& c : clicked) {
            if (c.page == page) clickOn(c.control);
        }
        press(Qt::Key_PageDown);
    }
}

void ProgramTest::residentThenCompute() {
    // Pages back from the current page to 6. From a page below 6 the loop does nothing and the
    // assertion fails.
    for (int page = w().input().CurrentPage(); page > 6; --page) press(Qt::Key_PageUp);
    ASSERT_EQ(w().input().CurrentPage(), 6);
    auto* resident = qobject_cast<QAbstractButton*>(inputForm()->control("N020"));
    ASSERT_NE(resident, nullptr);
    // Clicks only while unchecked, so the button ends checked whichever state the new return
    // started in.
    if (!resident->isChecked()) clickOn("N020");
    ASSERT_TRUE(resident->isChecked());
    // gtest evaluates the streamed message only on failure, so front() is reached only when
    // shown() is non-empty.
    EXPECT_TRUE(shown().empty()) << shown().front().text;
    press(Qt::Key_F2);
    ASSERT_FALSE(w().editingMode());
}

std::string ProgramTest::resultLabel(const char* name) {
    // Several labels may share the name, and only the first visible one counts.
    for (QLabel* l : w().findChildren<QLabel*>(QString::fromUtf8(name)))
        if (l->isVisible()) return l->text().toStdString();
    ADD_FAILURE() << name << " is not on screen";
    return {};
}

void ProgramTest::whileModal(const std::function<void()>& act, const std::function<void(QDialog*)>& work) {
    // Looks for the dialog every few milliseconds while `act` runs; once the
    // dialog is active it is worked on. A dialog that work leaves open is
    // cancelled, so that no test waits for ever.
    bool done = false;
    QTimer poll;
    poll.setInterval(10);
    // The timer fires from the event loop that a modal exec inside act runs. done stops a timeout
    // that was already queued from handling the dialog again while work runs.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done) return;
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        done = true;
        poll.stop();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        // The QPointer turns null if work deletes the dialog, so the open check does not touch a
        // freed object.
        QPointer<QDialog> guard(d);
        work(d);
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            guard->reject();
        }
    });
    poll.start();
    act();
    poll.stop();
    settle();
    // The desktop gives the keyboard back to the main window once the dialog is
    // gone; the offscreen platform leaves no window active.
    if (!QApplication::activeWindow() && w().isVisible()) {
        w().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w()));
    }
}

std::vector<path> ProgramTest::printedFiles() const {
    std::vector<path> out;
    for (const auto& e : mainwin_test::fs::directory_iterator(pdfFolder_))
        if (e.path().extension() == ".pdf") out.push_back(e.path());
    // Oldest first by modification time. std::sort does not keep any order among files with equal
    // times.
    std::sort(out.begin(), out.end(), [](const path& a, const path& b) {
        return mainwin_test::fs::last_write_time(a) < mainwin_test::fs::last_write_time(b);
    });
    return out;
}

std::string ProgramTest::pdfText(const path& file) {
    QProcess p;
    // The "-" argument sends the text to standard output. Failing to finish within 30 s, or
    // exiting with an error, yields "".
    p.start(QStringLiteral(VARNEL_PDFTOTEXT),
            {QStringLiteral("-layout"), QString::fromStdString(file.string()), QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << file;
        return {};
    }
    return unspaced(p.readAllStandardOutput().toStdString());
}

std::string unspaced(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        // Removes the embedding and override marks U+202A–U+202E, LRM, RLM, and all whitespace
        // except newlines, so the line structure survives.
        const bool directionMark = (u >= 0x202A && u <= 0x202E) || u == 0x200E || u == 0x200F;
        return (c.isSpace() && c != u'\n') || directionMark;
    });
    return s.toStdString();
}

std::string rowEndingWith(const std::string& text, const std::string& caption) {
    const std::string end = unspaced(caption);
    size_t from = 0;
    while (from < text.size()) {
        size_t to = text.find('\n', from);
        // The last line has no newline, so it ends at the end of the text.
        if (to == std::string::npos) to = text.size();
        const std::string line = text.substr(from, to - from);
        // An empty caption matches every line, so the first line is returned.
        if (line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0) return line;
        from = to + 1;
    }
    return {};
}

std::string onPaper(const std::string& logical) {
    // Runs of digits (with the separators inside an amount) and runs of the rest.
    std::vector<std::string> runs;
    bool digits = false;
    for (size_t i = 0; i < logical.size(); ++i) {
        const char c = logical[i];
        // A comma or dot joins a number only between two digits, so "120,000" is one run while the
        // ", " in "a, 1" is not.
        const bool inNumber = std::isdigit(static_cast<unsigned char>(c)) ||
                              ((c == ',' || c == '.') && digits && i + 1 < logical.size() &&
                               std::isdigit(static_cast<unsigned char>(logical[i + 1])));
        if (runs.empty() || inNumber != digits) runs.emplace_back();
        digits = inNumber;
        runs.back() += c;
    }
    std::string out;
    // Runs are emitted in reverse, and non-digit runs are also reversed with their parentheses
    // swapped. "150: 120,000" gives runs "150", ": ", "120,000", which come out as "120,000", "
    // :", "150". "4,131-" becomes "-4,131".
    for (auto r = runs.rbegin(); r != runs.rend(); ++r) {
        std::string run = *r;
        if (!std::isdigit(static_cast<unsigned char>(run[0]))) {
            std::reverse(run.begin(), run.end());
            for (char& c : run) {
                if (c == '(') c = ')';
                else if (c == ')') c = '(';
            }
        }
        out += run;
    }
    return unspaced(out);
}

}  // namespace e2e_test
