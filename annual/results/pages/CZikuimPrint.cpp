// Result page 6, the tax credits: its rows, their placing on screen and its
// printout (section 5 of the printed computation). The credit-point rows show
// the value of a point, the points and their credit; the payment rows the
// amount paid, the part allowed, the rate and the credit. A row appears only
// when it holds something, and the rows below it close up.
#include <string>

#include "taxreturn/print/clsPrint.h"
#include "annual/results/pages/CZikuim.h"
#include "annual/results/pages/ResultPages6to8.h"
#include "platform/value/value.h"

namespace annual {

namespace results {

namespace {

using V = CZikuimValues;

// Credit-point rows of page 6, in the order they take lblDet 0 to 12 on screen: two captions, then
// the registered spouse's points and credit members, the spouse's points and credit members, and
// the label names of those four. A row whose spouse members and names are null has no spouse
// column, so only the registered spouse's points and credit can appear on it. The order here is
// the order shown, not the order of the caption numbers (60 comes before 59).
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

// Payment rows of page 6, lblDet 13 to 20: kZikuimPaymentDet plus the index, so the shifts row at
// index 7 is lblDet 20, just before the excess row at 21. Each row holds, per spouse, the amount
// paid, the allowed part, the rate and the credit, then the eight label names in the same order. A
// null name, as in the others row, leaves that column without a label.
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

}  // namespace

// Both tables are handed out as spans so that the placing on screen and the printing read the same
// rows; adding a row changes both.
std::span<const ZikuimPointRow> zikuimPointRows() { return kPointRows; }
std::span<const ZikuimPaymentRow> zikuimPaymentRows() { return kPaymentRows; }

// The rows' values are read from the members themselves; nekuda, the value of one point in the tax
// year, is passed along for the point-value column.
Layout layoutZikuim(const CZikuimValues& v, int32_t nekuda) {
    return layoutCredits<CZikuimValues>(v, kPointRows, kPaymentRows, nekuda);
}

// Only 2019 and 2018 have constants; any other year, e.g. 2020, goes to plat::raise with
// ErrInvalidCall and a message naming the year.
ConstVarnel yearConstants(int32_t year) {
    if (year == 2019) return ConstVarnel(yearValues2019());
    if (year == 2018) return ConstVarnel(yearValues2018());
    plat::raise(plat::ErrInvalidCall, "No constants for the tax year " + std::to_string(year));
}

// The controller is built with this function, so the shared result pages get the same year
// constants as this program's own pages.
taxreturn::ResultYear resultYear(int32_t year) { return taxreturn::ResultYear(yearConstants(year)); }

}  // namespace results

}  // namespace annual

namespace annual {

// The value of a point is not read here. The lambda looks up the constants of the year in the
// printout's heading when PrintCredits calls it, so that year sets the value, not the one the
// forms were opened with. A year without constants raises only then.
void CZikuim::PrintScreen(clsPrint& P) {
    results::PrintCredits<CZikuimValues>(P, *this, results::zikuimPointRows(), results::zikuimPaymentRows(),
                                         [&P] { return results::yearConstants(P.heading().year).NEKUDA(); });
}

}  // namespace annual
