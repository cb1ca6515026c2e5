// The rows of result pages 1 to 5, each page one table read both by its
// placing on screen and by its printing, and the placing of each page (the
// steps its form carries out on the labels named here).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "annual/frame/years/ConstVarnel.h"
#include "annual/results/pages/CHachnasot.h"
#include "annual/results/pages/CHishuv.h"
#include "annual/results/pages/CMeyuchad.h"
#include "annual/results/pages/CNikuim.h"
#include "taxreturn/results/CMain.h"
#include "taxreturn/results/ResultRows.h"

namespace annual::results {

using namespace taxreturn::resultrows;

using HachnasotMember = int32_t CHachnasotValues::*;
using NikuimMember = int32_t CNikuimValues::*;
using HishuvMember = int32_t CHishuvValues::*;
using MeyuchadMember = int32_t CMeyuchadRows::*;

// ---- page 1: the summary (the return programs' shared page: taxreturn/results/CMain.h)

// ---- page 2: incomes at regular rates ----------------------------------------------

struct HachnasotRow {
    const char* caption;       // lblDet(k) on screen
    int left, width;           // of the caption label (twips)
    const char* printCaption;  // on paper
    HachnasotMember m, f;
    const char* nameM;
    const char* nameF;
};
std::span<const HachnasotRow> hachnasotRows();
inline constexpr int kHachnasotTop = 600;
inline constexpr int kHachnasotTotalDet = 16;

Layout layoutHachnasot(const CHachnasotValues& v);

// ---- page 3: allowed deductions ------------------------------------------------------

struct NikuimRow {
    const char* caption;  // on screen and on paper
    int left, width;
    NikuimMember paidM, allowedM, paidF, allowedF;
    const char* namePaidM;
    const char* nameAllowedM;
    const char* namePaidF;
    const char* nameAllowedF;
};
std::span<const NikuimRow> nikuimRows();
inline constexpr int kNikuimTop = 1000;

Layout layoutNikuim(const CNikuimValues& v);

// ---- page 4: tax by bracket ---------------------------------------------------------

struct HishuvRow {
    HishuvMember msum, mmas, fsum, fmas;
    const char* nameMsum;
    const char* nameMmas;
    const char* nameFsum;
    const char* nameFmas;
};
std::span<const HishuvRow> hishuvRows();  // brackets 1 to 7
inline constexpr int kHishuvTop = 1800;
// The rate of bracket n (1 to 7) as the page shows it: "10.00%".
std::string bracketRateText(const ConstVarnel& k, int n);

Layout layoutHishuv(const CHishuvValues& v, const ConstVarnel& k);

// ---- page 5: special-rate income --------------------------------------------------

struct MeyuchadRow {
    const char* key;            // "214B", "AcheretM", ...
    bool spouse;                // the spouse's section
    MeyuchadMember gross;       // null for 222, 225, 227 (no gross, no set-off)
    MeyuchadMember nikuy;
    MeyuchadMember net, rate, mas;
    const char* grossName;      // the gross label: "N214B", "AcheretM"
    const char* caption;        // lblDet(k) on screen
    const char* printCaption;   // on paper
};
std::span<const MeyuchadRow> meyuchadRows();  // rows 0 to 14 the registered spouse, 15 to 26 the spouse
inline constexpr int kMeyuchadTop = 600;
// The value labels of a row: "NIKUY_214B", "NET_214B", "RATE_214B", "MAS_214B".
std::string meyuchadName(const char* prefix, const MeyuchadRow& r);

Layout layoutMeyuchad(const CMeyuchadValues& v);

}  // namespace annual::results
