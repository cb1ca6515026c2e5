/*
 * Turns the chosen year's text into either a year run here, whose constants and database
 * startYearHere installs, or a later year's program name.
 */
#include "multiyear/frame/StartYear.h"

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/YearConstants.h"

namespace multiyear {

YearChoice chooseYear(const std::string& text) {
    for (int32_t y = 1999; y <= 2019; ++y) {
        if (text != std::to_string(y)) continue;
        if (y <= 2003) return {YearChoice::Kind::Here, y, {}};
        const int yy = y % 100;
        // Example: "2007" gives 7, which is padded to "Varnel07"; "2019" gives "Varnel19".
        return {YearChoice::Kind::Later, y, std::string("Varnel") + (yy < 10 ? "0" : "") + std::to_string(yy)};
    }
    return {};
}

void startYearHere(const YearChoice& choice) {
    setConstants(makeConstants(choice.year));
    gDBName = DBName(choice.year);
}

}  // namespace multiyear
