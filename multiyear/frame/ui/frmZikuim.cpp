// The form of input page 7: credits, with the percentage lists of the
// settlement and of the Negev (filled by the page for its year).
#include "multiyear/frame/ui/FormKit.h"
#include "multiyear/frame/ui/PageForms.h"

namespace multiyear {

using namespace formkit;

namespace {

// Column positions as on the other pages. The spouse column kSp sits at 720, and captions end at
// kCap + kCapW = 8880.
constexpr int kReg = 3360, kRegCode = 4680, kSp = 720, kSpCode = 2040, kCap = 5280, kCapW = 3600;
constexpr Boxes box{315};

// Unlike the other pages' row macros, this one names none of its caption or code controls.
#define ZIKUIM_ROW(caption, top, cm, bm, cf, bf) \
    cap(caption, kCap, top, kCapW), codeAt(cm, kRegCode, top), box(bm, kReg, top), codeAt(cf, kSpCode, top), box(bf, kSp, top)

// Rows 56–60 step down by 500 from 900. Row 61 appears twice, once for the settlement and once for
// the Negev, each a date line followed by a percentage list per spouse with a "%" label. Those
// captions start 600 further left and are 600 wider, so they still end at 8880. Only the Negev
// controls carry names.
constexpr ControlSpec kControls[] = {
    rule(120, 105, 8760),
    title("יב. זיכויים", 7560, 0, 1320),
    range("סעיפים 56-62", 120, 0),
    head("\"בן הזוג הרשום\"", 3120, 360, 1500),
    head("בן/בת הזוג", 480, 360, 1500),
    ZIKUIM_ROW("56. לביטוח חיים, פנסיה וגמל לעמית שכיר", 900, "036:", "N036", "081:", "N081"),
    ZIKUIM_ROW("57. לקיצבה מקיפה כעמית שכיר", 1400, "045:", "N045", "086:", "N086"),
    ZIKUIM_ROW("58. לאחזקת בן משפחה במוסד", 1900, "132:", "N132", "232:", "N232"),
    ZIKUIM_ROW("59. תרומות למוסדות ציבור", 2400, "037:", "N037", "237:", "N237"),
    ZIKUIM_ROW("60. תרומות להנצחת זכר חייל שניספה", 2900, "143:", "N143", "144:", "N144"),
    cap("61. תושב ספר / פיתוח / ישוב חוץ מתאריך :", kCap - 600, 3400, kCapW + 600),
    date("N039Date", 3480, 3400),
    cap("אחוז ההנחה", kCap, 3800, kCapW),
    codeAt("039:", kRegCode, 3800), list("N039", 3720, 3800, 900), cap("%", 3420, 3800, 255),
    codeAt("083:", kSpCode, 3800), list("N083", 1080, 3800, 900), cap("%", 780, 3800, 255),
    named(cap("61. תושבי באר שבע והנגב מתאריך :", kCap - 600, 4300, kCapW + 600), "lblNegev"),
    date("NegevDate", 3480, 4300),
    named(cap("אחוז ההנחה", kCap, 4700, kCapW), "lblNegevRate"),
    codeAt("092:", kRegCode, 4700, "Label092"), list("NegevM", 3720, 4700, 900),
    named(cap("%", 3420, 4700, 255), "lblNegevPctM"),
    codeAt("192:", kSpCode, 4700, "Label192"), list("NegevF", 1080, 4700, 900),
    named(cap("%", 780, 4700, 255), "lblNegevPctF"),
    cap("62. סכומי זיכויים אחרים (אילת / מצפה רמון / אחר)", 3600, 5200, 5280),
    cap("פרט", 8160, 5500, 720),
    text("AcherimText", 4800, 5500, 3300),
    box("AcherimM", kReg, 5500),
    box("AcherimF", kSp, 5500),
};
#undef ZIKUIM_ROW

}  // namespace

// The registered spouse's fields in row order, with the dates and AcherimText among them, then the
// spouse's fields. The captions and "%" labels are left out.
void buildFrmZikuim(InputForm& form) {
    form.addTable(kControls, {"N036", "N045", "N132", "N037", "N143", "N039Date", "N039", "NegevDate", "NegevM",
                              "AcherimText", "AcherimM", "N081", "N086", "N232", "N237", "N144", "N083", "NegevF",
                              "AcherimF"});
    // The free-text detail of row 62 is capped at 22 characters.
    limitText(form, {{"AcherimText", 22}});
}

}  // namespace multiyear
