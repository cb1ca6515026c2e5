// The form of input page 3: income from property at the regular and at special
// rates. The heading of section ה and item 23 stand where the tax year puts them.
#include <vector>

#include "multiyear/frame/ui/FormKit.h"
#include "multiyear/frame/ui/PageForms.h"

namespace multiyear {

using namespace formkit;

namespace {

constexpr int kB = 4440, kBCode = 5760, kM = 2280, kMCode = 3600, kF = 120, kFCode = 1440, kCap = 6360, kCapW = 2475;
// The boxes, the item captions, the code labels and the rate box are 255 high.
constexpr int kH = 255;
constexpr Boxes box{kH};

constexpr ControlSpec low(ControlSpec s) {
    s.height = kH;
    return s;
}

#define ROW3(capName, caption, top, cb, cbName, bb, cm, cmName, bm, cf, cfName, bf)                          \
    named(cap(caption, kCap, top, kCapW, kH), capName), low(codeAt(cb, kBCode, top, cbName)),               \
        box(bb, kB, top), low(codeAt(cm, kMCode, top, cmName)), box(bm, kM, top),                           \
        low(codeAt(cf, kFCode, top, cfName)), box(bf, kF, top)
#define ROW1(capName, caption, top, cb, cbName, bb) \
    named(cap(caption, kCap, top, kCapW, kH), capName), low(codeAt(cb, kBCode, top, cbName)), box(bb, kB, top)

constexpr ControlSpec kControls[] = {
    rule(120, 100, 8760),
    named(title("ד. הכנסות חייבות בשיעורי מס רגילים", 5475, 0, 3405), "Label35(38)"),
    named(range("סעיפים 8-11", 120, 0), "Label35(21)"),
    head("שני בני הזוג", 4200, 200, 1500),
    head("\"בן הזוג הרשום\"", 2040, 200, 1500),
    head("בן/בת הזוג", 915, 200, 1000),
    ROW3("lblDet(0)", "8.   מנכס בית :", 500, "059:", {}, "N059", "201:", {}, "N201", "301:", {}, "N301"),
    ROW3("lblDet(1)", "9. מ\"חברת בית\" :", 800, "159:", {}, "N159", "202:", {}, "N202", "302:", {}, "N302"),
    ROW3("lblDet(3)", "10. מחברה משפחתית :", 1100, "367:", {}, "N367", "204:", {}, "N204", "304:", {}, "N304"),
    ROW3("lblDet(4)", "11. אחרות שאינן מיגיעה אישית", 1400, "167:", {}, "N167", "205:", {}, "N205", "305:", {},
         "N305"),
    named(title("ה. הכנסות חייבות בשעורי מס מיוחדים", 5475, 1700, 3405), "Label35(53)"),
    named(range("סעיפים 12-23", 120, 1700), "Label35(22)"),
    ROW3("lblDet(5)", "12. מחו\"ל (25%) :", 1900, "165:", "Label35(18)", "N165", "215:", "Label35(19)", "N215",
         "315:", "Label35(20)", "N315"),
    ROW3("lblDet(10)", "12. דמי מפתח/ריבית/דיב (35%) :", 2200, "065:", {}, "N065", "210:", {}, "N210", "310:", {},
         "N310"),
    ROW3("lblDet(9)", "13. פטנט או לאחר פטירה (40%) :", 2500, "061:", {}, "N061", "214:", {}, "N214", "314:", {},
         "N314"),
    ROW3("lblDet(2)", "14. ריבית ניירות ערך (10%)", 2800, "074:", "Label35(9)", "N074", "208:", "Label35(10)", "N208",
         "308:", "Label35(11)", "N308"),
    // Item 15's caption is twice as high: its blanks break it into two lines.
    named(cap("15. ריבית ניירות ערך                         ודיבידנד מפעל מאושר (15%) :", kCap, 3050, kCapW, 495),
          "lblDet(8)"),
    low(codeAt("060:", kBCode, 3150)), box("N060", kB, 3150), low(codeAt("211:", kMCode, 3150)),
    box("N211", kM, 3150), low(codeAt("311:", kFCode, 3150)), box("N311", kF, 3150),
    ROW3("lblDet(7)", "16. ריבית ני\"ע ודיבידנד (25%) :", 3500, "055:", {}, "N055", "212:", {}, "N212", "312:", {},
         "N312"),
    ROW3("lblDet(6)", "17. ריבית ני\"ע ודיב. זרים (35%)", 3800, "053:", {}, "N053", "213:", {}, "N213", "313:", {},
         "N313"),
    ROW3("lblDet(11)", "18. פק. וחיסכון לפני פטור (10%)", 4100, "076:", "Label35(39)", "N076", "216:", "Label35(40)",
         "N216", "316:", "Label35(41)", "N316"),
    ROW3("lblDet(12)", "19. פק. וחיסכון לפני פטור (15%)", 4400, "078:", "Label35(42)", "N078", "217:", "Label35(43)",
         "N217", "317:", "Label35(44)", "N317"),
    ROW1("lblDet(13)", "20. שכר דירה למגורים (10%)", 4700, "222:", "Label35(45)", "N222"),
    ROW1("lblDet(14)", "21. שכר דירה מחו\"ל (15%)", 5000, "225:", "Label35(46)", "N225"),
    ROW1("lblDet(16)", "22. הימורים ופרסים (25%)", 5300, "227:", "Label35(47)", "N227"),
    // Item 23: its rate, then the three amounts without code labels. The
    // caption starts at 6600, clear of the rate box (at the other captions'
    // 6360 it would cover the box).
    named(cap("23. אחרת בשיעור מס מוגבל %", 6600, 4100, 2235, kH), "lblDet(15)"),
    low(rate("AcheretRate", 6150, 4100, 345)),
    box("Acheret", kB, 4100),
    box("AcheretM", kM, 4100),
    box("AcheretF", kF, 4100),
};
#undef ROW3
#undef ROW1

bool isItem23(std::string_view n) {
    return n == "lblDet(15)" || n == "AcheretRate" || n == "Acheret" || n == "AcheretM" || n == "AcheretF";
}

}  // namespace

void buildFrmRechush(InputForm& form) {
    // Before 2003 item 23 takes the place of item 18; in 2003 it stands under item 22.
    const bool y2003 = taxYear() >= 2003;
    std::vector<ControlSpec> rows(std::begin(kControls), std::end(kControls));
    for (ControlSpec& s : rows) {
        if (isItem23(s.name)) s.top = y2003 ? 5600 : 4100;
        if (s.name == "Label35(53)" || s.name == "Label35(22)") s.top = y2003 ? 1800 : 1700;
    }
    rows.push_back(rule(120, y2003 ? 1900 : 1800, 8760));
    // Down each column in turn; item 23 closes each column.
    form.addTable(rows, {"N059", "N159", "N367", "N167", "N165", "N065", "N061", "N074", "N060", "N055", "N053",
                         "N076", "N078", "N222", "N225", "N227", "AcheretRate", "Acheret", "N201", "N202", "N204",
                         "N205", "N215", "N210", "N214", "N208", "N211", "N212", "N213", "N216", "N217", "AcheretM",
                         "N301", "N302", "N304", "N305", "N315", "N310", "N314", "N308", "N311", "N312", "N313",
                         "N316", "N317", "AcheretF"});
}

}  // namespace multiyear
