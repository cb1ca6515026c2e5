// The form of input page 1, personal details: the registered spouse's half on
// the right, the spouse's on the left, the filing details below the rule.
#include <QLabel>
#include <iterator>
#include <utility>
#include <vector>

#include "taxreturn/ui/InputFormLook.h"
#include "taxreturn/ui/InputForms.h"

namespace taxreturn {

using namespace look;

namespace {

// The captions of the phone and file-number rows, in the window's text colour.
constexpr ControlSpec phoneCap(std::string_view text, int left, int top, int width) {
    auto s = cap(text, left, top, width);
    s.look.fore = K::kDefault;
    return s;
}
// The head of the filing part: bold and purple like the column heads, not underlined.
constexpr K::Look kFilingHead{.bold = true, .fore = K::colour::Purple};

constexpr ControlSpec kControls[] = {
    // Rules first, so that the labels above them cover them.
    rule(120, 100, 8760),
    rule(120, 1600, 8760),
    rule(0, 4850, 9000),
    rule(7200, 4850, 0, 1150),
    title("ב. פרטים אישיים", 7320, 0),
    head("\"בן הזוג הרשום\"", 5640, 200),
    head("בן / בת הזוג", 1440, 200),

    // Identity and names.
    cap("ת.ז. :", 7550, 500, 1330),
    text("IDM", 6640, 500, 1065),
    cap("שם משפחה :", 5100, 500, 1500),
    text("LastNameM", 4200, 500, 1215),
    cap("ת.ז. :", 2750, 500, 1400),
    text("IDF", 2440, 500, 1065),
    cap("משפחה :", 900, 500, 1500),
    text("LastNameF", 120, 500, 1215),

    cap("שם פרטי :", 7550, 850, 1330),
    text("FirstNameM", 6510, 850, 1215),
    cap("שם האב :", 5100, 850, 1380),
    text("FatherNameM", 4200, 850, 1215),
    cap("פרטי :", 2750, 850, 1400),
    text("FirstNameF", 2310, 850, 1215),
    cap("שם האב :", 900, 850, 1380),
    text("FatherNameF", 120, 850, 1215),

    cap("תאריך לידה :", 7550, 1200, 1330),
    date("BirthDateM", 6600, 1200),
    cap("לידה :", 2750, 1200, 1400),
    date("BirthDateF", 2400, 1200),

    // Addresses and phones.
    cap("כתובת לדואר :", 7550, 1700, 1330),
    text("MailAddress", 120, 1700, 7455),
    cap("כתובת מגורים :", 7550, 2050, 1330),
    text("Address", 120, 2050, 7455),

    phoneCap("טלפונים :", 7550, 2400, 1330),
    phoneCap("בית :", 7200, 2400, 750),
    text("PhoneH", 6120, 2400, 1095),
    phoneCap("עבודה:", 5160, 2400, 940),
    text("PhoneWM", 4200, 2400, 1095),
    phoneCap("עבודה :", 3060, 2400, 940),
    text("PhoneWF", 2040, 2400, 1095),
    phoneCap("פקס :", 1200, 2400, 800),
    text("Fax", 120, 2400, 1095),

    // Occupation, business, files, employer.
    cap("עיסוק עיקרי :", 7550, 2750, 1330),
    text("ProfessionM", 4200, 2750, 3015),
    text("ProfessionF", 120, 2750, 3015),
    cap("שם העסק :", 7550, 3100, 1330),
    text("BusinessNameM", 4200, 3100, 3015),
    text("BusinessNameF", 120, 3100, 3015),
    cap("כתובת העסק :", 7550, 3450, 1330),
    text("BusinessAddressM", 4200, 3450, 3015),
    text("BusinessAddressF", 120, 3450, 3015),

    phoneCap("מספר תיק :", 7550, 3800, 1330),
    phoneCap("ניכויים :", 7200, 3800, 750),
    plain("9", 6120, 3800, 195),
    text("TikNikuimM", 6315, 3800, 900),
    phoneCap("מע\"מ :", 5160, 3800, 940),
    text("TikMaamM", 4200, 3800, 1000),
    phoneCap("ניכויים :", 3120, 3800, 900),
    plain("9", 2040, 3800, 195),
    text("TikNikuimF", 2235, 3800, 900),
    phoneCap("מע\"מ :", 1200, 3800, 800),
    text("TikMaamF", 120, 3800, 1000),

    cap("שם המעביד :", 7550, 4150, 1330),
    text("BossNameM", 4200, 4150, 3015),
    text("BossNameF", 120, 4150, 3015),

    // Sex and family status: the frames and buttons stand where the
    // program's places put them.
    cap("מצב משפחתי :", 7550, 4500, 1330),
    group("fraSex", 0, 4470, 0),
    option("isMale", "זכר", 0, 30, 0, "fraSex"),
    option("isFemale", "נקבה", 0, 30, 0, "fraSex"),
    group("fraStatus", 0, 4470, 0),
    option("isRavak", "רווק", 0, 30, 0, "fraStatus"),
    option("isNasuy", "נשוי", 0, 30, 0, "fraStatus"),
    option("isAlman", "אלמן", 0, 30, 0, "fraStatus"),
    option("isGarush", "גרוש/פרוד", 0, 30, 0, "fraStatus"),

    // Filing and the person who helped.
    {.name = "lblFiling", .kind = K::Ctl::Label, .left = 5280, .top = 4750, .width = 1700, .height = kRowHeight,
     .caption = "פרטי הגשה והמסייע", .look = kFilingHead},
    cap("תאריך הגשת הדו\"ח :", 7080, 5000, 1800),
    date("VarnelDate", 7320, 5350),
    cap("שם המסייע :", 5640, 5000, 1400),
    text("SupportName", 4440, 5000, 1455),
    cap("מס' עוסק :", 3000, 5000, 1400),
    text("SupportDealerNum", 2160, 5000, 1215),
    cap("טלפון :", 720, 5000, 1400),
    text("SupportPhone", 120, 5000, 1215),
    cap("מקצוע :", 5640, 5350, 1400),
    text("SupportProfession", 4440, 5350, 1455),
    cap("כתובת :", 3000, 5350, 1400),
    text("SupportAddress", 120, 5350, 3255),
};

}  // namespace

// The annual return's places: the sex buttons side by side in their frame;
// the family-status buttons from right to left in theirs, each as wide as its
// feminine caption needs beside its mark and the divorced one, the longest
// ("גרושה/פרודה"), the widest.
const PratimOptionPlaces kAnnualPratimPlaces{
    .fraSex = {5520, 1575},
    .isMale = {6315, 780},
    .isFemale = {5520, 780},
    .fraStatus = {960, 4095},
    .isRavak = {4125, 930},
    .isNasuy = {3210, 915},
    .isAlman = {2295, 915},
    .isGarush = {960, 1335},
};

void buildFrmPratim(InputForm& form) { buildFrmPratim(form, kAnnualPratimPlaces); }

void buildFrmPratim(InputForm& form, const PratimOptionPlaces& places) {
    // The rows of the option groups take the program's places; a button's
    // place is given on the form and stands inside its frame.
    std::vector<ControlSpec> rows(std::begin(kControls), std::end(kControls));
    const std::pair<std::string_view, PratimOptionPlaces::Place> at[] = {
        {"fraSex", places.fraSex},       {"isMale", places.isMale},   {"isFemale", places.isFemale},
        {"fraStatus", places.fraStatus}, {"isRavak", places.isRavak}, {"isNasuy", places.isNasuy},
        {"isAlman", places.isAlman},     {"isGarush", places.isGarush},
    };
    for (ControlSpec& row : rows)
        for (const auto& [name, place] : at) {
            if (row.name != name) continue;
            const int frameLeft = row.container == "fraSex"      ? places.fraSex.left
                                  : row.container == "fraStatus" ? places.fraStatus.left
                                                                 : 0;
            row.left = place.left - frameLeft;
            row.width = place.width;
        }
    form.addTable(rows,
                  {"IDM", "LastNameM", "FirstNameM", "FatherNameM", "BirthDateM", "MailAddress", "Address", "PhoneH",
                   "PhoneWM", "ProfessionM", "BusinessNameM", "BusinessAddressM", "TikNikuimM", "TikMaamM",
                   "BossNameM", "isMale", "isFemale", "isRavak", "isNasuy", "isAlman", "isGarush", "IDF",
                   "LastNameF", "FirstNameF", "FatherNameF", "BirthDateF", "PhoneWF", "Fax", "ProfessionF",
                   "BusinessNameF", "BusinessAddressF", "TikNikuimF", "TikMaamF", "BossNameF", "VarnelDate",
                   "SupportName", "SupportDealerNum", "SupportPhone", "SupportProfession", "SupportAddress"});
    borderless(form, {"fraSex", "fraStatus"});
    limitText(form, {{"IDM", 9},           {"LastNameM", 30},        {"FirstNameM", 30},
                     {"FatherNameM", 30},  {"Address", 70},          {"MailAddress", 70},
                     {"PhoneH", 10},       {"PhoneWM", 10},          {"Fax", 10},
                     {"ProfessionM", 30},  {"BusinessNameM", 30},    {"BusinessAddressM", 30},
                     {"TikNikuimM", 8},    {"TikMaamM", 9},          {"BossNameM", 30},
                     {"IDF", 9},           {"LastNameF", 20},        {"FirstNameF", 20},
                     {"FatherNameF", 20},  {"PhoneWF", 10},          {"ProfessionF", 30},
                     {"BusinessNameF", 30}, {"BusinessAddressF", 30}, {"TikNikuimF", 8},
                     {"TikMaamF", 9},      {"BossNameF", 30},        {"SupportName", 20},
                     {"SupportDealerNum", 20}, {"SupportPhone", 10}, {"SupportProfession", 20},
                     {"SupportAddress", 30}});
    // The head of the filing part stands on the rule and hides it behind its
    // text, a few pixels clear of where the rule comes out on each side.
    form.label("lblFiling")->setAutoFillBackground(true);
    plat::ui::setTextInset(form.label("lblFiling"), {look::kRuleClear, 0, look::kRuleClear, 0});
}

}  // namespace taxreturn
