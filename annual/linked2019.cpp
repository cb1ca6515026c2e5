// Varnel19 carries the constants of tax year 2019.
#include "annual/frame/years/ConstVarnel.h"

const annual::YearValues& annual::linkedYearValues() { return yearValues2019(); }
