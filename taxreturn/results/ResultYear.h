// What the shared result pages read of a tax year: the year itself, the value
// of one credit point and the four national-insurance rates of the estimate.
// Each program makes it from its own year constants.
#pragma once

#include <cstdint>
#include <functional>

namespace taxreturn {

struct ResultYear {
    ResultYear() = default;
    // The view of a program's year constants (any class with these six
    // readers: ConstVarnel of the annual return, say).
    template <class Constants>
    ResultYear(const Constants& k)  // NOLINT: a view, converted where a year is asked
        : year(k.YEARVARNEL()),
          NEKUDA(k.NEKUDA()),
          BLRATEMUFHATAZMAI(k.BLRATEMUFHATAZMAI()),
          BLRATERAGILAZMAI(k.BLRATERAGILAZMAI()),
          BLRATEMUFHATHEINOOVED(k.BLRATEMUFHATHEINOOVED()),
          BLRATERAGILHEINOOVED(k.BLRATERAGILHEINOOVED()) {}

    int32_t year = 0;
    int32_t NEKUDA = 0;                    // the value of one credit point
    double BLRATEMUFHATAZMAI = 0;          // self-employed, reduced band
    double BLRATERAGILAZMAI = 0;           // self-employed, regular band
    double BLRATEMUFHATHEINOOVED = 0;      // not employed, reduced band
    double BLRATERAGILHEINOOVED = 0;       // not employed, regular band
};

// The view of the tax year a printout is made for; a year the program does not
// know raises a run-time error.
using ResultYears = std::function<ResultYear(int32_t year)>;

}  // namespace taxreturn
