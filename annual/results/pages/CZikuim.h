// Result page 6: credit points and credits of each spouse. Points and their
// values stay unrounded doubles; the payment credits are whole shekels.
// Written by the computation; computes nothing.
#pragma once

#include <cstdint>

#include "annual/frame/pages/PageKit.h"
#include "taxreturn/results/OutputScreen.h"

namespace annual {

struct CZikuimValues {
    // Credit points.
    double NEKUDA_020M = 0, NEKUDA_021M = 0, NEKUDA_021AM = 0, NEKUDA_025M = 0, NEKUDA_020AM = 0,
           NEKUDA_028M = 0, NEKUDA_260M = 0, NEKUDA_029M = 0, NEKUDA_026M = 0, NEKUDA_023 = 0,
           NEKUDA_OleM = 0, NEKUDA_224 = 0;
    double NEKUDA_020F = 0, NEKUDA_260F = 0, NEKUDA_129 = 0, NEKUDA_131 = 0, NEKUDA_OleF = 0,
           NEKUDA_324 = 0;
    double NEKUDA_181 = 0, NEKUDA_182 = 0;
    // The points times the value of a point.
    double ZIKUY_020M = 0, ZIKUY_021M = 0, ZIKUY_021AM = 0, ZIKUY_025M = 0, ZIKUY_020AM = 0,
           ZIKUY_028M = 0, ZIKUY_260M = 0, ZIKUY_029M = 0, ZIKUY_026M = 0, ZIKUY_023 = 0,
           ZIKUY_OleM = 0, ZIKUY_224 = 0, ZIKUY_181 = 0;
    double ZIKUY_020F = 0, ZIKUY_260F = 0, ZIKUY_129 = 0, ZIKUY_131 = 0, ZIKUY_OleF = 0,
           ZIKUY_324 = 0, ZIKUY_182 = 0;
    // Payments that bear a credit.
    int32_t N036 = 0, N045 = 0, N132 = 0, N037 = 0, N093 = 0, N143 = 0, AcherimM = 0, MishmarotM = 0;
    int32_t N081 = 0, N086 = 0, N232 = 0, N237 = 0, N193 = 0, N144 = 0, AcherimF = 0, MishmarotF = 0;
    // The allowed part of each payment.
    int32_t HUTAR_036 = 0, HUTAR_045 = 0, HUTAR_132 = 0, HUTAR_037 = 0, HUTAR_143 = 0, HUTAR_093 = 0,
            HUTAR_AcherimM = 0, HUTAR_MishmarotM = 0;
    int32_t HUTAR_081 = 0, HUTAR_086 = 0, HUTAR_232 = 0, HUTAR_237 = 0, HUTAR_144 = 0, HUTAR_193 = 0,
            HUTAR_AcherimF = 0, HUTAR_MishmarotF = 0;
    // Credit rates in whole percent (the "other" rows have none and are never set).
    int32_t RATE_036 = 0, RATE_045 = 0, RATE_132 = 0, RATE_037 = 0, RATE_143 = 0, RATE_093 = 0,
            RATE_AcherimM = 0, RATE_MishmarotM = 0;
    int32_t RATE_081 = 0, RATE_086 = 0, RATE_232 = 0, RATE_237 = 0, RATE_144 = 0, RATE_193 = 0,
            RATE_MishmarotF = 0, RATE_AcherimF = 0;
    // Credits of the payments, surplus credits and totals.
    int32_t ZIKUY_036 = 0, ZIKUY_045 = 0, ZIKUY_132 = 0, ZIKUY_037 = 0, ZIKUY_143 = 0, ZIKUY_093 = 0,
            ZIKUY_AcherimM = 0, ZIKUY_MishmarotM = 0, ZIKUY_ODEF_M = 0, ZIKUY_TTL_M = 0;
    int32_t ZIKUY_081 = 0, ZIKUY_086 = 0, ZIKUY_232 = 0, ZIKUY_237 = 0, ZIKUY_144 = 0, ZIKUY_193 = 0,
            ZIKUY_MishmarotF = 0, ZIKUY_AcherimF = 0, ZIKUY_ODEF_F = 0, ZIKUY_TTL_F = 0;

    bool operator==(const CZikuimValues&) const = default;
};

class CZikuim : public ComputedPage<CZikuimValues> {
public:
    // Section 5 of the printed computation; nothing when no total or excess is set.
    void PrintScreen(clsPrint& P) override;
};

}  // namespace annual
