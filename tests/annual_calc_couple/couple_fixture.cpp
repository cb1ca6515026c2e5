/*
 * Fills a return with the residents of each case, reads the figures a case is judged by off its
 * computed pages, and prints them when a comparison fails. run builds, fills and computes one
 * fresh return per year, 2019 then 2018, and compares each with that year's expected figures.
 */
#include "tests/annual_calc_couple/couple_fixture.h"

#include <gtest/gtest.h>

namespace annual::coupletest {

namespace {

// A resident, named on the return.
void resident(Return& r, const char* firstName, bool woman) {
    r.p().FirstNameM = firstName;
    r.p().LastNameM = "כהן";
    r.p().isMale = !woman;
    r.p().isFemale = woman;
    r.nk().N020 = true;
}

}  // namespace

void Return::singleMan() {
    resident(*this, "ישראל", false);
    p().isRavak = true;
}

void Return::coupleHusbandRegistered() {
    resident(*this, "ישראל", false);
    p().isNasuy = true;
}

void Return::coupleWifeRegistered() {
    resident(*this, "שרה", true);
    p().isNasuy = true;
}

Figures figuresOf(Return& r) {
    const auto& m = r.out.Main();
    const auto& n = r.out.Nikuim();
    // The braces follow the declaration order of Figures, so each page-3 total must be listed in
    // the order TTLM1, TTLM3, TTLM2, TTLM0.
    return {r.s().CalcMode, m.MasBrutoM, m.MasBrutoF, m.MasMagiaM, m.MasMagiaF,
            n.TTLM1, n.TTLM3, n.TTLM2, n.TTLM0, n.TTLF1, n.TTLF3, n.TTLF2, n.TTLF0};
}

std::ostream& operator<<(std::ostream& os, const Figures& f) {
    return os << "{mode " << f.mode << ", before credits " << f.brutoM << "/" << f.brutoF << ", due "
              << f.dueM << "/" << f.dueF << ", page 3 M " << f.ttlm1 << "=" << f.ttlm3 << "+" << f.ttlm2
              << "+" << f.ttlm0 << ", F " << f.ttlf1 << "=" << f.ttlf3 << "+" << f.ttlf2 << "+" << f.ttlf0
              << "}";
}

void run(const Case& c) {
    for (const int32_t year : {2019, 2018}) {
        // A new return for each year keeps one year's input and results out of the other.
        Return r(year);
        c.fill(r);
        r.compute();
        // The message names the case and the year, since both years share one loop.
        EXPECT_EQ(figuresOf(r), year == 2019 ? c.want2019 : c.want2018) << c.what << ", " << year;
    }
}

}  // namespace annual::coupletest
