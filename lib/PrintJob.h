// The core of one print job, shared by every program of the family: the job on
// the program's current printer (opened on first use, aborted when left open),
// texts and rules at the positions the pages give, page breaks with the page
// number at the foot, and the end of the document. Each program's print engine
// derives from it and prints the family's letterhead through it.
//
// Positions are character cells of the printer: columns counted from the right
// edge of the printable area, rows from the top. Each page's section prints at
// `CurrY` and moves it on, directly or through NextLine, which also breaks the
// page near its foot. The pages change the font size and underline themselves
// and measure texts through Printer().
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "platform/value/value.h"

namespace lib {

class PrintJob {
public:
    // A job on the program's current printer, opened on first use (so that a
    // missing printer is reported there). `open` defaults to plat::print::openJob.
    explicit PrintJob(plat::print::JobOpener open = {});
    // Prints on a job the caller opened and keeps alive for the engine's life.
    explicit PrintJob(plat::print::Surface& surface);
    // A job the engine opened and left neither ended nor aborted is aborted.
    virtual ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The current row, counted from the top of the page in cells.
    float CurrY = 0;

    // Prints "- n -" at the foot of the page, neither bold nor underlined (the
    // face of the page's texts is kept); then ends the document and returns 0
    // (IsEndDoc) or goes on to a new page and returns the row to go on at: 2,
    // or below a heading that waits there for its first row (Heading). The
    // new page is started only when something prints on it, so no page of a
    // printout holds nothing but its number: a page ended before anything
    // printed on it is not ended again, and a document ended then ends with
    // the page before.
    float PrintEndPage(bool IsEndDoc);
    // Ends the page as PrintEndPage(false) does where the document itself
    // starts a new sheet whatever room is left (a form's next page, a part the
    // form prints on a page of its own); the page is marked so on the surface.
    float EndSheet();
    // The number of the page the next text prints on.
    int Page();

    // How the pages break, in every printout of the family:
    // - A page is started by a text, never by rules alone: a rule printed
    //   after the page ended and before any text of the next closes the rows
    //   above it (the rules under a total) and stays on their page, where it
    //   would have stood had the page gone on (never down to the page's
    //   number). A rule that opens rows (a box's top) is printed as a heading.
    // - A heading goes over with at least its first row: what opens a
    //   section, a table or a group of rows (the letterhead's title, a
    //   section's title and its rule, a table's column heads, a group's head)
    //   waits for the first text printed after it, and where the page ends
    //   before that text, it goes to the next page and stands there above it,
    //   so that no page ends in a heading. Headings printed one after the
    //   other wait together. A blank text is no row.
    // - A heading's row goes over whole: what is printed on the row of a
    //   heading that waits (the heads of a table beside its label, another
    //   item in the row's other block, the lines of a text of the row that
    //   goes on under itself) waits with it, and the first row it waits for
    //   is a row under it.
    // A heading is what is printed while a Heading lives, and every text
    // printed underlined or larger than the page's 10 points. An engine that
    // breaks its pages itself (printing a continued table's heads after the
    // break) keeps a heading printed like its rows on the page of its first
    // row by asking for room for both (KeepTogether).
    class Heading {
    public:
        explicit Heading(PrintJob& job) : job_(job) { ++job_.headingDepth_; }
        ~Heading() { --job_.headingDepth_; }
        Heading(const Heading&) = delete;
        Heading& operator=(const Heading&) = delete;

    private:
        PrintJob& job_;
    };
    // A caption that introduces what is printed under it, in rows or lines
    // of its own (a group's note such as "in items 48-50 write the deduction
    // computed", a table's name printed like its rows, a label whose value
    // or detail stands on the next line, a label with the heads of its
    // figures on its row): the text at column CurrX of row CurrY printed as a
    // heading, so that it, and its row, go over with the first row under it.
    void PrintCaption(double CurrX, const std::string& StrLine, bool isBold);
    // What is printed while a Keep lives stands on one page, rules and all: a
    // table whose rows are read only under its heads (rows of figures without
    // a caption of their own), a total without a caption and the row it
    // closes. Where the page ends inside it, all of it goes to the next page
    // with the headings that wait for it; one that would not fit even there
    // (it stands at the top of its page already) breaks as its rows come.
    //
    // A Keep that holds a table's block from its heads on (opened before
    // the table's heads) does not go over whole when that would leave
    // more than kMostLeftEmpty rows of the page empty: it breaks between its
    // rows, and goes on under the table's heads at the top of the next page.
    // A Keep inside it (a total and the row it closes), and one opened among
    // the table's rows (a document's last rows with its total), is never
    // broken: the break comes before it.
    class Keep {
    public:
        // Open from here, or (`open` false) from open() on, to close() or its end.
        explicit Keep(PrintJob& job, bool open = true) : job_(job) {
            if (open) this->open();
        }
        ~Keep() { close(); }
        Keep(const Keep&) = delete;
        Keep& operator=(const Keep&) = delete;
        void open() {
            if (!open_) job_.beginKeep();
            open_ = true;
        }
        void close() {
            if (open_) job_.endKeep();
            open_ = false;
        }

    private:
        PrintJob& job_;
        bool open_ = false;
    };
    // The most rows a block that goes over whole may leave empty at a
    // page's foot: about what a section's own spacing leaves (five rows, 60
    // points, under a tenth of a page); a taller table block breaks between
    // its rows instead, its heads repeated.
    static constexpr double kMostLeftEmpty = 5;
    // A table whose rows are read under its column heads: while it lives,
    // what is printed while its Heads live is its heads (headings: they go
    // over with its first row), and where its rows go on over a page break
    // the heads are printed again at the top of the new page, above the rows
    // that go on there (and above a heading of its own that waits for its
    // first row). Heads repeated with no row of the table under them (the
    // table ended with the page) are not printed. A table's closing row (its
    // total) goes over with the row it closes: the two printed in a Keep.
    class Table {
    public:
        explicit Table(PrintJob& job) : job_(job) { job_.beginTable(); }
        ~Table() { job_.endTable(); }
        Table(const Table&) = delete;
        Table& operator=(const Table&) = delete;

        class Heads {
        public:
            explicit Heads(const Table& table) : job_(table.job_) { job_.beginHeads(); }
            ~Heads() { job_.endHeads(); }
            Heads(const Heads&) = delete;
            Heads& operator=(const Heads&) = delete;

        private:
            PrintJob& job_;
        };

    private:
        PrintJob& job_;
    };
    // A rule between columns X1 and X2 counted from the right edge (rows Y1, Y2),
    // LineWidth in dots.
    void PrintLine(float X1, float Y1, float X2, float Y2, int16_t LineWidth);
    // The text at column CurrX of row CurrY, bold or not; CurrY stays.
    void PrintString(double CurrX, const std::string& StrLine, bool isBold);
    // The rule under a title (printed one size or more larger on the row
    // above), between columns X1 and X2 counted from the right edge, drawn
    // when CurrY has reached the row after the title: a little below that
    // row's top, so that the tails of the title's letters (ק, ן) stay clear of it.
    void PrintTitleRule(float X1, float X2, int16_t LineWidth);
    static constexpr float kTitleRuleDrop = 0.2f;
    // Moves CurrY on by Lines (from the last line of a row that grew); beyond
    // ScaleHeight - 5 the page is ended and printing goes on at row 2 of the
    // next page.
    void NextLine(float Lines);
    // Ends the page now when the next `Lines` lines would not all stand above
    // its foot, so that a heading goes to the page of its table.
    void KeepTogether(float Lines);
    // The text at column CurrX of row CurrY, in the current size or, where it
    // would take more than `room` columns and run into what stands beyond
    // them, in the largest smaller size that fits, never below the smallest
    // print; the size is then restored. A text that does not fit even so is
    // printed as PrintWrapped prints it, in the current size.
    void PrintFitted(double CurrX, const std::string& StrLine, bool isBold, double room);
    // How many rows PrintFitted takes for the text: one where it fits its
    // column in some size not below the smallest print, else its lines
    // (columns measured at the weight given; the size is left as it was).
    int FittedRows(const std::string& StrLine, bool isBold, double room);
    // The text at column CurrX of row CurrY in a column `room` columns wide:
    // a text longer than that goes on in its column on the following lines,
    // and the row grows: the next NextLine moves on from the row's last line.
    // A row that it begins and that would grow past the foot of the page
    // starts on the next page. Returns the number of lines the text took.
    int PrintWrapped(double CurrX, const std::string& StrLine, bool isBold, double room);
    // How many rows the text takes in a column `room` columns wide, at least
    // one: a row with texts that go on under themselves is kept on one page
    // by asking for room for them all (KeepTogether).
    int WrappedRows(const std::string& StrLine, bool isBold, double room);

    // The printer of the job, for font size, underline, text widths and the page
    // size. Opens the job when it is not open yet; raises plat::NumberedError when no
    // job can be printed (also after the job was abandoned or the document ended).
    plat::print::Surface& Printer();

    // What the letterhead prints beside the user's name and cover letter.
    struct Letterhead {
        plat::Date date;          // the print date
        std::string programLine;  // the program line under the user's name
        bool programBold = false;
        std::string title;        // under the rule, 13 points, underlined, centred
        bool titleBold = false;   // the title's width is measured in bold either way
    };
    // The message box text of a job that cannot be printed: the description
    // of the printer's error under the family's words of a printer not found.
    static std::string noPrinterMessage(const std::string& description);
    // The message box text of a print that failed with `e` (described as
    // `description`): noPrinterMessage, but a cause that names itself (the
    // print server gone or not answering, the paper of a printer that was
    // found, a full or missing folder, a queue that refused the job, a cover
    // letter that cannot be read) is told alone, not under words of a
    // printer not found.
    static std::string failureMessage(const std::exception& e, const std::string& description);
    // Whether a print that failed with `e` failed for a cause that holds for
    // every document of the print command (the printer's, its paper's, the
    // print server's, the machine's, the cover letter's), as opposed to one
    // of the document alone (its computation, a page of its own).
    static bool failsEveryDocument(const std::exception& e);
    // The text a failure `e` of a document (described as `description`) is
    // told by: failureMessage for a cause that fails every document, else
    // the description after `ownHeading` (the words of the document's fault).
    static std::string failureText(const std::exception& e, const std::string& description,
                                   const std::string& ownHeading);
    // Tells that a document failed with `e`, in the family's print error box
    // with `text`; within a PrintRun, a cause that fails every document is
    // not told here but kept for the run's one message.
    static void tellFailure(const std::exception& e, const std::string& text);

protected:
    // The name the job gets in the printer's queue.
    virtual std::string jobName() const { return "Print"; }
    plat::print::Surface& surface();
    // Aborts what was printed of the job; nothing more of it can be printed.
    void abandon();
    // A new attempt after an abandoned one may open the job again.
    void clearFailure() { failed_ = false; }
    // What an engine's PrintHeader does when its letterhead failed with `e`:
    // the job is abandoned, then the failure told (failureMessage, as
    // tellFailure tells it).
    void tellHeaderFailure(const std::exception& e);

    // What PrintString, PrintWrapped and PrintFitted are built on, for an
    // engine that keeps its current row in another precision: the row to print
    // at is given.
    // The text at column `col` of row `row`, bold or not.
    void printAt(double col, double row, const std::string& text, bool isBold);
    // The lines of a text in a column `room` columns wide, measured at the
    // weight it prints in: broken at its blanks, a word longer than the column
    // between its characters; none for a text of blanks only.
    std::vector<std::string> columnLines(const std::string& text, bool isBold, double room);
    // The lines at column `col`, one a row from row `top` on: all of them
    // texts of the row `top`.
    template <class Row>
    void printLines(double col, Row top, const std::vector<std::string>& lines, bool isBold) {
        for (size_t i = 0; i < lines.size(); ++i)
            place(col, static_cast<double>(top + static_cast<Row>(i)), static_cast<double>(top), lines[i], isBold);
    }
    // The text fitted to its column at column `col` of row `row`: in the
    // current size or the largest smaller one that fits (not below the
    // smallest print), else over more lines of the current size, one a row.
    // Returns the rows it took, at least one (an empty text takes its row).
    int printFittedAt(double col, double row, const std::string& text, bool isBold, double room);
    // Ends the page as PrintEndPage(false) does, for an engine that keeps its
    // current row itself: `row` is where it was to go on; returns the row
    // to go on at on the next page (2, or below a heading that moved there).
    double endPageAt(double row);
    // A rule in the printer's own coordinates (columns from the left edge).
    void lineAt(double x1, double y1, double x2, double y2, int16_t width);
    // Sets the page up and prints the letterhead of the family from row 1:
    // the user's name beside the print date, the program line beside the
    // maker's credit line, the cover letter, a rule and the title. A text
    // longer than its room goes on over more lines, and a letterhead taller
    // than the page goes on to the next. Returns the first free row. Raises
    // plat::NumberedError when something is there under the cover letter's
    // name but cannot be read as its text (a folder, a pipe, a file that
    // fails to read): a printout without the office's letter does not go out
    // as if it were whole.
    double printLetterhead(const Letterhead& h);
    // Sets the weight and the largest size, not below the smallest print, in
    // which the text takes at most `room` columns; returns the size it had,
    // to be restored once the text is printed.
    double fitText(const std::string& text, bool isBold, double room);

private:
    // What was printed and waits to be drawn: a heading's texts and rules.
    struct Held {
        bool isText = true;
        bool heading = false;   // printed as a heading (or a rule that opens rows)
        bool repeated = false;  // a table's heads printed again on a new page
        double rowOf = 0;       // the row a text belongs to
        int headsOf = -1;       // the open table (counted from the outermost) whose heads it is
        double col = 0, row = 0;  // a text; a rule: x1, y1
        double x2 = 0, y2 = 0;
        int16_t width = 1;
        std::string text;
        plat::print::Font font;
        bool rightToLeft = true;
    };
    void draw(const Held& h);
    // The text at column `col` of row `row`, a text of the row `rowOf` (a
    // line of a text that goes on under itself belongs to the row it began).
    void place(double col, double row, double rowOf, const std::string& text, bool isBold);
    void beginKeep();
    void endKeep();
    void beginTable();
    void endTable();
    void beginHeads();
    void endHeads();
    // Takes what is printed into the open table's heads while its Heads live,
    // and marks the table's rows begun at its first row.
    void noteForTable(Held& h, bool row);
    // Where a Keep that would leave more than kMostLeftEmpty rows empty
    // breaks: the number of held items that stay on the page (the rest go
    // over); none where it goes over whole.
    size_t keepBreak() const;
    // Draws the first `n` held items now, on the page being ended.
    void releaseFirst(size_t n);
    // Takes the repeated heads out of what waits, when no row came under them.
    // Those of the open table `fromTable` (counted from the outermost) and
    // of the tables within it.
    void dropRepeatedHeads(int fromTable = 0);
    bool onlyRepeatedHeld() const;
    // The least rows a rule keeps above the foot of the page, clear of its number.
    static constexpr double kFootClear = 2.5;
    // Draws what waits, on the current page.
    void release();
    // Starts the page that was ended last when nothing has printed on it yet.
    void startPage();
    void printFoot();

    int headingDepth_ = 0;
    int keepDepth_ = 0;
    // Where each open Keep's items begin among those held.
    std::vector<size_t> keepStarts_;
    // The outermost open Keep holds a block of a table from its heads on.
    bool keptBlock_ = false;
    struct TableState {
        std::vector<Held> heads;  // as printed, rows as they stand now
        bool inHeads = false;
        bool rowsBegun = false;
        double top = 0;     // the row the heads' first item stands at
        double height = 0;  // the rows from the heads' top to its first row
    };
    std::vector<TableState> tables_;
    // The row printing went on at after the last page break.
    double resumedAt_ = 2;
    std::vector<Held> held_;
    double heldTop_ = 0;  // the row the first of them stands at
    // The row of the last heading that waits, whose texts wait with it;
    // none when no heading waits.
    std::optional<double> headingRow_;
    // A Keep holds a text that is not a heading: it is drawn when the Keep ends.
    bool keptRows_ = false;
    // The last page was ended and the next is not started yet.
    bool pagePending_ = false;
    // The row of the ended page that row 2 of the next one goes on from.
    double endedAt_ = 2;
    // Something was drawn on the current page.
    bool pageDrawn_ = false;
    // The lines a text of the current row took beyond the row's own (PrintWrapped).
    float rowGrowth_ = 0;
    // Where the last text was printed: a row that has texts already.
    bool rowStarted_ = false;
    float rowY_ = 0;
    int rowPage_ = 0;
    plat::print::JobOpener open_;
    std::unique_ptr<plat::print::Surface> owned_;
    plat::print::Surface* surface_ = nullptr;
    bool failed_ = false;
};

// One print command of a print dialog that prints several documents, one
// job each, one after the other. A document that fails for a cause that
// holds for every document (PrintJob::failsEveryDocument) stops the command
// there: the documents after it are not tried, and the cause is told once,
// when the command is over (tell), with the documents printed and those not.
// A document that fails for a cause of its own has told it, and the next
// one goes on. While one lives, the failures of the jobs its documents print
// come to it (PrintJob::tellFailure).
class PrintRun {
public:
    PrintRun();
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // Prints the document the user knows as `name` with `print`, unless the
    // run has stopped: then it is only counted among those not printed. A
    // document is printed when a job ended whole while it printed. An error
    // that comes out of `print` is told (PrintJob::tellFailure) with the text
    // `told` gives for it; false then.
    bool print(const std::string& name, const std::function<void()>& print,
               const std::function<std::string(const std::exception&)>& told);
    // The document the user knows as `name` is not printed, for a cause
    // told already (an earlier document's that it shares): counted among
    // those not printed.
    void leftOut(const std::string& name) { notPrinted_.push_back(name); }
    // A cause that holds for every document stopped the run.
    bool stopped() const { return !cause_.empty(); }
    // The run's one message, in the family's print error box, when it
    // stopped: the cause, then the documents printed and those not.
    void tell() const;
    std::string message() const;

private:
    friend class PrintJob;
    static PrintRun*& current();
    // Takes the failure of the document printing when it fails every
    // document; false when it is the document's own, to be told now.
    bool keep(const std::exception& e);

    PrintRun* outer_ = nullptr;
    bool printing_ = false;
    bool ended_ = false;        // a job of the document ended whole
    bool unconfirmed_ = false;  // sent, and the server did not confirm it
    std::string cause_;
    std::vector<std::string> printed_, unconfirmedDocs_, notPrinted_;
};

// What a print that fell short printed and what not, in the lines that end
// its message: the items printed (or `none` when nothing was), those sent
// that the server did not confirm (they may still print), and those not
// printed, each list after its words ("העמודים", "המסמכים").
std::string printedAndNot(const std::string& items, const std::string& none, const std::vector<std::string>& printed,
                          const std::vector<std::string>& unconfirmed, const std::vector<std::string>& notPrinted);

// How a text stands in a box `room` columns wide and `rows` rows high, as the
// family fits a text to its place: in one line, in the surface's current size
// or the largest smaller one that takes no more than `room` columns (never
// below the smallest print); else over more lines, in the largest size in
// which they all stand in the box, each line taking LineRows of its size.
// Where not even the smallest print holds it so, it is set in the smallest
// print over as many lines as it takes, and `whole` is false. Measured in the
// surface's current face and weight; the surface's size is left as it was.
struct BoxFit {
    double size = 0;
    std::vector<std::string> lines;
    bool whole = true;
};
BoxFit fitInBox(plat::print::Surface& p, const std::string& text, double room,
                double rows = std::numeric_limits<double>::infinity());
// The rows a line of print of that size takes, its blank between lines included.
inline double LineRows(double points) { return points * 1.15 / 12; }

// What every program's letterhead prints: the maker's support telephone number
// (a build setting, empty when none), the credit line (the maker, and the
// number when there is one) and today's date.
const char* makerPhone();
std::string creditLine(const std::string& phone);
plat::Date printToday();
// The letterhead's face: right to left, plain Miriam (Hebrew), 10 points.
void setLetterheadFont(plat::print::Surface& p);


}  // namespace lib
