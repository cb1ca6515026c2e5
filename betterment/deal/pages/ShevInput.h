// The deal being edited: its three input pages, the page on screen, a new deal
// from the stored defaults, loading and saving a stored deal, and the check of
// a deal before it is computed or printed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "betterment/deal/pages/DealValues.h"
#include "betterment/deal/pages/IS2.h"
#include "betterment/deal/pages/IS3.h"
#include "betterment/deal/pages/IS4.h"
#include "platform/db/db.h"
#include "platform/print/printer.h"
#include "platform/sys/messages.h"

namespace betterment {

// The refusal of a figure past that bound, naming its box as the form shows it.
std::string AmountTooLargeText(const std::string& caption);
// The caption by which the refusals name an amount or percentage box of a
// deal's page ("" for any other control).
std::string BoxCaption(std::string_view control);
// Whether the box (a control's name) holds a percentage.
bool IsRateBox(std::string_view control);
// The refusal of a percentage past what a box can hold, naming its own limit.
std::string RateTooLargeText(const std::string& caption);
// The refusal of a percentage box (a control's name) holding more than 100, in
// the box's own words.
std::string RateLimitText(std::string_view control);
// The refusal of a percentage `v` in its box (a control's name): one above 100
// or below 0 is refused in the box's own words (RateLimitText, below 0 with
// "(ולא פחות מ 0)" under them); "" for one from 0 to 100.
std::string RateRefusal(std::string_view control, double v);
// The caption of the amount of deduction k of the section-39 list.
std::string DeductionSumCaption(int k);

// What the controller needs of the main window. Without one (tests, tools) the
// caption is kept in the controller and a failed rule is shown as a message.
class ShevFrame {
public:
    virtual ~ShevFrame() = default;
    virtual void setCaption(const std::string& caption) = 0;
    // Presses the page button whose tag is pageNo and releases the others.
    virtual void pressPageButton(int pageNo) = 0;
    // True while the input pages are edited (the calculation menu is shown).
    virtual bool editing() const = 0;
    // Closes the print dialog when it is open.
    virtual void closePrintDialog() {}
    // Selects a tab of page 3's tab control.
    virtual void selectTab(int tab) { (void)tab; }
    // Shows a message at a field of the page on screen: error colours, the
    // message box, the focus back in the field.
    virtual void markWithMsg(std::string_view field, const std::string& msg, const std::string& title) = 0;
    // Colours a field of the page on screen (0 normal, 1 focus, 2 error).
    virtual void markControl(std::string_view field, int kind) { (void)field; (void)kind; }
};

class ShevInput {
public:
    // The deal database is "Shevach.VLX" in `folder`.
    explicit ShevInput(std::filesystem::path folder = std::filesystem::current_path());
    ~ShevInput();

    void setFrame(ShevFrame* f) { frame_ = f; }
    ShevFrame* frame() const { return frame_; }
    const std::filesystem::path& folder() const { return folder_; }

    // The deal number (page 1's form taken over first when it is the page shown).
    std::string IskaID();
    betterment::IS2& IS2() { return *is2_; }
    betterment::IS3& IS3() { return *is3_; }
    betterment::IS4& IS4() { return *is4_; }
    ShevPage& Page(int pageNo);
    int CurrentPage() const { return current_; }

    void ShowScreen() { Page(current_).ShowScreen(); }
    void HideScreen() { Page(current_).HideScreen(); }
    // Page Down (34) and Page Up (33) between pages 1 to 3, without wrapping.
    void FlipPage(int keyCode);
    // Leaves the page shown and shows page PageNo (1 to 3, or -1 for none).
    void GoPage(int PageNo);
    void Map2Var();
    bool NewIska(std::string* why = nullptr) { return LoadIska(kDefaultsDealId, why); }
    // Loads a stored deal into fresh pages, taken over only when all of it was
    // read (a stored value its box cannot show and give back unchanged is one
    // that cannot be read, and the message names its page and box). The deal
    // is found under its number with or without blanks and tabs around it, and
    // is shown without them. A number with no row, or any failure, changes nothing (the pages,
    // the form and the caption). While another program holds the file the read
    // waits, then asks whether to try again. True when loaded; else `why`, when
    // given, says in Hebrew why not (no such deal stored, the file busy, the
    // file unreadable).
    bool LoadIska(const std::string& pIskaID, std::string* why = nullptr);
    // LoadIska that shows why a deal could not be opened (title "פתיחת עיסקה"):
    // Found when loaded, Absent when no deal of that number is stored, and
    // CouldNotLook when the file could not be read (busy and the user chose not
    // to wait, read-only, damaged, a row that cannot be read). A deal on screen
    // with changes not yet saved is not replaced unasked: the user saves it
    // first (Yes), drops the changes (No) or keeps it on screen (Cancel, or a
    // save that failed: CouldNotLook, nothing opened).
    plat::db::Lookup OpenIska(const std::string& pIskaID);
    // A deal number typed on page 1: the stored deal of that number is opened
    // (Found), after the same question as OpenIska when the deal on screen has
    // changes not yet saved; when none is stored the deal on screen keeps the
    // new number (Absent, no message, nothing asked); when the file could not
    // be read the user is told why and nothing on screen changes (CouldNotLook,
    // as when the user keeps the deal on screen).
    plat::db::Lookup LookIska(const std::string& pIskaID);
    // The number of the stored deal the pages hold: the deal last loaded or
    // saved ("" for a new deal). A save never replaces a stored deal the pages
    // were not read from (under another number, another spelling of this one,
    // or saved by another program since) without asking the user first.
    const std::string& storedKey() const { return storedKey_; }
    // Deal numbers are compared without regard to case and the blanks and tabs around them.
    static bool SameKey(std::string_view a, std::string_view b);
    // Checks the deal number and saves the deal; false when nothing was saved.
    // Every figure of the deal is checked before anything is written: one that
    // would not read back as it stands (past the amounts' bound, infinite or
    // undefined, a date its box cannot show) is refused at its box and nothing
    // is saved. The deal is stored whole or not at all, and a failure is told.
    bool SaveIska();
    // True when the pages hold something the stored deal they were read from
    // (or the new deal's defaults) does not: a change not yet saved. The page
    // on screen is taken over first.
    bool HasChanges();
    // The question asked before the deal on screen is closed (Yes saves it, No
    // closes it unsaved, Cancel goes back to it); `middle` says what Yes and No do.
    static plat::sys::Answer AskSave(const char* middle);
    // True when the deal may be computed or printed; else the failed rule has
    // been shown at its field.
    bool CheckData();
    // Prints the deal's input pages as one job: the page shown (CurrPage not 0)
    // or pages 1 to 3. A failure anywhere aborts the job (nothing of it is sent
    // to the printer) and is shown once; false then. `open` opens the job on the
    // program's printer unless given.
    bool PrintIska(int CurrPage, plat::print::JobOpener open = {});

    // The caption of the main window for the deal loaded.
    std::string caption() const { return caption_; }
    // The year in the caption: 2000 + the version's major number.
    static int CaptionYear();

    static constexpr const char* kDefaultsDealId = "New Iska Init";

    // The current page's values taken over, the box with the keyboard
    // checked first; a box whose value cannot be taken is refused at the box
    // (the message under `title`). False then, and nothing was taken.
    bool takePage(const std::string& title);
    // The one way a box is refused, whatever refused it (the deal's check,
    // a save, the computation, a page's read): the page, the tab of page 3
    // and the row of the deductions' grid that show the box brought into
    // sight, then the message under `title`, the keyboard back in the box
    // with its text selected for the correction. `field` is a field of the
    // deal as the list of its boxes names it ("S2_S_DATE", "S4_HEFSED",
    // "S4_PHAT_DATE_2", "S3_N_DATE(25)"); for a field no page shows, the
    // message alone. The page already shown is not made again.
    void ShowInputError(std::string_view field, const std::string& msg, const std::string& title = "נתוני קלט");

private:
    // Refuses the box a page's value could not be taken from, naming it.
    void refuseBox(const lib::FieldError& e, const std::string& title);
    // The control of the page shown that shows `field` (a field of the deal,
    // brought into sight), or `field` itself when it is a control.
    std::string controlInSight(std::string_view field);
    // The check of the current page's box with the keyboard (and of one just
    // left); false after its refusal.
    bool focusedStands();
    // The current page's values taken over; a box whose value cannot be
    // taken is refused at the box. False then.
    bool mapRefusing(const std::string& title);
    plat::db::Lookup load(const std::string& pIskaID, std::string& why);
    // The question before another deal, then the load; nothing thrown escapes.
    plat::db::Lookup replaceWith(const std::string& pIskaID, std::string& why);
    bool save();
    // Whether a deal of that number is stored, read once.
    plat::db::Lookup stored(const std::string& pIskaID, std::string& why);
    // Before the stored deal `pIskaID` replaces the deal on screen: Found to go
    // on with the load (also when no such deal is stored); CouldNotLook when
    // the file could not be read (`why` says so) or the deal on screen stays
    // (Cancel, or a failed save, which has said why: `why` empty).
    plat::db::Lookup mayReplace(const std::string& pIskaID, std::string& why);
    // What the pages hold, as the form shows it (the state compared for changes).
    std::string fingerprint() const;
    static std::string fingerprint(const IS2Data& a, const IS3Data& b, const IS4Data& c);
    // Every figure kept as it stands; else the first that is not is shown at its box.
    bool FiguresKept();
    bool WriteIska();
    void setCaption(const std::string& c);

    std::filesystem::path folder_;
    ShevFrame* frame_ = nullptr;
    std::unique_ptr<betterment::IS2> is2_;
    std::unique_ptr<betterment::IS3> is3_;
    std::unique_ptr<betterment::IS4> is4_;
    int current_ = 1;
    std::string caption_;
    std::string storedKey_;
    std::string storedVersion_;  // of the stored deal storedKey_, as read, saved or allowed to be replaced
    std::string kept_;  // fingerprint() of the deal as last loaded or saved
};

// The program-wide deal controller (made by the main window); null before.
ShevInput* gShevInput();
void setShevInput(ShevInput* s);

}  // namespace betterment
