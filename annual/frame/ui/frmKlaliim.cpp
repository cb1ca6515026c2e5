// The form of input page 9, general details (section A): the assessing office,
// what the return covers and the declarations on the right half; foreign
// companies, the bookkeeping of the main business, farming, partnership and
// the inflationary adjustment report on the left half. Option buttons come in
// borderless frames, one frame a group; none of a group need be set.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "taxreturn/ui/InputFormLook.h"
#include "annual/frame/ui/PageForms.h"

namespace annual {

using namespace look;

namespace {

// Height of one row of labels, text boxes and check boxes; at the end of buildFrmKlaliim it is
// also the height above which a button's caption is wrapped.
constexpr int kRow = 285;
// Two rows, 570, for check boxes whose captions run to two lines; being taller than a row, they
// are wrapped at the end of buildFrmKlaliim.
constexpr int kTwoLines = 2 * kRow;
// isIskaotZdadimHul starts at 1350, so with 480 it ends at 1830, while with kTwoLines it would end
// at 1920, across the rule; 480 is still more than a row, so its caption wraps.
constexpr int kAboveRule = 480;  // two lines over the rule at 1850
// The frames kBooks, kKupa and kTeud start at 3000, 3250 and 3500 and are 250 high each, so they
// touch without overlapping; their options are also 250 high, so their captions are never wrapped.
constexpr int kStrip = 250;  // the one-row frames of the bookkeeping groups follow each other this close

// The dark blue, right-aligned look of the plain labels made by label().
constexpr K::Look kNavy{.fore = K::colour::DarkBlue, .align = K::Align::Right};
// The purple, right-aligned look of the two subheads of the left half.
constexpr K::Look kSubHead{.fore = K::colour::Purple, .align = K::Align::Right};

// An unnamed one-row label; groupCaption passes a frame and coordinates inside it, and every other
// call passes form coordinates and no frame.
constexpr ControlSpec label(std::string_view text, int left, int top, int width, std::string_view frame = {}) {
    return {.name = {}, .kind = K::Ctl::Label, .left = left, .top = top, .width = width, .height = kRow,
            .caption = text, .look = kNavy, .container = frame};
}
// Subheads run from 900 to 3900, inside the left half that the vertical rule at 4000 bounds.
constexpr ControlSpec subHead(std::string_view text, int top) {
    return {.name = {}, .kind = K::Ctl::Label, .left = 900, .top = top, .width = 3000, .height = kRow,
            .caption = text, .look = kSubHead};
}
// A named check box, one row high unless a longer caption needs kTwoLines or kAboveRule.
constexpr ControlSpec box(std::string_view name, std::string_view caption, int left, int top, int width,
                          int height = kRow) {
    return {.name = name, .kind = K::Ctl::Check, .left = left, .top = top, .width = width, .height = height,
            .caption = caption};
}
// An option button of a group; its place is given on the form and set inside its frame.
struct Frame {
    // The container name that the frame's options and caption point at, and that borderless() is
    // given.
    std::string_view name;
    // Form coordinates of the frame's corner, which opt and groupCaption subtract.
    int left, top;
};
// Takes form coordinates and subtracts the frame's corner: isMe at 5100, 1200 in kWhose at 4200,
// 900 lands at 900, 300 inside the frame, so moving a frame moves its options with it.
constexpr ControlSpec opt(const Frame& f, std::string_view name, std::string_view caption, int left, int top,
                          int width, int height = kRow) {
    return {.name = name, .kind = K::Ctl::Option, .left = left - f.left, .top = top - f.top, .width = width,
            .height = height, .caption = caption, .container = f.name};
}
// The group box of a frame, placed at the frame's own corner; each group gives its own size.
constexpr ControlSpec frameAt(const Frame& f, int width, int height) {
    return group(f.name, f.left, f.top, width, height);
}
// A caption on the frame's top line, spanning form x from left to right: kWhose's, from 7620 to
// 8800, becomes left 3420 and width 1180, ending at the frame's right edge.
constexpr ControlSpec groupCaption(const Frame& f, std::string_view text, int left, int right) {
    return label(text, left - f.left, 0, right - left, f.name);
}
// A one-row text box whose text aligns right.
constexpr ControlSpec textBox(std::string_view name, int left, int top, int width) {
    return {.name = name, .kind = K::Ctl::Text, .left = left, .top = top, .width = width, .height = kRow,
            .look = {.align = K::Align::Right}};
}

// Corners of the seven option frames; kSpouse and kTlut are one row high, while kWhose and kTeum
// hold two rows of options.
constexpr Frame kWhose{"frameRBox0", 4200, 900};
constexpr Frame kSpouse{"frameRBox1", 4200, 1950};
constexpr Frame kTlut{"frameRBox2", 4200, 2700};
constexpr Frame kBooks{"frameRBox3", 280, 3000};
constexpr Frame kKupa{"frameRBox4", 280, 3250};
constexpr Frame kTeud{"frameRBox6", 280, 3500};
constexpr Frame kTeum{"frameRBox7", 640, 5000};

// The rules come first: a line across the top, a vertical line at 4000 running 5450 down from 300
// between the two halves, and short lines at 700 in the right half and at 1850 in the left half.
// Each frame is followed by its caption and its options.
constexpr ControlSpec kControls[] = {
    rule(120, 105, 8760),
    rule(4000, 300, 0, 5450),
    rule(4000, 700, 2000),
    rule(2000, 1850, 2000),
    inCodeFace(title("א. פרטים כלליים", 7365, 0, 1515)),

    // The right half.
    label("משרד השומה", 7400, 300, 1300),
    textBox("Shuma", 6200, 300, 1215),

    frameAt(kWhose, 4600, 500),
    groupCaption(kWhose, "הדו\"ח על :", 7620, 8800),
    opt(kWhose, "isMeAndBZ", "הכנסותי והכנסות בן/בת זוגי", 5100, 900, 2655),
    opt(kWhose, "isMe", "הכנסותי בלבד", 5100, 1200, 2655),

    box("isHechzerMas", "מגיש דו\"ח למרות שאיני חייב - בקשה להחזר מס.", 4200, 1550, 4600),

    frameAt(kSpouse, 4700, kRow),
    opt(kSpouse, "isBZVarnelNifrad", "בן זוג מגיש/ה דו\"ח בנפרד", 6030, 1950, 2775),
    opt(kSpouse, "isBZNoIncome", "אין הכנסה לבן/בת הזוג", 4200, 1950, 2200),

    box("isBZOzer", "בן/בת זוגי עזר/ה לי בהשגת ההכנסה.", 4200, 2300, 4600),

    frameAt(kTlut, 4700, kRow),
    opt(kTlut, "isTlutYes", "קיימת", 7950, 2700, 855),
    opt(kTlut, "isTlutNo", "לא קיימת תלות במקור הכנסותינו", 4950, 2700, 2895),

    box("isBakashaNifrad", "הגשתי בקשה לחישוב נפרד לפי סעיף 66(ה), טופס 4431", 4200, 3100, 4600),
    box("isKerenHishtalmut", "מצ\"ב נספח לחישוב הכנסה בגין תשלומי מעביד לקרן השתלמות וקופ\"ג.", 4200, 3500, 4600,
        kTwoLines),
    box("isHul", "בשנת המס היו לי או למשפחתי נכסים בחו\"ל.", 4200, 4050, 4600),
    box("isYozerBenemanut", "הנני יוצר בנאמנות, בר-שומה ובר-חיוב. דו\"ח זה כולל את הכנסותי ואת הכנסות הנאמנות.",
        4200, 4450, 4600, kTwoLines),
    box("isNeheneBenemanut", "הנני נהנה בנאמנות שההכנסות שחולקו לי בנאמנות כלולות בדו\"ח זה.", 4200, 4950, 4600,
        kTwoLines),
    box("isIverOrNeche", "אחד מבני הזוג עיוור או נכה לפי סעיף 9(5) לפקודה", 4200, 5500, 4600),

    // The left half.
    box("isShlitaNischar", "הנני בעל שליטה בחבר תושב חוץ נסחר בחו\"ל.", 100, 300, 3800),
    box("isZchuyotLoNischar", "הנני בעל זכויות בחבר תושב חוץ שאינו נסחר.", 100, 650, 3800),
    box("isPeulaTichnunHayav", "קיימת פעולה שהיא תכנון מס החייב בדיווח.", 100, 1000, 3800),
    // Its two lines stand a little higher than two rows would put them, clear
    // of the rule at 1850 under them.
    box("isIskaotZdadimHul", "היו לי או לבן/בת זוגי עסקאות עם צדדים קשורים בחו\"ל", 100, 1350, 3800, kAboveRule),

    subHead("לגבי הכנסתי מעסק/משלח יד עיקרי :", 1950),
    box("isMevusas", "הדו\"ח מבוסס על פנקסי חשבונות", 400, 2300, 3135),
    label("ע\"פ תוספת", 2560, 2600, 1000),
    textBox("Tosefet", 2140, 2600, 400),
    label("סעיף", 1600, 2600, 520),
    textBox("Saif", 1000, 2600, 600),
    label("להוראות", 40, 2600, 940),

    frameAt(kBooks, 3255, kStrip),
    groupCaption(kBooks, "הנה\"ח :", 2920, 3535),
    opt(kBooks, "isKfula", "כפולה", 1240, 3000, 975, kStrip),
    opt(kBooks, "isHadZidi", "חד-צידי", 280, 3000, 975, kStrip),

    frameAt(kKupa, 3255, kStrip),
    groupCaption(kKupa, "קופה רושמת :", 2440, 3535),
    opt(kKupa, "isKupaYes", "כן", 1360, 3250, 855, kStrip),
    opt(kKupa, "isKupaNo", "לא", 280, 3250, 975, kStrip),

    frameAt(kTeud, 3255, kStrip),
    groupCaption(kTeud, "תיעוד פנים :", 2440, 3535),
    opt(kTeud, "isMemuhshav", "ממוחשב", 1240, 3500, 975, kStrip),
    opt(kTeud, "isYadani", "ידני", 280, 3500, 975, kStrip),

    box("isHaklai", "ניהלתי משק חקלאי / שטח מעובד - מצ\"ב דו\"ח משק חקלאי (טופס 1220)", 520, 3850, 3015, kTwoLines),
    box("isShotfut", "אני / בן/בת זוגי שותפים בשותפות", 400, 4350, 3135),

    subHead("דו\"ח תיאום אינפלצוני :", 4700),
    frameAt(kTeum, 2895, 500),
    groupCaption(kTeum, "הגשתי לפי", 2560, 3535),
    opt(kTeum, "isPerekBet", "פרק ב'", 1600, 5000, 855),
    opt(kTeum, "isPerekGimel", "פרק ג'", 640, 5000, 855),
    opt(kTeum, "isNoTeum", "לא הגשתי דו\"ח תיאום", 1480, 5240, 2055),

    box("isFamily", "נישום בחברה משפחתית", 400, 5600, 3135),
};

}  // namespace

// Builds the form from the table, then adjusts the widgets that addTable made, so every later step
// depends on addTable running first. The name list gives the table's named controls in table
// order, leaving out the frames.
void buildFrmKlaliim(InputForm& form) {
    form.addTable(kControls,
                  {"Shuma",        "isMeAndBZ",          "isMe",           "isHechzerMas",
                   "isBZVarnelNifrad", "isBZNoIncome",   "isBZOzer",       "isTlutYes",
                   "isTlutNo",     "isBakashaNifrad",    "isKerenHishtalmut", "isHul",
                   "isYozerBenemanut", "isNeheneBenemanut", "isIverOrNeche", "isShlitaNischar",
                   "isZchuyotLoNischar", "isPeulaTichnunHayav", "isIskaotZdadimHul", "isMevusas",
                   "Tosefet",      "Saif",               "isKfula",        "isHadZidi",
                   "isKupaYes",    "isKupaNo",           "isMemuhshav",    "isYadani",
                   "isHaklai",     "isShotfut",          "isPerekBet",     "isPerekGimel",
                   "isNoTeum",     "isFamily"});
    // All seven frames lose their border, so each group reads as a plain row; any new frame must
    // be added here too.
    borderless(form, {kWhose.name, kSpouse.name, kTlut.name, kBooks.name, kKupa.name, kTeud.name, kTeum.name});
    // Caps on typed characters: 10 for the assessing office, and 5 each for the appendix and the
    // section.
    limitText(form, {{"Shuma", 10}, {"Tosefet", 5}, {"Saif", 5}});

    // The captions of the check boxes and option buttons are in the system's
    // highlight colour; a caption two rows high breaks into lines.
    taxreturn::highlightButtons(form);
    // Only check boxes and option buttons taller than a row plus two pixels are wrapped, so the
    // 285 and 250 high ones stay on one line and the 480 and 570 high ones wrap.
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
        if ((qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) && b->height() > plat::ui::px(kRow) + 2)
            taxreturn::wrapCaption(b);
}

}  // namespace annual
