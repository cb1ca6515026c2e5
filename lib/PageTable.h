// Most of an input page is a table of its members: for each one, the member,
// its stored column and table, and the control that shows it on the page's form
// with its conversion. Shared code reads the table to copy the members to and
// from the stored rows (DB2Var, Var2DB) and to and from the form (Var2Map, Map2Var).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <cmath>
#include <optional>

#include "lib/FieldText.h"
#include "lib/InputPage.h"
#include "platform/db/db.h"
#include "platform/sys/files.h"
#include "platform/value/value.h"

namespace lib {

// Which stored row holds a column.
enum class Stored {
    None,      // not stored
    Details,   // tblDetails
    Details1,  // tblDetails1 (read as the default when the return has no row there)
};

// The control of a member on the form, and how it converts.
enum class Ctl {
    None,     // no control, or the page handles it itself
    Text,     // text box: the text as typed
    Date,     // date box: FormatDate / Str2Date
    Amount,   // amount or count box: FormatSum / Str2Long (Str2Int for a 16-bit member)
    Option,   // option button or check box: its state
    List,     // drop-down list: the position of the chosen entry
    Label,    // label: FormatSum of the member; read back from its caption (Str2Long)
    Total,    // label the page computes itself: FormatSum of the member; never read back
};

namespace detail {
// Conversions of a stored value (a Null, or a text of blanks where a number,
// flag or date belongs, reads as 0, the empty text or no date). Each takes a
// value only when its box shows it and gives it back as stored; any other
// raises (error 6 or 13), for the read to report the box:
// - a whole number (dbLong, dbInt): a whole number within the member's range;
//   a fraction (1.5 would come back as 2), Inf, NaN or a number beyond the
//   range raises; dbWhole takes the range lo..hi of a box of its own;
int64_t dbWhole(const plat::Variant& v, int64_t lo, int64_t hi);
int32_t dbLong(const plat::Variant& v);
int16_t dbInt(const plat::Variant& v);
// - a flag: 0, 1, and -1, the "true" of files written by older tools (saved
//   again as 1), or the texts True/False, Yes/No; any other number raises;
bool dbBool(const plat::Variant& v);
std::string dbText(const plat::Variant& v);
// - a text as a box shows and saves it again: a text that is not UTF-8
//   (written by another program in another encoding) raises error 13;
std::string dbWholeText(const plat::Variant& v);
// - a date ("yyyy-mm-dd" as the file keeps it, dd/mm/yyyy, or a day counted
//   from 30/12/1899): a day from 1/1/100 to 31/12/9999 that the date box
//   shows as dd/mm/yyyy and reads back the same; a time of day, a number
//   beyond the calendar (a date kept as a count of seconds) raises.
plat::Date dbDate(const plat::Variant& v);
plat::Variant dateValue(plat::Date d);  // no date is stored as Null

std::string showAmount(double v);               // FormatSum
std::string showDate(plat::Date d);             // FormatDate
int32_t readLong(const std::string& s);         // Str2Long
int16_t readInt(const std::string& s);          // Str2Int
plat::Date readDate(const std::string& s);      // Str2Date
}  // namespace detail

// Runs `read` (which reads the box `name` of the form); a run-time error it
// raises comes out as a FieldError naming the box.
template <class Fn>
decltype(auto) asField(const char* name, const PageForm& form, Fn&& read) {
    try {
        return read();
    } catch (const FieldError&) {
        throw;
    } catch (const plat::NumberedError& e) {
        throw FieldError(e, name, form.fieldLabel(name));
    }
}

template <class P>
struct Field {
    using Member = std::variant<std::string P::*, plat::Date P::*, bool P::*, int32_t P::*, int16_t P::*>;
    Member member;
    const char* name;     // member name; also the control's name
    Stored stored;
    const char* column;   // column name (the member's name unless told)
    Ctl ctl;
};

template <class P>
class PageTable {
public:
    using F = Field<P>;
    PageTable(std::initializer_list<F> fields) : fields_(fields) {}
    explicit PageTable(std::vector<F> fields) : fields_(std::move(fields)) {}

    const std::vector<F>& fields() const { return fields_; }
    const F* find(std::string_view name) const {
        for (const F& f : fields_)
            if (name == f.name) return &f;
        return nullptr;
    }

    // Stored row(s) -> members. tblDetails1 members take their default (0,
    // false, "", no date) when the return has no row there. A stored value
    // that its box cannot show and give back as stored (a text that is no
    // number or date, a fraction, a flag of 12, a date beyond the calendar:
    // the detail conversions above) leaves its member empty and is given
    // back, for the open of the return to tell the user.
    Unreadable load(P& p, const Row& rd, const Row& rd1) const {
        Unreadable unreadable;
        const bool has1 = !isAbsent(rd1);
        for (const F& f : fields_) {
            if (f.stored == Stored::None) continue;
            const bool present = f.stored == Stored::Details || has1;
            try {
                const plat::Variant v = present ? (f.stored == Stored::Details ? rd : rd1).get(f.column)
                                                : plat::Variant(plat::Null{});
                std::visit([&](auto m) { assignStored(p.*m, v); }, f.member);
            } catch (const plat::db::DbError&) {
                throw;  // a missing column or a database failure is no bad value
            } catch (const plat::NumberedError&) {
                std::visit([&](auto m) { assignStored(p.*m, plat::Variant(plat::Null{})); }, f.member);
                unreadable.add(f.name);
            }
        }
        return unreadable;
    }
    // Members -> the rows being added. Texts are stored without blanks around them.
    void store(const P& p, Row& rd, Row& rd1) const {
        for (const F& f : fields_) {
            if (f.stored == Stored::None) continue;
            Row& r = f.stored == Stored::Details ? rd : rd1;
            std::visit([&](auto m) { r.set(f.column, storedValue(p.*m)); }, f.member);
        }
    }
    // Members -> controls, in table order.
    void toForm(const P& p, PageForm& form) const {
        for (const F& f : fields_) toControl(p, f, form);
    }
    void toControl(const P& p, const F& f, PageForm& form) const {
        std::visit([&](auto m) { show(f, p.*m, form); }, f.member);
    }
    // Controls -> members, in table order (Total and None controls are skipped).
    // A control that does not convert raises, and then no member has changed.
    void fromForm(P& p, const PageForm& form) const {
        const auto before = snapshot(p);
        try {
            for (const F& f : fields_) fromControl(p, f, form);
        } catch (...) {
            restore(p, before);
            throw;
        }
    }

    // The values of the members, to put back after a failed change.
    using Value = std::variant<std::string, plat::Date, bool, int32_t, int16_t>;
    std::vector<Value> snapshot(const P& p) const {
        std::vector<Value> v;
        v.reserve(fields_.size());
        for (const F& f : fields_) std::visit([&](auto m) { v.emplace_back(p.*m); }, f.member);
        return v;
    }
    void restore(P& p, const std::vector<Value>& v) const {
        for (size_t i = 0; i < fields_.size() && i < v.size(); ++i)
            std::visit([&](auto m) { p.*m = std::get<std::remove_reference_t<decltype(p.*m)>>(v[i]); },
                       fields_[i].member);
    }
    // A box that does not convert raises a FieldError naming it.
    void fromControl(P& p, const F& f, const PageForm& form) const {
        asField(f.name, form, [&] { std::visit([&](auto m) { take(f, p.*m, form); }, f.member); });
    }

private:
    static void assignStored(std::string& m, const plat::Variant& v) { m = detail::dbWholeText(v); }
    static void assignStored(plat::Date& m, const plat::Variant& v) { m = detail::dbDate(v); }
    static void assignStored(bool& m, const plat::Variant& v) { m = detail::dbBool(v); }
    static void assignStored(int32_t& m, const plat::Variant& v) { m = detail::dbLong(v); }
    static void assignStored(int16_t& m, const plat::Variant& v) { m = detail::dbInt(v); }

    static plat::Variant storedValue(const std::string& m) { return plat::Variant(plat::trim(m)); }
    static plat::Variant storedValue(plat::Date m) { return detail::dateValue(m); }
    static plat::Variant storedValue(bool m) { return plat::Variant(m); }
    static plat::Variant storedValue(int32_t m) { return plat::Variant(m); }
    static plat::Variant storedValue(int16_t m) { return plat::Variant(m); }

    template <class T>
    static void show(const F& f, const T& m, PageForm& form) {
        switch (f.ctl) {
        case Ctl::Text:
            if constexpr (std::is_same_v<T, std::string>) form.setText(f.name, m);
            break;
        case Ctl::Date:
            if constexpr (std::is_same_v<T, plat::Date>) form.setText(f.name, detail::showDate(m));
            break;
        case Ctl::Amount:
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
                form.setText(f.name, detail::showAmount(static_cast<double>(m)));
            break;
        case Ctl::Label:
        case Ctl::Total:
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
                form.setCaption(f.name, detail::showAmount(static_cast<double>(m)));
            break;
        case Ctl::Option:
            if constexpr (std::is_same_v<T, bool>) form.setChecked(f.name, m);
            break;
        case Ctl::List:
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
                form.setListIndex(f.name, static_cast<int>(m));
            break;
        case Ctl::None:
            break;
        }
    }
    template <class T>
    static void take(const F& f, T& m, const PageForm& form) {
        switch (f.ctl) {
        case Ctl::Text:
            if constexpr (std::is_same_v<T, std::string>) m = form.text(f.name);
            break;
        case Ctl::Date:
            if constexpr (std::is_same_v<T, plat::Date>) m = detail::readDate(form.text(f.name));
            break;
        case Ctl::Amount:
            if constexpr (std::is_same_v<T, int32_t>) m = detail::readLong(form.text(f.name));
            if constexpr (std::is_same_v<T, int16_t>) m = detail::readInt(form.text(f.name));
            break;
        case Ctl::Label:
            if constexpr (std::is_same_v<T, int32_t>) m = detail::readLong(form.caption(f.name));
            break;
        case Ctl::Option:
            if constexpr (std::is_same_v<T, bool>) m = form.checked(f.name);
            break;
        case Ctl::List:
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
                const int i = form.listIndex(f.name);
                m = static_cast<T>(i < 0 ? 0 : i);
            }
            break;
        case Ctl::Total:
        case Ctl::None:
            break;
        }
    }

    std::vector<F> fields_;
};

// An input page whose members stand in its table (P::table()): the table
// copies them to and from the stored rows and to and from the form. A page
// with rules of its own overrides the copy it changes.
template <class P>
class TablePage : public InputPage {
public:
    using InputPage::InputPage;

    Unreadable DB2Var(Row& rd, Row& rd1) override { return P::table().load(self(), rd, rd1); }
    void Var2DB(Row& rd, Row& rd1) override { P::table().store(self(), rd, rd1); }
    std::function<void()> restorePoint() override {
        return [this, kept = P::table().snapshot(self())] { P::table().restore(self(), kept); };
    }
    void Var2Map() override {
        if (PageForm* f = form()) P::table().toForm(self(), *f);
    }
    void Map2Var() override {
        if (PageForm* f = form()) P::table().fromForm(self(), *f);
    }

private:
    P& self() { return static_cast<P&>(*this); }
};

// A row of a page's table as it is written. Its member may belong to a part
// the page class derives from (members that the pages of several programs
// share); it becomes a row of the page where the page's table takes it.
template <class C, class T>
struct FieldOf {
    T C::*member;
    const char* name;
    Stored stored;
    const char* column;
    Ctl ctl;

    template <class P>
        requires std::is_base_of_v<C, P>
    operator Field<P>() const {
        return Field<P>{typename Field<P>::Member(static_cast<T P::*>(member)), name, stored, column, ctl};
    }
};

// Shorthands for the tables of the pages.
template <class C, class T>
FieldOf<C, T> field(T C::*m, const char* name, Stored s, Ctl c, const char* column = nullptr) {
    return FieldOf<C, T>{m, name, s, column ? column : name, c};
}

// ---- One-row edition --------------------------------------------------------
// The pages of a program that keeps a case in one row (lib::InputScreen1): the
// members may be amounts and rates with decimals, shown with thousands
// separators and the minus sign in front, 0 as an empty box.
namespace row1 {

// "" for 0 unless showZero ("0", "0.0" ... then); otherwise the amount under
// "#,##0" with `decimals` places (0 to 5; any other number 2), minus in front.
inline std::string Dbl2Str(double amount, int decimals, bool showZero = false) {
    if (decimals < 0 || decimals > 5) decimals = 2;
    if (amount == 0 && !showZero) return {};
    std::string fmt = "#,##0";
    if (decimals > 0) fmt += "." + std::string(static_cast<size_t>(decimals), '0');
    return plat::format(amount, fmt);
}
// True for the empty text and the texts a box holds when nothing was typed.
inline bool IsBlank(std::string_view t) {
    return t.empty() || t == EmptyDate || t == "0:00:00" || t == "00:00:00" || t == "0" || t == "0.0";
}
// 0 for a blank text, else the number (thousands separators accepted); a text
// that is no number raises error 13.
inline double Str2Dbl(std::string_view text) {
    if (IsBlank(text)) return 0;
    const auto v = plat::parseNumber(text);
    if (!v) plat::raise(plat::ErrTypeMismatch);
    return *v;
}
// As printed: the amount of its absolute value with the zero shown, "-" after
// the digits; a negative amount that rounds to zero prints as zero, unsigned.
inline std::string Dbl2StrSigned(double amount, int decimals) {
    if (amount >= 0) return Dbl2Str(amount, decimals, true);
    const std::string s = Dbl2Str(-amount, decimals, true);
    return Str2Dbl(s) == 0 ? s : s + "-";
}
// A date as dd/mm/yyyy without its time of day; the empty mask for no date.
inline std::string FormatDate(plat::Date d) {
    if (d.isNone()) return std::string(EmptyDate);
    return plat::format(plat::Date(std::floor(d.serial)), "dd/mm/yyyy");
}
// Characters (not bytes) of a UTF-8 text.
inline size_t charCount(std::string_view s) { return plat::sys::utf8Characters(s); }
// A text longer than its column: the write of the row fails (3163).
inline constexpr int ErrFieldTooSmall = 3163;

}  // namespace row1

// The control of a member of a one-row page and how it converts.
enum class Ctl1 {
    None,    // no control, or the page handles it itself
    Text,    // text box: the text as typed
    Date,    // date box: FormatDate / Str2Date
    Number,  // amount or rate box: Dbl2Str with the field's decimals / Str2Dbl (Str2Int for a 16-bit member)
    Option,  // option button or check box
    Label,   // label the page computes: Dbl2Str of the member; read back from its caption
};

template <class P>
struct Field1 {
    using Member = std::variant<std::string P::*, plat::Date P::*, bool P::*, int16_t P::*, double P::*>;
    Member member;
    const char* name;    // member and column name; the control is "s" + name
    Ctl1 ctl = Ctl1::None;
    int decimals = 2;    // Number and Label
    int maxLen = 0;      // text columns: the most characters the column takes (0: any)
    bool single = false; // stored in a single-precision column
};

// The table of a one-row page: copies between the members and the row, and
// between the members and the controls of the form.
template <class P>
class RowTable {
public:
    using F = Field1<P>;
    RowTable(std::initializer_list<F> fields) : fields_(fields) {}
    const std::vector<F>& fields() const { return fields_; }
    const F* find(std::string_view name) const {
        for (const F& f : fields_)
            if (name == f.name) return &f;
        return nullptr;
    }
    // The control that shows a member.
    static std::string control(const F& f) { return std::string("s") + f.name; }

    // Row -> members. A Null reads as 0, "", false or no date; a stored value no
    // member of its kind can hold is left empty and given back. A missing
    // column raises.
    Unreadable load(P& p, const Row& rd) const {
        Unreadable unreadable;
        for (const F& f : fields_) {
            try {
                const plat::Variant v = rd.get(f.name);
                std::visit([&](auto m) { assign(p.*m, v); }, f.member);
            } catch (const plat::db::DbError&) {
                throw;
            } catch (const plat::NumberedError&) {
                std::visit([&](auto m) { assign(p.*m, plat::Variant(plat::Null{})); }, f.member);
                unreadable.add(f.name);
            }
        }
        return unreadable;
    }
    // Members -> the row being written, in table order. A text longer than its
    // column stops the write there with error 3163.
    void store(const P& p, Row& rd) const {
        for (const F& f : fields_) std::visit([&](auto m) { rd.set(f.name, stored(f, p.*m)); }, f.member);
    }
    void toForm(const P& p, PageForm& form) const {
        for (const F& f : fields_) std::visit([&](auto m) { show(f, p.*m, form); }, f.member);
    }
    // Controls -> members; a box that does not convert raises and no member changes.
    void fromForm(P& p, const PageForm& form) const {
        P copy = p;
        for (const F& f : fields_)
            asField(f.name, form, [&] { std::visit([&](auto m) { take(f, copy.*m, form); }, f.member); });
        p = std::move(copy);
    }

private:
    static void assign(std::string& m, const plat::Variant& v) { m = detail::dbWholeText(v); }
    static void assign(plat::Date& m, const plat::Variant& v) { m = detail::dbDate(v); }
    static void assign(bool& m, const plat::Variant& v) { m = detail::dbBool(v); }
    static void assign(int16_t& m, const plat::Variant& v) { m = detail::dbInt(v); }
    static void assign(double& m, const plat::Variant& v) {
        m = (v.isNull() || v.isEmpty()) ? 0.0 : v.toDouble();
    }

    static plat::Variant stored(const F& f, const std::string& m) {
        if (f.maxLen > 0 && row1::charCount(m) > static_cast<size_t>(f.maxLen))
            throw plat::db::DbError(row1::ErrFieldTooSmall,
                                    std::string("הטקסט בשדה ") + f.name + " ארוך מ-" +
                                        std::to_string(f.maxLen) + " תווים");
        return plat::Variant(m);
    }
    static plat::Variant stored(const F&, plat::Date m) { return detail::dateValue(m); }
    static plat::Variant stored(const F&, bool m) { return plat::Variant(m); }
    static plat::Variant stored(const F&, int16_t m) { return plat::Variant(m); }
    static plat::Variant stored(const F& f, double m) {
        return plat::Variant(f.single ? static_cast<double>(static_cast<float>(m)) : m);
    }

    template <class T>
    static void show(const F& f, const T& m, PageForm& form) {
        const std::string c = control(f);
        switch (f.ctl) {
        case Ctl1::Text:
            if constexpr (std::is_same_v<T, std::string>) form.setText(c, m);
            break;
        case Ctl1::Date:
            if constexpr (std::is_same_v<T, plat::Date>) form.setText(c, FormatDate(m));
            break;
        case Ctl1::Number:
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
                form.setText(c, row1::Dbl2Str(static_cast<double>(m), f.decimals));
            break;
        case Ctl1::Label:
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
                form.setCaption(c, row1::Dbl2Str(static_cast<double>(m), f.decimals));
            break;
        case Ctl1::Option:
            if constexpr (std::is_same_v<T, bool>) form.setChecked(c, m);
            break;
        case Ctl1::None:
            break;
        }
    }
    template <class T>
    static void take(const F& f, T& m, const PageForm& form) {
        const std::string c = control(f);
        switch (f.ctl) {
        case Ctl1::Text:
            if constexpr (std::is_same_v<T, std::string>) m = form.text(c);
            break;
        case Ctl1::Date:
            if constexpr (std::is_same_v<T, plat::Date>) m = Str2Date(form.text(c));
            break;
        case Ctl1::Number:
        case Ctl1::Label: {
            const std::string t = f.ctl == Ctl1::Number ? form.text(c) : form.caption(c);
            if constexpr (std::is_same_v<T, double>) m = row1::Str2Dbl(t);
            if constexpr (std::is_same_v<T, int16_t>) m = row1::IsBlank(t) ? int16_t{0} : Str2Int(t);
            break;
        }
        case Ctl1::Option:
            if constexpr (std::is_same_v<T, bool>) m = form.checked(c);
            break;
        case Ctl1::None:
            break;
        }
    }

    std::vector<F> fields_;
};

template <class P, class T>
Field1<P> field1(T P::*m, const char* name, Ctl1 c, int decimals = 2, int maxLen = 0, bool single = false) {
    return Field1<P>{typename Field1<P>::Member(m), name, c, decimals, maxLen, single};
}

}  // namespace lib
