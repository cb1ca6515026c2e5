// The form of input page 9: general details, the return and the spouses at the
// right, the main business at the left.
#include "multiyear/frame/ui/FormKit.h"
#include "multiyear/frame/ui/PageForms.h"

#include <QCheckBox>

namespace multiyear {

using namespace formkit;

namespace {

// Puts a control inside a frame: its place, given in form coordinates, becomes relative to the
// frame's corner. For example, isMe at (5480, 1300) in frameRBox(0) at (4880, 1000) ends up at
// (600, 300).
constexpr ControlSpec in(ControlSpec s, std::string_view frame, int frameLeft, int frameTop) {
    s.container = frame;
    s.left -= frameLeft;
    s.top -= frameTop;
    return s;
}
// Doubles the row height so that a long check-box caption has room for a second line; wrapCaption
// later lets the text use it.
constexpr ControlSpec twoRows(ControlSpec s) {
    s.height = 2 * kRowHeight;
    return s;
}
// Builds an option button and moves it into its frame in one step. fl and ft must repeat the left
// and top given to that frame's group row, or the button lands off its place.
#define OPT(name, caption, left, top, width, frame, fl, ft) \
    in(option(name, caption, left, top, width), frame, fl, ft)

// Two columns share the form: the return and the spouses on the right (lefts from about 4680), the
// main business on the left (lefts up to about 3400). Each frameRBox group holds just one set of
// option buttons.
constexpr ControlSpec kControls[] = {
    named(title("א. פרטים כלליים", 7365, 0, 1515), "Label35(53)"),
    rule(120, 105, 8760),
    rule(4560, 840, 0, 4800),
    rule(3360, 840, 2400),
    cap("משרד השומה", 7400, 400, 1400), text("Shuma", 6200, 400, 1215),
    cap("הדו\"ח על :", 7400, 1000, 1400),
    group("frameRBox(0)", 4880, 1000, 3735, 560),
    OPT("isMeAndBZ", "הכנסותי והכנסות בן/בת זוגי", 4880, 1000, 2500, "frameRBox(0)", 4880, 1000),
    OPT("isMe", "הכנסותי בלבד", 5480, 1300, 1900, "frameRBox(0)", 4880, 1000),
    group("frameRBox(1)", 5760, 1800, 2895, 560),
    OPT("isBZVarnelNifrad", "בן/בת זוגי מגיש/ה דו\"ח בנפרד", 5760, 1800, 2895, "frameRBox(1)", 5760, 1800),
    OPT("isBZNoIncome", "אין הכנסה לבן/בת הזוג", 5760, 2100, 2895, "frameRBox(1)", 5760, 1800),
    group("frameRBox(2)", 4680, 2600, 4200, 300),
    OPT("isTlutYes", "קיימת", 7680, 2600, 1000, "frameRBox(2)", 4680, 2600),
    OPT("isTlutNo", "לא קיימת תלות במקור הכנסותינו", 4680, 2600, 2900, "frameRBox(2)", 4680, 2600),
    check("isBZOzer", "בן/בת זוגי עזר/ה לי בהשגת ההכנסה", 5400, 3100, 3400),
    // Two declarations too long for one row break into two, in the room below them.
    twoRows(check("isHesderHaklai", "מצ\"ב טופס בקשה להקלות במס בקשר להסדרי הסיוע לחקלאים, כולל אישור ממנהלת ההסדר",
                  4680, 3600, 3855)),
    check("isShotfut", "אני / בן/בת זוגי שותפים בשותפות", 5400, 4300, 3400),
    cap("מעסיק עובדים", 7320, 4800, 1400),
    check("isMasik", "בעסקי", 6360, 4800, 900),
    check("isMasikBZ", "בעסק בן הזוג", 4800, 4800, 1500),
    check("isHul", "בשנת המס היו לי או למשפחתי נכסים בחו\"ל", 4800, 5300, 4000),

    purpleCap("לגבי הכנסתי מעסק/משלח יד עיקרי :", 1440, 1000, 3000),
    check("isMevusas", "הדו\"ח מבוסס על פנקסי חשבונות", 840, 1400, 3500),
    cap("ע\"פ תוספת", 3000, 1800, 1000), text("Tosefet", 2600, 1800, 400),
    cap("סעיף", 2040, 1800, 500), text("Saif", 1440, 1800, 600), cap("להוראות", 480, 1800, 900),
    cap("הנה\"ח :", 3360, 2200, 1000),
    group("frameRBox(3)", 720, 2200, 2600, 300),
    OPT("isKfula", "כפולה", 1680, 2200, 1000, "frameRBox(3)", 720, 2200),
    OPT("isHadZidi", "חד-צידי", 720, 2200, 950, "frameRBox(3)", 720, 2200),
    cap("קופה רושמת :", 2880, 2500, 1400),
    group("frameRBox(4)", 720, 2500, 2100, 300),
    OPT("isKupaYes", "כן", 1800, 2500, 900, "frameRBox(4)", 720, 2500),
    OPT("isKupaNo", "לא", 720, 2500, 900, "frameRBox(4)", 720, 2500),
    cap("שיטת דיווח :", 2880, 2800, 1400),
    group("frameRBox(5)", 720, 2800, 2100, 300),
    OPT("isMezuman", "מזומן", 1680, 2800, 1000, "frameRBox(5)", 720, 2800),
    OPT("isMiztaber", "מצטבר", 720, 2800, 950, "frameRBox(5)", 720, 2800),
    cap("תיעוד פנים :", 2880, 3100, 1400),
    group("frameRBox(6)", 720, 3100, 2100, 300),
    OPT("isMemuhshav", "ממוחשב", 1680, 3100, 1000, "frameRBox(6)", 720, 3100),
    OPT("isYadani", "ידני", 720, 3100, 950, "frameRBox(6)", 720, 3100),
    twoRows(check("isHaklai", "ניהלתי משק חקלאי / שטח מעובד - מצ\"ב דו\"ח משק חקלאי (טופס 1220)", 960, 3600, 3015)),
    purpleCap("דו\"ח תיאום אינפלצוני :", 1440, 4300, 3000),
    cap("הגשתי לפי", 3000, 4600, 1200),
    group("frameRBox(7)", 1080, 4600, 2895, 560),
    OPT("isPerekBet", "פרק ב'", 2040, 4600, 900, "frameRBox(7)", 1080, 4600),
    OPT("isPerekGimel", "פרק ג'", 1080, 4600, 900, "frameRBox(7)", 1080, 4600),
    OPT("isNoTeum", "לא הגשתי דו\"ח תיאום", 1920, 4840, 2000, "frameRBox(7)", 1080, 4600),
    check("isFamily", "נישום בחברה משפחתית", 1680, 5300, 2500),
};
#undef OPT

}  // namespace

// The name list runs down the right-hand column first and then down the left-hand one, in the same
// order the rows appear in kControls.
void buildFrmKlaliim(InputForm& form) {
    form.addTable(kControls, {"Shuma", "isMeAndBZ", "isMe", "isBZVarnelNifrad", "isBZNoIncome", "isTlutYes",
                              "isTlutNo", "isBZOzer", "isHesderHaklai", "isShotfut", "isMasik", "isMasikBZ", "isHul",
                              "isMevusas", "Tosefet", "Saif", "isKfula", "isHadZidi", "isKupaYes", "isKupaNo",
                              "isMezuman", "isMiztaber", "isMemuhshav", "isYadani", "isHaklai", "isPerekBet",
                              "isPerekGimel", "isNoTeum", "isFamily"});
    // Caps the typed length: 10 characters for the assessing office, and 5 each for the schedule
    // and the section.
    limitText(form, {{"Shuma", 10}, {"Tosefet", 5}, {"Saif", 5}});
    // Only these two check boxes were given two rows by twoRows, so only their captions are set to
    // wrap.
    for (const char* tall : {"isHesderHaklai", "isHaklai"}) wrapCaption(form.checkBox(tall));
    highlightButtons(form);
    // The frames draw no border; they only hold their option buttons.
    borderless(form, {"frameRBox(0)", "frameRBox(1)", "frameRBox(2)", "frameRBox(3)", "frameRBox(4)", "frameRBox(5)",
                      "frameRBox(6)", "frameRBox(7)"});
}

}  // namespace multiyear
