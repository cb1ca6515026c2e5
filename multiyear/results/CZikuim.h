// Result page 6 of the 1999-2003 returns: credit points and credits of each
// spouse. Points and their credits stay unrounded doubles; the percentage
// credits are whole shekels. Written by the computation; computes nothing.
#pragma once

#include <cstdint>

#include "taxreturn/results/OutputScreen.h"
#include "taxreturn/results/ResultYear.h"

namespace multiyear {

struct CZikuimValues {
    // Credit points of each point item.
    double NEKUDA_020M = 0, NEKUDA_021M = 0, NEKUDA_021AM = 0, NEKUDA_025M = 0, NEKUDA_020AM = 0,
           NEKUDA_028M = 0, NEKUDA_027M = 0, NEKUDA_029M = 0, NEKUDA_026M = 0, NEKUDA_023 = 0,
           NEKUDA_OleM = 0, NEKUDA_224 = 0;
    double NEKUDA_020F = 0, NEKUDA_027F = 0, NEKUDA_131 = 0, NEKUDA_OleF = 0, NEKUDA_324 = 0;
    // The points times the value of a point.
    double ZIKUY_020M = 0, ZIKUY_021M = 0, ZIKUY_021AM = 0, ZIKUY_025M = 0, ZIKUY_020AM = 0,
           ZIKUY_028M = 0, ZIKUY_027M = 0, ZIKUY_029M = 0, ZIKUY_026M = 0, ZIKUY_023 = 0,
           ZIKUY_OleM = 0, ZIKUY_224 = 0;
    double ZIKUY_020F = 0, ZIKUY_027F = 0, ZIKUY_131 = 0, ZIKUY_OleF = 0, ZIKUY_324 = 0;
    // Bases of the percentage credits (amounts paid, qualifying income).
    int32_t N036 = 0, N045 = 0, N132 = 0, N037 = 0, N039 = 0, N143 = 0, AcherimM = 0, NegevM = 0,
            MishmarotM = 0;
    int32_t N081 = 0, N086 = 0, N232 = 0, N237 = 0, N083 = 0, N144 = 0, AcherimF = 0, NegevF = 0,
            MishmarotF = 0;
    // The allowed part of each base (NOSAF: the frontier settlement's second tier).
    int32_t HUTAR_036 = 0, HUTAR_045 = 0, HUTAR_132 = 0, HUTAR_037 = 0, HUTAR_143 = 0, HUTAR_039 = 0,
            HUTAR_NOSAF_039 = 0, HUTAR_AcherimM = 0, HUTAR_NegevM = 0, HUTAR_MishmarotM = 0;
    int32_t HUTAR_081 = 0, HUTAR_086 = 0, HUTAR_232 = 0, HUTAR_237 = 0, HUTAR_144 = 0, HUTAR_083 = 0,
            HUTAR_NOSAF_083 = 0, HUTAR_AcherimF = 0, HUTAR_NegevF = 0, HUTAR_MishmarotF = 0;
    // Credit rates in whole percent (the "other" rows are never given one).
    int32_t RATE_036 = 0, RATE_045 = 0, RATE_132 = 0, RATE_037 = 0, RATE_143 = 0, RATE_039 = 0,
            RATE_NOSAF_039 = 0, RATE_AcherimM = 0, RATE_NegevM = 0, RATE_MishmarotM = 0;
    int32_t RATE_081 = 0, RATE_086 = 0, RATE_232 = 0, RATE_237 = 0, RATE_144 = 0, RATE_083 = 0,
            RATE_NOSAF_083 = 0, RATE_NegevF = 0, RATE_MishmarotF = 0, RATE_AcherimF = 0;
    // Credits of the percentage items, excess credits and totals.
    int32_t ZIKUY_036 = 0, ZIKUY_045 = 0, ZIKUY_132 = 0, ZIKUY_037 = 0, ZIKUY_143 = 0, ZIKUY_039 = 0,
            ZIKUY_NOSAF_039 = 0, ZIKUY_AcherimM = 0, ZIKUY_NegevM = 0, ZIKUY_MishmarotM = 0,
            ZIKUY_ODEF_M = 0, ZIKUY_TTL_M = 0;
    int32_t ZIKUY_081 = 0, ZIKUY_086 = 0, ZIKUY_232 = 0, ZIKUY_237 = 0, ZIKUY_144 = 0, ZIKUY_083 = 0,
            ZIKUY_NOSAF_083 = 0, ZIKUY_MishmarotF = 0, ZIKUY_NegevF = 0, ZIKUY_AcherimF = 0,
            ZIKUY_ODEF_F = 0, ZIKUY_TTL_F = 0;

    bool operator==(const CZikuimValues&) const = default;
};

class CZikuim : public taxreturn::ComputedPage<CZikuimValues> {
public:
    // Section 5 of the printed computation; nothing when no total or excess is set.
    void PrintScreen(taxreturn::clsPrint& P) override;

    // Where the page reads the value of a credit point of the year it prints
    // (the controller sets it); the year constants unless set.
    void setYears(taxreturn::ResultYears years) { years_ = std::move(years); }
    const taxreturn::ResultYears& years() const { return years_; }

private:
    taxreturn::ResultYear yearOf(int32_t year) const;

    taxreturn::ResultYears years_;
};

}  // namespace multiyear
