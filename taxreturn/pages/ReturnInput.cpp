#include "taxreturn/pages/ReturnInput.h"

#include "taxreturn/pages/YearlyDb.h"
#include "taxreturn/print/clsPrint.h"
#include "platform/db/db.h"
#include "platform/sys/messages.h"

namespace taxreturn {

using plat::sys::Answer;
using plat::sys::Buttons;
using plat::sys::Icon;


namespace {
FrameHooks& hooks() {
    static FrameHooks h;
    return h;
}

const char* const kSaveTitle = "שמירת דו\"ח";
const char* const kFieldTitle = "סולרן";
const char* const kOpenTitle = "פתיחת דו\"ח";

constexpr int kPageDown = 34;
constexpr int kPageUp = 33;
}  // namespace

void setFrameHooks(FrameHooks h) { hooks() = std::move(h); }
const FrameHooks& frameHooks() { return hooks(); }

ReturnInput::ReturnInput(int32_t yearVarnel)
    : year_(yearVarnel), dbName_(yearlydb::FileName(yearVarnel)), pratim_(std::make_unique<taxreturn::Pratim>()) {
    setPages({pratim_.get()});
}

ReturnInput::~ReturnInput() = default;

void ReturnInput::setPages(std::vector<InputPage*> pages) {
    pages_ = std::move(pages);
    for (InputPage* p : pages_) p->setOwner(this);
}

PrintJob* ReturnInput::runningJob() const { return printer_; }

InputPage& ReturnInput::Page(int pageNo) {
    if (pageNo < 1 || pageNo > static_cast<int>(pages_.size())) plat::raise(plat::ErrSubscript);
    return *pages_[static_cast<size_t>(pageNo - 1)];
}

bool ReturnInput::editing() const {
    const auto& h = hooks();
    return h.editingMode ? h.editingMode() : true;
}

// Takes the current page's form over (and unloads it when asked). The box with
// the focus is checked first; a value refused by the check or by the page keeps
// the page on screen with the focus where it was.
bool ReturnInput::leaveCurrent(bool unload) {
    InputPage& p = Page(current_);
    PageForm* f = p.form();
    if (!f) return true;
    if (!f->runFocusedCheck()) return false;
    try {
        if (unload)
            p.HideScreen();
        else
            p.Map2Var();
    } catch (const PageRefused& e) {
        plat::sys::show(e.what(), kFieldTitle, Icon::Warning);
        return false;
    } catch (const plat::NumberedError& e) {
        // The box that holds the bad value gets the focus, and keeps it when
        // the page is shown again after the message.
        const auto* field = dynamic_cast<const FieldError*>(&e);
        if (field) f->setFocus(field->field());
        plat::sys::show("ערך לא חוקי בדף: " + errorText(e, current_), kFieldTitle, Icon::Warning);
        if (field && p.form()) p.form()->setFocus(field->field());
        return false;
    }
    return true;
}

std::string ReturnInput::NishumID() {
    if (editing() && current_ == 1) leaveCurrent(false);
    return pratim_->IDM;
}

void ReturnInput::ShowScreen() { Page(current_).ShowScreen(); }

bool ReturnInput::HideScreen() { return leaveCurrent(true); }

bool ReturnInput::Map2Var() { return leaveCurrent(false); }

void ReturnInput::FlipPage(int KeyCode) {
    if (KeyCode == kPageDown && current_ < static_cast<int>(pages_.size())) {
        if (!leaveCurrent(true)) return;
        ++current_;
        ShowScreen();
    } else if (KeyCode == kPageUp && current_ > 1) {
        if (!leaveCurrent(true)) return;
        --current_;
        ShowScreen();
    }
}

bool ReturnInput::GoPage(int PageNo) {
    if (PageNo < 1 || PageNo > static_cast<int>(pages_.size())) plat::raise(plat::ErrSubscript);
    if (!leaveCurrent(true)) return false;
    current_ = static_cast<int16_t>(PageNo);
    ShowScreen();
    return true;
}

void ReturnInput::NewNishum() {
    const Answer a = plat::sys::show("האם לפתוח דו\"ח חדש ?\n(הדו\"ח הנוכחי יסגר)", "פתיחת דו\"ח חדש",
                                     Icon::Question, Buttons::YesNo);
    if (a == Answer::Yes) OpenNishum(yearlydb::kTemplateId);
}

void ReturnInput::OpenNishum(const std::string& ONishumID) {
    UnreadableFields unreadable;
    // Another program that holds the file keeps the open waiting; when the wait
    // runs out the user chooses whether to try again, else the open fails.
    const bool opened = plat::db::runWhileBusy(
        [&] {
            yearlydb::Load(dbName_, ONishumID, [&](Row& rd, Row& rd1) {
                for (InputPage* p : pages_) {
                    unreadable.setPage(p->pageNo());
                    p->DB2Var(rd, rd1);
                }
            }, tables_);
        },
        kOpenTitle);
    if (!opened) throw plat::db::DbError(3218, "קובץ הנתונים תפוס על ידי תוכנה אחרת");
    // The template's key never becomes the return's identity number.
    if (ONishumID == yearlydb::kTemplateId) pratim_->IDM.clear();
    InputPage& cur = Page(current_);
    if (cur.isShown()) cur.Var2Map();
    if (!unreadable.entries().empty() && reportUnreadable_) {
        std::string text = "בדו\"ח יש ערכים שמורים שלא ניתן לקרוא; השדות האלה הושארו ריקים:";
        for (const auto& e : unreadable.entries())
            text += "\nדף " + std::to_string(e.page) + ", שדה " + e.field;
        text += "\nבשמירה הבאה יישמרו השדות כפי שהם מופיעים בדף.";
        plat::sys::show(text, kOpenTitle, Icon::Warning);
    }
}

bool ReturnInput::SaveNishum() {
    const auto failed = [this](const std::exception& e) {
        if (plat::db::isReadOnly(e)) {
            plat::sys::show(plat::db::kReadOnlyText, kSaveTitle, Icon::Critical);
            return false;
        }
        const auto* field = dynamic_cast<const FieldError*>(&e);
        PageForm* f = field ? Page(current_).form() : nullptr;
        if (f) f->setFocus(field->field());
        plat::sys::show("שגיאה בשמירת הדו\"ח: " + errorText(e, field ? current_ : 0) +
                            "\nנא ליצור קשר עם חברת ג.ט.ק.",
                        kSaveTitle, Icon::Critical);
        if (f && Page(current_).form() == f) f->setFocus(field->field());
        return false;
    };

    // The page on screen is taken over first; a value it cannot take (a date
    // box that holds no date, a total beyond the range of an amount) fails the
    // save like any other error, and the page keeps its figures.
    if (editing()) {
        InputPage& cur = Page(current_);
        try {
            if (cur.isShown()) cur.Map2Var();
        } catch (const std::exception& e) {
            return failed(e);
        }
    }

    // The key is stored trimmed in both tables (page 1 writes tblDetails' IDM
    // trimmed), so that the two rows of a return always belong together.
    const std::string id = plat::trim(pratim_->IDM);
    if (id.empty()) {
        if (hooks().backToEditing) hooks().backToEditing();
        GoPage(1);
        plat::sys::show("לא ניתן לשמור ללא מספר ת.ז.\nנא להזין ת.ז. ולשמור לאחר מכן", kSaveTitle, Icon::Warning);
        if (PageForm* f = pratim_->form()) f->setFocus("IDM");
        return false;
    }

    try {
        // Another program holding the file: wait (with the hourglass), then ask
        // whether to try again. Declining keeps the return on screen as it is.
        const bool saved = plat::db::runWhileBusy(
            [&] {
                yearlydb::Save(dbName_, id, [&](Row& rd, Row& rd1) {
                    for (InputPage* p : pages_) p->Var2DB(rd, rd1);
                }, tables_);
            },
            kSaveTitle);
        if (!saved) return false;
    } catch (const std::exception& e) {
        return failed(e);
    }
    plat::sys::show("הדו\"ח נשמר בהצלחה", kSaveTitle, Icon::Information);
    return true;
}

void ReturnInput::PrintNishum(bool CurrPage) {
    clsPrint P(clsPrint::Heading{pratim_->FirstNameM, pratim_->LastNameM, year_});
    struct Release {
        clsPrint*& slot;
        ~Release() { slot = nullptr; }
    } release{printer_};
    printer_ = &P;

    if (P.PrintHeader("") < 0) return;
    P.NextLine(1);
    if (CurrPage) {
        Page(current_).PrintScreen();
    } else {
        const int last = static_cast<int>(pages_.size());
        for (int i = 1; i <= last; ++i) {
            Page(i).PrintScreen();
            if (i < last) P.NextLine(3);
        }
    }
    P.PrintEndPage(true);
}

}  // namespace taxreturn
