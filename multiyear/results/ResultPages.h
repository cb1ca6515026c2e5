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
#include "taxreturn/results/CreditRows.h"
#include "taxreturn/results/ResultRows.h"
#include "taxreturn/results/ResultYear.h"

namespace multiyear::results {

using namespace taxreturn::resultrows;

// ---- page 2: incomes at regular rates ----------------------------------------------

using HachnasotMember = int32_t CHachnasotValues::*;

struct HachnasotRow {
    const char* caption;       // lblDet(k) on screen
    const char* printCaption;  // on paper
    HachnasotMember m, f;
    const char* nameM;
    const char* nameF;
};
std::span<const HachnasotRow> hachnasotRows();  // lblDet 0 to 16
inline constexpr int kHachnasotTop = 600;
inline constexpr int kHachnasotTotalDet = 17;
inline constexpr const char* kHachnasotTotal = "סה\"כ הכנסה בשיעורי מס רגילים";

Layout layoutHachnasot(const CHachnasotValues& v);

// ---- page 3: allowed deductions ------------------------------------------------------

using NikuimMember = int32_t CNikuimValues::*;

struct NikuimRow {
    const char* caption;  // on screen and on paper
    NikuimMember paidM, allowedM, paidF, allowedF;
    const char* namePaidM;
    const char* nameAllowedM;
    const char* namePaidF;
    const char* nameAllowedF;
};
std::span<const NikuimRow> nikuimRows();  // lblDet 0 to 7
inline constexpr int kNikuimTop = 1000;

// The captions of the totals (lblDet 8 to 12).
inline constexpr const char* kNikuimTotal = "סה\"כ ניכויים מותרים";
inline constexpr const char* kNikuimLess = "פחות:";
inline constexpr const char* kNikuimLimited = "נוכה מהכנסה בשיעור מס מוגבל";
inline constexpr const char* kNikuimExcess = "עודף ניכויים שלא ניתן לניכוי";
inline constexpr const char* kNikuimRegular = "סה\"כ ניכוי מותר מהכנסה בשיעור מס רגיל";

Layout layoutNikuim(const CNikuimValues& v);

// ---- page 4: tax by bracket ---------------------------------------------------------

using HishuvMember = int32_t CHishuvValues::*;

struct HishuvRow {
    const char* bracket;  // "1", "2A", ...
    HishuvMember msum, mmas, fsum, fmas;
    const char* nameMsum;
    const char* nameMmas;
    const char* nameFsum;
    const char* nameFmas;
};
std::span<const HishuvRow> hishuvRows();  // brackets 1, 2, 2A, 2B, 3, 4, 4A, 5
inline constexpr int kHishuvTop = 1800;
// The rate of bracket row i (0 to 7) as the page shows it in the tax year:
// "10.00%"; bracket 2 is "20.00%" up to 2002 and "18.00%" in 2003.
std::string bracketRateText(int32_t year, int i);

Layout layoutHishuv(const CHishuvValues& v, int32_t year);

// ---- page 5: special-rate income --------------------------------------------------

using MeyuchadMember = int32_t CMeyuchadRows::*;

struct MeyuchadRow {
    const char* key;            // "214B", "AcheretM", ...
    MeyuchadMember gross;       // null for 222, 225, 227 and 256 (no gross, no set-off)
    MeyuchadMember nikuy;
    MeyuchadMember net, rate, mas;
    const char* grossName;      // the gross label: "N214B", "AcheretM"
    const char* caption;        // lblDet(i) on screen
    const char* printCaption;   // on paper
};
std::span<const MeyuchadRow> meyuchadRows();  // rows 0 to 14 the first block, 15 to 25 the spouse's
inline constexpr int kMeyuchadTop = 600;
inline constexpr int kMeyuchadSpouseRow = 15;
// The value labels of a row: "NIKUY_214B", "NET_214B", "RATE_214B", "MAS_214B".
std::string meyuchadName(const char* prefix, const MeyuchadRow& r);
// Whether a row is shown (on screen and on paper): its set-off and net do not cancel.
bool shown(const CMeyuchadRows& v, const MeyuchadRow& r);

Layout layoutMeyuchad(const CMeyuchadValues& v);

// ---- page 6: credits (the return programs' credit rows: taxreturn/results/CreditRows.h)

using ZikuimPointRow = PointRow<CZikuimValues>;
using ZikuimPercentRow = PercentRow<CZikuimValues>;
std::span<const ZikuimPointRow> zikuimPointRows();      // lblDet 0 to 11
std::span<const ZikuimPercentRow> zikuimPercentRows();  // lblDet 12 to 21
inline constexpr int kZikuimTop = kCreditsTop;
inline constexpr int kZikuimPercentDet = 12;
inline constexpr int kZikuimExcessDet = 22;
inline constexpr int kZikuimTotalDet = 23;

// nekuda: the value of one credit point in the tax year.
Layout layoutZikuim(const CZikuimValues& v, int32_t nekuda);

// ---- page 7: payments on account -----------------------------------------------------

using TashlumimRow = PaymentRow<CTashlumimValues>;
std::span<const TashlumimRow> tashlumimRows();  // the seven payment rows, then the totals
inline constexpr const char* kTashlumimTitle = kPaymentsTitle;

// The head with the tax year and every amount; nothing moves or hides.
Layout layoutTashlumim(const CTashlumimValues& v, int32_t year);

}  // namespace multiyear::results
