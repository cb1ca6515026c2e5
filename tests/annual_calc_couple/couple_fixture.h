// A return of Varnel19 or Varnel18 computed without a window, a database or
// the clock, the figures of its result pages that the tests of the couple's
// joint lines and of the joint mode's deductions compare, and a table of
// cases, each with its figures for 2019 and for 2018.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

#include "tests/support/computed_return.h"

namespace annual::coupletest {

// Every month's index is 100.
class FlatIndex : public IndexSource {
public:
    double GetMadad(plat::Date) override { return 100.0; }
};

struct Return : testsupport::ComputedReturn<FlatIndex> {
    explicit Return(int32_t year) : ComputedReturn(year, plat::DateSerial(year + 1, 6, 15)) {}

    annual::Pturot& pt() { return in.Pturot(); }

    // A resident man, single; a resident married couple, the registered
    // spouse a man; the same with the registered spouse a woman.
    void singleMan();
    void coupleHusbandRegistered();
    void coupleWifeRegistered();
};

// The figures a case is judged by.
struct Figures {
    int32_t mode = 0;
    int32_t brutoM = 0, brutoF = 0;  // tax before credits
    int32_t dueM = 0, dueF = 0;      // tax due
    int32_t ttlm1 = 0, ttlm3 = 0, ttlm2 = 0, ttlm0 = 0;  // page 3, the registered spouse
    int32_t ttlf1 = 0, ttlf3 = 0, ttlf2 = 0, ttlf0 = 0;  // page 3, the spouse
    bool operator==(const Figures&) const = default;
};
Figures figuresOf(Return& r);
std::ostream& operator<<(std::ostream& os, const Figures& f);

struct Case {
    const char* what;
    std::function<void(Return&)> fill;
    Figures want2019, want2018;
};

// Computes the case in both years and compares its figures.
void run(const Case& c);

}  // namespace annual::coupletest
