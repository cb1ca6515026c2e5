#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/pages/ShevPrint.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "betterment/deal/pages/DealBoxes.h"
#include "betterment/deal/pages/DealValues.h"
#include "betterment/deal/pages/ShevDb.h"
#include "lib/CaseKey.h"
#include "lib/CaseVersion.h"
#include "lib/mdlScrMain.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"

namespace betterment {

namespace db = plat::db;
using plat::sys::Icon;

namespace {
ShevInput*& global() {
    static ShevInput* g = nullptr;
    return g;
}

std::string describe(const std::exception& e) { return plat::sys::describe(e); }

// The boxes whose stored values could not be read, a line each (once).
std::string UnreadableBoxes(const lib::Unreadable& unreadable) {
    std::string text;
    std::vector<std::string> named;
    for (const std::string& f : unreadable.fields()) {
        const std::string box = DealBoxName(f);
        const std::string line = box.empty() ? std::string("שדה שאינו מוצג בעיסקה") : box;
        if (std::find(named.begin(), named.end(), line) != named.end()) continue;
        named.push_back(line);
        text += "\r\n" + line;
    }
    return text;
}

// A stored deal is found under its number with or without blanks and tabs
// around it (an older file may hold "k1 "), bound as lib::caseKey gives it.
std::string keyMatch() { return "WHERE " + lib::caseKeyIs("S2_ISKA_ID"); }

// Of several spellings of a number, the one asked for (?2) comes first, then
// the one without blanks (?1), then the last stored.
constexpr const char* kAskedFirst =
    " ORDER BY (S2_ISKA_ID = ?2 COLLATE BINARY) DESC, (S2_ISKA_ID = ?1 COLLATE BINARY) DESC, rowid DESC";

// The version of what is stored under a number, any spelling of it: the
// deal's row and its deductions; empty when no deal is.
std::string dealVersion(db::Database& d, const std::string& key) {
    const db::Params k{plat::Variant(key)};
    if (d.scalar("SELECT 1 FROM tblMainDetails " + keyMatch() + " LIMIT 1", k).isNull()) return {};
    return lib::rowsVersion(d, "tblMainDetails", lib::caseKeyIs("S2_ISKA_ID"), k) +
           lib::rowsVersion(d, "tblNikuim", lib::caseKeyIs("S2_ISKA_ID"), k);
}

// A stored deal as one read took it: the pages' values, the values that
// cannot be read, and the version read. Where the file holds the number under
// several spellings, the one asked for is read (else the first), with its own
// deductions, and its version is of those rows only: a save over the other
// spellings asks first.
struct DealRead {
    bool found = false;
    IS2Data a;
    IS3Data b;
    IS4Data c;
    lib::Unreadable unreadable;
    std::string version;
};

DealRead readDeal(db::Database& d, const std::string& asked) {
    DealRead r;
    const std::string key = lib::caseKey(asked);
    const db::Params params{plat::Variant(key), plat::Variant(asked)};
    const std::vector<StoredRow> rows =
        ReadStoredRows(d, "tblMainDetails", DealRowColumns(), keyMatch() + kAskedFirst, params);
    r.found = !rows.empty();
    if (!r.found) return r;
    // A value the boxes cannot take reads as none and is named.
    const StoredRow& row = rows.front();
    for (const std::string& column : row.unreadable) r.unreadable.add(column);
    r.unreadable.add(betterment::DB2Var(r.a, row.values));
    r.unreadable.add(betterment::DB2Var(r.b, row.values, d));
    r.unreadable.add(betterment::DB2Var(r.c, row.values));
    if (rows.size() == 1) {
        r.version = dealVersion(d, key);
    } else {
        const plat::Variant rowid =
            d.scalar("SELECT rowid FROM tblMainDetails " + keyMatch() + kAskedFirst + " LIMIT 1", params);
        r.version = lib::rowsVersion(d, "tblMainDetails", "rowid = ?", {rowid}) +
                    lib::rowsVersion(d, "tblNikuim", "S2_ISKA_ID = ?", {row.values.get("S2_ISKA_ID")});
    }
    return r;
}

// What the user is told when the file could not be read.
constexpr const char* kCouldNotRead = "לא ניתן לקרוא את העיסקה מקובץ הנתונים.";
std::string couldNotRead(const std::exception& e) { return std::string(kCouldNotRead) + "\r\n" + ErrorLine(e); }

constexpr const char* kSaveTitle = "שמירת עיסקה";
// How the save's messages call a deal.
const lib::CaseWord kDealWord{"עיסקה", /*feminine=*/true};
// What the user is told when a save failed for a reason nowhere foreseen.
constexpr const char* kSaveProblem = "בעיה בשמירת עיסקה, אנא פנה לג.ט.ק.";
constexpr const char* kOpenTitle = "פתיחת עיסקה";
}  // namespace

ShevInput* gShevInput() { return global(); }

bool ShevInput::SameKey(std::string_view a, std::string_view b) { return lib::sameCaseKey(a, b); }
void setShevInput(ShevInput* s) { global() = s; }

ShevInput::ShevInput(std::filesystem::path folder)
    : folder_(std::move(folder)),
      is2_(std::make_unique<betterment::IS2>()),
      is3_(std::make_unique<betterment::IS3>()),
      is4_(std::make_unique<betterment::IS4>()) {
    kept_ = fingerprint();
}

ShevInput::~ShevInput() {
    if (global() == this) global() = nullptr;
}

ShevPage& ShevInput::Page(int pageNo) {
    switch (pageNo) {
    case 1: return *is2_;
    case 2: return *is3_;
    case 3: return *is4_;
    default: plat::raise(plat::ErrSubscript);
    }
}

std::string ShevInput::IskaID() {
    if (current_ == 1) is2_->Map2Var();
    return is2_->S2_ISKA_ID;
}

void ShevInput::GoPage(int PageNo) {
    try {
        if (current_ != -1) Page(current_).HideScreen();
        current_ = PageNo;
        if (PageNo != -1) Page(PageNo).ShowScreen();
        if (frame_) frame_->pressPageButton(PageNo);
    } catch (const lib::FieldError& e) {
        // A box whose value the page cannot take: the page stays, the box is refused.
        refuseBox(e, "מעבר עמוד");
    } catch (const std::exception&) {
        plat::sys::msgBox("בעיה במעבר עמוד,\r\nבדוק תקינות הנתונים בעמוד זה", "מעבר עמוד", Icon::Critical);
    }
}

void ShevInput::FlipPage(int keyCode) {
    if (keyCode == 34 && current_ >= 1 && current_ < 3)
        GoPage(current_ + 1);
    else if (keyCode == 33 && current_ > 1)
        GoPage(current_ - 1);
}

void ShevInput::Map2Var() {
    if (current_ != -1) Page(current_).Map2Var();
}

// A page's read names a box by the column it shows ("S2_S_DATE",
// "S4_PHAT_SUM_2", "S3_N_DATE(12)"): the refusal names the box as the page
// shows it, and is given at that box, its tab and its row brought into sight.
void ShevInput::refuseBox(const lib::FieldError& e, const std::string& title) {
    const std::string named = DealBoxName(e.field());
    const std::string text =
        "ערך לא חוקי בדף: " + (named.empty() ? lib::errorText(e, current_) : named + ": " + describe(e));
    ShowInputError(e.field(), text, title);
}

std::string ShevInput::controlInSight(std::string_view field) {
    if (!FindDealBox(field) || current_ == -1) return std::string(field);
    return Page(current_).boxInSight(field);
}

bool ShevInput::takePage(const std::string& title) { return focusedStands() && mapRefusing(title); }

bool ShevInput::focusedStands() {
    if (current_ == -1) return true;
    lib::PageForm* f = Page(current_).form();
    return !f || f->runFocusedCheck();
}

bool ShevInput::mapRefusing(const std::string& title) {
    try {
        Map2Var();
    } catch (const lib::FieldError& e) {
        refuseBox(e, title);
        return false;
    }
    return true;
}

int ShevInput::CaptionYear() { return 2000 + lib::appVersion().major; }

void ShevInput::setCaption(const std::string& c) {
    caption_ = c;
    if (frame_) frame_->setCaption(c);
}

bool ShevInput::LoadIska(const std::string& pIskaID, std::string* why) {
    std::string text;
    db::Lookup r = db::Lookup::CouldNotLook;
    try {
        r = load(pIskaID, text);
    } catch (const std::exception& e) {
        text = couldNotRead(e);
    }
    if (why) *why = std::move(text);
    return r == db::Lookup::Found;
}

// Whatever fails on the way (a thrown error included) is told and leaves the
// deal on screen as it was: an open never ends the program.
db::Lookup ShevInput::replaceWith(const std::string& pIskaID, std::string& why) {
    try {
        db::Lookup r = mayReplace(pIskaID, why);
        if (r == db::Lookup::Found) r = load(pIskaID, why);
        return r;
    } catch (const std::exception& e) {
        why = couldNotRead(e);
    } catch (...) {
        why = kCouldNotRead;
    }
    return db::Lookup::CouldNotLook;
}

db::Lookup ShevInput::OpenIska(const std::string& pIskaID) {
    std::string why;
    const db::Lookup r = replaceWith(pIskaID, why);
    if (r != db::Lookup::Found && !why.empty()) plat::sys::msgBox(why, kOpenTitle, Icon::Warning);
    return r;
}

db::Lookup ShevInput::LookIska(const std::string& pIskaID) {
    std::string why;
    const db::Lookup r = replaceWith(pIskaID, why);
    if (r == db::Lookup::CouldNotLook && !why.empty()) plat::sys::msgBox(why, kOpenTitle, Icon::Warning);
    return r;
}

// One read of the file: the deal's row and its deduction rows as one version
// of the file. "Could not look" is never taken for "no such deal".
db::Lookup ShevInput::load(const std::string& pIskaID, std::string& why) {
    const std::string key = lib::caseKey(pIskaID);
    DealRead read;
    const auto failed = [&](db::Lookup r, std::string text) {
        why = std::move(text);
        return r;
    };
    try {
        // Another program saving meanwhile keeps the read waiting; when the
        // wait runs out the user chooses whether to try again.
        const bool looked = db::runWhileBusy(
            [&] {
                read = {};  // a second try starts afresh
                db::Database d = OpenDeals(folder_);
                DealDatabaseScope scope(d);
                db::ReadTransaction reading(d);
                read = readDeal(d, pIskaID);
            },
            kOpenTitle);
        if (!looked)
            return failed(db::Lookup::CouldNotLook, "קובץ הנתונים תפוס על ידי תוכנה אחרת, ולכן העיסקה לא נפתחה.");
    } catch (const std::exception& e) {
        return failed(db::Lookup::CouldNotLook, couldNotRead(e));
    }
    IS2Data& a = read.a;
    IS3Data& b = read.b;
    IS4Data& c = read.c;
    const lib::Unreadable& unreadable = read.unreadable;
    if (!read.found)
        return failed(db::Lookup::Absent, SameKey(key, kDefaultsDealId)
                          ? "בקובץ הנתונים חסרים נתוני ברירת המחדל של עיסקה חדשה."
                          : "העיסקה " + key + " אינה שמורה עוד בקובץ הנתונים (ייתכן שנמחקה בתוכנה אחרת).");
    // A stored deal is opened whole or not at all: one with a value that
    // cannot be read stays in the file as it is, and the screen keeps its deal.
    // The values a new deal starts with are taken without the ones that cannot
    // be read, and the user is told which boxes were left empty.
    const bool defaults = SameKey(a.S2_ISKA_ID, kDefaultsDealId);
    if (!unreadable.empty() && !defaults)
        return failed(db::Lookup::CouldNotLook,
                      "העיסקה " + key + " לא נפתחה: יש בה ערכים שמורים שלא ניתן לקרוא:" + UnreadableBoxes(unreadable));
    // The number is shown, and saved again, without the blanks around it.
    a.S2_ISKA_ID = defaults ? std::string() : lib::caseKey(a.S2_ISKA_ID);
    std::string keptNext;
    try {
        keptNext = fingerprint(a, b, c);
    } catch (const std::exception& e) {
        return failed(db::Lookup::CouldNotLook, couldNotRead(e));
    }
    if (!unreadable.empty())
        plat::sys::msgBox("בנתוני ברירת המחדל של עיסקה חדשה יש ערכים שמורים שלא ניתן לקרוא; השדות האלה הושארו "
                          "ריקים:" + UnreadableBoxes(unreadable),
                          "עיסקה חדשה", Icon::Warning);
    // All of the deal was read: only now do the pages take it over.
    storedKey_ = a.S2_ISKA_ID;
    storedVersion_ = defaults ? std::string() : std::move(read.version);
    static_cast<IS2Data&>(*is2_) = std::move(a);
    static_cast<IS3Data&>(*is3_) = std::move(b);
    static_cast<IS4Data&>(*is4_) = std::move(c);
    kept_ = std::move(keptNext);
    for (int p = 1; p <= 3; ++p) Page(p).ruledTexts().clear();
    try {
        if (current_ != -1) Page(current_).Var2Map();
    } catch (const std::exception&) {
    }
    std::string cap = "ג.ט.ק. חישוב מס שבח " + std::to_string(CaptionYear());
    if (!is2_->S2_ISKA_NAME.empty()) cap += " - " + is2_->S2_ISKA_NAME;
    setCaption(cap);
    return db::Lookup::Found;
}

// A failure nowhere foreseen is told, and nothing was stored: the write is one
// transaction, and nothing after its commit can fail.
bool ShevInput::SaveIska() {
    try {
        return save();
    } catch (const std::exception& e) {
        plat::sys::msgBox(std::string(kSaveProblem) + "\r\n" + ErrorLine(e), kSaveTitle, Icon::Critical);
    } catch (...) {
        plat::sys::msgBox(kSaveProblem, kSaveTitle, Icon::Critical);
    }
    return false;
}

bool ShevInput::save() {
    // A box whose value cannot be taken is refused at the box, and nothing is
    // saved (a question answered Yes keeps the deal on screen).
    const bool editing = !frame_ || frame_->editing();
    if (editing && !focusedStands()) return false;
    if (current_ == 1) is2_->CalcS2_B_RATE();
    if (editing && !mapRefusing(kSaveTitle)) return false;
    // One key everywhere: the number is kept without blanks and tabs around
    // it, so that the save, its delete and the look-ups meet the same rows.
    is2_->S2_ISKA_ID = lib::caseKey(is2_->S2_ISKA_ID);
    if (is2_->S2_ISKA_ID.empty()) {
        const std::string msg = "מספר עיסקה הוא שדה חובה, נא הזן נתון זה";
        if (frame_)
            frame_->markWithMsg("sS2_ISKA_ID", msg, kSaveTitle);
        else
            plat::sys::msgBox(msg, kSaveTitle, Icon::Warning);
        return false;
    }
    if (SameKey(is2_->S2_ISKA_ID, kDefaultsDealId)) {
        const std::string msg = "מספר עיסקה זה שמור לנתוני עיסקה חדשה, נא הזן מספר אחר";
        if (frame_)
            frame_->markWithMsg("sS2_ISKA_ID", msg, kSaveTitle);
        else
            plat::sys::msgBox(msg, kSaveTitle, Icon::Warning);
        return false;
    }
    if (!FiguresKept()) return false;
    return WriteIska();
}

// The deal's stored rows are replaced in one transaction: a failure anywhere
// leaves the rows stored before as they were. Rows stored under the deal's
// number with blanks around it (by an older file) are the deal's own and go
// with the rest. While another program holds the file the save waits, then
// asks whether to try again; declining saves nothing. The save looks at what
// is stored under the number in the same transaction, and writes only when
// what is stored is the version the pages were read from, last saved or were
// allowed to replace (no deal, for a number the pages never read). Any other (a
// number typed while the file could not be read, a deal saved by another
// program meanwhile, another spelling of the number beside the one opened) is
// never replaced while it cannot be read, nor without the user's word; a deal
// read and deleted since is not stored again without it either.
bool ShevInput::WriteIska() {
    const std::string key = is2_->S2_ISKA_ID;
    lib::Unreadable unreadable;  // of the deal found
    const auto attempt = [&](const std::string& replaces) {
        lib::SaveTry r;
        try {
            const bool tried = db::runWhileBusy(
                [&] {
                    r = {};
                    unreadable = {};
                    db::Database d = OpenDeals(folder_);
                    DealDatabaseScope scope(d);
                    const plat::Variant id(key);
                    db::Transaction t(d);
                    if (std::string found = dealVersion(d, key); !lib::mayReplace(found, replaces)) {
                        // Every spelling the file holds is read, to know whether it may go.
                        std::vector<std::string> spellings;
                        for (auto rs = d.openRecordset("SELECT S2_ISKA_ID FROM tblMainDetails " + keyMatch(), {id});
                             !rs.eof(); rs.moveNext())
                            spellings.push_back(rs.field(0).toString());
                        for (const std::string& spelt : spellings) unreadable.add(readDeal(d, spelt).unreadable);
                        r = {lib::SaveTry::State::Differs, std::move(found)};
                        return;  // nothing written: the transaction is rolled back
                    }
                    d.execute("DELETE FROM tblMainDetails " + keyMatch(), {id});
                    d.execute("DELETE FROM tblNikuim " + keyMatch(), {id});
                    db::Recordset rs = d.openRecordset("SELECT * FROM tblMainDetails WHERE 0");
                    rs.addNew();
                    is2_->Var2DB(rs);
                    is3_->Var2DB(rs);
                    is4_->Var2DB(rs);
                    rs.update();
                    std::string now = dealVersion(d, key);
                    t.commit();
                    r = {lib::SaveTry::State::Saved, std::move(now)};
                },
                kSaveTitle);
            if (!tried) r = {};
        } catch (const PageWriteReported&) {
            r = {};  // the page has said what to mend
        } catch (const std::exception& e) {
            if (db::isReadOnly(e))
                plat::sys::msgBox(db::readOnlyText(e), kSaveTitle, Icon::Critical);
            else
                plat::sys::msgBox(std::string(kSaveProblem) + "\r\n" + ErrorLine(e), kSaveTitle, Icon::Critical);
            r = {};
        }
        return r;
    };
    const auto allowed = [&](const lib::SaveTry& found) {
        if (unreadable.empty()) return lib::askToReplace(kDealWord, "מספר " + key, kSaveTitle, found);
        const std::string msg = "עיסקה מספר " + key + " שמורה בקובץ הנתונים ולא נפתחה במסך" +
                                ", ויש בה ערכים שמורים שלא ניתן לקרוא:" + UnreadableBoxes(unreadable) +
                                "\r\nלכן העיסקה שבמסך לא נשמרה עליה. לשמירת העיסקה שבמסך יש להזין מספר עיסקה אחר.";
        if (frame_)
            frame_->markWithMsg("sS2_ISKA_ID", msg, kSaveTitle);
        else
            plat::sys::msgBox(msg, kSaveTitle, Icon::Warning);
        return false;
    };
    const lib::SaveTry saved =
        lib::saveAsking(SameKey(key, storedKey_) ? storedVersion_ : std::string(), attempt, allowed);
    if (saved.state != lib::SaveTry::State::Saved) return false;
    // Stored: what follows cannot undo it. The figures were checked before
    // the write, so the deal as saved can be described; were it not, the deal
    // counts as changed (a later question asks once too often, never too few).
    storedKey_ = key;
    storedVersion_ = saved.version;
    try {
        kept_ = fingerprint();
    } catch (const std::exception&) {
        kept_.clear();
    }
    plat::sys::msgBox("העיסקה נשמרה בהצלחה !", kSaveTitle, Icon::Information);
    return true;
}

void ShevInput::ShowInputError(std::string_view field, const std::string& msg, const std::string& title) {
    const DealBox* box = FindDealBox(field);
    try {
        if (frame_) frame_->closePrintDialog();
    } catch (const std::exception&) {
    }
    if (!frame_ || !box) {
        plat::sys::msgBox(msg, title, Icon::Warning);
        return;
    }
    // The page shown is not made again: its boxes stay as they stand.
    try {
        if (box->page != current_) GoPage(box->page);
    } catch (const std::exception&) {
    }
    try {
        if (box->tab != -1) frame_->selectTab(box->tab);
    } catch (const std::exception&) {
    }
    try {
        frame_->markWithMsg(controlInSight(field), msg, title);
    } catch (const std::exception&) {
    }
}

namespace {

// A figure of the deal (an amount, a percentage, a whole number or a date)
// with the box that shows it, as the one list of the deal's boxes gives it.
struct Figure {
    std::string field;  // as DealBoxName names it: "S2_S_TTL", "S4_PHAT_SUM_2", "S3_N_SUM(2)"
    const DealBox* box;
    std::optional<double> number;
    std::optional<plat::Date> date;

    std::string caption() const { return DealBoxCaption(field); }
    std::string control() const { return DealBoxControl(field); }
};

// The member of a page's table stored in `column`, as a figure; false when the
// table has no such member.
template <class P>
bool tableFigure(const lib::RowTable<P>& t, const P& p, std::string_view column, Figure& f) {
    const auto* field = t.find(column);
    if (!field) return false;
    std::visit(
        [&](auto m) {
            using T = std::decay_t<decltype(p.*m)>;
            if constexpr (std::is_same_v<T, double> || std::is_same_v<T, int16_t>)
                f.number = static_cast<double>(p.*m);
            else if constexpr (std::is_same_v<T, plat::Date>)
                f.date = p.*m;
        },
        field->member);
    return true;
}

// Every figure of the deal, box by box in the order of the list: the
// depreciation of each purchase, and the amount and date of every deduction
// as the list holds them.
std::vector<Figure> dealFigures(const IS2Data& a, const IS3Data& b, const IS4Data& c) {
    std::vector<Figure> v;
    const auto add = [&](Figure f) {
        if (f.number || f.date) v.push_back(std::move(f));
    };
    for (const DealBox& box : DealBoxList()) {
        const std::string_view column = box.column;
        if (column.starts_with("S3_N_")) {
            for (int k = 1; k <= b.S3_NIKUIM.NikuyCnt(); ++k) {
                const Nikuy* n = b.S3_NIKUIM.held(k);
                if (!n) continue;
                Figure f{DeductionField(box.column, k), &box, {}, {}};
                if (column == "S3_N_SUM") f.number = n->Sum;
                if (column == "S3_N_DATE") f.date = n->NDate;
                add(std::move(f));
            }
        } else if (column.starts_with("S4_PHAT_") || column.starts_with("S4_NOSAF_")) {
            for (int i = 1; i <= 3; ++i) {
                Figure f{IS4Data::column(box.column, i), &box, {}, {}};
                if (column == "S4_PHAT_ALUT") f.number = c.S4_PHAT_ALUT(i);
                if (column == "S4_PHAT_DATE") f.date = c.S4_PHAT_DATE(i);
                if (column == "S4_PHAT_RATE") f.number = c.S4_PHAT_RATE(i);
                if (column == "S4_PHAT_SUM") f.number = c.S4_PHAT_SUM(i);
                if (column == "S4_NOSAF_SUM") f.number = c.S4_NOSAF_SUM(i);
                add(std::move(f));
            }
        } else {
            Figure f{box.column, &box, {}, {}};
            if (tableFigure(IS2Data::table(), a, column, f) || tableFigure(IS3Data::table(), b, column, f) ||
                tableFigure(IS4Data::table(), c, column, f))
                add(std::move(f));
        }
    }
    return v;
}

bool isAmount(const Figure& f) {
    return f.number && (f.box->role == BoxRole::Amount || f.box->role == BoxRole::SignedAmount);
}

}  // namespace

std::string AmountTooLargeText(const std::string& caption) {
    const std::string bound = "חורג מהסכום המרבי (" + plat::format(kLargestAmount, "#,##0") + ")";
    return caption.empty() ? "הסכום " + bound : "הסכום בשדה \"" + caption + "\" " + bound;
}

bool IsRateBox(std::string_view control) {
    for (const Figure& f : dealFigures(IS2Data{}, IS3Data{}, IS4Data{}))
        if (f.control() == control) return f.box->role == BoxRole::Rate;
    return false;
}

std::string RateTooLargeText(const std::string& caption) {
    const std::string limit = "צריך להיות עד 100%";
    return caption.empty() ? "השיעור " + limit : "השיעור בשדה \"" + caption + "\" " + limit;
}

std::string RateLimitText(std::string_view control) {
    // The words of each percentage (the part sold, a purchase's share, the
    // director's rate, a depreciation rate); another percentage is named.
    static const std::pair<std::string_view, const char*> own[] = {
        {"sS2_S_RATE", "החלק הנמכר צריך להיות עד 100%"},
        {"sS2_B1_RATE", "החלק הנרכש צריך להיות עד 100%"},
        {"sS2_B2_RATE", "החלק הנרכש צריך להיות עד 100%"},
        {"sS2_TAXRATE", "המס על השבח צריך להיות עד 100%"},
        {"sS4_PHAT_RATE", "שיעור מקסימלי יכול להיות עד 100%"},
    };
    for (const auto& [name, words] : own)
        if (control.starts_with(name)) return words;
    return RateTooLargeText(BoxCaption(control));
}

std::string RateRefusal(std::string_view control, double v) {
    // A share, a rate of tax or of depreciation is a part of the whole: no
    // more than all of it, and nothing below none of it.
    if (plat::isPercentOfWhole(v)) return {};
    return v > 100 ? RateLimitText(control) : RateLimitText(control) + "\r\n(ולא פחות מ 0)";
}

std::string DeductionSumCaption(int k) { return DealBoxCaption(DeductionField("S3_N_SUM", k)); }

std::string BoxCaption(std::string_view control) {
    for (const Figure& f : dealFigures(IS2Data{}, IS3Data{}, IS4Data{}))
        if (f.control() == control) return f.caption();
    return {};
}

// Every figure is checked before anything is written: one that would not read
// back as it stands (past the amounts' bound, infinite or undefined, a date
// its box cannot show) is refused at its box, and nothing is saved.
bool ShevInput::FiguresKept() {
    for (const Figure& f : dealFigures(*is2_, *is3_, *is4_)) {
        const bool kept = f.number ? WithinAmountBound(*f.number) : DateFits(*f.date);
        if (kept) continue;
        // A figure its box can show is shown there; one it cannot (an
        // infinite amount, a date beyond its dates) is named.
        const bool showable = f.number ? std::isfinite(*f.number) : false;
        const std::string msg = f.number ? std::isfinite(*f.number)
                                               ? AmountTooLargeText(f.caption())
                                               : "הסכום בשדה \"" + f.caption() + "\" אינו מספר תקין"
                                         : "התאריך בשדה \"" + f.caption() + "\" אינו תאריך תקין";
        if (showable && (!frame_ || frame_->editing()))
            ShowInputError(f.field, msg);
        else
            plat::sys::msgBox(msg, kSaveTitle, Icon::Warning);
        return false;
    }
    return true;
}

bool ShevInput::CheckData() {
    const IS2Data& a = *is2_;
    const IS4Data& c = *is4_;
    using plat::DateSerial;
    auto fail = [&](std::string_view field, const std::string& msg) {
        ShowInputError(field, msg);
        return false;
    };
    if (a.S2_S_DATE.isNone()) return fail("S2_S_DATE", "נא להכניס תאריך מכירה");
    if (a.S2_S_DATE < DateSerial(1991, 1, 1)) return fail("S2_S_DATE", "נא להכניס תאריך מכירה החל מ-01/01/1991");
    if (a.S2_HS2014 && a.S2_S_DATE <= DateSerial(2013, 12, 31))
        return fail("S2_S_DATE", "אין חישוב לינארי למכירה לפני 1/1/2014.\r\nיש לשנות תאריך מכירה או לבטל תיקון 76");
    if (a.S2_B2_RATE == 0 && a.S2_B3_RATE != 0)
        return fail("S2_B2_RATE", "התקיימה רכישה שלישית,\r\nנא להזין נתוני רכישה שניה");
    // A deal that sells no part of the asset has nothing to tax: computing it
    // would show an empty result as if it were one.
    if (a.S2_S_RATE <= 0 || a.S2_S_RATE > 100)
        return fail("S2_S_RATE", "יש להכניס את החלק הנמכר\r\n(יותר מ 0 ועד 100%)");
    if (a.S2_B1_RATE <= 0 || a.S2_B1_RATE > 100)
        return fail("S2_B1_RATE", "יש להכניס עד 100 אחוזי רכישה ראשונה\r\n(ויותר מ 0)");
    if (a.S2_B1_DATE.isNone()) return fail("S2_B1_DATE", "יש להכניס תאריך רכישה ראשונה");
    if (a.S2_B2_RATE < 0 || a.S2_B2_RATE > 100)
        return fail("S2_B2_RATE", "יש להכניס עד 100 אחוזי רכישה שניה\r\n(ולא פחות מ 0)");
    if (a.S2_B2_RATE != 0 && a.S2_B2_DATE.isNone()) return fail("S2_B2_DATE", "יש להכניס תאריך רכישה שניה");
    if (a.S2_B3_RATE < 0 || a.S2_B3_RATE > 100)
        return fail("S2_B2_RATE", "יש להכניס עד 100 אחוזי רכישה שלישית\r\n(ולא פחות מ 0)");
    if (a.S2_B3_RATE != 0 && a.S2_B3_DATE.isNone()) return fail("S2_B3_DATE", "יש להכניס תאריך רכישה שלישית");
    // Every other percentage (the director's rate of tax on the gain, a rate
    // of depreciation) from 0 to 100, as its box takes it.
    for (const Figure& f : dealFigures(a, *is3_, c)) {
        if (!f.number || f.box->role != BoxRole::Rate) continue;
        if (const std::string m = RateRefusal(f.control(), *f.number); !m.empty()) return fail(f.field, m);
    }
    if (c.S4_HEFSED < 0) return fail("S4_HEFSED", "יש לרשום את ההפסד ללא סימן מינוס (-)");
    // A price, cost, deduction, depreciation or value below 0 has no meaning, and
    // no amount may pass what the deal keeps and prints (an infinite or
    // undefined one included).
    for (const Figure& f : dealFigures(a, *is3_, c)) {
        if (!isAmount(f)) continue;
        if (*f.number < 0 && f.box->role == BoxRole::Amount)
            return fail(f.field, "הסכום בשדה \"" + f.caption() + "\" אינו יכול להיות שלילי");
        if (!WithinAmountBound(*f.number))
            return fail(f.field, AmountTooLargeText(f.caption()));
    }
    const bool several = a.S2_B2_RATE != 0 || a.S2_B3_RATE != 0;
    if (several) {
        const plat::Date limit = DateSerial(1961, 3, 31);
        const char* msg = "יש לערוך חישוב נפרד לגבי רכישה עד 31/3/1961";
        if (a.S2_B1_DATE <= limit) return fail("S2_B1_DATE", msg);
        if (a.S2_B2_RATE != 0 && a.S2_B2_DATE <= limit) return fail("S2_B2_DATE", msg);
        if (a.S2_B3_RATE != 0 && a.S2_B3_DATE <= limit) return fail("S2_B3_DATE", msg);
    } else if (c.S4_PTOR_DIRA && c.S4_KODEMET_DATE > a.S2_S_DATE) {
        return fail("S4_KODEMET_DATE", "תאריך מכירה דירה קודמת צריך להיות לפני תאריך המכירה");
    }
    if (!a.S2_S_BNIA && a.S2_B1_DATE >= DateSerial(2001, 11, 7) && a.S2_B1_DATE <= DateSerial(2003, 11, 7)) {
        GoPage(1);
        if (frame_) frame_->markControl("sS2_S_BNIA", 2);
        plat::sys::msgBox("וודא שאין מניעה לזכאות להנחה במס\r\n(סעיף 48א(ד1) לחוק)", "לתשומת הלב",
                          Icon::Information);
        if (frame_) frame_->markControl("sS2_S_BNIA", 0);
    }
    return true;
}

bool ShevInput::PrintIska(int CurrPage, plat::print::JobOpener open) {
    try {
        if (!takePage("שגיאת הדפסה")) return false;
    } catch (const std::exception& e) {
        plat::sys::msgBox(describe(e), "שגיאת הדפסה", Icon::Critical);
        return false;
    }
    clsPrint prn(is2_->S2_ISKA_NAME, std::move(open));
    DealPrinterScope scope(prn);
    if (prn.PrintHeader("פרטי העיסקה") < 0) return false;
    try {
        prn.NextLine(1);
        if (CurrPage != 0) {
            Page(current_).PrintScreen();
        } else {
            PrintIS2(*is2_, prn);
            prn.NextLine(2.5);
            PrintIS3(*is3_, prn);
            prn.NextLine(2.5);
            PrintIS4(*is4_, prn);
        }
        prn.PrintEndPage(true);
    } catch (const std::exception& e) {
        prn.Abort();
        lib::PrintJob::tellFailure(e, lib::PrintJob::failureText(e, describe(e), "שגיאה בהדפסת העיסקה:\r\n"));
        return false;
    }
    return true;
}

db::Lookup ShevInput::stored(const std::string& pIskaID, std::string& why) {
    bool found = false;
    try {
        const bool read = db::runWhileBusy(
            [&] {
                db::Database d = OpenDeals(folder_);
                found = !d.scalar("SELECT 1 FROM tblMainDetails " + keyMatch(), {plat::Variant(lib::caseKey(pIskaID))})
                             .isNull();
            },
            kOpenTitle);
        if (!read) {
            why = "קובץ הנתונים תפוס על ידי תוכנה אחרת, ולכן העיסקה לא נפתחה.";
            return db::Lookup::CouldNotLook;
        }
    } catch (const std::exception& e) {
        why = couldNotRead(e);
        return db::Lookup::CouldNotLook;
    }
    return found ? db::Lookup::Found : db::Lookup::Absent;
}

plat::sys::Answer ShevInput::AskSave(const char* middle) {
    return plat::sys::show(std::string("האם לשמור את העיסקה שבעריכה ?\r\n\r\n") + middle + "\r\n'ביטול' לחזור למסך",
                           "מס שבח - יציאה", Icon::Information, plat::sys::Buttons::YesNoCancel);
}

// Typed data is never thrown away unasked: when a stored deal is to replace
// the deal on screen and that has changes not yet saved, the deal on screen is
// saved first (Yes), dropped (No) or kept (Cancel). A number no deal has asks
// nothing (the load that follows says so).
db::Lookup ShevInput::mayReplace(const std::string& pIskaID, std::string& why) {
    if (!HasChanges()) return db::Lookup::Found;
    const db::Lookup there = stored(pIskaID, why);
    if (there == db::Lookup::Absent) return db::Lookup::Found;
    if (there == db::Lookup::CouldNotLook) return there;
    switch (AskSave("לחץ 'כן' לשמירה, 'לא' לסגירה ללא שמירה,")) {
    case plat::sys::Answer::Yes: return SaveIska() ? db::Lookup::Found : db::Lookup::CouldNotLook;
    case plat::sys::Answer::No: return db::Lookup::Found;
    default: return db::Lookup::CouldNotLook;
    }
}

namespace {

// A member as its box shows it: the changes that count are those a user sees.
std::string shownAs(const std::string& v, int) { return v; }
std::string shownAs(plat::Date v, int) { return v.isNone() ? std::string() : plat::format(v, "dd/mm/yyyy"); }
std::string shownAs(bool v, int) { return v ? "1" : "0"; }
std::string shownAs(int16_t v, int) { return std::to_string(v); }
std::string shownAs(double v, int decimals) { return lib::row1::Dbl2Str(v, decimals, true); }

template <class P>
void describeFields(const lib::RowTable<P>& t, const P& p, std::string& out) {
    for (const auto& f : t.fields())
        std::visit([&](auto m) { out += std::string(f.name) + '=' + shownAs(p.*m, f.decimals) + '\n'; }, f.member);
}

}  // namespace

std::string ShevInput::fingerprint() const { return fingerprint(*is2_, *is3_, *is4_); }

std::string ShevInput::fingerprint(const IS2Data& a, const IS3Data& b, const IS4Data& c) {
    std::string out;
    describeFields(IS2Data::table(), a, out);
    describeFields(IS3Data::table(), b, out);
    describeFields(IS4Data::table(), c, out);
    for (int i = 1; i <= 3; ++i)
        out += shownAs(c.S4_PHAT_ALUT(i), 2) + '|' + shownAs(c.S4_PHAT_DATE(i), 0) + '|' +
               shownAs(c.S4_PHAT_RATE(i), 1) + '|' + shownAs(c.S4_PHAT_SUM(i), 2) + '|' +
               shownAs(c.S4_NOSAF_SUM(i), 2) + '\n';
    // The deductions as they are stored: an empty one is no deduction.
    const clsNikuim& list = b.S3_NIKUIM;
    for (int k = 1; k <= list.NikuyCnt(); ++k) {
        const Nikuy n = list.S3_N(k);
        if (n.Sum == 0 && n.Text.empty() && n.NDate.isNone()) continue;
        out += std::to_string(k) + ':' + n.Text + '|' + shownAs(n.NDate, 0) + '|' + shownAs(n.Sum, 2) + '|' +
               std::to_string(n.b) + '\n';
    }
    return out;
}

bool ShevInput::HasChanges() {
    try {
        Map2Var();
        return fingerprint() != kept_;
    } catch (const std::exception&) {
        // A box the page cannot take, or a figure that cannot be shown:
        // something was typed that the stored deal does not hold.
        return true;
    }
}

}  // namespace betterment
