// The form of input page 5: personal deductions.
#include "multiyear/frame/ui/FormKit.h"
#include "multiyear/frame/ui/PageForms.h"

namespace multiyear {

using namespace formkit;

namespace {

// The item captions end at 8715: most start at 5520, the longer ones of
// items 36, 44 and 45 further left, at 4800.
constexpr int kReg = 2880, kRegCode = 4200, kSp = 480, kSpCode = 1800, kCap = 5520, kLongCap = 4800, kCapEnd = 8715;
// Amount boxes on this page are 315 high.
constexpr Boxes box{315};

// One item row. The caption runs from capLeft to kCapEnd, so it is 3195 wide for a regular row
// (8715 − 5520) and 3915 for a long one (8715 − 4800). Then come the registered spouse's code and
// box at 4200 and 2880, and the other spouse's at 1800 and 480.
#define NIKUIM_ROW_AT(capLeft, capName, caption, top, cm, cmName, bm, cf, cfName, bf)                       \
    named(cap(caption, capLeft, top, kCapEnd - (capLeft)), capName), codeAt(cm, kRegCode, top, cmName),   \
        box(bm, kReg, top), codeAt(cf, kSpCode, top, cfName), box(bf, kSp, top)
// Regular rows, with the caption at 5520.
#define NIKUIM_ROW(...) NIKUIM_ROW_AT(kCap, __VA_ARGS__)
// Rows whose captions are too long for 5520 start at 4800 instead.
#define NIKUIM_LONG_ROW(...) NIKUIM_ROW_AT(kLongCap, __VA_ARGS__)

// A column head: bold and purple; only the sub-heads under it are underlined.
constexpr ControlSpec columnHead(std::string_view text, int left, int top) {
    // head gives a bold, purple caption 1500 wide; only the underline is turned off.
    auto s = head(text, left, top, 1500);
    s.look.underline = false;
    return s;
}

// The rules at tops 1800 and 5100 fall between items 36 and 37 (1400 and 1900) and between items
// 43 and 44 (4700 and 5250).
constexpr ControlSpec kControls[] = {
    rule(120, 105, 8760),
    rule(120, 1800, 8760),
    rule(120, 5100, 8760),
    title("י. ניכויים אישיים", 7080, 0, 1800),
    range("סעיפים 35-45", 120, 0),
    columnHead("\"בן הזוג הרשום\"", 2640, 360),
    columnHead("בן/בת הזוג", 360, 360),
    head("הסכום ששולם", 2640, 600, 1500),
    head("הסכום ששולם", 360, 600, 1500),
    NIKUIM_ROW("lblDet(0)", "35. לקרן השתלמות לעצמאים", 1000, "136:", {}, "N136", "137:", {}, "N137"),
    NIKUIM_LONG_ROW("lblDet(2)", "36. משכורת שבשלה שילם מעביד לקרן השתלמות", 1400, "218:", {}, "N218", "219:", {},
                    "N219"),
    NIKUIM_ROW("lblDet(1)", "37. לקופת גמל תגמולים כעמית עצמאי", 1900, "031:", {}, "N031", "084:", {}, "N084"),
    NIKUIM_ROW("lblDet(3)", "38. לקופת גמל לקיצבה כעמית עצמאי", 2300, "035:", {}, "N035", "080:", {}, "N080"),
    NIKUIM_ROW("lblDet(4)", "39. לקופת גמל לקיצבה מקיפה כעצמאי", 2700, "135:", {}, "N135", "180:", {}, "N180"),
    NIKUIM_ROW("lblDet(5)", "40. בטוח לאומי ומס מקביל כעצמאי", 3100, "030:", {}, "N030", "089:", {}, "N089"),
    named(purpleCap("בסעיפים 43-41 יש לרשום סכום הניכוי המחושב :", 3600, 3600, 5115), "lblDet(6)"),
    NIKUIM_ROW("lblDet(7)", "41. למימון מחקר ופיתוח", 3900, "005:", {}, "N005", "006:", {}, "N006"),
    NIKUIM_ROW("lblDet(8)", "42. ניכוי בגין השקעה בנפט", 4300, "116:", {}, "N116", "117:", {}, "N117"),
    NIKUIM_ROW("lblDet(9)", "43. ניכוי בגין השקעה בסרטים", 4700, "118:", {}, "N118", "119:", {}, "N119"),
    NIKUIM_LONG_ROW("lblDet(10)", "44. סכום מהשכר לגביו לא הופרש סוציאליות", 5250, "016:", {}, "N016", "017:", {},
                    "N017"),
    NIKUIM_LONG_ROW("lblDet(11)", "45. הפחתת שכר בשל עידוד צמיחה", 5640, "011:", "Label35(25)", "N011", "012:",
                    "Label35(26)", "N012"),
};
#undef NIKUIM_ROW
#undef NIKUIM_LONG_ROW
#undef NIKUIM_ROW_AT

}  // namespace

// The registered spouse's column from top to bottom, then the other spouse's column, each in item
// order 35 to 45.
void buildFrmNikuim(InputForm& form) {
    form.addTable(kControls, {"N136", "N218", "N031", "N035", "N135", "N030", "N005", "N116", "N118", "N016", "N011",
                              "N137", "N219", "N084", "N080", "N180", "N089", "N006", "N117", "N119", "N017",
                              "N012"});
}

}  // namespace multiyear
