// The form of input page 8: tax withheld and payments, with the row totals and
// the totals of the payments on account of the tax.
#include "multiyear/frame/ui/FormKit.h"
#include "multiyear/frame/ui/PageForms.h"

namespace multiyear {

using namespace formkit;

namespace {

// The x positions shared by every row. kM is the column under the filer's heading and kF the
// column under the spouse's heading, each holding the M and F boxes. kT holds the row totals,
// kTCode the code labels, and kCap with kCapW place the captions.
constexpr int kM = 4440, kF = 2640, kT = 360, kTCode = 1680, kCap = 5700, kCapW = 3180;
// Every amount box and total box on the page is made by this one Boxes value, so they all share
// its setting of 315.
constexpr Boxes box{315};

// Expands to five controls sharing one top: the named caption, the two spouse boxes, the code
// label and the total box. The code label is unnamed when cName is {}. Example: row 64 at top 1500
// puts N042M at x 4440, N042F at 2640, "042:" at 1680 and the total N042 at 360. Row 68 and the
// two payment rows have no code label, so they are written out by hand.
#define PAY_ROW(capName, caption, top, bm, bf, c, cName, t) \
    named(cap(caption, kCap, top, kCapW), capName), box(bm, kM, top), box(bf, kF, top), codeAt(c, kTCode, top, cName), \
        box.total(t, kT, top)

constexpr ControlSpec kControls[] = {
    rule(120, 105, 8760),
    title("יג. ניכוי במקור ותשלומים", 6600, 0, 2280),
    range("סעיפים 63-69", 120, 0),
    head("סה\"כ", kT, 350, 1305),
    named(cap("63. סך מחזור מעסק, השכרה, ריבית, ואחרות במס רגיל (ללא מע\"מ) ", 3660, 700, 5040), "lblDet(0)"),
    codeAt("294:", kTCode, 700), box("N294", kT, 700),
    head("מגיש הדו\"ח", kM, 1150, 1305),
    head("בן/בת הזוג", kF, 1150, 1305),
    PAY_ROW("lblDet(1)", "64. ניכוי במקור משכר וקיצבאות :", 1500, "N042M", "N042F", "042:", {}, "N042"),
    PAY_ROW("lblDet(2)", "65. ניכוי מהכנסות אחרות :", 1900, "N040M", "N040F", "040:", {}, "N040"),
    PAY_ROW("lblDet(13)", "66. ניכוי במקור מריבית (סעיף 18,19) :", 2300, "N043M", "N043F", "043:", "Label35(8)",
            "N043"),
    PAY_ROW("lblDet(3)", "67. מס שבח שנקבע בשומה (קרן) :", 2700, "N041M", "N041F", "041:", {}, "N041"),
    named(cap("68. מקדמות עודפות חברה משפחתית :", kCap, 3100, kCapW), "lblDet(4)"),
    box("OdfotM", kM, 3100), box("OdfotF", kF, 3100), box.total("Odfot", kT, 3100),
    cap("שולם ע\"ח :", 6480, 3400, 2400),
    cap("מקדמות :", 6120, 3700, 2400),
    box("MikdamotM", kM, 3700), box("MikdamotF", kF, 3700), box.total("Mikdamot", kT, 3700),
    cap("תשלומים (החזרים) נוספים :", 6120, 4100, 2760),
    box("TashlumimM", kM, 4100), box("TashlumimF", kF, 4100), box.total("Tashlumim", kT, 4100),
    purpleCap("סה\"כ תשלומים ע\"ח המס :", 6480, 4700, 2400),
    box.total("TTLM", kM, 4700), box.total("TTLF", kF, 4700), box.total("TTL", kT, 4700),
    named(cap("69. חשבון בנק להעברת החזר", 6240, 5200, 2640), "lblDet(5)"),
    codeAt("277:", 5760, 5200), text("N277", 4740, 5200, 1000),
    codeAt("278:", 3960, 5200), text("N278", 3490, 5200, 450),
    text("Bank", 3000, 5200, 400),
    cap("חשבון", 4740, 5550, 1000), cap("סניף", 3490, 5550, 450), cap("בנק", 3000, 5550, 400),
};
#undef PAY_ROW

}  // namespace

// The list names the editable fields column by column: the filer's boxes from N294 down, then the
// spouse's, then the three bank fields. No total box (N042, Odfot, TTL and the rest) is in it.
void buildFrmTashlumim(InputForm& form) {
    form.addTable(kControls, {"N294", "N042M", "N040M", "N043M", "N041M", "OdfotM", "MikdamotM", "TashlumimM", "N042F",
                              "N040F", "N043F", "N041F", "OdfotF", "MikdamotF", "TashlumimF", "N277", "N278", "Bank"});
    // The bank details are capped by length, matching the captions at 5550 under them: account
    // N277 at 9 characters, branch N278 at 3 and bank at 2.
    limitText(form, {{"N277", 9}, {"N278", 3}, {"Bank", 2}});
}

}  // namespace multiyear
