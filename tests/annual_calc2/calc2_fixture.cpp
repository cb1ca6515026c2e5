/*
 * Serves test index values by year and month, counting each lookup and throwing error 3024 when
 * set to fail.
 */
#include "tests/annual_calc2/calc2_fixture.h"

namespace annual::calc2test {

double MonthIndex::GetMadad(plat::Date d) {
    ++calls;
    if (fail) throw plat::NumberedError(3024, "Could not find file 'Madad.VLX'.");
    const auto it = byMonth.find(plat::Year(d) * 100 + plat::Month(d));
    return it == byMonth.end() ? flat : it->second;
}

}  // namespace annual::calc2test
