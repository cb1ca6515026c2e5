// The working values of one computation of the annual return, under the names
// the stages use to hand them to each other. Amounts are whole shekels in
// 32-bit signed integers; the national-insurance estimate works in doubles.
// A value ending in M belongs to the registered spouse, in F to the spouse.
#pragma once

#include <array>
#include <cstdint>

#include "taxreturn/calc/ModeChoice.h"
#include "taxreturn/calc/NationalInsurance.h"
#include "taxreturn/calc/SetOff.h"

namespace annual {

using taxreturn::ChoiceValues;

// Everything a pass computes; zeroed at the start of every pass. The set-off
// carries what is left of the deductions and the loss in SetOffLeft.
struct PassValues : taxreturn::SetOffLeft, taxreturn::BLWork {
    // ---- income and deductions of the registered spouse ----
    int32_t ExertionM = 0, ExertionF = 0;
    int32_t OtherLinesM = 0;
    int32_t SumAcheretMLow = 0, SumAcheretMHigh = 0;
    int32_t GrossM = 0;
    int32_t Hutar136 = 0, Hutar116 = 0, Hutar005 = 0, Hutar118 = 0, Hutar135 = 0, Hutar030 = 0;
    int32_t HutarKupaAM = 0, HutarKupaBM = 0;
    int32_t AfterStudyFundM = 0, NikuimSubM = 0, AfterDeductM = 0;
    int32_t InsuranceBase = 0;  // shared by both spouses' stages
    int32_t PensionBaseM = 0, SalaryPartM = 0, BusinessPartM = 0, UninsuredSalaryM = 0;
    int32_t NikuimPartM = 0, AfterPartM = 0, SachNikuimM = 0, TaxableM = 0;
    int32_t Sum213B = 0, Sum214B = 0, SumAcheretMB = 0;
    int32_t AcheretBracketTop = 0;  // shared by both spouses' stages
    int32_t HachnasaYegiaM = 0, HachnasaRechushM = 0, HefsedM = 0;

    // ---- the same of the spouse ----
    int32_t OtherLinesF = 0;
    int32_t SumAcheretFLow = 0, SumAcheretFHigh = 0;
    int32_t GrossF = 0;
    int32_t Hutar137 = 0, Hutar117 = 0, Hutar006 = 0, Hutar119 = 0, Hutar180 = 0, Hutar089 = 0;
    int32_t HutarKupaAF = 0, HutarKupaBF = 0;
    int32_t AfterStudyFundF = 0, NikuimSubF = 0, AfterDeductF = 0;
    int32_t PensionBaseF = 0, SalaryPartF = 0, BusinessPartF = 0, UninsuredSalaryF = 0;
    int32_t NikuimPartF = 0, AfterPartF = 0, SachNikuimF = 0, TaxableF = 0;
    int32_t Sum313B = 0, Sum314B = 0, SumAcheretFB = 0;
    int32_t HachnasaYegiaF = 0, HachnasaRechushF = 0, HefsedF = 0;

    // ---- income sums: the special-rate lines with the couple's joint lines ----
    int32_t Sum214 = 0, Sum211 = 0, Sum228 = 0, Sum257 = 0, Sum241 = 0, Sum212 = 0, Sum213 = 0;
    int32_t Sum217 = 0, Sum226 = 0, Sum242 = 0, Sum222 = 0, Sum225 = 0, Sum227 = 0;
    int32_t SumAcheretM = 0, SumInflaM = 0;
    int32_t Sum314 = 0, Sum311 = 0, Sum328 = 0, Sum357 = 0, Sum341 = 0, Sum312 = 0, Sum313 = 0;
    int32_t Sum317 = 0, Sum326 = 0, Sum342 = 0;
    int32_t SumAcheretF = 0, SumInflaF = 0;

    // ---- set-off ----
    std::array<int32_t, 14> KizuzSum{};  // rows 1..13 (index 0 unused)
    std::array<int32_t, 14> KizuzNet{};
    int32_t Net211 = 0, Net228 = 0, Net257 = 0, Net241 = 0, Net212 = 0, Net217 = 0, Net226 = 0,
            Net242 = 0, Net213B = 0, Net214B = 0, NetAcheretMLow = 0, NetAcheretMB = 0, NetInflaM = 0;
    int32_t Net311 = 0, Net328 = 0, Net357 = 0, Net341 = 0, Net312 = 0, Net317 = 0, Net326 = 0,
            Net342 = 0, Net313B = 0, Net314B = 0, NetAcheretFLow = 0, NetAcheretFB = 0, NetInflaF = 0;
    int32_t KizuzRechushM = 0, KizuzYegiaM = 0, ChayavRechushM = 0, ChayavYegiaM = 0, NikuyYitraM = 0;
    int32_t KizuzRechushF = 0, KizuzYegiaF = 0, ChayavRechushF = 0, ChayavYegiaF = 0, NikuyYitraF = 0;

    // ---- brackets ----
    int32_t SplitSum = 0, SplitSumA = 0;
    int32_t Madrega1 = 0, Madrega2 = 0, Madrega3 = 0, Madrega4 = 0, Madrega5 = 0;

    // ---- credits ----
    int32_t TikraHafkada = 0, TikraBituach = 0, OdefMishmarot = 0;

    // ---- final stage ----
    int32_t ZikuimSumM = 0, ZikuimSumF = 0;
    int32_t MeyuchadMasSum = 0, MeyuchadNetSum = 0;
    int32_t PtorRibitLeft = 0;

    // ---- national-insurance estimate (besides the person's values in BLWork) ----
    double BLSachirM = 0, BLSachirF = 0;

    bool operator==(const PassValues&) const = default;
};

// The typed figures that the merges of the spouse's lines keep and put back.
struct MergeCopies {
    // MergeYegia: the registered spouse's nine lines, then the spouse's nine.
    int32_t N150 = 0, N250 = 0, N158 = 0, N068 = 0, N258 = 0, N358 = 0, N120 = 0, YegiaM = 0, N244 = 0;
    int32_t N170 = 0, N270 = 0, N172 = 0, N069 = 0, N272 = 0, N372 = 0, N220 = 0, YegiaF = 0, N245 = 0;
    // MergeRechush: the registered spouse's 28 lines.
    int32_t N201 = 0, N202 = 0, N204 = 0, N205 = 0;
    int32_t N217 = 0, N226 = 0, N242 = 0, N214 = 0, N211 = 0, N228 = 0, N257 = 0, N241 = 0, N212 = 0,
            N213 = 0, AcheretM = 0;
    int32_t N112 = 0, N206 = 0, N030 = 0, N005 = 0, N116 = 0, N118 = 0;
    int32_t N036 = 0, N045 = 0, N268 = 0, N132 = 0, N037 = 0, N143 = 0, AcherimM = 0;
};

struct CalcState : ChoiceValues, PassValues {
    // The mode of the pass that runs or ran last: 0 the spouse's income at or
    // below the floor, 1 single, 2 separate, 3 separate with property income
    // joined, 4 joint.
    int32_t CalcMode = 0;
    // 0 in modes 0 to 3; 1 and 2 in the two laps of mode 4.
    int16_t PassNo = 0;
    // The couple's joint property lines go to the spouse in this pass.
    bool RechushToF = false;
    // Zeroed by the pass itself just before each split.
    int32_t Madrega6 = 0, Madrega7 = 0;
    int32_t MadregaA1 = 0, MadregaA2 = 0, MadregaA3 = 0, MadregaA4 = 0;
    // The registered spouse's own deposit deductions of the first lap of mode 4.
    int32_t HutarKupaAMOwn = 0, HutarKupaBMOwn = 0, Hutar135Own = 0;

    MergeCopies copies;
};

}  // namespace annual
