#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/pages/ShevPrint.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "betterment/deal/pages/DealBoxes.h"
#include "betterment/deal/pages/ShevDb.h"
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

// The boxes whose stored values could not be read, a line each.
std::string UnreadableBoxes(const lib::Unreadable& unreadable) {
    std::string text;
    for (const std::string& f : unreadable.fields()) {
        const std::string box = DealBoxName(f);
        text += "\r\n" + (box.empty() ? std::string("שדה שאינו מוצג בעיסקה") : box);
    }
    return text;
}

constexpr const char* kSaveTitle = "שמירת עיסקה";
constexpr const char* kOpenTitle = "פתיחת עיסקה";
}  // namespace

ShevInput* gShevInput() { return global(); }

bool ShevInput::SameKey(std::string_view a, std::string_view b) {
    return plat::sameNoCase(plat::trim(a), plat::trim(b));
}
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

int ShevInput::CaptionYear() { return 2000 + lib::appVersion().major; }

void ShevInput::setCaption(const std::string& c) {
    caption_ = c;
    if (frame_) frame_->setCaption(c);
}

bool ShevInput::LoadIska(const std::string& pIskaID, std::string* why) {
    std::string text;
    const db::Lookup r = load(pIskaID, text);
    if (why) *why = std::move(text);
    return r == db::Lookup::Found;
}

db::Lookup ShevInput::OpenIska(const std::string& pIskaID) {
    std::string why;
    db::Lookup r = mayReplace(pIskaID, why);
    if (r == db::Lookup::Found) r = load(pIskaID, why);
    if (r != db::Lookup::Found && !why.empty()) plat::sys::msgBox(why, kOpenTitle, Icon::Warning);
    return r;
}

db::Lookup ShevInput::LookIska(const std::string& pIskaID) {
    std::string why;
    db::Lookup r = mayReplace(pIskaID, why);
    if (r == db::Lookup::Found) r = load(pIskaID, why);
    if (r == db::Lookup::CouldNotLook && !why.empty()) plat::sys::msgBox(why, kOpenTitle, Icon::Warning);
    return r;
}

// One read of the file: the deal's row and its deduction rows as one version
// of the file. "Could not look" is never taken for "no such deal".
db::Lookup ShevInput::load(const std::string& pIskaID, std::string& why) {
    IS2Data a;
    IS3Data b;
    IS4Data c;
    bool found = false;
    lib::Unreadable unreadable;
    const auto failed = [&](db::Lookup r, std::string text) {
        why = std::move(text);
        return r;
    };
    try {
        // Another program saving meanwhile keeps the read waiting; when the
        // wait runs out the user chooses whether to try again.
        const bool read = db::runWhileBusy(
            [&] {
                a = *is2_;  // a second try starts afresh
                b = *is3_;
                c = *is4_;
                unreadable = {};
                db::Database d = OpenDeals(folder_);
                DealDatabaseScope scope(d);
                db::ReadTransaction reading(d);
                db::Recordset rs =
                    d.openRecordset("SELECT * FROM tblMainDetails WHERE S2_ISKA_ID = ?", {plat::Variant(pIskaID)});
                found = !rs.eof();
                if (!found) return;
                unreadable.add(betterment::DB2Var(a, rs));
                unreadable.add(betterment::DB2Var(b, rs, d));
                unreadable.add(betterment::DB2Var(c, rs));
            },
            kOpenTitle);
        if (!read)
            return failed(db::Lookup::CouldNotLook, "קובץ הנתונים תפוס על ידי תוכנה אחרת, ולכן העיסקה לא נפתחה.");
    } catch (const std::exception& e) {
        return failed(db::Lookup::CouldNotLook, "לא ניתן לקרוא את העיסקה מקובץ הנתונים.\r\n" + ErrorLine(e));
    }
    if (!found)
        return failed(db::Lookup::Absent, SameKey(pIskaID, kDefaultsDealId)
                          ? "בקובץ הנתונים חסרים נתוני ברירת המחדל של עיסקה חדשה."
                          : "העיסקה " + pIskaID + " אינה שמורה עוד בקובץ הנתונים (ייתכן שנמחקה בתוכנה אחרת).");
    // A stored deal is opened whole or not at all: one with a value that
    // cannot be read stays in the file as it is, and the screen keeps its deal.
    // The values a new deal starts with are taken without the ones that cannot
    // be read, and the user is told which boxes were left empty.
    const bool defaults = SameKey(a.S2_ISKA_ID, kDefaultsDealId);
    if (!unreadable.empty() && !defaults)
        return failed(db::Lookup::CouldNotLook,
                      "העיסקה " + plat::trim(pIskaID) + " לא נפתחה: יש בה ערכים שמורים שלא ניתן לקרוא:" +
                          UnreadableBoxes(unreadable));
    if (!unreadable.empty())
        plat::sys::msgBox("בנתוני ברירת המחדל של עיסקה חדשה יש ערכים שמורים שלא ניתן לקרוא; השדות האלה הושארו "
                          "ריקים:" + UnreadableBoxes(unreadable),
                          "עיסקה חדשה", Icon::Warning);
    // All of the deal was read: only now do the pages take it over.
    if (defaults) a.S2_ISKA_ID.clear();
    storedKey_ = a.S2_ISKA_ID;
    static_cast<IS2Data&>(*is2_) = std::move(a);
    static_cast<IS3Data&>(*is3_) = std::move(b);
    static_cast<IS4Data&>(*is4_) = std::move(c);
    kept_ = fingerprint();
    try {
        if (current_ != -1) Page(current_).Var2Map();
    } catch (const std::exception&) {
    }
    std::string cap = "ג.ט.ק. חישוב מס שבח " + std::to_string(CaptionYear());
    if (!is2_->S2_ISKA_NAME.empty()) cap += " - " + is2_->S2_ISKA_NAME;
    setCaption(cap);
    return db::Lookup::Found;
}

bool ShevInput::SaveIska() {
    try {
        if (current_ == 1) is2_->CalcS2_B_RATE();
        if (!frame_ || frame_->editing()) Map2Var();
    } catch (const std::exception&) {
        return false;
    }
    // One key everywhere: the number is kept without surrounding blanks, so
    // that the save, its delete and the look-ups meet the same row.
    is2_->S2_ISKA_ID = plat::trim(is2_->S2_ISKA_ID);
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
// leaves the rows stored before as they were. While another program holds the
// file the save waits, then asks whether to try again; declining saves nothing.
// A stored deal whose number the pages were not read from (a number typed
// while the file could not be read, or stored by another program meanwhile)
// is never replaced: the save looks for it in the same transaction and refuses.
bool ShevInput::WriteIska() {
    const std::string key = is2_->S2_ISKA_ID;
    const bool unread = !SameKey(key, storedKey_);
    bool storedUnread = false;
    try {
        const bool saved = db::runWhileBusy(
            [&] {
                storedUnread = false;
                db::Database d = OpenDeals(folder_);
                DealDatabaseScope scope(d);
                const plat::Variant id(key);
                db::Transaction t(d);
                if (unread && !d.scalar("SELECT 1 FROM tblMainDetails WHERE S2_ISKA_ID = ?", {id}).isNull()) {
                    storedUnread = true;
                    return;  // nothing written: the transaction is rolled back
                }
                // The deal read keeps its row under the number as it was stored
                // (surrounding blanks of an older file included).
                const plat::Variant read(unread ? key : storedKey_);
                d.execute("DELETE FROM tblMainDetails WHERE S2_ISKA_ID IN (?, ?)", {id, read});
                d.execute("DELETE FROM tblNikuim WHERE S2_ISKA_ID IN (?, ?)", {id, read});
                db::Recordset rs = d.openRecordset("SELECT * FROM tblMainDetails WHERE 0");
                rs.addNew();
                is2_->Var2DB(rs);
                is3_->Var2DB(rs);
                is4_->Var2DB(rs);
                rs.update();
                t.commit();
            },
            kSaveTitle);
        if (!saved) return false;
    } catch (const PageWriteReported&) {
        return false;  // the page has said what to mend
    } catch (const std::exception& e) {
        if (db::isReadOnly(e))
            plat::sys::msgBox(db::kReadOnlyText, kSaveTitle, Icon::Critical);
        else
            plat::sys::msgBox("בעיה בשמירת עיסקה, אנא פנה לג.ט.ק.\r\n" + ErrorLine(e), kSaveTitle, Icon::Critical);
        return false;
    }
    if (storedUnread) {
        const std::string msg = "עיסקה מספר " + plat::trim(key) +
                                " שמורה בקובץ הנתונים ולא נפתחה במסך, ולכן העיסקה שבמסך לא נשמרה עליה.\r\n"
                                "לפתיחת העיסקה השמורה יש להקליד את מספרה שוב; לשמירת העיסקה שבמסך יש להזין "
                                "מספר עיסקה אחר.";
        if (frame_)
            frame_->markWithMsg("sS2_ISKA_ID", msg, kSaveTitle);
        else
            plat::sys::msgBox(msg, kSaveTitle, Icon::Warning);
        return false;
    }
    storedKey_ = key;
    kept_ = fingerprint();
    plat::sys::msgBox("העיסקה נשמרה בהצלחה !", kSaveTitle, Icon::Information);
    return true;
}

void ShevInput::ShowInputError(std::string_view field, const std::string& msg, int page, int tab) {
    try {
        if (frame_) frame_->closePrintDialog();
    } catch (const std::exception&) {
    }
    try {
        GoPage(page);
    } catch (const std::exception&) {
    }
    try {
        if (tab != -1 && frame_) frame_->selectTab(tab);
    } catch (const std::exception&) {
    }
    try {
        if (frame_)
            frame_->markWithMsg(field, msg, "נתוני קלט");
        else
            plat::sys::msgBox(msg, "נתוני קלט", Icon::Warning);
    } catch (const std::exception&) {
    }
}

namespace {

// The largest amount a deal keeps and prints: the bound of the family's amount
// boxes, the largest 32-bit number once rounded to the shekel.
constexpr double kLargestAmount = std::numeric_limits<int32_t>::max();

// An amount box of the deal as its form shows it: page, tab (-1: none),
// control, caption, the amount, and whether a negative amount can be real there
// (an income may be a loss; a price, cost, deduction or value cannot).
struct AmountBox {
    int page, tab;
    std::string control, caption;
    double value;
    bool mayBeNegative;
};

std::vector<AmountBox> amountBoxes(const IS2Data& a, const IS3Data& b, const IS4Data& c) {
    const char* const ordinal[] = {"ראשונה", "שניה", "שלישית"};
    std::vector<AmountBox> v = {
        {1, -1, "sS2_S_TTL", "שווי הנכס", a.S2_S_TTL, false},
        {1, -1, "sS2_S_SUM", "שווי המכירה", a.S2_S_SUM, false},
    };
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        const double sum = i == 1 ? a.S2_B1_SUM : i == 2 ? a.S2_B2_SUM : a.S2_B3_SUM;
        v.push_back({1, -1, "sS2_B" + n + "_SUM", std::string("רכישה ") + ordinal[i - 1] + " - שווי", sum, false});
    }
    v.push_back({1, -1, "sS2_B_SUM", "פרטי רכישה - סך הכל", a.S2_B_SUM, false});
    v.push_back({1, -1, "sS2_PRISA_SUM", "בשנה לפני המכירה", a.S2_PRISA_SUM, true});
    v.push_back({1, -1, "sS2_PRISA_SUM_2", "בשנה לפני 2 שנים מהמכירה", a.S2_PRISA_SUM_2, true});
    v.push_back({1, -1, "sS2_PRISA_SUM_3", "בשנה לפני 3 שנים מהמכירה", a.S2_PRISA_SUM_3, true});
    v.push_back({2, -1, "sS3_BLDG_SUM", "סכום הבניה", b.S3_BLDG_SUM, false});
    v.push_back({2, -1, "sS3_MAS72_SUM", "מס רכוש מהרכישה עד 3/72", b.S3_MAS72_SUM, false});
    v.push_back({2, -1, "sS3_MAS3_SUM", "מס רכוש מ - 4/72 עד 12/85", b.S3_MAS3_SUM, false});
    for (int k = 1; k <= b.S3_NIKUIM.NikuyCnt(); ++k)
        v.push_back({2, -1, "sS3_NIKUIM", DeductionSumCaption(k), b.S3_NIKUIM.S3_N(k).Sum, false});
    for (int i = 1; i <= 3; ++i) {
        const std::string row = std::string("חישוב פחת בגין רכישה ") + ordinal[i - 1] + " - ";
        v.push_back({3, -1, IS4Control("S4_PHAT_ALUT", i), row + "עלות להפחתה", c.S4_PHAT_ALUT(i), false});
        v.push_back({3, -1, IS4Control("S4_PHAT_SUM", i), row + "סכום", c.S4_PHAT_SUM(i), false});
        v.push_back({3, -1, IS4Control("S4_NOSAF_SUM", i), row + "ניכוי נוסף מתואם ליום המכירה",
                     c.S4_NOSAF_SUM(i), false});
    }
    v.push_back({3, 0, "sS4_R_M", "קיזוז מע\"מ (לעוסק)", c.S4_R_M, false});
    v.push_back({3, 1, "sS4_HEFSED", "קיזוז הפסדים", c.S4_HEFSED, false});
    v.push_back({3, 1, "sS4_ZIKUY", "זיכויים על פי פקודת מס הכנסה", c.S4_ZIKUY, true});
    v.push_back({3, 1, "sS4_TASHLUM", "תשלומים על חשבון מס שבח", c.S4_TASHLUM, true});
    v.push_back({3, 2, "sS4_KODEMET_SUM", "מכירת דירה קודמת - סכום", c.S4_KODEMET_SUM, false});
    v.push_back({3, 2, "sS4_DOMA", "ערך דירה דומה ללא זכויות", c.S4_DOMA, false});
    // The building's value and the floor areas weigh the building-rights
    // exemption: the land's value is the asset's less the building's.
    v.push_back({3, 2, "sS4_MIVNE", "ערך מבנה ללא קרקע", c.S4_MIVNE, false});
    v.push_back({3, 2, "sS4_KAYEMET", "שטח רצפה - קיימת", static_cast<double>(c.S4_KAYEMET), false});
    v.push_back({3, 2, "sS4_MUTERET", "שטח רצפה - מותרת לבניה", static_cast<double>(c.S4_MUTERET), false});
    return v;
}

// The amounts and the percentages: every figure of a decimal box.
std::vector<AmountBox> keptBoxes(const IS2Data& a, const IS3Data& b, const IS4Data& c) {
    std::vector<AmountBox> v = amountBoxes(a, b, c);
    v.push_back({1, -1, "sS2_S_RATE", "החלק הנמכר", a.S2_S_RATE, false});
    v.push_back({1, -1, "sS2_TAXRATE", "מס על שבח ראלי באישור מנהל מס שבח", static_cast<double>(a.S2_TAXRATE),
                 false});
    v.push_back({1, -1, "sS2_B1_RATE", "רכישה ראשונה - חלק נרכש", a.S2_B1_RATE, false});
    v.push_back({1, -1, "sS2_B2_RATE", "רכישה שניה - חלק נרכש", a.S2_B2_RATE, false});
    const char* const ordinal[] = {"ראשונה", "שניה", "שלישית"};
    for (int i = 1; i <= 3; ++i)
        v.push_back({3, -1, IS4Control("S4_PHAT_RATE", i),
                     std::string("חישוב פחת בגין רכישה ") + ordinal[i - 1] + " - שיעור %", c.S4_PHAT_RATE(i), false});
    return v;
}

}  // namespace

bool WithinAmountBound(double value) { return plat::roundHalfEven(std::abs(value)) <= kLargestAmount; }

std::string AmountTooLargeText(const std::string& caption) {
    const std::string bound = "חורג מהסכום המרבי (" + plat::format(kLargestAmount, "#,##0") + ")";
    return caption.empty() ? "הסכום " + bound : "הסכום בשדה \"" + caption + "\" " + bound;
}

std::string DeductionSumCaption(int k) { return "ניכויים אחרים, שורה " + std::to_string(k) + " - סכום"; }

std::string BoxCaption(std::string_view control) {
    for (const AmountBox& box : keptBoxes(IS2Data{}, IS3Data{}, IS4Data{}))
        if (box.control == control) return box.caption;
    return {};
}


// A figure past the bound would not read back as typed: nothing is saved.
bool ShevInput::FiguresKept() {
    for (const AmountBox& box : keptBoxes(*is2_, *is3_, *is4_)) {
        if (WithinAmountBound(box.value)) continue;
        const std::string msg = AmountTooLargeText(box.caption);
        if (!frame_ || frame_->editing())
            ShowInputError(box.control, msg, box.page, box.tab);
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
    auto fail = [&](const char* field, const std::string& msg, int page = 1, int tab = -1) {
        ShowInputError(field, msg, page, tab);
        return false;
    };
    if (a.S2_S_DATE.isNone()) return fail("sS2_S_DATE", "נא להכניס תאריך מכירה");
    if (a.S2_S_DATE < DateSerial(1991, 1, 1)) return fail("sS2_S_DATE", "נא להכניס תאריך מכירה החל מ-01/01/1991");
    if (a.S2_HS2014 && a.S2_S_DATE <= DateSerial(2013, 12, 31))
        return fail("sS2_S_DATE", "אין חישוב לינארי למכירה לפני 1/1/2014.\r\nיש לשנות תאריך מכירה או לבטל תיקון 76");
    if (a.S2_B2_RATE == 0 && a.S2_B3_RATE != 0)
        return fail("sS2_B2_RATE", "התקיימה רכישה שלישית,\r\nנא להזין נתוני רכישה שניה");
    // A deal that sells no part of the asset has nothing to tax: computing it
    // would show an empty result as if it were one.
    if (a.S2_S_RATE <= 0) return fail("sS2_S_RATE", "יש להכניס את החלק הנמכר\r\n(יותר מ 0 ועד 100%)");
    if (a.S2_B1_RATE <= 0 || a.S2_B1_RATE > 100)
        return fail("sS2_B1_RATE", "יש להכניס עד 100 אחוזי רכישה ראשונה\r\n(ויותר מ 0)");
    if (a.S2_B1_DATE.isNone()) return fail("sS2_B1_DATE", "יש להכניס תאריך רכישה ראשונה");
    if (a.S2_B2_RATE < 0 || a.S2_B2_RATE > 100)
        return fail("sS2_B2_RATE", "יש להכניס עד 100 אחוזי רכישה שניה\r\n(ולא פחות מ 0)");
    if (a.S2_B2_RATE != 0 && a.S2_B2_DATE.isNone()) return fail("sS2_B2_DATE", "יש להכניס תאריך רכישה שניה");
    if (a.S2_B3_RATE < 0 || a.S2_B3_RATE > 100)
        return fail("sS2_B2_RATE", "יש להכניס עד 100 אחוזי רכישה שלישית\r\n(ולא פחות מ 0)");
    if (a.S2_B3_RATE != 0 && a.S2_B3_DATE.isNone()) return fail("sS2_B3_DATE", "יש להכניס תאריך רכישה שלישית");
    if (c.S4_HEFSED < 0) return fail("sS4_HEFSED", "יש לרשום את ההפסד ללא סימן מינוס (-)", 3, 1);
    // A price, cost, deduction, depreciation or value below 0 has no meaning, and
    // no amount may pass what the deal keeps and prints (an infinite or
    // undefined one included).
    for (const AmountBox& box : amountBoxes(a, *is3_, c)) {
        if (box.value < 0 && !box.mayBeNegative)
            return fail(box.control.c_str(), "הסכום בשדה \"" + box.caption + "\" אינו יכול להיות שלילי", box.page,
                        box.tab);
        if (!WithinAmountBound(box.value))
            return fail(box.control.c_str(), AmountTooLargeText(box.caption), box.page, box.tab);
    }
    const bool several = a.S2_B2_RATE != 0 || a.S2_B3_RATE != 0;
    if (several) {
        const plat::Date limit = DateSerial(1961, 3, 31);
        const char* msg = "יש לערוך חישוב נפרד לגבי רכישה עד 31/3/1961";
        if (a.S2_B1_DATE <= limit) return fail("sS2_B1_DATE", msg);
        if (a.S2_B2_RATE != 0 && a.S2_B2_DATE <= limit) return fail("sS2_B2_DATE", msg);
        if (a.S2_B3_RATE != 0 && a.S2_B3_DATE <= limit) return fail("sS2_B3_DATE", msg);
    } else if (c.S4_PTOR_DIRA && c.S4_KODEMET_DATE > a.S2_S_DATE) {
        return fail("sS4_KODEMET_DATE", "תאריך מכירה דירה קודמת צריך להיות לפני תאריך המכירה", 3, 2);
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
        Map2Var();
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
        const auto* vb = dynamic_cast<const plat::NumberedError*>(&e);
        if (vb && vb->number() == plat::print::kPrinterError)
            plat::sys::msgBox(lib::PrintJob::noPrinterMessage(describe(e)), "שגיאת הדפסה", Icon::Critical);
        else
            plat::sys::msgBox("שגיאה בהדפסת העיסקה:\r\n" + describe(e), "שגיאת הדפסה", Icon::Critical);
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
                found = !d.scalar("SELECT 1 FROM tblMainDetails WHERE S2_ISKA_ID = ?", {plat::Variant(pIskaID)})
                             .isNull();
            },
            kOpenTitle);
        if (!read) {
            why = "קובץ הנתונים תפוס על ידי תוכנה אחרת, ולכן העיסקה לא נפתחה.";
            return db::Lookup::CouldNotLook;
        }
    } catch (const std::exception& e) {
        why = "לא ניתן לקרוא את העיסקה מקובץ הנתונים.\r\n" + ErrorLine(e);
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

std::string ShevInput::fingerprint() const {
    std::string out;
    describeFields(IS2Data::table(), static_cast<const IS2Data&>(*is2_), out);
    describeFields(IS3Data::table(), static_cast<const IS3Data&>(*is3_), out);
    describeFields(IS4Data::table(), static_cast<const IS4Data&>(*is4_), out);
    const IS4Data& c = *is4_;
    for (int i = 1; i <= 3; ++i)
        out += shownAs(c.S4_PHAT_ALUT(i), 2) + '|' + shownAs(c.S4_PHAT_DATE(i), 0) + '|' +
               shownAs(c.S4_PHAT_RATE(i), 1) + '|' + shownAs(c.S4_PHAT_SUM(i), 2) + '|' +
               shownAs(c.S4_NOSAF_SUM(i), 2) + '\n';
    // The deductions as they are stored: an empty one is no deduction.
    const clsNikuim& list = is3_->S3_NIKUIM;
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
    } catch (const std::exception&) {
        return true;  // a box the page cannot take: something was typed
    }
    return fingerprint() != kept_;
}

}  // namespace betterment
