/*
 * Page 3 prints sections ד and ה, each row being a caption with three coded amounts: the couple's
 * column at 30, the registered spouse's at 50 and the spouse's at 70. Rows whose fields belong
 * only to some years are printed only when inYear finds those fields in the tax year. Item 23
 * carries its rate in its caption.
 */
#include "multiyear/frame/Rechush.h"

#include "taxreturn/pages/PagePrint.h"

namespace multiyear {

void Rechush::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    Head(P, "ד. הכנסות מרכוש בשיעורי מס רגילים", "סעיפים 8-11");
    JointHeads(P, 30, 50, 70);
    // after is the line advance below the row; item 11 uses 3 to leave space before the next
    // section's head.
    const auto row = [&](const char* caption, const char* cb, int32_t b, const char* cm, int32_t m, const char* cf,
                         int32_t f, float after) {
        PrintItem(P, JointItem{caption, cb, b, cm, m, cf, f}, 30, 50, 70);
        P.NextLine(after);
    };
    row("8. מנכס בית", "059", N059, "201", N201, "301", N301, 1);
    row("9. מ\"חברת בית\"", "159", N159, "202", N202, "302", N302, 1);
    row("10. מחברה משפחתית", "367", N367, "204", N204, "304", N304, 1);
    row("11. רכוש אחר / ריבית", "167", N167, "205", N205, "305", N305, 3);

    Head(P, "ה. הכנסות מרכוש בשעורי מס מיוחדים", "סעיפים 12-23");
    // N165 is present only up to 2002.
    if (inYear("N165")) row("12. מחו\"ל (25%)", "165", N165, "215", N215, "315", N315, 1);
    row("12. דמי מפתח/ריבית/דיב (35%)", "065", N065, "210", N210, "310", N310, 1);
    row("13. פטנט או לאחר פטירה (40%)", "061", N061, "214", N214, "314", N314, 1);
    // N074 exists from 2003, so the same test gates items 14 and 18 to 22.
    const bool y2003 = inYear("N074");
    if (y2003) row("14. ריבית ניירות ערך (10%)", "074", N074, "208", N208, "308", N308, 1);
    row("15. ריבית ני\"ע ודיב מפעל מאושר (15%)", "060", N060, "211", N211, "311", N311, 1);
    row("16. ריבית ני\"ע ודיבידנד (25%)", "055", N055, "212", N212, "312", N312, 1);
    row("17. ריבית ני\"ע ודיב. זרים (35%)", "053", N053, "213", N213, "313", N313, 1);
    if (y2003) {
        row("18. פק. וחיסכון לפני פטור (10%)", "076", N076, "216", N216, "316", N316, 1);
        row("19. פק. וחיסכון לפני פטור (15%)", "078", N078, "217", N217, "317", N317, 1);
        // Items 20 to 22 have only the couple's column: no code and zero are passed for the
        // spouses.
        row("20. שכר דירה למגורים (10%)", "222", N222, nullptr, 0, nullptr, 0, 1);
        row("21. שכר דירה מחו\"ל (15%)", "225", N225, nullptr, 0, nullptr, 0, 1);
        row("22. הימורים, הגרלות ופרסים (25%)", "227", N227, nullptr, 0, nullptr, 0, 1);
    }
    // Example: an AcheretRate of 20 prints a caption ending in "20%".
    P.PrintString(7, "23. אחרת בשיעור מס מוגבל " + Sum(AcheretRate) + "%", false);
    // The amounts are shifted by the width of a code label so they line up with the coded rows
    // above, even though item 23 prints no codes.
    const double w = Width(P, "065: ");
    P.PrintString(30 + w, Sum(Acheret), false);
    P.PrintString(50 + w, Sum(AcheretM), false);
    P.PrintString(70 + w, Sum(AcheretF), false);
}

}  // namespace multiyear
