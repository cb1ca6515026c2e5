// Helpers shared by the value library's own sources; not for other folders.
#pragma once

#include "platform/value/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

namespace detail {

struct Civil {
    int year;
    int month;
    int day;
};

// 1/1/100 and 31/12/9999, the ends of the calendar the date boxes take.
constexpr int64_t kMinSerial = -657434;
constexpr int64_t kMaxSerial = 2958465;
constexpr int64_t kEpochOffset = -25569;  // add to a serial day for days from 1/1/1970

int64_t daysFromCivil(int64_t y, int64_t m, int64_t d);
Civil civilFromDays(int64_t daysFrom1970);
int64_t serialFromCivil(int64_t y, int64_t m, int64_t d);
// The day of a date (its whole part toward zero) and its time of day (0 to <1).
int64_t dayPart(Date d);
double timePart(Date d);
Date combine(int64_t days, double time);
int secondsOfDay(Date d);

// A number read from text: ok, not a number at all, or beyond the double range.
enum class NumberRead { Ok, NotNumber, Overflow };
NumberRead readNumber(std::string_view s, double& out);

}  // namespace detail
}  // namespace plat
