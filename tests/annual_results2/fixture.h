// What the tests of result pages 6 to 8 and of the two dialogs share: one
// application object, and a return of the 2019 build that computes without a
// window, a database or the clock, installed as the program's objects.
#pragma once

#include <string>

#include "annual/calc/Program.h"
#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"
#include "tests/support/computed_return.h"
#include "tests/support/qt_app.h"

namespace results2test {

using testsupport::ensureApp;
using testsupport::settle;

// Every month's index is 100; with `fail` set it raises the error of a missing
// tables database.
class FlatIndex : public annual::IndexSource {
public:
    double GetMadad(plat::Date) override {
        if (fail) throw plat::NumberedError(3024, "Could not find file 'Madad.VLX'.");
        return 100;
    }
    bool fail = false;
};

// A return of the 2019 build computed on the last day of 2019.
struct Return : testsupport::ComputedReturn<FlatIndex> {
    Return();

    // A resident single man with business income 100,000 and advances of
    // 10,000: tax due 5,085, balance 4,915 to be refunded.
    void singleBusiness();
};

// Makes the return the program's objects (and the frame's hooks say whether an
// input page is on screen) for the life of the object.
class AsProgram {
public:
    AsProgram(Return& r, bool editing);
    ~AsProgram();
    AsProgram(const AsProgram&) = delete;
    AsProgram& operator=(const AsProgram&) = delete;

private:
    annual::Program saved_;
};

}  // namespace results2test
