// One computation pass in the mode of CalcMode: the registered spouse's
// income, deductions, set-off and brackets, the spouse's stage, the credits
// and the final stage. The joint mode runs two phases: each spouse's deposit
// deductions on her or his own figures, then everything merged into the
// registered spouse.
#include "multiyear/calc/PeriodRules.h"
#include "multiyear/calc/calc_internal.h"
#include "taxreturn/calc/Merge.h"

namespace multiyear {

void mdlCalc::ClearCalcVars() { static_cast<PassValues&>(s_) = PassValues{}; }

void mdlCalc::CalcByMode() {
    auto& s = s_;
    const auto& y = c_.in.Yegia;
    const int32_t mode = s.CalcMode;

    ClearCalcVars();
    c_.out.ClearCalc();
    s.PassNo = mode == 4 ? 1 : 0;

    taxreturn::MergeGuard<mdlCalc> merged(*this);
    Side m = sideM();
    for (;;) {
        // Head of a phase: the merges of the mode.
        taxreturn::MergeForPhase(*this, merged, mode, s.PassNo);
        s.YegiaTTLM = taxreturn::ExertionM(y);
        s.YegiaTTLF = taxreturn::ExertionF(y);
        // The undivided items go to the spouse only in a phase that computes
        // her stage, and only when she earns more; a loss never moves them.
        s.RechushToF = taxreturn::SpouseStageRuns(mode, s.PassNo) &&
                       taxreturn::JointToSpouse(s.YegiaTTLM, s.YegiaTTLF);
        SumHachnasotM();
        if (!s.RechushToF) AddRechushM();

        incomeTotals(m);
        if (s.PassNo == 2) {
            // Second phase of mode 4: the first phase's deposit deductions of
            // each spouse, computed on her or his own income, are kept.
            auto& M = s.M;
            auto& F = s.F;
            M.HutarN136 = add(M.HutarN136, F.HutarN136);
            // The spouse's study fund, allowed in the first phase on her own
            // income, is set off in this phase with the couple's other
            // deductions of the first group.
            M.NikuyRishon = add(M.NikuyRishon, F.HutarN136);
            s.HutarN031MOwn = M.HutarN031;
            s.HutarN135MOwn = M.HutarN135;
            M.HutarN031 = add(M.HutarN031, F.HutarN031);
            s.HutarN035MOwn = M.HutarN035;
            M.HutarN035 = add(M.HutarN035, F.HutarN035);
            M.HutarN135 = add(M.HutarN135, F.HutarN135);
            F.HutarN136 = F.HutarN031 = F.HutarN035 = F.HutarN135 = 0;
            break;
        }
        deposits(m);
        if (s.PassNo == 0) break;

        // End of the first phase of mode 4: the spouse's deposit deductions
        // on her own figures; her incomes join in the second phase.
        CalcHachnasaF();
        auto& ch = c_.out.Hachnasot();
        ch.N301 = ch.N302 = ch.N304 = ch.N305 = ch.RealiF = 0;
        s.SumN315 = s.SumN310 = s.SumN314 = s.SumN308 = s.SumN316 = s.SumN317 = 0;
        s.SumN311 = s.SumN312 = s.SumN313 = s.SumAcheretF = s.SumInflaF = 0;
        s.F.HutarN030 = s.F.HutarN005 = s.F.HutarN116 = s.F.HutarN118 = 0;
        s.PassNo = 2;
    }
    taxableAndBrackets(m);
    taxreturn::EndPass(*this, merged, mode);
}

void mdlCalc::CalcHachnasaF() {
    Side f = sideF();
    SumHachnasotF();
    if (s_.RechushToF) AddRechushF();
    incomeTotals(f);
    deposits(f);
    if (s_.PassNo == 1 || !(s_.CalcMode == 2 || s_.CalcMode == 3)) return;
    taxableAndBrackets(f);
}

// The whole income and the deductions of the first group: study fund, oil,
// research and films.
void mdlCalc::incomeTotals(Side& v) {
    const auto& k = c_.k;
    auto& w = v.w;
    w.RechushBasis = sum({v.chN201, v.chN202, v.chN204, v.chN205, v.chReali});
    if (c_.in.Rechush.AcheretRate <= 30)
        w.AcheretTo30 = v.SumAcheret;
    else
        w.AcheretOver30 = v.SumAcheret;
    w.MeyuchadTo30 = sum({v.SumN212, v.SumN211, v.SumN215, v.SumN208, w.AcheretTo30, v.SumInfla});
    w.MeyuchadOver30 = sum({v.SumN213, v.SumN210, v.SumN214, w.AcheretOver30});
    w.HachnasaKolel = sum({v.YegiaTTL, w.RechushBasis, w.MeyuchadTo30, w.MeyuchadOver30});

    // Study fund: a business loss makes the base negative, and the deduction 0.
    int32_t base = sub(k.HACHNASAHISHTALMUT(), v.N218);
    atLeast(base, 0);
    if (v.N150 < base) base = v.N150;
    const int32_t a = rnd(v.N136 - base * k.RATEMINHISHTALMUT());
    const int32_t b = rnd(base * k.RATEMAXHISHTALMUT());
    w.HutarN136 = minL(a, b);
    atLeast(w.HutarN136, 0);

    w.HutarN116 = v.N116;
    w.NikuyMala = add(w.HutarN136, w.HutarN116);
    w.BasisNikuy = sum({w.HachnasaKolel, -int64_t{w.HutarN136}, -int64_t{w.HutarN116}});
    atLeast(w.BasisNikuy, 0);
    w.HutarN005 = rnd(w.BasisNikuy * 0.4);
    atMost(w.HutarN005, v.N005);
    w.HutarN118 = rnd(w.BasisNikuy * 0.45 - w.HutarN005);
    atLeast(w.HutarN118, 0);
    atMost(w.HutarN118, v.N118);

    w.NikuyRishon = sum({w.HutarN005, w.NikuyMala, w.HutarN118});
    w.HachnasaNeto = sub(w.HachnasaKolel, w.NikuyRishon);
    atLeast(w.HachnasaNeto, 0);
}

// Provident and pension deposits as a self-employed member, with the age-50 rule.
void mdlCalc::deposits(Side& v) {
    const auto& k = c_.k;
    auto& w = v.w;
    const int32_t ceiling = k.HACHNASAMEZAKA();
    w.HachnasaMezaka = minL(w.HachnasaNeto, ceiling);
    w.MezakaMaskoret = minL(minL(add(v.N158, v.N068), ceiling), w.HachnasaMezaka);
    w.MezakaAzmai = sub(w.HachnasaMezaka, w.MezakaMaskoret);
    if (v.chN204 > 0 || c_.in.Klaliim.isFamily) {
        w.MezakaMaskoret = 0;
        w.MezakaAzmai = w.HachnasaMezaka;
    }
    int32_t share07 = 0, share16 = 0, share12 = 0;
    if (w.HachnasaMezaka != 0) {
        const double az = static_cast<double>(w.MezakaAzmai) / w.HachnasaMezaka;
        const double ms = static_cast<double>(w.MezakaMaskoret) / w.HachnasaMezaka;
        share07 = rnd(az * k.MEZAKA07() + ms * k.MEZAKA05());
        share16 = rnd(az * k.MEZAKA16());
        share12 = rnd(az * k.MEZAKA12());
    }
    // Turned 50 by 1 January of the tax year.
    const bool age50 = isSet(v.BirthDate) && (plat::Year(v.BirthDate) <= k.YEARGEMEL() ||
                                              v.BirthDate == plat::DateSerial(k.YEARGEMEL() + 1, 1, 1));
    const double NS = w.MezakaAzmai;
    const int32_t c16 = minL(v.N016, w.MezakaMaskoret);

    w.TikraGemel = rnd(NS * 0.07 + c16 * 0.05);
    w.HutarN031 = w.TikraGemel;
    w.TikraGemel50 = rnd(NS * 0.105 + c16 * 0.075);
    atMost(w.TikraGemel50, share07);
    if (age50) w.HutarN031 = w.TikraGemel50;
    atMost(w.HutarN031, v.N031);

    w.Kitzba16 = rnd(NS * 0.16);
    atMost(w.Kitzba16, v.N035);
    w.Kitzba16 = rnd(w.Kitzba16 - NS * 0.12);
    atLeast(w.Kitzba16, 0);
    int32_t over = sub(w.TikraGemel, v.N031);
    atLeast(over, 0);
    atMost(over, v.N035);
    w.HutarN035 = add(w.Kitzba16, over);

    w.Kitzba50 = rnd(NS * 0.215);
    atMost(w.Kitzba50, share16);
    atMost(w.Kitzba50, v.N035);
    w.Kitzba50 = sub(w.Kitzba50, minL(rnd(NS * 0.155), share12));
    atLeast(w.Kitzba50, 0);
    atMost(w.Kitzba50, k.MEZAKA04());
    if (age50) {
        int32_t over50 = sub(w.TikraGemel50, v.N031);
        atLeast(over50, 0);
        atMost(over50, v.N035);
        w.HutarN035 = add(w.Kitzba50, over50);
    }
    atMost(w.HutarN035, v.N035);

    const int32_t both = add(v.N035, v.N135);
    w.HutarN135 = sum({w.TikraGemel, -int64_t{v.N031}, -int64_t{v.N035}});
    atLeast(w.HutarN135, 0);
    atMost(w.HutarN135, v.N135);
    int32_t t = rnd(NS * 0.16);
    atMost(t, both);
    int32_t u = rnd(t - NS * 0.12 - w.Kitzba16);
    atLeast(u, 0);
    w.HutarN135 = add(w.HutarN135, u);

    w.Mekifa50 = sum({w.TikraGemel50, -int64_t{v.N031}, -int64_t{v.N035}});
    atLeast(w.Mekifa50, 0);
    atMost(w.Mekifa50, v.N135);
    t = rnd(NS * 0.215);
    atMost(t, share16);
    atMost(t, both);
    t = sub(t, minL(rnd(NS * 0.155), share12));
    atLeast(t, 0);
    u = sub(minL(t, k.MEZAKA04()), w.Kitzba50);
    atLeast(u, 0);
    w.Mekifa50 = add(w.Mekifa50, u);
    if (age50) w.HutarN135 = w.Mekifa50;
    atMost(w.HutarN135, v.N135);
}

// National insurance as self-employed, the taxable income, the limited-rate
// parts taxed at the regular rates, the age-60 rule, the set-off and the brackets.
void mdlCalc::taxableAndBrackets(Side& v) {
    const auto& k = c_.k;
    auto& w = v.w;
    auto& s = s_;
    w.Nikuyim = sum({w.HutarN031, w.NikuyRishon, w.HutarN035, w.HutarN135});
    w.BasisN030 = sub(w.HachnasaKolel, w.Nikuyim);
    atLeast(w.BasisN030, 0);
    w.HutarN030 = rnd(v.N030 * 0.52);
    atMost(w.HutarN030, w.BasisN030);
    w.NikuyimKolel = add(w.Nikuyim, w.HutarN030);
    w.HachnasaChayevet = sub(w.HachnasaKolel, w.NikuyimKolel);
    atLeast(w.HachnasaChayevet, 0);

    // What the exertion and regular property income leave under SUM3 takes
    // the limited-rate incomes at the regular rates.
    const int32_t room = sum({k.SUM3(), -int64_t{w.RechushBasis}, -int64_t{v.YegiaTTL}});
    v.chN210A = room;
    atLeast(v.chN210A, 0);
    atMost(v.chN210A, v.SumN210);
    w.SumN210B = sub(v.SumN210, v.chN210A);
    v.chN213A = sub(room, v.chN210A);
    atLeast(v.chN213A, 0);
    atMost(v.chN213A, v.SumN213);
    w.SumN213B = sub(v.SumN213, v.chN213A);
    v.chN214A = sum({room, -int64_t{v.chN210A}, -int64_t{v.chN213A}});
    atLeast(v.chN214A, 0);
    atMost(v.chN214A, v.SumN214);
    w.SumN214B = sub(v.SumN214, v.chN214A);
    s.TikraAcheret = c_.in.Rechush.AcheretRate > 45 ? k.SUM4() : k.SUM3();
    v.chAcheretB1 = sum({s.TikraAcheret, -int64_t{w.RechushBasis}, -int64_t{v.YegiaTTL},
                         -int64_t{v.chN210A}, -int64_t{v.chN213A}, -int64_t{v.chN214A}});
    atLeast(v.chAcheretB1, 0);
    atMost(v.chAcheretB1, w.AcheretOver30);
    w.AcheretB2 = sub(w.AcheretOver30, v.chAcheretB1);

    w.YegiaMadregot = add(v.YegiaTTL, v.chN214A);
    w.RechushMadregot = sum({w.RechushBasis, v.chN210A, v.chN213A, v.chAcheretB1});
    // From 60 all regular-rate property income counts as exertion income.
    if (isSet(v.BirthDate) && plat::Year(v.BirthDate) <= k.YEARYEGIA()) {
        w.YegiaMadregot = add(w.YegiaMadregot, w.RechushMadregot);
        w.RechushMadregot = 0;
    }
    if (w.YegiaMadregot < 0) {
        w.RechushMadregot = add(w.RechushMadregot, w.YegiaMadregot);
        w.YegiaMadregot = 0;
    }
    if (w.RechushMadregot < 0) {
        w.Hefsed = sub(0, w.RechushMadregot);
        w.RechushMadregot = 0;
    }
    kizuz(v);
    brackets(v);
}

void mdlCalc::kizuz(Side& v) {
    auto& w = v.w;
    auto& s = s_;
    w.KizuzRechush = minL(w.NikuyimKolel, w.RechushMadregot);
    w.RechushNeto = sub(w.RechushMadregot, w.KizuzRechush);
    int32_t left = sub(w.NikuyimKolel, w.KizuzRechush);
    w.KizuzYegia = minL(left, w.YegiaMadregot);
    w.YegiaNeto = sub(w.YegiaMadregot, w.KizuzYegia);
    left = sub(left, w.KizuzYegia);

    s.KizuzNikuim = left;
    s.KizuzHefsed = w.Hefsed;
    s.KizuzSum[KizuzN210] = w.SumN210B;
    s.KizuzSum[KizuzN211] = v.SumN211;
    s.KizuzSum[KizuzN212] = v.SumN212;
    s.KizuzSum[KizuzN215] = v.SumN215;
    s.KizuzSum[KizuzN208] = v.SumN208;
    s.KizuzSum[KizuzN216] = v.SumN216;
    s.KizuzSum[KizuzN217] = v.SumN217;
    s.KizuzSum[KizuzN213] = w.SumN213B;
    s.KizuzSum[KizuzN214] = w.SumN214B;
    s.KizuzSum[KizuzAcheretTo30] = w.AcheretTo30;
    s.KizuzSum[KizuzAcheretOver30] = w.AcheretB2;
    s.KizuzSum[KizuzInfla] = v.SumInfla;
    s.KizuzNet.fill(0);
    KizuzByRate(c_.in.Rechush.AcheretRate, s, s.KizuzSum, s.KizuzNet);
    w.Neto = s.KizuzNet;
    w.NikuyYitra = s.KizuzNikuim;
}

void mdlCalc::brackets(Side& v) {
    auto& s = s_;
    s.MadregotYegia = v.w.YegiaNeto;
    s.MadregotTosefet = v.w.RechushNeto;
    SplitMadregot();
    for (int i = 0; i < 8; ++i) *v.SUM[i] = s.Madrega[i];
}

void mdlCalc::KizuzM() {
    Side v = sideM();
    kizuz(v);
}

void mdlCalc::KizuzF() {
    Side v = sideF();
    kizuz(v);
}

void mdlCalc::SplitMadregot() {
    const auto& k = c_.k;
    s_.Madrega = multiyear::SplitMadregot({k.YEARVARNEL(), k.SUM1(), k.SUM2(), k.SUM2A(), k.SUM3(), k.SUM4()},
                                          s_.MadregotYegia, s_.MadregotTosefet);
}

}  // namespace multiyear
