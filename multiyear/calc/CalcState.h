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

    // ---- income stage of the registered spouse ----
    int32_t RechushBasisM = 0, AcheretTo30M = 0, AcheretOver30M = 0;
    int32_t MeyuchadTo30M = 0, MeyuchadOver30M = 0, HachnasaKolelM = 0;
    int32_t HutarN136M = 0, HutarN116M = 0, BasisNikuyM = 0, HutarN005M = 0, HutarN118M = 0;
    int32_t NikuyMalaM = 0, NikuyRishonM = 0, HachnasaNetoM = 0;
    int32_t HachnasaMezakaM = 0, MezakaMaskoretM = 0, MezakaAzmaiM = 0;
    int32_t TikraGemelM = 0, TikraGemel50M = 0, Kitzba16M = 0, Kitzba50M = 0, Mekifa50M = 0;
    int32_t HutarN031M = 0, HutarN035M = 0, HutarN135M = 0;
    int32_t NikuyimM = 0, BasisN030M = 0, HutarN030M = 0, NikuyimKolelM = 0, HachnasaChayevetM = 0;
    int32_t SumN210B = 0, SumN213B = 0, SumN214B = 0, AcheretMB2 = 0;
    int32_t TikraAcheret = 0;  // shared by both spouses' stages
    int32_t YegiaMadregotM = 0, RechushMadregotM = 0, HefsedM = 0;

    // ---- income stage of the spouse ----
    int32_t RechushBasisF = 0, AcheretTo30F = 0, AcheretOver30F = 0;
    int32_t MeyuchadTo30F = 0, MeyuchadOver30F = 0, HachnasaKolelF = 0;
    int32_t HutarN137F = 0, HutarN117F = 0, BasisNikuyF = 0, HutarN006F = 0, HutarN119F = 0;
    int32_t NikuyMalaF = 0, NikuyRishonF = 0, HachnasaNetoF = 0;
    int32_t HachnasaMezakaF = 0, MezakaMaskoretF = 0, MezakaAzmaiF = 0;
    int32_t TikraGemelF = 0, TikraGemel50F = 0, Kitzba16F = 0, Kitzba50F = 0, Mekifa50F = 0;
    int32_t HutarN084F = 0, HutarN080F = 0, HutarN180F = 0;
    int32_t NikuyimF = 0, BasisN089F = 0, HutarN089F = 0, NikuyimKolelF = 0, HachnasaChayevetF = 0;
    int32_t SumN310B = 0, SumN313B = 0, SumN314B = 0, AcheretFB2 = 0;
    int32_t YegiaMadregotF = 0, RechushMadregotF = 0, HefsedF = 0;

    // ---- set-off: the working items before and after, and each spouse's figures ----
    std::array<int32_t, KizuzItems> KizuzSum{};
    std::array<int32_t, KizuzItems> KizuzNet{};
    int32_t KizuzRechushM = 0, KizuzYegiaM = 0, RechushNetoM = 0, YegiaNetoM = 0, NikuyYitraM = 0;
    int32_t KizuzRechushF = 0, KizuzYegiaF = 0, RechushNetoF = 0, YegiaNetoF = 0, NikuyYitraF = 0;
    // The nets of each spouse, by working item.
    std::array<int32_t, KizuzItems> NetoM{};
    std::array<int32_t, KizuzItems> NetoF{};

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
