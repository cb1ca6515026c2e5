// Reading typed amounts and dates by the Israeli conventions, whatever the locale.
#include "platform/value/value.h"
#include "platform/value/value_detail.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace plat {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Unlike trim, tabs are stripped too.
std::string_view stripBlanks(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}
}  // namespace

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

namespace {
// Only Latin letters fold, whatever the locale: a key or a file name means
// the same on every machine.
char lowerLatin(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerLatin(a[i]) != lowerLatin(b[i])) return false;
    return true;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lowerLatin(c);
    return out;
}

namespace detail {

NumberRead readNumber(std::string_view s, double& out) {
    s = stripBlanks(s);
    bool negative = false;
    // Parentheses, a leading sign and a trailing sign are exclusive: "(-5)" keeps its '-' inside
    // and fails at the digits below.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = s.substr(1, s.size() - 2);
    } else if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    } else if (!s.empty() && (s.back() == '-' || s.back() == '+')) {
        negative = s.back() == '-';
        s.remove_suffix(1);
    }

    // Whole digits, with ',' between groups of three; then '.' and the fraction;
    // then an exponent. Copied without the commas for the conversion.
    std::string clean;
    size_t i = 0, n = s.size();
    size_t group = 0;       // digits in the current group
    bool grouped = false;   // a ',' was seen
    size_t wholeDigits = 0;
    while (i < n && (isDigit(s[i]) || s[i] == ',')) {
        if (s[i] == ',') {
            // The first group takes one to three digits and each later one exactly three; a
            // leading ',' or ",," fails on the empty group, and "1234,567" fails at the comma.
            if (group == 0 || (grouped ? group != 3 : group > 3)) return NumberRead::NotNumber;
            grouped = true;
            group = 0;
        } else {
            clean += s[i];
            ++group;
            ++wholeDigits;
        }
        ++i;
    }
    // The last group too must have three: "12,34" ends on a group of two.
    if (grouped && group != 3) return NumberRead::NotNumber;
    size_t fracDigits = 0;
    if (i < n && s[i] == '.') {
        clean += '.';
        ++i;
        while (i < n && isDigit(s[i])) {
            clean += s[i++];
            ++fracDigits;
        }
    }
    // At least one digit on either side of the point: ".5" and "5." read, "." alone does not.
    if (wholeDigits + fracDigits == 0) return NumberRead::NotNumber;
    int64_t exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        clean += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            if (s[i] == '-') clean += '-';
            ++i;
        }
        size_t start = i;
        while (i < n && isDigit(s[i])) {
            clean += s[i];
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        // An 'e' with no digits after it is no number.
        if (i == start) return NumberRead::NotNumber;
    }
    // Anything left over, such as a second '.' or a letter, makes it no number.
    if (i != n) return NumberRead::NotNumber;

    double v = 0;
    auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    if (ptr != clean.data() + clean.size()) return NumberRead::NotNumber;
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is an overflow.
        bool tiny = clean.find("e-") != std::string::npos;
        if (!tiny) return NumberRead::Overflow;
        v = 0;
    } else if (ec != std::errc() || !std::isfinite(v)) {
        return NumberRead::Overflow;
    }
    out = negative ? -v : v;
    // -0 equals 0, so this turns a negative zero into plus zero.
    if (out == 0) out = 0;  // no negative zero
    return NumberRead::Ok;
}

}  // namespace detail

std::optional<double> parseNumber(std::string_view s) {
    double v;
    // Overflow and not-a-number both come out as nullopt.
    if (detail::readNumber(s, v) != detail::NumberRead::Ok) return std::nullopt;
    return v;
}

namespace {
// One part of a date: blanks around, then 1 to maxDigits digits.
bool datePart(std::string_view part, size_t maxDigits, int& value, size_t& digits) {
    part = stripBlanks(part);
    // An empty part, such as the blanks of an unfilled box, or one with too many digits fails.
    if (part.empty() || part.size() > maxDigits) return false;
    value = 0;
    for (char c : part) {
        if (!isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    digits = part.size();
    return true;
}
}  // namespace

std::optional<Date> parseDate(std::string_view s) {
    s = stripBlanks(s);
    // The first '/', '.' or '-' chooses the separator; the second must be the same character.
    size_t first = s.find_first_of("/.-");
    if (first == std::string_view::npos) return std::nullopt;
    char sep = s[first];
    size_t second = s.find(sep, first + 1);
    // No third separator of any kind, and none of another kind between the two: "1/2.3/2019"
    // fails.
    if (second == std::string_view::npos || s.find_first_of("/.-", second + 1) != std::string_view::npos ||
        s.substr(first + 1, second - first - 1).find_first_of("/.-") != std::string_view::npos)
        return std::nullopt;
    int day, month, year;
    size_t nd, nm, ny;
    if (!datePart(s.substr(0, first), 2, day, nd) ||
        !datePart(s.substr(first + 1, second - first - 1), 2, month, nm) ||
        !datePart(s.substr(second + 1), 4, year, ny))
        return std::nullopt;
    // A two-digit year pivots at 30; a year of one or three digits is refused.
    if (ny == 2) year += year < 30 ? 2000 : 1900;
    else if (ny != 4) return std::nullopt;
    // Tested here because DateSerial would roll 31/02/2019 over into March rather than fail.
    if (!isValidDate(year, month, day)) return std::nullopt;
    return DateSerial(year, month, day);
}

std::string isoDate(Date d) {
    if (d.isNone()) return {};
    std::string out = format(d, "yyyy-mm-dd");
    // The time part appears only when the time rounds to a nonzero second.
    if (detail::secondsOfDay(d) != 0) out += format(d, "\"T\"hh:nn:ss");
    return out;
}

std::optional<Date> parseIsoDate(std::string_view s) {
    // The empty text is the date 0, the form isoDate writes for it.
    if (s.empty()) return Date{};
    auto num = [&](size_t pos, size_t len, int& v) {
        // Checks the length before reading, so a short text fails instead of reading past its end.
        if (pos + len > s.size()) return false;
        v = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (!isDigit(s[i])) return false;
            v = v * 10 + (s[i] - '0');
        }
        return true;
    };
    int y, m, d, hh = 0, mm = 0, ss = 0;
    // The date has fixed places, yyyy-mm-dd, before any time: "2019-1-5" fails.
    if (!num(0, 4, y) || s.size() < 10 || s[4] != '-' || !num(5, 2, m) || s[7] != '-' || !num(8, 2, d))
        return std::nullopt;
    if (!isValidDate(y, m, d)) return std::nullopt;
    if (s.size() > 10) {
        if ((s[10] != 'T' && s[10] != ' ') || !num(11, 2, hh) || s.size() < 16 || s[13] != ':' ||
            !num(14, 2, mm))
            return std::nullopt;
        // Seconds are optional: the text ends at 16 characters or runs to exactly 19 with ':ss'.
        if (s.size() > 16 && (s.size() != 19 || s[16] != ':' || !num(17, 2, ss))) return std::nullopt;
        if (hh > 23 || mm > 59 || ss > 59) return std::nullopt;
    }
    Date day = DateSerial(y, m, d);
    // The time becomes the fraction of a day: 06:00:00 gives 0.25 after the day part.
    return detail::combine(detail::dayPart(day), (hh * 3600 + mm * 60 + ss) / 86400.0);
}

}  // namespace plat
