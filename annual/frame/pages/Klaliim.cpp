/*
 * Shows and prints input page 9, the general details. Var2Map copies the stored members into the
 * form through the page table. It then goes over the option groups so that at most one option of
 * each group shows as checked. PrintScreen lays the page out row by row: plain text goes at fixed
 * columns, and the flagged items go through the Answer helpers. The form must exist for Var2Map to
 * do anything, and the last rows of the printout are held together on one page.
 */
#include "annual/frame/pages/Klaliim.h"

#include <vector>

#include "taxreturn/pages/AnswerPrint.h"
#include "taxreturn/pages/PagePrint.h"

namespace annual {

namespace {
// The option groups of the form; within a group at most one option is on.
const std::vector<std::vector<const char*>> kGroups{
    {"isMeAndBZ", "isMe"},
    {"isBZVarnelNifrad", "isBZNoIncome"},
    {"isTlutYes", "isTlutNo"},
    {"isKfula", "isHadZidi"},
    {"isKupaYes", "isKupaNo"},
    {"isMemuhshav", "isYadani"},
    {"isPerekBet", "isPerekGimel", "isNoTeum"},
};
}  // namespace

// The controls are set in the order of the members; setting an option on clears
// the others of its group, so of two stored options the later one shows.
void Klaliim::Var2Map() {
    // With no form open there is nothing to set, so the members stay as they are.
    PageForm* f = form();
    if (!f) return;
    table().toForm(*this, *f);
    for (const auto& group : kGroups) {
        // on stays -1 when no option of the group is set. When several are set, the last one in
        // the group's order wins. For example, with isMeAndBZ and isMe both true, on ends at 1 and
        // only isMe shows.
        int on = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (this->*std::get<bool Klaliim::*>(table().find(group[i])->member)) on = static_cast<int>(i);
        // Every other option of the group is cleared first. When on is -1, all of them end
        // unchecked.
        for (size_t i = 0; i < group.size(); ++i)
            if (static_cast<int>(i) != on) f->setChecked(group[i], false);
        if (on >= 0) f->setChecked(group[on], true);
    }
}

void Klaliim::PrintScreen() {
    using namespace pageprint;
    using namespace pageprint::answers;
    PrintJob& P = printer();
    // Prints plain text at a column, not bold unless asked.
    const auto at = [&](double col, const std::string& text, bool bold = false) { P.PrintString(col, text, bold); };
    // Prints a flagged item at col. The next column bounds its text and defaults to kEnd.
    const auto item = [&](double col, bool flag, const std::string& text, double next = kEnd) {
        Answer(P, col, flag, text, next);
    };
    // The second line of an item, under its text.
    const auto more = [&](bool flag, const std::string& text) { AnswerMore(P, 7, flag, text); };

    Head(P, "א. פרטים כלליים", "");

    at(7, "משרד השומה " + Shuma);
    P.NextLine(1);

    const std::string on = "הדו\"ח על: ";
    at(7, on);
    // The item starts after the measured width of the leading text. Its text ends at kHeading,
    // where the caption on the same line starts.
    item(7 + Width(P, on), isMeAndBZ, " הכנסותי והכנסות בן/בת זוגי", kHeading);
    P.PrintCaption(kHeading, "לגבי הכנסתי מעסק/משלח יד עיקרי:", true);
    P.NextLine(1);

    // Uses the same start column as the item above, so the two report options line up.
    item(7 + Width(P, on), isMe, "הכנסותי בלבד", kLeft);
    item(50, isMevusas, " הדו\"ח מבוסס על פנקסי חשבונות");
    P.NextLine(1);

    item(7, isHechzerMas, "מגיש דו\"ח למרות שאיני חייב - בקשה להחזר מס", kLeft);
    // Tosefet and Saif are the typed text members, set into the fixed wording.
    at(50, "ע\"פ תוספת " + Tosefet + ", סעיף " + Saif + " להוראות");
    P.NextLine(1.5);

    item(7, isBZVarnelNifrad, " בן/בת זוגי מגיש/ה דו\"ח בנפרד", kLeft);
    at(50, "הנה\"ח:");
    // Each item's text is bounded by the next item's column, 70 here.
    item(60, isKfula, " כפולה", 70);
    item(70, isHadZidi, " חד-צידי");
    P.NextLine(1);

    item(7, isBZNoIncome, "אין הכנסה לבן/בת הזוג", kLeft);
    at(50, "קופה רושמת:");
    item(60, isKupaYes, " כן", 70);
    item(70, isKupaNo, " לא");
    P.NextLine(1);

    item(7, isBZOzer, " בן/בת זוגי עזר/ה לי בהשגת ההכנסה", kLeft);
    at(50, "תיעוד פנים:");
    item(60, isMemuhshav, " ממוחשב", 70);
    item(70, isYadani, " ידני");
    P.NextLine(1.5);

    // The two options come before their caption, which starts at column 25.
    item(7, isTlutYes, " קיימת", 15);
    item(15, isTlutNo, " לא קיימת", 25);
    at(25, "תלות במקור הנסותינו");
    item(50, isHaklai, " ניהלתי משק חקלאי / שטח מעובד -");
    P.NextLine(1);

    item(7, isBakashaNifrad, "הגשתי בקשה לחישוב נפרד לפי סעיף 66(ה) טופס 4431", kLeft);
    // The second line of the isHaklai item, at column 50 under its first line.
    AnswerMore(P, 50, isHaklai, " מצ\"ב דו\"ח משק חקלאי (טופס 1220)");
    P.NextLine(1.5);

    item(7, isKerenHishtalmut, "מצ\"ב נספח לחישוב הכנסה בגין תשלומי מעביד", kLeft);
    item(50, isShotfut, " אני / בן/בת זוגי שותפים בשותפות");
    P.NextLine(1);

    more(isKerenHishtalmut, "לקרן השתלמות וקופ\"ג");
    P.NextLine(1);

    item(7, isHul, " בשנת המס היו לי או למשפחתי נכסים בחו\"ל", kHeading);
    P.PrintCaption(kHeading, "דו\"ח תיאום אינפלציוני", true);
    P.NextLine(1);

    const std::string filedBy = "הגשתי לפי ";
    item(7, isYozerBenemanut, "הנני יוצר בנאמנות, בר-שומה ובר-חיוב.", kLeft);
    at(50, "הגשתי לפי");
    item(50 + Width(P, filedBy), isPerekBet, " פרק ב'");
    // The column of the third-chapter option is measured over the text printed before it,
    // including the mark of isPerekBet. This places the option right after the second-chapter
    // option.
    item(50 + Width(P, filedBy + Mark(isPerekBet) + " פרק ב'  "), isPerekGimel, " פרק ג'");
    P.NextLine(1);

    more(isYozerBenemanut, "דו\"ח זה כולל את הכנסותי ואת הכנסות הנאמנות");
    item(50, isNoTeum, " לא הגשתי דו\"ח תיאום");
    P.NextLine(1.5);

    item(7, isNeheneBenemanut, "הנני נהנה בנאמנות שההכנסות שחולקו לי בנאמנות", kLeft);
    item(50, isFamily, " נישום בחברה משפחתית");
    P.NextLine(1);

    more(isNeheneBenemanut, "כלולות בדו\"ח זה");
    P.NextLine(1.5);

    // The printout's last rows stand on one page: its last page never holds
    // only a few of them.
    const PrintJob::Keep tail(P);
    item(7, isIverOrNeche, "אחד מבני הזוג עיוור או נכה לפי סעיף 9(5) לפקודה");
    P.NextLine(1.5);
    item(7, isShlitaNischar, "הנני בעל שליטה בחבר תושב חוץ נסחר בחו\"ל");
    P.NextLine(1.5);
    item(7, isZchuyotLoNischar, "הנני בעל זכויות בחבר תושב חוץ שאינו נסחר");
    P.NextLine(1.5);
    item(7, isPeulaTichnunHayav, "קיימת פעולה שהיא תכנון מס החייב בדיווח");
    P.NextLine(1.5);
    item(7, isIskaotZdadimHul, "היו לי או לבן/בת זוגי עסקאות עם צדדים קשורים בחו\"ל");
}

}  // namespace annual
