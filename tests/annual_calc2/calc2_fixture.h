// A return of the 2019 build computed without a window, a database or the
// clock, on an index table the test sets (or makes fail).
#pragma once

#include <map>

#include "annual/calc/mdlCalc.h"
#include "tests/support/computed_return.h"

namespace annual::calc2test {

// The index of a month (keyed yyyymm); every other month has `flat`. With
// `fail` set it raises the error of a missing tables database.
class MonthIndex : public IndexSource {
public:
    double GetMadad(plat::Date d) override;
    std::map<int, double> byMonth;
    double flat = 100;
    bool fail = false;
    int calls = 0;
};

// A return of the 2019 build computed on the last day of 2019.
struct Return : testsupport::ComputedReturn<MonthIndex> {
    Return() : ComputedReturn(2019, plat::DateSerial(2019, 12, 31)) {}
};

}  // namespace annual::calc2test
