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
#include "taxreturn/results/ResultRows.h"
#include "taxreturn/results/ResultYear.h"

namespace annual::results {

using namespace taxreturn::resultrows;

// The constants of the tax year a printout is made for (2019 or 2018; another
// year raises VbError 5).
ConstVarnel yearConstants(int32_t year);

// ---- page 6: credits ----------------------------------------------------------------

using PointsMember = double CZikuimValues::*;
using CreditsMember = int32_t CZikuimValues::*;

// A row of credit points: points times the value of a point. Rows without a
// spouse's side have null spouse members.
struct ZikuimPointRow {
    const char* caption;       // lblDet(i) on screen
    const char* printCaption;  // on paper
    PointsMember pointsM, creditM, pointsF, creditF;
    const char* namePointsM;
    const char* nameCreditM;
    const char* namePointsF;
    const char* nameCreditF;
};
std::span<const ZikuimPointRow> zikuimPointRows();  // lblDet 0 to 12

// A row of a payment that bears a credit: paid, allowed, rate, credit of each
// spouse. The row for others has no rate label on screen (null names).
struct ZikuimPaymentRow {
    const char* caption;
    const char* printCaption;
    CreditsMember paidM, allowedM, rateM, creditM, paidF, allowedF, rateF, creditF;
    const char* namePaidM;
    const char* nameAllowedM;
    const char* nameRateM;
    const char* nameCreditM;
    const char* namePaidF;
    const char* nameAllowedF;
    const char* nameRateF;
    const char* nameCreditF;
};
std::span<const ZikuimPaymentRow> zikuimPaymentRows();  // lblDet 13 to 20
inline constexpr int kZikuimTop = 250;
inline constexpr int kZikuimPaymentDet = 13;
inline constexpr int kZikuimExcessDet = 21;
inline constexpr int kZikuimTotalDet = 22;

// Whether a row is shown (on screen and on paper).
bool shown(const CZikuimValues& v, const ZikuimPointRow& r);
bool shown(const CZikuimValues& v, const ZikuimPaymentRow& r);

// nekuda: the value of one credit point in the tax year.
Layout layoutZikuim(const CZikuimValues& v, int32_t nekuda);

// ---- page 7: payments on account -----------------------------------------------------

using TashlumimMember = int32_t CTashlumimValues::*;

struct TashlumimRow {
    int det;                   // element of lblDet holding the caption
    const char* caption;       // on screen
    const char* printCaption;  // on paper
    int printCol;              // of the printed caption
    TashlumimMember m, f, joint;
    const char* nameM;
    const char* nameF;
    const char* nameJoint;
};
std::span<const TashlumimRow> tashlumimRows();  // the seven payment rows, then the totals
inline constexpr const char* kTashlumimTitle = "תשלומים על חשבון המס לשנת ";

Layout layoutTashlumim(const CTashlumimValues& v, int32_t yearVarnel);

// ---- page 8: national insurance (the return programs' shared page: taxreturn/results/CBL.h)

}  // namespace annual::results
