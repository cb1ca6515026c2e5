/*
 * Builds the test return for tax year 2019 with a computation date of 31 December 2019, and
 * supplies its print heading from the first and last names of the registered spouse. Also fills
 * one sample case and lets a scope swap the return's parts into the program's global objects.
 */
#include "fixture.h"

namespace results2test {

void Return::singleBusiness() {
    in.Pratim().FirstNameM = "דוד";
    in.Pratim().LastNameM = "לוי";
    in.Pratim().isRavak = true;
    in.Nekudot().N020 = true;
    y().N150 = 100000;
    in.Tashlumim().MikdamotM = 10000;
    totals();
}

Return::Return() : ComputedReturn(2019, plat::DateSerial(2019, 12, 31)) {
    out.setPrintHeading([this] {
        return annual::clsPrint::Heading{in.Pratim().FirstNameM, in.Pratim().LastNameM, in.YearVarnel()};
    });
}

// saved_ copies the whole program before its pointers are redirected, so the destructor can put
// back what was there before.
AsProgram::AsProgram(Return& r, bool editing) : saved_(annual::program()) {
    annual::Program& p = annual::program();
    p.gConstVarnel = &r.k;
    p.gNishumInput = &r.in;
    p.gNishumOutput = &r.out;
    p.gCalc = &r.calc;
    annual::setFrameHooks({[editing] { return editing; }, {}});
}

AsProgram::~AsProgram() {
    annual::program() = saved_;
    annual::setFrameHooks({});
}

}  // namespace results2test
