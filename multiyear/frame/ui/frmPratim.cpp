// The form of input page 1, personal details: the return programs' own form,
// with the option groups where this program puts them.
#include "multiyear/frame/ui/PageForms.h"

namespace multiyear {

namespace {

// The sex buttons "זכר" at 6000 and "נקבה" at 5040, the family-status buttons
// at 3840, 3240, 2400 and 960. Each button reaches to the right of its left
// as far as its feminine caption needs beside its mark: "נשואה" needs more
// than the 600 twips up to the next button's left, so its button reaches into
// the empty left part of the single's button (whose caption stands at its
// right, by its mark). The sex frame starts at "נקבה"'s left, so that it holds
// the button; the frames draw nothing.
constexpr taxreturn::PratimOptionPlaces kPlaces{
    .fraSex = {5040, 1560},
    .isMale = {6000, 600},
    .isFemale = {5040, 780},
    .fraStatus = {960, 4095},
    .isRavak = {3840, 1215},
    .isNasuy = {3240, 780},
    .isAlman = {2400, 750},
    .isGarush = {960, 1200},
};

}  // namespace

void buildFrmPratim(taxreturn::InputForm& form) { taxreturn::buildFrmPratim(form, kPlaces); }

}  // namespace multiyear
