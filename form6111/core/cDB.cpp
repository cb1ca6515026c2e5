#include "form6111/core/cDB.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>

#include "form6111/core/mdlFemtar.h"
#include "lib/CaseKey.h"
#include "lib/CaseVersion.h"
#include "lib/FileFault.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"
#include "platform/sys/path_text.h"

namespace form6111 {

namespace fs = std::filesystem;
using plat::Variant;

namespace {

// What the file lacks of a table of the layout, as the family names it; empty
// when it has the table with every column.
std::string lacking(plat::db::Database& db, const std::string& table, const std::vector<std::string>& columns) {
    if (!db.hasTable(table)) return lib::fileFault(lib::missingTable(table));
    for (const auto& c : columns)
        if (!db.hasColumn(table, c)) return lib::fileFault(lib::missingColumn(table, c));
    return {};
}

std::string stateText(FileState state, const fs::path& file, const std::string& reason = {}) {
    const std::string name = plat::sys::isolatedPath(file.filename());
    switch (state) {
    case FileState::NotADatabase: return "הקובץ " + name + " אינו קובץ מסד נתונים.";
    case FileState::NotReports:
        return "הקובץ " + name + " אינו מסד הנתונים של טופס 6111:\n" + reason + ".";
    case FileState::Damaged: return "קובץ הנתונים " + name + " פגום.";
    case FileState::Unreadable: return "לא ניתן לקרוא את קובץ הנתונים " + name + ":\n" + reason;
    case FileState::StrayLog:
        return reason + "\n\nקובץ הנתונים והיומן נשארו כפי שהיו, והתוכנית תיסגר.";
    case FileState::Folder:
        if (!reason.empty()) return reason;  // no folder, another thing that is no file
        return "במקום קובץ הנתונים " + name + " יש תיקייה בשם זה:\n" + plat::sys::isolatedPath(file) +
               "\n\nהתוכנית לא שינתה דבר. יש להעביר את התיקייה או לשנות את שמה, ואז להפעיל את התוכנית מחדש.";
    default: return {};
    }
}

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

fs::path companion(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }

}  // namespace

FileState CheckReportFile(const fs::path& file, std::string* reason) {
    std::error_code ec;
    if (fs::is_directory(plat::sys::resolve(file), ec)) return FileState::Folder;
    // Anything else under the name that is no file (a pipe, a device) is
    // named as what it is, and left as it is.
    if (std::string what = plat::db::notAFile(file); !what.empty()) {
        if (reason) *reason = std::move(what);
        return FileState::Folder;
    }
    if (!plat::sys::FileExists(file)) return FileState::Missing;
    const auto size = fs::file_size(plat::sys::resolve(file), ec);
    if (!ec && size == 0) return FileState::Empty;
    try {
        auto db = plat::db::Database::openForReading(file);
        const auto check = db.scalar("PRAGMA quick_check");
        if (check.isNull() || check.toString() != "ok") return FileState::Damaged;
        std::string lacks = lacking(db, "tblDetails", detailColumns());
        if (lacks.empty()) lacks = lacking(db, "tblFields", {"Tik", "TZ", "ID", "Value"});
        if (!lacks.empty()) {
            if (reason) *reason = lacks;
            return FileState::NotReports;
        }
        return FileState::Good;
    } catch (const plat::db::DbError& e) {
        if (e.number() == 3343) return FileState::NotADatabase;
        if (e.number() == 3049) return FileState::Damaged;
        // Another program holding the file all through the wait: the file may
        // well be good, and is checked once it is free.
        if (plat::db::isBusy(e)) return FileState::Busy;
        if (reason) *reason = plat::sys::describe(e);
        return plat::db::isStrayLog(e) ? FileState::StrayLog : FileState::Unreadable;
    } catch (const std::exception& e) {
        if (reason) *reason = plat::sys::describe(e);
        return FileState::Unreadable;
    }
}

cDB::cDB(fs::path folder) {
    path_ = plat::sys::resolve(folder / kDBName);
    std::string reason;
    const FileState state = CheckReportFile(path_, &reason);
    if (state == FileState::Good) return;
    if (state == FileState::Busy) {
        checked_ = false;
        return;
    }
    if (state != FileState::Missing && state != FileState::Empty)
        throw StorageRefused(state, stateText(state, path_, reason));
    // Another database's log or journal where the file is missing (or empty)
    // is not the fresh file's either: it stays where it is, and nothing is
    // laid out.
    try {
        plat::db::refuseStrayLog(path_);
    } catch (const plat::db::StrayLogError& e) {
        throw StorageRefused(FileState::StrayLog, stateText(FileState::StrayLog, path_, e.description()));
    }
    // A journal without its file (or beside an empty one) that no open would
    // play (its header never written) is kept aside, whole, under a dated
    // name, so that nothing stands beside the fresh file.
    bool strangers = false;
    for (const char* suffix : kCompanions) strangers = strangers || present(companion(path_, suffix));
    if (strangers) {
        try {
            plat::db::setAside(path_, AsideName(path_, std::time(nullptr)), /*fileToo=*/false);
        } catch (const std::exception& e) {
            throw StorageRefused(FileState::Unreadable,
                                 stateText(FileState::Unreadable, path_,
                                           "לא ניתן להעביר הצידה את היומן שנשאר לידו: " + plat::sys::describe(e)));
        }
    }
    const fs::path templateFile = folder / (std::string(kDBName) + ".ZRV");
    try {
        plat::sys::copyFile(templateFile, path_, /*overwrite=*/state == FileState::Empty);
    } catch (const std::exception& e) {
        // A disk with no room for the copy keeps its own number, and names the
        // file the copy was to be (no template is missing).
        if (plat::sys::isNoRoom(e)) throw StorageMissing(61, plat::sys::describe(e));
        throw StorageMissing(53, plat::sys::describe(e) + " (" + kDBName + ".ZRV)");
    }
    path_ = plat::sys::resolve(folder / kDBName);
    // A template that is no report database gives no file to work in: its
    // copy goes, and the program ends saying why.
    if (const FileState fresh = CheckReportFile(path_, &reason); fresh != FileState::Good) {
        plat::sys::deleteFile(path_);
        throw StorageMissing(3343, stateText(fresh, plat::sys::resolve(templateFile), reason));
    }
}

std::string TemplateMissingText(const StorageMissing& e, const std::string& program) {
    if (e.number() == 61)
        return "לא ניתן ליצור קובץ נתונים ראשוני: " + e.description() +
               "\nיש לפנות מקום בדיסק ולהפעיל את התוכנית שוב.";
    return std::string("לא ניתן ליצור קובץ נתונים ראשוני\nלא הותקן קובץ מתאים לשנה זו ") + program +
           "\nצור קשר עם ג.ט.ק.\n\nהסיבה: " + e.description();
}

fs::path AsideName(const fs::path& file, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "_%d%m%Y_%H%M%S", &local);
    const std::string base = file.filename().string() + stamp;
    for (int n = 1; n <= kAsideNamesTried; ++n) {
        const fs::path name = file.parent_path() / (base + (n == 1 ? "" : "_" + std::to_string(n)) + ".BAK");
        bool taken = plat::sys::FileExists(name);
        for (const char* suffix : kCompanions) taken = taken || present(companion(name, suffix));
        if (!taken) return name;
    }
    throw plat::db::DbError(58, "כל השמות " + base + "_n.BAK שנוסו כבר תפוסים");
}

std::unique_ptr<cDB> OpenStorage(const fs::path& folder, const std::string& program) {
    static const char* const kFailTitle = "טופס 6111, תקלה בתכנית";
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            auto storage = std::make_unique<cDB>(folder);
            // Report files under two spellings of the name: the user is told
            // which one the program works in.
            lib::tellSpellings(folder / cDB::kDBName, kTitle);
            return storage;
        } catch (const StorageMissing& e) {
            plat::sys::show(TemplateMissingText(e, program), kFailTitle, plat::sys::Icon::Critical);
            return nullptr;
        } catch (const StorageRefused& e) {
            if (attempt > 0) {
                // The fresh file laid out from the template is refused too.
                plat::sys::show(e.description() + "\n\nקובץ הנתונים נוצר מהתבנית " + cDB::kDBName +
                                    ".ZRV, והתבנית אינה תקינה.\nצור קשר עם ג.ט.ק.",
                                kFailTitle, plat::sys::Icon::Critical);
                return nullptr;
            }
            // Nothing of a folder, or of another database's log, is moved: the
            // user sees to it. Only a file the program read and found not to be
            // its own is offered to be set aside: one it could not read (held
            // by another program, locked, protected, a failure of the disk)
            // may well be a good file of reports, and stays where it is.
            if (e.state() == FileState::Folder || e.state() == FileState::StrayLog) {
                plat::sys::show(e.description(), kFailTitle, plat::sys::Icon::Critical);
                return nullptr;
            }
            if (e.state() != FileState::NotADatabase && e.state() != FileState::NotReports &&
                e.state() != FileState::Damaged) {
                plat::sys::show(e.description() + "\n\nהקובץ נשאר כפי שהיה, והתוכנית תיסגר.", kFailTitle,
                                plat::sys::Icon::Critical);
                return nullptr;
            }
            const fs::path file = plat::sys::resolve(folder / cDB::kDBName);
            fs::path aside;
            try {
                aside = AsideName(file, std::time(nullptr));
            } catch (const std::exception& x) {
                plat::sys::show(e.description() + "\n\nלא ניתן לשמור את הקובץ בצד: " + plat::sys::describe(x) +
                                    "\nהקובץ נשאר כפי שהיה, והתוכנית תיסגר.",
                                kFailTitle, plat::sys::Icon::Critical);
                return nullptr;
            }
            const std::string question = e.description() + "\n\nהתוכנית לא תכתוב לקובץ זה.\nלשמור אותו בצד בשם " +
                                         plat::sys::isolatedPath(aside.filename()) +
                                         "\nולהתחיל בקובץ נתונים חדש?\n(לחיצה על 'לא' תסגור את התוכנית)";
            if (MsgBoxRTL(question, plat::sys::Icon::Critical, plat::sys::Buttons::YesNo) != plat::sys::Answer::Yes)
                return nullptr;
            try {
                plat::db::setAside(file, aside);
            } catch (const std::exception& x) {
                plat::sys::show("לא ניתן לשמור את קובץ הנתונים " + plat::sys::isolatedPath(file.filename()) +
                                    " בצד בשם " + plat::sys::isolatedPath(aside.filename()) + ":\n" +
                                    plat::sys::describe(x) +
                                    "\n\nהקובץ נשאר כפי שהיה, והתוכנית תיסגר.",
                                kFailTitle, plat::sys::Icon::Critical);
                return nullptr;
            }
        }
    }
    return nullptr;
}

plat::db::Database cDB::open(bool readOnly) const { return plat::db::Database::open(path_, readOnly); }

void cDB::clearMaps() {
    details_.clear();
    fields_.clear();
    fieldIndex_.clear();
}

void cDB::Prepare() {
    clearMaps();
    busy_ = true;
}

void cDB::Finsih() {
    clearMaps();
    busy_ = false;
}

plat::db::Database cDB::openChecked(bool readOnly) {
    if (!checked_) {
        // Another program held the file at start: it is looked at before
        // anything is read from it or written into it.
        std::string reason;
        switch (const FileState state = CheckReportFile(path_, &reason)) {
        case FileState::Good: checked_ = true; break;
        case FileState::Busy: throw plat::db::DbError(3218, plat::sys::hebrewDescription(3218), 0, path_);
        case FileState::StrayLog: throw StorageRefused(state, reason);  // says what to do
        default:
            throw StorageRefused(state, stateText(state, path_, reason) +
                                            "\nהתוכנית לא תכתוב לקובץ זה; יש לסגור אותה ולהפעיל אותה מחדש.");
        }
    }
    return readOnly ? plat::db::Database::openForReading(path_) : open();
}

bool cDB::Stored(const char* routine, const std::function<void()>& action) {
    try {
        return plat::db::runWhileBusy(action, kTitle);
    } catch (const std::exception& e) {
        if (plat::db::isReadOnly(e))
            plat::sys::show(plat::db::readOnlyText(e), kTitle, plat::sys::Icon::Critical);
        else
            ShowError(kPlaceDb, routine, e);
        return false;
    }
}

bool cDB::Read(const std::function<void(plat::db::Database&)>& read, std::string* why) {
    try {
        if (plat::db::runWhileBusy(
                [&] {
                    auto db = openChecked(/*readOnly=*/true);
                    read(db);
                },
                kTitle))
            return true;
        if (why) *why = plat::sys::hebrewDescription(3218);
    } catch (const std::exception& e) {
        if (why) *why = plat::sys::describe(e);
    }
    return false;
}

void cDB::Detail(const std::string& name, const Variant& value) {
    for (auto& [n, v] : details_)
        if (n == name) {
            v = value;
            return;
        }
    details_.emplace_back(name, value);
}

Variant cDB::Detail(const std::string& name) const {
    for (const auto& [n, v] : details_)
        if (n == name) return v;
    return std::string();
}

void cDB::AddFields(const Group& group, const std::vector<std::string>& texts) {
    Trapped(kPlaceDb, "AddFields", [&] {
        for (size_t i = 0; i < group.boxes.size() && i < texts.size(); ++i) {
            if (plat::trim(texts[i]).empty()) continue;
            const auto v = WholeAmount(texts[i]);
            if (!v) plat::raise(plat::ErrTypeMismatch);
            const std::string& code = group.boxes[i].code;
            if (auto it = fieldIndex_.find(code); it != fieldIndex_.end()) fields_[it->second].second = *v;
            else {
                fieldIndex_.emplace(code, fields_.size());
                fields_.emplace_back(code, *v);
            }
        }
    });
}

void cDB::GetFields(const Group& group, std::vector<std::string>& texts) const {
    texts.resize(group.boxes.size());
    Trapped(kPlaceDb, "GetFields", [&] {
        for (size_t i = 0; i < group.boxes.size(); ++i) {
            const auto it = fieldIndex_.find(group.boxes[i].code);
            texts[i] = it == fieldIndex_.end() ? std::string() : AmountText(fields_[it->second].second);
        }
    });
}

namespace {

// What a tblDetails column holds, and the box of page 1 it belongs to.
struct DetailRule {
    enum Kind { Text, Mark, Flag } kind = Text;
    size_t limit = 0;  // Text: the most characters its box takes (0: any); Mark: its choices
    std::string box;   // as the form names it
};

const std::map<std::string, DetailRule>& detailRules() {
    static const std::map<std::string, DetailRule> rules = [] {
        std::map<std::string, DetailRule> r;
        const Page& p1 = page(1);
        for (const auto& h : p1.header) r[h.detail] = {DetailRule::Text, size_t(h.maxLength), h.title};
        for (const auto& m : p1.marks) {
            if (!m.detail.empty()) r[m.detail] = {DetailRule::Mark, m.options.size(), m.title};
            for (size_t i = 0; i < m.flagDetails.size(); ++i)
                r[m.flagDetails[i]] = {DetailRule::Flag, 0, m.title + " - " + m.options.at(i).caption};
        }
        return r;
    }();
    return rules;
}

// Each amount box's place in page order, by its code.
struct AmountPlace {
    int page = 0;
    size_t order = 0;
};
const std::map<std::string, AmountPlace, std::less<>>& amountPlaces() {
    static const std::map<std::string, AmountPlace, std::less<>> places = [] {
        std::map<std::string, AmountPlace, std::less<>> m;
        size_t order = 0;
        for (int n = 1; n <= kPageCount; ++n)
            for (const auto& g : page(n).groups)
                for (const auto& b : g.boxes) m.try_emplace(b.code, AmountPlace{n, order++});
        return m;
    }();
    return places;
}

// A stored value as SQLite keeps it: its storage class ("null", "integer",
// "real", "text", "blob") and the value as it stands.
struct StoredValue {
    std::string type;
    Variant value;
    bool blank() const {
        return type == "null" || (type == "text" && plat::trim(value.toString()).empty());
    }
};

// A detail as page 1 shows it (a text, a mark's number, a flag), or nothing
// when it cannot be read back as it stands.
std::optional<Variant> readDetail(const DetailRule& rule, const StoredValue& s) {
    switch (rule.kind) {
    case DetailRule::Text: {
        if (s.type == "null") return Variant(std::string());
        if (s.type != "text") return std::nullopt;
        const std::string t = s.value.toString();
        if (!plat::sys::isValidUtf8(t) || (rule.limit && plat::sys::utf8Characters(t) > rule.limit)) return std::nullopt;
        return Variant(t);
    }
    case DetailRule::Mark:
        if (s.blank()) return Variant(int16_t(0));
        if (s.type != "integer" || s.value.toDouble() < 0 || s.value.toDouble() > double(rule.limit)) return std::nullopt;
        return Variant(int16_t(s.value.toDouble()));
    case DetailRule::Flag: {
        if (s.blank()) return Variant(false);
        if (s.type != "integer") return std::nullopt;
        // Older tools store "true" as -1; it is shown ticked and saved as 1.
        const double v = s.value.toDouble();
        if (v != 0 && v != 1 && v != -1) return std::nullopt;
        return Variant(v != 0);
    }
    }
    return std::nullopt;
}

// A stored amount as its box shows it and gives it back; 0 for a blank one.
std::optional<double> readAmount(const StoredValue& s) {
    if (s.blank()) return 0.0;
    if (s.type != "integer" && s.type != "real") return std::nullopt;
    const double v = s.value.toDouble();
    if (!std::isfinite(v)) return std::nullopt;
    const auto shown = WholeAmount(AmountText(v));
    if (!shown || *shown != v) return std::nullopt;
    return v;
}

// The rows of a key under any of its spellings: ?1 is the file number and ?2
// the identity number, each as lib::caseKey gives it. The key's index finds
// them: a key stored with blanks or tabs before it sorts before "!", and every
// other spelling (in capitals, small letters or a mix of them, with blanks or
// tabs after it) lies between the key in capitals and the key in small letters
// followed by anything.
std::string keyRows() {
    static const std::string where = "(Tik < '!' OR (Tik >= upper(?1) AND Tik < lower(?1) || char(1114111))) AND " +
                                     lib::caseKeyIs("Tik", "?1") + " AND " + lib::caseKeyIs("TZ", "?2");
    return where;
}

plat::db::Params keyParams(const std::string& tik, const std::string& tz) {
    return {Variant(lib::caseKey(tik)), Variant(lib::caseKey(tz))};
}

// A report's rows in both tables, as the family takes a stored case's version.
std::string reportText(plat::db::Database& db, const std::string& detailsWhere, const plat::db::Params& detailsParams,
                       const std::string& fieldsWhere, const plat::db::Params& fieldsParams) {
    return lib::rowsVersion(db, "tblDetails", detailsWhere, detailsParams) +
           lib::rowsVersion(db, "tblFields", fieldsWhere, fieldsParams);
}

// What is stored under a key, any spelling of it: empty when no report is.
std::string storedVersion(plat::db::Database& db, const std::string& tik, const std::string& tz) {
    const auto key = keyParams(tik, tz);
    if (db.scalar("SELECT 1 FROM tblDetails WHERE " + keyRows() + " LIMIT 1", key).isNull()) return {};
    return reportText(db, keyRows(), key, keyRows(), key);
}

// A report as stored under a key: page 1's details and the amounts as the
// boxes take them, the boxes whose stored values cannot be read (in page
// order) and the version read. Where the key is stored under two spellings,
// the one asked for (else the first) is read, with the amounts of its own
// spelling; its version then differs from the key's, so that a save over it
// asks first.
struct StoredReport {
    bool stored = false;
    std::vector<std::pair<std::string, Variant>> details;
    std::vector<std::pair<std::string, double>> fields;  // a later row of a code replaces an earlier one
    std::vector<std::string> unreadable;
    std::string version;
};

StoredReport readStored(plat::db::Database& db, const std::string& tik, const std::string& tz) {
    StoredReport r;
    const auto key = keyParams(tik, tz);
    // Every column as it stands: its storage class and its value, untouched
    // by the column's declared type ("+" drops it).
    const auto& columns = detailColumns();
    std::string sql = "SELECT rowid";
    for (const auto& c : columns)
        sql += ", typeof(" + plat::db::quoteIdent(c) + "), +" + plat::db::quoteIdent(c);
    auto rs = db.openRecordset(sql + " FROM tblDetails WHERE " + keyRows() + " ORDER BY (Tik IS ?3 AND TZ IS ?4) DESC, rowid",
                               {key[0], key[1], Variant(tik), Variant(tz)});
    if (rs.eof()) return r;
    r.stored = true;
    const Variant rowid = rs.field(0);
    for (size_t i = 0; i < columns.size(); ++i) {
        const DetailRule& rule = detailRules().at(columns[i]);
        StoredValue value{rs.field(2 * i + 1).toString(), rs.field(2 * i + 2)};
        // The key is shown and kept without the blanks around it.
        if ((columns[i] == "Tik" || columns[i] == "TZ") && value.type == "text")
            value.value = Variant(lib::caseKey(value.value.toString()));
        if (const auto v = readDetail(rule, value)) r.details.emplace_back(columns[i], *v);
        else r.unreadable.push_back("עמוד 1, " + rule.box);
    }
    rs.moveNext();
    const bool oneSpelling = rs.eof();
    const std::string fieldRows =
        oneSpelling ? keyRows()
                    : "Tik = (SELECT Tik FROM tblDetails WHERE rowid = ?3) AND TZ = (SELECT TZ FROM tblDetails WHERE rowid = ?3)";
    const plat::db::Params fieldKey = oneSpelling ? key : plat::db::Params{key[0], key[1], rowid};

    std::vector<std::pair<size_t, std::string>> amounts;  // in page order
    std::map<std::string, size_t, std::less<>> index;
    auto f = db.openRecordset("SELECT typeof(ID), +ID, typeof(Value), +Value FROM tblFields WHERE " + fieldRows +
                                  " ORDER BY rowid",
                              fieldKey);
    for (; !f.eof(); f.moveNext()) {
        const bool text = f.field(0).toString() == "text";
        const std::string code = text ? f.field(1).toString() : std::string();
        const auto place = text ? amountPlaces().find(code) : amountPlaces().end();
        if (place == amountPlaces().end()) {
            // Only a code kept as a readable text is named; bytes, a number or nothing show as "?".
            const std::string shown = !code.empty() && plat::sys::isValidUtf8(code) ? code : "?";
            amounts.emplace_back(SIZE_MAX, "סכום בקוד " + shown + ", שאין לו שדה בטופס");
            continue;
        }
        const auto amount = readAmount({f.field(2).toString(), f.field(3)});
        if (!amount) {
            amounts.emplace_back(place->second.order, "עמוד " + std::to_string(place->second.page) + ", שדה " + code);
            continue;
        }
        if (auto it = index.find(code); it != index.end()) r.fields[it->second].second = *amount;
        else {
            index.emplace(code, r.fields.size());
            r.fields.emplace_back(code, *amount);
        }
    }
    std::stable_sort(amounts.begin(), amounts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& a : amounts) r.unreadable.push_back(std::move(a.second));
    r.version = oneSpelling ? reportText(db, keyRows(), key, fieldRows, fieldKey)
                            : reportText(db, "rowid = ?1", {rowid}, fieldRows, fieldKey);
    return r;
}

}  // namespace

cDB::SaveResult cDB::Save(const std::string& replaces) {
    SaveResult r;
    const bool ok = Stored("שמירה", [&] {
        r = {};
        auto db = openChecked(/*readOnly=*/false);
        // The report goes under its key as the user means it.
        const std::string tik = lib::caseKey(Detail("Tik").toString()), tz = lib::caseKey(Detail("TZ").toString());
        Detail("Tik", tik);
        Detail("TZ", tz);
        const auto key = keyParams(tik, tz);
        // Looked at and written in one transaction, which keeps every other
        // save out from the look to the end of the write.
        plat::db::Transaction tr(db);
        const std::string found = storedVersion(db, tik, tz);
        if (!lib::mayReplace(found, replaces)) {
            // A report this screen has not read (or not as it stands now).
            r.state = SaveResult::State::Differs;
            r.version = found;
            r.unreadable = readStored(db, tik, tz).unreadable;
            return;
        }
        db.execute("DELETE FROM tblDetails WHERE " + keyRows(), key);
        db.execute("DELETE FROM tblFields WHERE " + keyRows(), key);
        if (afterDeletes) afterDeletes();
        if (!details_.empty()) {
            std::string cols, marks;
            plat::db::Params values;
            for (const auto& [name, v] : details_) {
                cols += (cols.empty() ? "" : ", ") + plat::db::quoteIdent(name);
                marks += marks.empty() ? "?" : ", ?";
                values.push_back(v);
            }
            db.execute("INSERT INTO tblDetails (" + cols + ") VALUES (" + marks + ")", values);
        }
        for (const auto& [code, amount] : fields_)
            db.execute("INSERT INTO tblFields (Tik, TZ, ID, Value) VALUES (?, ?, ?, ?)", {tik, tz, code, amount});
        r.version = storedVersion(db, tik, tz);
        tr.commit();
        r.state = SaveResult::State::Saved;
    });
    if (!ok) r = {};
    if (r.state == SaveResult::State::Saved) Finsih();
    return r;
}

cDB::LoadResult cDB::LoadT(const std::string& tik, const std::string& tz) {
    Prepare();
    LoadResult r;
    StoredReport read;
    const bool ok = Read(
        [&](plat::db::Database& db) {
            plat::db::ReadTransaction one(db);
            read = readStored(db, tik, tz);
        },
        &r.why);
    r.unreadable = read.unreadable;
    if (ok && read.stored && !r.unreadable.empty()) {
        r.why = "בדוח השמור יש ערכים שלא ניתן לקרוא:";
        for (const auto& box : r.unreadable) r.why += "\n" + box;
    }
    r.state = !ok || !r.unreadable.empty() ? Loaded::Failed : read.stored ? Loaded::Yes : Loaded::NotStored;
    // Nothing half read reaches the pages.
    if (r.state == Loaded::Yes) {
        for (const auto& [name, value] : read.details) Detail(name, value);
        for (const auto& [code, amount] : read.fields) {
            fieldIndex_.emplace(code, fields_.size());
            fields_.emplace_back(code, amount);
        }
        r.version = read.version;
    }
    return r;
}

bool cDB::Delete(const std::string& tik, const std::string& tz) {
    return Stored("מחיקה", [&] {
        auto db = openChecked(/*readOnly=*/false);
        const auto key = keyParams(tik, tz);
        plat::db::Transaction tr(db);
        db.execute("DELETE FROM tblDetails WHERE " + keyRows(), key);
        db.execute("DELETE FROM tblFields WHERE " + keyRows(), key);
        tr.commit();
    });
}

plat::db::Lookup cDB::NishumExists(const std::string& tik, const std::string& tz, std::string* why) {
    if (busy_) return plat::db::Lookup::Absent;
    bool found = false;
    if (!Read([&](plat::db::Database& db) {
            found = !db.scalar("SELECT 1 FROM tblDetails WHERE " + keyRows() + " LIMIT 1", keyParams(tik, tz)).isNull();
        }, why))
        return plat::db::Lookup::CouldNotLook;
    return found ? plat::db::Lookup::Found : plat::db::Lookup::Absent;
}

namespace {
std::unique_ptr<cDB>& storage() {
    static std::unique_ptr<cDB> db;
    return db;
}
}  // namespace

cDB& gDB() {
    auto& db = storage();
    if (!db) db = std::make_unique<cDB>(fs::current_path());  // start-up sets it first (OpenStorage)
    return *db;
}

std::unique_ptr<cDB> setStorage(std::unique_ptr<cDB> db) {
    auto old = std::move(storage());
    storage() = std::move(db);
    return old;
}

}  // namespace form6111
