/*
 * Shows and prints input page 6, the credit points. N260_TTL is never typed or stored: MakeTotal
 * rebuilds it from the six child counts after each read, whether from the form (Map2Var) or from
 * the rows (DB2Var). Var2Map fills both study lists before it sets their positions. PrintScreen
 * prints items 54 to 64, with the spouse's codes at column 70.
 */
#include "annual/frame/pages/Nekudot.h"

#include <array>

#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"

namespace annual {

namespace {
// The entries of the studies lists, by position.
const std::vector<std::string> kStudies{
    "", "1 - תואר 1 / הוראה / מקצוע", "2 - תואר 2", "3 - תואר 3 רפואה", "4 - תואר 3 ישיר", "9 - 2 תארים שונים",
};

// Position 0 and any position outside the list give empty text. For example, a stored 7 prints
// nothing.
std::string studiesText(int16_t pos) {
    return pos >= 1 && pos < static_cast<int>(kStudies.size()) ? kStudies[pos] : std::string();
}
}  // namespace

void Nekudot::MakeTotal() {
    // The six 16-bit counts are added in 64 bits, so the addition itself cannot wrap before
    // plat::checkI narrows the total.
    N260_TTL = plat::checkI(int64_t{N260_1} + N260_2 + N260_3 + N260_4 + N260_5 + N260_6);
}

void Nekudot::Var2Map() {
    PageForm* f = form();
    if (!f) return;
    // The lists are filled first, because a position can only be set in a list that already has
    // its entries.
    f->setListItems("N181", kStudies);
    f->setListItems("N182", kStudies);
    // List controls are skipped here and set by position below.
    for (const auto& fl : table().fields())
        if (fl.ctl != Ctl::List) table().toControl(*this, fl, *f);
    // A stored position the list does not have shows the empty entry (the list
    // itself refuses such a position).
    const auto shown = [](int16_t pos) { return pos >= 0 && pos < static_cast<int>(kStudies.size()) ? pos : 0; };
    f->setListIndex("N181", shown(N181));
    f->setListIndex("N182", shown(N182));
}

void Nekudot::Map2Var() {
    PageForm* f = form();
    if (!f) return;
    table().fromForm(*this, *f);
    // The total is rebuilt after the form copy, so it follows the counts just edited.
    MakeTotal();
}

void Nekudot::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    const auto at = [&](double col, const std::string& text) { P.PrintString(col, text, false); };
    // Yes/no items print as "x" or as nothing.
    const auto tick = [](bool b) { return std::string(b ? "x" : ""); };

    Head(P, "יג. נקודות זיכוי", "סעיפים 54-64");

    at(7, "54. תושב");
    at(50, "020: " + tick(N020));
    P.NextLine(1);
    at(7, "55. בן/בת זוג");
    at(50, "021: " + tick(N021));
    P.NextLine(1);
    at(7, "56. בן/בת זוג עוזר/ת בהשגת הכנסה");
    at(50, "025: " + tick(N025));
    P.NextLine(1);
    at(7, "57. תשלום מזונות - נשוי/אה שנית");
    at(50, "028: " + tick(N028));
    P.NextLine(1);

    // Three parallel arrays: each age column has a head and a count, five units apart from the
    // next.
    const std::array<double, 6> cols{55, 60, 65, 70, 75, 80};
    const std::array<const char*, 6> heads{"נולד", "2-1", "3", "5-4", "17-6", "18"};
    const std::array<int16_t, 6> counts{N260_1, N260_2, N260_3, N260_4, N260_5, N260_6};
    // The caption and the heads of the ages on its row go over with the counts.
    P.PrintCaption(7, "58. ילדים סמוכים שגילם בשנת המס:", false);
    for (size_t i = 0; i < 6; ++i) at(cols[i], heads[i]);
    P.NextLine(1);
    for (size_t i = 0; i < 6; ++i) at(cols[i], Sum(counts[i]));
    P.NextLine(1);

    at(7, "59. משפחה חד הורית");
    at(50, "026: " + tick(N026));
    P.NextLine(1);
    at(7, "60. השתתפות בכלכלת ילדים שאינם סמוכים");
    at(50, "029: " + tick(N029));
    at(70, "בן/בת הזוג  129: " + tick(N129));
    P.NextLine(1);
    at(7, "61. מספר נתמכים נטולי יכולת פיסית");
    at(50, Code("023", N023));
    at(70, "בן/בת הזוג  131: " + Sum(N131));
    P.NextLine(1);
    at(7, "62. עולה חדש - תאריך עליה");
    // The date is placed after the width of "023: " so that it lines up with the value of the item
    // above.
    at(50 + Width(P, "023: "), mdlFunction::FormatDate(OleDateM));
    at(70, "בן/בת הזוג " + mdlFunction::FormatDate(OleDateF));
    P.NextLine(1);
    at(7, "63. חייל משוחרר - תאריך שחרור מסדיר");
    at(50, "224: " + mdlFunction::FormatDate(N224));
    at(70, "בן/בת הזוג  324: " + mdlFunction::FormatDate(N324));
    P.NextLine(1);
    // Indented by the width of "60. ", so the service months sit under the text of item 63.
    at(7 + Width(P, "60. "), "מספר חודשי שירות מלאים");
    at(50, Code("024", N024));
    at(70, "בן/בת הזוג  124: " + Sum(N124));
    P.NextLine(1);
    at(7, "64. סיום לימודים לתואר אקדמי או לימודי הוראה");
    // The text must fit before column 70, where the spouse's value starts.
    FitBefore(P, 50, "181: " + studiesText(N181), 70);
    // The spouse's degree keeps inside the page's margin, where its rules end.
    FitBefore(P, 70, "בן/בת הזוג 182: " + studiesText(N182), 90);
}

}  // namespace annual
