// Credit points and the allowed bases of the payment credits, for the
// registered spouse (in every mode) and for the spouse (when the couple is
// assessed separately); the settlement credit; and the points of a new
// immigrant and of a discharged soldier that fall in the tax year.
#include "annual/calc/calc_internal.h"
#include "taxreturn/calc/Points.h"

namespace annual {

namespace {

// The points for children by age: all ages, or only up to 5.
double childPoints(const Nekudot& n) {
    return 1.5 * n.N260_1 + 2.5 * n.N260_2 + 2.5 * n.N260_3 + 2.5 * n.N260_4 + 1 * n.N260_5 +
           0.5 * n.N260_6;
}
double youngChildPoints(const Nekudot& n) {
    return 1.5 * n.N260_1 + 2.5 * n.N260_2 + 2.5 * n.N260_3 + 2.5 * n.N260_4;
}

double degreePoints(int16_t choice, double current) {
    if (choice >= 1 && choice <= 4) return 0.5;
    if (choice == 5) return 1;
    return current;
}

}  // namespace

void mdlCalc::CalcZikuimM() {
    const auto& k = c_.k;
    const auto& p = c_.in.Pratim;
    const auto& n = c_.in.Nekudot;
    auto& cz = c_.out.Zikuim();
    auto& s = s_;
    const double P = k.NEKUDA();
    const int32_t mode = s.CalcMode;
    const bool alone = p.isRavak || p.isGarush || p.isAlman;

    // Resident; a woman's half point.
    if (n.N020) {
        cz.NEKUDA_020M = 2.25;
        cz.ZIKUY_020M = P * 2.25;
    }
    if (p.isFemale) {
        cz.NEKUDA_020M = cz.NEKUDA_020M + 0.5;
        cz.ZIKUY_020M = P * cz.NEKUDA_020M;
    }

    // The spouse's items, when the couple is in this computation.
    if (mode != 2 && mode != 3 && !alone) {
        const plat::Date manLimit = k.GIL_PRISHA_GEVER();
        const plat::Date womanLimit = k.GIL_PRISHA_ISHA();
        const plat::Date limitM = p.isFemale ? womanLimit : manLimit;
        const plat::Date limitF = p.isFemale ? manLimit : womanLimit;
        const bool retired = (p.BirthDateM < limitM && isSet(p.BirthDateM)) ||
                             (p.BirthDateF < limitF && isSet(p.BirthDateF));
        if (n.N020 && retired &&
            (n.N025 || n.N021 || s.TotalIncomeF > 0 || c_.in.Klaliim.isBZOzer)) {
            cz.NEKUDA_021M = 1;
            cz.ZIKUY_021M = P;
        }
        if (c_.in.Yegia.TTLF > 0 && n.N020) {
            cz.NEKUDA_021AM = n.N260_TTL > 0 ? 2 : 1.75;
            cz.ZIKUY_021AM = P * cz.NEKUDA_021AM;
            if (mode == 0) {
                cz.NEKUDA_021AM = 0;
                cz.ZIKUY_021AM = 0;
            }
        }
        if (c_.in.Yegia.TTLF < 1 && n.N020 && (c_.in.Klaliim.isBZOzer || n.N025)) {
            cz.NEKUDA_025M = n.N260_TTL > 0 ? 1.75 : 1.5;
            cz.ZIKUY_025M = P * cz.NEKUDA_025M;
        }
    }

    // Aged 16 or 17: one point, even when both spouses are.
    const auto teen = [&](plat::Date d) {
        const int32_t age = k.YEARVARNEL() - plat::Year(d);
        return age == 16 || age == 17;
    };
    if (teen(p.BirthDateM) || teen(p.BirthDateF)) {
        cz.NEKUDA_020AM = 1;
        cz.ZIKUY_020AM = P;
    }

    if (n.N028) {
        cz.NEKUDA_028M = 1;
        cz.ZIKUY_028M = P;
    }

    // Children.
    cz.NEKUDA_260M = 0;
    cz.NEKUDA_260F = 0;
    if ((p.isFemale && mode != 4) || (n.N026 && !p.isNasuy) || alone) {
        cz.NEKUDA_260M = childPoints(n);
        if (s.TotalIncomeF > 0 && mode != 4 && p.isFemale) cz.NEKUDA_260F = youngChildPoints(n);
    }
    cz.ZIKUY_260M = P * cz.NEKUDA_260M;
    cz.ZIKUY_260F = P * cz.NEKUDA_260F;

    cz.NEKUDA_029M = n.N029 ? 1 : 0;
    cz.ZIKUY_029M = P * cz.NEKUDA_029M;

    // Single parent.
    if (n.N260_TTL > 0 && n.N026 && !p.isNasuy && !n.N021) {
        cz.NEKUDA_026M = 1;
        cz.ZIKUY_026M = P;
    }
    if (n.N260_TTL > 0 && alone && !n.N021) {
        cz.NEKUDA_026M = 1;
        cz.ZIKUY_026M = P;
    }

    // Dependants without physical capacity.
    cz.NEKUDA_023 = plat::checkI(2 * int64_t{n.N023});
    cz.NEKUDA_131 = plat::checkI(2 * int64_t{n.N131});
    if (!n.N020) {
        cz.NEKUDA_023 = 0;
        cz.NEKUDA_131 = 0;
    }
    if (mode == 0 || mode == 1 || mode == 4) {
        cz.NEKUDA_023 = cz.NEKUDA_023 + cz.NEKUDA_131;
        cz.NEKUDA_131 = 0;
    }
    if (cz.NEKUDA_023 > 0) cz.ZIKUY_023 = P * cz.NEKUDA_023;
    if (cz.NEKUDA_131 > 0) cz.ZIKUY_131 = P * cz.NEKUDA_131;

    cz.NEKUDA_OleM = NekudotOle(n.OleDateM);
    cz.ZIKUY_OleM = P * cz.NEKUDA_OleM;
    cz.NEKUDA_224 = NekudotChayal(n.N224, n.N024);
    cz.ZIKUY_224 = P * cz.NEKUDA_224;
    cz.NEKUDA_181 = degreePoints(n.N181, cz.NEKUDA_181);
    cz.ZIKUY_181 = P * cz.NEKUDA_181;

    SpouseSide v = sideM();
    depositCredits(v, s.PassNo == 2);
    institutionCredit(v);
    CalcYishuvM();
    donationCredits(v);
    v.HUTAR_143 = v.N143;
    v.czAcherim = v.Acherim;
    v.HUTAR_Acherim = v.czAcherim;
    shiftWorkCredit(v);
}

void mdlCalc::CalcZikuimF() {
    const auto& k = c_.k;
    const auto& p = c_.in.Pratim;
    const auto& n = c_.in.Nekudot;
    auto& cz = c_.out.Zikuim();
    const double P = k.NEKUDA();

    if (n.N020) {
        cz.NEKUDA_020F = 2.25;
        cz.ZIKUY_020F = P * 2.25;
    }
    // With a man as the registered spouse the spouse is the woman.
    if (!p.isFemale) {
        cz.NEKUDA_020F = cz.NEKUDA_020F + 0.5;
        cz.ZIKUY_020F = P * cz.NEKUDA_020F;
        cz.NEKUDA_260F = childPoints(n);
        cz.NEKUDA_260M = youngChildPoints(n);
    }
    cz.ZIKUY_260F = P * cz.NEKUDA_260F;
    cz.ZIKUY_260M = P * cz.NEKUDA_260M;

    cz.NEKUDA_129 = n.N129 ? 1 : 0;
    cz.ZIKUY_129 = P * cz.NEKUDA_129;
    cz.NEKUDA_OleF = NekudotOle(n.OleDateF);
    cz.ZIKUY_OleF = P * cz.NEKUDA_OleF;
    cz.NEKUDA_324 = NekudotChayal(n.N324, n.N124);
    cz.ZIKUY_324 = P * cz.NEKUDA_324;
    cz.NEKUDA_182 = degreePoints(n.N182, cz.NEKUDA_182);
    cz.ZIKUY_182 = P * cz.NEKUDA_182;

    SpouseSide v = sideF();
    depositCredits(v, false);
    institutionCredit(v);
    CalcYishuvF();
    donationCredits(v);
    v.HUTAR_143 = v.N143;
    v.czAcherim = v.Acherim;
    v.HUTAR_Acherim = v.czAcherim;
    shiftWorkCredit(v);
}

// Pension deposits and life insurance: the bases of the 35 % and 25 % credits,
// within ceilings of the income, less what was already deducted.
void mdlCalc::depositCredits(SpouseSide& v, bool secondLap) {
    const auto& k = c_.k;
    auto& s = s_;
    s.TikraHafkada = rnd(0.07 * v.SalaryPart + 0.05 * v.BusinessPart);
    if (s.TikraHafkada < k.HISAHONMIZARI()) s.TikraHafkada = k.HISAHONMIZARI();
    const int32_t survivors = minL(v.N140, rnd(0.015 * calc::add(v.BusinessPart, v.SalaryPart)));
    const int32_t deducted = secondLap ? s.Hutar135Own : v.Hutar135;
    int32_t A = sum({survivors, v.N268, v.N045, v.N135, -int64_t{deducted}});
    atLeast(A, 0);
    atMost(A, s.TikraHafkada);
    v.HUTAR_045 = A;

    s.TikraBituach = rnd(0.05 * v.BusinessPart + 0.05 * v.SalaryPart);
    if (s.TikraBituach < k.HISAHONMIZARI()) s.TikraBituach = k.HISAHONMIZARI();
    int32_t B = sum({minL(v.N036, s.TikraBituach), -int64_t{v.HutarKupaA}, -int64_t{v.HutarKupaB}});
    if (secondLap) B = sum({B, -int64_t{s.HutarKupaAMOwn}, -int64_t{s.HutarKupaBMOwn}});
    const int32_t C = sub(s.TikraHafkada, v.HUTAR_045);
    atLeast(B, 0);
    atMost(B, C);
    v.HUTAR_036 = B;

    hutarBituach(v, "ZIKUY");
}

// A family member kept in an institution: beyond 12.5 % of the taxable income,
// against the dependants' points; only the larger of the two credits stays.
void mdlCalc::institutionCredit(SpouseSide& v) {
    v.HUTAR_132 = rnd(v.N132 - 0.125 * v.Taxable);
    atLeast(v.HUTAR_132, 0);
    atMost(v.HUTAR_132, v.N132);
    if (!c_.in.Nekudot.N020) v.HUTAR_132 = 0;
    const int32_t D = rnd(0.35 * v.HUTAR_132);
    if (D > v.ZIKUY_023)
        v.ZIKUY_023 = 0;
    else
        v.HUTAR_132 = 0;
}

// Donations: within half the income after the study fund and oil less research
// and films, 30 % of the taxable income and the ceiling; nothing below the minimum.
void mdlCalc::donationCredits(SpouseSide& v) {
    const auto& k = c_.k;
    int32_t E = rnd(0.5 * v.AfterStudyFund - v.Hutar005 - v.Hutar118);
    atLeast(E, 0);
    const int32_t F = rnd(0.3 * v.Taxable);
    v.HUTAR_037 = E;
    if (F < v.HUTAR_037) v.HUTAR_037 = F;
    if (k.TRUMOTMAX() < v.HUTAR_037) v.HUTAR_037 = k.TRUMOTMAX();
    if (v.N037 < k.TRUMOTMIN()) v.HUTAR_037 = 0;
    if (v.N037 < v.HUTAR_037) v.HUTAR_037 = v.N037;
}

// Shift work in industry: the shift pay within the salary ceiling and the
// largest credit.
void mdlCalc::shiftWorkCredit(SpouseSide& v) {
    const auto& k = c_.k;
    auto& s = s_;
    s.OdefMishmarot = sub(calc::add(v.N158, v.N068), k.MISHMAROTMAX());
    atLeast(s.OdefMishmarot, 0);
    v.HUTAR_Mishmarot = sub(v.N068, s.OdefMishmarot);
    const double largest = k.MISHMAROTZIKUYMAX() / 0.15;
    if (largest < v.HUTAR_Mishmarot) v.HUTAR_Mishmarot = rnd(largest);
    atLeast(v.HUTAR_Mishmarot, 0);
}

void mdlCalc::CalcYishuvM() {
    SpouseSide v = sideM();
    yishuv(v);
}

void mdlCalc::CalcYishuvF() {
    SpouseSide v = sideF();
    yishuv(v);
}

// Residents of certain settlements: the income from personal exertion up to
// the area's ceiling, in proportion to the months of residence.
void mdlCalc::yishuv(SpouseSide& v) {
    const auto& k = c_.k;
    v.czN093 = 0;
    v.HUTAR_093 = 0;
    if (v.N093 == 1 || v.N093 == 2) {
        v.czN093 = v.ChayavYegia;
        v.HUTAR_093 = v.ChayavYegia;
        atMost(v.HUTAR_093, v.N093 == 1 ? k.SFAR_TZAFON() : k.SFAR_NEGEV_GALIL());
    }
    v.HUTAR_093 = rnd((v.N093Month / 12.0) * v.HUTAR_093);
    v.RATE_093 = v.N093Rate;
}

double mdlCalc::NekudotOle(plat::Date OleDate) const {
    return taxreturn::NekudotOle(OleDate, c_.k.YEARVARNEL());
}

double mdlCalc::NekudotChayal(plat::Date DischargeDate, int16_t ServiceMonths) const {
    return taxreturn::NekudotChayal(DischargeDate, ServiceMonths, c_.k.YEARVARNEL());
}

}  // namespace annual
