// The form of input page 4: additional data, capital gains, foreign income,
// exempt income with its total, and further details. Sections ז and ח run
// across the form; below them sections ט and י stand in the right half and
// section יא in the left half.
#include <QLabel>
#include <QLineEdit>

#include "taxreturn/ui/InputFormLook.h"
#include "annual/frame/ui/PageForms.h"

namespace annual {

using namespace look;

namespace {

// Height of every amount box and of the count box N054; box(name, left, top) below makes a box
// this high, and box.total makes a total box.
constexpr int kBoxH = 255;
constexpr Boxes box{kBoxH};

// Section ח: the right half's boxes at 4080, the left half's at 360.
constexpr int kGainBox = 4080, kGainCode = 5400, kGainCap = 5900, kGainCapW = 2935;
// Below section ח: the right half's boxes at 4920, the left half's at 360.
constexpr int kRBox = 4920, kRCode = 6240, kRCap = 6740, kRCapW = 2095;
// Left-half columns: the box at 360, its code label 1320 to the right, and the caption from 2180
// to 4560, left of the divider at 4680. The right half's captions, like those of section ח, end at
// 8835.
constexpr int kLBox = 360, kLCode = 1680, kLCap = 2180, kLCapW = 2380;

// The rule at 4680 with no width, running 3250 down from 2750, divides the halves below section ח;
// the one at 4680, 3465 runs 4200 across the right half between ט and י. Item 31's count box is
// 345 wide at 5040, so it ends at 5385, just short of its code label at 5400. Item 33's captions
// are 1820 wide and end at 4000, since no divider stands beside section ח.
constexpr ControlSpec kControls[] = {
    rule(120, 100, 8760),
    rule(120, 900, 8760),
    rule(120, 2750, 8760),
    rule(4680, 2750, 0, 3250),
    rule(4680, 3465, 4200),

    // ז: items 27 and 28, two columns.
    inCodeFace(title("ז. נתונים נוספים", 7320, 0)),
    inCodeFace(range("סעיפים 27-28", 120, 0)),
    cap("27. הכנסה פטורה 9(5) שהופחתה מהכנסות מעסק'/משלח יד בלבד", 3990, 200, 4845),
    code("184:", 3470, 200, kWideCode), box("N184", 2150, 200),
    code("185:", 1440, 200, kWideCode), box("N185", 120, 200),
    cap("28. הפסדים שקוזזו כנגד הכנסות מעסק/משלח יד בלבד", 3990, 500, 4845),
    code("186:", 3470, 500, kWideCode), box("N186", 2150, 500),
    code("187:", 1440, 500, kWideCode), box("N187", 120, 500),

    // ח: capital gains and betterment, securities.
    inCodeFace(title("ח. הכנסות מרווח הון ומשבח מקרקעין", 5475, 795, 3405)),
    inCodeFace(range("סעיפים 31-33", 120, 795)),
    cap("31. מספר טופסי רווח הון :", kGainCap, 1100, kGainCapW),
    code("054:", kGainCode, 1100, kWideCode),
    {.name = "N054", .kind = K::Ctl::Count, .left = 5040, .top = 1100, .width = 345, .height = kBoxH},
    cap("32. סה\"כ סכום המכירות :", kGainCap, 1400, kGainCapW),
    code("056:", kGainCode, 1400, kWideCode), box("N056", kGainBox, 1400),
    cap("רווח הון ושבח ריאלי עד 31/12/02 :", kGainCap, 1700, kGainCapW),
    box("Reali", kGainBox, 1700),
    cap("רווח הון ושבח ריאלי מ 1/1/03 (25%) :", kGainCap, 2000, kGainCapW),
    box("Reali25", kGainBox, 2000),
    cap("סכום אינפלציוני חייב (10%) :", kGainCap, 2300, kGainCapW),
    box("Infla", kGainBox, 2300),

    cap("33. מכירות ני\"ע :", kLCap, 1400, 1820),
    code("256:", kLCode, 1400, kWideCode), box("N256", kLBox, 1400),
    cap("רווח מני\"ע (15%) :", kLCap, 1700, 1820),
    box("N256Revach", kLBox, 1700),
    cap("רווח מני\"ע (20%) :", kLCap, 2000, 1820),
    box("N256Revach20", kLBox, 2000),
    cap("רווח מני\"ע (25%) :", kLCap, 2300, 1820),
    box("N256Revach25", kLBox, 2300),

    // ט and י in the right half.
    inCodeFace(title("ט. הכנסות מחו\"ל", 7320, 2650)),
    inCodeFace(range("סעיף 34", 4800, 2650)),
    cap("34. סה\"כ הכנסות חו\"ל", kRCap, 2950, kRCapW),
    code("290:", kRCode, 3000, kWideCode), box("N290", kRBox, 3000),

    inCodeFace(title("י. הכנסות פטורות", 7320, 3360)),
    inCodeFace(range("סעיפים 35-39", 4800, 3360)),
    cap("35. לפי סעיף 9(5) - נכה :", kRCap, 3650, kRCapW),
    code("109:", kRCode, 3650, kWideCode), box("N109", kRBox, 3650),
    cap("בן/בת הזוג :", kRCap, 3945, kRCapW),
    code("309:", kRCode, 3945, kWideCode), box("N309", kRBox, 3945),
    cap("36. קצבאות פטורות ממס :", kRCap, 4275, kRCapW),
    box("Kizva", kRBox, 4275),
    cap("37. שכ\"ד למגורים פטור :", kRCap, 4620, kRCapW),
    box("Dira", kRBox, 4620),
    cap("38. מקורות אחרים (פרט) -", kRCap, 4950, kRCapW),
    text("AcherotText", 6960, 5250, 1665),
    cap(":", 6240, 5250, 700),
    box("Acherot", kRBox, 5250),
    cap("39. סה\"כ הכנסות פטורות", kRCap, 5650, kRCapW),
    code("209:", kRCode, 5650, kWideCode),
    box.total("N209", kRBox, 5650),

    // יא in the left half.
    inCodeFace(title("יא. פרטים נוספים", 3000, 2650)),
    inCodeFace(range("סעיפים 40-41", 120, 2650)),
    cap("40.", kLCap, 2950, kLCapW),
    cap("א. ערך מלאי 31/12", kLCap, 3250, kLCapW),
    code("097:", kLCode, 3250, kWideCode), box("N097", kLBox, 3250),
    cap("ב. רווח גולמי", kLCap, 3550, kLCapW),
    code("195:", kLCode, 3550, kWideCode), box("N195", kLBox, 3550),
    cap("ג. הפסד עסקי קוזז השנה", kLCap, 3850, kLCapW),
    code("279:", kLCode, 3850, kWideCode), box("N279", kLBox, 3850),
    cap("41. יתרות להעברה לשנת המס הבאה :", kLBox, 4200, 4200),
    cap("א. הפסד מעסק/משלח יד", kLCap, 4450, kLCapW),
    code("079:", kLCode, 4450, kWideCode), box("N079", kLBox, 4450),
    cap("ב. הפסד מנכס בית", kLCap, 4750, kLCapW),
    code("179:", kLCode, 4750, kWideCode), box("N179", kLBox, 4750),
    cap("ג. הפסד הון שלא קוזז", kLCap, 5050, kLCapW),
    code("166:", kLCode, 5050, kWideCode), box("N166", kLBox, 5050),
    cap("ד. הפסד מניירות ערך", kLCap, 5350, kLCapW),
    code("160:", kLCode, 5350, kWideCode), box("N160", kLBox, 5350),
    cap("ה. הפסד חו\"ל", kLCap, 5650, kLCapW),
    code("299:", kLCode, 5650, kWideCode), box("N299", kLBox, 5650),
};

}  // namespace

// Builds the form from the table, then sets up AcherotText, which exists only once addTable has
// made it. The name list takes items 27 and 28 column by column (N184 and N186, then N185 and
// N187), while the table goes row by row; the remaining names follow table order.
void buildFrmPturot(InputForm& form) {
    form.addTable(kControls, {"N184", "N186", "N185", "N187", "N054", "N056", "Reali", "Reali25", "Infla",
                              "N256", "N256Revach", "N256Revach20", "N256Revach25", "N290", "N109", "N309",
                              "Kizva", "Dira", "AcherotText", "Acherot", "N097", "N195", "N279", "N079", "N179",
                              "N166", "N160", "N299"});
    // Item 38's free-text detail of other sources takes at most 20 characters.
    limitText(form, {{"AcherotText", 20}});
    // In a right-to-left layout Qt treats AlignRight as the left edge unless AlignAbsolute is
    // added, so this keeps the text at the box's right edge in either direction, centred
    // vertically.
    form.textBox("AcherotText")->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
}

}  // namespace annual
