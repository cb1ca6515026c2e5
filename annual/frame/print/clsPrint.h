// The print engine of one print job of the annual return: the page set-up and
// the letterhead at the top of the first page, texts and rules at the positions
// the pages give, page breaks with the page number at the foot, and the end of
// the document.
//
// Positions are character cells of the printer: columns counted from the right
// edge of the printable area, rows from the top. Each page's section prints at
// `CurrY` and moves it on, directly or through NextLine, which also breaks the
// page near its foot. The pages change the font size and underline themselves
// and measure texts through Printer().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/print/printer.h"
#include "platform/value/value.h"

namespace annual {

class clsPrint {
public:
    // Today's date for the letterhead's print date; tests fix it.
    using Clock = std::function<plat::Date()>;

    // What the letterhead prints beside the user's texts.
    struct Heading {
        std::string firstName;  // Pratim.FirstNameM
        std::string lastName;   // Pratim.LastNameM
        int32_t year = 0;       // YEARVARNEL
    };

    // A job on the program's current printer, opened by the letterhead (so that
    // a missing printer is reported there). `open` defaults to plat::print::openJob.
    explicit clsPrint(Heading heading, plat::print::JobOpener open = {});
    // Prints on a job the caller opened and keeps alive for the engine's life.
    clsPrint(plat::print::Surface& surface, Heading heading);
    // A job the engine opened and left neither ended nor aborted is aborted.
    ~clsPrint();
    clsPrint(const clsPrint&) = delete;
    clsPrint& operator=(const clsPrint&) = delete;

    void setHeading(Heading heading) { heading_ = std::move(heading); }
    const Heading& heading() const { return heading_; }
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // The current row, counted from the top of the page in cells.
    float CurrY = 0;

    // Sets the page up and prints the letterhead; returns the first free row, or
    // -999 when nothing can be printed (the failure is shown and the job aborted).
    // `Header` is not printed.
    float PrintHeader(const std::string& Header);
    // Prints "- n -" at the foot of the page; then ends the document and returns 0
    // (IsEndDoc) or starts a new page and returns 2.
    float PrintEndPage(bool IsEndDoc);
    // A rule between columns X1 and X2 counted from the right edge (rows Y1, Y2),
    // LineWidth in dots.
    void PrintLine(float X1, float Y1, float X2, float Y2, int16_t LineWidth);
    // The text at column CurrX of row CurrY, bold or not; CurrY stays.
    void PrintString(double CurrX, const std::string& StrLine, bool isBold);
    // Moves CurrY on by Lines; beyond ScaleHeight - 5 the page is ended and
    // printing goes on at row 2 of the next page.
    void NextLine(float Lines);

    // The printer of the job, for font size, underline, text widths and the page
    // size. Opens the job when it is not open yet; raises plat::VbError when no
    // job can be printed (also after the letterhead failed or the document ended).
    plat::print::Surface& Printer();

    // The message box text of a letterhead that cannot be printed.
    static std::string noPrinterMessage(const std::string& description);

private:
    plat::print::Surface& surface();
    void printHeaderSteps();
    void abandon();

    Heading heading_;
    plat::print::JobOpener open_;
    Clock clock_;
    std::unique_ptr<plat::print::Surface> owned_;
    plat::print::Surface* surface_ = nullptr;
    bool failed_ = false;
};

// The maker's support telephone number printed on the letterhead's credit line.
const char* makerPhone();
// The credit line of the letterhead: the maker, and its telephone number when
// one is given.
std::string creditLine(const std::string& phone);

}  // namespace annual
