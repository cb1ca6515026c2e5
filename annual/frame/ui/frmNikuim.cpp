// The form of input page 5: personal deductions, the registered spouse's
// column beside the captions and the spouse's column at the left.
#include "taxreturn/ui/InputFormLook.h"
#include "annual/frame/ui/PageForms.h"

namespace annual {

using namespace look;

namespace {

constexpr Boxes box{315};  // the height of a row of boxes

constexpr int kReg = 2880, kRegCode = 4200;
constexpr int kSp = 480, kSpCode = 1800;
constexpr int kCapLeft = 4800, kCapWidth = 3915;  // captions end at 8715

// The heads of the two columns: bold purple, not underlined.
constexpr ControlSpec columnHead(std::string_view text, int left, int top) {
    auto s = head(text, left, top, kBox + kWideCode);
    s.look.underline = false;
    return s;
}

// The code label of an amount: 495 x 255, less high than its box.
constexpr ControlSpec codeLabel(std::string_view text, int left, int top) {
    auto s = code(text, left, top, kWideCode);
    s.height = 255;
    return s;
}

constexpr ControlSpec note(std::string_view text, int left, int top, int width) {
    auto s = cap(text, left, top, width);
    s.look.fore = K::colour::Purple;
    return s;
}

// One line of the page: its caption and the two spouses' code labels and boxes.
#define NIKUIM_ROW(caption, top, codeM, boxM, codeF, boxF)                                   \
    cap(caption, kCapLeft, top, kCapWidth), codeLabel(codeM, kRegCode, top), box(boxM, kReg, top), \
        codeLabel(codeF, kSpCode, top), box(boxF, kSp, top)

constexpr ControlSpec kControls[] = {
    rule(120, 105, 8760),
    rule(120, 2400, 8760),
    rule(120, 4800, 8760),

    title("יב. ניכויים אישיים", 7320, 0),
    range("סעיפים 42-53", 120, 0),
    columnHead("\"בן הזוג הרשום\"", kReg, 210),
    columnHead("בן/בת הזוג", kSp, 210),
    head("הסכום ששולם", kReg, 450, kBox),
    head("הסכום ששולם", kSp, 450, kBox),

    NIKUIM_ROW("42. ביטוח אובדן כושר עבודה בשל הכנסה כעצמאי", 800, "112:", "N112", "113:", "N113"),
    NIKUIM_ROW("43. ביטוח אובדן כושר עבודה לשכיר (טופס 134)", 1200, "206:", "N206", "207:", "N207"),
    NIKUIM_ROW("44. לקרן השתלמות לעצמאים", 1600, "136:", "N136", "137:", "N137"),
    NIKUIM_ROW("45. משכורת שבשלה שילם מעביד לקרן השתלמות", 2000, "218:", "N218", "219:", "N219"),
    NIKUIM_ROW("46. לקופת גמל לקיצבה מקיפה כעצמאי", 2500, "135:", "N135", "180:", "N180"),
    NIKUIM_ROW("47. בטוח לאומי ומס מקביל כעצמאי", 2900, "030:", "N030", "089:", "N089"),
    note("בסעיפים 48-50 יש לרשום סכום הניכוי המחושב :", 3000, 3300, 5715),
    NIKUIM_ROW("48. למימון מחקר ופיתוח", 3600, "005:", "N005", "006:", "N006"),
    NIKUIM_ROW("49. ניכוי בגין השקעה בנפט", 4000, "116:", "N116", "117:", "N117"),
    NIKUIM_ROW("50. ניכוי בגין השקעה בסרטים", 4400, "118:", "N118", "119:", "N119"),
    NIKUIM_ROW("52. הכנסה מבוטחת - שכר מזכה בקצבה", 4900, "244:", "N244", "245:", "N245"),
    NIKUIM_ROW("53. הפקדות מעביד + עובד לקיצבה", 5300, "248:", "N248", "249:", "N249"),
};

#undef NIKUIM_ROW

}  // namespace

void buildFrmNikuim(InputForm& form) {
    form.addTable(kControls, {"N112", "N206", "N136", "N218", "N135", "N030", "N005", "N116", "N118", "N244",
                              "N248", "N113", "N207", "N137", "N219", "N180", "N089", "N006", "N117", "N119",
                              "N245", "N249"});
}

}  // namespace annual
