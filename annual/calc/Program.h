// The working objects of the running annual-return program. The main window
// creates them once at start-up (the year's constants, the return being edited,
// the result pages, the computation) and they live until the program ends. The
// windows and dialogs reach them here; the computation itself never does: it is
// handed its context explicitly.
#pragma once

#include <string>

#include "annual/calc/mdlCalc.h"

namespace annual {

struct Program {
    const ConstVarnel* gConstVarnel = nullptr;
    NishumInput* gNishumInput = nullptr;
    NishumOutput* gNishumOutput = nullptr;
    // "D" & YEARVARNEL & ".VLX": the yearly database in the current folder.
    std::string gDBName;
    // The one computation object; the what-if values (SimSum, ...) live on it.
    mdlCalc* gCalc = nullptr;
};

// The program's objects (all null until the main window has started).
Program& program();

}  // namespace annual
