// Result page 8: the estimated national-insurance and health contributions of
// each spouse, as self-employed (AZMAI) and as one who does not work (HEINO),
// each in a reduced-rate and a regular band. BLM_ is the registered spouse,
// BLF_ the spouse.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <string>

#include "taxreturn/results/OutputScreen.h"
#include "taxreturn/results/ResultRows.h"
#include "taxreturn/results/ResultYear.h"

namespace taxreturn {

struct CBLValues {
    int32_t BLF_AZMAI_0613 = 0, BLF_AZMAI_MUF = 0, BLM_AZMAI_0613 = 0, BLM_AZMAI_MUF = 0;
    int32_t BLF_AZMAI_1236 = 0, BLF_AZMAI_RAG = 0, BLM_AZMAI_1236 = 0, BLM_AZMAI_RAG = 0;
    int32_t BLF_AZMAI_TASH = 0, BLF_AZMAI_TTL = 0, BLM_AZMAI_TASH = 0, BLM_AZMAI_TTL = 0;
    int32_t BLF_AZMAI = 0, BLM_AZMAI = 0;
    int32_t BLF_HEINO_0700 = 0, BLF_HEINO_MUF = 0, BLM_HEINO_0700 = 0, BLM_HEINO_MUF = 0;
    int32_t BLF_HEINO_1550 = 0, BLF_HEINO_RAG = 0, BLM_HEINO_1550 = 0, BLM_HEINO_RAG = 0;
    int32_t BLF_HEINO_TASH = 0, BLF_HEINO_TTL = 0, BLM_HEINO_TASH = 0, BLM_HEINO_TTL = 0;
    int32_t BLF_HEINO = 0, BLM_HEINO = 0;
    int32_t BLF_TOTAL_TASH = 0, BLF_TOTAL_TTL = 0, BLM_TOTAL_TASH = 0, BLM_TOTAL_TTL = 0;

    bool operator==(const CBLValues&) const = default;
};

class CBL : public ComputedPage<CBLValues> {
public:
    // The national-insurance estimate, printed whole whatever it holds, with
    // the rates of the year the printout names.
    void PrintScreen(clsPrint& P) override;

    CBL() = default;
    explicit CBL(ResultYears years) : years_(std::move(years)) {}

    // Where the page reads the rates of a year; the result controller sets it
    // from the program's year constants. A page printed without it raises a
    // run-time error rather than guess a year's rates.
    void setYears(ResultYears years) { years_ = std::move(years); }

private:
    ResultYears years_;
};

namespace resultrows {

using BLMember = int32_t CBLValues::*;

// A band or total row (amounts at four columns) or a base row (one base for
// each spouse, closed by ")").
struct BLRow {
    int det;                   // lblDet element of the caption
    const char* caption;       // fixed caption, or null for a rate caption
    const char* printCaption;  // on paper (null: the rate caption)
    int printCol;
    bool bold;
    bool base;
    BLMember incomeM, tashM, incomeF, tashF;  // a base row: incomeM and incomeF only
    const char* nameIncomeM;
    const char* nameTashM;
    const char* nameIncomeF;
    const char* nameTashF;
};
std::span<const BLRow> blRows();  // the eight rows above the totals
inline constexpr const char* kBLTitle = "חבות משוערת בדמי ביטוח לאומי";
inline constexpr const char* kBLTotalCaption = "סך הכנסה חייבת ודמי ביטוח";

// The caption of rate row det (0, 1, 4 or 5): "\"עובד עצמאי\" 5.97%".
std::string blRateCaption(const ResultYear& k, int det);

Layout layoutBL(const CBLValues& v, const ResultYear& k);

}  // namespace resultrows

}  // namespace taxreturn
