// The two views of a spouse: the registered spouse's lines and values, and the
// spouse's twins of them.
#include "annual/calc/calc_internal.h"

namespace annual {

// Builds the registered spouse's view: each SpouseSide field is set from the registered spouse's
// own input line, result line or working sum. The field names follow this spouse's numbering, so
// code written against SpouseSide reads these lines directly. The registered flag is true.
SpouseSide mdlCalc::sideM() {
    // The three input pages the view draws on: business income, deductions and credits.
    auto& y = c_.in.Yegia;
    auto& n = c_.in.Nikuim;
    auto& z = c_.in.Zikuim;
    // The result pages come through accessor calls. Income, deductions, the computation and
    // credits each feed their own group of fields.
    auto& ch = c_.out.Hachnasot();
    auto& cn = c_.out.Nikuim();
    auto& hi = c_.out.Hishuv();
    auto& cz = c_.out.Zikuim();
    // The working sums of the pass. Most of the view's later fields come from here: the set-off,
    // the brackets, the net rows and the balance.
    auto& s = s_;
    // SUM leaves slot 0 empty, so SUM[1] to SUM[7] match MSUM_1 to MSUM_7. NetRows also starts
    // with an empty slot, then lists 13 rows in the order Sum211, Sum228, Sum257, Sum241, Sum212,
    // Sum217, Sum226, Sum242, 213B, 214B, the low other income, other B and inflation. sideF keeps
    // the same slot order for the spouse's twins. The registered spouse's deposit ceiling is
    // HACHNASA_AMIT_AZMAI.
    return SpouseSide{
        .registered = true,
        .N150 = y.N150, .N158 = y.N158, .N068 = y.N068,
        .N136 = n.N136, .N218 = n.N218, .N116 = n.N116, .N005 = n.N005, .N118 = n.N118,
        .N112 = n.N112, .N206 = n.N206, .N135 = n.N135, .N244 = n.N244, .N030 = n.N030,
        .N248 = n.N248,
        .N036 = z.N036, .N140 = z.N140, .N045 = z.N045, .N268 = z.N268, .N132 = z.N132,
        .N037 = z.N037, .N143 = z.N143, .Acherim = z.AcherimM,
        .N093 = z.N093, .N093Month = z.N093Month, .N093Rate = z.N093Rate,
        .BirthDate = c_.in.Pratim.BirthDateM,
        .depositCeiling = c_.k.HACHNASA_AMIT_AZMAI(),
        .chN201 = ch.N201, .chN202 = ch.N202, .chN204 = ch.N204, .chN205 = ch.N205,
        .chReali = ch.RealiM, .chN213A = ch.N213A, .chN214A = ch.N214A,
        .chAcheretB1 = ch.AcheretMB1,
        .N112S = cn.N112S, .N112H = cn.N112H,
        .SUM = {nullptr, &hi.MSUM_1, &hi.MSUM_2, &hi.MSUM_3, &hi.MSUM_4, &hi.MSUM_5, &hi.MSUM_6,
                &hi.MSUM_7},
        .HUTAR_045 = cz.HUTAR_045, .HUTAR_036 = cz.HUTAR_036, .HUTAR_132 = cz.HUTAR_132,
        .HUTAR_037 = cz.HUTAR_037, .HUTAR_143 = cz.HUTAR_143, .HUTAR_Acherim = cz.HUTAR_AcherimM,
        .HUTAR_Mishmarot = cz.HUTAR_MishmarotM, .HUTAR_093 = cz.HUTAR_093,
        .czAcherim = cz.AcherimM, .czN093 = cz.N093, .RATE_093 = cz.RATE_093,
        .ZIKUY_023 = cz.ZIKUY_023,
        .Exertion = s.ExertionM, .OtherLines = s.OtherLinesM,
        .SumAcheretLow = s.SumAcheretMLow, .SumAcheretHigh = s.SumAcheretMHigh, .Gross = s.GrossM,
        .Hutar136 = s.Hutar136, .Hutar116 = s.Hutar116, .Hutar005 = s.Hutar005,
        .Hutar118 = s.Hutar118, .Hutar135 = s.Hutar135, .Hutar030 = s.Hutar030,
        .HutarKupaA = s.HutarKupaAM, .HutarKupaB = s.HutarKupaBM,
        .AfterStudyFund = s.AfterStudyFundM, .NikuimSub = s.NikuimSubM,
        .AfterDeduct = s.AfterDeductM, .PensionBase = s.PensionBaseM,
        .SalaryPart = s.SalaryPartM, .BusinessPart = s.BusinessPartM,
        .UninsuredSalary = s.UninsuredSalaryM, .NikuimPart = s.NikuimPartM,
        .AfterPart = s.AfterPartM, .SachNikuim = s.SachNikuimM, .Taxable = s.TaxableM,
        .Sum213B = s.Sum213B, .Sum214B = s.Sum214B, .SumAcheretB = s.SumAcheretMB,
        .HachnasaYegia = s.HachnasaYegiaM, .HachnasaRechush = s.HachnasaRechushM,
        .Hefsed = s.HefsedM,
        .Sum214 = s.Sum214, .Sum211 = s.Sum211, .Sum228 = s.Sum228, .Sum257 = s.Sum257,
        .Sum241 = s.Sum241, .Sum212 = s.Sum212, .Sum213 = s.Sum213, .Sum217 = s.Sum217,
        .Sum226 = s.Sum226, .Sum242 = s.Sum242, .SumAcheret = s.SumAcheretM,
        .SumInfla = s.SumInflaM,
        .NetRows = {nullptr, &s.Net211, &s.Net228, &s.Net257, &s.Net241, &s.Net212, &s.Net217,
                    &s.Net226, &s.Net242, &s.Net213B, &s.Net214B, &s.NetAcheretMLow,
                    &s.NetAcheretMB, &s.NetInflaM},
        .KizuzRechush = s.KizuzRechushM, .KizuzYegia = s.KizuzYegiaM,
        .ChayavRechush = s.ChayavRechushM, .ChayavYegia = s.ChayavYegiaM,
        .NikuyYitra = s.NikuyYitraM,
    };
}

// Builds the same view for the spouse, with registered set to false. Every field keeps the
// registered spouse's name but is set from the spouse's twin line, so shared steps can take either
// view unchanged. For example, a step reading v.N135 gets Nikuim.N180 here and Nikuim.N135 from
// sideM, and v.N030 gets N089. Most working sums move from the 200 range to the 300 range, such as
// Sum213B to Sum313B and Net211 to Net311.
SpouseSide mdlCalc::sideF() {
    auto& y = c_.in.Yegia;
    auto& n = c_.in.Nikuim;
    auto& z = c_.in.Zikuim;
    auto& ch = c_.out.Hachnasot();
    auto& cn = c_.out.Nikuim();
    auto& hi = c_.out.Hishuv();
    auto& cz = c_.out.Zikuim();
    auto& s = s_;
    // The spouse's deposit ceiling is HACHNASAMEZAKA_SACHIR, not the registered spouse's ceiling.
    // ZIKUY_023 is set from ZIKUY_131, and the spouse's NetRows keep the same 13-slot order after
    // the empty slot 0.
    return SpouseSide{
        .registered = false,
        .N150 = y.N170, .N158 = y.N172, .N068 = y.N069,
        .N136 = n.N137, .N218 = n.N219, .N116 = n.N117, .N005 = n.N006, .N118 = n.N119,
        .N112 = n.N113, .N206 = n.N207, .N135 = n.N180, .N244 = n.N245, .N030 = n.N089,
        .N248 = n.N249,
        .N036 = z.N081, .N140 = z.N240, .N045 = z.N086, .N268 = z.N269, .N132 = z.N232,
        .N037 = z.N237, .N143 = z.N144, .Acherim = z.AcherimF,
        .N093 = z.N193, .N093Month = z.N193Month, .N093Rate = z.N193Rate,
        .BirthDate = c_.in.Pratim.BirthDateF,
        .depositCeiling = c_.k.HACHNASAMEZAKA_SACHIR(),
        .chN201 = ch.N301, .chN202 = ch.N302, .chN204 = ch.N304, .chN205 = ch.N305,
        .chReali = ch.RealiF, .chN213A = ch.N313A, .chN214A = ch.N314A,
        .chAcheretB1 = ch.AcheretFB1,
        .N112S = cn.N113S, .N112H = cn.N113H,
        .SUM = {nullptr, &hi.FSUM_1, &hi.FSUM_2, &hi.FSUM_3, &hi.FSUM_4, &hi.FSUM_5, &hi.FSUM_6,
                &hi.FSUM_7},
        .HUTAR_045 = cz.HUTAR_086, .HUTAR_036 = cz.HUTAR_081, .HUTAR_132 = cz.HUTAR_232,
        .HUTAR_037 = cz.HUTAR_237, .HUTAR_143 = cz.HUTAR_144, .HUTAR_Acherim = cz.HUTAR_AcherimF,
        .HUTAR_Mishmarot = cz.HUTAR_MishmarotF, .HUTAR_093 = cz.HUTAR_193,
        .czAcherim = cz.AcherimF, .czN093 = cz.N193, .RATE_093 = cz.RATE_193,
        .ZIKUY_023 = cz.ZIKUY_131,
        .Exertion = s.ExertionF, .OtherLines = s.OtherLinesF,
        .SumAcheretLow = s.SumAcheretFLow, .SumAcheretHigh = s.SumAcheretFHigh, .Gross = s.GrossF,
        .Hutar136 = s.Hutar137, .Hutar116 = s.Hutar117, .Hutar005 = s.Hutar006,
        .Hutar118 = s.Hutar119, .Hutar135 = s.Hutar180, .Hutar030 = s.Hutar089,
        .HutarKupaA = s.HutarKupaAF, .HutarKupaB = s.HutarKupaBF,
        .AfterStudyFund = s.AfterStudyFundF, .NikuimSub = s.NikuimSubF,
        .AfterDeduct = s.AfterDeductF, .PensionBase = s.PensionBaseF,
        .SalaryPart = s.SalaryPartF, .BusinessPart = s.BusinessPartF,
        .UninsuredSalary = s.UninsuredSalaryF, .NikuimPart = s.NikuimPartF,
        .AfterPart = s.AfterPartF, .SachNikuim = s.SachNikuimF, .Taxable = s.TaxableF,
        .Sum213B = s.Sum313B, .Sum214B = s.Sum314B, .SumAcheretB = s.SumAcheretFB,
        .HachnasaYegia = s.HachnasaYegiaF, .HachnasaRechush = s.HachnasaRechushF,
        .Hefsed = s.HefsedF,
        .Sum214 = s.Sum314, .Sum211 = s.Sum311, .Sum228 = s.Sum328, .Sum257 = s.Sum357,
        .Sum241 = s.Sum341, .Sum212 = s.Sum312, .Sum213 = s.Sum313, .Sum217 = s.Sum317,
        .Sum226 = s.Sum326, .Sum242 = s.Sum342, .SumAcheret = s.SumAcheretF,
        .SumInfla = s.SumInflaF,
        .NetRows = {nullptr, &s.Net311, &s.Net328, &s.Net357, &s.Net341, &s.Net312, &s.Net317,
                    &s.Net326, &s.Net342, &s.Net313B, &s.Net314B, &s.NetAcheretFLow,
                    &s.NetAcheretFB, &s.NetInflaF},
        .KizuzRechush = s.KizuzRechushF, .KizuzYegia = s.KizuzYegiaF,
        .ChayavRechush = s.ChayavRechushF, .ChayavYegia = s.ChayavYegiaF,
        .NikuyYitra = s.NikuyYitraF,
    };
}

}  // namespace annual
