// Result page 4, tax by bracket: its rows, their placing on screen and its
// printout (section 3 of the printed computation). The rates are the year's
// constants, read each time.
#include "taxreturn/print/clsPrint.h"
#include "annual/results/pages/CHishuv.h"
#include "annual/results/pages/ResultPages.h"
#include "platform/value/value.h"

namespace annual {

namespace results {

namespace {

using V = CHishuvValues;

const HishuvRow kRows[] = {
    {&V::MSUM_1, &V::MMAS_1, &V::FSUM_1, &V::FMAS_1, "MSUM_1", "MMAS_1", "FSUM_1", "FMAS_1"},
    {&V::MSUM_2, &V::MMAS_2, &V::FSUM_2, &V::FMAS_2, "MSUM_2", "MMAS_2", "FSUM_2", "FMAS_2"},
    {&V::MSUM_3, &V::MMAS_3, &V::FSUM_3, &V::FMAS_3, "MSUM_3", "MMAS_3", "FSUM_3", "FMAS_3"},
    {&V::MSUM_4, &V::MMAS_4, &V::FSUM_4, &V::FMAS_4, "MSUM_4", "MMAS_4", "FSUM_4", "FMAS_4"},
    {&V::MSUM_5, &V::MMAS_5, &V::FSUM_5, &V::FMAS_5, "MSUM_5", "MMAS_5", "FSUM_5", "FMAS_5"},
    {&V::MSUM_6, &V::MMAS_6, &V::FSUM_6, &V::FMAS_6, "MSUM_6", "MMAS_6", "FSUM_6", "FMAS_6"},
    {&V::MSUM_7, &V::MMAS_7, &V::FSUM_7, &V::FMAS_7, "MSUM_7", "MMAS_7", "FSUM_7", "FMAS_7"},
};

double rateOf(const ConstVarnel& k, int n) {
    switch (n) {
    case 1: return k.RATE1();
    case 2: return k.RATE2();
    case 3: return k.RATE3();
    case 4: return k.RATE4();
    case 5: return k.RATE5();
    case 6: return k.RATE6();
    case 7: return k.RATE7();
    default: plat::raise(plat::ErrSubscript);
    }
}

int64_t bracketTest(const CHishuvValues& v, const HishuvRow& r) {
    return testSum({v.*r.fmas, v.*r.fsum, v.*r.mmas, v.*r.msum});
}

// The constants of the tax year a printout is made for.
ConstVarnel constantsOf(int32_t year) {
    if (year == 2019) return ConstVarnel(yearValues2019());
    if (year == 2018) return ConstVarnel(yearValues2018());
    plat::raise(plat::ErrInvalidCall, "No constants for the tax year " + std::to_string(year));
}

const char* const kIncome = "סכום ההכנסה";
const char* const kRate = "שיעור מס";
const char* const kTax = "סכום המס";

}  // namespace

std::span<const HishuvRow> hishuvRows() { return kRows; }

std::string bracketRateText(const ConstVarnel& k, int n) { return plat::format(rateOf(k, n), "#.00%"); }

Layout layoutHishuv(const CHishuvValues& v, const ConstVarnel& k) {
    RowPlacer p(kHishuvTop);
    for (int n = 1; n <= 7; ++n) {
        const HishuvRow& r = kRows[n - 1];
        const std::string shiurM = element("lblShiurM", n - 1), shiurF = element("lblShiurF", n - 1);
        if (bracketTest(v, r) != 0) {
            const std::string rate = bracketRateText(k, n);
            p.text(shiurM, rate);
            p.value({r.nameMmas, v.*r.mmas});
            p.value({r.nameMsum, v.*r.msum});
            p.text(shiurF, rate);
            p.value({r.nameFmas, v.*r.fmas});
            p.value({r.nameFsum, v.*r.fsum});
            p.add(kRowPitch);
        } else {
            for (std::string_view name : {std::string_view(shiurM), std::string_view(r.nameMmas),
                                          std::string_view(r.nameMsum), std::string_view(shiurF),
                                          std::string_view(r.nameFmas), std::string_view(r.nameFsum)})
                p.hide(name);
        }
    }
    p.add(50);
    p.rules({"lnSum(0)", "lnSum(1)", "lnSum(2)", "lnSum(3)"});
    p.add(100);
    p.caption("lblSum");
    p.value({"MMAS_TTL", v.MMAS_TTL});
    p.value({"MSUM_TTL", v.MSUM_TTL});
    p.value({"FMAS_TTL", v.FMAS_TTL});
    p.value({"FSUM_TTL", v.FSUM_TTL});
    p.add(300);
    p.rules({"lnSum(4)", "lnSum(5)", "lnSum(6)", "lnSum(7)"});
    return p.take();
}

}  // namespace results

void CHishuv::PrintScreen(clsPrint& P) {
    using namespace results;
    if (MSUM_TTL == 0 && FSUM_TTL == 0) {
        SkipEmptyPage(P);
        return;
    }
    const ConstVarnel k = constantsOf(P.heading().year);
    PrintTitle(P, "3. מס מגיע על הכנסות בשיעור רגיל");

    P.PrintString(18, kRegisteredHead, true);
    P.PrintString(58, kSpouseHead, true);
    P.NextLine(1);

    Underline(P, true);
    for (int col : {10, 50}) {
        P.PrintString(col, kIncome, true);
        P.PrintString(col + 10, kRate, true);
        P.PrintString(col + 20, kTax, true);
    }
    Underline(P, false);
    P.NextLine(1);

    for (int n = 1; n <= 7; ++n) {
        const HishuvRow& r = hishuvRows()[static_cast<size_t>(n - 1)];
        if (bracketTest(*this, r) == 0) continue;
        const std::string rate = bracketRateText(k, n);
        P.PrintString(10, Sum(this->*r.msum), false);
        P.PrintString(20, rate, false);
        P.PrintString(30, Sum(this->*r.mmas), false);
        P.PrintString(50, Sum(this->*r.fsum), false);
        P.PrintString(60, rate, false);
        P.PrintString(70, Sum(this->*r.fmas), false);
        P.NextLine(1);
    }

    PrintRules(P, {{10, 20}, {30, 40}, {50, 60}, {70, 80}}, 1);
    P.NextLine(0.5);
    P.PrintString(5, "סה\"כ", true);
    P.PrintString(10, Sum(MSUM_TTL), true);
    P.PrintString(30, Sum(MMAS_TTL), true);
    P.PrintString(50, Sum(FSUM_TTL), true);
    P.PrintString(70, Sum(FMAS_TTL), true);
    P.NextLine(1);
    PrintRules(P, {{10, 20}, {30, 40}, {50, 60}, {70, 80}}, 2);
}

}  // namespace annual
