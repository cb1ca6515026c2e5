// The final stage of a computation pass: the window caption, the totals of the
// income and deduction pages, the tax by brackets, the exemption of interest
// and the tax at special rates, the credits, the payments, the summary with
// the tax due and the balance; then the interest and linkage of the balance to
// today and the national-insurance estimate.
#include <string>

#include "annual/calc/calc_internal.h"
#include "taxreturn/pages/mdlFunction.h"
#include "taxreturn/calc/FinalStage.h"
#include "taxreturn/calc/Payments.h"
#include "taxreturn/calc/Summary.h"

namespace annual {

namespace {

// Aged n at the end of the tax year: the birth date is given and the tax year
// less its year is at least n.
bool aged(plat::Date birth, int32_t year, int n) {
    // Counts by calendar year only: for tax year 2019 anyone born in 1954, on any day, is 65, and
    // anyone born in 1955 is not. An unset birth date never counts as aged, whatever year it would
    // give.
    return calc::isSet(birth) && year - plat::Year(birth) >= n;
}

}  // namespace

// Builds the caption from the tax year, the registered spouse's first and last names and the title
// of the current mode. Modes 0 and 1 share one title.
void mdlCalc::setCaption() {
    static constexpr const char* kTitles[] = {"חישוב יחיד", "חישוב יחיד", "חישוב נפרד",
                                              "חישוב נפרד רכוש", "חישוב מאוחד"};
    const int32_t mode = s_.CalcMode;
    // A mode outside 0 to 4 gives an empty title rather than reading past the end of the table.
    const std::string title = (mode >= 0 && mode <= 4) ? kTitles[mode] : "";
    const auto& p = c_.in.Pratim;
    const std::string caption = "ג.ט.ק. " + std::to_string(c_.k.YEARVARNEL()) + " - " +
                                p.FirstNameM + " " + p.LastNameM + " - " + title;
    // Tests and other callers that leave the callback empty get no caption, and the rest of the
    // pass is unaffected.
    if (c_.setCaption) c_.setCaption(caption);
}

// Reads what the earlier stages of the pass left in s_ and on the result pages, such as the
// bracket sums MSUM_ and FSUM_, the allowed credit bases HUTAR_ and the special-rate sums. It
// fills the pages section by section, so the later sections read totals that the earlier ones have
// just written.
void mdlCalc::CalcMas() {
    const auto& k = c_.k;
    const auto& y = c_.in.Yegia;
    const auto& ni = c_.in.Nikuim;
    const auto& zi = c_.in.Zikuim;
    const auto& ti = c_.in.Tashlumim;
    const auto& p = c_.in.Pratim;
    auto& ch = c_.out.Hachnasot();
    auto& cn = c_.out.Nikuim();
    auto& hi = c_.out.Hishuv();
    auto& me = c_.out.Meyuchad();
    auto& cz = c_.out.Zikuim();
    auto& ct = c_.out.Tashlumim();
    auto& cm = c_.out.Main();
    auto& s = s_;
    const int32_t mode = s.CalcMode;

    // 1. The caption of the main window.
    setCaption();

    // 2. Incomes at regular rates.
    ch.N150 = y.N150;
    ch.N250 = y.N250;
    ch.N158 = y.N158;
    ch.N068 = y.N068;
    ch.N258 = y.N258;
    ch.N358 = y.N358;
    ch.N120 = y.N120;
    ch.YegiaM = y.YegiaM;
    ch.N170 = y.N170;
    ch.N270 = y.N270;
    ch.N172 = y.N172;
    ch.N069 = y.N069;
    ch.N272 = y.N272;
    ch.N372 = y.N372;
    ch.N220 = y.N220;
    ch.YegiaF = y.YegiaF;
    // Besides the lines copied above, both totals take the page's own fields (N201, N214A,
    // AcheretMB1, RealiM, ...) as they stand. RegularTotalsByMode runs only after both totals are
    // set.
    ch.TTLM = sum({ch.N150, ch.N250, ch.N158, ch.N068, ch.N258, ch.N358, ch.N120, ch.YegiaM,
                   ch.N201, ch.N202, ch.N204, ch.N205, ch.N214A, ch.N213A, ch.AcheretMB1,
                   ch.RealiM});
    ch.TTLF = sum({ch.N170, ch.N270, ch.N172, ch.N069, ch.N272, ch.N372, ch.N220, ch.YegiaF,
                   ch.N301, ch.N302, ch.N304, ch.N305, ch.N314A, ch.N313A, ch.AcheretFB1,
                   ch.RealiF});
    taxreturn::RegularTotalsByMode(ch, y, mode);

    // 3. Allowed deductions: claimed and allowed columns, then the totals.
    cn.N136S = ni.N136;
    // Both typed lines, 112 and 206, make up the one claimed column; the spouse's 113 and 207 do
    // the same below.
    cn.N112S = add(ni.N112, ni.N206);
    cn.N135S = ni.N135;
    cn.N030S = ni.N030;
    cn.N005S = ni.N005;
    cn.N116S = ni.N116;
    cn.N118S = ni.N118;
    cn.N136H = s.Hutar136;
    cn.N135H = s.Hutar135;
    cn.N030H = s.Hutar030;
    cn.N005H = s.Hutar005;
    cn.N116H = s.Hutar116;
    cn.N118H = s.Hutar118;
    cn.N137S = ni.N137;
    cn.N113S = add(ni.N113, ni.N207);
    cn.N180S = ni.N180;
    cn.N089S = ni.N089;
    cn.N006S = ni.N006;
    cn.N117S = ni.N117;
    cn.N119S = ni.N119;
    cn.N137H = s.Hutar137;
    cn.N180H = s.Hutar180;
    cn.N089H = s.Hutar089;
    cn.N006H = s.Hutar006;
    cn.N117H = s.Hutar117;
    cn.N119H = s.Hutar119;
    cn.TTLM1 = sum({cn.N136H, cn.N112H, cn.N135H, cn.N030H, cn.N005H, cn.N116H, cn.N118H});
    cn.TTLF1 = sum({cn.N137H, cn.N113H, cn.N180H, cn.N089H, cn.N006H, cn.N117H, cn.N119H});
    cn.TTLM3 = add(s.KizuzRechushM, s.KizuzYegiaM);
    cn.TTLF3 = add(s.KizuzRechushF, s.KizuzYegiaF);
    cn.TTLM0 = s.NikuyYitraM;
    cn.TTLF0 = s.NikuyYitraF;
    // Net deductions are the allowed ones, less what the set-off used and less the leftover
    // deduction. For example, 10,000 allowed, 3,000 set off and 2,000 left over give 5,000.
    cn.TTLM2 = sum({cn.TTLM1, -int64_t{cn.TTLM3}, -int64_t{cn.TTLM0}});
    cn.TTLF2 = sum({cn.TTLF1, -int64_t{cn.TTLF3}, -int64_t{cn.TTLF0}});

    // 4. Tax by brackets: each bracket rounded on its own.
    hi.MMAS_1 = rnd(hi.MSUM_1 * k.RATE1());
    hi.MMAS_2 = rnd(hi.MSUM_2 * k.RATE2());
    hi.MMAS_3 = rnd(hi.MSUM_3 * k.RATE3());
    hi.MMAS_4 = rnd(hi.MSUM_4 * k.RATE4());
    hi.MMAS_5 = rnd(hi.MSUM_5 * k.RATE5());
    hi.MMAS_6 = rnd(hi.MSUM_6 * k.RATE6());
    hi.MMAS_7 = rnd(hi.MSUM_7 * k.RATE7());
    hi.FMAS_1 = rnd(hi.FSUM_1 * k.RATE1());
    hi.FMAS_2 = rnd(hi.FSUM_2 * k.RATE2());
    hi.FMAS_3 = rnd(hi.FSUM_3 * k.RATE3());
    hi.FMAS_4 = rnd(hi.FSUM_4 * k.RATE4());
    hi.FMAS_5 = rnd(hi.FSUM_5 * k.RATE5());
    hi.FMAS_6 = rnd(hi.FSUM_6 * k.RATE6());
    hi.FMAS_7 = rnd(hi.FSUM_7 * k.RATE7());
    hi.MSUM_TTL = sum({hi.MSUM_1, hi.MSUM_2, hi.MSUM_3, hi.MSUM_4, hi.MSUM_5, hi.MSUM_6, hi.MSUM_7});
    hi.MMAS_TTL = sum({hi.MMAS_1, hi.MMAS_2, hi.MMAS_3, hi.MMAS_4, hi.MMAS_5, hi.MMAS_6, hi.MMAS_7});
    hi.FSUM_TTL = sum({hi.FSUM_1, hi.FSUM_2, hi.FSUM_3, hi.FSUM_4, hi.FSUM_5, hi.FSUM_6, hi.FSUM_7});
    hi.FMAS_TTL = sum({hi.FMAS_1, hi.FMAS_2, hi.FMAS_3, hi.FMAS_4, hi.FMAS_5, hi.FMAS_6, hi.FMAS_7});

    // 5. The exempt part of the couple's interest income.
    {
        // The exemption starts at zero, so a joint income above the threshold plus the full
        // exemption leaves none. With a threshold of 100,000 and an exemption of 10,000, for
        // example, a joint income of 104,000 leaves 6,000.
        const int32_t year = k.YEARVARNEL();
        const int32_t joint = add(s.TotalIncomeM, s.TotalIncomeF);
        s.PtorRibitLeft = 0;
        if (joint <= k.HACHNASA_NEMUCHA()) {
            s.PtorRibitLeft = k.PTOR_RIBIT_NEMUCHA();
        } else if (joint <= add(k.HACHNASA_NEMUCHA(), k.PTOR_RIBIT_NEMUCHA())) {
            // One shekel less for every shekel of joint income above the threshold.
            s.PtorRibitLeft = sub(k.PTOR_RIBIT_NEMUCHA(), sub(joint, k.HACHNASA_NEMUCHA()));
        }
        // The age addition is added even when the income test above left nothing. Both spouses
        // aged 65 take the larger addition instead of the smaller one twice.
        const bool m65 = aged(p.BirthDateM, year, 65);
        const bool f65 = aged(p.BirthDateF, year, 65);
        if (m65 && f65)
            s.PtorRibitLeft = add(s.PtorRibitLeft, k.NIKUY_RIBIT_MUGDAL());
        else if (m65 || f65)
            s.PtorRibitLeft = add(s.PtorRibitLeft, k.NIKUY_RIBIT());

        // These are the three interest lines of each spouse, the same rows that are flagged as
        // interest below.
        const int32_t interestM = sum({s.Sum217, s.Sum226, s.Sum242});
        const int32_t interestF = sum({s.Sum317, s.Sum326, s.Sum342});
        int32_t T = add(interestM, interestF);
        // The test uses the larger of the two spouses' incomes apart from interest.
        const int32_t L =
            calc::maxL(sub(s.TotalIncomeM, interestM), sub(s.TotalIncomeF, interestF));
        // A woman qualifies from 60 and a man from 65. When the registered spouse is female, M is
        // the woman and F is the man, so the ages swap sides.
        const bool pensionAge = p.isFemale
                                    ? (aged(p.BirthDateM, year, 60) || f65)
                                    : (m65 || aged(p.BirthDateF, year, 60));
        // The interest that counts is capped at the room left under the pension ceiling. With a
        // room of 5,000 and interest of 8,000, for example, T becomes 5,000 and 1,750 is added to
        // the exemption.
        if (L <= k.KIZVA_MEZAKA() && pensionAge) {
            const int32_t room = sub(k.KIZVA_MEZAKA(), L);
            if (room < T) T = room;
            s.PtorRibitLeft = rnd(T * 0.35 + s.PtorRibitLeft);
        }
    }

    // 6. The special-rate rows, the registered spouse's first. A row without
    // income is skipped and keeps its members; interest rows use up the exemption.
    using Row = taxreturn::SpecialRateRow;
    // One rate, typed on the property page, serves both "other" rows of each spouse.
    const int32_t otherRate = c_.in.Rechush.AcheretRate;
    const auto doRows = [&](std::initializer_list<Row> rows) {
        taxreturn::SpecialRateRows(rows, s.PtorRibitLeft, s.MeyuchadMasSum, s.MeyuchadNetSum);
    };
    // The accumulators are zeroed before each spouse's rows so that each spouse gets separate
    // totals. PtorRibitLeft is not reset between the two calls, so the spouse's interest rows get
    // only what the registered spouse's rows left.
    s.MeyuchadMasSum = 0;
    s.MeyuchadNetSum = 0;
    doRows({
        {s.Sum214B, &s.Net214B, 40, &me.N214B, &me.NIKUY_214B, &me.NET_214B, &me.RATE_214B, &me.MAS_214B, false},
        {s.Sum211, &s.Net211, 15, &me.N211, &me.NIKUY_211, &me.NET_211, &me.RATE_211, &me.MAS_211, false},
        {s.Sum228, &s.Net228, 20, &me.N228, &me.NIKUY_228, &me.NET_228, &me.RATE_228, &me.MAS_228, false},
        {s.Sum257, &s.Net257, 25, &me.N257, &me.NIKUY_257, &me.NET_257, &me.RATE_257, &me.MAS_257, false},
        {s.Sum241, &s.Net241, 25, &me.N241, &me.NIKUY_241, &me.NET_241, &me.RATE_241, &me.MAS_241, false},
        {s.Sum212, &s.Net212, 30, &me.N212, &me.NIKUY_212, &me.NET_212, &me.RATE_212, &me.MAS_212, false},
        {s.Sum213B, &s.Net213B, 35, &me.N213B, &me.NIKUY_213B, &me.NET_213B, &me.RATE_213B, &me.MAS_213B, false},
        {s.Sum217, &s.Net217, 15, &me.N217, &me.NIKUY_217, &me.NET_217, &me.RATE_217, &me.MAS_217, true},
        {s.Sum226, &s.Net226, 20, &me.N226, &me.NIKUY_226, &me.NET_226, &me.RATE_226, &me.MAS_226, true},
        {s.Sum242, &s.Net242, 25, &me.N242, &me.NIKUY_242, &me.NET_242, &me.RATE_242, &me.MAS_242, true},
        {s.Sum222, nullptr, 10, nullptr, nullptr, &me.NET_222, &me.RATE_222, &me.MAS_222, false},
        {s.Sum225, nullptr, 15, nullptr, nullptr, &me.NET_225, &me.RATE_225, &me.MAS_225, false},
        {s.Sum227, nullptr, 25, nullptr, nullptr, &me.NET_227, &me.RATE_227, &me.MAS_227, false},
        {s.SumAcheretMLow, &s.NetAcheretMLow, otherRate, &me.AcheretM, &me.NIKUY_AcheretM, &me.NET_AcheretM, &me.RATE_AcheretM, &me.MAS_AcheretM, false},
        {s.SumAcheretMB, &s.NetAcheretMB, otherRate, &me.AcheretM, &me.NIKUY_AcheretM, &me.NET_AcheretM, &me.RATE_AcheretM, &me.MAS_AcheretM, false},
        {s.SumInflaM, &s.NetInflaM, 10, &me.InflaM, &me.NIKUY_InflaM, &me.NET_InflaM, &me.RATE_InflaM, &me.MAS_InflaM, false},
    });
    // The registered spouse's totals are saved before the accumulators are cleared for the spouse.
    me.MMAS_TTL = s.MeyuchadMasSum;
    me.MSUM_TTL = s.MeyuchadNetSum;
    s.MeyuchadMasSum = 0;
    s.MeyuchadNetSum = 0;
    doRows({
        {s.Sum314B, &s.Net314B, 40, &me.N314B, &me.NIKUY_314B, &me.NET_314B, &me.RATE_314B, &me.MAS_314B, false},
        {s.Sum311, &s.Net311, 15, &me.N311, &me.NIKUY_311, &me.NET_311, &me.RATE_311, &me.MAS_311, false},
        {s.Sum328, &s.Net328, 20, &me.N328, &me.NIKUY_328, &me.NET_328, &me.RATE_328, &me.MAS_328, false},
        {s.Sum357, &s.Net357, 25, &me.N357, &me.NIKUY_357, &me.NET_357, &me.RATE_357, &me.MAS_357, false},
        {s.Sum341, &s.Net341, 25, &me.N341, &me.NIKUY_341, &me.NET_341, &me.RATE_341, &me.MAS_341, false},
        {s.Sum312, &s.Net312, 30, &me.N312, &me.NIKUY_312, &me.NET_312, &me.RATE_312, &me.MAS_312, false},
        {s.Sum313B, &s.Net313B, 35, &me.N313B, &me.NIKUY_313B, &me.NET_313B, &me.RATE_313B, &me.MAS_313B, false},
        {s.Sum317, &s.Net317, 15, &me.N317, &me.NIKUY_317, &me.NET_317, &me.RATE_317, &me.MAS_317, true},
        {s.Sum326, &s.Net326, 20, &me.N326, &me.NIKUY_326, &me.NET_326, &me.RATE_326, &me.MAS_326, true},
        {s.Sum342, &s.Net342, 25, &me.N342, &me.NIKUY_342, &me.NET_342, &me.RATE_342, &me.MAS_342, true},
        {s.SumAcheretFLow, &s.NetAcheretFLow, otherRate, &me.AcheretF, &me.NIKUY_AcheretF, &me.NET_AcheretF, &me.RATE_AcheretF, &me.MAS_AcheretF, false},
        {s.SumAcheretFB, &s.NetAcheretFB, otherRate, &me.AcheretF, &me.NIKUY_AcheretF, &me.NET_AcheretF, &me.RATE_AcheretF, &me.MAS_AcheretF, false},
        {s.SumInflaF, &s.NetInflaF, 10, &me.InflaF, &me.NIKUY_InflaF, &me.NET_InflaF, &me.RATE_InflaF, &me.MAS_InflaF, false},
    });
    me.FMAS_TTL = s.MeyuchadMasSum;
    me.FSUM_TTL = s.MeyuchadNetSum;

    // 7. Credits: the credit points summed unrounded and rounded once, then
    // the credits at rates on their allowed bases.
    s.ZikuimSumM = rnd(cz.ZIKUY_020M + cz.ZIKUY_021M + cz.ZIKUY_021AM + cz.ZIKUY_025M +
                       cz.ZIKUY_020AM + cz.ZIKUY_028M + cz.ZIKUY_260M + cz.ZIKUY_029M +
                       cz.ZIKUY_026M + cz.ZIKUY_023 + cz.ZIKUY_OleM + cz.ZIKUY_224 +
                       cz.ZIKUY_181);
    s.ZikuimSumF = rnd(cz.ZIKUY_020F + cz.ZIKUY_260F + cz.ZIKUY_129 + cz.ZIKUY_131 +
                       cz.ZIKUY_OleF + cz.ZIKUY_324 + cz.ZIKUY_182);
    // Each call works on its allowed base at the given rate, with that spouse's running credit sum
    // passed by reference. Calling it after the point sums are set keeps those sums in the total.
    const auto credit = [](int32_t& ZIKUY, int32_t rate, int32_t base, int32_t& total) {
        taxreturn::PercentCredit(ZIKUY, rate, base, total);
    };
    cz.N036 = zi.N036;
    cz.RATE_036 = 25;
    credit(cz.ZIKUY_036, cz.RATE_036, cz.HUTAR_036, s.ZikuimSumM);
    cz.N081 = zi.N081;
    cz.RATE_081 = 25;
    credit(cz.ZIKUY_081, cz.RATE_081, cz.HUTAR_081, s.ZikuimSumF);
    cz.N045 = sum({zi.N045, zi.N268, zi.N140});
    cz.RATE_045 = 35;
    credit(cz.ZIKUY_045, cz.RATE_045, cz.HUTAR_045, s.ZikuimSumM);
    cz.N086 = sum({zi.N086, zi.N269, zi.N240});
    cz.RATE_086 = 35;
    credit(cz.ZIKUY_086, cz.RATE_086, cz.HUTAR_086, s.ZikuimSumF);
    cz.N132 = zi.N132;
    cz.RATE_132 = 35;
    credit(cz.ZIKUY_132, cz.RATE_132, cz.HUTAR_132, s.ZikuimSumM);
    cz.N232 = zi.N232;
    cz.RATE_232 = 35;
    credit(cz.ZIKUY_232, cz.RATE_232, cz.HUTAR_232, s.ZikuimSumF);
    cz.N037 = zi.N037;
    cz.RATE_037 = 35;
    credit(cz.ZIKUY_037, cz.RATE_037, cz.HUTAR_037, s.ZikuimSumM);
    cz.N237 = zi.N237;
    cz.RATE_237 = 35;
    credit(cz.ZIKUY_237, cz.RATE_237, cz.HUTAR_237, s.ZikuimSumF);
    cz.N143 = zi.N143;
    cz.RATE_143 = 30;
    credit(cz.ZIKUY_143, cz.RATE_143, cz.HUTAR_143, s.ZikuimSumM);
    cz.N144 = zi.N144;
    cz.RATE_144 = 30;
    credit(cz.ZIKUY_144, cz.RATE_144, cz.HUTAR_144, s.ZikuimSumF);
    // Unlike the rows above, the settlement credits keep the rate already on the page rather than
    // a fixed one set here.
    credit(cz.ZIKUY_093, cz.RATE_093, cz.HUTAR_093, s.ZikuimSumM);
    credit(cz.ZIKUY_193, cz.RATE_193, cz.HUTAR_193, s.ZikuimSumF);
    // Other credits enter at their allowed amount, without a rate.
    cz.ZIKUY_AcherimM = cz.HUTAR_AcherimM;
    s.ZikuimSumM = add(s.ZikuimSumM, cz.ZIKUY_AcherimM);
    cz.ZIKUY_AcherimF = cz.HUTAR_AcherimF;
    s.ZikuimSumF = add(s.ZikuimSumF, cz.ZIKUY_AcherimF);
    // Only the typed shift pay is shown, while the credit is 15 % of the allowed base.
    cz.MishmarotM = y.N068;
    cz.RATE_MishmarotM = 15;
    credit(cz.ZIKUY_MishmarotM, cz.RATE_MishmarotM, cz.HUTAR_MishmarotM, s.ZikuimSumM);
    cz.MishmarotF = y.N069;
    cz.RATE_MishmarotF = 15;
    credit(cz.ZIKUY_MishmarotF, cz.RATE_MishmarotF, cz.HUTAR_MishmarotF, s.ZikuimSumF);

    // 8. The payments on account as typed.
    taxreturn::CopyPayments(ct, ti);

    // 9. The summary and the balance.
    taxreturn::PassSummary(cm, ch, cn, hi, me);

    // The levy on high incomes existed in 2002 only.
    const taxreturn::LevyBases levy = taxreturn::HighIncomeLevyBases(cm, me, y, k.YEARVARNEL(), mode);
    // Each spouse's levy is worked out on the bases HighIncomeLevyBases returned for the year and
    // mode.
    cm.HetelM = mdlFunction::CalcHetel(levy.totalM, levy.exertionM);
    cm.HetelF = mdlFunction::CalcHetel(levy.totalF, levy.exertionF);

    taxreturn::GrossTax(cm);
    cm.ZikuimM = s.ZikuimSumM;
    cm.ZikuimF = s.ZikuimSumF;
    // Credits never reduce the tax on rent, rent from abroad and prizes.
    const int32_t floorM = sum({me.MAS_222, me.MAS_225, me.MAS_227});
    // Both results are taken from the full credits, before the surplus below reduces cm.ZikuimM
    // and cm.ZikuimF, so this order must stay.
    const taxreturn::TaxDue dueM = taxreturn::TaxAfterCredits(cm.MasBrutoM, cm.ZikuimM, floorM);
    const taxreturn::TaxDue dueF = taxreturn::TaxAfterCredits(cm.MasBrutoF, cm.ZikuimF, 0);
    cm.MasMagiaM = dueM.MasMagia;
    cm.MasMagiaF = dueF.MasMagia;
    // Surplus credits: 0, or minus the credits that the tax did not absorb.
    cz.ZIKUY_ODEF_M = dueM.ZIKUY_ODEF;
    cz.ZIKUY_ODEF_F = dueF.ZIKUY_ODEF;
    // Adding the non-positive surplus leaves the credits actually used. For example, tax of 4,000
    // against credits of 6,000 gives a surplus of -2,000 and a total of 4,000.
    s.ZikuimSumM = add(s.ZikuimSumM, cz.ZIKUY_ODEF_M);
    s.ZikuimSumF = add(s.ZikuimSumF, cz.ZIKUY_ODEF_F);
    cz.ZIKUY_TTL_M = s.ZikuimSumM;
    cz.ZIKUY_TTL_F = s.ZikuimSumF;
    cm.ZikuimM = add(cm.ZikuimM, cz.ZIKUY_ODEF_M);
    cm.ZikuimF = add(cm.ZikuimF, cz.ZIKUY_ODEF_F);
    // The balance is taken once the tax due and the copied payments are both on the pages.
    taxreturn::Balance(cm, ct);

    // 10. Interest and linkage to today, then the national-insurance estimate.
    CalcRibit(plat::Date());
    // The estimate runs last, on the deposit deductions and the lines of this pass, registered
    // spouse first.
    CalcBLM();
    CalcBLF();
}

}  // namespace annual
