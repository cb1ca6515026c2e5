/*
 * Prints the property page: section E as thirteen rows for items 12-24, each with a code and an
 * amount in the columns at 30, 50 and 70, then item 25 with its rate in the caption, then section
 * F's item 26 with two codes.
 */
#include "annual/frame/pages/Rechush.h"

#include "taxreturn/pages/PagePrint.h"

namespace annual {

void Rechush::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    const auto at = [&](double col, const std::string& text) { P.PrintString(col, text, false); };

    Head(P, "ה. הכנסות מרכוש בשעורי מס מיוחדים", "סעיפים 12-25");

    // Items 22 to 24 have one code only, so the other two columns get null codes and zero amounts.
    const JointItem items[] = {
        {"12. פטנט או לאחר פטירה (40%)", "061", N061, "214", N214, "314", N314},
        {"13. ריבית ני\"ע ודיב מאושר (15%)", "060", N060, "211", N211, "311", N311},
        {"14. ריבית ני\"ע וקופת גמל (20%)", "067", N067, "228", N228, "328", N328},
        {"15. ריבית ני\"ע ועמלות (25%)", "157", N157, "257", N257, "357", N357},
        {"16. דיבידנד ומניות לפדיון (25%)", "141", N141, "241", N241, "341", N341},
        {"17. דיבידנד והכנסה אחרת (30%)", "055", N055, "212", N212, "312", N312},
        {"18. ריבית ני\"ע ודיב. זרים (35%)", "053", N053, "213", N213, "313", N313},
        {"19. פק. וחיסכון לפני פטור (15%)", "078", N078, "217", N217, "317", N317},
        {"20. פק. וחיסכון לפני פטור (20%)", "126", N126, "226", N226, "326", N326},
        {"21. פק. וחיסכון לפני פטור (25%)", "142", N142, "242", N242, "342", N342},
        {"22. שכר דירה למגורים (10%)", "222", N222, nullptr, 0, nullptr, 0},
        {"23. שכר דירה מחו\"ל (15%)", "225", N225, nullptr, 0, nullptr, 0},
        {"24. הימורים, הגרלות ופרסים (25%)", "227", N227, nullptr, 0, nullptr, 0},
    };
    for (const JointItem& it : items) {
        PrintItem(P, it, 30, 50, 70);
        P.NextLine(1);
    }

    // Item 25 has no codes, so its amounts are moved right by the width of a code prefix to stand
    // where the coded amounts above start.
    const double w = Width(P, "065: ");
    at(7, "25. אחרת בשיעור מס מוגבל " + Sum(AcheretRate) + "%");
    at(30 + w, Sum(Acheret));
    at(50 + w, Sum(AcheretM));
    at(70 + w, Sum(AcheretF));
    // Three lines leave a gap before section F.
    P.NextLine(3);

    Head(P, "ו. מוסד כספי", "סעיף 26");
    at(7, "26. רווח של מוסד כספי כמשמעותו בחוק מע\"מ");
    at(50, Code("032", N032));
    at(70, Code("163", N163));
    P.NextLine(1);
}

}  // namespace annual
