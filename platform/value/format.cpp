// Display formats of numbers and dates, with the Israeli separators and no locale.
#include "platform/value/value.h"
#include "platform/value/value_detail.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace plat {

namespace {

// A double as the decimal the user sees: its 15 significant digits (correctly
// rounded from the binary value), value = 0.digits × 10^point.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros; empty for zero
    int point = 0;       // digits before the decimal point (may be negative)
};

Decimal toDecimal(double v) {
    if (!std::isfinite(v)) raise(ErrOverflow);
    Decimal d;
    if (v == 0) return d;
    d.negative = v < 0;
    char buf[64];
    // Precision 14 in scientific form gives 15 significant digits, rounded correctly from the
    // binary value by to_chars.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string_view text(buf, res.ptr - buf);  // d.ddddddddddddddde±xx
    size_t e = text.find('e');
    // The first digit and the 14 after the point, skipping the "." at index 1.
    d.digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
    int exp10 = 0;
    // The '+' of a positive exponent is skipped, since from_chars reads no leading plus.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exp10);
    // One digit stands before the point in scientific form: 123.45 gives e+02 and point 3.
    d.point = exp10 + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounds half away from zero to `decimals` places after the point.
void roundDecimal(Decimal& d, int decimals) {
    // keep is how many digits stay: 0.125 ("125", point 0) to 2 places keeps 2, and the third
    // digit '5' rounds "12" up to "13".
    long keep = long(d.point) + decimals;
    if (keep >= static_cast<long>(d.digits.size())) return;
    // Every digit lies below the last kept place, so the value is under half of it and rounds to
    // zero: 0.004 to 0 places has point -2.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.negative = false;
}

std::string groupThousands(const std::string& whole) {
    std::string out;
    size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before each digit that has a multiple of three digits from it to the end:
        // "1234567" gives "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

// Whether the format (outside quotes and escapes) has date or time letters.
bool isDateFormat(std::string_view fmt) {
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c == '"') {
            size_t close = fmt.find('"', i + 1);
            // An unclosed quote ends the search as a number format, where parseNumberFormat then
            // raises error 5.
            if (close == std::string_view::npos) return false;
            i = close;
        } else if (c == '\\') {
            // The escaped character is skipped, so \d is no date letter.
            ++i;
        } else if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's' ||
                   c == 'D' || c == 'M' || c == 'Y' || c == 'H' || c == 'N' || c == 'S') {
            return true;
        }
    }
    return false;
}

struct NumberFormat {
    std::string prefix, suffix;
    int wholeZeros = 0;  // '0' places before the point: the least whole digits shown
    bool grouping = false;
    bool hasPoint = false;
    int minDecimals = 0, maxDecimals = 0;
    bool percent = false;
};

NumberFormat parseNumberFormat(std::string_view fmt) {
    NumberFormat f;
    enum { Prefix, Digits, Suffix } stage = Prefix;
    auto literal = [&](std::string_view text) {
        // Literal text after a digit place closes the digits; a digit place after that raises
        // error 5.
        if (stage == Digits) stage = Suffix;
        (stage == Prefix ? f.prefix : f.suffix) += text;
    };
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        switch (c) {
        case '"': {
            size_t close = fmt.find('"', i + 1);
            if (close == std::string_view::npos) raise(ErrInvalidCall);
            literal(fmt.substr(i + 1, close - i - 1));
            i = close;
            break;
        }
        case '\\':
            if (i + 1 < fmt.size()) literal(fmt.substr(++i, 1));
            break;
        case ';':
            raise(ErrInvalidCall);
        case '%':
            f.percent = true;
            literal("%");
            break;
        case '0':
        case '#':
        case ',':
        case '.':
            if (stage == Suffix) raise(ErrInvalidCall);
            // A ',' before any digit place is literal text, not grouping.
            if (c == ',' && stage == Prefix) {
                literal(",");
                break;
            }
            stage = Digits;
            if (c == '.') {
                if (f.hasPoint) raise(ErrInvalidCall);
                f.hasPoint = true;
            } else if (c == ',') {
                if (!f.hasPoint) f.grouping = true;
            } else if (f.hasPoint) {
                ++f.maxDecimals;
                // minDecimals is the position of the last '0' after the point: "0.0#" gives 1 to 2
                // decimals.
                if (c == '0') f.minDecimals = f.maxDecimals;
            } else if (c == '0') {
                // A '#' before the point adds no required digit; "#,###" shows zero as no digits.
                ++f.wholeZeros;
            }
            break;
        default:
            literal(std::string_view(&fmt[i], 1));
        }
    }
    return f;
}

std::string two(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string generalNumber(double v) {
    Decimal d = toDecimal(v);
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    int exp10 = d.point - 1;
    // exp10 is the power of ten of the first digit: 1.5E-07 has -7, and from 1E+15 up an exponent
    // is shown.
    if (exp10 >= 15 || exp10 < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += exp10 < 0 ? "E-" : "E+";
        // At least two digits of exponent, as "E-07"; three when needed.
        out += two(std::abs(exp10));
        return out;
    }
    if (d.point <= 0) {
        // Zeros between the point and the digits: point -1 with "5" gives "0.05".
        out += "0." + std::string(-d.point, '0') + d.digits;
    } else if (static_cast<size_t>(d.point) >= d.digits.size()) {
        // Trailing zeros the digits do not hold: "12" with point 4 gives "1200".
        out += d.digits + std::string(d.point - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, d.point) + "." + d.digits.substr(d.point);
    }
    return out;
}

std::string format(double v, std::string_view fmt) {
    if (fmt.empty()) return generalNumber(v);
    if (isDateFormat(fmt)) return format(Date(v), fmt);
    NumberFormat f = parseNumberFormat(fmt);
    Decimal d = toDecimal(v);
    // Moving the point by two multiplies by 100 exactly in decimal, before rounding: 0.125 under
    // "0.0%" gives "12.5%".
    if (f.percent) d.point += 2;
    roundDecimal(d, f.maxDecimals);

    std::string whole, fraction;
    if (!d.digits.empty()) {
        if (d.point > 0) {
            // With the point at or past the digits all of them are whole, padded with zeros;
            // otherwise the digits after the point are the fraction.
            whole = d.digits.substr(0, std::min<size_t>(d.point, d.digits.size()));
            if (static_cast<size_t>(d.point) > d.digits.size()) whole.append(d.point - d.digits.size(), '0');
            if (static_cast<size_t>(d.point) < d.digits.size()) fraction = d.digits.substr(d.point);
        } else {
            // A value under 1 has no whole digits; its fraction begins with -point zeros.
            fraction = std::string(-d.point, '0') + d.digits;
        }
    }
    // Padded to the '0' places: 5 under "00" gives "05".
    if (static_cast<int>(whole.size()) < f.wholeZeros) whole.insert(0, f.wholeZeros - whole.size(), '0');
    if (f.grouping) whole = groupThousands(whole);
    // Padded to the required decimals: 1.5 under "0.00" gives "1.50".
    if (static_cast<int>(fraction.size()) < f.minDecimals) fraction.append(f.minDecimals - fraction.size(), '0');

    std::string out = d.negative ? "-" : "";
    out += f.prefix;
    out += whole;
    if (f.hasPoint) out += "." + fraction;
    out += f.suffix;
    return out;
}

std::string format(Date d, std::string_view fmt) {
    if (fmt.empty()) {
        bool hasDay = detail::dayPart(d) != 0;
        bool hasTime = detail::secondsOfDay(d) != 0;
        if (hasDay && !hasTime) return format(d, "dd/mm/yyyy");
        if (!hasDay) return format(d, "hh:nn:ss");
        return format(d, "dd/mm/yyyy hh:nn:ss");
    }
    // Tokens first, so that "m" can be told apart as month or minutes.
    struct Token {
        char kind;  // 'd','m','y','h','n','s', or 0 for literal text
        size_t count;
        std::string text;
    };
    std::vector<Token> tokens;
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        if (c == '"') {
            size_t close = fmt.find('"', i + 1);
            if (close == std::string_view::npos) raise(ErrInvalidCall);
            tokens.push_back({0, 0, std::string(fmt.substr(i + 1, close - i - 1))});
            i = close;
        } else if (c == '\\') {
            if (i + 1 < fmt.size()) tokens.push_back({0, 0, std::string(1, fmt[++i])});
        } else if (lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 'n' || lower == 's') {
            size_t j = i;
            while (j < fmt.size() && (fmt[j] == c)) ++j;
            tokens.push_back({lower, j - i, {}});
            i = j - 1;
        } else {
            tokens.push_back({0, 0, std::string(1, c)});
        }
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Only m and mm can mean minutes; mmm stays a month and raises error 5 below.
        if (tokens[i].kind != 'm' || tokens[i].count > 2) continue;
        bool afterHour = false, beforeSecond = false;
        // The nearest date or time token on each side decides, literal text skipped: in "hh:mm"
        // the m follows an h and becomes minutes.
        for (size_t j = i; j-- > 0;)
            if (tokens[j].kind) {
                afterHour = tokens[j].kind == 'h';
                break;
            }
        for (size_t j = i + 1; j < tokens.size(); ++j)
            if (tokens[j].kind) {
                beforeSecond = tokens[j].kind == 's';
                break;
            }
        if (afterHour || beforeSecond) tokens[i].kind = 'n';
    }

    detail::Civil c = detail::civilFromDays(detail::dayPart(d) + detail::kEpochOffset);
    int secs = detail::secondsOfDay(d);
    int hh = secs / 3600, nn = secs / 60 % 60, ss = secs % 60;
    // Two places or more pad to two digits; one place shows the number as it is.
    auto number = [&](int v, size_t count) { return count >= 2 ? two(v) : std::to_string(v); };
    std::string out;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case 0: out += t.text; break;
        case 'd':
            if (t.count > 2) raise(ErrInvalidCall);  // day names are not shown by these programs
            out += number(c.day, t.count);
            break;
        case 'm':
            if (t.count > 2) raise(ErrInvalidCall);
            out += number(c.month, t.count);
            break;
        case 'y':
            // Three or more y give the full year padded to four digits; one or two give its last
            // two digits.
            if (t.count >= 3) {
                std::string y = std::to_string(c.year);
                out += y.size() < 4 ? std::string(4 - y.size(), '0') + y : y;
            } else {
                out += two(c.year % 100);
            }
            break;
        case 'h': out += number(hh, t.count); break;
        case 'n': out += number(nn, t.count); break;
        case 's': out += number(ss, t.count); break;
        }
    }
    return out;
}

}  // namespace plat
