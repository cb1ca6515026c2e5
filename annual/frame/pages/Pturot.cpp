#include "annual/frame/pages/Pturot.h"

#include <cstdint>
#include <optional>

#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"
#include "platform/sys/messages.h"

namespace annual {

namespace {
// The exempt income of items 35 to 38 that item 39 totals.
constexpr int32_t Pturot::*kExempt[] = {&Pturot::N109, &Pturot::N309, &Pturot::Kizva, &Pturot::Dira,
                                        &Pturot::Acherot};
}  // namespace

// The boxes are taken over and the total of the exempt income is made from
// them; a total beyond the range of an amount is refused and then no member
// has changed.
void Pturot::Map2Var() {
    PageForm* f = form();
    if (!f) return;
    const auto before = table().snapshot(*this);
    table().fromForm(*this, *f);
    int64_t sum = 0;
    for (auto m : kExempt) sum += this->*m;
    if (sum > INT32_MAX || sum < INT32_MIN) {
        table().restore(*this, before);
        throw PageRefused("סה\"כ ההכנסות הפטורות חורג מהסכום המרבי, נא לתקן את הסכומים");
    }
    N209 = static_cast<int32_t>(sum);
}

bool Pturot::AfterCheck(std::string_view control) {
    PageForm* f = form();
    if (!f) return true;
    if (control == "N109" || control == "N309") {
        const std::string text = f->text(control);
        if (!mdlFunction::IsBlank(text)) {
            NishumInput* n = returnOf(*this);
            const auto value = plat::parseNumber(text);
            if (n && value) {
                const int32_t ceiling = n->Constants().PTURANECHE();
                if (*value > ceiling) {
                    plat::sys::show("הכנסת נכה 100% גבוהה מהתקרה בסך " + mdlFunction::FormatSum(ceiling) + " ש\"ח",
                                    "סולרן", plat::sys::Icon::Warning);
                    return false;
                }
            }
        }
        ShowTotals();
    } else if (control == "Kizva" || control == "Dira" || control == "Acherot") {
        ShowTotals();
    }
    return true;
}

void Pturot::ShowTotals() {
    PageForm* f = form();
    if (!f) return;
    try {
        int32_t sum = 0;
        for (const char* box : {"N109", "N309", "Kizva", "Dira", "Acherot"})
            sum = plat::addL(sum, mdlFunction::Str2Long(f->text(box)));
        f->setCaption("N209", mdlFunction::FormatSum(sum));
    } catch (const plat::NumberedError&) {
        f->setCaption("N209", "");
    }
}

void Pturot::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    const auto at = [&](double col, const std::string& text) { P.PrintString(col, text, false); };
    const auto atPlus = [&](double col, const std::string& before, const std::string& text) {
        at(col + Width(P, before), text);
    };

    Head(P, "ז. נתונים נוספים", "סעיפים 27-28");
    at(7, "27. הכנסה פטורה 9(5) שהופחתה מהכנסות מעסק'/משלח יד בלבד");
    at(50, Code("184", N184));
    at(70, Code("185", N185));
    P.NextLine(1);
    at(7, "28. הפסדים שקוזזו כנגד הכנסות מעסק/משלח יד בלבד");
    at(50, Code("186", N186));
    at(70, Code("187", N187));
    P.NextLine(1);
    P.NextLine(2);

    Head(P, "ח. הכנסות מרווח הון ומשבח מקרקעין", "סעיפים 31-33");
    // The gains are read under the columns the codes of items 31-33 name:
    // the items stand together on one page.
    std::optional<PrintJob::Keep> gains(std::in_place, P);
    at(7, "31. מספר טופסי רווח הון");
    at(30, Code("054", N054));
    P.NextLine(1);
    at(7, "32. סה\"כ סכום המכירות");
    at(30, Code("056", N056));
    at(50, "33. מכירת ני\"ע");
    at(70, Code("256", N256));
    P.NextLine(1);
    atPlus(7, "32. ", "רווח הון ריאלי עד 31/12/02");
    atPlus(30, "054: ", Sum(Reali));
    atPlus(50, "33. ", "רווח מני\"ע (15%)");
    atPlus(70, "256: ", Sum(N256Revach));
    P.NextLine(1);
    atPlus(7, "32. ", "רווח הון ריאלי מ 1/1/03 (25%)");
    atPlus(30, "054: ", Sum(Reali25));
    atPlus(50, "33. ", "רווח מני\"ע (20%)");
    atPlus(70, "256: ", Sum(N256Revach20));
    P.NextLine(1);
    atPlus(7, "32. ", "סכום אינפלציוני חייב (10%)");
    atPlus(30, "054: ", Sum(Infla));
    atPlus(50, "33. ", "רווח מני\"ע (25%)");
    atPlus(70, "256: ", Sum(N256Revach25));
    gains.reset();
    P.NextLine(1);
    P.NextLine(2);

    // Two blocks side by side: sections ט and י on the right, יא on the left.
    Title(P, "ט. הכנסות מחו\"ל");
    {
        // The blocks' titles, their ranges and the rule go over with their first row.
        const PrintJob::Heading heading(P);
        EndingAt(P, 46, "סעיף 34", true);
        auto& s = P.Printer();
        s.setFontSize(s.fontSize() + 2);
        P.PrintString(48, "יא. פרטים נוספים", true);
        s.setFontSize(s.fontSize() - 2);
        EndingAt(P, 90, "סעיפים 40-41", true);
        P.NextLine(1);
        TitleRule(P);
    }
    const float blockTop = P.CurrY;
    P.NextLine(0.5);

    {
        // The blocks' first row holds item 40's caption: the titles above it
        // and all of it go over with the row under it.
        const PrintJob::Heading firstRow(P);
        at(7, "34. סה\"כ הכנסות חו\"ל");
        EndingAt(P, 35, "290: ");
        at(35, Sum(N290));
        P.PrintCaption(49, "40. פרטים נוספים:", false);
    }
    P.NextLine(1);

    Title(P, "י. הכנסות פטורות");
    // The range ends half a column before the rule between the two blocks at 46.
    EndingAt(P, 45.5, "סעיפים 35-39", true);
    at(50, "א. ערך מלאי 31/12");
    at(70, Code("097", N097));
    P.NextLine(1);
    Rule(P, 5, 46, 3);
    P.NextLine(0.5);

    at(7, "35. לפי סעיף 9(5) - נכה");
    EndingAt(P, 35, "109: ");
    at(35, Sum(N109));
    at(50, "ב. רווח גולמי");
    at(70, Code("195", N195));
    P.NextLine(1);

    atPlus(7, "35. לפי סעיף 9(5) - ", "בן/בת הזוג");
    EndingAt(P, 35, "309: ");
    at(35, Sum(N309));
    at(50, "ג. הפסד עסקי קוזז השנה");
    at(70, Code("279", N279));
    P.NextLine(1);

    at(7, "36. קצבאות פטורות ממס");
    at(35, Sum(Kizva));
    P.PrintCaption(49, "41. יתרות להעברה לשנת המס הבאה :", false);
    P.NextLine(1);

    at(7, "37. שכ\"ד למגורים פטור");
    at(35, Sum(Dira));
    at(50, "א. הפסד מעסק/משלח יד");
    at(70, Code("079", N079));
    P.NextLine(1);

    // The item's detail and amount stand on the next row.
    P.PrintCaption(7, "38. מקורות אחרים (פרט)", false);
    at(50, "ב. הפסד מנכס בית");
    at(70, Code("179", N179));
    P.NextLine(1);

    WrapBefore(P, 9, AcherotText, 35);
    at(35, Sum(Acherot));
    at(50, "ג. הפסד הון שלא קוזז");
    at(70, Code("166", N166));
    P.NextLine(1);

    at(7, "39. סה\"כ הכנסות פטורות");
    EndingAt(P, 35, "209: ");
    at(35, Sum(N209));
    at(50, "ד. הפסד מניירות ערך");
    at(70, Code("160", N160));
    P.NextLine(1);

    at(50, "ה. הפסד חו\"ל");
    at(70, Code("299", N299));

    // The rule between the blocks, unless a page break fell inside them.
    if (P.CurrY > blockTop) P.PrintLine(46, blockTop, 46, P.CurrY, 3);
}

}  // namespace annual
