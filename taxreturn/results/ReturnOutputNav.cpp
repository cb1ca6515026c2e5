// The result controller on screen and on paper: which page is shown, moving
// between the pages, and printing the computation as one print job.
#include <exception>
#include "platform/sys/errors.h"
#include <string>

#include "taxreturn/print/clsPrint.h"
#include "taxreturn/results/ReturnOutput.h"
#include "platform/sys/messages.h"
#include "platform/value/value.h"

namespace taxreturn {

namespace {

constexpr int16_t kPageUp = 33;
constexpr int16_t kPageDown = 34;
constexpr int16_t kPages = 8;


// Clears the controller's print job however the print ends.
class JobScope {
public:
    JobScope(clsPrint*& slot, clsPrint& job) : slot_(slot) { slot_ = &job; }
    ~JobScope() { slot_ = nullptr; }
    JobScope(const JobScope&) = delete;
    JobScope& operator=(const JobScope&) = delete;

private:
    clsPrint*& slot_;
};

// Nothing more of a job that failed half way goes to the printer.
void abortJob(clsPrint& job) {
    try {
        plat::print::Surface& s = job.Printer();
        if (s.isOpen()) s.killDoc();
    } catch (...) {
        // no job was open
    }
}

}  // namespace

void ReturnOutput::ShowScreen() { page(current_).ShowScreen(); }

void ReturnOutput::HideScreen() { page(current_).HideScreen(); }

void ReturnOutput::FlipPage(int16_t KeyCode) {
    if (KeyCode == kPageDown && current_ < kPages) {
        page(current_).HideScreen();
        ++current_;
        page(current_).ShowScreen();
    } else if (KeyCode == kPageUp && current_ > 1) {
        page(current_).HideScreen();
        --current_;
        page(current_).ShowScreen();
    }
}

void ReturnOutput::GoPage(int16_t PageNo) {
    // A page that does not exist is refused before the current one is left.
    OutputScreen& next = page(PageNo);
    page(current_).HideScreen();
    current_ = PageNo;
    next.ShowScreen();
}

bool ReturnOutput::PrintNishum(bool CurrPage, bool pBL) {
    clsPrint job(heading_ ? heading_() : clsPrint::Heading{});
    job.setDocument(CurrPage ? "חישוב הדו\u05F4ח עמוד " + std::to_string(current_)
                    : pBL    ? std::string("דמי ביטוח לאומי")
                             : std::string("חישוב הדו\u05F4ח"));
    JobScope scope(printer_, job);
    try {
        // A letterhead that cannot be printed has told the user already.
        if (job.PrintHeader("") < 0) return false;
        job.NextLine(1);
        if (CurrPage) {
            page(current_).PrintScreen(job);
        } else if (!pBL) {
            // The computation: pages 1 to 7, 3 lines apart; never page 8.
            for (int n = 1; n <= 7; ++n) {
                page(n).PrintScreen(job);
                if (n < 7) job.NextLine(3);
            }
        } else {
            page(8).PrintScreen(job);
        }
        job.PrintEndPage(true);
        return true;
    } catch (const std::exception& e) {
        abortJob(job);
        lib::PrintJob::tellFailure(e, printFailureText(e));
    }
    return false;
}

}  // namespace taxreturn
