// The final stage of a pass: the result pages from the working values, the
// tax of each bracket and of each special-rate income, the exemption of
// deposit interest, the credits, the levy of 2002, the tax due, the balance,
// then the interest and the national-insurance estimate.
#include <string>

#include "multiyear/calc/PeriodRules.h"
#include "multiyear/calc/calc_internal.h"
#include "taxreturn/calc/FinalStage.h"
#include "taxreturn/calc/Payments.h"
#include "taxreturn/calc/Summary.h"
#include "taxreturn/pages/mdlFunction.h"

namespace multiyear {

using taxreturn::PercentCredit;
using taxreturn::SpecialRateRow;

// Does nothing when the context has no caption callback. The title starts as the
// single-computation text and is replaced only for modes 2, 3 and 4; any other CalcMode keeps it.
void mdlCalc::setCaption() {
    if (!c_.setCaption) return;
    const char* title = "חישוב יחיד";
    switch (s_.CalcMode) {
        case 2: title = "חישוב נפרד"; break;
        case 3: title = "חישוב נפרד רכוש"; break;
        case 4: title = "חישוב מאוחד"; break;
        default: break;
    }
    const auto& p = c_.in.Pratim;
    // The caption joins the year constant, the registered spouse's first and last names and the
    // mode title; the spouse's name is not part of it.
    c_.setCaption("ג.ט.ק. " + std::to_string(c_.k.YEARVARNEL()) + " - " + p.FirstNameM + " " + p.LastNameM +
                  " - " + title);
}

// Reads the working values a pass left in s_ and the bracket incomes on the computation page, then
// fills every result page. The order of steps is needed: the deposit exemption comes before the
// special-rate rows that receive it, the credits before the tax due that subtracts them, and the
// tax due before the balance.
void mdlCalc::CalcMas() {
    const auto& k = c_.k;
    const auto& y = c_.in.Yegia;
    const auto& n = c_.in.Nikuim;
    const auto& zi = c_.in.Zikuim;
    const auto& r = c_.in.Rechush;
    auto& s = s_;
    auto& ch = c_.out.Hachnasot();
    auto& cn = c_.out.Nikuim();
    auto& h = c_.out.Hishuv();
    auto& me = c_.out.Meyuchad();
    auto& z = c_.out.Zikuim();
    auto& ct = c_.out.Tashlumim();
    auto& cm = c_.out.Main();
    const int32_t mode = s.CalcMode;

    setCaption();

    // ---- incomes page ----
    ch.N150 = y.N150; ch.N250 = y.N250; ch.N158 = y.N158; ch.N068 = y.N068;
    ch.N258 = y.N258; ch.N358 = y.N358; ch.N120 = y.N120; ch.YegiaM = y.YegiaM;
    ch.N170 = y.N170; ch.N270 = y.N270; ch.N172 = y.N172; ch.N069 = y.N069;
    ch.N272 = y.N272; ch.N372 = y.N372; ch.N220 = y.N220; ch.YegiaF = y.YegiaF;
    // Besides the exertion lines copied above, these totals read page-2 fields filled earlier in
    // the pass. N201 to N205 and RealiM come from SumHachnasotM and AddRechushM, and N210A, N213A,
    // N214A and AcheretMB1 come from taxableAndBrackets. TTLF reads the spouse's twins of the same
    // fields.
    ch.TTLM = sum({ch.N150, ch.N250, ch.N158, ch.N068, ch.N258, ch.N358, ch.N120, ch.YegiaM, ch.N201, ch.N202,
                   ch.N204, ch.N205, ch.N210A, ch.N214A, ch.N213A, ch.AcheretMB1, ch.RealiM});
    ch.TTLF = sum({ch.N170, ch.N270, ch.N172, ch.N069, ch.N272, ch.N372, ch.N220, ch.YegiaF, ch.N301, ch.N302,
                   ch.N304, ch.N305, ch.N310A, ch.N314A, ch.N313A, ch.AcheretFB1, ch.RealiF});
    taxreturn::RegularTotalsByMode(ch, y, mode);

    // ---- deductions page ----
    const auto& M = s.M;
    const auto& F = s.F;
    // Each row pairs a line as typed (S) with the amount the stage allowed (H). The spouse's H
    // values come from F under the registered spouse's member names, so N137H is F.HutarN136 and
    // N084H is F.HutarN031.
    cn.N136S = n.N136; cn.N136H = M.HutarN136; cn.N137S = n.N137; cn.N137H = F.HutarN136;
    cn.N031S = n.N031; cn.N031H = M.HutarN031; cn.N084S = n.N084; cn.N084H = F.HutarN031;
    cn.N035S = n.N035; cn.N035H = M.HutarN035; cn.N080S = n.N080; cn.N080H = F.HutarN035;
    cn.N135S = n.N135; cn.N135H = M.HutarN135; cn.N180S = n.N180; cn.N180H = F.HutarN135;
    cn.N030S = n.N030; cn.N030H = M.HutarN030; cn.N089S = n.N089; cn.N089H = F.HutarN030;
    cn.N005S = n.N005; cn.N005H = M.HutarN005; cn.N006S = n.N006; cn.N006H = F.HutarN005;
    cn.N116S = n.N116; cn.N116H = M.HutarN116; cn.N117S = n.N117; cn.N117H = F.HutarN116;
    cn.N118S = n.N118; cn.N118H = M.HutarN118; cn.N119S = n.N119; cn.N119H = F.HutarN118;
    cn.TTLM1 = sum({cn.N136H, cn.N031H, cn.N035H, cn.N135H, cn.N030H, cn.N005H, cn.N116H, cn.N118H});
    cn.TTLM3 = add(M.KizuzRechush, M.KizuzYegia);
    cn.TTLM0 = M.NikuyYitra;
    // Allowed deductions, minus what was set off against property and exertion income, minus what
    // was left unused. With 10,000 allowed, 3,000 and 5,000 set off and 2,000 left, TTLM2 is 0.
    cn.TTLM2 = sum({cn.TTLM1, -int64_t{cn.TTLM3}, -int64_t{cn.TTLM0}});
    cn.TTLF1 = sum({cn.N137H, cn.N084H, cn.N080H, cn.N180H, cn.N089H, cn.N006H, cn.N117H, cn.N119H});
    cn.TTLF3 = add(F.KizuzRechush, F.KizuzYegia);
    cn.TTLF0 = F.NikuyYitra;
    cn.TTLF2 = sum({cn.TTLF1, -int64_t{cn.TTLF3}, -int64_t{cn.TTLF0}});

    // ---- tax by brackets ----
    const double rates[8] = {k.RATE1(), k.RATE2(), k.RATE2A(), k.RATE2B(), k.RATE3(), k.RATE4(), k.RATE4A(), k.RATE5()};
    // Index i of every array is the same bracket, in the order 1, 2, 2A, 2B, 3, 4, 4A, 5 that
    // brackets() uses to fill MSUM and FSUM. Reordering one array alone would tax a bracket at
    // another bracket's rate.
    int32_t* msum[8] = {&h.MSUM_1, &h.MSUM_2, &h.MSUM_2A, &h.MSUM_2B, &h.MSUM_3, &h.MSUM_4, &h.MSUM_4A, &h.MSUM_5};
    int32_t* mmas[8] = {&h.MMAS_1, &h.MMAS_2, &h.MMAS_2A, &h.MMAS_2B, &h.MMAS_3, &h.MMAS_4, &h.MMAS_4A, &h.MMAS_5};
    int32_t* fsum[8] = {&h.FSUM_1, &h.FSUM_2, &h.FSUM_2A, &h.FSUM_2B, &h.FSUM_3, &h.FSUM_4, &h.FSUM_4A, &h.FSUM_5};
    int32_t* fmas[8] = {&h.FMAS_1, &h.FMAS_2, &h.FMAS_2A, &h.FMAS_2B, &h.FMAS_3, &h.FMAS_4, &h.FMAS_4A, &h.FMAS_5};
    // A bracket's tax is its income times its rate, rounded by rnd; 40,000 at a rate of 0.1 gives
    // 4,000.
    for (int i = 0; i < 8; ++i) *mmas[i] = rnd(*msum[i] * rates[i]);
    for (int i = 0; i < 8; ++i) *fmas[i] = rnd(*fsum[i] * rates[i]);
    // The loop below adds into these totals, so they start from zero.
    h.MSUM_TTL = h.MMAS_TTL = h.FSUM_TTL = h.FMAS_TTL = 0;
    for (int i = 0; i < 8; ++i) {
        h.MSUM_TTL = add(h.MSUM_TTL, *msum[i]);
        h.MMAS_TTL = add(h.MMAS_TTL, *mmas[i]);
        h.FSUM_TTL = add(h.FSUM_TTL, *fsum[i]);
        h.FMAS_TTL = add(h.FMAS_TTL, *fmas[i]);
    }

    // ---- the exemption of deposit interest ----
    DepositExemptionInput dep;
    dep.year = k.YEARVARNEL();
    dep.coupleIncome = add(s.TotalIncomeM, s.TotalIncomeF);
    dep.largerWithoutInterest = maxL(sum({s.TotalIncomeM, -int64_t{s.SumN216}, -int64_t{s.SumN217}}),
                                     sum({s.TotalIncomeF, -int64_t{s.SumN316}, -int64_t{s.SumN317}}));
    dep.birthM = c_.in.Pratim.BirthDateM;
    dep.birthF = c_.in.Pratim.BirthDateF;
    dep.registeredIsWoman = c_.in.Pratim.isFemale;
    s.PtorPikadon = DepositExemption(dep);

    // ---- special-rate incomes ----
    auto& NM = s.M.Neto;
    auto& NF = s.F.Neto;
    const int32_t other = r.AcheretRate;
    // The call leaves each list's tax and net totals in these two values, so they are zeroed
    // before each list.
    s.SumMasMeyuchad = s.SumNetMeyuchad = 0;
    taxreturn::SpecialRateRows(
        {
            {s.SumN215, &NM[KizuzN215], 25, &me.N215, &me.NIKUY_215, &me.NET_215, &me.RATE_215, &me.MAS_215, false},
            {M.SumN210B, &NM[KizuzN210], 35, &me.N210B, &me.NIKUY_210B, &me.NET_210B, &me.RATE_210B, &me.MAS_210B, false},
            {M.SumN214B, &NM[KizuzN214], 40, &me.N214B, &me.NIKUY_214B, &me.NET_214B, &me.RATE_214B, &me.MAS_214B, false},
            {s.SumN208, &NM[KizuzN208], 10, &me.N208, &me.NIKUY_208, &me.NET_208, &me.RATE_208, &me.MAS_208, false},
            {s.SumN211, &NM[KizuzN211], 15, &me.N211, &me.NIKUY_211, &me.NET_211, &me.RATE_211, &me.MAS_211, false},
            {s.SumN212, &NM[KizuzN212], 25, &me.N212, &me.NIKUY_212, &me.NET_212, &me.RATE_212, &me.MAS_212, false},
            {M.SumN213B, &NM[KizuzN213], 35, &me.N213B, &me.NIKUY_213B, &me.NET_213B, &me.RATE_213B, &me.MAS_213B, false},
            {s.SumN216, &NM[KizuzN216], 10, &me.N216, &me.NIKUY_216, &me.NET_216, &me.RATE_216, &me.MAS_216, true},
            {s.SumN217, &NM[KizuzN217], 15, &me.N217, &me.NIKUY_217, &me.NET_217, &me.RATE_217, &me.MAS_217, true},
            {s.SumN222, nullptr, 10, nullptr, nullptr, &me.NET_222, &me.RATE_222, &me.MAS_222, false},
            {s.SumN225, nullptr, 15, nullptr, nullptr, &me.NET_225, &me.RATE_225, &me.MAS_225, false},
            {s.SumN227, nullptr, 25, nullptr, nullptr, &me.NET_227, &me.RATE_227, &me.MAS_227, false},
            {s.SumN256, nullptr, 1, nullptr, nullptr, &me.NET_256, &me.RATE_256, &me.MAS_256, false},
            {M.AcheretTo30, &NM[KizuzAcheretTo30], other, &me.AcheretM, &me.NIKUY_AcheretM, &me.NET_AcheretM, &me.RATE_AcheretM, &me.MAS_AcheretM, false},
            {M.AcheretB2, &NM[KizuzAcheretOver30], other, &me.AcheretM, &me.NIKUY_AcheretM, &me.NET_AcheretM, &me.RATE_AcheretM, &me.MAS_AcheretM, false},
            {s.SumInflaM, &NM[KizuzInfla], 10, &me.InflaM, &me.NIKUY_InflaM, &me.NET_InflaM, &me.RATE_InflaM, &me.MAS_InflaM, false},
        },
        s.PtorPikadon, s.SumMasMeyuchad, s.SumNetMeyuchad);
    // The registered spouse's totals are copied out before the values are zeroed for the spouse's
    // list.
    me.MMAS_TTL = s.SumMasMeyuchad;
    me.MSUM_TTL = s.SumNetMeyuchad;
    s.SumMasMeyuchad = s.SumNetMeyuchad = 0;
    taxreturn::SpecialRateRows(
        {
            {s.SumN315, &NF[KizuzN215], 25, &me.N315, &me.NIKUY_315, &me.NET_315, &me.RATE_315, &me.MAS_315, false},
            {F.SumN210B, &NF[KizuzN210], 35, &me.N310B, &me.NIKUY_310B, &me.NET_310B, &me.RATE_310B, &me.MAS_310B, false},
            {F.SumN214B, &NF[KizuzN214], 40, &me.N314B, &me.NIKUY_314B, &me.NET_314B, &me.RATE_314B, &me.MAS_314B, false},
            {s.SumN308, &NF[KizuzN208], 10, &me.N308, &me.NIKUY_308, &me.NET_308, &me.RATE_308, &me.MAS_308, false},
            {s.SumN311, &NF[KizuzN211], 15, &me.N311, &me.NIKUY_311, &me.NET_311, &me.RATE_311, &me.MAS_311, false},
            {s.SumN312, &NF[KizuzN212], 25, &me.N312, &me.NIKUY_312, &me.NET_312, &me.RATE_312, &me.MAS_312, false},
            {F.SumN213B, &NF[KizuzN213], 35, &me.N313B, &me.NIKUY_313B, &me.NET_313B, &me.RATE_313B, &me.MAS_313B, false},
            {s.SumN316, &NF[KizuzN216], 10, &me.N316, &me.NIKUY_316, &me.NET_316, &me.RATE_316, &me.MAS_316, true},
            {s.SumN317, &NF[KizuzN217], 15, &me.N317, &me.NIKUY_317, &me.NET_317, &me.RATE_317, &me.MAS_317, true},
            {F.AcheretTo30, &NF[KizuzAcheretTo30], other, &me.AcheretF, &me.NIKUY_AcheretF, &me.NET_AcheretF, &me.RATE_AcheretF, &me.MAS_AcheretF, false},
            {F.AcheretB2, &NF[KizuzAcheretOver30], other, &me.AcheretF, &me.NIKUY_AcheretF, &me.NET_AcheretF, &me.RATE_AcheretF, &me.MAS_AcheretF, false},
            {s.SumInflaF, &NF[KizuzInfla], 10, &me.InflaF, &me.NIKUY_InflaF, &me.NET_InflaF, &me.RATE_InflaF, &me.MAS_InflaF, false},
        },
        s.PtorPikadon, s.SumMasMeyuchad, s.SumNetMeyuchad);
    me.FMAS_TTL = s.SumMasMeyuchad;
    me.FSUM_TTL = s.SumNetMeyuchad;

    // ---- credits: each spouse's point credits rounded once, then the percentage credits ----
    s.SumZikuimM = rnd(z.ZIKUY_021M + z.ZIKUY_020M + z.ZIKUY_021AM + z.ZIKUY_025M + z.ZIKUY_020AM +
                       z.ZIKUY_028M + z.ZIKUY_027M + z.ZIKUY_029M + z.ZIKUY_026M + z.ZIKUY_023 +
                       z.ZIKUY_OleM + z.ZIKUY_224);
    s.SumZikuimF = rnd(z.ZIKUY_027F + z.ZIKUY_020F + z.ZIKUY_131 + z.ZIKUY_OleF + z.ZIKUY_324);
    // credit copies the typed amount to the page and sets the rate. It then gives PercentCredit
    // the page's credit field, the allowed amount HUTAR and the spouse's running total. rateOnly
    // does the same without the typed amount.
    auto credit = [](int32_t& paid, int32_t amount, int32_t& RATE, int32_t rate, int32_t& ZIKUY,
                     int32_t HUTAR, int32_t& total) {
        paid = amount;
        RATE = rate;
        PercentCredit(ZIKUY, rate, HUTAR, total);
    };
    auto rateOnly = [](int32_t& RATE, int32_t rate, int32_t& ZIKUY, int32_t HUTAR, int32_t& total) {
        RATE = rate;
        PercentCredit(ZIKUY, rate, HUTAR, total);
    };
    credit(z.N036, zi.N036, z.RATE_036, 25, z.ZIKUY_036, z.HUTAR_036, s.SumZikuimM);
    credit(z.N081, zi.N081, z.RATE_081, 25, z.ZIKUY_081, z.HUTAR_081, s.SumZikuimF);
    credit(z.N045, zi.N045, z.RATE_045, 35, z.ZIKUY_045, z.HUTAR_045, s.SumZikuimM);
    credit(z.N086, zi.N086, z.RATE_086, 35, z.ZIKUY_086, z.HUTAR_086, s.SumZikuimF);
    credit(z.N132, zi.N132, z.RATE_132, 35, z.ZIKUY_132, z.HUTAR_132, s.SumZikuimM);
    credit(z.N232, zi.N232, z.RATE_232, 35, z.ZIKUY_232, z.HUTAR_232, s.SumZikuimF);
    credit(z.N037, zi.N037, z.RATE_037, 35, z.ZIKUY_037, z.HUTAR_037, s.SumZikuimM);
    credit(z.N237, zi.N237, z.RATE_237, 35, z.ZIKUY_237, z.HUTAR_237, s.SumZikuimF);
    credit(z.N143, zi.N143, z.RATE_143, 30, z.ZIKUY_143, z.HUTAR_143, s.SumZikuimM);
    credit(z.N144, zi.N144, z.RATE_144, 30, z.ZIKUY_144, z.HUTAR_144, s.SumZikuimF);
    rateOnly(z.RATE_039, FrontierRate(zi.N039), z.ZIKUY_039, z.HUTAR_039, s.SumZikuimM);
    rateOnly(z.RATE_083, FrontierRate(zi.N083), z.ZIKUY_083, z.HUTAR_083, s.SumZikuimF);
    const int32_t second = FrontierSecondRate(k.YEARVARNEL());
    rateOnly(z.RATE_NOSAF_039, second, z.ZIKUY_NOSAF_039, z.HUTAR_NOSAF_039, s.SumZikuimM);
    rateOnly(z.RATE_NOSAF_083, second, z.ZIKUY_NOSAF_083, z.HUTAR_NOSAF_083, s.SumZikuimF);
    // Other credits are taken at their allowed amount, with no rate, and added straight to each
    // spouse's total.
    z.ZIKUY_AcherimM = z.HUTAR_AcherimM;
    s.SumZikuimM = add(s.SumZikuimM, z.ZIKUY_AcherimM);
    z.ZIKUY_AcherimF = z.HUTAR_AcherimF;
    s.SumZikuimF = add(s.SumZikuimF, z.ZIKUY_AcherimF);
    // The Negev rate is the typed value itself.
    rateOnly(z.RATE_NegevM, zi.NegevM, z.ZIKUY_NegevM, z.HUTAR_NegevM, s.SumZikuimM);
    rateOnly(z.RATE_NegevF, zi.NegevF, z.ZIKUY_NegevF, z.HUTAR_NegevF, s.SumZikuimF);
    credit(z.MishmarotM, y.N068, z.RATE_MishmarotM, 15, z.ZIKUY_MishmarotM, z.HUTAR_MishmarotM, s.SumZikuimM);
    credit(z.MishmarotF, y.N069, z.RATE_MishmarotF, 15, z.ZIKUY_MishmarotF, z.HUTAR_MishmarotF, s.SumZikuimF);

    // ---- payments page: copied as the page keeps them ----
    taxreturn::CopyPayments(ct, c_.in.Tashlumim);

    // ---- summary ----
    taxreturn::PassSummary(cm, ch, cn, h, me);

    // The levy on high income, in 2002 only.
    const taxreturn::LevyBases levy = taxreturn::HighIncomeLevyBases(cm, me, y, k.YEARVARNEL(), mode);
    cm.HetelM = taxreturn::mdlFunction::CalcHetel(levy.totalM, levy.exertionM);
    cm.HetelF = taxreturn::mdlFunction::CalcHetel(levy.totalF, levy.exertionF);

    // ---- tax due: never below the tax on rent, gambling and securities sales ----
    taxreturn::GrossTax(cm);
    const taxreturn::TaxDue dueM =
        taxreturn::TaxAfterCredits(cm.MasBrutoM, s.SumZikuimM, sum({me.MAS_222, me.MAS_225, me.MAS_227, me.MAS_256}));
    const taxreturn::TaxDue dueF = taxreturn::TaxAfterCredits(cm.MasBrutoF, s.SumZikuimF, 0);
    cm.MasMagiaM = dueM.MasMagia;
    cm.MasMagiaF = dueF.MasMagia;
    z.ZIKUY_ODEF_M = dueM.ZIKUY_ODEF;
    z.ZIKUY_ODEF_F = dueF.ZIKUY_ODEF;
    // From here on, the credit totals in s_ and on the credits page include ZIKUY_ODEF, which
    // TaxAfterCredits returns alongside the tax due.
    cm.ZikuimM = add(s.SumZikuimM, z.ZIKUY_ODEF_M);
    cm.ZikuimF = add(s.SumZikuimF, z.ZIKUY_ODEF_F);
    s.SumZikuimM = cm.ZikuimM;
    s.SumZikuimF = cm.ZikuimF;
    z.ZIKUY_TTL_M = s.SumZikuimM;
    z.ZIKUY_TTL_F = s.SumZikuimF;

    // ---- payments and balance ----
    taxreturn::Balance(cm, ct);

    // Interest and the two national-insurance estimates run last, on the finished pages; CalcRibit
    // is given a default-constructed date.
    CalcRibit(plat::Date{});
    CalcBLM();
    CalcBLF();
}

}  // namespace multiyear
