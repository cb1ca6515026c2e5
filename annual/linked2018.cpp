// Varnel18 carries the constants of tax year 2018.
#include "annual/frame/years/ConstVarnel.h"

const annual::YearValues& annual::linkedYearValues() { return yearValues2018(); }
