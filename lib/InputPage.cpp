#include "lib/InputPage.h"

#include "platform/sys/errors.h"
#include "platform/sys/files.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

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

std::string asStoredColumns(const plat::db::Database& db, const std::string& table, const std::string& alias) {
    std::string list;
    for (const auto& c : db.columns(table)) {
        const std::string q = alias + "." + plat::db::quoteIdent(c.name);
        if (!list.empty()) list += ", ";
        // A CASE has no declared type: the value comes as it is stored.
        list += "CASE WHEN typeof(" + q + ") = 'blob' THEN CAST(X'FF' AS TEXT) ELSE " + q + " END AS " +
                plat::db::quoteIdent(c.name);
    }
    return list;
}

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

// A text of blanks only, where a number, flag or date belongs (as a table
// loaded from a text file leaves it), is no value at all.
bool isBlankText(const plat::Variant& v) {
    return v.type() == plat::Variant::Type::String && plat::trim(v.toString()).empty();
}

bool isNumber(const plat::Variant& v) {
    using T = plat::Variant::Type;
    return v.type() == T::Integer || v.type() == T::Long || v.type() == T::Double;
}

// A stored number or numeric text as the double it stands for; error 13 for
// anything else.
double storedNumber(const plat::Variant& v) {
    if (isNumber(v)) return v.toDouble();
    if (v.type() == plat::Variant::Type::String) {
        if (const auto n = plat::parseNumber(v.toString())) return *n;
    }
    plat::raise(plat::ErrTypeMismatch);
}

}  // namespace

// A fraction, Inf, NaN or a number beyond the range is no value of the box
// (it would come back rounded, or not at all).
int64_t dbWhole(const plat::Variant& v, int64_t lo, int64_t hi) {
    if (isNothing(v) || isBlankText(v)) return 0;
    if (v.type() == plat::Variant::Type::Boolean) return v.toLong();
    const double x = storedNumber(v);
    if (std::isnan(x) || x != std::trunc(x)) plat::raise(plat::ErrTypeMismatch);
    if (!(x >= static_cast<double>(lo) && x <= static_cast<double>(hi))) plat::raise(plat::ErrOverflow);
    return static_cast<int64_t>(x);
}

int32_t dbLong(const plat::Variant& v) {
    return static_cast<int32_t>(dbWhole(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int16_t dbInt(const plat::Variant& v) {
    return static_cast<int16_t>(dbWhole(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

bool dbBool(const plat::Variant& v) {
    if (isNothing(v) || isBlankText(v)) return false;
    if (v.type() == plat::Variant::Type::Boolean) return v.toBool();
    if (v.type() == plat::Variant::Type::String) {
        const std::string t = plat::trim(v.toString());
        for (const char* yes : {"True", "Yes"})
            if (plat::sameNoCase(t, yes)) return true;
        for (const char* no : {"False", "No"})
            if (plat::sameNoCase(t, no)) return false;
    }
    // 0 and 1, and -1: the "true" of files written by older tools.
    const double x = storedNumber(v);
    if (x == 0) return false;
    if (x == 1 || x == -1) return true;
    plat::raise(plat::ErrOverflow);
}

std::string dbText(const plat::Variant& v) { return isNothing(v) ? std::string() : v.toString(); }

std::string dbWholeText(const plat::Variant& v) {
    std::string t = dbText(v);
    if (!plat::sys::isValidUtf8(t)) plat::raise(plat::ErrTypeMismatch);
    return t;
}

plat::Date dbDate(const plat::Variant& v) {
    if (isNothing(v) || isBlankText(v)) return plat::Date{};
    plat::Date d;
    switch (v.type()) {
    case plat::Variant::Type::Date: d = v.toDate(); break;
    case plat::Variant::Type::String: {
        // "yyyy-mm-dd" as the file keeps a date, or dd/mm/yyyy as typed.
        const std::string s = plat::trim(v.toString());
        if (auto iso = plat::parseIsoDate(s))
            d = *iso;
        else if (auto typed = plat::parseDate(s))
            d = *typed;
        else
            plat::raise(plat::ErrTypeMismatch);
        break;
    }
    default:
        if (!isNumber(v)) plat::raise(plat::ErrTypeMismatch);
        // A day counted from 30/12/1899; a number beyond the calendar (a date
        // kept as seconds, Inf) raises here.
        d = plat::Variant(v.toDouble()).toDate();
        break;
    }
    if (d.isNone()) return d;
    // The date box shows the day as dd/mm/yyyy and gives back what it shows:
    // a date it cannot show (a time of day, a year the box has no room for)
    // would not come back as it is stored.
    plat::Date back;
    try {
        back = Str2Date(FormatDate(d));
    } catch (const plat::NumberedError&) {
        plat::raise(plat::ErrOverflow);
    }
    if (back.serial != d.serial) plat::raise(plat::ErrOverflow);
    return d;
}

plat::Variant dateValue(plat::Date d) { return d.isNone() ? plat::Variant(plat::Null{}) : plat::Variant(d); }

std::string showAmount(double v) { return FormatSum(v); }
std::string showDate(plat::Date d) { return FormatDate(d); }
int32_t readLong(const std::string& s) { return Str2Long(s); }
int16_t readInt(const std::string& s) { return Str2Int(s); }
plat::Date readDate(const std::string& s) { return Str2Date(s); }

}  // namespace detail

}  // namespace lib
