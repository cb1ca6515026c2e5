// Result page 6, the tax credits: its rows, their placing on screen and its
// printout (section 5 of the printed computation). The credit-point rows show
// the value of a point in the tax year, the points and their credit; the
// percentage rows the base, the part allowed, the rate and the credit. A row
// appears only when it holds something, and the rows below it close up.
#include <string>

#include "multiyear/results/CZikuim.h"
#include "multiyear/results/ResultPages.h"
#include "platform/value/value.h"
#include "taxreturn/pages/mdlFunction.h"
#include "taxreturn/print/clsPrint.h"

namespace multiyear {

namespace results {

namespace {

using V = CZikuimValues;

#define MULTIYEAR_POINTS(cap, printCap, m, f)                                                                    \
    {cap, printCap, &V::NEKUDA_##m, &V::ZIKUY_##m, &V::NEKUDA_##f, &V::ZIKUY_##f, "NEKUDA_" #m, "ZIKUY_" #m, \
     "NEKUDA_" #f, "ZIKUY_" #f}
#define MULTIYEAR_POINTS_M(cap, m) \
    {cap, cap, &V::NEKUDA_##m, &V::ZIKUY_##m, nullptr, nullptr, "NEKUDA_" #m, "ZIKUY_" #m, nullptr, nullptr}

const ZikuimPointRow kPointRows[] = {
    MULTIYEAR_POINTS("40. תושב ונסיעה", "40.תושב ונסיעה", 020M, 020F),
    MULTIYEAR_POINTS_M("41. בן זוג", 021M),
    MULTIYEAR_POINTS_M("42. בן זוג עובד", 021AM),
    MULTIYEAR_POINTS_M("42. בן זוג עוזר", 025M),
    {"   . נער", "  . נער", &V::NEKUDA_020AM, &V::ZIKUY_020AM, nullptr, nullptr, "NEKUDA_020AM", "ZIKUY_020AM",
     nullptr, nullptr},
    MULTIYEAR_POINTS_M("43. מזונות", 028M),
    MULTIYEAR_POINTS("44. ילדים", "44. ילדים", 027M, 027F),
    MULTIYEAR_POINTS_M("45. לא סמוכים", 029M),
    MULTIYEAR_POINTS_M("46. חד הורית", 026M),
    MULTIYEAR_POINTS("47. נטולי יכולת", "47. נטולי יכולת", 023, 131),
    MULTIYEAR_POINTS("48. עולה חדש", "48. עולה חדש", OleM, OleF),
    MULTIYEAR_POINTS("49. חייל משוחרר", "49. חייל משוחרר", 224, 324),
};
#undef MULTIYEAR_POINTS
#undef MULTIYEAR_POINTS_M

#define MULTIYEAR_PERCENT(cap, bm, m, bf, f)                                                                      \
    {cap, cap, &V::bm, &V::HUTAR_##m, &V::RATE_##m, &V::ZIKUY_##m, &V::bf, &V::HUTAR_##f, &V::RATE_##f,          \
     &V::ZIKUY_##f, #bm, "HUTAR_" #m, "RATE_" #m, "ZIKUY_" #m, #bf, "HUTAR_" #f, "RATE_" #f, "ZIKUY_" #f}

const ZikuimPercentRow kPercentRows[] = {
    MULTIYEAR_PERCENT("50. ביטוח חיים", N036, 036, N081, 081),
    MULTIYEAR_PERCENT("51. פנסיה מקיפה", N045, 045, N086, 086),
    MULTIYEAR_PERCENT("52. קרוב במוסד", N132, 132, N232, 232),
    MULTIYEAR_PERCENT("53. תרומות", N037, 037, N237, 237),
    MULTIYEAR_PERCENT("54. הנצחת חייל", N143, 143, N144, 144),
    MULTIYEAR_PERCENT("55. תושב ספר", N039, 039, N083, 083),
    // The second tier of the frontier settlement: a further allowed amount, no base.
    {"55. תושב ספר", "55. תושב ספר", nullptr, &V::HUTAR_NOSAF_039, &V::RATE_NOSAF_039, &V::ZIKUY_NOSAF_039, nullptr,
     &V::HUTAR_NOSAF_083, &V::RATE_NOSAF_083, &V::ZIKUY_NOSAF_083, nullptr, "HUTAR_NOSAF_039", "RATE_NOSAF_039",
     "ZIKUY_NOSAF_039", nullptr, "HUTAR_NOSAF_083", "RATE_NOSAF_083", "ZIKUY_NOSAF_083"},
    MULTIYEAR_PERCENT("56. תושב נגב", NegevM, NegevM, NegevF, NegevF),
    // Others: no rate label on screen; the rate (never set) is printed.
    {"57. אחרים", "57. אחרים", &V::AcherimM, &V::HUTAR_AcherimM, &V::RATE_AcherimM, &V::ZIKUY_AcherimM, &V::AcherimF,
     &V::HUTAR_AcherimF, &V::RATE_AcherimF, &V::ZIKUY_AcherimF, "AcherimM", "HUTAR_AcherimM", nullptr,
     "ZIKUY_AcherimM", "AcherimF", "HUTAR_AcherimF", nullptr, "ZIKUY_AcherimF"},
    MULTIYEAR_PERCENT("4. משמרות", MishmarotM, MishmarotM, MishmarotF, MishmarotF),
};
#undef MULTIYEAR_PERCENT

// Points with two decimals ("2.25"), the value of a point and credits in whole shekels.
std::string points(double v) { return taxreturn::mdlFunction::FormatSum(v, 2); }
std::string credit(double v) { return taxreturn::mdlFunction::FormatSum(v, 0); }

int32_t valueOf(const CZikuimValues& v, CreditsMember m) { return m ? v.*m : 0; }

}  // namespace

std::span<const ZikuimPointRow> zikuimPointRows() { return kPointRows; }
std::span<const ZikuimPercentRow> zikuimPercentRows() { return kPercentRows; }

// The point rows test the credits (in double precision), never the points.
bool shown(const CZikuimValues& v, const ZikuimPointRow& r) {
    return r.creditF ? v.*r.creditM + v.*r.creditF != 0 : v.*r.creditM != 0;
}

// The percentage rows test the bases and the allowed amounts, never the rate or credit.
bool shown(const CZikuimValues& v, const ZikuimPercentRow& r) {
    return testSum({valueOf(v, r.baseM), v.*r.allowedM, valueOf(v, r.baseF), v.*r.allowedF}) != 0;
}

Layout layoutZikuim(const CZikuimValues& v, int32_t nekuda) {
    RowPlacer p(kZikuimTop);
    const std::string pointValue = credit(nekuda);
    int i = 0;
    for (const ZikuimPointRow& r : kPointRows) {
        const std::string det = element("lblDet", i), valueM = element("NEKUDAM", i), xM = element("lblXM", i),
                          eM = element("lblEM", i), valueF = element("NEKUDAF", i), xF = element("lblXF", i),
                          eF = element("lblEF", i);
        if (shown(v, r)) {
            p.caption(det);
            p.text(valueM, pointValue);
            p.caption(xM);
            p.text(r.namePointsM, points(v.*r.pointsM));
            p.caption(eM);
            p.text(r.nameCreditM, credit(v.*r.creditM));
            if (r.creditF) {
                p.text(valueF, pointValue);
                p.caption(xF);
                p.text(r.namePointsF, points(v.*r.pointsF));
                p.caption(eF);
                p.text(r.nameCreditF, credit(v.*r.creditF));
            }
            p.add(kRowPitch);
        } else {
            for (const std::string& n : {det, valueM, xM, std::string(r.namePointsM), eM, std::string(r.nameCreditM)})
                p.hide(n);
            if (r.creditF)
                for (const std::string& n :
                     {valueF, xF, std::string(r.namePointsF), eF, std::string(r.nameCreditF)})
                    p.hide(n);
        }
        ++i;
    }

    // The column heads of the percentage rows, 350 twips from either side.
    p.add(350);
    for (int h = 0; h <= 5; ++h) p.caption(element("lblHead", h));
    p.add(350);

    for (const ZikuimPercentRow& r : kPercentRows) {
        const std::string det = element("lblDet", i);
        const char* names[] = {r.nameBaseM, r.nameAllowedM, r.nameRateM, r.nameCreditM,
                               r.nameBaseF, r.nameAllowedF, r.nameRateF, r.nameCreditF};
        const CreditsMember members[] = {r.baseM, r.allowedM, r.rateM, r.creditM,
                                         r.baseF, r.allowedF, r.rateF, r.creditF};
        if (shown(v, r)) {
            p.caption(det);
            for (int c = 0; c < 8; ++c)
                if (names[c]) p.value({names[c], v.*members[c]});
            p.add(kRowPitch);
        } else {
            p.hide(det);
            for (const char* n : names)
                if (n) p.hide(n);
        }
        ++i;
    }

    p.row({element("lblDet", kZikuimExcessDet)}, {{"ZIKUY_ODEF_M", v.ZIKUY_ODEF_M}, {"ZIKUY_ODEF_F", v.ZIKUY_ODEF_F}},
          testSum({v.ZIKUY_ODEF_M, v.ZIKUY_ODEF_F}));

    p.add(50);
    p.rules({"lnSum(0)", "lnSum(1)"});
    p.add(100);
    p.caption(element("lblDet", kZikuimTotalDet));
    p.value({"ZIKUY_TTL_M", v.ZIKUY_TTL_M});
    p.value({"ZIKUY_TTL_F", v.ZIKUY_TTL_F});
    p.add(300);
    p.rules({"lnSum(2)", "lnSum(3)"});
    return p.take();
}

taxreturn::ResultYears orNoYears(taxreturn::ResultYears years) {
    if (years) return years;
    return [](int32_t year) -> taxreturn::ResultYear {
        plat::raise(plat::ErrInvalidCall, "No constants for the tax year " + std::to_string(year));
    };
}

}  // namespace results

void CZikuim::PrintScreen(taxreturn::clsPrint& P) {
    using namespace results;
    if (ZIKUY_ODEF_M == 0 && ZIKUY_TTL_M == 0 && ZIKUY_ODEF_F == 0 && ZIKUY_TTL_F == 0) {
        SkipEmptyPage(P);
        return;
    }
    const std::string pointValue = credit(orNoYears(years())(P.heading().year).NEKUDA) + " X";

    PrintTitle(P, "5. זיכויים ממס");
    Underline(P, true);
    P.PrintString(23, kRegisteredHead, true);
    P.PrintString(58, kSpouseHead, true);
    Underline(P, false);
    P.NextLine(1);

    for (const ZikuimPointRow& r : zikuimPointRows()) {
        if (!shown(*this, r)) continue;
        P.PrintString(7, r.printCaption, false);
        P.PrintString(20, pointValue, false);
        P.PrintString(27, points(this->*r.pointsM) + " =", false);
        P.PrintString(40, credit(this->*r.creditM), false);
        if (r.creditF) {
            P.PrintString(55, pointValue, false);
            P.PrintString(62, points(this->*r.pointsF) + " =", false);
            P.PrintString(75, credit(this->*r.creditF), false);
        }
        P.NextLine(1);
    }
    P.NextLine(1);

    Underline(P, true);
    for (int col : {17, 52}) {
        P.PrintString(col, "תשלום", true);
        P.PrintString(col + 10, "הותר", true);
        P.PrintString(col + 20, "%", true);
    }
    Underline(P, false);
    P.NextLine(1);

    for (const ZikuimPercentRow& r : zikuimPercentRows()) {
        if (!shown(*this, r)) continue;
        P.PrintString(7, r.printCaption, false);
        if (r.baseM) P.PrintString(17, Sum(this->*r.baseM), false);
        P.PrintString(27, Sum(this->*r.allowedM), false);
        P.PrintString(37, Sum(this->*r.rateM), false);
        P.PrintString(40, Sum(this->*r.creditM), false);
        if (r.baseF) P.PrintString(52, Sum(this->*r.baseF), false);
        P.PrintString(62, Sum(this->*r.allowedF), false);
        P.PrintString(72, Sum(this->*r.rateF), false);
        P.PrintString(75, Sum(this->*r.creditF), false);
        P.NextLine(1);
    }

    if (testSum({ZIKUY_ODEF_M, ZIKUY_ODEF_F}) != 0) {
        P.PrintString(10, kZikuimExcess, true);
        P.PrintString(40, Sum(ZIKUY_ODEF_M), true);
        P.PrintString(75, Sum(ZIKUY_ODEF_F), true);
        P.NextLine(1);
    }
    PrintRules(P, {{40, 50}, {75, 85}}, 1);
    P.NextLine(0.5);
    P.PrintString(10, kZikuimTotal, true);
    P.PrintString(40, Sum(ZIKUY_TTL_M), true);
    P.PrintString(75, Sum(ZIKUY_TTL_F), true);
    P.NextLine(1);
    PrintRules(P, {{40, 50}, {75, 85}}, 2);
}

}  // namespace multiyear
