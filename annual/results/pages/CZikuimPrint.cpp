// Result page 6, the tax credits: its rows, their placing on screen and its
// printout (section 5 of the printed computation). The credit-point rows show
// the value of a point, the points and their credit; the payment rows the
// amount paid, the part allowed, the rate and the credit. A row appears only
// when it holds something, and the rows below it close up.
#include <string>

#include "taxreturn/pages/mdlFunction.h"
#include "taxreturn/print/clsPrint.h"
#include "annual/results/pages/CZikuim.h"
#include "annual/results/pages/ResultPages6to8.h"
#include "platform/value/value.h"

namespace annual {

namespace results {

namespace {

using V = CZikuimValues;

const ZikuimPointRow kPointRows[] = {
    {"54. תושב ונסיעה", "54. תושב ונסיעה", &V::NEKUDA_020M, &V::ZIKUY_020M, &V::NEKUDA_020F, &V::ZIKUY_020F,
     "NEKUDA_020M", "ZIKUY_020M", "NEKUDA_020F", "ZIKUY_020F"},
    {"55. בן זוג", "55. בן זוג", &V::NEKUDA_021M, &V::ZIKUY_021M, nullptr, nullptr, "NEKUDA_021M", "ZIKUY_021M",
     nullptr, nullptr},
    {"56. בן זוג עובד", "56. בן זוג עובד", &V::NEKUDA_021AM, &V::ZIKUY_021AM, nullptr, nullptr, "NEKUDA_021AM",
     "ZIKUY_021AM", nullptr, nullptr},
    {"56. בן זוג עוזר", "56. בן זוג עוזר", &V::NEKUDA_025M, &V::ZIKUY_025M, nullptr, nullptr, "NEKUDA_025M",
     "ZIKUY_025M", nullptr, nullptr},
    {"   . נער", "  . נער", &V::NEKUDA_020AM, &V::ZIKUY_020AM, nullptr, nullptr, "NEKUDA_020AM", "ZIKUY_020AM",
     nullptr, nullptr},
    {"57. מזונות", "57. מזונות", &V::NEKUDA_028M, &V::ZIKUY_028M, nullptr, nullptr, "NEKUDA_028M", "ZIKUY_028M",
     nullptr, nullptr},
    {"58. ילדים", "58. ילדים", &V::NEKUDA_260M, &V::ZIKUY_260M, &V::NEKUDA_260F, &V::ZIKUY_260F, "NEKUDA_260M",
     "ZIKUY_260M", "NEKUDA_260F", "ZIKUY_260F"},
    {"60. לא סמוכים", "60. לא סמוכים", &V::NEKUDA_029M, &V::ZIKUY_029M, &V::NEKUDA_129, &V::ZIKUY_129,
     "NEKUDA_029M", "ZIKUY_029M", "NEKUDA_129", "ZIKUY_129"},
    {"59. חד הורית", "59. חד הורית", &V::NEKUDA_026M, &V::ZIKUY_026M, nullptr, nullptr, "NEKUDA_026M", "ZIKUY_026M",
     nullptr, nullptr},
    {"61. נטולי יכולת", "61. נטולי יכולת", &V::NEKUDA_023, &V::ZIKUY_023, &V::NEKUDA_131, &V::ZIKUY_131,
     "NEKUDA_023", "ZIKUY_023", "NEKUDA_131", "ZIKUY_131"},
    {"62. עולה חדש", "62. עולה חדש", &V::NEKUDA_OleM, &V::ZIKUY_OleM, &V::NEKUDA_OleF, &V::ZIKUY_OleF,
     "NEKUDA_OleM", "ZIKUY_OleM", "NEKUDA_OleF", "ZIKUY_OleF"},
    {"63. חייל משוחרר", "63. חייל משוחרר", &V::NEKUDA_224, &V::ZIKUY_224, &V::NEKUDA_324, &V::ZIKUY_324,
     "NEKUDA_224", "ZIKUY_224", "NEKUDA_324", "ZIKUY_324"},
    {"64. סיום לימודים אקד.", "64. סיום לימודים אקדמאים", &V::NEKUDA_181, &V::ZIKUY_181, &V::NEKUDA_182,
     &V::ZIKUY_182, "NEKUDA_181", "ZIKUY_181", "NEKUDA_182", "ZIKUY_182"},
};

const ZikuimPaymentRow kPaymentRows[] = {
    {"65. ביטוח חיים", "65. ביטוח חיים", &V::N036, &V::HUTAR_036, &V::RATE_036, &V::ZIKUY_036, &V::N081,
     &V::HUTAR_081, &V::RATE_081, &V::ZIKUY_081, "N036", "HUTAR_036", "RATE_036", "ZIKUY_036", "N081", "HUTAR_081",
     "RATE_081", "ZIKUY_081"},
    {"67. קיצבה מקיפה", "67. קצבה מקיפה", &V::N045, &V::HUTAR_045, &V::RATE_045, &V::ZIKUY_045, &V::N086,
     &V::HUTAR_086, &V::RATE_086, &V::ZIKUY_086, "N045", "HUTAR_045", "RATE_045", "ZIKUY_045", "N086", "HUTAR_086",
     "RATE_086", "ZIKUY_086"},
    {"69. קרוב במוסד", "69. קרוב במוסד", &V::N132, &V::HUTAR_132, &V::RATE_132, &V::ZIKUY_132, &V::N232,
     &V::HUTAR_232, &V::RATE_232, &V::ZIKUY_232, "N132", "HUTAR_132", "RATE_132", "ZIKUY_132", "N232", "HUTAR_232",
     "RATE_232", "ZIKUY_232"},
    {"70. תרומות", "70. תרומות", &V::N037, &V::HUTAR_037, &V::RATE_037, &V::ZIKUY_037, &V::N237, &V::HUTAR_237,
     &V::RATE_237, &V::ZIKUY_237, "N037", "HUTAR_037", "RATE_037", "ZIKUY_037", "N237", "HUTAR_237", "RATE_237",
     "ZIKUY_237"},
    {"71. הנצחת חייל", "71. הנצחת חייל", &V::N143, &V::HUTAR_143, &V::RATE_143, &V::ZIKUY_143, &V::N144,
     &V::HUTAR_144, &V::RATE_144, &V::ZIKUY_144, "N143", "HUTAR_143", "RATE_143", "ZIKUY_143", "N144", "HUTAR_144",
     "RATE_144", "ZIKUY_144"},
    {"73. תושב ספר", "73. תושב ספר", &V::N093, &V::HUTAR_093, &V::RATE_093, &V::ZIKUY_093, &V::N193,
     &V::HUTAR_193, &V::RATE_193, &V::ZIKUY_193, "N093", "HUTAR_093", "RATE_093", "ZIKUY_093", "N193", "HUTAR_193",
     "RATE_193", "ZIKUY_193"},
    // The credit for others has no rate: its rate members are never set.
    {"אחרים", "  . אחרים", &V::AcherimM, &V::HUTAR_AcherimM, &V::RATE_AcherimM, &V::ZIKUY_AcherimM, &V::AcherimF,
     &V::HUTAR_AcherimF, &V::RATE_AcherimF, &V::ZIKUY_AcherimF, "AcherimM", "HUTAR_AcherimM", nullptr,
     "ZIKUY_AcherimM", "AcherimF", "HUTAR_AcherimF", nullptr, "ZIKUY_AcherimF"},
    {"4. משמרות", "4. משמרות", &V::MishmarotM, &V::HUTAR_MishmarotM, &V::RATE_MishmarotM, &V::ZIKUY_MishmarotM,
     &V::MishmarotF, &V::HUTAR_MishmarotF, &V::RATE_MishmarotF, &V::ZIKUY_MishmarotF, "MishmarotM",
     "HUTAR_MishmarotM", "RATE_MishmarotM", "ZIKUY_MishmarotM", "MishmarotF", "HUTAR_MishmarotF", "RATE_MishmarotF",
     "ZIKUY_MishmarotF"},
};

// Points with two decimals ("2.25"), credits and amounts in whole shekels.
std::string points(double v) { return mdlFunction::FormatSum(v, 2); }
std::string credit(double v) { return mdlFunction::FormatSum(v, 0); }

const char* const kExcessCaption = "עודף זיכויים";
const char* const kTotalCaption = "סה\"כ זיכויים";

}  // namespace

std::span<const ZikuimPointRow> zikuimPointRows() { return kPointRows; }
std::span<const ZikuimPaymentRow> zikuimPaymentRows() { return kPaymentRows; }

// The point rows test the credits, never the points; a row with a spouse's
// side shows both sides when either credit is there.
bool shown(const CZikuimValues& v, const ZikuimPointRow& r) {
    return r.creditF ? v.*r.creditM + v.*r.creditF != 0 : v.*r.creditM != 0;
}

// The payment rows test the amounts paid and allowed, never the rate or credit.
bool shown(const CZikuimValues& v, const ZikuimPaymentRow& r) {
    return testSum({v.*r.paidM, v.*r.allowedM, v.*r.paidF, v.*r.allowedF}) != 0;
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
            for (const std::string& n : {det, valueM, xM, eM}) p.hide(n);
            p.hide(r.namePointsM);
            p.hide(r.nameCreditM);
            if (r.creditF) {
                for (const std::string& n : {valueF, xF, eF}) p.hide(n);
                p.hide(r.namePointsF);
                p.hide(r.nameCreditF);
            }
        }
        ++i;
    }

    p.add(350);
    for (int h = 0; h <= 5; ++h) p.caption(element("lblHead", h));
    p.add(350);

    for (const ZikuimPaymentRow& r : kPaymentRows) {
        const std::string det = element("lblDet", i);
        const char* names[] = {r.namePaidM, r.nameAllowedM, r.nameRateM, r.nameCreditM,
                               r.namePaidF, r.nameAllowedF, r.nameRateF, r.nameCreditF};
        const CreditsMember members[] = {r.paidM, r.allowedM, r.rateM, r.creditM,
                                         r.paidF, r.allowedF, r.rateF, r.creditF};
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

ConstVarnel yearConstants(int32_t year) {
    if (year == 2019) return ConstVarnel(yearValues2019());
    if (year == 2018) return ConstVarnel(yearValues2018());
    plat::raise(plat::ErrInvalidCall, "No constants for the tax year " + std::to_string(year));
}

}  // namespace results

}  // namespace annual

taxreturn::ResultYear taxreturn::programResultYear(int32_t year) {
    return ResultYear(annual::results::yearConstants(year));
}

namespace annual {

void CZikuim::PrintScreen(clsPrint& P) {
    using namespace results;
    if (ZIKUY_ODEF_M == 0 && ZIKUY_TTL_M == 0 && ZIKUY_ODEF_F == 0 && ZIKUY_TTL_F == 0) {
        SkipEmptyPage(P);
        return;
    }
    const std::string pointValue = credit(yearConstants(P.heading().year).NEKUDA()) + " X";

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

    for (const ZikuimPaymentRow& r : zikuimPaymentRows()) {
        if (!shown(*this, r)) continue;
        P.PrintString(7, r.printCaption, false);
        P.PrintString(17, Sum(this->*r.paidM), false);
        P.PrintString(27, Sum(this->*r.allowedM), false);
        P.PrintString(37, Sum(this->*r.rateM), false);
        P.PrintString(40, Sum(this->*r.creditM), false);
        P.PrintString(52, Sum(this->*r.paidF), false);
        P.PrintString(62, Sum(this->*r.allowedF), false);
        P.PrintString(72, Sum(this->*r.rateF), false);
        P.PrintString(75, Sum(this->*r.creditF), false);
        P.NextLine(1);
    }

    if (testSum({ZIKUY_ODEF_M, ZIKUY_ODEF_F}) != 0) {
        P.PrintString(10, kExcessCaption, true);
        P.PrintString(40, Sum(ZIKUY_ODEF_M), true);
        P.PrintString(75, Sum(ZIKUY_ODEF_F), true);
        P.NextLine(1);
    }
    PrintRules(P, {{40, 50}, {75, 85}}, 1);
    P.NextLine(0.5);
    P.PrintString(10, kTotalCaption, true);
    P.PrintString(40, Sum(ZIKUY_TTL_M), true);
    P.PrintString(75, Sum(ZIKUY_TTL_F), true);
    P.NextLine(1);
    PrintRules(P, {{40, 50}, {75, 85}}, 2);
}

}  // namespace annual
