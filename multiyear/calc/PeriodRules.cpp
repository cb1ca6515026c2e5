/*
 * Holds the rules of the years 1999 to 2003 as free functions that take plain figures and return
 * plain figures; none keeps state between calls. The set-off chain is a fixed table handed to the
 * shared KizuzChain engine. The bracket split calls SplitOverBounds twice: once for the exertion
 * income from zero, then for the added portion from where that income ends. The frontier and Negev
 * functions produce the figures the credit stage writes to the Zikuim page, and AgeInYear serves
 * both the deposit exemption and the youth check of the credit points.
 */
#include "multiyear/calc/PeriodRules.h"

#include "taxreturn/calc/Arithmetic.h"
#include "taxreturn/calc/Split.h"

namespace multiyear {

using taxreturn::KizuzStep;
using taxreturn::calc::isSet;
using taxreturn::calc::minL;
using taxreturn::calc::rnd;
using taxreturn::calc::sub;

// With children the floor is exactly 10 points. Otherwise 8.75 points is rounded, so a point of
// 1000 gives 8750.
int32_t SpouseIncomeFloor(int32_t NEKUDA, bool children) {
    if (children) return plat::mulL(NEKUDA, 10);
    return rnd(static_cast<double>(NEKUDA) * 8.75);
}

namespace {

// Highest rate first: 40 % (214), 35 % (210, 213), 25 % (212, 215), 15 %
// (211, 217), 10 % (208, 216, the inflationary amount). The other income
// above 30 % goes before 214 from 40 %, else right after it; at 30 % or less
// it goes after the items of the rate bracket above its own.
constexpr KizuzStep kChain[] = {
    {KizuzAcheretOver30, taxreturn::rateAtLeast(40)},
    {KizuzN214},
    {KizuzAcheretOver30, taxreturn::rateBelow(40)},
    {KizuzN210},
    {KizuzN213},
    {KizuzAcheretTo30, taxreturn::rateAboveUpTo(25, 35)},
    {KizuzN212},
    {KizuzN215},
    {KizuzAcheretTo30, taxreturn::rateAboveUpTo(15, 25)},
    {KizuzN211},
    {KizuzN217},
    {KizuzAcheretTo30, taxreturn::rateAboveUpTo(10, 15)},
    {KizuzN208},
    {KizuzN216},
    {KizuzInfla},
    {KizuzAcheretTo30, taxreturn::rateAtMost(10)},
};

}  // namespace

// Returns the same table that KizuzByRate runs, in the order its rows are applied.
std::span<const KizuzStep> KizuzChainRows() { return kChain; }

void KizuzByRate(int32_t acheretRate, taxreturn::SetOffLeft& left,
                 std::span<const int32_t, KizuzItems> sums, std::span<int32_t, KizuzItems> nets) {
    // acheretRate decides which of the conditional rows for the other income take effect; the
    // items without a condition keep their fixed places in the table.
    taxreturn::KizuzChain(kChain, acheretRate, left, sums, nets);
}

std::array<int32_t, 8> SplitMadregot(const BracketBounds& b, int32_t x, int32_t p) {
    std::array<int32_t, 8> m{};
    // In 2003 five bounds give six parts, and bracket 3 gets nothing from x because 2A and 2B
    // cover SUM2 to SUM3. In other years B2A and B2B stay zero. B4A is never filled in either
    // branch.
    if (b.year == 2003) {
        const std::array<int32_t, 5> bounds{b.SUM1, b.SUM2, b.SUM2A, b.SUM3, b.SUM4};
        std::array<int32_t, 6> parts{};
        taxreturn::SplitOverBounds(0, x, bounds, parts);
        m[B1] = parts[0];
        m[B2] = parts[1];
        m[B2A] = parts[2];
        m[B2B] = parts[3];
        m[B4] = parts[4];
        m[B5] = parts[5];
    } else {
        const std::array<int32_t, 4> bounds{b.SUM1, b.SUM2, b.SUM3, b.SUM4};
        std::array<int32_t, 5> parts{};
        taxreturn::SplitOverBounds(0, x, bounds, parts);
        m[B1] = parts[0];
        m[B2] = parts[1];
        m[B3] = parts[2];
        m[B4] = parts[3];
        m[B5] = parts[4];
    }
    // The added portion: from where the exertion income ends, but never below bracket 3.
    const std::array<int32_t, 2> upper{b.SUM3, b.SUM4};
    std::array<int32_t, 3> added{};
    // The added portion covers x to x + p, and any part of it below SUM3 counts in bracket 3. With
    // SUM3 100, SUM4 200, x 50 and p 80, 50 goes to bracket 3 and 30 to bracket 4.
    taxreturn::SplitOverBounds(x, p, upper, added);
    m[B3] = taxreturn::calc::add(m[B3], added[0]);
    m[B4] = taxreturn::calc::add(m[B4], added[1]);
    m[B5] = taxreturn::calc::add(m[B5], added[2]);
    return m;
}

void BLYearRules(taxreturn::BLPolicy& p, int32_t year, double BLMAXIMUM4, double BLRATE45) {
    using taxreturn::BLPolicy;
    // 1999 gives Cap and no reduction, 2000 and 2001 Cap with an uncapped reduction, 2002 Average
    // with the capped reduction, and 2003 Average and uncapped. The two cap amounts are set in
    // every year but count only when capped is true.
    p.aboveRoom = year >= 2002 ? BLPolicy::AboveRoom::Average : BLPolicy::AboveRoom::Cap;
    p.reduction.applies = year > 1999;
    p.reduction.BLMAXIMUM4 = BLMAXIMUM4;
    // Both capacities are reduced by the self-employed rate's difference.
    p.reduction.rateDifference = p.BLRATERAGILAZMAI - BLRATE45;
    p.reduction.capped = year == 2002;
    p.reduction.capAzmai = 2257;
    p.reduction.capHeino = 2357;
    p.womanWithoutWorkExempt = true;
}

int32_t AgeInYear(int32_t year, plat::Date birth) {
    // Only the birth year counts, so anyone born in 1938 is 65 in 2003 whatever the day. The -1 of
    // an empty date stays below every age tested here.
    return isSet(birth) ? year - plat::Year(birth) : -1;
}

int32_t DepositExemption(const DepositExemptionInput& in) {
    int32_t ptor = 0;
    const int32_t I = in.coupleIncome;
    // Up to 51240 the full 5280 is given. Above that it falls shekel for shekel, so 53000 gives
    // 3520, and from 56520 up nothing is given.
    if (I <= 51240)
        ptor = 5280;
    else if (I <= 56520)
        ptor = sub(5280, sub(I, 51240));

    const int32_t ageM = AgeInYear(in.year, in.birthM);
    const int32_t ageF = AgeInYear(in.year, in.birthF);
    // An age of -1 from an empty date never reaches 65, so a missing birth date adds nothing.
    if (ageM >= 65 && ageF >= 65)
        ptor = taxreturn::calc::add(ptor, 6360);
    else if (ageM >= 65 || ageF >= 65)
        ptor = taxreturn::calc::add(ptor, 4320);

    // Pension age: a man at 65, a woman at 60.
    const bool pension = in.registeredIsWoman ? (ageF >= 65 || ageM >= 60) : (ageM >= 65 || ageF >= 60);
    if (in.largerWithoutInterest <= 82920 && pension)
        ptor = rnd((82920.0 - in.largerWithoutInterest) * 0.35 + ptor);
    return ptor;
}

FrontierFigures FrontierCredit(const FrontierInput& in) {
    FrontierFigures f;
    // Residence from after the middle of the year gives nothing; an empty date is early enough.
    if (isSet(in.since) && in.since > plat::DateSerial(in.year, 6, 30)) return f;
    const int16_t pct = in.percent;
    auto oneTier = [&] {
        f.qualifying = in.wholeIncome;
        f.first = minL(in.wholeIncome, in.S);
    };
    auto noCeiling = [&] { f.qualifying = f.first = in.exertionNet; };
    // Percentages with two tiers qualify on the smaller of the six income lines and the net
    // exertion income.
    const int32_t base = minL(in.sixLines, in.exertionNet);
    if (in.year <= 2002) {
        switch (pct) {
            case 2: case 3: case 5: case 6: case 7: oneTier(); break;
            case 9: case 10: noCeiling(); break;
            case 14: case 15: case 20: case 25: {
                f.qualifying = base;
                int32_t b = minL(base, in.SFAR10);
                // Example: base 120000, SFAR10 100000 and S 60000 give a qualifying amount of
                // 120000, a first tier of 60000 and a second tier of 40000.
                if (b > in.S) {
                    f.second = sub(b, in.S);
                    b = in.S;
                }
                f.first = b;
                break;
            }
            default: break;
        }
        return f;
    }
    switch (pct) {
        case 4: case 5:
            oneTier();
            // From 2003, the one-tier and no-ceiling percentages are credited on half their
            // amount.
            f.first = rnd(f.first / 2.0);
            break;
        case 8:
            noCeiling();
            f.first = rnd(f.first / 2.0);
            break;
        case 13: case 25: case 113:
            f.qualifying = base;
            if (base > in.S) {
                f.first = in.S;
                // Example: base 150000, S 100000 and SFARNOSAF 30000 give a first tier of 100000
                // and a second tier of rnd(30000 / 2) = 15000.
                f.second = rnd(minL(sub(base, in.S), in.SFARNOSAF) / 2.0);
            } else {
                f.first = base;
            }
            break;
        default: break;
    }
    return f;
}

// 113 is stored only to tell the second 13 of 2003 apart; it is credited at 13.
int32_t FrontierRate(int16_t percent) { return percent == 113 ? 13 : percent; }

int32_t FrontierSecondRate(int32_t year) {
    // The rate is 10 through 2001, 9 in 2002 and 8 from 2003.
    if (year <= 2001) return 10;
    return year == 2002 ? 9 : 8;
}

double NegevShare(int32_t year, plat::Date since) {
    if (year < 2001) return 0;
    if (!isSet(since)) return 1;
    // A date on or before this one counts for the whole year: June 30 in 2001, and the end of the
    // previous year after that.
    const plat::Date whole = year == 2001 ? plat::DateSerial(2001, 6, 30) : plat::DateSerial(year - 1, 12, 31);
    if (since <= whole) return 1;
    // Residence that starts after the tax year counts for none of it.
    if (plat::Year(since) > year) return 0;
    // Months are counted from the month of the date, inclusive. Since March 2002 gives 10/12.
    // Since October 2001 gives 3/6, because only the second half of 2001 counts.
    const double share = (13 - plat::Month(since)) / (year == 2001 ? 6.0 : 12.0);
    return share > 1 ? 1 : share;
}

int32_t NegevAllowed(int32_t year, int16_t percent, int32_t qualifying, int32_t NEGEV, double share) {
    // Example: 2003 at 7 %, qualifying 80000, NEGEV 60000 and share 0.5 gives a cap of 60000, half
    // of that is 30000, and the share leaves 15000.
    int32_t h = year == 2001 ? rnd(qualifying / 2.0) : qualifying;
    if (h > NEGEV) h = NEGEV;
    if (year == 2003 && percent < 12) h = rnd(h / 2.0);
    return rnd(h * share);
}

bool KeepNegev(int16_t negevPercent, int32_t negevAllowed, int16_t frontierPercent,
               int32_t frontierAllowed) {
    // The products are taken in 64 bits so that rate times amount cannot overflow. Example: 7 ×
    // 30000 = 210000 beats 113 → 13 × 15000 = 195000, so Negev is kept.
    const int64_t negev = int64_t{negevPercent} * negevAllowed;
    const int64_t frontier = int64_t{FrontierRate(frontierPercent)} * frontierAllowed;
    return !(negev < frontier);
}

}  // namespace multiyear
