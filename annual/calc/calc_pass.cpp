// One computation pass in the mode of CalcMode: the registered spouse's
// income, deductions, set-off and brackets, the spouse's stage, the credits,
// and the final stage. The joint mode runs the body in two laps: each spouse
// on her or his own figures, then everything merged into the registered spouse.
#include "annual/calc/calc_internal.h"
#include "taxreturn/calc/Merge.h"

namespace annual {

void mdlCalc::ClearCalcVars() { static_cast<PassValues&>(s_) = PassValues{}; }

void mdlCalc::CalcByMode() {
    auto& s = s_;
    auto& y = c_.in.Yegia;
    const int32_t mode = s.CalcMode;

    // A. Start.
    ClearCalcVars();
    c_.out.ClearCalc();
    s.PassNo = mode == 4 ? 1 : 0;

    taxreturn::MergeGuard<mdlCalc> merged(*this);
    SpouseSide v = sideM();
    for (;;) {
        // B. Merges.
        taxreturn::MergeForPhase(*this, merged, mode, s.PassNo);

        // C. The registered spouse's income.
        s.ExertionM = taxreturn::ExertionM(y);
        s.ExertionF = taxreturn::ExertionF(y);
        // The joint lines go to the spouse only in a lap that computes her
        // stage, and only when she earns more; a loss never moves them.
        s.RechushToF = taxreturn::SpouseStageRuns(mode, s.PassNo) &&
                       taxreturn::JointToSpouse(s.ExertionM, s.ExertionF);
        SumHachnasotM();
        if (!s.RechushToF) AddRechushM();

        // D. Deductions.
        incomeAndFirstDeductions(v);
        if (s.PassNo == 2) {
            // Second lap of mode 4: the first lap's deposit deductions stay, and
            // the spouse's study fund and deposits join the registered spouse's.
            s.HutarKupaAMOwn = s.HutarKupaAM;
            s.HutarKupaBMOwn = s.HutarKupaBM;
            s.Hutar135Own = s.Hutar135;
            s.Hutar136 = calc::add(s.Hutar136, s.Hutar137);
            // The loss-of-working-capacity insurance of each spouse, allowed
            // in the first lap on her or his own income, is the couple's; it
            // and the spouse's study fund are set off in this lap with the
            // rest of page 3's allowed deductions.
            auto& cn = c_.out.Nikuim();
            cn.N112H = calc::add(cn.N112H, cn.N113H);
            cn.N113H = 0;
            const int32_t firstLap = calc::add(s.Hutar137, cn.N112H);
            s.NikuimSubM = calc::add(s.NikuimSubM, firstLap);
            s.AfterDeductM = sub(s.AfterDeductM, firstLap);
            s.HutarKupaAM = calc::add(s.HutarKupaAM, s.HutarKupaAF);
            s.HutarKupaBM = calc::add(s.HutarKupaBM, s.HutarKupaBF);
            s.Hutar135 = calc::add(s.Hutar135, s.Hutar180);
            s.Hutar137 = 0;
            s.HutarKupaAF = 0;
            s.HutarKupaBF = 0;
            s.Hutar180 = 0;
            break;
        }
        insuranceAndPension(v);
        if (s.PassNo != 1) break;

        // End of the first lap of mode 4: the spouse's deductions on her own
        // figures; her other incomes are merged in the second lap.
        CalcHachnasaF();
        auto& ch = c_.out.Hachnasot();
        ch.N301 = ch.N302 = ch.N304 = ch.N305 = ch.RealiF = 0;
        s.Sum314 = s.Sum311 = s.Sum328 = s.Sum357 = s.Sum341 = s.Sum312 = s.Sum313 = 0;
        s.Sum317 = s.Sum326 = s.Sum342 = s.SumAcheretF = s.SumInflaF = 0;
        s.Hutar089 = s.Hutar006 = s.Hutar117 = s.Hutar119 = 0;
        s.PassNo = 2;
    }
    lastDeductions(v);

    // E. Special-rate income taxed in the brackets.
    specialRatesInBrackets(v);

    // F. Set-off and brackets.
    KizuzM();
    bracketStep(v);

    // G. The spouse, credits, restore, final stage.
    taxreturn::EndPass(*this, merged, mode);
}

void mdlCalc::CalcHachnasaF() {
    auto& s = s_;
    SpouseSide v = sideF();
    SumHachnasotF();
    if (s.RechushToF) AddRechushF();
    incomeAndFirstDeductions(v);
    insuranceAndPension(v);
    // In the first lap of mode 4 only the deductions are wanted.
    if (s.PassNo == 1 || s.CalcMode == 0 || s.CalcMode == 1 || s.CalcMode == 4) return;
    lastDeductions(v);
    specialRatesInBrackets(v);
    KizuzF();
    bracketStep(v);
}

// Other regular income, gross income, the study fund, oil, research and films.
void mdlCalc::incomeAndFirstDeductions(SpouseSide& v) {
    const auto& k = c_.k;
    const int32_t acheretRate = c_.in.Rechush.AcheretRate;

    v.OtherLines = sum({v.chN201, v.chN202, v.chN204, v.chN205, v.chReali});
    if (acheretRate <= 30)
        v.SumAcheretLow = v.SumAcheret;
    else
        v.SumAcheretHigh = v.SumAcheret;
    v.Gross = sum({v.Exertion, v.OtherLines, v.Sum211, v.Sum228, v.Sum257, v.Sum241, v.Sum212,
                   v.SumAcheretLow, v.SumInfla, v.Sum214, v.Sum213, v.SumAcheretHigh});

    // Study fund: the deposit above 2.5 % of the base, up to 4.5 % of it; the
    // base is the ceiling less the salary with an employer's fund, at most the
    // business income.
    int32_t base = sub(k.HACHNASAHISHTALMUT(), v.N218);
    atLeast(base, 0);
    if (v.N150 < base) base = v.N150;
    v.Hutar136 = minL(rnd(v.N136 - base * k.RATEMINHISHTALMUT()), rnd(base * k.RATEMAXHISHTALMUT()));
    atLeast(v.Hutar136, 0);
    v.AfterStudyFund = sub(v.Gross, v.Hutar136);

    // Oil: the whole amount.
    v.Hutar116 = v.N116;
    v.AfterStudyFund = sub(v.AfterStudyFund, v.Hutar116);
    atLeast(v.AfterStudyFund, 0);

    // Research and development: up to 40 %; films: up to 45 % less it.
    v.Hutar005 = rnd(v.AfterStudyFund * 0.4);
    atMost(v.Hutar005, v.N005);
    v.Hutar118 = rnd(v.AfterStudyFund * 0.45 - v.Hutar005);
    atLeast(v.Hutar118, 0);
    atMost(v.Hutar118, v.N118);

    v.NikuimSub = sum({v.Hutar005, v.Hutar136, v.Hutar116, v.Hutar118});
    v.AfterDeduct = sub(v.Gross, v.NikuimSub);
    atLeast(v.AfterDeduct, 0);
}

// Loss-of-working-capacity insurance and the comprehensive pension fund.
void mdlCalc::insuranceAndPension(SpouseSide& v) {
    const auto& k = c_.k;
    auto& s = s_;

    // Insurance: 2.5 % of business income and salary, within what was paid.
    // A business loss gives no base; it never turns the deduction into an addition.
    s.InsuranceBase = calc::add(v.N150, v.N158);
    atMost(s.InsuranceBase, v.AfterDeduct);
    atLeast(s.InsuranceBase, 0);
    v.N112S = calc::add(v.N112, v.N206);
    v.N112H = rnd(s.InsuranceBase * 0.025);
    atMost(v.N112H, v.N112S);
    v.NikuimSub = calc::add(v.NikuimSub, v.N112H);
    v.AfterDeduct = sub(v.AfterDeduct, v.N112H);
    v.PensionBase = v.AfterDeduct;

    // The salaried and the other part of the income.
    const int32_t salary = calc::add(v.N158, v.N068);
    v.SalaryPart = minL(salary, v.PensionBase);
    v.BusinessPart = sub(v.PensionBase, v.SalaryPart);
    if (c_.in.Klaliim.isFamily || v.chN204 > 0) {
        v.SalaryPart = 0;
        v.BusinessPart = v.PensionBase;
    }
    atMost(v.SalaryPart, k.HACHNASAMEZAKA_SACHIR());

    // Salary not covered by the insured income.
    v.UninsuredSalary = sub(minL(salary, k.HACH_MAX_NIKUY()), v.N244);
    atLeast(v.UninsuredSalary, 0);
    atMost(v.UninsuredSalary, v.SalaryPart);
    const int32_t U = v.UninsuredSalary;

    atMost(v.BusinessPart, sub(k.HACHNASAMEZAKA(), v.SalaryPart));
    const int32_t B = v.BusinessPart;
    const int32_t S = v.SalaryPart;
    const int32_t R = rnd(B * 0.07 + U * 0.05);
    v.UninsuredSalary = R;
    const int32_t O1 = minL(rnd(U * 0.075), rnd(S * 0.05));
    const int32_t O2 = minL(rnd(B * 0.105), rnd(k.HACHNASAMEZAKA() * 0.07 - O1));
    const int32_t O = calc::add(O1, O2);

    v.HutarKupaA = 0;
    v.HutarKupaB = 0;

    // The regular rule.
    int32_t first = R;
    atLeast(first, 0);
    atMost(first, v.N135);
    int32_t E = rnd(B * 0.16);
    atMost(E, v.N135);
    int32_t second = rnd(E - B * 0.12);
    atLeast(second, 0);
    v.Hutar135 = calc::add(first, second);

    // The rule of a member aged 50 or more on 1 January of the tax year.
    int32_t olderFirst = O;
    atLeast(olderFirst, 0);
    atMost(olderFirst, v.N135);
    const double pb = v.PensionBase;
    int32_t T16 = rnd(B * 0.215);
    atMost(T16, pb != 0 ? rnd(B / pb * k.MEZAKA16()) : 0);
    atMost(T16, v.N135);
    int32_t T12 = rnd(B * 0.155);
    atMost(T12, pb != 0 ? rnd(B / pb * k.MEZAKA12()) : 0);
    int32_t olderSecond = sub(T16, T12);
    atLeast(olderSecond, 0);
    atMost(olderSecond, k.MEZAKA04());
    const bool older = (isSet(v.BirthDate) && plat::Year(v.BirthDate) <= k.YEARGEMEL()) ||
                       v.BirthDate == plat::DateSerial(k.YEARGEMEL() + 1, 1, 1);
    if (older) v.Hutar135 = calc::add(olderFirst, olderSecond);
    atMost(v.Hutar135, v.N135);

    hutarBituach(v, "NIKUY");
    if (plat::Year(v.BirthDate) > 1960) v.HutarKupaA = 0;
}

// National insurance as self-employed, the deductions set off and the taxable income.
void mdlCalc::lastDeductions(SpouseSide& v) {
    v.NikuimPart = sum({v.NikuimSub, v.HutarKupaA, v.HutarKupaB, v.Hutar135});
    v.AfterPart = sub(v.Gross, v.NikuimPart);
    atLeast(v.AfterPart, 0);
    v.Hutar030 = rnd(v.N030 * 0.52);
    atMost(v.Hutar030, v.AfterPart);
    v.SachNikuim = calc::add(v.Hutar030, v.NikuimPart);
    v.Taxable = sub(v.Gross, v.SachNikuim);
    atLeast(v.Taxable, 0);
}

// Foreign interest (213), patents (214) and other income at a rate above 30
// fill the room under the third bracket (the fourth for a rate above 45) and
// are taxed there; the rest stays at its special rate.
void mdlCalc::specialRatesInBrackets(SpouseSide& v) {
    const auto& k = c_.k;
    auto& s = s_;
    const int32_t regular = calc::add(v.OtherLines, v.Exertion);

    v.chN213A = sub(k.SUM3(), regular);
    atLeast(v.chN213A, 0);
    atMost(v.chN213A, v.Sum213);
    v.Sum213B = sub(v.Sum213, v.chN213A);

    v.chN214A = sub(k.SUM3(), calc::add(regular, v.chN213A));
    atLeast(v.chN214A, 0);
    atMost(v.chN214A, v.Sum214);
    v.Sum214B = sub(v.Sum214, v.chN214A);

    s.AcheretBracketTop = c_.in.Rechush.AcheretRate <= 45 ? k.SUM3() : k.SUM4();
    v.chAcheretB1 = sub(s.AcheretBracketTop, sum({regular, v.chN213A, v.chN214A}));
    atLeast(v.chAcheretB1, 0);
    atMost(v.chAcheretB1, v.SumAcheretHigh);
    v.SumAcheretB = sub(v.SumAcheretHigh, v.chAcheretB1);

    v.HachnasaYegia = calc::add(v.Exertion, v.chN214A);
    v.HachnasaRechush = sum({v.OtherLines, v.chN213A, v.chAcheretB1});

    // Aged 60 or more at the end of the year: all regular-rate income counts
    // as from personal exertion.
    if (isSet(v.BirthDate) && plat::Year(v.BirthDate) <= k.YEARYEGIA()) {
        v.HachnasaYegia = calc::add(v.HachnasaYegia, v.HachnasaRechush);
        v.HachnasaRechush = 0;
    }
    // A loss first reduces the other regular income; what is left is carried
    // to the set-off.
    if (v.HachnasaYegia < 0) {
        v.HachnasaRechush = calc::add(v.HachnasaRechush, v.HachnasaYegia);
        v.HachnasaYegia = 0;
    }
    if (v.HachnasaRechush < 0) {
        v.Hefsed = sub(0, v.HachnasaRechush);
        v.HachnasaRechush = 0;
    }
}

// The bracket step: the income from personal exertion over the regular
// brackets, the other income stacked on it over the A-brackets, written to page 4.
void mdlCalc::bracketStep(SpouseSide& v) {
    auto& s = s_;
    s.Madrega1 = s.Madrega2 = s.Madrega3 = s.Madrega4 = s.Madrega5 = s.Madrega6 = s.Madrega7 = 0;
    s.MadregaA1 = s.MadregaA2 = s.MadregaA3 = s.MadregaA4 = 0;
    s.SplitSum = v.ChayavYegia;
    s.SplitSumA = v.ChayavRechush;
    SplitMadregot();
    SplitMadregotA();
    *v.SUM[1] = s.Madrega1;
    *v.SUM[2] = s.Madrega2;
    *v.SUM[3] = s.Madrega3;
    *v.SUM[4] = calc::add(s.Madrega4, s.MadregaA1);
    *v.SUM[5] = calc::add(s.Madrega5, s.MadregaA2);
    *v.SUM[6] = calc::add(s.Madrega6, s.MadregaA3);
    *v.SUM[7] = calc::add(s.Madrega7, s.MadregaA4);
}

}  // namespace annual
