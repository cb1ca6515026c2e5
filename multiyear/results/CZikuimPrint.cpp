// Result page 6, the tax credits: its rows, their placing on screen and its
// printout (section 5 of the printed computation). The credit-point rows show
// the value of a point in the tax year, the points and their credit; the
// percentage rows the base, the part allowed, the rate and the credit. A row
// appears only when it holds something, and the rows below it close up.
#include <string>

#include "multiyear/results/CZikuim.h"
#include "multiyear/results/ResultPages.h"
#include "multiyear/results/YearView.h"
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
    MULTIYEAR_POINTS("40. תושב ונסיעה", "40. תושב ונסיעה", 020M, 020F),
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

// The frontier settlement's qualifying income stays in N039 and N083 for the
// computation, but the row of item 55 has no amount paid: its "תשלום" column
// stays empty on screen and on paper, and the row shows only for the amounts
// allowed in either tier.
CZikuimValues onPage(const CZikuimValues& v) {
    CZikuimValues shown = v;
    shown.N039 = 0;
    shown.N083 = 0;
    return shown;
}

}  // namespace

std::span<const ZikuimPointRow> zikuimPointRows() { return kPointRows; }
std::span<const ZikuimPercentRow> zikuimPercentRows() { return kPercentRows; }

Layout layoutZikuim(const CZikuimValues& v, int32_t nekuda) {
    return layoutCredits<CZikuimValues>(onPage(v), kPointRows, kPercentRows, nekuda);
}

}  // namespace results

taxreturn::ResultYear CZikuim::yearOf(int32_t year) const {
    return years_ ? years_(year) : results::constantsYear(year);
}

void CZikuim::PrintScreen(taxreturn::clsPrint& P) {
    using namespace results;
    PrintCredits<CZikuimValues>(P, onPage(*this), zikuimPointRows(), zikuimPercentRows(),
                                [&] { return yearOf(P.heading().year).NEKUDA; });
}

}  // namespace multiyear
