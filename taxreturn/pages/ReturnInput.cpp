#include "taxreturn/pages/ReturnInput.h"

#include "taxreturn/pages/YearlyDb.h"
#include "taxreturn/print/clsPrint.h"
#include "lib/CaseKey.h"
#include "lib/CaseVersion.h"
#include "lib/FileFault.h"
#include "platform/db/db.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "platform/sys/path_text.h"

#include <cctype>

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
// How the save's messages call a return.
const lib::CaseWord kReturnWord{"דו\"ח"};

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
        // A total beyond the largest amount: the keyboard stays in the box the
        // user was in, entered for the correction.
        const std::string text = e.what();
        f->refuse({}, [&] { plat::sys::show(text, kFieldTitle, Icon::Warning); });
        return false;
    } catch (const plat::NumberedError& e) {
        // The box that holds the bad value is refused: the keyboard goes
        // there, and is there when the message closes.
        const auto* field = dynamic_cast<const FieldError*>(&e);
        const std::string text = "ערך לא חוקי בדף: " + errorText(e, current_);
        f->refuse(field ? std::string_view(field->field()) : std::string_view(),
                  [&] { plat::sys::show(text, kFieldTitle, Icon::Warning); });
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

namespace {
// The fields whose stored values cannot be read, each by its page and its box
// as the page's form names it; a field the form does not name, by its number
// as the official form has it ("N150").
std::string unreadableText(const UnreadableFields& unreadable, ReturnInput& pages) {
    std::string text;
    for (const auto& e : unreadable.entries()) {
        text += "\nדף " + std::to_string(e.page);
        const std::string& f = e.field;
        std::string box = pages.Page(e.page).boxLabel(f);
        if (box.empty() && f.size() > 1 && f[0] == 'N' && std::isdigit(static_cast<unsigned char>(f[1])))
            box = "שדה " + f.substr(1);
        if (!box.empty()) text += ", " + box;
    }
    return text;
}
}  // namespace

plat::db::Lookup ReturnInput::look(const std::string& id, bool apply) {
    using plat::db::Lookup;
    lookFailure_ = {};
    const bool isTemplate = id == yearlydb::kTemplateId;
    // Every page reads the stored rows on the side first: a value that cannot
    // be read, or a failure halfway, leaves the pages of this return as they were.
    const std::unique_ptr<ReturnInput> side = makeTrial();
    side->setDBName(dbName_);
    side->setTables(tables_);
    UnreadableFields unreadable;
    bool found = false;    // the file holds the return: its rows were read
    std::string version;   // of the stored return, as read
    // What the pages of this return held, put back when they cannot take the
    // return over whole (a failure while they read it, or while the page on
    // screen shows it).
    std::vector<std::function<void()>> before;
    bool taking = false;
    const auto putBack = [&] {
        if (!taking) return;
        for (auto& back : before) back();
        taking = false;
        InputPage& cur = Page(current_);
        try {
            if (cur.isShown()) cur.Var2Map();
        } catch (...) {
            // The form shows what it could; the page holds the return it had.
        }
    };
    try {
        // Another program that holds the file keeps the look-up waiting; when
        // the wait runs out the user chooses whether to try again.
        const bool looked = plat::db::runWhileBusy(
            [&] {
                yearlydb::Load(dbName_, id, [&](Row& rd, Row& rd1) {
                    found = true;
                    unreadable = {};
                    for (InputPage* p : side->pages_) unreadable.add(p->pageNo(), p->DB2Var(rd, rd1));
                    if (!apply || (!isTemplate && !unreadable.empty())) return;
                    before.clear();
                    for (InputPage* p : pages_) before.push_back(p->restorePoint());
                    taking = true;
                    UnreadableFields again;  // the same as on the side, told once
                    for (InputPage* p : pages_) again.add(p->pageNo(), p->DB2Var(rd, rd1));
                }, tables_, apply ? &version : nullptr);
            },
            kOpenTitle);
        if (!looked) {
            lookFailure_ = {3218, "קובץ הנתונים תפוס על ידי תוכנה אחרת"};
            return Lookup::CouldNotLook;
        }
        if (taking) {
            // The template's key never becomes the return's identity number.
            if (isTemplate) pratim_->IDM.clear();
            InputPage& cur = Page(current_);
            if (cur.isShown()) cur.Var2Map();
        }
    } catch (const plat::NumberedError& e) {
        putBack();
        if (e.number() == 3021 && !found) return Lookup::Absent;  // no current record: no such return
        lookFailure_ = {e.number(), lib::fileFault(e)};
        return Lookup::CouldNotLook;
    } catch (const std::exception& e) {
        putBack();
        lookFailure_ = {3000, plat::sys::describe(e)};
        return Lookup::CouldNotLook;
    } catch (...) {
        putBack();
        lookFailure_ = {3000, "שגיאה בקריאת הדו\"ח"};
        return Lookup::CouldNotLook;
    }
    if (!unreadable.empty() && !isTemplate) {
        lookFailure_ = {13, "בדו\"ח השמור יש ערכים שלא ניתן לקרוא:" + unreadableText(unreadable, *side)};
        return Lookup::CouldNotLook;
    }
    if (!apply) return Lookup::Found;

    storedKey_ = isTemplate ? std::string() : lib::caseKey(pratim_->IDM);
    storedVersion_ = isTemplate ? std::string() : version;
    if (!unreadable.empty() && reportUnreadable_) {
        plat::sys::show("בדו\"ח יש ערכים שמורים שלא ניתן לקרוא; השדות האלה הושארו ריקים:" +
                            unreadableText(unreadable, *side),
                        kOpenTitle, Icon::Warning);
    }
    return Lookup::Found;
}

plat::db::Lookup ReturnInput::LoadNishum(const std::string& ONishumID) { return look(ONishumID, true); }

void ReturnInput::OpenNishum(const std::string& ONishumID) {
    switch (LoadNishum(ONishumID)) {
    case plat::db::Lookup::Found: return;
    case plat::db::Lookup::Absent:
        throw plat::db::DbError(3021, lib::onFileText(dbName_, ONishumID == yearlydb::kTemplateId
                                                              ? std::string("חסר הדו\"ח הריק (") + yearlydb::kTemplateId + ")"
                                                              : "הדו\"ח של ת.ז. " + ONishumID + " לא נמצא"));
    case plat::db::Lookup::CouldNotLook:
        throw plat::db::DbError(lookFailure_.number, lib::onFileText(dbName_, lookFailure_.text));
    }
}

bool ReturnInput::OpenReturn(const std::string& id) {
    const plat::db::Lookup found = LoadNishum(id);
    if (found == plat::db::Lookup::Found) return true;
    const std::string text =
        found == plat::db::Lookup::Absent
            ? (id == yearlydb::kTemplateId ? std::string("בקובץ הנתונים חסר הדו\"ח הריק (NewInit); לא נפתח דו\"ח חדש.")
                                           : "הדו\"ח של ת.ז. " + id + " לא נמצא בקובץ הנתונים.")
            : "לא ניתן לפתוח את הדו\"ח: " + plat::sys::isolatedPath(dbName_.filename()) + ": " + lookFailure_.text;
    plat::sys::show(text + "\nהדו\"ח שעל המסך נשאר כפי שהיה.", kOpenTitle, Icon::Warning);
    return false;
}

bool ReturnInput::SaveNishum() {
    const auto failed = [this](const std::exception& e) {
        if (plat::db::isReadOnly(e)) {
            plat::sys::show(plat::db::readOnlyText(e), kSaveTitle, Icon::Critical);
            return false;
        }
        const auto* field = dynamic_cast<const FieldError*>(&e);
        PageForm* f = field ? Page(current_).form() : nullptr;
        const std::string text = "שגיאה בשמירת הדו\"ח: " + errorText(e, field ? current_ : 0) +
                                 "\nנא ליצור קשר עם חברת ג.ט.ק.";
        const auto tell = [&] { plat::sys::show(text, kSaveTitle, Icon::Critical); };
        // A box that holds what cannot be saved is refused like any bad value.
        if (f)
            f->refuse(field->field(), tell);
        else
            tell();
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

    // The key is stored trimmed of the blanks and tabs around it in both
    // tables, so that the two rows of a return always belong together.
    const std::string id = lib::caseKey(pratim_->IDM);
    if (id.empty()) {
        if (hooks().backToEditing) hooks().backToEditing();
        GoPage(1);
        plat::sys::show("לא ניתן לשמור ללא מספר ת.ז.\nנא להזין ת.ז. ולשמור לאחר מכן", kSaveTitle, Icon::Warning);
        if (PageForm* f = pratim_->form()) f->setFocus("IDM");
        return false;
    }

    // The template is replaced only under its very key: another spelling of
    // it is no return's number.
    if (lib::sameCaseKey(id, yearlydb::kTemplateId) && pratim_->IDM != yearlydb::kTemplateId) {
        if (hooks().backToEditing) hooks().backToEditing();
        GoPage(1);
        plat::sys::show("ת.ז. " + pratim_->IDM + " שמורה לנתוני הדו\"ח החדש (" + yearlydb::kTemplateId +
                            "), ולכן הדו\"ח לא נשמר.\nנא להזין ת.ז. אחרת ולשמור לאחר מכן",
                        kSaveTitle, Icon::Warning);
        if (PageForm* f = pratim_->form()) f->setFocus("IDM");
        return false;
    }

    // A stored return other than the one the pages were read from is never
    // replaced while it cannot be read, nor without the user's word. Every
    // spelling of the number the file holds is read first, then the user asked.
    const auto allowed = [&](const lib::SaveTry& found) {
        std::vector<std::string> keys;
        try {
            if (!plat::db::runWhileBusy([&] { keys = yearlydb::StoredKeys(dbName_, id, tables_); }, kSaveTitle))
                return false;
        } catch (const std::exception& e) {
            return failed(e);
        }
        for (const std::string& k : keys) {
            if (look(k, false) != plat::db::Lookup::CouldNotLook) continue;
            plat::sys::show("לא ניתן לקרוא את הדו\"ח השמור של ת.ז. " + id + ": " + lookFailure_.text +
                                "\nהדו\"ח לא נשמר, כדי שהדו\"ח השמור לא יוחלף בלי שנקרא.",
                            kSaveTitle, Icon::Warning);
            return false;
        }
        return lib::askToReplace(kReturnWord, "של ת.ז. " + id, kSaveTitle, found);
    };
    const auto attempt = [&](const std::string& replaces) {
        lib::SaveTry r;
        try {
            // Another program holding the file: wait (with the hourglass), then
            // ask whether to try again. Declining keeps the return on screen as it is.
            if (!plat::db::runWhileBusy(
                    [&] {
                        r = yearlydb::Save(dbName_, id, replaces, [&](Row& rd, Row& rd1) {
                            for (InputPage* p : pages_) p->Var2DB(rd, rd1);
                        }, tables_);
                    },
                    kSaveTitle))
                r = {};
        } catch (const std::exception& e) {
            failed(e);
            r = {};
        }
        return r;
    };
    const lib::SaveTry saved =
        lib::saveAsking(lib::sameCaseKey(id, storedKey_) ? storedVersion_ : std::string(), attempt, allowed);
    if (saved.state != lib::SaveTry::State::Saved) return false;
    storedKey_ = id;
    storedVersion_ = saved.version;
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
    P.setDocument(CurrPage ? "נתוני הדו\u05F4ח עמוד " + std::to_string(current_) : std::string("נתוני הדו\u05F4ח"));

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
