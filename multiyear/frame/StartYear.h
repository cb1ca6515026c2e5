// What the year chosen on the start screen starts: a year of this program
// (1999 to 2003: its constants become gIConst and its database gDBName), or
// the yearly program of a later year ("Varnel04" ... "Varnel19" from the
// current folder).
#pragma once

#include <cstdint>
#include <string>

namespace multiyear {

struct YearChoice {
    enum class Kind {
        None,   // no year (the list is empty)
        Here,   // 1999 to 2003
        Later,  // 2004 to 2019: the year's own program
    };
    Kind kind = Kind::None;
    int32_t year = 0;
    std::string program;  // Later: "Varnel04"; Here: ""
};

// The choice the text of the year list names (compared as text).
YearChoice chooseYear(const std::string& text);
// For a year of this program: sets gIConst and gDBName for the run.
void startYearHere(const YearChoice& choice);

}  // namespace multiyear
