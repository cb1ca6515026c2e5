// The return being edited, as the return programs share it: its input pages in
// their slots, the current page, moving between pages, opening a return from
// the yearly database, saving it there in one transaction and printing the
// data pages. Each program's return class owns its pages and puts them in the
// slots; page 1 is always the personal details page.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <vector>

#include "taxreturn/pages/Pratim.h"
#include "taxreturn/pages/YearlyDb.h"

namespace taxreturn {

class clsPrint;

// What the return needs of the main window; registered by the window layer.
// Without hooks the return behaves as in editing mode with no window.
struct FrameHooks {
    // True while the input pages are on screen (the menu mnuCalc is visible).
    std::function<bool()> editingMode;
    // Back to editing from the result pages (the main window's mnuEditBack_Click).
    std::function<void()> backToEditing;
};
void setFrameHooks(FrameHooks hooks);
const FrameHooks& frameHooks();

class ReturnInput : public lib::PageHost {
public:
    // yearVarnel: the tax year of the return; the yearly database is
    // "D" & year & ".VLX" in the current folder.
    explicit ReturnInput(int32_t yearVarnel);
    ~ReturnInput() override;
    ReturnInput(const ReturnInput&) = delete;
    ReturnInput& operator=(const ReturnInput&) = delete;

    // The print engine of the running PrintNishum (null outside it).
    clsPrint* DPrinter() const { return printer_; }
    PrintJob* runningJob() const override;
    // The identity number of the open return (Pratim.IDM). In editing mode with
    // page 1 current, page 1's form is taken over first.
    std::string NishumID();

    taxreturn::Pratim& Pratim() { return *pratim_; }
    const taxreturn::Pratim& Pratim() const { return *pratim_; }

    // The current page on and off screen.
    void ShowScreen();
    // Takes the current page's form over and unloads it; false (and the page
    // stays) when the box with the focus or a page rule refuses a value.
    bool HideScreen();
    // Page Down (34) / Page Up (33): the next or previous page, no wrap-around.
    // Each call turns one page: a form hands every key press over once only.
    void FlipPage(int KeyCode);
    // Leaves the current page and shows page PageNo (1 to the last; else error 9).
    // False when the current page refuses to be left.
    bool GoPage(int PageNo);
    // Takes the current page's form over into its object (before computing).
    // False when a value is refused; the user has been told and the focus stays.
    bool Map2Var();
    // A new return after the user's consent (opens the template "NewInit").
    void NewNishum();
    // Reads the stored return ONishumID into the pages, whole or not at all
    // (the number compared as lib::caseKey compares keys: "123 " is "123").
    // Found: the pages hold it. Absent: no return is stored under that number.
    // CouldNotLook: the file is held by another program and the user chose not
    // to wait, or it is missing, damaged or unreadable, or a stored value of the
    // return cannot be read (one its box cannot show and give back as stored),
    // or the pages failed while taking it over; lookFailure() says why, in
    // Hebrew. Only Found changes a page: a failure after the first page took
    // its values puts every page, and the form on screen, back as they were. (The template's values that cannot be read are left empty
    // and reported, as a new return starts from them and overwrites nothing.)
    plat::db::Lookup LoadNishum(const std::string& ONishumID);
    // Loads the stored return ONishumID into the pages; a return that is not
    // read raises (3021 when none is stored under that number; otherwise the
    // error, its description in Hebrew) and changes no page.
    void OpenNishum(const std::string& ONishumID);
    // Opens the stored return `id` (or the template "NewInit"). A return that
    // is not in the database, or a database that cannot be read, changes no page:
    // the user is told in Hebrew and the return on screen stays. False then.
    bool OpenReturn(const std::string& id);
    // Why the last look-up could not read the stored return (Hebrew).
    struct LookFailure {
        int number = 0;
        std::string text;
    };
    const LookFailure& lookFailure() const { return lookFailure_; }
    // Stores the open return under its identity number without the blanks and
    // tabs around it, in place of the rows stored under any spelling of that
    // number; reports the outcome; true when it was stored. The save looks at
    // what is stored under the number inside its write transaction, and a
    // stored return other than the one the pages were read from or last saved
    // (under another number, another spelling of this one, or saved by another
    // program meanwhile) is never replaced unseen: while it cannot be read the
    // save is refused, and when it can the user is asked first (No being the
    // default). The template's key is taken only as it is spelt ("NewInit"):
    // another spelling of it is refused as a return's number.
    bool SaveNishum();
    // Prints the current page only, or all the pages, as one print job.
    void PrintNishum(bool CurrPage);

    int16_t CurrentPage() const { return current_; }
    InputPage& Page(int pageNo) override;
    int32_t YearVarnel() const { return year_; }

    // The yearly database: "D" & year & ".VLX" unless set otherwise.
    const std::filesystem::path& DBName() const { return dbName_; }
    void setDBName(std::filesystem::path p) { dbName_ = std::move(p); }
    // The tables the return is stored in (a program that keeps a return in one
    // row sets no second table).
    const yearlydb::Tables& tables() const { return tables_; }
    void setTables(yearlydb::Tables t) { tables_ = std::move(t); }
    // A new return of the same program and year, for reading a stored return
    // on the side (never shown).
    virtual std::unique_ptr<ReturnInput> makeTrial() const = 0;

    // Whether opening a return tells the user of stored values it could not
    // read (a trial open on the side does not).
    void setReportUnreadable(bool on) { reportUnreadable_ = on; }

protected:
    // The program's pages in their slots, page 1 (this return's Pratim) first.
    void setPages(std::vector<InputPage*> pages);

private:
    // Reads the stored return `id` on the side; with `apply`, into the pages too
    // once the whole return has been read.
    plat::db::Lookup look(const std::string& id, bool apply);

    bool reportUnreadable_ = true;
    LookFailure lookFailure_;
    // The identity number of the stored return the pages were last read from,
    // saved to or allowed to replace (lib::caseKey), and the version of it
    // (lib/CaseVersion.h); both empty for a new return.
    std::string storedKey_;
    std::string storedVersion_;
    bool leaveCurrent(bool unload);
    bool editing() const;

    int32_t year_;
    std::filesystem::path dbName_;
    yearlydb::Tables tables_;
    std::unique_ptr<taxreturn::Pratim> pratim_;
    std::vector<InputPage*> pages_;
    int16_t current_ = 1;
    clsPrint* printer_ = nullptr;
};

}  // namespace taxreturn
