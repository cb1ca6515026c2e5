#include "betterment/deal/pages/mdlCommon.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "lib/PageTable.h"
#include "lib/mdlScrMain.h"
#include "platform/sys/keyboard.h"

namespace betterment::mdlCommon {

namespace {
std::function<plat::Date()>& todaySource() {
    static std::function<plat::Date()> s;
    return s;
}
}  // namespace

void SetKeyboard(std::string_view layout) {
    if (layout == HebrewLayout)
        plat::sys::activateKeyboardLayout(plat::sys::KeyboardLayout::Hebrew);
    else if (layout == EnglishLayout)
        plat::sys::activateKeyboardLayout(plat::sys::KeyboardLayout::English);
}

bool IsBlank(std::string_view text) { return lib::row1::IsBlank(text); }

plat::Date Today() {
    if (todaySource()) return todaySource()();
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return plat::DateSerial(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

void setTodaySource(std::function<plat::Date()> source) { todaySource() = std::move(source); }

plat::Date DateOrToday(plat::Date d) {
    if (!d.isNone()) return d;
    const plat::Date today(std::floor(Today().serial));
    if (today < plat::DateSerial(1998, 1, 1)) return plat::DateSerial(1998, 10, 31);
    return today;
}

std::string FormatDate(plat::Date d) { return lib::row1::FormatDate(d); }

std::string Dbl2Str(double amount, int decimals, bool showZero) {
    return lib::row1::Dbl2Str(amount, decimals, showZero);
}

std::string Dbl2StrSigned(double amount, int decimals) { return lib::row1::Dbl2StrSigned(amount, decimals); }

double Str2Dbl(std::string_view text) { return lib::row1::Str2Dbl(text); }

int16_t Str2Int(std::string_view text) {
    if (IsBlank(text)) return 0;
    const auto v = plat::parseNumber(text);
    if (!v) plat::raise(plat::ErrTypeMismatch);
    return plat::CInt(*v);
}

plat::Date Str2Date(std::string_view text) {
    if (IsBlank(text)) return plat::Date{};
    const auto d = plat::parseDate(text);
    if (!d) plat::raise(plat::ErrTypeMismatch);
    return *d;
}

plat::Variant Nz(const plat::Variant& value, const plat::Variant& fallback) {
    return plat::Nz(value, fallback);
}

bool FileExists(const std::filesystem::path& path) { return lib::FileExists(path); }

double SumArray(std::span<const double> values) {
    double s = 0;
    for (double v : values) s += v;
    return s;
}

}  // namespace betterment::mdlCommon
