// The form of input page 8, turnover, tax withheld and payments on account
// (items 74-79): the registered spouse's column, the spouse's, the codes and
// the joint column with the totals under the payments.
#include "taxreturn/ui/InputFormLook.h"
#include "annual/frame/ui/PageForms.h"

namespace annual {

using namespace look;

namespace {

constexpr Boxes box{315};  // the height of a row of boxes
constexpr int kCapEnd = 8700;  // item captions end here

// A sum the page makes: the joint column at 360, the totals under each column.
constexpr ControlSpec joint(std::string_view name, int top, int left = 360) { return box.total(name, left, top); }
constexpr ControlSpec item(std::string_view text, int top, int left = 5700) {
    return cap(text, left, top, kCapEnd - left);
}

constexpr ControlSpec kControls[] = {
    rule(120, 105, 8760),
    title("טו. מחזור למקדמות, ניכויים במקור, מס שבח וחשבון בנק", 3795, 0, 5085),
    range("סעיפים 74-79", 120, 0),
    // The column heads in the code labels' face, bold and underlined.
    inCodeFace(head("מגיש הדו\"ח", 4440, 350, kBox)),
    inCodeFace(head("בן/בת הזוג", 2640, 350, kBox)),
    inCodeFace(head("סה\"כ", 360, 350, kBox)),

    // Two lines, the first ending before its last word reaches the box beside it.
    cap("74. סך מחזור מעסק, השכרה, ריבית,\nואחרות במס רגיל (ללא מע\"מ) ", 5685, 705, kCapEnd - 5685, 570),
    box("N294M", 4440, 705), box("N294F", 2640, 705), code("294:", 1680, 705), joint("N294", 705),

    item("75. ניכוי במקור משכר וקיצבאות :", 1500),
    box("N042M", 4440, 1500), box("N042F", 2640, 1500), code("042:", 1680, 1500), joint("N042", 1500),

    item("76. ניכוי מהכנסות אחרות :", 1900),
    box("N040M", 4440, 1900), box("N040F", 2640, 1900), code("040:", 1680, 1900), joint("N040", 1900),

    // Item 77 is on the form from the tax year 2003 on: its row has names.
    namedCap("lblItem77", "77. ניכוי במקור מריבית (סעיף 18,19) :", 5700, 2300, kCapEnd - 5700),
    box("N043M", 4440, 2300), box("N043F", 2640, 2300),
    {.name = "lblCode043", .kind = K::Ctl::Label, .left = 1680, .top = 2300, .width = kCodeWidth,
     .height = kRowHeight, .caption = "043:", .look = K::looks::code},
    joint("N043", 2300),

    item("78. מס שבח שנקבע בשומה (קרן) :", 2700),
    box("N041M", 4440, 2700), box("N041F", 2640, 2700), code("041:", 1680, 2700), joint("N041", 2700),

    item("79. מקדמות עודפות חברה משפחתית :", 3100),
    box("OdfotM", 4440, 3100), box("OdfotF", 2640, 3100), joint("Odfot", 3100),

    item("שולם ע\"ח :", 3400, 6480),
    item("מקדמות :", 3700, 6120),
    box("MikdamotM", 4440, 3700), box("MikdamotF", 2640, 3700), joint("Mikdamot", 3700),
    item("תשלומים (החזרים) נוספים :", 4100, 6120),
    box("TashlumimM", 4440, 4100), box("TashlumimF", 2640, 4100), joint("Tashlumim", 4100),

    {.name = {}, .kind = K::Ctl::Label, .left = 6480, .top = 4700, .width = kCapEnd - 6480, .height = kRowHeight,
     .caption = "סה\"כ תשלומים ע\"ח המס :", .look = {.fore = K::colour::Purple, .align = K::Align::Right}},
    joint("TTLM", 4700, 4440),
    joint("TTLF", 4700, 2640),
    joint("TTL", 4700),
};

}  // namespace

void buildFrmTashlumim(InputForm& form) {
    form.addTable(kControls, {"N294M", "N042M", "N040M", "N043M", "N041M", "OdfotM", "MikdamotM", "TashlumimM",
                              "N294F", "N042F", "N040F", "N043F", "N041F", "OdfotF", "MikdamotF", "TashlumimF"});
}

}  // namespace annual
