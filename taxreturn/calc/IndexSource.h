// Where a computation takes the price index and today's date from.
#pragma once

#include "platform/value/value.h"

namespace taxreturn {

// The consumer-price index of a month: the value of the latest month at or
// before the month of `MddDate` that has an index.
class IndexSource {
public:
    virtual ~IndexSource() = default;
    virtual double GetMadad(plat::Date MddDate) = 0;
};

// The index of the shared tables database, opened on first use and kept to
// the end of the program.
class MadadTableIndex : public IndexSource {
public:
    double GetMadad(plat::Date MddDate) override;
};

// The system's date today (local time), without the time of day.
plat::Date systemToday();

}  // namespace taxreturn
