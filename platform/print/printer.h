// The printer as the programs see it: one print surface per print job, measured
// in character cells of the standard 10-point scale (a column is 120 twips, a row
// 240 twips, both fractional), with the programs' font attributes, text at a
// position, lines, pages and the end (or the abort) of the document.
//
// Positions of text: with right-to-left output on (the programs' setting), a text
// printed at column x begins x columns from the right edge of the printable area
// and runs leftwards; with it off, x counts from the left edge. Strings are kept
// logical (an amount is the string "1,234-"); the back-end lays them out right
// to left, so they read on paper as the programs always printed them.
//
// Lines are given in the printer's own coordinates (columns from the left edge,
// rows from the top); callers that count from the right mirror them themselves.
//
// The Qt back-end (any installed printer, and the PDF file printer that is always
// there) needs a QGuiApplication for its fonts and printer list: the program, or
// the test, must have created one before the first job is opened.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace plat::print {

// The font of the following texts and text widths.
struct Font {
    std::string name = "Miriam";
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int charset = 177;  // kept for the callers; fonts are chosen by name here
    unsigned colour = 0x000000;  // the ink of the text, 0xRRGGBB
};

// One print job. Destroying a job that was neither ended nor aborted aborts it,
// so a failure half way never sends half a document.
class Surface {
public:
    virtual ~Surface() = default;
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // The printable area in cells.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; fontChanged(); }
    const std::string& fontName() const { return font_.name; }
    double fontSize() const { return font_.size; }
    bool bold() const { return font_.bold; }
    bool italic() const { return font_.italic; }
    bool underline() const { return font_.underline; }
    int charset() const { return font_.charset; }
    void setFontName(std::string name) { font_.name = std::move(name); fontChanged(); }
    void setFontSize(double points) { font_.size = points; fontChanged(); }
    void setBold(bool on) { font_.bold = on; fontChanged(); }
    void setItalic(bool on) { font_.italic = on; fontChanged(); }
    void setUnderline(bool on) { font_.underline = on; fontChanged(); }
    // The ink of the following texts, 0xRRGGBB (black unless set).
    unsigned colour() const { return font_.colour; }
    void setColour(unsigned rgb) { font_.colour = rgb; }
    void setCharset(int cs) { font_.charset = cs; }

    bool rightToLeft() const { return rightToLeft_; }
    void setRightToLeft(bool on) { rightToLeft_ = on; }

    // Width of the text in columns, in the current font.
    virtual double textWidth(std::string_view text) const = 0;
    // Where the ink of the text stands below the top of its line, in rows
    // (its highest and its lowest point), in the current font. Unless the
    // back-end measures it: from 0.15 of the size below the top to the size,
    // the middle of a line 1.15 of the size high.
    struct Ink {
        double top = 0;
        double bottom = 0;
    };
    virtual Ink textInk(std::string_view text) const;
    // Prints the text (one line, UTF-8) with its top at `row` (see above for `col`).
    virtual void printText(double col, double row, std::string_view text) = 0;
    // A black straight line in the printer's own coordinates; `width` in dots of
    // 1/300 inch (at least one).
    virtual void line(double x1, double y1, double x2, double y2, int width) = 0;

    // The page being printed, counted from 1.
    virtual int page() const = 0;
    virtual void newPage() = 0;
    // The document itself ends the page being printed here, whatever room is
    // left on it (a form's next sheet, a part the form prints on a page of its
    // own), not the page's room running out. Nothing to do for a printer; a
    // recording keeps it, for a reader of the pages.
    virtual void pageEndedByTheDocument() {}
    // Ends the document: the job goes to the printer (or the file is written). Raises plat::NumberedError 482 when
    // it cannot be completed: a PDF file not whole on the disk (removed), or a job the print server did not take.
    virtual void endDoc() = 0;
    // Abandons the job: nothing more of it is printed (a PDF file is not left behind).
    virtual void killDoc() = 0;
    // True from the opening to endDoc or killDoc; output on a closed job raises 482.
    virtual bool isOpen() const = 0;

protected:
    virtual void fontChanged() {}

private:
    Font font_;
    bool rightToLeft_ = false;
};

// The smallest print a reader of the paper can read, in points: no text of a
// printout is drawn smaller.
inline constexpr double kSmallestPrint = 6;

// The size to print a text in so that it takes at most `room` columns: the
// current size when it fits, else the largest smaller one in steps of a
// quarter point (never below `smallest`). A text whose place on the page is
// fixed keeps its place and gets smaller instead of running into its
// neighbour or out of its frame. Measured in the surface's current face and
// weight. A text that does not fit even at `smallest` must go on over more
// lines (wrappedLines) or be cut as its column's rule says.
double fittingSize(Surface& p, std::string_view text, double room, double smallest = kSmallestPrint);

// A text broken at its blanks into lines of at most `room` columns each, in
// the surface's current face and weight; a word longer than that is broken
// between its characters, so that no line leaves its column. The first line
// may have a room of its own (`firstRoom`, for a text that goes on after
// others on its first row); none given, it has `room` too. Nothing for a
// blank text.
std::vector<std::string> wrappedLines(Surface& p, std::string_view text, double room, double firstRoom = -1);

// ---- the program's printer ---------------------------------------------------

// An installed printer as the print dialogs list it.
struct PrinterInfo {
    std::string deviceName;
    std::string port;  // where it prints: the queue's device address, or the PDF folder
    bool isPdf = false;
    // The paper the queue holds, by its standard name ("na_letter_8.5x11in");
    // empty where the queue does not say (and for the PDF printer): A4.
    std::string paper;
};

// The name of the PDF file printer, always the last entry of printers().
inline constexpr const char* kPdfPrinterName = "PDF";

// How long the program waits for the print server: for its printers (the
// list, a printer's look-up before a job), and for the submission of a job.
// Each wait shows the busy cursor and, after a second, a notice naming the
// server; when it passes, the user is told that the server does not answer.
inline constexpr std::chrono::seconds kServerAnswerLimit{5};
inline constexpr std::chrono::seconds kServerJobLimit{30};

// Raised (kPrinterError) when the print server does not answer or is not
// running: the cause is the server's, not a printer's nor the job's.
class PrintServerError : public NumberedError {
public:
    using NumberedError::NumberedError;
};

// The server was asked to print the document and did not answer: the
// document may still print when it answers.
class PrintUnconfirmedError : public PrintServerError {
public:
    using PrintServerError::PrintServerError;
};

// Raised (kPrinterError) when the printer was found and the job cannot be
// printed on it for a cause the description names: its paper too small, the
// folder the job is written in missing or full, its queue refusing the job.
// Told by that cause, never as a printer not found.
class PrintCauseError : public NumberedError {
public:
    using NumberedError::NumberedError;
};

// The machine's printers as a print dialog shows them, from one question to
// the print server: its queues in the system's order, then the PDF file
// printer; the program's printer among them (the one last chosen, else the
// system's default queue, else the PDF printer): its place in the list, -1
// where it is not listed; and, when the server could not tell its queues,
// why, in the user's words (empty when it did). A machine without a running
// print server has the PDF printer as its default.
struct MachinePrinters {
    std::vector<PrinterInfo> printers;
    int current = -1;
    std::string serverFault;
};
MachinePrinters machinePrinters();

// The machine's printers in the system's order, then the PDF file printer.
std::vector<PrinterInfo> printers();
// The program's current printer: the one last chosen, else the machine's default
// printer, else the PDF file printer.
PrinterInfo currentPrinter();
// Makes the printer of that name the program's printer (as the print dialogs do).
// A name that is not installed is kept; opening a job on it then fails.
void setCurrentPrinter(const std::string& deviceName);
// Forgets the printer chosen, as at the program's start: the machine's
// default printer is the program's again.
void forgetCurrentPrinter();

// Where the PDF printer writes its files: the folder set here, else the
// desktop's documents folder (created by the first job when missing), else the
// home folder. Each job writes "<job name>_<yyyymmdd-hhmmss>.pdf" there (a
// number is added when taken).
void setPdfFolder(const std::filesystem::path& folder);  // empty: back to the default
std::filesystem::path pdfFolder();
// pdfFolder() made ready for a job: the documents folder is created when it is
// missing, and the home folder stands in when it cannot be.
std::filesystem::path readyPdfFolder();
// Called with the full path of each PDF file a job has finished (the window
// layer tells the user where it went). Returns the hook set before.
using PdfWrittenHook = std::function<void(const std::filesystem::path& file)>;
PdfWrittenHook setPdfWrittenHook(PdfWrittenHook hook);
// The file the last PDF job finished (empty before the first one).
std::filesystem::path lastPdfFile();

// ---- jobs --------------------------------------------------------------------

using JobOpener = std::function<std::unique_ptr<Surface>(const std::string& jobName)>;

// Opens a job on the program's current printer (or through the opener set by
// setJobOpener). Raises plat::NumberedError 482 "Printer error" with a description of
// the cause when no printer can be opened (PrintServerError when the print
// server does not answer or is not running). Never returns null.
std::unique_ptr<Surface> openJob(const std::string& jobName);

// While one lives (a print command of several jobs), the print server is
// asked at most once whether it answers: once it did not, or is not running,
// the command's later jobs are told so at once without waiting again.
class OneServerVerdict {
public:
    OneServerVerdict();
    ~OneServerVerdict();
    OneServerVerdict(const OneServerVerdict&) = delete;
    OneServerVerdict& operator=(const OneServerVerdict&) = delete;
};
// The print command under way: a number of its own for the life of the
// outermost OneServerVerdict, shared by all its jobs (what is told once a
// command is kept by it); 0 while none lives.
int printCommand();

// Replaces the way openJob opens jobs (tests record them); an empty opener puts
// the printers back. Returns the opener that was set before.
JobOpener setJobOpener(JobOpener opener);

inline constexpr int kPrinterError = 482;

}  // namespace plat::print
