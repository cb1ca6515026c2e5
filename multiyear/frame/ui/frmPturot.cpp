// The form of input page 4: capital gains, foreign and exempt income, further
// details and the balances carried forward. Item 34ו stands where the year puts it.
#include <vector>

#include "multiyear/frame/ui/FormKit.h"
#include "multiyear/frame/ui/PageForms.h"

namespace multiyear {

using namespace formkit;

namespace {

// Amount boxes on this page are 255 high.
constexpr Boxes box{255};
// Right-column captions start at 6360 and are 2520 wide, ending at 8880. In part ט the captions
// start at 1800 and end at 4320, with the code at 1680 and the box at 360.
constexpr int kCap = 6360, kCapW = 2520, kLCap = 1800, kLCapW = 2520, kLCode = 1680, kLBox = 360;

// A count box of item 24: 345 wide, as high as the amount boxes.
constexpr ControlSpec cnt(std::string_view name, int left, int top) {
    // Only the three counts of item 24 use this box, one for each column.
    auto s = count(name, left, top, 345);
    s.height = 255;
    return s;
}

// One row of part ט in the left column: a named caption, a code label and an amount box, all at
// the same top.
#define LEFT_ROW(capName, caption, top, c, cName, b) \
    named(cap(caption, kLCap, top, kLCapW), capName), codeAt(c, kLCode, top, cName), box(b, kLBox, top)

// Item 34ו's three controls (lblDet(16), Label35(11), N095) are placed at 5700 here.
// buildFrmPturot moves them by year, so changing their top here has no effect.
constexpr ControlSpec kControls[] = {
    // The rules: across the top and under parts ו, under the band of part ח,
    // and upright between parts ז and ח (right) and part ט (left).
    rule(120, 100, 8760),
    rule(120, 2200, 8760),
    rule(4680, 3200, 4200),
    rule(4680, 2200, 0, 3800),
    named(title("ו. הכנסות מרווח הון ומשבח מקרקעין", 5400, 0, 3480), "Label35(50)"),
    named(range("סעיפים 24-26", 120, 0), "Label35(51)"),
    named(head("שני בני הזוג", 4440, 300, 1305), "Label35(14)"),
    named(head("\"בן הזוג הרשום\"", 2280, 300, 1305), "Label35(16)"),
    named(head("בן/בת הזוג", 120, 300, 1305), "Label35(15)"),
    named(cap("24. מספר טופסי רווח הון :", kCap, 600, kCapW), "lblDet(17)"),
    codeAt("054:", 5760, 600, "Label35(49)"), cnt("N054", 5400, 600),
    codeAt("254:", 3600, 600, "Label35(48)"), cnt("N254", 3240, 600),
    codeAt("354:", 1440, 600, "Label35(47)"), cnt("N354", 1080, 600),
    named(cap("25. סה\"כ סכום המכירות :", kCap, 900, kCapW), "lblDet(18)"),
    codeAt("056:", 5760, 900, "Label35(46)"), box("N056", 4440, 900),
    named(cap("סה\"כ רווח הון ושבח ריאלי :", kCap, 1200, kCapW), "lblDet(19)"),
    box("Reali", 4440, 1200), box("RealiM", 2280, 1200), box("RealiF", 120, 1200),
    named(cap("סה\"כ סכום אינפלציוני :", kCap, 1500, kCapW), "lblDet(20)"),
    box("Infla", 4440, 1500), box("InflaM", 2280, 1500), box("InflaF", 120, 1500),
    named(cap("26. סה\"כ מכירות ני\"ע חייבות 1%", kCap, 1800, kCapW), "lblDet(21)"),
    codeAt("256:", 5760, 1800, "Label35(17)"), box("N256", 4440, 1800),

    named(title("ז. הכנסות מחו\"ל", 6960, 2100, 1920), "Label35(12)"),
    named(range("סעיף 27", 4800, 2100, 1200), "Label35(13)"),
    named(cap("27. סה\"כ הכנסות חו\"ל", kCap, 2640, kCapW), "lblDet(22)"),
    codeAt("290:", 6240, 2640, "Label35(18)"), box("N290", 4920, 2640),
    named(title("ח. הכנסות פטורות", 6960, 3105, 1920), "Label35(53)"),
    named(range("סעיפים 28-32", 4800, 3105, 1500), "Label35(1)"),
    named(cap("28. לפי סעיף 9(5) - נכה", kCap, 3500, kCapW), "lblDet(0)"),
    codeAt("109:", 6240, 3500, "Label35(4)"), box("N109", 4920, 3500),
    named(cap("29. קצבאות פטורות ממס :", kCap, 3800, kCapW), "lblDet(2)"), box("Kizva", 4920, 3800),
    named(cap("30. שכ\"ד למגורים פטור :", kCap, 4100, kCapW), "lblDet(3)"), box("Dira", 4920, 4100),
    named(cap("31. רווח ממכירת ני\"ע :", kCap, 4400, kCapW), "lblDet(4)"), box("Niar", 4920, 4400),
    named(cap("31. מקורות אחרים (פרט) -", kCap, 4700, kCapW), "lblDet(5)"),
    text("AcherotText", 6960, 5000, 1665), named(cap(":", 6840, 5000, 120), "lblDet(6)"),
    box("Acherot", 4920, 5000),
    named(cap("32. סה\"כ הכנסות פטורות", kCap, 5300, kCapW), "lblDet(7)"),
    codeAt("209:", 6240, 5300, "Label35(8)"), box.total("N209", 4920, 5300),

    named(title("ט. פרטים נוספים", 3120, 2100, 1560), "Label35(2)"),
    named(range("סעיפים 33-34", 120, 2100), "Label35(21)"),
    named(cap("33. פרטים נוספים :", 2040, 2400, 2280), "lblDet(9)"),
    LEFT_ROW("lblDet(8)", "א. מחזור מעסק ללא מע\"מ", 2700, "293:", "Label35(3)", "N293"),
    LEFT_ROW("lblDet(10)", "ב. ערך מלאי 31/12", 3000, "097:", "Label35(5)", "N097"),
    LEFT_ROW("lblDet(1)", "ג. רווח גולמי", 3300, "195:", "Label35(0)", "N195"),
    LEFT_ROW("lblDet(11)", "ד. הפסד עסקי קוזז השנה", 3600, "279:", "Label35(6)", "N279"),
    named(cap("34. יתרות להעברה לשנת המס הבאה :", 1440, 3900, 2880), "lblDet(13)"),
    LEFT_ROW("lblDet(12)", "א. הפסד מעסק/משלח יד", 4200, "079:", "Label35(7)", "N079"),
    LEFT_ROW("lblDet(14)", "ב. הפסד מנכס בית", 4500, "179:", "Label35(9)", "N179"),
    LEFT_ROW("lblDet(15)", "ג. הפסד הון שלא קוזז", 4800, "166:", "Label35(10)", "N166"),
    LEFT_ROW("lblDet(23)", "ד. הפסד מניירות ערך", 5100, "160:", "Label35(19)", "N160"),
    LEFT_ROW("lblDet(24)", "ה. הפסד חו\"ל", 5400, "299:", "Label35(20)", "N299"),
    LEFT_ROW("lblDet(16)", "ו. נכוי בשל אינפלציה", 5700, "095:", "Label35(11)", "N095"),
};
#undef LEFT_ROW

}  // namespace

// Works on a copy of the constant table, so item 34ו can be moved by year without changing
// kControls.
void buildFrmPturot(InputForm& form) {
    // Before 2003 item 34ו takes the place of item 34ד.
    const bool y2003 = taxYear() >= 2003;
    std::vector<ControlSpec> rows(std::begin(kControls), std::end(kControls));
    // Example: for 2002, y2003 is false, so the caption, code and box of item 34ו move to 5100.
    // That is the same top as item 34ד (N160).
    for (ControlSpec& s : rows)
        if (s.name == "lblDet(16)" || s.name == "Label35(11)" || s.name == "N095") s.top = y2003 ? 5700 : 5100;
    // Down the both-spouses column, then each spouse's; then part ז and ח, then part ט.
    form.addTable(rows, {"N054", "N056", "Reali", "Infla", "N256", "N254", "RealiM", "InflaM", "N354", "RealiF",
                         "InflaF", "N290", "N109", "Kizva", "Dira", "Niar", "AcherotText", "Acherot", "N293", "N097",
                         "N195", "N279", "N079", "N179", "N166", "N160", "N299", "N095"});
    // Limits the description of other exempt sources to 20 characters.
    limitText(form, {{"AcherotText", 20}});
}

}  // namespace multiyear
