// The result controller of the betterment-tax program: the five result records
// with the computation's state, the five result pages that show and print them
// (page 1 the summary OP1, 2 the purchase values OP2, 3 the real gain OP25, 4
// the real-gain tax OP3, 5 the purchase tax OP4), which page is on screen, the
// printout of the results, and the commands that compute the open deal
// (calculate, full and partial grossing-up). No windows: the pages' forms, the
// toolbar's page buttons and the hourglass are reached through hooks and
// plat::sys, and the message boxes through plat::sys::messages().
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "betterment/calc/Records.h"
#include "betterment/calc/TaxTables.h"
#include "betterment/calc/mdlFunctions.h"
#include "betterment/deal/print/clsPrint.h"
#include "lib/OutputScreen.h"

namespace betterment {

class ShevInput;

// Tells a refusal of the computation under `title`: one that names a box of
// the deal refuses that box (its page, tab and row shown, the keyboard in it
// with its text selected, for the correction); one that names none is a
// message alone.
void TellRefusal(const CalcRefused& e, const std::string& title);

// Key codes of the result forms.
inline constexpr int kKeyPageUp = 33;
inline constexpr int kKeyPageDown = 34;

class ShevOutput {
public:
    using Page = lib::OutputScreen<clsPrint>;

    ShevOutput();
    ~ShevOutput();
    ShevOutput(const ShevOutput&) = delete;
    ShevOutput& operator=(const ShevOutput&) = delete;

    // ---- what is computed ------------------------------------------------------
    // The open deal: its three pages, its name for the printout's title, and how
    // a grossed-up sale value reaches page 1's form (IS2.SetGilumSum).
    void setDeal(IS2Data& is2, IS3Data& is3, IS4Data& is4, std::function<void()> setGilumSum = {});
    void setDeal(ShevInput& input);
    // The tables; the shipped database through the shared tables library unless set.
    void setTables(TaxTables* tables) { tables_ = tables; }
    // Today's date for a blank date (the program's clock unless set).
    std::function<plat::Date()> today;

    // ---- the window layer's hooks ----------------------------------------------
    // Presses the toolbar's page button whose tag is the page number (1 to 5)
    // and releases the others; -1 releases them all.
    std::function<void(int pageNo)> pressPageButton;
    // The print engine of a printout of the results, titled with the deal's name
    // (a job on the program's current printer unless set).
    std::function<std::unique_ptr<clsPrint>(const std::string& dealName)> openPrint;

    // ---- records and state -----------------------------------------------------
    betterment::OP1& OP1() { return res_.OP1; }
    betterment::OP2& OP2() { return res_.OP2; }
    betterment::OP25& OP25() { return res_.OP25; }
    betterment::OP3& OP3() { return res_.OP3; }
    betterment::OP4& OP4() { return res_.OP4; }
    ShevResults& results() { return res_; }
    mdlFunctions& state() { return st_; }
    const mdlFunctions& state() const { return st_; }
    int16_t gRechishaCnt() const { return st_.gRechishaCnt; }
    // The deal's pages (only after setDeal).
    const IS2Data& IS2() const { return *is2_; }
    const IS4Data& IS4() const { return *is4_; }

    // ---- pages -----------------------------------------------------------------
    // The page of that number (1 to 5, else error 9); a page does nothing until
    // the result pages are put in.
    void setPage(int pageNo, std::unique_ptr<Page> page);
    Page& page(int pageNo);
    // The print engine of the running printout; null between printouts.
    clsPrint* DPrinter() { return printer_.get(); }

    // ---- the controller ---------------------------------------------------------
    void ShowScreen() { page(current_).ShowScreen(); }
    void HideScreen() { page(current_).HideScreen(); }
    // Computes afresh and prints every page (CurrPage 0) or the page shown. A
    // failure aborts the job and is shown: a printer's with the no-printer
    // wording, a refused computation or any other fault with its own.
    void PrintCalc(int CurrPage);
    // The purchase-tax page alone, under "חישוב מס רכישה"; the page shown stays.
    void PrintMasRechisha();
    void ClearCalc();
    // Page Down / Page Up between the pages, no wrap; page 3 is skipped with one purchase.
    void FlipPage(int KeyCode);
    // Hides the page shown, shows page PageNo (1 to 5; -1 hides the results) and
    // presses its toolbar button.
    void GoPage(int PageNo);
    int CurrentPage() const { return current_; }

    // ---- computing --------------------------------------------------------------
    // Computes the open deal; a refusal (CalcRefused) or a fault passes on, the
    // records cleared and the deal as typed.
    void CalcIska();
    // The same, showing its warnings (each purchase's once): for a command of
    // its own that computes, such as the printing of the attachment.
    void CalcIskaShowingNotices();
    // The calculate commands of the main window after the deal's check: mode 0
    // the betterment tax, 1 the purchase tax, 2 the full and 3 the partial
    // grossing-up. A refusal or fault is shown and false returned; true for
    // modes 0 and 1 means the results are to be shown (page 1 or 5). Mode 1
    // also shows the notice of a purchase tax not computed.
    bool DoCalc(int mode);
    // The grossing-up: the sale value at which the sum added equals the tax due
    // (full), or the sale value plus the tax due of the deal as typed (partial);
    // asked, then written into the deal on Yes. A value not found, a Yes with
    // no share sold (S2_S_RATE 0) or a failure inside leaves S2_S_SUM as typed.
    void GilumMale();
    void GilumChelki();

private:
    CalcContext context();
    // Computes the open deal; a new computation first has the tables look
    // whether their source has changed.
    void compute(bool newComputation);
    // The deal's name for the printout's title.
    std::string dealName() const;

    ShevResults res_;
    mdlFunctions st_;
    std::array<std::unique_ptr<Page>, 5> pages_;
    int current_ = 1;
    std::unique_ptr<clsPrint> printer_;
    IS2Data* is2_ = nullptr;
    IS3Data* is3_ = nullptr;
    IS4Data* is4_ = nullptr;
    std::function<void()> setGilumSum_;
    TaxTables* tables_ = nullptr;
    std::unique_ptr<TaxTables> ownTables_;
    // Purchase warnings are shown once per command.
    std::unique_ptr<NoticeOncePerPurchase> notices_;
};

}  // namespace betterment
