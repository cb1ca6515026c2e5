/*
 * Builds the program's result windows: five page forms on a common ShevResultForm base, plus the
 * ShevResultWindows holder that creates and removes them. frmP1, frmP3 and frmP4 build their
 * labels, values, signs, rules and frames from static ControlTables written through Builder; frmP2
 * hosts three ctlRechisha in tabs, and frmP25 hosts one ctlRikuz. applySteps is the single path
 * for a page's placing steps, running resizes, label steps, notice wrapping, fitting, afterSteps
 * and fitContents in that order. ShevResultWindows::show hides the current page's form before
 * making the next.
 */
#include "betterment/results/ui/ResultForms.h"

#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <span>

#include "betterment/results/pages/OP3Screen.h"
#include "betterment/results/ui/ControlTable.h"
#include "lib/ui/Guarded.h"

namespace betterment {

namespace {

using plat::ui::Align;
using plat::ui::Ctl;
using plat::ui::Look;

// The key code that the key handler sends to hooks.editBack; every other key goes to
// hooks.flipPage.
constexpr int kF2 = 113;
constexpr auto kMaroon = screenlook::Maroon, kPurple = screenlook::Purple, kDarkBlue = screenlook::DarkBlue,
               kBlue = screenlook::Blue, kRed = screenlook::Red, kBlack = screenlook::Black;
constexpr int kH = 240;  // a label's height

// Labels default to 9.75 points, not underlined.
constexpr Look look(plat::ui::Colour fore, double points = 9.75, bool underline = false) {
    return screenlook::label(fore, points, underline);
}

// The rows of a form's table, in the words of the screens.
class Builder {
public:
    // points sets captions, totals, values and signs; headPoints sets heads and group heads.
    // Tables can choose other sizes (frmP3 uses 8.25 and 9.75) and change points mid-table.
    explicit Builder(ControlTable& t, double points = 9.75, double headPoints = 11.25)
        : t_(t), points_(points), headPoints_(headPoints) {}
    // Every row added after this call carries the given frame name. Frames themselves are always
    // added with an empty one.
    void in(std::string frame) { frame_ = std::move(frame); }
    void caption(const std::string& name, int left, int top, const std::string& text, int width = 0,
                 plat::ui::Colour fore = kPurple) {
        // A width of 0 means the caption runs to 10950. Example: a caption at 9480 gets a width of
        // 1470.
        t_.add(name, Ctl::Label, left, top, width ? width : 10950 - left, kH, text, look(fore, points_), frame_);
    }
    void total(const std::string& name, int left, int top, const std::string& text, int width = 0) {
        caption(name, left, top, text, width, kDarkBlue);
    }
    // Heads are 300 high and underlined, 1500 wide unless a width is given.
    void head(const std::string& name, int left, int top, const std::string& text, int width = 1500) {
        t_.add(name, Ctl::Label, left, top, width, 300, text, look(kMaroon, headPoints_, true), frame_);
    }
    // A heading over a group of columns: centred over them, on two lines.
    void groupHead(const std::string& name, int left, int top, int width, const std::string& text) {
        Look l = look(kMaroon, headPoints_, true);
        l.align = Align::Centre;
        // Twice a label's height, so a centred heading has room for two lines.
        t_.add(name, Ctl::Label, left, top, width, 2 * kH, text, l, frame_);
    }
    void value(const std::string& name, int left, int top, int width = 1500, plat::ui::Colour fore = kBlack) {
        // Each value starts with the text "99" until a step sets its own. The default colour is
        // black.
        t_.add(name, Ctl::Label, left, top, width, kH, "99", look(fore, points_), frame_);
    }
    void sign(const std::string& name, int left, int top, const std::string& text, int width = 300) {
        t_.add(name, Ctl::Label, left, top, width, kH, text, look(kPurple, points_), frame_);
    }
    void frame(const std::string& name, int left, int top, int width, int height, const std::string& text,
               plat::ui::Colour fore = kBlue) {
        // Frames use a fixed bold Tahoma look at 9.75 points, whatever points_ holds, and are
        // never placed inside another frame.
        t_.add(name, Ctl::Frame, left, top, width, height, text,
               Look{.bold = true, .points = 9.75, .font = "Tahoma", .fore = fore}, {});
    }
    void line(const std::string& name, int x1, int x2, int top, int width = 1) {
        // A horizontal line from x1 to x2 at top: its height is 0, and width is the pen width.
        t_.add(name, Ctl::Line, x1, top, x2 - x1, 0, "", Look{.fore = kMaroon, .lineWidth = width}, frame_);
    }
    // Changes the size of every later caption, total, value and sign until it is changed again.
    // Tables set it back after a run of smaller or larger rows.
    void points(double p) { points_ = p; }

private:
    ControlTable& t_;
    double points_;
    double headPoints_;
    std::string frame_;
};

// ---- frmP1 -------------------------------------------------------------------------------

const ControlTable& p1Table() {
    static const ControlTable t = [] {
        ControlTable t;
        Builder b(t);
        b.head("Label24", 5400, 45, "נומינאלי");
        b.head("Label17", 2295, 45, "מתואם ריאלי");
        b.total("CALC_TAVIT", 9480, 45, "שיעור מכירה :");
        b.value("CALC_TAVIT_RATE", 8880, 45, 600, kDarkBlue);
        // One row of the tax summary: its caption, whether the caption takes the total colour, and
        // up to two values. A null name leaves that column empty.
        struct Row {
            const char* caption;
            int left, top;
            const char* text;
            bool total;
            const char* right;  // the value at 5400
            const char* left2;  // the value at 2295
        };
        const Row rows[] = {
            {"lblTmura", 9330, 300, "שווי המכירה :", false, "sP1_S_SUM", "sP1_S_SUM_M"},
            // A row of figures below the sale's, far enough for the eye to part them.
            {"Label5", 8790, 550, "יתרת שווי הרכישה :", false, "sP1_B_SUM", "sP1_B_SUM_M"},
            {"sP1_SHEVAH_LBL", 9240, 700, "סה\"כ שבח :", true, "sP1_SHEVAH", "sP1_SHEVAH_M"},
            {"sP1_HEFSED_LBL", 9240, 900, "קיזוז הפסדים :", false, "sP1_HEFSED", "sP1_HEFSED_M"},
            {"sP1_SHEVAHNET_LBL", 9450, 1100, "שבח נטו :", true, "sP1_SHEVAHNET", "sP1_SHEVAHNET_M"},
            {"sP1_REALI_LBL", 8820, 1550, "שבח ריאלי נטו ומס :", false, "sP1_REALI", "sP1_REALI_MAS"},
            {"sP1_RealiPaturLbl", 9075, 1800, "שבח ריאלי פטור :", false, "sP1_RealiPatur", nullptr},
            {"sP1_INFLA_LBL", 7920, 2025, "סכום אינפלציוני חייב נטו ומס :", false, "sP1_INFLA", "sP1_INFLA_MAS"},
            {"sP1_INFLA_PATUR_LBL", 8280, 2220, "סכום אינפלציוני פטור נטו :", false, "sP1_INFLA_PATUR", nullptr},
            {"sP1_SHEVAH_1_LBL", 8955, 2415, "סה\"כ שבח ומס :", true, "sP1_SHEVAH_1", "sP1_MAS_1"},
            {"sP1_TIKRA_LBL", 9600, 2625, "תיקרת מס :", false, "sP1_TIKRA", "sP1_TIKRA_MAS"},
            {"sP1_MAS_2_LBL", 7740, 2820, "שבח ומס לפני זיכויים והנחות :", true, nullptr, "sP1_MAS_2"},
            {"sP1_HANAHA_Horaat_shaa_2011_LBL", 7170, 3015, "הנחה מהמס (הוראת שעה) בשיעור: %", false,
             "sP1_HANAHA_RATE_Horaat_shaa_2011", "sP1_HANAHA_Horaat_shaa_2011"},
            {"sP1_HANAHA_LBL", 7170, 3225, "הנחה מהמס (הוראת שעה) בשיעור: %", false, "sP1_HANAHA_RATE",
             "sP1_HANAHA"},
            {"sP1_ZIKUY_LBL", 7890, 3420, "זיכויים ע\"פ פקודת מס הכנסה :", false, nullptr, "sP1_ZIKUY"},
            {"sP1_MAS_3_LBL", 7890, 3615, "מס שבח לפני היטל / פטור :", true, nullptr, "sP1_MAS_3"},
            {"sP1_KLITA_LBL", 9495, 3825, "היטל קליטה :", false, nullptr, "sP1_KLITA"},
            {"sP1_PTOR_DIRA_LBL_1", 9600, 4080, "פטור דירה :", false, nullptr, "sP1_PTOR_DIRA"},
            {"sP1_MAS_4_SHEVAH_LBL", 9075, 4335, "מס שבח מגיע :", true, nullptr, "sP1_MAS_4_SHEVAH"},
            {"sP1_M_SUM_LBL", 8010, 4575, "מס מכירה : שווי המכירה X %", false, nullptr, "sP1_M_SUM"},
            {"sP1_MAS_4_LBL", 7845, 4830, "מס שבח ומס מכירה מגיעים :", true, nullptr, "sP1_MAS_4"},
            {"sP1_TASHLUM_LBL", 8790, 5085, "תשלומים על חשבון :", false, nullptr, "sP1_TASHLUM"},
            {"sP1_MAS_5_LBL", 9075, 5325, "יתרה לתשלום :", true, nullptr, "sP1_MAS_5"},
            {"sP1_TMURA_LBL", 6585, 5580, "תמורה נטו - שווי המכירה בניכוי מס (קרן) :", true, nullptr, "sP1_TMURA"},
        };
        // Example: sP1_MAS_2_LBL is a total with only a left value. It gets the dark blue caption
        // and a single value label at 2295.
        for (const Row& r : rows) {
            if (r.total)
                b.total(r.caption, r.left, r.top, r.text);
            else
                b.caption(r.caption, r.left, r.top, r.text);
            if (r.right) b.value(r.right, 5400, r.top);
            if (r.left2) b.value(r.left2, 2295, r.top);
        }
        b.head("sP1_K_SHEVAH_LBL", 5400, 1300, "שבח");
        b.head("sP1_K_MAS_LBL", 2295, 1300, "מס");
        // The ceiling row composes its pieces right to left: "% X" at 4545–4950, the rate at
        // 4095–4425 and "=" at 3960–4095.
        b.sign("sP1_HS2014_RealiRate", 3960, 1545, "= 25 % X", 990);
        b.sign("sP1_INFLA_MAS_LBL", 3960, 2025, "= 10 % X", 990);
        b.sign("sP1_TIKRA_RATE_LBL", 4545, 2625, "% X", 405);
        b.value("sP1_TIKRA_RATE", 4095, 2625, 330);
        b.sign("sP1_TIKRA_MAS_LBL", 3960, 2625, "=", 135);
        b.value("sP1_M_RATE", 7440, 4575, 495);
        b.value("sP1_HAFKAA_TEXT", 8640, 4335, 240, kDarkBlue);
        b.value("sP1_HAFKAA_TEXT1", 7095, 4575, 240, kDarkBlue);
        // The dwelling exemption's fraction.
        b.points(6.75);
        b.sign("sP1_PTOR_TIKRA_LBL", 8775, 3975, "(תקרה", 600);
        b.value("sP1_PTOR_TIKRA", 7695, 3975, 1020);
        b.sign("sP1_KODEMET_LBL", 7200, 3975, "- קודמת", 495);
        b.value("sP1_KODEMET", 6135, 3975, 1020);
        b.sign("sP1_PTOR_DIRA_LBL_3", 5985, 3975, ")", 150);
        b.sign("sP1_PTOR_DIRA_LBL_5", 7320, 4185, "שווי המכירה", 1200);
        b.points(9.75);
        b.sign("sP1_PTOR_DIRA_LBL_2", 9360, 4080, "X", 200);
        // From here on, rows belong to frameTikun70; their tops, 255 to 750, fall within its
        // height of 1050.
        b.frame("frameTikun70", 2310, 5850, 8500, 1050, " תשלום מס שבח ע\"פ הוראות תיקון 70 ", kRed);
        b.in("frameTikun70");
        b.caption("sP1_Tikun70MikdamaLabel", 4710, 255, "מקדמת מס שבח ע\"י הרוכש בשיעור : %", 3700);
        b.value("sP1_Tikun70MikdamaRate", 3090, 255, 600);
        b.value("sP1_Tikun70Mikdama", -15, 255);
        b.caption("sP1_Tikun70YitraLabel", 4440, 495, "יתרת מס שבח לתשלום (החזר) ע\"י המוכר :", 3970);
        b.value("sP1_Tikun70Yitra", -15, 495);
        b.total("sP1_Tikun70ShevechTTLLabel", 6765, 750, "מס שבח מגיע :", 1645);
        b.value("sP1_Tikun70ShevechTTL", -15, 750);
        return t;
    }();
    return t;
}

// ---- frmP3 -------------------------------------------------------------------------------

const ControlTable& p3Table() {
    static const ControlTable t = [] {
        ControlTable t;
        // Captions and values use 8.25 points and heads 9.75. The real-gain block and the closing
        // totals switch to 9.75 for their rows.
        Builder b(t, 8.25, 9.75);
        b.frame("frmCalculation", 70, 0, 10920, 3350, "חישוב המס על שבח ריאלי");
        b.frame("frm_HS2014", 70, 3525, 10900, 3000, "הוראת שעה 2014 - מכירת דירת מגורים");
        // framePrisa takes nearly the same place as frm_HS2014 (3555 against 3525); the
        // constructor hides it.
        b.frame("framePrisa", 70, 3555, 10900, kPrisaFrameHeight, "חישוב הפרשי מס שבח בפריסה");
        b.frame("frmInflaSum", 70, 4860, 10900, 1400, "סכום אינפלציוני");
        b.frame("frmPtorDira", 70, 6375, 10900, 450, "פטור לדירה שמחירה מושפע מזכויות בניה");
        // frameShev overlaps the top right of frmCalculation; the constructor makes it opaque and
        // raises it.
        b.frame("frameShev", 5100, 0, 5900, 1700, "שבח ריאלי");

        b.in("frameShev");
        b.points(9.75);
        const struct {
            const char *cap, *text, *value;
            bool total;
        } shev[] = {{"lblReali(0)", "סה\"כ שבח", "sP3_SHEVAH", false},
                    {"lblReali(1)", "פחות - סכום אינפלציוני (ראה להלן)", "sP3_INFLA_B1", false},
                    {"lblReali(2)", "שבח ריאלי", "sP3_REALI_B1", true},
                    {"lblReali_HEFSED_REALI", "קיזוז הפסד", "sP3_HEFSED_REALI", false},
                    {"lblReali_REALI_TTL", "שבח ריאלי נטו", "sP3_REALI_TTL", true}};
        // Rows stand 250 apart from 250, so the fifth (the net total) lands at 1250, inside the
        // frame's height of 1700.
        int top = 250;
        for (const auto& r : shev) {
            if (r.total)
                b.total(r.cap, 2500, top, r.text, 3300);
            else
                b.caption(r.cap, 2500, top, r.text, 3300);
            b.value(r.value, 600, top);
            top += 250;
        }
        b.points(8.25);

        b.in("frmCalculation");
        b.head("lblCalcH(1)", 3200, 240, "סכום השבח");
        b.head("lblCalcH(2)", 2100, 240, "שיעור המס", 1000);
        b.head("lblCalcH(3)", 200, 240, "סכום המס");
        // The "% X" between an amount and its rate: the rate stands a little
        // left of its place so that the sign keeps its size and a gap to both.
        constexpr int kPctLeft = 2750, kPctWidth = 450, kRateLeft = 2300;
        const char* letters = "ABCDEF";
        // Six rate rows, A to F, stand at 500 + 250k, from 500 to 1750. The rule below them is at
        // 2000 and the year's total row at 2050.
        for (int k = 0; k < 6; ++k) {
            const std::string l(1, letters[k]);
            const int y = 500 + 250 * k;
            b.value("sP3_REALI_" + l, 3200, y);
            b.sign(lib::element("lblPct", k), kPctLeft, y, "% X", kPctWidth);
            b.value("sP3_RATE_" + l, kRateLeft, y, 450);
            b.sign(lib::element("lblEQ", k), 1750, y, "=", 200);
            b.value("sP3_MAS_" + l, 200, y);
        }
        b.line("sLine(5)", 200, 4700, 2000);
        // The sum rows' captions span 4950 to 10750, right of the amount column at 3200.
        b.total("sP3_CURRENT_SUM_LBL", 4950, 2050, "שבח ומס לשנת המכירה :", 5800);
        b.value("sP3_CURRENT_SUM", 3200, 2050);
        b.value("sP3_TAVIT_TEXT", 1750, 2050, 1400, kRed);
        b.value("sP3_CURRENT_MAS", 200, 2050);
        b.caption("sP3_PRISA_HEFRESH_LBL", 4950, 2300, "הפרשי מס שבח בפריסה :", 5800);
        b.value("sP3_PRISA_HEFRESH", 3200, 2300);
        b.value("sP3_PRISA_MAS", 200, 2300);
        // Two red rate rows take the lblPct and lblEQ numbers 8 and 9, with the same column places
        // as rows A to F.
        const struct {
            const char *cap, *text, *reali, *rate, *mas;
            int idx, top;
        } parts[] = {{"sP3_REALI_011107_LBL", "מס על יתרת השבח הריאלי (מ-7/11/01):", "sP3_REALI_011107",
                      "sP3_RATE_011107", "sP3_MAS_011107", 8, 2550},
                     {"sP3_REALI_120101_LBL", "מס על יתרת השבח הריאלי (מ-1/01/12):", "sP3_REALI_120101",
                      "sP3_RATE_120101", "sP3_MAS_120101", 9, 2800}};
        for (const auto& p : parts) {
            b.caption(p.cap, 4950, p.top, p.text, 5800, kRed);
            b.value(p.reali, 3200, p.top, 1500, kRed);
            b.sign(lib::element("lblPct", p.idx), kPctLeft, p.top, "% X", kPctWidth);
            b.value(p.rate, kRateLeft, p.top, 450, kRed);
            b.sign(lib::element("lblEQ", p.idx), 1750, p.top, "=", 200);
            b.value(p.mas, 200, p.top, 1500, kRed);
        }
        b.points(9.75);
        b.total("sP3_TotalCaption", 4950, 3050, "סה\"כ שבח ריאלי נטו ומס :", 5800);
        b.value("sP3_REALI", 3200, 3050);
        b.value("sP3_REALI_MAS", 200, 3050);
        b.points(8.25);

        b.in("frm_HS2014");
        // Three group heads, each 2250 wide, stand over their column pairs: total 6015–8265,
        // taxable 3210–5460 and exempt 420–2670.
        b.groupHead("HS2014_Header(9)", 6015, 250, 2250, "סה\"כ שבח ריאלי");
        b.groupHead("HS2014_Header(6)", 3210, 250, 2250, "שבח ריאלי מיום 2/1/2014 - חייב במס");
        b.groupHead("HS2014_Header(4)", 420, 250, 2250, "שבח ריאלי עד 1/1/2014 - פטור ממס");
        const struct {
            int idx, left;
            const char* text;
        } heads[] = {{8, 7000, "שבח"},     {7, 6100, "ימים"},     {5, 4900, "ימים"},
                     {3, 3400, "שבח חייב"}, {0, 2000, "ימים"}, {2, 500, "שבח פטור"}};
        // Column heads stand at 700, each 900 wide. For example, index 8 starts at 7000 over the
        // gains, and index 2 at 500 over the exempt gain.
        for (const auto& h : heads) b.head(lib::element("HS2014_Header", h.idx), h.left, 700, h.text, 900);
        // The gains stand at 7000 as designed but run to 8500, into the blank
        // before the captions: the day count at their left leaves them no
        // room to grow, and a gain of eight digits does not fit in 1100.
        constexpr int kGainWidth = 1500;
        const char* const ordinals[] = {"רכישה ראשונה", "רכישה שניה", "רכישה שלישית"};
        for (int i = 1; i <= 3; ++i) {
            // Purchase rows stand at 950, 1150 and 1350; the totals follow at 1550.
            const int y = 950 + 200 * (i - 1);
            b.caption(lib::element("HS2014_B_Header", i), 8600, y, ordinals[i - 1], 2200);
            b.value(lib::element("sP3_HS2014_Shev", i), 7000, y, kGainWidth);
            b.value(lib::element("sP3_HS2014_Days", i), 6100, y, 800);
            b.value(lib::element("sP3_HS2014_HayavDays", i), 4900, y, 800);
            b.value(lib::element("sP3_HS2014_Hayav", i), 3400, y, 1400);
            b.value(lib::element("sP3_HS2014_PaturDays", i), 2000, y, 800);
            b.value(lib::element("sP3_HS2014_Patur", i), 500, y, 1400);
        }
        b.total("HS2014_TTL_Header", 8600, 1550, "סה\"כ רכישות", 2200);
        b.value("sP3_HS2014_Shev_Ttl", 7000, 1550, kGainWidth, kDarkBlue);
        b.value("sP3_HS2014_Hayav_Ttl", 3400, 1550, 1400, kDarkBlue);
        b.value("sP3_HS2014_Patur_Ttl", 500, 1550, 1400, kDarkBlue);
        // Added directly because Builder has no two-line caption: 2 * kH high, in frame
        // frm_HS2014.
        t.add("HS2014_Ptor_Header", Ctl::Label, 8600, 1750, 2200, 2 * kH, "פטור ממס לדירה יחידה (עד 4,500,000)",
              look(kPurple, 8.25), "frm_HS2014");
        b.value("sP3_HS2014_PtorHayav", 3400, 1850, 1400);
        b.value("sP3_HS2014_PtorPatur", 500, 1850, 1400);
        b.total("HS2014_Reali_Header", 8600, 2200, "סה\"כ שבח ריאלי", 2200);
        b.value("sP3_HS2014_Shev_Reali", 7000, 2200, kGainWidth, kDarkBlue);
        b.value("sP3_HS2014_Hayav_Reali", 3400, 2200, 1400, kDarkBlue);
        b.value("sP3_HS2014_Patur_Reali", 500, 2200, 1400, kDarkBlue);
        b.caption("HS2014_Kizuz_Header", 8600, 2400, "קיזוז הפסד", 2200);
        b.value("sP3_HS2014_Kizuz", 3400, 2400, 1400);
        b.points(9.75);
        b.total("HS2014_RealiNet_Header", 8600, 2600, "סה\"כ שבח ריאלי נטו", 2200);
        b.value("sP3_HS2014_RealiNet", 3100, 2600, 1500, kDarkBlue);
        b.points(8.25);

        b.in("framePrisa");
        // The period line stands at the frame's top; the constructor trims this caption so it
        // clears the frame's title.
        b.caption("lblPrisaH(5)", 6900, 0, "תקופת פריסה", 3900);
        b.value("sP3_PRISA_YEARS", 6000, 0, 800);
        b.caption("lblPrisaH(15)", 3300, 0, "שנים ; חלק השבח הריאלי לשנה", 2600);
        b.value("sP3_PRISA_ANUAL", 1725, 0);
        const struct {
            int idx, left;
            const char* text;
        } prisaHeads[] = {{9, 10200, "שנה"},         {10, 8000, "הכנסה קובעת"},   {11, 6300, "מס ללא פריסה"},
                          {12, 4000, "הכנסה + פריסה"}, {13, 2000, "מס + פריסה"}, {14, 200, "הפרש מס שבח"}};
        // The year's heading is as wide as the years under it, inside the frame.
        // The heads and the year rows under them stand a little apart from
        // the designed 250 and 450, so that the underlines (and the tail of
        // "ק") and the figures do not touch; the total and its rule follow.
        for (const auto& h : prisaHeads)
            b.head(lib::element("lblPrisaH", h.idx), h.left, 220, h.text, h.idx == 9 ? 500 : 1500);
        // Counts down so that index 3 takes the first row: i = 3 at 500, i = 1 at 900. The rule
        // below sits at 1140, the bottom of the last row (900 + 240).
        for (int i = 3; i >= 1; --i) {
            const int y = 500 + 200 * (3 - i);
            b.value(lib::element("sP3_P_YEAR", i), 10200, y, 500);
            b.value(lib::element("sP3_PRISA_SUM", i), 8000, y);
            b.value(lib::element("sP3_P_MAS", i), 6000, y);
            b.value(lib::element("sP3_P_SUM_TTL", i), 4000, y);
            b.value(lib::element("sP3_P_MAS_TTL", i), 2000, y);
            b.value(lib::element("sP3_P_HEFRESH", i), 200, y);
        }
        b.line("sLine(8)", 200, 1700, 1140);
        b.value("sP3_P_HEFRESH_TTL", 200, 1180);

        b.in("frmInflaSum");
        b.head("lblInfH(4)", 3700, 100, "סכום אינפלציוני");
        b.head("lblInfH(5)", 1260, 100, "סכום אינפלציוני חייב", 1940);
        const struct {
            const char *cap, *text, *a, *b;
            bool total;
        } infla[] = {{"lblInf(0)", "יתרת שווי הרכישה מתואמת, אך לא מעל שווי המכירה", "sP3_B_SUM_M", "sP3_B_SUM_M_HAY",
                      false},
                     {"lblInf(1)", "פחות - יתרת שווי הרכישה", "sP3_B_SUM", "sP3_B_SUM_HAYAV", false},
                     {"lblInf(2)", "סכום אינפלציוני", "sP3_INFLA_B2", "sP3_INFLA_B2_HAY", true},
                     {"lblInf(3)", "קיזוז הפסד", "sP3_HEFSED_INFLA", "sP3_HEFSED_HAYAV", false},
                     {"lblInf(4)", "סכום אינפלציוני נטו", "sP3_INFLA", "sP3_INFLA_HAYAV", true}};
        // top is reused from the real-gain rows; it restarts at 350 and steps by 200 to 1150.
        top = 350;
        for (const auto& r : infla) {
            if (r.total)
                b.total(r.cap, 5300, top, r.text, 5500);
            else
                b.caption(r.cap, 5300, top, r.text, 5500);
            b.value(r.a, 3700, top);
            b.value(r.b, 1500, top);
            top += 200;
        }
        // Added directly for a look of its own: right aligned, in Arial.
        t.add("sP3_HEFSED_HON", Ctl::Label, 7335, 1200, 800, kH, "",
              Look{.bold = true, .points = 9.75, .font = "Arial", .fore = kPurple, .align = Align::Right},
              "frmInflaSum");

        b.in("frmPtorDira");
        // The similar-dwelling value and the exemption value share one line at 210, each with its
        // own caption.
        b.caption("lblDira(7)", 9200, 210, "שווי דירה דומה", 1600);
        b.value("sP3_DOMA", 7680, 210);
        b.caption("lblDira(8)", 6550, 210, " ; פטור ", 1100);
        b.value("sP3_PTOR", 5040, 210);
        return t;
    }();
    return t;
}

// ---- frmP4 -------------------------------------------------------------------------------

const ControlTable& p4Table() {
    static const ControlTable t = [] {
        ControlTable t;
        Builder b(t);
        b.caption("Label56", 7000, 600, "שווי הרכישה לכל הנכס", 3900);
        b.value("sP4_R_SUM", 1200, 600);
        b.caption("Label57", 7000, 960, "פחות - מע\"מ (לעוסק)", 3900);
        b.value("sP4_R_M", 1200, 960);
        b.total("Label58", 7000, 1320, "שווי הרכישה לכל הנכס נטו", 3900);
        b.value("sP4_R_NET", 1200, 1320);
        b.caption("Label59", 7000, 1800, "חישוב מס רכישה :", 3900);
        b.value("sP4_TAVIT_TEXT", 7000, 2160, 2700, kDarkBlue);
        b.head("Label47(8)", 4500, 2000, "שווי הרכישה");
        b.head("Label47(7)", 3000, 2000, "שיעור המס", 1000);
        b.head("Label47(6)", 1200, 2000, "סכום המס");
        const char* letters = "ABCDE";
        // Five tax bands stand at 2350 + 350k, from 2350 to 3750. The double-weight rule at 4020
        // falls below the last band (3750 + 240 = 3990).
        for (int k = 0; k < 5; ++k) {
            const std::string l(1, letters[k]);
            const int y = 2350 + 350 * k;
            b.value("sP4_R_" + l, 4500, y);
            // The rate and its "=" stand a little left of their places, so that
            // a rate of two digits and two decimals and its "% X" keep their
            // size and a gap to each other and to the amount.
            // The rate, its "% X" and the amount stand a gap the eye sees
            // apart at their design places, so that a row whose amount or
            // rate is empty puts its "% X" where the others do.
            b.sign(lib::element("Label64", k), 3950, y, "% X", 430);
            // The rate at 3240–3890 and its sign at 3950–4380 leave a gap of 60 between them. "="
            // at 2900–3200 sits between the rate and the amount (1200–2700).
            b.value("sP4_RATE_" + l, 3240, y, 650);
            b.sign(lib::element("Label65", k), 2900, y, "=", 300);
            b.value("sP4_MAS_" + l, 1200, y);
        }
        b.line("sLine(6)", 1200, 6000, 4020, 2);
        b.total("Label73", 7005, 4110, "סה\"כ מס רכישה לכל הנכס", 3900);
        b.value("sP4_R_TTL", 4500, 4110);
        b.value("sP4_MAS", 1200, 4110);
        b.line("sLine(7)", 1200, 6000, 4515, 2);
        // The blanks between "(%" and ")" in this caption are where afterSteps places sP4_S_RATE.
        b.total("Label74", 6285, 4620, "מס רכישה לחלק הנמכר (%             )", 4620);
        b.value("sP4_S_RATE", 6405, 4620, 705);
        b.value("sP4_R_TTL_RATE", 4500, 4620);
        b.value("sP4_MAS_RATE", 1200, 4620);
        b.caption("Label78", 7000, 5115, "יתרה לתשלום כולל ריבית והצמדה :", 3900);
        b.value("sP4_MAS_TTL", 1200, 5115);
        b.caption("sP4_KAROV_TEXT", 3200, 5700, "חיוב 1/3 מס רכישה עקב מכירה ללא תמורה לקרוב", 4635, kDarkBlue);
        // The notice of a purchase tax that could not be computed.
        b.caption("sP4_MISSING", 1200, 6100, "", 9700, kRed);
        return t;
    }();
    return t;
}

}  // namespace

// Where a frame draws its title, in its own pixels.
QRect groupBoxTitle(const QGroupBox* box) {
    // Fills the same style option a group box paints from, so the style returns the title
    // rectangle it would draw, in the box's own coordinates.
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.textAlignment = box->alignment();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
}

// ---- the common frame ---------------------------------------------------------------------

ShevResultForm::ShevResultForm(std::string_view formName, const char* caption, const ResultFormHooks& hooks)
    : ResultForm(formName, kWidth, kHeight) {
    // Under the design of the pages computed on the index, the notice of the
    // indexes taken in place of ones not published yet.
    if (formName != "frmP4") {
        // Every form but frmP4 gets a red notice label just below the design height, 10700 wide.
        // It is hidden until a step shows it, and is listed as a notice so that applySteps wraps
        // it.
        static const plat::ui::ControlSpec notice{kIndexNotice, Ctl::Label, 200, kHeight, 10700, kH, "",
                                                  look(kRed)};
        // build takes a span of specs; this one holds the single notice.
        build(std::span(&notice, 1));
        control(kIndexNotice)->hide();
        notices_.push_back(kIndexNotice);
    }
    window()->setWindowTitle(QString::fromUtf8(caption));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    setFont(f);
    // The handler captures hooks by copy, so it still holds them after the constructor returns. A
    // hook that is not set is skipped.
    setKeyDownHandler([hooks](int keyCode, int /*shift*/) {
        lib::ui::runReported([&] {
            if (keyCode == kF2) {
                if (hooks.editBack) hooks.editBack();
                return;
            }
            // Every key but kF2 goes to flipPage, narrowed to int16_t.
            if (hooks.flipPage) hooks.flipPage(static_cast<int16_t>(keyCode));
        });
    });
}

// Runs each step in order. A form's applyOwn may claim the step; a name ending in ".Height"
// resizes the control named before the suffix; anything else is passed to lib::ui::ShowLabel.
void ShevResultForm::applySteps(const lib::Layout& steps) {
    static const std::string kHeight = ".Height";
    for (const lib::LabelOp& s : steps) {
        if (applyOwn(s)) continue;
        // The size check keeps the control name in front of the suffix non-empty.
        if (s.name.size() > kHeight.size() && s.name.ends_with(kHeight)) {
            QWidget* w = control(s.name.substr(0, s.name.size() - kHeight.size()));
            // Example: a step named "framePrisa.Height" with text "1200" makes framePrisa px(1200)
            // tall and keeps its width. A step with no text sets the height to px(0), and text
            // that is not a number makes std::stoi throw.
            w->resize(w->width(), plat::ui::px(std::stoi(s.text.value_or("0"))));
            continue;
        }
        lib::ui::ShowLabel(control(s.name), s.top, s.visible, s.text);
    }
    // A notice is read whole: it takes as many lines as its width needs
    // instead of running out of the form.
    for (const std::string& name : notices_) {
        QLabel* l = label(name);
        l->setWordWrap(true);
        // Grows the height to what the wrapped text needs at the current width, never shrinking
        // it.
        l->resize(l->width(), std::max(l->height(), l->heightForWidth(l->width())));
    }
    // Fitting comes before afterSteps, so a form's own adjustments see fitted boxes; fitContents
    // runs last.
    fitLabels(*this);
    afterSteps();
    fitContents();
}

frmP1::frmP1(const ResultFormHooks& hooks) : ShevResultForm("frmP1", "חישוב מס שבח", hooks) {
    build(p1Table().rows());
    // Drawn through addRule. The last of these is the fraction's bar, over which afterSteps
    // centres the numerator.
    addRule("lnSUM(0)", 2415, 2415 + 4455, 1320, 2, kMaroon);
    addRule("lnSUM(1)", 2400, 2400 + 8340, 5580, 2, kMaroon);
    addRule("sP1_PTOR_DIRA_LBL_4", 5940, 9180, 4185, 1, kBlack);
    // These two labels start hidden.
    for (const char* hidden : {"CALC_TAVIT", "CALC_TAVIT_RATE"}) control(hidden)->hide();
    // The fraction's denominator, in its small face, is only as high as its
    // line: it does not reach down beside the row under the fraction, whose
    // texts (the halving of an expropriation beside the tax due) take the
    // stretch free beside them.
    QLabel* denominator = label("sP1_PTOR_DIRA_LBL_5");
    denominator->resize(denominator->width(), plat::ui::px(180));
}

// The numerator of the dwelling exemption's fraction, "(תקרה" ceiling "- קודמת"
// earlier ")", is set over the middle of its line as one line of text, each
// piece as wide as its text at its size and a blank apart: a ceiling or an
// earlier exemption of ten digits no longer runs into the words beside it.
void frmP1::afterSteps() {
    static const char* const pieces[] = {"sP1_PTOR_TIKRA_LBL", "sP1_PTOR_TIKRA", "sP1_KODEMET_LBL", "sP1_KODEMET",
                                         "sP1_PTOR_DIRA_LBL_3"};
    QWidget* line = control("sP1_PTOR_DIRA_LBL_4");
    // When the fraction's bar is hidden, there is nothing to place.
    if (!line->isVisibleTo(this)) return;
    constexpr int kBlank = 4;
    std::vector<int> widths;
    // Starts at -kBlank, so total is the sum of the widths plus one blank between each pair.
    // Example: widths 40, 70, 45, 70 and 10 give 235 + 4 × 4 = 251.
    int total = -kBlank;
    for (const char* name : pieces) {
        QLabel* l = label(name);
        QFont f = l->font();
        f.setPointSizeF(plat::ui::designPoints(l));
        // Each piece is as wide as its text at design size, plus 2 pixels.
        widths.push_back(QFontMetrics(f).horizontalAdvance(l->text()) + 2);
        total += widths.back() + kBlank;
    }
    const QRect under = line->geometry();
    // The run's right edge is half the total right of the bar's centre, but never past the bar's
    // right end. Pieces then go leftwards in array order, so the first piece stands rightmost.
    int right = std::min(under.right(), under.center().x() + total / 2);
    for (size_t k = 0; k < std::size(pieces); ++k) {
        QLabel* l = label(pieces[k]);
        l->setGeometry(right - widths[k] + 1, l->y(), widths[k], l->height());
        right -= widths[k] + kBlank;
    }
    // The platform's fitting runs again because the pieces' boxes have changed after applySteps
    // fitted them.
    plat::ui::fitLabels(this);
}

// ---- frmP2 ---------------------------------------------------------------------------------

frmP2::frmP2(const ResultFormHooks& hooks) : ShevResultForm("frmP2", "יתרת שווי הרכישה", hooks) {
    tabs_ = new QTabWidget;
    // Tab 0 is the third purchase: the tabs read first, second, third from the right.
    tabs_->tabBar()->setLayoutDirection(Qt::LeftToRight);
    const char* const captions[] = {"רכישה שלישית", "רכישה שניה", "רכישה ראשונה"};
    for (int tab = 0; tab < 3; ++tab) {
        auto* page = new QWidget;
        page->setLayoutDirection(Qt::RightToLeft);
        // Tab 0 holds purchase 3 and tab 2 holds purchase 1. rechisha_ is indexed by purchase - 1,
        // so rechisha_[0] is always purchase 1, whatever its tab.
        const int purchase = 3 - tab;
        auto* c = new ctlRechisha(page);
        c->setObjectName(QString::fromStdString(lib::element("sP2_Rechisha", purchase)));
        rechisha_[static_cast<size_t>(purchase - 1)] = c;
        tabs_->addTab(page, QString::fromUtf8(captions[tab]));
    }
    addControl("sP2_tabRechisa", tabs_, 50, 0, 11000, 7050);
}

void frmP2::fill(const OP2& records) {
    for (int i = 1; i <= 3; ++i) {
        ctlRechisha* c = sP2_Rechisha(i);
        // Copies the purchase's record into the control's clsRechisha part before VAR2_MAP lays
        // the control out from it.
        static_cast<clsRechisha&>(*c) = records.P2_Rechisha(i);
        c->VAR2_MAP();
    }
}

bool frmP2::applyOwn(const lib::LabelOp& s) {
    static const std::string kOwner = "sP2_tabRechisa.";
    // Claims every step with the "sP2_tabRechisa." prefix, including parts it does not handle, so
    // none of them reaches ShowLabel.
    if (s.name.rfind(kOwner, 0) != 0) return false;
    const std::string part = s.name.substr(kOwner.size());
    if (part == "Tab") {
        // Selects the tab by index. A step with no text selects tab 2, the first purchase.
        tabs_->setCurrentIndex(std::stoi(s.text.value_or("2")));
    } else if (part.rfind("Tab(", 0) == 0) {
        // "Tab(n)" shows or hides the tab at index n, read by std::stoi up to ")": "Tab(0)" is the
        // third purchase.
        tabs_->setTabVisible(std::stoi(part.substr(4)), s.visible);
    }
    // Tabs per row: the strip holds them on one row whatever their number.
    return true;
}

// ---- frmP25 --------------------------------------------------------------------------------

frmP25::frmP25(const ResultFormHooks& hooks) : ShevResultForm("frmP25", "סכום אינפלציוני ושבח ריאלי", hooks) {
    rikuz_ = new ctlRikuz;
    addControl("sP3_Rikuz", rikuz_, 0, 0, 11055, 7095);
}

bool frmP25::applyOwn(const lib::LabelOp& s) {
    // Steps for the embedded ctlRikuz are held back and handed over in afterSteps. They run after
    // this form's own fitting, so the control's changes come last.
    if (s.name.rfind("sP3_Rikuz.", 0) != 0) return false;
    pending_.push_back(s);
    return true;
}

void frmP25::afterSteps() {
    rikuz_->applyPageSteps(pending_);
    // Cleared so that the next applySteps does not replay these steps.
    pending_.clear();
}

frmP3::frmP3(const ResultFormHooks& hooks) : ShevResultForm("frmP3", "חישוב המס, פריסה, פטור דירה", hooks) {
    build(p3Table().rows());
    frame("framePrisa")->hide();
    // The real-gain frame stands over the top right of the computation's frame
    // and covers its title there, as a frame of the screens is opaque.
    frame("frameShev")->setAutoFillBackground(true);
    frame("frameShev")->raise();
    // The spread's period line shares the top of its frame with the frame's
    // title: it starts left of the title, so that the title is read whole.
    QGroupBox* prisa = frame("framePrisa");
    QLabel* period = label("lblPrisaH(5)");
    // The period label must end 120 design units (converted by plat::ui::px) left of the title's
    // left edge.
    const int titleLeft = groupBoxTitle(prisa).left() - plat::ui::px(120);
    // The label is trimmed only when it reaches that point; its left edge and height stay as they
    // are.
    if (period->geometry().right() >= titleLeft)
        period->setGeometry(QRect(period->geometry().topLeft(), QPoint(titleLeft - 1, period->geometry().bottom())));
}

frmP4::frmP4(const ResultFormHooks& hooks) : ShevResultForm("frmP4", "מס רכישה", hooks) {
    build(p4Table().rows());
    // These labels start hidden. sP4_MISSING is also registered as a notice, so applySteps wraps
    // it to its full text.
    for (const char* hidden : {"Label78", "sP4_MAS_TTL", "sP4_KAROV_TEXT", "sP4_MISSING"}) control(hidden)->hide();
    notices_.push_back("sP4_MISSING");
    // The "=" stands in the middle of its place, between the rate and the tax.
    for (int k = 0; k < 5; ++k) label(lib::element("Label65", k))->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// The share sold stands inside the brackets of its caption, "(% 50.00 )",
// wherever the screen's face puts them.
void frmP4::afterSteps() {
    QLabel* caption = label("Label74");
    QLabel* rate = label("sP4_S_RATE");
    const QString text = caption->text();
    // indexOf finds the first "%" and lastIndexOf the last ")".
    const int open = static_cast<int>(text.indexOf(QLatin1Char('%'))), close = static_cast<int>(text.lastIndexOf(QLatin1Char(')')));
    // Without a "%" and a ")" after it, the rate stays where the table put it.
    if (open < 0 || close < open) return;
    const QFontMetrics fm = caption->fontMetrics();
    const QRect r = caption->contentsRect();
    // Right-aligned, read from the right: the words and "(%", the blanks, ")".
    const int right = caption->x() + r.x() + r.width() - caption->margin();
    // Measuring the text up to and including "%" from the right gives the right edge of the
    // blanks; the text up to ")" gives their left edge. The rate is set between the two and
    // centred.
    const int blanksRight = right - fm.horizontalAdvance(text.left(open + 1));
    const int blanksLeft = right - fm.horizontalAdvance(text.left(close));
    rate->setGeometry(blanksLeft, rate->y(), blanksRight - blanksLeft, rate->height());
    rate->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// ---- the program's result forms ----------------------------------------------------------

ShevResultWindows::ShevResultWindows(ShevOutput& out, ResultFormHooks hooks) : out_(out), hooks_(std::move(hooks)) {}

ShevResultWindows::~ShevResultWindows() {
    // Removes whatever form is still up when the holder is destroyed.
    if (form_) lib::ui::unloadResultWindow(form_->window(), hooks_.removeChild);
}

void ShevResultWindows::show(int pageNo, const lib::Layout& steps) {
    // The current form goes first, since hide acts only on the current page. An unknown pageNo
    // therefore raises after that form is gone.
    hide(page_);
    ShevResultForm* f = nullptr;
    switch (pageNo) {
    // Pages 1 to 5 map, in order, to frmP1, frmP2, frmP25, frmP3 and frmP4.
    case 1: f = new frmP1(hooks_); break;
    case 2: {
        auto* p2 = new frmP2(hooks_);
        // frmP2 is filled from the output records before its steps run.
        p2->fill(out_.OP2());
        f = p2;
        break;
    }
    case 3: f = new frmP25(hooks_); break;
    case 4: f = new frmP3(hooks_); break;
    case 5: f = new frmP4(hooks_); break;
    default: plat::raise(plat::ErrSubscript);
    }
    // form_ and page_ are set before the steps run; the window is then shown and given focus.
    form_ = f;
    page_ = pageNo;
    f->applySteps(steps);
    lib::ui::showResultWindow(f->window(), hooks_.showChild);
    f->setFocus(Qt::OtherFocusReason);
}

void ShevResultWindows::hide(int pageNo) {
    // Only the page now shown can be hidden. Any other pageNo, or no form at all, does nothing.
    if (!form_ || pageNo != page_) return;
    lib::ui::unloadResultWindow(form_->window(), hooks_.removeChild);
    form_ = nullptr;
    page_ = 0;
}

int ShevResultWindows::selectedTab() const {
    // Returns -1 unless the current form is frmP2, including when no form is shown.
    auto* p2 = dynamic_cast<frmP2*>(form_.data());
    return p2 ? p2->tabs()->currentIndex() : -1;
}

ShevResultForm* ShevResultWindows::current() const { return form_.data(); }

}  // namespace betterment
