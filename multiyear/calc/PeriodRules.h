// The rules of the tax years 1999 to 2003 that the computation lays over the
// shared engines: the set-off chain, the bracket split with the added portion,
// the national-insurance year rules, the ceiling of a disregarded spouse's
// income, the exemption of deposit interest, and the frontier-settlement and
// Negev allowances. Plain numbers in, plain numbers out.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "multiyear/calc/CalcState.h"
#include "platform/value/value.h"
#include "taxreturn/calc/NationalInsurance.h"
#include "taxreturn/calc/SetOff.h"

namespace multiyear {

// ---- the choice of mode ----

// The spouse's whole income at or below which it is disregarded (mode 0):
// 8.75 points, or 10 points with children.
int32_t SpouseIncomeFloor(int32_t NEKUDA, bool children);

// ---- set-off ----

// The chain of the set-off against the incomes at their own rates, highest
// rate first; the other income is set off at its rate's place.
std::span<const taxreturn::KizuzStep> KizuzChainRows();

// Runs the chain for the other income's rate on the working items.
void KizuzByRate(int32_t acheretRate, taxreturn::SetOffLeft& left,
                 std::span<const int32_t, KizuzItems> sums, std::span<int32_t, KizuzItems> nets);

// ---- brackets ----

// Bracket order of the amounts: 1, 2, 2A, 2B, 3, 4, 4A, 5.
enum Bracket : int { B1 = 0, B2, B2A, B2B, B3, B4, B4A, B5 };

// The year's bracket bounds.
struct BracketBounds {
    int32_t year = 0;
    int32_t SUM1 = 0, SUM2 = 0, SUM2A = 0, SUM3 = 0, SUM4 = 0;
};

// Lays the exertion income x over the brackets from the bottom (in 2003 the
// range from SUM2 to SUM3 is 2A and 2B), then stacks the added portion p on
// it from bracket 3 up. The amounts sum to x + p.
std::array<int32_t, 8> SplitMadregot(const BracketBounds& b, int32_t x, int32_t p);

// ---- national insurance ----

// The year's rules of the estimate: the grossed-up base above the room is
// averaged with it in 2002 and 2003; from 2000 the full-rate contribution is
// reduced on the subject income above four fifths of the maximum by the
// difference between the self-employed full rate and BLRATE45 (in 2002 the
// reduction is capped at 2257 as self-employed and 2357 as not employed); a
// woman with neither wage nor self-employed income is not charged.
void BLYearRules(taxreturn::BLPolicy& p, int32_t year, double BLMAXIMUM4, double BLRATE45);

// ---- the exemption of deposit interest ----

struct DepositExemptionInput {
    int32_t year = 0;
    int32_t coupleIncome = 0;       // both spouses' whole income
    int32_t largerWithoutInterest = 0;  // the larger income without the deposit interest
    plat::Date birthM, birthF;      // the empty date: the age does not count
    bool registeredIsWoman = false;
};
int32_t DepositExemption(const DepositExemptionInput& in);

// ---- frontier settlement and Negev ----

struct FrontierInput {
    int32_t year = 0;
    int16_t percent = 0;        // as stored: 113 for the second 13 of 2003
    plat::Date since;           // the couple's residence date
    int32_t S = 0;              // the year's first-tier ceiling for the percentage
    int32_t SFAR10 = 0, SFARNOSAF = 0;
    int32_t wholeIncome = 0;    // HachnasaKolel
    int32_t exertionNet = 0;    // YegiaNeto
    int32_t sixLines = 0;       // business, receipts, salary, shift work, pensions, grants
};
struct FrontierFigures {
    int32_t qualifying = 0, first = 0, second = 0;
};
FrontierFigures FrontierCredit(const FrontierInput& in);

// The rates at which the frontier tiers are credited: the stored percentage
// (13 for 113) and 10, 9 or 8 for the second tier.
int32_t FrontierRate(int16_t percent);
int32_t FrontierSecondRate(int32_t year);

// The part of the tax year in which the Negev residence counts: 1 from the
// start of the counted period, a share by months from a date inside the tax
// year, 0 from a date after it.
double NegevShare(int32_t year, plat::Date since);

// The allowed amount of the Negev credit from its qualifying income.
int32_t NegevAllowed(int32_t year, int16_t percent, int32_t qualifying, int32_t NEGEV, double share);

// Of the two credits the larger stays: true when the Negev credit is kept
// (equal credits included), comparing at the rates credited.
bool KeepNegev(int16_t negevPercent, int32_t negevAllowed, int16_t frontierPercent,
               int32_t frontierAllowed);

// ---- ages ----

// The age in the tax year by the year of birth; -1 for an empty date.
int32_t AgeInYear(int32_t year, plat::Date birth);

}  // namespace multiyear
