// Run-time errors and the whole-number rules the stored figures rely on.
#include "platform/value/value.h"

#include <cmath>
#include <limits>

namespace plat {

// The description is kept both as what() and in description_.
NumberedError::NumberedError(int number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

std::string errorDescription(int number) {
    switch (number) {
    case 3: return "Return without GoSub";
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 70: return "Permission denied";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 91: return "Object variable or With block variable not set";
    case 94: return "Invalid use of Null";
    case 380: return "Invalid property value";
    case 482: return "Printer error";
    default: return "Application-defined or object-defined error";
    }
}

void raise(int number, std::string description) {
    // An empty description takes the standard one for the number; an unknown number gets the
    // generic text.
    if (description.empty()) description = errorDescription(number);
    throw NumberedError(number, std::move(description));
}

double roundHalfEven(double x) {
    // nearbyint follows the current rounding mode, which this program never changes
    // from round-to-nearest-even; spelt out so that a changed mode cannot leak in.
    double r = std::floor(x);
    double diff = x - r;
    // Only an exact half reaches the even test: 2.5 gives r 2, kept; 3.5 gives 4; -2.5 has r -3,
    // odd, so gives -2.
    if (diff > 0.5) return r + 1;
    if (diff < 0.5) return r;
    return std::fmod(r, 2.0) == 0 ? r : r + 1;
}

namespace {
template <typename T>
T toWhole(double x) {
    // NaN would pass the range test below, as every comparison with it fails, so it is refused
    // first.
    if (std::isnan(x)) raise(ErrOverflow);
    double r = roundHalfEven(x);
    // The range is tested on the rounded value, so 32767.4 still fits CInt while 32767.5 rounds to
    // 32768 and raises error 6; infinities fail here too.
    if (r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        raise(ErrOverflow);
    return static_cast<T>(r);
}
}  // namespace

int32_t CLng(double x) { return toWhole<int32_t>(x); }
int16_t CInt(double x) { return toWhole<int16_t>(x); }

int32_t checkL(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        raise(ErrOverflow);
    return static_cast<int32_t>(v);
}

int16_t checkI(int64_t v) {
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        raise(ErrOverflow);
    return static_cast<int16_t>(v);
}

int32_t addL(int64_t a, int64_t b) {
    int64_t r;
    // The 64-bit sum is checked for its own overflow before checkL narrows it to 32 bits.
    if (__builtin_add_overflow(a, b, &r)) raise(ErrOverflow);
    return checkL(r);
}

int32_t subL(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_sub_overflow(a, b, &r)) raise(ErrOverflow);
    return checkL(r);
}

int32_t mulL(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) raise(ErrOverflow);
    return checkL(r);
}

int32_t intDivL(double a, double b) {
    int64_t x = CLng(a);
    int64_t y = CLng(b);
    if (y == 0) raise(ErrDivByZero);
    return checkL(x / y);  // C++ division truncates toward zero, as "\" does
}

// Int(-2.5) is -3 where Fix(-2.5) is -2.
double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

}  // namespace plat
