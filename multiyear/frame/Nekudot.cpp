/*
 * Prints section יא, credit points items 46 to 55, from the page's own members. Codes and values
 * go in column 50, spouse values in column 70, captions in column 7. The discharged-soldier rows
 * are printed only when the year holds field N224, from 2000 on.
 */
#include "multiyear/frame/Nekudot.h"

#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"

namespace multiyear {

namespace mdl = taxreturn::mdlFunction;

void Nekudot::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    Head(P, "יא. נקודות זיכוי", "סעיפים 46-55");
    // "x" for a set flag and nothing for a clear one, so an unset code prints with an empty value.
    const auto mark = [](bool on) { return std::string(on ? "x" : ""); };
    // One full row for a yes/no item: the caption, then the code and its mark, then a new line.
    const auto flag = [&](const char* caption, const char* code, bool on) {
        P.PrintString(7, caption, false);
        P.PrintString(50, std::string(code) + ": " + mark(on), false);
        P.NextLine(1);
    };
    // The indent for the two sub-rows of item 50, so they start under the text after "50. ".
    const double i50 = Width(P, "50. ");
    flag("46. תושב", "020", N020);
    flag("47. בן/בת זוג", "021", N021);
    flag("48. בן/בת זוג עוזר/ת בהשגת הכנסה", "025", N025);
    flag("49. תשלום מזונות - נשוי/אה שנית", "028", N028);
    P.PrintCaption(7, "50. ילדים סמוכים שטרם מלאו להם 19 בשנת המס:", false);
    P.NextLine(1);
    P.PrintString(7 + i50, "מספר ילדים שנולדו / שמלאו להם 18 בשנת המס", false);
    P.PrintString(50, Code("127", N127), false);
    P.NextLine(1);
    P.PrintString(7 + i50, "מספר ילדי האחרים", false);
    P.PrintString(50, Code("027", N027), false);
    P.NextLine(1);
    P.PrintString(7, "51. מספר הילדים שאינם סמוכים", false);
    P.PrintString(50, "029: " + mark(N029), false);
    P.PrintString(70, "אחוז השתתפות " + Sum(N029Rate) + "%", false);
    P.NextLine(1);
    flag("52. משפחה חד הורית", "026", N026);
    P.PrintString(7, "53. מספר נתמכים נטולי יכולת פיסית", false);
    P.PrintString(50, Code("023", N023), false);
    P.PrintString(70, "בן/בת הזוג  131: " + Sum(N131), false);
    P.NextLine(1);
    P.PrintString(7, "54. עולה חדש - תאריך עליה", false);
    // Shifted by the width of "023: " so the date lines up with the values of the coded rows
    // above.
    P.PrintString(50 + Width(P, "023: "), mdl::FormatDate(OleDateM), false);
    P.PrintString(70, "בן/בת הזוג " + mdl::FormatDate(OleDateF), false);
    // For 1999 the printout ends after item 54 with no trailing NextLine.
    if (!inYear("N224")) return;
    P.NextLine(1);
    P.PrintString(7, "55. חייל משוחרר - תאריך שחרור מסדיר", false);
    P.PrintString(50, "224: " + mdl::FormatDate(N224), false);
    P.PrintString(70, "בן/בת הזוג  324: " + mdl::FormatDate(N324), false);
    P.NextLine(1);
    // Indented past "55. " like the sub-rows of item 50.
    P.PrintString(7 + Width(P, "55. "), "מספר חודשי שירות מלאים", false);
    P.PrintString(50, Code("024", N024), false);
    P.PrintString(70, "בן/בת הזוג  124: " + Sum(N124), false);
}

}  // namespace multiyear
