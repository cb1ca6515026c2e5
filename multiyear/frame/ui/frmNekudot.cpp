// The form of input page 6: credit points.
#include "multiyear/frame/ui/FormKit.h"
#include "multiyear/frame/ui/PageForms.h"

namespace multiyear {

using namespace formkit;

namespace {

// Item captions start at 4920 and are 3960 wide, so they end at 8880. Item 50's caption starts
// 1200 further left and is 1200 wider, so it ends at the same edge.
constexpr int kCap = 4920, kCapW = 3960;

// A check box whose caption is the item's code, such as "020:", drawn in the code look at the
// fixed left 3960 and 900 wide. It stands between the caption and the spouse column.
constexpr ControlSpec flag(std::string_view name, std::string_view code, int top) {
    auto s = check(name, code, 3960, top, 900);
    s.look = plat::ui::looks::code;
    return s;
}
// A count box 345 wide; the same width is used for every count on this page.
constexpr ControlSpec two(std::string_view name, int left, int top) { return count(name, left, top, 345); }
// The spouse's purple caption, named so the page can find it by that name.
constexpr ControlSpec spouse(std::string_view name, int left, int top) {
    auto s = purpleCap("בן/בת הזוג", left, top, 1000);
    s.name = name;
    return s;
}

// Each row is a named caption followed by either a code check box, or a code label with its box at
// 4260/3840. For items 53 to 55 the spouse's caption, code and box follow at the left, from 1800
// or 1400 down to 200.
constexpr ControlSpec kControls[] = {
    rule(120, 105, 8760),
    title("יא. נקודות זיכוי", 7200, 0, 1680),
    range("סעיפים 46-55", 120, 0),
    named(cap("46. תושב", kCap, 400, kCapW), "lblDet(0)"), flag("N020", "020:", 400),
    named(cap("47. בן/בת זוג", kCap, 850, kCapW), "lblDet(1)"), flag("N021", "021:", 850),
    named(cap("48. בן/בת זוג עוזר/ת בהשגת הכנסה", kCap, 1300, kCapW), "lblDet(2)"), flag("N025", "025:", 1300),
    named(cap("49. תשלום מזונות - נשוי/אה שנית", kCap, 1750, kCapW), "lblDet(3)"), flag("N028", "028:", 1750),
    named(cap("50. ילדים סמוכים שטרם מלאו להם 19 בשנת המס :", kCap - 1200, 2200, kCapW + 1200), "lblDet(4)"),
    named(cap("מספר ילדים שנולדו / שמלאו להם 18 בשנת המס", 4800, 2600, 4080), "lblDet(5)"),
    codeAt("127:", 4260, 2600, "Label35(0)"), two("N127", 3840, 2600),
    named(cap("מספר ילדי האחרים", 4800, 3000, 4080), "lblDet(6)"),
    codeAt("027:", 4260, 3000, "Label35(1)"), two("N027", 3840, 3000),
    named(cap("51. מספר הילדים שאינם סמוכים", kCap, 3450, kCapW), "lblDet(7)"), flag("N029", "029:", 3450),
    named(cap("אחוז השתתפות", 1400, 3450, 1500), "lblDet(8)"),
    rate("N029Rate", 800, 3450, 465), cap("%", 500, 3450, 255),
    named(cap("52. משפחה חד הורית", kCap, 3900, kCapW), "lblDet(9)"), flag("N026", "026:", 3900),
    named(cap("53. מספר נתמכים נטולי יכולת פיסית", kCap, 4350, kCapW), "lblDet(10)"),
    codeAt("023:", 4260, 4350, "Label35(2)"), two("N023", 3840, 4350),
    spouse("lblDet(11)", 1800, 4350), codeAt("131:", 1380, 4350, "Label35(5)"), two("N131", 960, 4350),
    named(cap("54. עולה חדש - תאריך עליה :", kCap, 4800, kCapW), "lblDet(12)"),
    date("OleDateM", 3080, 4800), spouse("lblDet(13)", 1400, 4800), date("OleDateF", 200, 4800),
    named(cap("55. חייל משוחרר - תאריך שחרור מסדיר", kCap, 5250, kCapW), "lblDet(15)"),
    codeAt("224:", 4260, 5250, "Label35(7)"), date("N224", 3080, 5250),
    spouse("lblDet(14)", 1800, 5250), codeAt("324:", 1380, 5250, "Label35(6)"), date("N324", 200, 5250),
    named(cap("מספר חודשי שירות מלאים", 4800, 5650, 4080), "lblDet(17)"),
    codeAt("024:", 4260, 5650, "Label35(4)"), two("N024", 3840, 5650),
    spouse("lblDet(16)", 1800, 5650), codeAt("124:", 1380, 5650, "Label35(3)"), two("N124", 960, 5650),
};

}  // namespace

// The names run down the page item by item, with each spouse field right after the matching field
// of the registered spouse.
void buildFrmNekudot(InputForm& form) {
    form.addTable(kControls, {"N020", "N021", "N025", "N028", "N127", "N027", "N029", "N029Rate", "N026", "N023",
                              "N131", "OleDateM", "OleDateF", "N224", "N324", "N024", "N124"});
    // Counts of people and months take two digits and are checked as amounts;
    // the children's counts as whole numbers.
    for (const char* box : {"N023", "N131", "N024", "N124"}) form.setFieldCheck(box, taxreturn::FieldCheck::Sum);
    // The participation is a whole percent: three digits at most, all shown
    // in its narrow box.
    form.edit("N029Rate")->setLimit(3);
}

}  // namespace multiyear
