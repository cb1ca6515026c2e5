// The rows of result pages 6 to 8 (credits, payments on account, national
// insurance), each page one table read both by its placing on screen and by its
// printing, and the placing of each page (the steps its form carries out on the
// labels named here).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "annual/frame/years/ConstVarnel.h"
#include "annual/results/pages/CTashlumim.h"
#include "annual/results/pages/CZikuim.h"
#include "taxreturn/results/CBL.h"
#include "taxreturn/results/CreditRows.h"
#include "taxreturn/results/ResultRows.h"
#include "taxreturn/results/ResultYear.h"

namespace annual::results {

using namespace taxreturn::resultrows;

// The constants of the tax year a printout is made for (2019 or 2018; another
// year raises NumberedError 5).
ConstVarnel yearConstants(int32_t year);
// The same constants as the shared result pages read them.
taxreturn::ResultYear resultYear(int32_t year);

// ---- page 6: credits (the return programs' credit rows: taxreturn/results/CreditRows.h)

using ZikuimPointRow = PointRow<CZikuimValues>;
using ZikuimPaymentRow = PercentRow<CZikuimValues>;  // amount paid, allowed, rate, credit
std::span<const ZikuimPointRow> zikuimPointRows();      // lblDet 0 to 12
std::span<const ZikuimPaymentRow> zikuimPaymentRows();  // lblDet 13 to 20
inline constexpr int kZikuimTop = kCreditsTop;
inline constexpr int kZikuimPaymentDet = 13;
inline constexpr int kZikuimExcessDet = 21;
inline constexpr int kZikuimTotalDet = 22;

// nekuda: the value of one credit point in the tax year.
Layout layoutZikuim(const CZikuimValues& v, int32_t nekuda);

// ---- page 7: payments on account -----------------------------------------------------

using TashlumimRow = PaymentRow<CTashlumimValues>;
std::span<const TashlumimRow> tashlumimRows();  // the seven payment rows, then the totals
inline constexpr const char* kTashlumimTitle = kPaymentsTitle;

// The head with the tax year and every amount; nothing moves or hides.
Layout layoutTashlumim(const CTashlumimValues& v, int32_t yearVarnel);

// ---- page 8: national insurance (the return programs' shared page: taxreturn/results/CBL.h)

}  // namespace annual::results
