// Deposits to a comprehensive pension fund as self-employed with the
// employer's and employee's pension deposits: a second way of working out the
// deductible part ("NIKUY"), and a second split of the credit bases between
// pension deposits and life insurance ("ZIKUY"). Each replaces the first
// result only when it gives more.
#include "annual/calc/calc_internal.h"

namespace annual {

void mdlCalc::CalcHutarBituachM(std::string_view Kind) {
    SpouseSide v = sideM();
    hutarBituach(v, Kind);
}

void mdlCalc::CalcHutarBituachF(std::string_view Kind) {
    SpouseSide v = sideF();
    hutarBituach(v, Kind);
}

void mdlCalc::hutarBituach(SpouseSide& v, std::string_view Kind) {
    const auto& k = c_.k;
    const bool nikuy = Kind == "NIKUY";
    if (!nikuy && Kind != "ZIKUY") return;

    // Common start: the deposit rules run from a minimum total of deposits.
    if (calc::add(v.N135, v.N248) < k.KIZVA_MIN()) return;
    const int32_t Inc = v.PensionBase;
    const int32_t Tot = calc::add(v.N135, v.N248);
    const int32_t Ins = maxL(v.N244, 0);
    const int32_t T1 = maxL(sub(minL(Inc, k.HACHNASA_AMIT_AZMAI()), Ins), 0);
    const int32_t T2 = maxL(0, minL(sub(Inc, Ins), v.depositCeiling));
    const int32_t T3 = maxL(0, sub(minL(Inc, k.HACH_MAX_NIKUY()), maxL(Ins, v.depositCeiling)));
    const int32_t T6 = minL(T2, T3);

    if (nikuy) {
        const int32_t O = minL(Tot, rnd(0.11 * T1));
        const int32_t Q7 = minL(sub(Tot, O), rnd(0.07 * T6));
        const int32_t Q4 = minL(minL(sum({Tot, -int64_t{O}, -int64_t{maxL(Q7, 0)}}), rnd(0.04 * T6)),
                                maxL(0, sub(Tot, k.KIZVA_MIN())));
        const int32_t S = 0.12 * T6 <= sub(Tot, O) ? Q4 : 0;
        const int32_t V = minL(v.N135, sum({O, Q7, S}));
        if (V > sum({v.HutarKupaB, v.HutarKupaA, v.Hutar135})) {
            v.Hutar135 = V;
            v.HutarKupaA = 0;
            v.HutarKupaB = 0;
        }
        return;
    }

    // "ZIKUY": the pension part of the credit base and all that may enter the two bases.
    const int32_t E = sum({v.N268, v.N045, v.N135, -int64_t{v.Hutar135},
                           minL(v.N140, rnd(0.015 * calc::add(v.BusinessPart, v.SalaryPart)))});
    const int32_t F = sum({v.HutarKupaB, -int64_t{v.HutarKupaA}, v.N036, E});
    int32_t G;
    if (Ins == 0) {
        G = rnd(0.05 * minL(Inc, k.HACH_MAX_ZIKUY()));
    } else {
        const int32_t S1 = minL(k.HACHNASAMEZAKA_SACHIR(), Inc);
        const int32_t S2 = minL(sub(k.HACH_MAX_ZIKUY(), minL(k.HACHNASAMEZAKA_SACHIR(), Ins)),
                                sub(v.N135, v.HutarKupaB));
        const int32_t S3 = minL(sub(Inc, Ins), S2);
        G = rnd(0.07 * S1 + 0.05 * S3);
    }
    G = maxL(k.HISAHONMIZARI(), G);
    G = minL(F, G);
    const int32_t NP = minL(E, G);
    int32_t NI = maxL(minL(v.N036, sub(G, NP)), 0);
    NI = minL(NI, rnd(0.05 * Inc));
    if (0.35 * v.HUTAR_045 + 0.25 * v.HUTAR_036 < 0.35 * NP + 0.25 * NI) {
        v.HUTAR_045 = NP;
        v.HUTAR_036 = NI;
    }
}

}  // namespace annual
