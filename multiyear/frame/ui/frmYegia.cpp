// The form of input page 2: income from personal exertion.
#include "multiyear/frame/ui/FormKit.h"
#include "multiyear/frame/ui/PageForms.h"

namespace multiyear {

using namespace formkit;

namespace {

// The x positions of the two amount columns and their code labels: kReg and kRegCode for the
// registered spouse, kSp and kSpCode for the spouse. This page has no row-total column, and each
// column's total sits under it.
constexpr int kReg = 3480, kRegCode = 4800, kSp = 840, kSpCode = 2160, kCap = 5520, kCapW = 3240;
constexpr Boxes box{315};

// Expands to five controls at one top: the caption, then the code label and box of each spouse.
// Example: row 3 at top 1935 puts "158:" at 4800, N158 at 3480, "172:" at 2160 and N172 at 840.
#define YEGIA_ROW(capName, caption, top, cm, cmName, bm, cf, cfName, bf)                                  \
    named(cap(caption, kCap, top, kCapW), capName), codeAt(cm, kRegCode, top, cmName), box(bm, kReg, top), \
        codeAt(cf, kSpCode, top, cfName), box(bf, kSp, top)

// The green rule under an amount column, over its total.
constexpr ControlSpec sumRule(int left) {
    // The rule sits at top 5060, between row 7 at 4440 and the totals at 5340, and is 1320 wide
    // under the box at left.
    auto s = rule(left, 5060, 1320, 0, 2);
    s.look.fore = K::colour::Green;
    return s;
}
// Row 5ב's caption starts further in (at 5640) and ends with the others.
constexpr ControlSpec subCaption(std::string_view text, int top) {
    // The width keeps the right edge at kCap + kCapW = 8760, like the other captions: 8760 - 5640
    // = 3120.
    return cap(text, 5640, top, kCap + kCapW - 5640);
}

// Row 5ב is written out because it needs the indented caption and named code labels, and row 7
// because it has no code labels at all.
constexpr ControlSpec kControls[] = {
    rule(120, 100, 8760),
    title("ג. הכנסות מיגיעה אישית", 6600, 0, 2280),
    range("סעיפים 1-7", 120, 0),
    head("\"בן הזוג הרשום\"", 3240, 360, 1500),
    head("בן/בת הזוג", 600, 360, 1500),
    YEGIA_ROW("lblDet(0)", "1. מיגיעה אישית מעסק או ממשלח יד :", 945, "150:", {}, "N150", "170:", {}, "N170"),
    YEGIA_ROW("lblDet(2)", "2. תקבולי והחזרי ביטוח לאומי כעצמאי :", 1440, "250:", {}, "N250", "270:", {}, "N270"),
    YEGIA_ROW("lblDet(4)", "3. משכורת / שכ\"ע (לא כולל משמרות) :", 1935, "158:", {}, "N158", "172:", {}, "N172"),
    YEGIA_ROW("lblDet(5)", "4. עבודה במשמרות בתעשיה :", 2445, "068:", {}, "N068", "069:", {}, "N069"),
    YEGIA_ROW("lblDet(3)", "5. א. החלק החייב במס של קיצבאות :", 2940, "258:", {}, "N258", "272:", {}, "N272"),
    named(subCaption("ב. פריסת מענק פרישה משנים קודמות :", 3440), "lblDet(6)"),
    codeAt("358:", kRegCode, 3440, "Label35(16)"), box("N358", kReg, 3440),
    codeAt("372:", kSpCode, 3440, "Label35(15)"), box("N372", kSp, 3440),
    YEGIA_ROW("lblDet(1)", "6. הכנסה מנכס ששימש בעסקך 10 שנים :", 3940, "120:", {}, "N120", "220:", {}, "N220"),
    named(cap("7. הכנסות אחרות מיגיעה אישית :", kCap, 4440, kCapW), "lblDet(8)"),
    box("YegiaM", kReg, 4440),
    box("YegiaF", kSp, 4440),
    sumRule(kReg),
    sumRule(kSp),
    named(cap("סה\"כ הכנסות מיגיעה אישית :", kCap, 5340, kCapW), "lblDet(7)"),
    box.total("TTLM", kReg, 5340),
    box.total("TTLF", kSp, 5340),
};
#undef YEGIA_ROW

}  // namespace

// The registered spouse's boxes top to bottom, then the spouse's. The totals TTLM and TTLF are
// left out.
void buildFrmYegia(InputForm& form) {
    form.addTable(kControls, {"N150", "N250", "N158", "N068", "N258", "N358", "N120", "YegiaM", "N170", "N270",
                              "N172", "N069", "N272", "N372", "N220", "YegiaF"});
}

}  // namespace multiyear
