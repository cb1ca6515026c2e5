// Values with the rules of the programs' original language: whole numbers that
// round half to even and raise "Overflow" instead of wrapping, dates as days since
// 30/12/1899, display formats that never depend on the machine's locale, and
// typed amounts and dates parsed by Israeli conventions.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace plat {

// A run-time error with the original language's number and description
// (6 "Overflow", 9 "Subscript out of range", 11 "Division by zero",
// 13 "Type mismatch", 94 "Invalid use of Null", ...). The event that started
// the action catches it and shows it; the program goes on.
class VbError : public std::runtime_error {
public:
    VbError(int number, std::string description);
    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }

private:
    int number_;
    std::string description_;
};

// Raises the error with its standard description (or the one given).
[[noreturn]] void raise(int number, std::string description = {});
std::string errorDescription(int number);

enum ErrNo : int {
    ErrOverflow = 6,
    ErrSubscript = 9,
    ErrDivByZero = 11,
    ErrTypeMismatch = 13,
    ErrInvalidNull = 94,
};

// ---- whole numbers ----------------------------------------------------------
// Nearest whole number, an exact half going to the even neighbour.
double roundHalfEven(double x);
// Conversions to 32-bit Long / 16-bit Integer: half to even, error 6 when out of range.
int32_t CLng(double x);
int16_t CInt(double x);
// Checked arithmetic: computed in 64 bits, error 6 when the result leaves the type.
int32_t addL(int64_t a, int64_t b);
int32_t subL(int64_t a, int64_t b);
int32_t mulL(int64_t a, int64_t b);
int32_t checkL(int64_t v);  // error 6 unless v fits in 32 bits
int16_t checkI(int64_t v);  // error 6 unless v fits in 16 bits
// Integer division "\" of the original: both operands rounded half to even to
// whole numbers first, then truncated toward zero; error 11 on zero divisor.
int32_t intDivL(double a, double b);
// Int: largest whole number not above x. Fix: x with its fraction cut off.
double Int(double x);
double Fix(double x);

// ---- dates -----------------------------------------------------------------
// Days since 30/12/1899 as a double (a fraction is a time of day); 0 means none.
struct Date {
    double serial = 0;
    constexpr Date() = default;
    constexpr explicit Date(double s) : serial(s) {}
    bool isNone() const { return serial == 0; }
    friend auto operator<=>(const Date&, const Date&) = default;
};

Date DateSerial(int year, int month, int day);  // month and day may overflow, as in the original
int Year(Date d);
int Month(Date d);
int Day(Date d);
int Weekday(Date d);  // 1 = Sunday
bool isValidDate(int year, int month, int day);
// interval: 'd' days, 'm' months, 'y' years ("yyyy"); months and years clamp to the month's end.
Date DateAdd(char interval, int n, Date d);
// Whole intervals from a to b ('d', 'm', 'y'), counted as the original does
// (months and years by calendar boundaries crossed).
int32_t DateDiff(char interval, Date a, Date b);

// ---- formats ---------------------------------------------------------------
// Supported formats: "#,##0", "#,##0.00", "0.00", "0.0", "0", "00", "0000",
// "#.00%", "0.00%", "dd/mm/yyyy", "mm/yyyy", "" (general number form).
// Decimal rounding is half away from zero on the decimal value; no locale.
std::string format(double v, std::string_view fmt);
std::string format(Date d, std::string_view fmt = "dd/mm/yyyy");
std::string generalNumber(double v);  // the general form: 1.5, 1234, 0.1, -3

// ---- parsing ---------------------------------------------------------------
// A typed number: optional sign before or after (or trailing '-'), ',' as the
// thousands separator, '.' as the decimal point; blanks around are ignored.
std::optional<double> parseNumber(std::string_view s);
// dd/mm/yyyy (one or two digits for day and month, four for the year);
// nullopt for an impossible date such as 31/02/2019.
std::optional<Date> parseDate(std::string_view s);

std::string trim(std::string_view s);

// ---- Variant ---------------------------------------------------------------
struct Empty {
    bool operator==(const Empty&) const = default;
};
struct Null {
    bool operator==(const Null&) const = default;
};

class Variant {
public:
    enum class Type { Empty, Null, Boolean, Integer, Long, Double, String, Date };
    using Storage = std::variant<Empty, Null, bool, int16_t, int32_t, double, std::string, Date>;

    Variant() = default;
    Variant(Null) : v_(Null{}) {}
    Variant(bool b) : v_(b) {}
    Variant(int16_t i) : v_(i) {}
    Variant(int32_t l) : v_(l) {}
    Variant(double d) : v_(d) {}
    Variant(std::string s) : v_(std::move(s)) {}
    Variant(const char* s) : v_(std::string(s)) {}
    Variant(Date d) : v_(d) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    const Storage& storage() const { return v_; }

    // Conversions as the original's CBool/CInt/CLng/CDbl/CStr/CDate:
    // Null raises 94, a text that is no number raises 13, out of range raises 6.
    // Empty converts to 0, "" or false.
    bool toBool() const;
    int16_t toInt() const;
    int32_t toLong() const;
    double toDouble() const;
    std::string toString() const;
    Date toDate() const;

    bool operator==(const Variant&) const = default;

private:
    Storage v_;
};

// Nz: the value, or the fallback where the value is Null or Empty.
Variant Nz(const Variant& v, const Variant& fallback);

}  // namespace plat
