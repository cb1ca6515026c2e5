// The return being edited: its nine input pages, the current page, moving
// between pages, opening a return from the yearly database, saving it there and
// printing the data pages.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "annual/frame/years/ConstVarnel.h"
#include "annual/frame/pages/Klaliim.h"
#include "annual/frame/pages/Nekudot.h"
#include "annual/frame/pages/Nikuim.h"
#include "taxreturn/pages/Pratim.h"
#include "annual/frame/pages/Pturot.h"
#include "annual/frame/pages/Rechush.h"
#include "annual/frame/pages/Tashlumim.h"
#include "annual/frame/pages/Yegia.h"
#include "annual/frame/pages/Zikuim.h"

namespace taxreturn {
class clsPrint;
}  // namespace taxreturn

namespace annual {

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

class NishumInput : public lib::PageHost {
public:
    // yearVarnel: the tax year of the build; the yearly database is
    // "D" & year & ".VLX" in the current folder.
    explicit NishumInput(int32_t yearVarnel);
    ~NishumInput() override;
    NishumInput(const NishumInput&) = delete;
    NishumInput& operator=(const NishumInput&) = delete;

    // The print engine of the running PrintNishum (null outside it).
    clsPrint* DPrinter() const { return printer_; }
    PrintJob* runningJob() const override;
    // The identity number of the open return (Pratim.IDM). In editing mode with
    // page 1 current, page 1's form is taken over first.
    std::string NishumID();

    annual::Pratim& Pratim() { return *pratim_; }
    annual::Yegia& Yegia() { return *yegia_; }
    annual::Rechush& Rechush() { return *rechush_; }
    annual::Pturot& Pturot() { return *pturot_; }
    annual::Nikuim& Nikuim() { return *nikuim_; }
    annual::Nekudot& Nekudot() { return *nekudot_; }
    annual::Zikuim& Zikuim() { return *zikuim_; }
    annual::Tashlumim& Tashlumim() { return *tashlumim_; }
    annual::Klaliim& Klaliim() { return *klaliim_; }
    const annual::Pratim& Pratim() const { return *pratim_; }
    const annual::Yegia& Yegia() const { return *yegia_; }
    const annual::Rechush& Rechush() const { return *rechush_; }
    const annual::Pturot& Pturot() const { return *pturot_; }
    const annual::Nikuim& Nikuim() const { return *nikuim_; }
    const annual::Nekudot& Nekudot() const { return *nekudot_; }
    const annual::Zikuim& Zikuim() const { return *zikuim_; }
    const annual::Tashlumim& Tashlumim() const { return *tashlumim_; }
    const annual::Klaliim& Klaliim() const { return *klaliim_; }

    // The current page on and off screen.
    void ShowScreen();
    // Takes the current page's form over and unloads it; false (and the page
    // stays) when the box with the focus or a page rule refuses a value.
    bool HideScreen();
    // Page Down (34) / Page Up (33): the next or previous page, no wrap-around.
    // Each call turns one page: a form hands every key press over once only.
    void FlipPage(int KeyCode);
    // Leaves the current page and shows page PageNo (1 to 9; else error 9).
    // False when the current page refuses to be left.
    bool GoPage(int PageNo);
    // Takes the current page's form over into its object (before computing).
    // False when a value is refused; the user has been told and the focus stays.
    bool Map2Var();
    // A new return after the user's consent (opens the template "NewInit").
    void NewNishum();
    // Loads the stored return ONishumID into the nine pages.
    void OpenNishum(const std::string& ONishumID);
    // Stores the open return and reports the outcome; true when it was stored.
    bool SaveNishum();
    // Prints the current page only, or all nine pages, as one print job.
    void PrintNishum(bool CurrPage);

    int16_t CurrentPage() const { return current_; }
    InputPage& Page(int pageNo) override;
    int32_t YearVarnel() const { return year_; }
    // The constants of the return's tax year (2019 or 2018).
    ConstVarnel Constants() const;

    // The yearly database: "D" & year & ".VLX" unless set otherwise.
    const std::filesystem::path& DBName() const { return dbName_; }
    void setDBName(std::filesystem::path p) { dbName_ = std::move(p); }
    // Whether opening a return tells the user of stored values it could not
    // read (a trial open on the side does not).
    void setReportUnreadable(bool on) { reportUnreadable_ = on; }

private:
    bool reportUnreadable_ = true;
    bool leaveCurrent(bool unload);
    bool editing() const;

    int32_t year_;
    std::filesystem::path dbName_;
    std::unique_ptr<annual::Pratim> pratim_;
    std::unique_ptr<annual::Yegia> yegia_;
    std::unique_ptr<annual::Rechush> rechush_;
    std::unique_ptr<annual::Pturot> pturot_;
    std::unique_ptr<annual::Nikuim> nikuim_;
    std::unique_ptr<annual::Nekudot> nekudot_;
    std::unique_ptr<annual::Zikuim> zikuim_;
    std::unique_ptr<annual::Tashlumim> tashlumim_;
    std::unique_ptr<annual::Klaliim> klaliim_;
    std::array<InputPage*, 9> pages_{};
    int16_t current_ = 1;
    clsPrint* printer_ = nullptr;
};

// The open return of the running program; the main window creates it at start-up.
extern NishumInput* gNishumInput;

// The return a page belongs to: its owner, or else the open return of the program.
NishumInput* returnOf(const InputPage& page);

}  // namespace annual
