// The Variant and its conversions, as the stored cases' values are converted.
#include "platform/value/value.h"
#include "platform/value/value_detail.h"

#include <cmath>

namespace plat {

namespace {

// Text that reads as a number gives it. Text beyond the double range raises an overflow, and any
// other text raises a type mismatch.
double textToDouble(const std::string& s) {
    double v = 0;
    switch (detail::readNumber(s, v)) {
    case detail::NumberRead::Ok: return v;
    case detail::NumberRead::Overflow: raise(ErrOverflow);
    case detail::NumberRead::NotNumber: break;
    }
    raise(ErrTypeMismatch);
}

// The value as a double for the numeric conversions.
double numeric(const Variant::Storage& v) {
    // Empty reads as 0 and Null raises. True reads as -1, so toInt of true is -1. A Date reads as
    // its serial, with the time as the fraction.
    struct Visitor {
        double operator()(const Empty&) const { return 0; }
        double operator()(const Null&) const { raise(ErrInvalidNull); }
        double operator()(bool b) const { return b ? -1 : 0; }
        double operator()(int16_t i) const { return i; }
        double operator()(int32_t l) const { return l; }
        double operator()(double d) const { return d; }
        double operator()(const std::string& s) const { return textToDouble(s); }
        double operator()(const Date& d) const { return d.serial; }
    };
    return std::visit(Visitor{}, v);
}

}  // namespace

bool Variant::toBool() const {
    // Only "True" and "False", in any case, are words here. Other text goes through numeric, so
    // "0" is false and "abc" raises a type mismatch.
    if (const auto* s = std::get_if<std::string>(&v_)) {
        if (sameNoCase(*s, "True")) return true;
        if (sameNoCase(*s, "False")) return false;
    }
    return numeric(v_) != 0;
}

// Both round the double half to even and range-check it in CInt or CLng. For example, text "2.5"
// gives 2.
int16_t Variant::toInt() const { return CInt(numeric(v_)); }
int32_t Variant::toLong() const { return CLng(numeric(v_)); }
double Variant::toDouble() const { return numeric(v_); }

std::string Variant::toString() const {
    struct Visitor {
        std::string operator()(const Empty&) const { return {}; }
        std::string operator()(const Null&) const { raise(ErrInvalidNull); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int16_t i) const { return std::to_string(i); }
        std::string operator()(int32_t l) const { return std::to_string(l); }
        std::string operator()(double d) const { return generalNumber(d); }
        std::string operator()(const std::string& s) const { return s; }
        // A date is formatted with an empty format string.
        std::string operator()(const Date& d) const { return format(d, ""); }
    };
    return std::visit(Visitor{}, v_);
}

Date Variant::toDate() const {
    // Text must parse as a date. It is not read as a serial number, even when it is numeric.
    if (const auto* s = std::get_if<std::string>(&v_)) {
        if (auto d = parseDate(*s)) return *d;
        raise(ErrTypeMismatch);
    }
    if (const auto* d = std::get_if<Date>(&v_)) return *d;
    double serial = numeric(v_);
    // This keeps serials in [kMinSerial, kMaxSerial + 1), so any time of day on the last day
    // passes. The negated form also rejects NaN, because every comparison with NaN is false.
    if (!(serial >= double(detail::kMinSerial) && serial < double(detail::kMaxSerial + 1)))
        raise(ErrOverflow);
    return Date(serial);
}

Variant Nz(const Variant& v, const Variant& fallback) {
    // Null and Empty both give the fallback. Any other value, zero or an empty string included, is
    // returned unchanged.
    return v.isNull() || v.isEmpty() ? fallback : v;
}

}  // namespace plat
