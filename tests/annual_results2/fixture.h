// What the tests of result pages 6 to 8 and of the two dialogs share: one
// application object, and a return of the 2019 build that computes without a
// window, a database or the clock, installed as the program's objects.
#pragma once

#include <string>

#include "annual/calc/Program.h"
#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"

namespace results2test {

void ensureApp();
// Runs the events that are waiting (forms handle keys after the key event).
void settle();

class FlatIndex : public annual::IndexSource {
public:
    double GetMadad(plat::Date) override { return 100; }
};

struct Return {
    Return();
    Return(const Return&) = delete;
    Return& operator=(const Return&) = delete;

    annual::NishumInput in{2019};
    annual::NishumOutput out;
    annual::ConstVarnel k{annual::yearValues2019()};
    FlatIndex index;
    annual::mdlCalc calc{annual::CalcContext{annual::InputPages::of(in), k, out, index,
                                             [] { return plat::DateSerial(2019, 12, 31); }, {}}};

    annual::Yegia& y() { return in.Yegia(); }
    // The totals the input pages keep as the user types.
    void totals();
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
