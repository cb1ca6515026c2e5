// The working values of one computation of a 1999-2003 return, under the
// names the stages use to hand them to each other. Amounts are whole shekels
// in 32-bit signed integers; the national-insurance estimate works in doubles.
// A value ending in M belongs to the registered spouse, in F to the spouse.
// The choice of mode keeps the names of the shared engines (ChoiceValues), as
// do the set-off pools (SetOffLeft) and the estimate's working values (BLWork).
#pragma once

#include <array>
#include <cstdint>

#include "taxreturn/calc/ModeChoice.h"
#include "taxreturn/calc/NationalInsurance.h"
#include "taxreturn/calc/SetOff.h"

namespace multiyear {

using taxreturn::ChoiceValues;

// The items of the set-off chain, one index per working item.
enum KizuzItem : int {
    KizuzN214 = 0, KizuzN210, KizuzN213, KizuzN212, KizuzN215, KizuzN211, KizuzN217,
    KizuzN208, KizuzN216, KizuzInfla, KizuzAcheretOver30, KizuzAcheretTo30, KizuzItems
};

// One spouse's income stage and set-off. Both spouses' stages run the same
// steps, so the values carry the registered spouse's names: for the spouse
// HutarN136 is the study fund of code 137, HutarN031 the provident fund of
// code 084, HutarN035 code 080, HutarN135 code 180, HutarN030 code 089,
// HutarN005 code 006, HutarN116 code 117, HutarN118 code 119; SumN210B,
// SumN213B and SumN214B are her 310B, 313B and 314B.
struct SpouseStage {
    int32_t RechushBasis = 0, AcheretTo30 = 0, AcheretOver30 = 0;
    int32_t MeyuchadTo30 = 0, MeyuchadOver30 = 0, HachnasaKolel = 0;
    int32_t HutarN136 = 0, HutarN116 = 0, BasisNikuy = 0, HutarN005 = 0, HutarN118 = 0;
    int32_t NikuyMala = 0, NikuyRishon = 0, HachnasaNeto = 0;
    int32_t HachnasaMezaka = 0, MezakaMaskoret = 0, MezakaAzmai = 0;
    int32_t TikraGemel = 0, TikraGemel50 = 0, Kitzba16 = 0, Kitzba50 = 0, Mekifa50 = 0;
    int32_t HutarN031 = 0, HutarN035 = 0, HutarN135 = 0;
    int32_t Nikuyim = 0, BasisN030 = 0, HutarN030 = 0, NikuyimKolel = 0, HachnasaChayevet = 0;
    int32_t SumN210B = 0, SumN213B = 0, SumN214B = 0, AcheretB2 = 0;
    int32_t YegiaMadregot = 0, RechushMadregot = 0, Hefsed = 0;
    // The set-off: what went against the property and the exertion income,
    // what is left of each, the deductions left over, and each item's net.
    int32_t KizuzRechush = 0, KizuzYegia = 0, RechushNeto = 0, YegiaNeto = 0, NikuyYitra = 0;
    std::array<int32_t, KizuzItems> Neto{};

    bool operator==(const SpouseStage&) const = default;
};

// Everything a pass computes; zeroed at the start of every pass.
struct PassValues : taxreturn::SetOffLeft, taxreturn::BLWork {
    // ---- control of the pass ----
    int32_t YegiaTTLM = 0, YegiaTTLF = 0;

    // ---- special-rate income of the pass ----
    int32_t SumN215 = 0, SumN210 = 0, SumN214 = 0, SumN208 = 0, SumN216 = 0, SumN217 = 0;
    int32_t SumN222 = 0, SumN225 = 0, SumN227 = 0, SumN256 = 0;
    int32_t SumN211 = 0, SumN212 = 0, SumN213 = 0, SumAcheretM = 0, SumInflaM = 0;
    int32_t SumN315 = 0, SumN310 = 0, SumN314 = 0, SumN308 = 0, SumN316 = 0, SumN317 = 0;
    int32_t SumN311 = 0, SumN312 = 0, SumN313 = 0, SumAcheretF = 0, SumInflaF = 0;

    // ---- the income stage and the set-off of each spouse ----
    SpouseStage M, F;
    int32_t TikraAcheret = 0;  // shared by both spouses' stages
    std::array<int32_t, KizuzItems> KizuzSum{};  // the working items of the chain
    std::array<int32_t, KizuzItems> KizuzNet{};

    // ---- brackets: 1, 2, 2A, 2B, 3, 4, 4A, 5 ----
    int32_t MadregotYegia = 0, MadregotTosefet = 0;
    std::array<int32_t, 8> Madrega{};

    // ---- credits ----
    int32_t OdefN036M = 0, OdefN045M = 0, OdefMishmarot = 0, OdefN081F = 0, OdefN086F = 0;

    // ---- final stage ----
    int32_t SumZikuimM = 0, SumZikuimF = 0, SumMasMeyuchad = 0, SumNetMeyuchad = 0;

    // ---- national-insurance estimate (besides the person's values in BLWork) ----
    double BLSachirM = 0, BLSachirF = 0;

    bool operator==(const PassValues&) const = default;
};

// The typed figures that the merges keep and put back.
struct MergeCopies {
    // MergeYegia: the registered spouse's eight lines and N016, the spouse's eight and N017.
    int32_t N150 = 0, N250 = 0, N158 = 0, N068 = 0, N258 = 0, N358 = 0, N120 = 0, YegiaM = 0, N016 = 0;
    int32_t N170 = 0, N270 = 0, N172 = 0, N069 = 0, N272 = 0, N372 = 0, N220 = 0, YegiaF = 0, N017 = 0;
    // MergeRechush: the registered spouse's 25 lines.
    int32_t N201 = 0, N202 = 0, N204 = 0, N205 = 0, N215 = 0, N210 = 0, N214 = 0, N208 = 0,
            N216 = 0, N217 = 0, N211 = 0, N212 = 0, N213 = 0, AcheretM = 0, RealiM = 0;
    int32_t N030 = 0, N005 = 0, N116 = 0, N118 = 0;
    int32_t N036 = 0, N045 = 0, N132 = 0, N037 = 0, N143 = 0, AcherimM = 0;
};

struct CalcState : ChoiceValues, PassValues {
    // The mode of the pass that runs or ran last: 0 the spouse's income at or
    // below the floor, 1 single, 2 separate, 3 the spouse's exertion income
    // joined and the rest separate, 4 joint.
    int32_t CalcMode = 0;
    // 0 in modes 0 to 3; 1 and 2 in the two phases of mode 4.
    int16_t PassNo = 0;
    // The couple's undivided items go to the spouse in this phase.
    bool RechushToF = false;
    // The registered spouse's own deposit deductions of the first phase of mode 4.
    int32_t HutarN031MOwn = 0, HutarN035MOwn = 0, HutarN135MOwn = 0;
    // The exemption of deposit interest not yet used up; set afresh in every final stage.
    int32_t PtorPikadon = 0;

    MergeCopies copies;
};

}  // namespace multiyear
