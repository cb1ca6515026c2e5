/*
 * Converts between box texts and amounts, checks identity and file numbers, splits a file number
 * into display characters and builds the error box text. ReadAmount parses amounts, WholeAmount
 * rounds them and checks the limits, and AmountText formats them for display; AmountRefusal and
 * AmountLeaveText are built on the last two.
 */
#include "form6111/core/mdlFemtar.h"

#include <cmath>

#include "platform/sys/errors.h"
#include "platform/value/value.h"

namespace form6111 {

std::string AmountText(double v) {
    if (!std::isfinite(v)) plat::raise(plat::ErrOverflow);
    return plat::format(v, "#,###");
}

std::optional<double> ReadAmount(std::string_view text) {
    const std::string t = plat::trim(text);
    if (t.empty()) return 0.0;
    // A leading sign; thousands separators anywhere among the digits.
    std::string bare;
    for (char c : t)
        if (c != ',') bare += c;
    // After every comma is dropped, only an optional sign followed by digits with at most one
    // point is accepted: "-1,234.5" becomes "-1234.5", while "+", "." and "1.2.3" are refused.
    // Texts over 400 characters are refused before parsing.
    if (bare.empty() || bare.size() > 400) return std::nullopt;
    size_t i = 0;
    if (bare[0] == '-' || bare[0] == '+') i = 1;
    if (i == bare.size()) return std::nullopt;
    bool digits = false, point = false;
    for (size_t j = i; j < bare.size(); ++j) {
        const char c = bare[j];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && !point) point = true;
        else return std::nullopt;
    }
    if (!digits) return std::nullopt;
    return plat::parseNumber(bare);
}

std::string AmountEnterText(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ',') out += c;
    return out;
}

std::optional<double> WholeAmount(std::string_view text) {
    const auto v = ReadAmount(text);
    // Far beyond the limits the shown text need not be made at all.
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 2 * kMaxAmount) return std::nullopt;
    // Rounding goes through the display format, so the stored amount is exactly what the box will
    // show: "1234.6" becomes "1,235" and reads back as 1235. The limits are then checked on that
    // whole amount.
    const auto whole = ReadAmount(AmountText(*v));
    if (!whole || *whole > kMaxAmount || *whole < kMinAmount) return std::nullopt;
    return whole;
}

std::string AmountTooLong(const std::string& code) {
    return "הסכום בשדה " + code + " ארוך מדי:\nניתן להזין עד 13 ספרות, ובסכום שלילי עד 12 ספרות";
}

std::string AmountRefusal(std::string_view text, const std::string& code) {
    if (!ReadAmount(text)) return kAmountMessage;
    if (!WholeAmount(text)) return AmountTooLong(code);
    return {};
}

std::optional<std::string> AmountLeaveText(std::string_view text) {
    const auto v = WholeAmount(text);
    if (!v) return std::nullopt;
    return AmountText(*v);
}

bool IsNumericOrBlank(std::string_view text) { return ReadAmount(text).has_value(); }

bool NumericKey(int k) {
    return (k >= '0' && k <= '9') || k == '-' || k == '+' || k == 8 || k == 13 || k == 9;
}

std::string PadZeros(std::string_view text, size_t width) {
    // Keeps the last `width` characters, so a text longer than `width` loses its leading
    // characters.
    std::string s = std::string(width, '0') + std::string(text);
    return s.substr(s.size() - width);
}

std::optional<std::string> CheckDigitText(std::string_view text, bool deductions) {
    const std::string t = plat::trim(text);
    if (t.empty()) return std::string();
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;  // a sign or a separator among the digits
    // The last digit is the check digit; the rest is padded to eight digits, every second digit is
    // doubled, and the digits of each product are summed. For "123456782" the products give
    // 1+4+3+8+5+3+7+7 = 38, so the check digit must be (10-8)%10 = 2.
    const std::string bodyIn = t.substr(0, t.size() - 1);
    std::string body = deductions ? "9" + PadZeros(bodyIn, 7) : PadZeros(bodyIn, 8);
    if (body.size() > 8) return std::nullopt;
    const int check = t.back() - '0';
    int sum = 0;
    for (size_t i = 0; i < 8; ++i) {
        int p = body[i] - '0';
        if (i % 2 == 1) p *= 2;
        while (p > 9) p = p / 10 + p % 10;
        sum += p;
    }
    if (check != (10 - sum % 10) % 10) return std::nullopt;
    return PadZeros(t, deductions ? 8 : 9);
}

std::string CheckDigitMessage(const std::string& caption) {
    return "מספר " + caption + " אינו חוקי\nהזן מספר " + caption + " כולל ספרת ביקורת";
}

std::vector<std::string> ShowDigits(std::string_view number) {
    std::vector<std::string> out(9);
    // Characters, not bytes: a file number is digits, but any text is shown as typed.
    size_t i = 0, k = 0;
    while (i < number.size() && k < 9) {
        const unsigned char c = static_cast<unsigned char>(number[i]);
        // Each character's length comes from its UTF-8 lead byte, so a multi-byte character fills
        // one slot; slots past the end of the text stay empty.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        out[k++] = std::string(number.substr(i, len));
        i += len;
    }
    return out;
}

plat::sys::Answer MsgBoxRTL(const std::string& prompt, plat::sys::Icon icon, plat::sys::Buttons buttons,
                            const std::string& title) {
    return plat::sys::show(prompt, title, icon, buttons);
}

std::string ErrorText(const std::string& place, const std::string& routine, const std::exception& e) {
    int number = 0;
    // The family's Hebrew description: never the database engine's own English.
    const std::string description = plat::sys::describe(e);
    // An error that carries no number is shown with the number 0.
    if (const auto* vb = dynamic_cast<const plat::NumberedError*>(&e)) number = vb->number();
    return "מספר: " + std::to_string(number) + "\nתיאור: " + description + "\n\nמקום: " + place +
           "\nתוכנית: " + routine;
}

void ShowError(const std::string& place, const std::string& routine, const std::exception& e) {
    plat::sys::show(ErrorText(place, routine, e), "טופס 6111, תקלה בתכנית", plat::sys::Icon::Critical);
}

}  // namespace form6111
