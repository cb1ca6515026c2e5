#include "form6111/core/cDB.h"

#include <ctime>
#include <memory>

#include "form6111/core/mdlFemtar.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"

namespace form6111 {

namespace fs = std::filesystem;
using plat::Variant;

namespace {

bool hasColumns(plat::db::Database& db, const std::string& table, const std::vector<std::string>& columns) {
    if (!db.hasTable(table)) return false;
    for (const auto& c : columns)
        if (!db.hasColumn(table, c)) return false;
    return true;
}

std::string stateText(FileState state, const fs::path& file, const std::string& reason = {}) {
    const std::string name = file.filename().string();
    switch (state) {
    case FileState::NotADatabase: return "הקובץ " + name + " אינו קובץ מסד נתונים.";
    case FileState::NotReports:
        return "הקובץ " + name + " אינו מסד הנתונים של טופס 6111:\nחסרות בו הטבלאות של הדוחות השמורים.";
    case FileState::Damaged: return "קובץ הנתונים " + name + " פגום.";
    case FileState::Unreadable: return "לא ניתן לקרוא את קובץ הנתונים " + name + ":\n" + reason;
    default: return {};
    }
}

}  // namespace

FileState CheckReportFile(const fs::path& file, std::string* reason) {
    if (!plat::sys::FileExists(file)) return FileState::Missing;
    std::error_code ec;
    const auto size = fs::file_size(plat::sys::resolve(file), ec);
    if (!ec && size == 0) return FileState::Empty;
    try {
        auto db = plat::db::Database::open(file, /*readOnly=*/true);
        const auto check = db.scalar("PRAGMA quick_check");
        if (check.isNull() || check.toString() != "ok") return FileState::Damaged;
        if (!hasColumns(db, "tblDetails", detailColumns()) || !hasColumns(db, "tblFields", {"Tik", "TZ", "ID", "Value"}))
            return FileState::NotReports;
        return FileState::Good;
    } catch (const plat::db::DbError& e) {
        if (e.number() == 3343) return FileState::NotADatabase;
        if (e.number() == 3049) return FileState::Damaged;
        // Another program holding the file keeps each operation waiting and
        // asking; the file itself may well be good.
        if (plat::db::isBusy(e)) return FileState::Good;
        if (reason) *reason = plat::sys::describe(e);
        return FileState::Unreadable;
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
    if (state != FileState::Missing && state != FileState::Empty)
        throw StorageRefused(state, stateText(state, path_, reason));
    try {
        plat::sys::copyFile(folder / (std::string(kDBName) + ".ZRV"), path_, /*overwrite=*/state == FileState::Empty);
    } catch (const std::exception& e) {
        throw StorageMissing(53, plat::sys::describe(e) + " (" + kDBName + ".ZRV)");
    }
    path_ = plat::sys::resolve(folder / kDBName);
}

std::string TemplateMissingText(const StorageMissing& e, const std::string& program) {
    return std::string("לא ניתן ליצור קובץ נתונים ראשוני\nלא הותקן קובץ מתאים לשנה זו ") + program +
           "\nצור קשר עם ג.ט.ק.\n\nהסיבה: " + e.description();
}

fs::path AsideName(const fs::path& file, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "_%d%m%Y_%H%M%S.BAK", &local);
    return file.parent_path() / (file.filename().string() + stamp);
}

std::unique_ptr<cDB> OpenStorage(const fs::path& folder, const std::string& program) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            return std::make_unique<cDB>(folder);
        } catch (const StorageMissing& e) {
            plat::sys::show(TemplateMissingText(e, program), "טופס 6111, תקלה בתכנית", plat::sys::Icon::Critical);
            return nullptr;
        } catch (const StorageRefused& e) {
            if (attempt > 0) break;
            const fs::path file = plat::sys::resolve(folder / cDB::kDBName);
            const fs::path aside = AsideName(file, std::time(nullptr));
            const std::string question = e.description() + "\n\nהתוכנית לא תכתוב לקובץ זה.\nלשמור אותו בצד בשם " +
                                         aside.filename().string() +
                                         "\nולהתחיל בקובץ נתונים חדש?\n(לחיצה על 'לא' תסגור את התוכנית)";
            if (MsgBoxRTL(question, plat::sys::Icon::Critical, plat::sys::Buttons::YesNo) != plat::sys::Answer::Yes)
                return nullptr;
            if (plat::sys::FileExists(aside) ||
                !Trapped(kPlaceDb, "cDB", [&] { plat::sys::renameFile(file, aside); }))
                return nullptr;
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

bool cDB::Stored(const char* routine, const std::function<void()>& action) {
    static const char* const kTitle = "טופס 6111";
    try {
        return plat::db::runWhileBusy(action, kTitle);
    } catch (const std::exception& e) {
        if (plat::db::isReadOnly(e))
            plat::sys::show(plat::db::kReadOnlyText, kTitle, plat::sys::Icon::Critical);
        else
            ShowError(kPlaceDb, routine, e);
        return false;
    }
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

bool cDB::Save() {
    const bool ok = Stored("Save", [&] {
        auto db = open();
        const Variant tik = Detail("Tik"), tz = Detail("TZ");
        plat::db::Transaction tr(db);
        db.execute("DELETE FROM tblDetails WHERE Tik = ? AND TZ = ?", {tik, tz});
        db.execute("DELETE FROM tblFields WHERE Tik = ? AND TZ = ?", {tik, tz});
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
        tr.commit();
    });
    if (ok) Finsih();
    return ok;
}

cDB::Loaded cDB::LoadT(const std::string& tik, const std::string& tz) {
    Prepare();
    bool stored = true;
    const bool ok = Stored("LoadT", [&] {
        clearMaps();  // a try again starts afresh
        stored = true;
        auto db = open(true);
        plat::db::ReadTransaction one(db);
        auto rs = db.openRecordset("SELECT * FROM tblDetails WHERE Tik = ? AND TZ = ?", {tik, tz});
        if (rs.eof()) {
            stored = false;
            throw plat::db::DbError(3021, "הנישום אינו שמור בקובץ הנתונים (ייתכן שנמחק בתוכנה אחרת)");
        }
        for (size_t i = 0; i < rs.fieldCount(); ++i) Detail(rs.fieldName(i), rs.field(i));
        auto f = db.openRecordset("SELECT ID, Value FROM tblFields WHERE Tik = ? AND TZ = ?", {tik, tz});
        for (; !f.eof(); f.moveNext()) {
            const std::string code = f.field(0).toString();
            const Variant v = f.field(1);
            const double amount = v.isNull() ? 0.0 : v.toDouble();
            if (auto it = fieldIndex_.find(code); it != fieldIndex_.end()) fields_[it->second].second = amount;
            else {
                fieldIndex_.emplace(code, fields_.size());
                fields_.emplace_back(code, amount);
            }
        }
    });
    if (!ok && !stored) clearMaps();
    return ok ? Loaded::Yes : stored ? Loaded::Failed : Loaded::NotStored;
}

bool cDB::Delete(const std::string& tik, const std::string& tz) {
    return Stored("Delete", [&] {
        auto db = open();
        plat::db::Transaction tr(db);
        db.execute("DELETE FROM tblDetails WHERE Tik = ? AND TZ = ?", {tik, tz});
        db.execute("DELETE FROM tblFields WHERE Tik = ? AND TZ = ?", {tik, tz});
        tr.commit();
    });
}

bool cDB::NishumExists(const std::string& tik, const std::string& tz) {
    if (busy_) return false;
    bool found = false;
    Stored("NishumExists", [&] {
        auto db = open(true);
        found = !db.scalar("SELECT 1 FROM tblDetails WHERE Tik = ? AND TZ = ? LIMIT 1", {tik, tz}).isNull();
    });
    return found;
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
