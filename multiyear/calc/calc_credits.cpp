// Credit points and the allowed amounts of the percentage credits of each
// spouse, with the frontier-settlement and Negev allowances.
#include "multiyear/calc/PeriodRules.h"
#include "multiyear/calc/calc_internal.h"
#include "taxreturn/calc/Points.h"

namespace multiyear {

double mdlCalc::NekudotOle(plat::Date OleDate) const {
    // An empty arrival date gives no points without asking the shared engine.
    if (!isSet(OleDate)) return 0;
    return taxreturn::NekudotOle(OleDate, c_.k.YEARVARNEL());
}

double mdlCalc::NekudotChayal(plat::Date DischargeDate, int16_t ServiceMonths) const {
    if (!isSet(DischargeDate)) return 0;
    return taxreturn::NekudotChayal(DischargeDate, ServiceMonths, c_.k.YEARVARNEL());
}

namespace {

// Aged 16 or 17 in the tax year by the year of birth.
bool youth(int32_t year, plat::Date birth) {
    // The -1 of an empty date is never 16 or 17, so a missing birth date gives no youth point.
    const int32_t age = AgeInYear(year, birth);
    return age == 16 || age == 17;
}

// The donations' allowed amount: half the base less research and films, at
// most 30 % of the taxable income and the year's ceiling, nothing below the floor.
int32_t donations(const IConst& k, int32_t basis, int32_t research, int32_t films, int32_t taxable,
                  int32_t paid) {
    // Example: a basis of 10000 with research 1000 and no films gives a half of 4000. A taxable
    // income of 10000 caps it at 3000, and the ceiling, the floor and the amount paid are then
    // applied in that order.
    int32_t half = rnd(0.5 * basis - research - films);
    atLeast(half, 0);
    int32_t h = minL(half, rnd(taxable * 0.3));
    atMost(h, k.TRUMOTMAX());
    if (paid < k.TRUMOTMIN()) h = 0;
    atMost(h, paid);
    return h;
}

// Shift work: the shift-work income within the ceiling of salary and shift work.
int32_t shiftWork(const IConst& k, int32_t salary, int32_t shifts, int32_t& OdefMishmarot) {
    // OdefMishmarot is how far salary plus shift work exceeds MISHMAROTMAX, summed in 64 bits and
    // floored at 0. With a maximum of 100000, salary 90000 and shifts 20000, the excess is 10000
    // and the allowed shift income is 10000.
    OdefMishmarot = sum({salary, shifts, -int64_t{k.MISHMAROTMAX()}});
    atLeast(OdefMishmarot, 0);
    int32_t h = sub(shifts, OdefMishmarot);
    // This is the income whose 15 % credit equals MISHMAROTZIKUYMAX.
    const double top = k.MISHMAROTZIKUYMAX() / 0.15;
    if (top < h) h = rnd(top);
    atLeast(h, 0);
    return h;
}

// The institution's allowed amount against the dependants' points.
int32_t institution(int32_t paid, int32_t taxable, bool resident) {
    // Example: paid 5000 against a taxable income of 24000 gives 5000 − 3000 = 2000. The result is
    // kept between 0 and the amount paid.
    int32_t h = rnd(paid - 0.125 * taxable);
    atLeast(h, 0);
    atMost(h, paid);
    return resident ? h : 0;
}

// The deposit credits of one spouse, allowed up to the ceiling: the
// comprehensive pension deposits first, the provident and pension deposits
// in what room they leave. Each unused amount ("Odef") counts from 0.
void allowedDeposits(int32_t ceiling, int32_t& odefPension, int32_t& hutarPension, int32_t& odefProvident,
                     int32_t& hutarProvident) {
    // A negative unused amount is floored first, so it cannot widen the room left for provident
    // deposits. Ceiling 1000, pension 700 and provident 500 give 700 and 300.
    atLeast(odefPension, 0);
    hutarPension = minL(ceiling, odefPension);
    int32_t room = sub(ceiling, odefPension);
    atLeast(room, 0);
    atLeast(odefProvident, 0);
    hutarProvident = minL(room, odefProvident);
}

// The gift to an institution is credited, or the credit points it stands
// against, whichever is larger.
void institutionOrPoints(int32_t& hutar, double& zikuyPoints) {
    // 35 % of the allowed amount is compared with the point credit in shekels: 2000 gives 700,
    // which beats 600 in points, so the points go. On a tie the points stay.
    if (rnd(hutar * 0.35) > zikuyPoints)
        zikuyPoints = 0;
    else
        hutar = 0;
}

}  // namespace

void mdlCalc::CalcZikuimM() {
    const auto& k = c_.k;
    const auto& p = c_.in.Pratim;
    const auto& nk = c_.in.Nekudot;
    const auto& zi = c_.in.Zikuim;
    const auto& y = c_.in.Yegia;
    const auto& n = c_.in.Nikuim;
    const auto& kl = c_.in.Klaliim;
    auto& z = c_.out.Zikuim();
    auto& s = s_;
    // Reads the stage values and TotalIncomeF of the current pass, so the income stage must
    // already have run for this pass.
    const int32_t mode = s.CalcMode;
    const double N = k.NEKUDA();
    const bool children = nk.N027 > 0 || nk.N127 > 0;
    const bool alone = p.isRavak || p.isGarush || p.isAlman;

    if (nk.N020) {
        z.NEKUDA_020M = 2.25;
        z.ZIKUY_020M = N * z.NEKUDA_020M;
    }
    if (p.isFemale) {
        z.NEKUDA_020M = z.NEKUDA_020M + 0.5;
        z.ZIKUY_020M = N * z.NEKUDA_020M;
    }
    if (mode != 2 && mode != 3 && !alone) {
        if (nk.N020 && (nk.N021 || nk.N025 || kl.isBZOzer || s.TotalIncomeF > 0)) {
            z.NEKUDA_021M = 1;
            z.ZIKUY_021M = N;
        }
        if (nk.N020 && y.TTLF > 0) {
            z.NEKUDA_021AM = children ? 2 : 1.75;
            z.ZIKUY_021AM = N * z.NEKUDA_021AM;
        }
        // In mode 0 the spouse's income is disregarded, so the 021A point is cleared even when set
        // above.
        if (mode == 0) z.NEKUDA_021AM = z.ZIKUY_021AM = 0;
        if (y.TTLF <= 0 && nk.N020 && (kl.isBZOzer || nk.N025)) {
            z.NEKUDA_025M = children ? 1.75 : 1.5;
            z.ZIKUY_025M = N * z.NEKUDA_025M;
        }
    }
    if (youth(k.YEARVARNEL(), p.BirthDateM) || youth(k.YEARVARNEL(), p.BirthDateF)) {
        z.NEKUDA_020AM = 1;
        z.ZIKUY_020AM = N;
    }
    if (nk.N028) {
        z.NEKUDA_028M = 1;
        z.ZIKUY_028M = N;
    }
    z.NEKUDA_027M = 0;
    if ((p.isFemale && mode != 4) || (nk.N026 && !p.isNasuy) || alone)
        z.NEKUDA_027M = 0.5 * nk.N127 + nk.N027;
    z.ZIKUY_027M = N * z.NEKUDA_027M;
    // The rate is stored as a percentage: 50 gives half a point.
    z.NEKUDA_029M = nk.N029 ? nk.N029Rate / 100.0 : 0;
    z.ZIKUY_029M = N * z.NEKUDA_029M;
    if (children && !nk.N021 && ((nk.N026 && !p.isNasuy) || alone)) {
        z.NEKUDA_026M = 1;
        z.ZIKUY_026M = N;
    }
    // Both counts are doubled in 64 bits and checked back into range.
    z.NEKUDA_023 = nk.N020 ? plat::checkI(2 * int64_t{nk.N023}) : 0;
    z.NEKUDA_131 = nk.N020 ? plat::checkI(2 * int64_t{nk.N131}) : 0;
    // In modes 0, 1 and 4, the spouse's 131 points join 023. That leaves ZIKUY_131 unset, so it
    // stays at whatever value it already held.
    if (mode == 0 || mode == 1 || mode == 4) {
        z.NEKUDA_023 = z.NEKUDA_023 + z.NEKUDA_131;
        z.NEKUDA_131 = 0;
    }
    if (z.NEKUDA_023 > 0) z.ZIKUY_023 = N * z.NEKUDA_023;
    if (z.NEKUDA_131 > 0) z.ZIKUY_131 = N * z.NEKUDA_131;
    z.NEKUDA_OleM = NekudotOle(nk.OleDateM);
    z.ZIKUY_OleM = N * z.NEKUDA_OleM;
    if (k.YEARVARNEL() > 1999) {
        z.NEKUDA_224 = NekudotChayal(nk.N224, nk.N024);
        z.ZIKUY_224 = N * z.NEKUDA_224;
    }

    // The allowed amounts of the percentage credits.
    const auto& M = s.M;
    // In the second phase of mode 4, the unused deposits count against the registered spouse's own
    // deductions saved in the first phase, not against this stage's figures.
    const bool second = s.PassNo == 2;
    // The deposit ceiling is the larger of 5 % of the qualifying income and HISAHONMIZARI.
    const int32_t ceiling = maxL(rnd(M.HachnasaMezaka * 0.05), k.HISAHONMIZARI());
    s.OdefN045M = sum({zi.N045, n.N135, -int64_t{second ? s.HutarN135MOwn : M.HutarN135}});
    s.OdefN036M = sum({zi.N036, n.N031, n.N035, -int64_t{second ? s.HutarN031MOwn : M.HutarN031},
                       -int64_t{second ? s.HutarN035MOwn : M.HutarN035}});
    allowedDeposits(ceiling, s.OdefN045M, z.HUTAR_045, s.OdefN036M, z.HUTAR_036);
    z.HUTAR_132 = institution(zi.N132, M.HachnasaChayevet, nk.N020);
    // Must follow the setting of ZIKUY_023 above, since the gift is weighed against those points.
    institutionOrPoints(z.HUTAR_132, z.ZIKUY_023);
    // The frontier credit must run before the Negev credit, which reads HUTAR_039 and may zero it.
    CalcYishuvM();
    CalcNegevM();
    z.HUTAR_037 = donations(k, M.BasisNikuy, M.HutarN005, M.HutarN118, M.HachnasaChayevet, zi.N037);
    z.HUTAR_143 = zi.N143;
    z.AcherimM = zi.AcherimM;
    z.HUTAR_AcherimM = zi.AcherimM;
    // Salary N158 and shift work N068 are the registered spouse's lines.
    z.HUTAR_MishmarotM = shiftWork(k, y.N158, y.N068, s.OdefMishmarot);
}

void mdlCalc::CalcZikuimF() {
    const auto& k = c_.k;
    const auto& p = c_.in.Pratim;
    const auto& nk = c_.in.Nekudot;
    const auto& zi = c_.in.Zikuim;
    const auto& y = c_.in.Yegia;
    const auto& n = c_.in.Nikuim;
    auto& z = c_.out.Zikuim();
    auto& s = s_;
    const double N = k.NEKUDA();

    if (nk.N020) {
        z.NEKUDA_020F = 2.25;
        z.ZIKUY_020F = N * z.NEKUDA_020F;
    }
    // When the registered spouse is a man, the spouse is the woman and gets the extra half point
    // and the children's points.
    if (!p.isFemale) {
        z.NEKUDA_020F = z.NEKUDA_020F + 0.5;
        z.ZIKUY_020F = N * z.NEKUDA_020F;
        z.NEKUDA_027F = 0.5 * nk.N127 + nk.N027;
    }
    z.ZIKUY_027F = N * z.NEKUDA_027F;
    z.NEKUDA_OleF = NekudotOle(nk.OleDateF);
    z.ZIKUY_OleF = N * z.NEKUDA_OleF;
    z.NEKUDA_324 = NekudotChayal(nk.N324, nk.N124);
    z.ZIKUY_324 = N * z.NEKUDA_324;

    const auto& F = s.F;
    const int32_t ceiling = maxL(rnd(F.HachnasaMezaka * 0.05), k.HISAHONMIZARI());
    // These are the spouse's codes: 086 with 180 for the comprehensive pension, and 081 with 084
    // and 080 for provident and pension deposits.
    s.OdefN086F = sum({zi.N086, n.N180, -int64_t{F.HutarN135}});
    s.OdefN081F = sum({zi.N081, n.N084, n.N080, -int64_t{F.HutarN031}, -int64_t{F.HutarN035}});
    allowedDeposits(ceiling, s.OdefN086F, z.HUTAR_086, s.OdefN081F, z.HUTAR_081);
    z.HUTAR_232 = institution(zi.N232, F.HachnasaChayevet, nk.N020);
    // In modes 0, 1 and 4, ZIKUY_131 was not set in CalcZikuimM, so the 232 gift is weighed
    // against whatever value it holds.
    institutionOrPoints(z.HUTAR_232, z.ZIKUY_131);
    CalcYishuvF();
    CalcNegevF();
    z.HUTAR_237 = donations(k, F.BasisNikuy, F.HutarN005, F.HutarN118, F.HachnasaChayevet, zi.N237);
    z.HUTAR_144 = zi.N144;
    z.AcherimF = zi.AcherimF;
    z.HUTAR_AcherimF = zi.AcherimF;
    // Writes the same OdefMishmarot field that CalcZikuimM writes.
    z.HUTAR_MishmarotF = shiftWork(k, y.N172, y.N069, s.OdefMishmarot);
}

void mdlCalc::CalcYishuvM() {
    const auto& k = c_.k;
    const auto& y = c_.in.Yegia;
    const auto& zi = c_.in.Zikuim;
    auto& z = c_.out.Zikuim();
    const int16_t pct = zi.N039;
    const FrontierFigures f = FrontierCredit(
        {k.YEARVARNEL(), pct, zi.N039Date, k.SFAR(pct), k.SFAR10(), k.SFARNOSAF(), s_.M.HachnasaKolel,
         s_.M.YegiaNeto, sum({y.N150, y.N250, y.N158, y.N068, y.N258, y.N358})});
    z.N039 = f.qualifying;
    z.HUTAR_039 = f.first;
    z.HUTAR_NOSAF_039 = f.second;
}

void mdlCalc::CalcYishuvF() {
    const auto& k = c_.k;
    const auto& y = c_.in.Yegia;
    const auto& zi = c_.in.Zikuim;
    auto& z = c_.out.Zikuim();
    const int16_t pct = zi.N083;
    const FrontierFigures f = FrontierCredit(
        {k.YEARVARNEL(), pct, zi.N039Date, k.SFAR(pct), k.SFAR10(), k.SFARNOSAF(), s_.F.HachnasaKolel,
         s_.F.YegiaNeto, sum({y.N170, y.N270, y.N172, y.N069, y.N272, y.N372})});
    z.N083 = f.qualifying;
    z.HUTAR_083 = f.first;
    z.HUTAR_NOSAF_083 = f.second;
}

void mdlCalc::CalcNegevM() {
    const auto& k = c_.k;
    const auto& y = c_.in.Yegia;
    const auto& r = c_.in.Rechush;
    const auto& t = c_.in.Pturot;
    const auto& zi = c_.in.Zikuim;
    auto& z = c_.out.Zikuim();
    const int32_t year = k.YEARVARNEL();
    z.NegevM = 0;
    z.HUTAR_NegevM = 0;
    // Before 2001, or with no Negev percentage, both Negev figures are zero and the frontier
    // credit is left as computed.
    if (year < 2001 || zi.NegevM == 0) return;
    const double share = NegevShare(year, zi.NegevDate);
    // The qualifying income is the exertion total less N120, plus item 214 and the registered
    // spouse's own exempt real and inflationary amounts.
    int32_t q = sum({s_.YegiaTTLM, -int64_t{y.N120}, r.N214, t.RealiM, t.InflaM});
    // The couple's undivided items count here unless this phase gives them to the spouse.
    if (!s_.RechushToF) q = sum({q, r.N061, t.Reali, t.Infla});
    z.NegevM = q;
    z.HUTAR_NegevM = NegevAllowed(year, zi.NegevM, q, k.NEGEV(), share);
    // Only one of the two credits survives: the loser's allowed amount is zeroed, and a tie keeps
    // Negev.
    if (KeepNegev(zi.NegevM, z.HUTAR_NegevM, zi.N039, z.HUTAR_039))
        z.HUTAR_039 = 0;
    else
        z.HUTAR_NegevM = 0;
}

void mdlCalc::CalcNegevF() {
    const auto& k = c_.k;
    const auto& y = c_.in.Yegia;
    const auto& r = c_.in.Rechush;
    const auto& t = c_.in.Pturot;
    const auto& zi = c_.in.Zikuim;
    auto& z = c_.out.Zikuim();
    const int32_t year = k.YEARVARNEL();
    z.NegevF = 0;
    z.HUTAR_NegevF = 0;
    if (year < 2001 || zi.NegevF == 0) return;
    const double share = NegevShare(year, zi.NegevDate);
    int32_t q = sum({s_.YegiaTTLF, -int64_t{y.N220}, r.N314, t.RealiF, t.InflaF});
    // The undivided items count with the spouse only in the phase that gives them to her.
    if (s_.RechushToF) q = sum({q, r.N061, t.Reali, t.Infla});
    z.NegevF = q;
    z.HUTAR_NegevF = NegevAllowed(year, zi.NegevF, q, k.NEGEV(), share);
    if (KeepNegev(zi.NegevF, z.HUTAR_NegevF, zi.N083, z.HUTAR_083))
        z.HUTAR_083 = 0;
    else
        z.HUTAR_NegevF = 0;
}

}  // namespace multiyear
