// The rows of result pages 2 to 7 of the 1999-2003 returns, each page one table
// read both by its placing on screen and by its printing, and the placing of
// each page (the steps its form carries out on the labels named here).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "multiyear/results/CHachnasot.h"
#include "multiyear/results/CHishuv.h"
#include "multiyear/results/CMeyuchad.h"
#include "multiyear/results/CNikuim.h"
#include "multiyear/results/CTashlumim.h"
#include "multiyear/results/CZikuim.h"
#include "taxreturn/results/ResultRows.h"
#include "taxreturn/results/ResultYear.h"

namespace multiyear::results {

using namespace taxreturn::resultrows;

// The view of the tax years given, or one that refuses every year (VbError 5).
taxreturn::ResultYears orNoYears(taxreturn::ResultYears years);

}  // namespace multiyear::results
