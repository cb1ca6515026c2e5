// The form of input page 7, credits (items 65-73): the payments that give a
// credit in two columns, the registered spouse's to the right of the spouse's;
// the settlement of residence (area, discount percent, months) and the other
// credits below.
#include "taxreturn/ui/InputFormLook.h"
#include "annual/frame/ui/PageForms.h"

namespace annual {

using namespace look;

namespace {

constexpr int kBoxH = 315;
constexpr Boxes box{kBoxH};

constexpr ControlSpec list(std::string_view name, int left, int top, int width) {
    auto s = combo(name, left, top, width);
    s.height = kBoxH;
    return s;
}

constexpr ControlSpec kControls[] = {
    rule(120, 105, 8760),
    title("יד. זיכויים", 7860, 0, 1020),
    range("סעיפים 65-73", 120, 0),
    // The column heads in the code labels' face, bold and underlined.
    inCodeFace(head("\"בן הזוג הרשום\"", 3120, 360, 1500)),
    inCodeFace(head("בן/בת הזוג", 480, 360, 1500)),

    cap("65. לביטוח חיים", 5280, 900, 3435),
    code("036:", 4680, 900), box("N036", 3360, 900),
    code("081:", 2040, 900), box("N081", 720, 900),
    cap("66. לביטוח קצבת שארים", 5280, 1400, 3435),
    code("140:", 4680, 1400), box("N140", 3360, 1400),
    code("240:", 2040, 1400), box("N240", 720, 1400),
    cap("67. לקיצבה כ\"עמית שכיר\"", 5280, 1900, 3435),
    code("045:", 4680, 1900), box("N045", 3360, 1900),
    code("086:", 2040, 1900), box("N086", 720, 1900),
    cap("68. לקיצבה כ\"עמית עצמאי\"", 5280, 2400, 3435),
    code("268:", 4680, 2400), box("N268", 3360, 2400),
    code("269:", 2040, 2400), box("N269", 720, 2400),
    cap("69. לאחזקת בן משפחה במוסד", 5280, 2900, 3435),
    code("132:", 4680, 2900), box("N132", 3360, 2900),
    code("232:", 2040, 2900), box("N232", 720, 2900),
    cap("70. תרומות למוסדות ציבור", 5280, 3400, 3435),
    code("037:", 4680, 3400), box("N037", 3360, 3400),
    code("237:", 2040, 3400), box("N237", 720, 3400),
    cap("71. תרומות להנצחת זכר חייל שניספה", 5280, 3900, 3435),
    code("143:", 4680, 3900), box("N143", 3360, 3900),
    code("144:", 2040, 3900), box("N144", 720, 3900),

    // Item 73: the settlement of residence of each spouse.
    cap("73. תושבי יישובים מסויימים", 6240, 4400, 2475),
    list("N093", 3360, 4400, 2580),
    list("N193", 240, 4400, 2580),
    cap("אחוז ההנחה :", 7320, 4800, 1395),
    list("N093Rate", 5340, 4800, 615),
    cap("%", 5040, 4800, 255),
    cap("חודשים :", 4080, 4800, 900),
    list("N093Month", 3360, 4800, 615),
    list("N193Rate", 2220, 4800, 615),
    cap("%", 1920, 4800, 255),
    cap("חודשים :", 960, 4800, 900),
    list("N193Month", 240, 4800, 615),

    // Other credits.
    cap("סכומי זיכויים אחרים (כוחות הבטחון / אחר)", 4320, 5200, 4395),
    cap("פרט", 7320, 5500, 1395),
    text("AcherimText", 5400, 5500, 2535),
    box("AcherimM", 3360, 5500),
    box("AcherimF", 720, 5500),
};

}  // namespace

void buildFrmZikuim(InputForm& form) {
    form.addTable(kControls, {"N036", "N140", "N045", "N268", "N132", "N037", "N143", "N093",
                              "N093Rate", "N093Month", "AcherimText", "AcherimM", "N081", "N240", "N086", "N269",
                              "N232", "N237", "N144", "N193", "N193Rate", "N193Month", "AcherimF"});
    limitText(form, {{"AcherimText", 22}});
    form.textBox("AcherimText")->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
}

}  // namespace annual
