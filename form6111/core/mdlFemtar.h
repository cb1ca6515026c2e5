// What every part of the form-6111 program shares that needs no window: the
// amount text of the boxes, the check digit of identity and file numbers, the
// digits of a file number, the key filter and the program's message and error
// boxes.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/messages.h"

namespace form6111 {

inline constexpr const char* kTitle = "טופס 6111";
inline constexpr const char* kAmountMessage = "נא להזין סכום מספרי חיובי או שלילי";
inline constexpr const char* kNumericMessage = "נא להזין ערך מספרי";
inline constexpr const char* kPlaceMain = "מסך ראשי";
inline constexpr const char* kPlaceDb = "מסד הנתונים";
inline constexpr int kAmountEditLength = 13;
inline constexpr int kAmountShownLength = 17;

// An amount as the boxes and labels show it: "#,###" (1,234,567; -2,500; 0 as
// nothing), a fraction to the nearest whole unit.
std::string AmountText(double v);
// A box's text read as an amount: blank reads as 0; nullopt when the text is
// not a number. Thousands separators and a leading sign are allowed.
std::optional<double> ReadAmount(std::string_view text);
// The bare digits a focused box shows: every "," removed.
std::string AmountEnterText(std::string_view text);
// The largest amounts a box keeps: while it has the focus it holds 13
// characters (a minus sign takes one of them), and left it shows at most 17
// ("9,999,999,999,999"). The report database keeps every whole amount of that
// size exactly, so what a box accepts comes back from storage unchanged.
inline constexpr double kMaxAmount = 9999999999999.0;
inline constexpr double kMinAmount = -999999999999.0;
// A box's text as the whole amount it shows and stores once left: a fraction
// goes to the nearest whole unit as "#,###" shows it; nullopt when the text is
// not a number or the amount lies beyond kMinAmount..kMaxAmount.
std::optional<double> WholeAmount(std::string_view text);
// Why a box's text cannot be kept: the refusal to show (the box named by its
// code when the amount is too long); empty when it is kept.
std::string AmountRefusal(std::string_view text, const std::string& code);
// The refusal of an amount longer than its box takes.
std::string AmountTooLong(const std::string& code);
// The text a box shows after it is left: nullopt when refused (the text stays).
std::optional<std::string> AmountLeaveText(std::string_view text);
// CheckNumeric: a non-blank text must read as a number.
bool IsNumericOrBlank(std::string_view text);

// The key filter of number boxes: digits, "-", "+", Backspace (8), Enter (13)
// and Tab (9) pass.
bool NumericKey(int keyAscii);

// The nine-digit check of identity numbers, also for file numbers. `deductions`
// is the deductions-file number: eight digits checked with "9" in front.
// Returns the number padded with leading zeros (nine digits, eight for the
// deductions file), the empty text for a blank one, nullopt when refused.
std::optional<std::string> CheckDigitText(std::string_view text, bool deductions);
// The refusal message for a number of that caption.
std::string CheckDigitMessage(const std::string& caption);
// Zero-pads a file number to `width` characters (the last `width` of zeros + text).
std::string PadZeros(std::string_view text, size_t width);

// The nine characters a file number shows in the digit labels (blank past its end).
std::vector<std::string> ShowDigits(std::string_view number);

// The program's right-to-left message box.
plat::sys::Answer MsgBoxRTL(const std::string& prompt, plat::sys::Icon icon,
                            plat::sys::Buttons buttons = plat::sys::Buttons::Ok,
                            const std::string& title = kTitle);
// The one error box of the program: the failure's number and description, the
// place and the routine.
void ShowError(const std::string& place, const std::string& routine, const std::exception& e);
std::string ErrorText(const std::string& place, const std::string& routine, const std::exception& e);

// Runs the routine; a failure ends it with ShowError. True when it ran through.
template <class F>
bool Trapped(const std::string& place, const std::string& routine, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        ShowError(place, routine, e);
        return false;
    }
}

}  // namespace form6111
