#include "form6111/core/cDB.h"

#include <memory>

#include "form6111/core/mdlFemtar.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"

namespace form6111 {

namespace fs = std::filesystem;
using plat::Variant;

cDB::cDB(fs::path folder, const std::string& program) {
    path_ = plat::sys::resolve(folder / kDBName);
    if (plat::sys::FileExists(path_)) return;
    try {
        plat::sys::copyFile(folder / (std::string(kDBName) + ".ZRV"), path_);
    } catch (const std::exception&) {
        throw StorageMissing(53, std::string("לא ניתן ליצור קובץ נתונים ראשוני\nלא הותקן קובץ מתאים לשנה זו ") +
                                     program + "\nצור קשר עם ג.ט.ק.");
    }
    path_ = plat::sys::resolve(folder / kDBName);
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
            const auto v = ReadAmount(texts[i]);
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

bool cDB::LoadT(const std::string& tik, const std::string& tz) {
    Prepare();
    return Stored("LoadT", [&] {
        clearMaps();  // a try again starts afresh
        auto db = open(true);
        plat::db::ReadTransaction one(db);
        auto rs = db.openRecordset("SELECT * FROM tblDetails WHERE Tik = ? AND TZ = ?", {tik, tz});
        if (rs.eof()) throw plat::db::DbError(3021, "No current record.");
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
    if (!db) db = std::make_unique<cDB>(fs::current_path());
    return *db;
}

std::unique_ptr<cDB> setStorage(std::unique_ptr<cDB> db) {
    auto old = std::move(storage());
    storage() = std::move(db);
    return old;
}

}  // namespace form6111
