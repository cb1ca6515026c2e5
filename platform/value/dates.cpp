// The calendar of the stored dates: days since 30/12/1899.
#include "platform/value/value.h"
#include "platform/value/value_detail.h"

#include <cmath>

namespace plat {
namespace detail {

// Days from 1/1/1970 of a proleptic Gregorian date (month 1-12, any day count).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year starts in March so the leap day falls at its end: 15/02/2020 counts in 2019.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days of the months since March (January is 10) by (153×mp+2)/5; 1 January gives 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1/1/1970: era 4, doe 135080, and 4×146097+135080−719468 is 0.
    return era * 146097 + doe - 719468;
}

Civil civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Leap days of the era come out before dividing by 365, so 31 December of a leap year stays in
    // its year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February (m ≤ 2) go back into the next calendar year.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

int64_t serialFromCivil(int64_t y, int64_t m, int64_t d) { return daysFromCivil(y, m, d) - kEpochOffset; }

int64_t dayPart(Date d) {
    double day = std::trunc(d.serial);
    // A negated range test, so NaN, which fails every comparison, is refused too.
    if (!(day >= double(kMinSerial) && day <= double(kMaxSerial))) raise(ErrInvalidCall);
    return static_cast<int64_t>(day);
}

// Absolute, so -1.25 gives 0.25: the time forward from midnight of day -1.
double timePart(Date d) { return std::fabs(d.serial - std::trunc(d.serial)); }

Date combine(int64_t days, double time) {
    if (days < kMinSerial || days > kMaxSerial) raise(ErrInvalidCall);
    double s = static_cast<double>(days);
    // combine(-1, 0.25) is -1.25, which dayPart and timePart read back as day -1 and 0.25.
    return Date(days < 0 ? s - time : s + time);
}

// A time within half a second of midnight shows as 00:00:00 of the same day.
int secondsOfDay(Date d) {
    dayPart(d);  // refuses a date outside the calendar
    return static_cast<int>(std::lround(timePart(d) * 86400.0)) % 86400;
}

}  // namespace detail

using namespace detail;

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) raise(ErrInvalidCall);
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return days[month - 1];
}

bool isValidDate(int year, int month, int day) {
    // The month is tested first, so an invalid month gives false, not error 5 from daysInMonth.
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

Date DateSerial(int year, int month, int day) {
    int64_t y = year;
    if (y >= 0 && y <= 29) y += 2000;
    else if (y >= 30 && y <= 99) y += 1900;
    int64_t m0 = static_cast<int64_t>(month) - 1;  // months from January of y
    // Floor division: month 0 gives carry -1, December of the year before; month 13 gives January
    // of the next.
    int64_t carry = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    y += carry;
    int64_t m = m0 - carry * 12 + 1;
    if (y < 100 || y > 9999) raise(ErrInvalidCall);
    // Added as days from the 1st, so day 0 is the last day of the month before; combine refuses a
    // result past the calendar.
    return combine(serialFromCivil(y, m, 1) + day - 1, 0);
}

int Year(Date d) { return civilFromDays(dayPart(d) + kEpochOffset).year; }
int Month(Date d) { return civilFromDays(dayPart(d) + kEpochOffset).month; }
int Day(Date d) { return civilFromDays(dayPart(d) + kEpochOffset).day; }

int Weekday(Date d) {
    // Serial 0 gives (0+6)%7+1 = 7, Saturday with 1 = Sunday; a negative remainder is moved up by
    // 7 below.
    int64_t w = (dayPart(d) + 6) % 7;  // 30/12/1899 was a Saturday
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

int Hour(Date d) { return secondsOfDay(d) / 3600; }
int Minute(Date d) { return secondsOfDay(d) / 60 % 60; }
int Second(Date d) { return secondsOfDay(d) % 60; }

Date TimeSerial(int hour, int minute, int second) {
    int64_t total = int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    // Floor division: -60 seconds gives day -1 and rest 86340, which is 23:59 of 29/12/1899.
    int64_t days = total >= 0 ? total / 86400 : -((86399 - total) / 86400);
    int64_t rest = total - days * 86400;
    // A negative time lands on the day before, counted forward from its midnight.
    return combine(days, static_cast<double>(rest) / 86400.0);
}

namespace {
Date addMonths(int64_t months, Date d) {
    Civil c = civilFromDays(dayPart(d) + kEpochOffset);
    int64_t m0 = int64_t(c.year) * 12 + (c.month - 1) + months;
    int64_t y = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    int m = static_cast<int>(m0 - y * 12 + 1);
    if (y < 100 || y > 9999) raise(ErrInvalidCall);
    int day = std::min(c.day, daysInMonth(static_cast<int>(y), m));
    return combine(serialFromCivil(y, m, day), timePart(d));
}
}  // namespace

Date DateAdd(char interval, int n, Date d) {
    switch (interval) {
    case 'd': return combine(dayPart(d) + n, timePart(d));
    case 'm': return addMonths(n, d);
    // Widened to 64 bits so n×3 or n×12 cannot overflow int before the range check.
    case 'q': return addMonths(int64_t(n) * 3, d);
    case 'y': return addMonths(int64_t(n) * 12, d);
    default: raise(ErrInvalidCall);
    }
}

int32_t DateDiff(char interval, Date a, Date b) {
    switch (interval) {
    case 'd': return checkL(dayPart(b) - dayPart(a));
    // Counts boundaries crossed: 31/12/2019 to 01/01/2020 is one month.
    case 'm': return (Year(b) - Year(a)) * 12 + (Month(b) - Month(a));
    case 'q': return (Year(b) - Year(a)) * 4 + ((Month(b) - 1) / 3 - (Month(a) - 1) / 3);
    case 'y': return Year(b) - Year(a);
    default: raise(ErrInvalidCall);
    }
}

}  // namespace plat
