// Values with the rules the stored cases and printed figures rely on: whole numbers that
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

// A run-time error that carries the family's error number (6 "Overflow",
// 9 "Subscript out of range", 11 "Division by zero", 13 "Type mismatch",
// 94 "Invalid use of Null", 3xxx for the database, 482 for the printer, ...) and
// its description. The number is the kind of failure: the family's Hebrew
// descriptions are looked up by it when the error is shown. The event that
// started the action catches it and shows it; the program goes on.
class NumberedError : public std::runtime_error {
public:
    NumberedError(int number, std::string description);
    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }

private:
    int number_;
    std::string description_;
};

// Raises the error with its standard description (or the one given). Call it as
// plat::raise outside the namespace: the C library has a raise(int) of its own.
[[noreturn]] void raise(int number, std::string description = {});
std::string errorDescription(int number);

enum ErrNo : int {
    ErrInvalidCall = 5,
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
// Integer division "\": both operands rounded half to even to
// whole numbers first, then truncated toward zero; error 11 on zero divisor.
int32_t intDivL(double a, double b);
// Int: largest whole number not above x. Fix: x with its fraction cut off.
double Int(double x);
double Fix(double x);

// ---- percentages ---------------------------------------------------------------
// Whether a percentage of a whole (a share, a rate of tax, of depreciation, of
// participation) lies within it: from 0, none of it, to 100, all of it. The
// family's percentage boxes refuse any other figure.
inline bool isPercentOfWhole(double percent) { return percent >= 0 && percent <= 100; }

// ---- dates -----------------------------------------------------------------
// Days since 30/12/1899 as a double (a fraction is a time of day); 0 means none.
// The calendar runs from 1/1/100 to 31/12/9999; a date computed outside it raises
// error 5. Before 30/12/1899 the fraction still counts forward from midnight
// (-1.25 is 29/12/1899 06:00), as the stored dates count it.
struct Date {
    double serial = 0;
    constexpr Date() = default;
    constexpr explicit Date(double s) : serial(s) {}
    bool isNone() const { return serial == 0; }
    friend auto operator<=>(const Date&, const Date&) = default;
};

// Month and day may run over (month 13 is January of the next year, day 0 the
// last day of the month before), as the date rules of the computations expect; a year from 0 to 99 is read
// as 2000-2029 or 1930-1999.
Date DateSerial(int year, int month, int day);
int Year(Date d);
int Month(Date d);
int Day(Date d);
int Weekday(Date d);  // 1 = Sunday
bool isValidDate(int year, int month, int day);  // a real day from 1/1/100 to 31/12/9999
int daysInMonth(int year, int month);             // month 1-12
// interval: 'd' days, 'm' months, 'q' quarters, 'y' years ("yyyy" in the rules;
// its day-of-year "y" is written 'd' here); months, quarters and years clamp to
// the month's end (31/01 + 1 month = 28/02 or 29/02). The time of day is kept.
// Another interval raises error 5.
Date DateAdd(char interval, int n, Date d);
// Whole intervals from a to b ('d', 'm', 'q', 'y'), counted as the tax rules count them:
// by calendar boundaries crossed (31/12/2019 to 01/01/2020 is one year), the time
// of day ignored; negative when b is before a.
int32_t DateDiff(char interval, Date a, Date b);
// Hours, minutes and seconds of the time of day (nearest second).
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
Date TimeSerial(int hour, int minute, int second);

// ISO-8601 text as dates are kept in the databases: "2019-12-31", with
// "T13:05:00" when there is a time of day. The date 0 is the empty text.
std::string isoDate(Date d);
// Reads "yyyy-mm-dd", "yyyy-mm-dd hh:mm[:ss]" or "yyyy-mm-ddThh:mm[:ss]";
// the empty text is the date 0; nullopt for anything else or an impossible date.
std::optional<Date> parseIsoDate(std::string_view s);

// ---- formats ---------------------------------------------------------------
// Number formats are made of digit places: '0' (always shown), '#' (shown when
// needed), ',' among the whole places (thousands groups), one '.' and '%' (the
// value times 100), with literal text before or after ("quoted" or \-escaped):
// "#,##0", "#,###", "#,##0.00", "0.00", "0.0#", "0", "00", "0000", "#.00%",
// "0.00%", "" (the general number form). The '/' and ',' and '.' shown are
// always those of the Israeli convention, never the machine's locale.
// Rounding: the double is first taken as the decimal the user sees, its 15
// significant digits (as the figures on screen and paper show it), and that decimal is rounded
// half away from zero: 0.125 gives "0.13", 1.005 gives "1.01", 2.675 gives
// "2.68", -2.5 with "0" gives "-3". A value that rounds to zero has no minus sign
// ("0", and "" under "#,###"). A format holding d, m, y, h, n or s letters outside
// quotes is a date format and shows the number as a date.
// A format this does not support (';' sections, digit places after literal
// text) raises error 5.
std::string format(double v, std::string_view fmt);
// Date formats: d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss (m or mm right after
// an hour or before seconds means minutes), other characters as they stand:
// "dd/mm/yyyy", "mm/yyyy", "ddmmyyyy", "hhmmss", "hh:nn". The empty format is
// the general date: "31/12/2019", "31/12/2019 13:05:00", and the date 0 as the
// time "00:00:00", as the stored texts hold it.
std::string format(Date d, std::string_view fmt = "dd/mm/yyyy");
// The general form of a number as text (CStr): at most 15 significant digits, no
// groups, "0.1", "1234", "-3", and "1E+15", "1.5E-07" beyond that range.
std::string generalNumber(double v);

// ---- parsing ---------------------------------------------------------------
// A typed number: a sign before or after the digits ("-12.5", "1,234-", "+7") or
// parentheses for a negative ("(1,234)"), ',' as the thousands separator in
// groups of three ("1,234,567"; "12,34" is no number), '.' as the decimal point,
// an optional exponent ("1E+15"); blanks and tabs around are ignored. nullopt for
// anything else, for the empty text and for a number beyond the double range.
std::optional<double> parseNumber(std::string_view s);
// dd/mm/yyyy: one or two digits for day and month, four for the year, or two
// (00-29 is 2000-2029, 30-99 is 1930-1999); '/', '.' or '-' between them (the
// same both times); blanks around each part are ignored, so the text of a
// half-filled date box (" 1/ 2/2019") reads too. nullopt for an impossible date
// such as 31/02/2019 and for the empty box "  /  /    ".
std::optional<Date> parseDate(std::string_view s);

// The text without the blanks (spaces) at either end (Trim);
// tabs and line ends are kept.
std::string trim(std::string_view s);
// The two texts are the same but for the case of Latin letters (keys and
// names the database compares without regard to case).
bool sameNoCase(std::string_view a, std::string_view b);
// The text with its Latin letters in lower case, whatever the locale (the
// fold sameNoCase compares by); every other letter is kept as it is.
std::string lowerAscii(std::string_view s);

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

    // Conversions CBool/CInt/CLng/CDbl/CStr/CDate:
    // Null raises 94, a text that is no number raises 13, out of range raises 6.
    // Empty converts to 0, "" or false (and the date 0). True is -1 as a number
    // and "True" as text. A text converts to a number by parseNumber, to a date
    // by parseDate, to a Boolean when it is "True"/"False" (any case) or a number.
    // A Double converts to text by generalNumber, a Date by format(d, "").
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
