// The form of input page 3: income at special rates (section E, items 12 to
// 25) in three columns, and the financial institution (section F, item 26).
#include "taxreturn/ui/InputFormLook.h"
#include "annual/frame/ui/PageForms.h"

namespace annual {

using namespace look;

namespace {

// Height of every amount box and of item 25's rate box; box(name, left, top) below makes a box
// this high.
constexpr int kBoxH = 255;
constexpr Boxes box{kBoxH};

// Columns: both spouses, the registered spouse, the spouse (box and code label).
constexpr int kBoth = 4440, kBothCode = 5760;
// In each column the code label stands 1320 to the right of its box: 4440 and 5760, 2280 and 3600,
// 120 and 1440.
constexpr int kReg = 2280, kRegCode = 3600;
constexpr int kSp = 120, kSpCode = 1440;
// Captions run from 6360 to 8835, to the right of the both-spouses code labels at 5760.
constexpr int kCapLeft = 6360, kCapWidth = 2475;

// Item 13's caption is 420 high from 830, so its two lines straddle the boxes at 935; item 14's
// caption is 330 high. Items 22 and 23 have only the both-spouses box. Item 24 shares item 22's
// row, with its caption at 2100 and its box in the spouse column. The rule from 120 at 3990, 4320
// long, covers the two left columns just above that row. Item 26 has only the registered spouse's
// box and the spouse's box.
constexpr ControlSpec kControls[] = {
    rule(120, 100, 8760),
    rule(120, 3990, 4320),
    rule(120, 5300, 8760),

    title("ה. הכנסות חייבות בשעורי מס מיוחדים", 5475, 0, 3405),
    range("סעיפים 12-25", 120, 0),
    head("שני בני הזוג", 4200, 250, kBox),
    head("\"בן הזוג הרשום\"", 2040, 250, kBox),
    head("בן/בת הזוג", 915, 250, 1000),

    cap("12. פטנט או לאחר פטירה (40%) :", kCapLeft, 600, kCapWidth),
    code("061:", kBothCode, 600, kWideCode), box("N061", kBoth, 600),
    code("214:", kRegCode, 600, kWideCode), box("N214", kReg, 600),
    code("314:", kSpCode, 600, kWideCode), box("N314", kSp, 600),

    cap("13. ריבית ניירות ערך, קופת\"ג,          ודיבידנד מפעל מאושר (15%) :", kCapLeft, 830, kCapWidth, 420),
    code("060:", kBothCode, 935, kWideCode), box("N060", kBoth, 935),
    code("211:", kRegCode, 935, kWideCode), box("N211", kReg, 935),
    code("311:", kSpCode, 935, kWideCode), box("N311", kSp, 935),

    cap("14. ריבית ני\"ע וקופת גמל (20%) :", kCapLeft, 1270, kCapWidth, 330),
    code("067:", kBothCode, 1270, kWideCode), box("N067", kBoth, 1270),
    code("228:", kRegCode, 1270, kWideCode), box("N228", kReg, 1270),
    code("328:", kSpCode, 1270, kWideCode), box("N328", kSp, 1270),

    cap("15. ריבית ני\"ע ועמלות  (25%) :", kCapLeft, 1605, kCapWidth),
    code("157:", kBothCode, 1605, kWideCode), box("N157", kBoth, 1605),
    code("257:", kRegCode, 1605, kWideCode), box("N257", kReg, 1605),
    code("357:", kSpCode, 1605, kWideCode), box("N357", kSp, 1605),

    cap("16. דיבידנד ומניות לפדיון(25%) :", kCapLeft, 1940, kCapWidth),
    code("141:", kBothCode, 1940, kWideCode), box("N141", kBoth, 1940),
    code("241:", kRegCode, 1940, kWideCode), box("N241", kReg, 1940),
    code("341:", kSpCode, 1940, kWideCode), box("N341", kSp, 1940),

    cap("17. דיבידנד והכנסה אחרת (30%) :", kCapLeft, 2275, kCapWidth),
    code("055:", kBothCode, 2275, kWideCode), box("N055", kBoth, 2275),
    code("212:", kRegCode, 2275, kWideCode), box("N212", kReg, 2275),
    code("312:", kSpCode, 2275, kWideCode), box("N312", kSp, 2275),

    cap("18. ריבית ני\"ע ודיב. זרים (35%)", kCapLeft, 2610, kCapWidth),
    code("053:", kBothCode, 2610, kWideCode), box("N053", kBoth, 2610),
    code("213:", kRegCode, 2610, kWideCode), box("N213", kReg, 2610),
    code("313:", kSpCode, 2610, kWideCode), box("N313", kSp, 2610),

    cap("19. פק. וחיסכון לפני פטור (15%)", kCapLeft, 2945, kCapWidth),
    code("078:", kBothCode, 2945, kWideCode), box("N078", kBoth, 2945),
    code("217:", kRegCode, 2945, kWideCode), box("N217", kReg, 2945),
    code("317:", kSpCode, 2945, kWideCode), box("N317", kSp, 2945),

    cap("20. פק. וחיסכון לפני פטור (20%)", kCapLeft, 3280, kCapWidth),
    code("126:", kBothCode, 3280, kWideCode), box("N126", kBoth, 3280),
    code("226:", kRegCode, 3280, kWideCode), box("N226", kReg, 3280),
    code("326:", kSpCode, 3280, kWideCode), box("N326", kSp, 3280),

    cap("21. פק. וחיסכון לפני פטור (25%)", kCapLeft, 3615, kCapWidth),
    code("142:", kBothCode, 3615, kWideCode), box("N142", kBoth, 3615),
    code("242:", kRegCode, 3615, kWideCode), box("N242", kReg, 3615),
    code("342:", kSpCode, 3615, kWideCode), box("N342", kSp, 3615),

    cap("22. שכר דירה למגורים (10%)", kCapLeft, 4100, kCapWidth),
    code("222:", kBothCode, 4100, kWideCode), box("N222", kBoth, 4100),
    cap("24. הימורים ופרסים (25%)", 2100, 4100, 2000),
    code("227:", kSpCode, 4100, kWideCode), box("N227", kSp, 4100),

    cap("23. שכר דירה מחו\"ל (15%)", kCapLeft, 4450, kCapWidth),
    code("225:", kBothCode, 4450, kWideCode), box("N225", kBoth, 4450),

    cap("25. אחרת בשיעור מס מוגבל %", kCapLeft, 4800, kCapWidth),
    {.name = "AcheretRate", .kind = K::Ctl::Rate, .left = 6150, .top = 4800, .width = 345, .height = kBoxH},
    box("Acheret", kBoth, 4800),
    box("AcheretM", kReg, 4800),
    box("AcheretF", kSp, 4800),

    title("ו. מוסד כספי", 7755, 5200, 1125),
    range("סעיף 26", 120, 5205),
    cap("26. רווח של מוסד כספי כמשמעותו בחוק מע\"מ", 4440, 5500, 4395),
    code("032:", kRegCode, 5500, kWideCode), box("N032", kReg, 5500),
    code("163:", kSpCode, 5500, kWideCode), box("N163", kSp, 5500),
};

}  // namespace

// The name list runs column by column: the both-spouses boxes, followed by item 24's N227 and item
// 25's rate and box, then the registered spouse's column, then the spouse's, with item 26's two
// boxes last. The 64-character limit below applies only to the both-spouses boxes of items 14 to
// 17 and 20.
void buildFrmRechush(InputForm& form) {
    form.addTable(kControls, {"N061", "N060", "N067", "N157", "N141", "N055", "N053", "N078", "N126", "N142",
                              "N222", "N225", "N227", "AcheretRate", "Acheret",
                              "N214", "N211", "N228", "N257", "N241", "N212", "N213", "N217", "N226", "N242",
                              "AcheretM",
                              "N314", "N311", "N328", "N357", "N341", "N312", "N313", "N317", "N326", "N342",
                              "AcheretF", "N032", "N163"});
    // These boxes take longer texts than an amount box usually does.
    limitText(form, {{"N055", 64}, {"N067", 64}, {"N126", 64}, {"N141", 64}, {"N157", 64}});
}

}  // namespace annual
