#include "lib/InputPage.h"

#include "platform/sys/errors.h"
#include "platform/sys/files.h"

#include <cctype>
#include <cstdlib>

#include "lib/FieldText.h"
#include "lib/PageTable.h"
#include "lib/PrintJob.h"

namespace lib {

namespace {
PageFormFactory& factory() {
    static PageFormFactory f;
    return f;
}
}  // namespace

void setPageFormFactory(PageFormFactory f) { factory() = std::move(f); }

// ---- rows ---------------------------------------------------------------------

void AbsentRow::set(std::string_view column, const plat::Variant&) {
    throw plat::db::DbError(3021, "No current record (" + std::string(column) + ")");
}

bool isAbsent(const Row& r) {
    if (dynamic_cast<const AbsentRow*>(&r)) return true;
    if (auto rs = dynamic_cast<const plat::db::Recordset*>(&r)) return rs->eof();
    return false;
}

std::string MapRow::key(std::string_view column) {
    std::string k(column);
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

bool MapRow::has(std::string_view column) const { return values_.count(key(column)) != 0; }

plat::Variant MapRow::get(std::string_view column) const {
    auto it = values_.find(key(column));
    return it == values_.end() ? plat::Variant(plat::Null{}) : it->second;
}

void MapRow::set(std::string_view column, const plat::Variant& value) { values_[key(column)] = value; }

// ---- the page base ----------------------------------------------------------

std::string errorText(const std::exception& e, int pageNo) {
    const std::string description = plat::sys::describe(e);
    const auto* field = dynamic_cast<const FieldError*>(&e);
    if (!field) return description;
    std::string where = pageNo > 0 ? "דף " + std::to_string(pageNo) : std::string();
    if (!field->label().empty()) where += (where.empty() ? "" : ", ") + field->label();
    return where.empty() ? description : where + ": " + description;
}

InputPage::~InputPage() = default;

void InputPage::ShowScreen() {
    if (form_) unloadForm();
    if (!factory()) return;
    form_ = factory()(*this);
    if (!form_) return;
    Var2Map();
    form_->show();
}

void InputPage::HideScreen() {
    if (!form_) return;
    Map2Var();  // a refusal leaves the form loaded
    unloadForm();
}

void InputPage::unloadForm() { form_.reset(); }

std::string InputPage::boxLabel(std::string_view control) {
    if (form_) return form_->fieldLabel(control);
    if (!factory()) return {};
    const std::unique_ptr<PageForm> asked = factory()(*this);  // never shown
    return asked ? asked->fieldLabel(control) : std::string();
}

PrintJob& InputPage::printer() const {
    PrintJob* job = owner_ ? owner_->runningJob() : nullptr;
    if (!job) throw plat::NumberedError(91, "No print job is running");
    return *job;
}

// ---- conversions of the page tables ----------------------------------------

namespace detail {

namespace {
bool isNothing(const plat::Variant& v) { return v.isNull() || v.isEmpty(); }

// "yyyy-mm-dd", optionally followed by a time, as SQLite keeps a date.
std::optional<plat::Date> parseIso(const std::string& s) {
    if (s.size() < 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    const int y = std::atoi(s.substr(0, 4).c_str());
    const int m = std::atoi(s.substr(5, 2).c_str());
    const int d = std::atoi(s.substr(8, 2).c_str());
    if (!plat::isValidDate(y, m, d)) return std::nullopt;
    return plat::DateSerial(y, m, d);
}
}  // namespace

int32_t dbLong(const plat::Variant& v) { return isNothing(v) ? 0 : v.toLong(); }
int16_t dbInt(const plat::Variant& v) { return isNothing(v) ? 0 : v.toInt(); }
bool dbBool(const plat::Variant& v) { return isNothing(v) ? false : v.toBool(); }
std::string dbText(const plat::Variant& v) { return isNothing(v) ? std::string() : v.toString(); }

std::string dbWholeText(const plat::Variant& v) {
    std::string t = dbText(v);
    if (!plat::sys::isValidUtf8(t)) plat::raise(plat::ErrTypeMismatch);
    return t;
}

plat::Date dbDate(const plat::Variant& v) {
    if (isNothing(v)) return plat::Date{};
    if (v.type() == plat::Variant::Type::String) {
        const std::string s = plat::trim(v.toString());
        if (s.empty()) return plat::Date{};
        if (auto d = parseIso(s)) return *d;
        if (auto d = plat::parseDate(s)) return *d;
    }
    return v.toDate();
}

plat::Variant dateValue(plat::Date d) { return d.isNone() ? plat::Variant(plat::Null{}) : plat::Variant(d); }

std::string showAmount(double v) { return FormatSum(v); }
std::string showDate(plat::Date d) { return FormatDate(d); }
int32_t readLong(const std::string& s) { return Str2Long(s); }
int16_t readInt(const std::string& s) { return Str2Int(s); }
plat::Date readDate(const std::string& s) { return Str2Date(s); }

}  // namespace detail

}  // namespace lib
