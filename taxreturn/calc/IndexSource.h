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
    // Called once as each computation starts (a whole computation, or the
    // interest alone for another date): an index that keeps what it read
    // looks there whether its source has changed since.
    virtual void NewComputation() {}
};

// The index of the shared tables database, opened on first use and kept to
// the end of the program. The months read are kept in memory; the first
// GetMadad of a computation reads them again when the database has changed
// since, by this program or another.
class MadadTableIndex : public IndexSource {
public:
    double GetMadad(plat::Date MddDate) override;
    void NewComputation() override { checkPending_ = true; }

private:
    bool checkPending_ = true;
};

// The system's date today (local time), without the time of day.
plat::Date systemToday();

}  // namespace taxreturn
