// The result controller of the return programs: owns the eight result pages
// in their slots and clears them before every computation pass. Pages 1 (the
// summary) and 8 (the national-insurance estimate) are the programs' shared
// pages and are held typed; pages 2 to 7 are each program's own and are held
// as OutputScreen (a program's subclass gives them typed). Screens and
// printing drive every page through the slot table (`page`, 1 to 8).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "taxreturn/print/clsPrint.h"
#include "taxreturn/results/CBL.h"
#include "taxreturn/results/CMain.h"
#include "taxreturn/results/OutputScreen.h"
#include "taxreturn/results/ResultYear.h"

namespace taxreturn {

class ReturnOutput {
public:
    // years: where page 8 reads the rates of the year a printout names.
    // Pages 1 and 8 are created here; the program puts its pages 2 to 7 in
    // their slots (setPage) before any other use.
    explicit ReturnOutput(ResultYears years);
    virtual ~ReturnOutput();
    ReturnOutput(const ReturnOutput&) = delete;
    ReturnOutput& operator=(const ReturnOutput&) = delete;

    // Typed properties of the shared pages.
    CMain& Main() { return *main_; }
    CBL& BL() { return *bl_; }
    const CMain& Main() const { return *main_; }
    const CBL& BL() const { return *bl_; }

    // Setters: put another object of the page's class (a subclass with a
    // form, say) into its slot. A null pointer is refused (NumberedError 91).
    void setMain(std::unique_ptr<CMain> p);
    void setBL(std::unique_ptr<CBL> p);

    // The page of slot 1..8 as OutputScreen; another number (or a slot the
    // program has not filled) raises NumberedError 9.
    OutputScreen& page(int pageNo);

    // ClearCalc of pages 1..8 in order.
    void ClearCalc();
    // Every number of every page back to 0: what a failed computation leaves,
    // so that no page shows a half-done pass. Here as ClearCalc; a program
    // whose pages keep numbers over ClearCalc clears them too.
    virtual void ClearAll();

    // ---- screens and printing (ReturnOutputNav.cpp) ----
    // The print engine of the running PrintNishum; null outside it.
    clsPrint* DPrinter() const { return printer_; }
    // ShowScreen / HideScreen of the current page.
    void ShowScreen();
    void HideScreen();
    // Prints the current page alone (CurrPage), page 8 alone (pBL) or pages 1
    // to 7, with the letterhead and one end of document, as one print job.
    // A failure of a page or of the printer aborts the job and is shown once;
    // false then, and when the letterhead could not be printed.
    bool PrintNishum(bool CurrPage, bool pBL);
    // Page Down (34) the next page, Page Up (33) the previous one, no wrap;
    // other key codes do nothing.
    void FlipPage(int16_t KeyCode);
    // Hides the current page and shows page PageNo (1 to 8; another number
    // raises NumberedError 9 and leaves the current page as it was).
    void GoPage(int16_t PageNo);
    // The page on screen, or last on screen: 1 at creation.
    int16_t CurrentPage() const { return current_; }
    // What the letterhead of a printout names: the taxpayer and the tax year.
    void setPrintHeading(std::function<clsPrint::Heading()> heading) { heading_ = std::move(heading); }

protected:
    // Puts a program's page 2..7 into its slot (null refused, NumberedError 91).
    void setPage(int pageNo, std::unique_ptr<OutputScreen> p);
    // Releases the pages in page order (a program's destructor calls it while
    // its typed views are still valid).
    void releasePages();

private:
    int16_t current_ = 1;
    clsPrint* printer_ = nullptr;
    std::function<clsPrint::Heading()> heading_;
    ResultYears years_;

    std::unique_ptr<CMain> main_;
    std::unique_ptr<OutputScreen> middle_[6];  // pages 2..7
    std::unique_ptr<CBL> bl_;
};

}  // namespace taxreturn
