/*
 * Prints section א of the general-details page. Each answer goes through the Answer helper at a
 * fixed column (7 for the right half, 50, 60 or 70 for the left), and the free-text fields Shuma,
 * Tosefet and Saif are printed inside their captions. Rows advance with NextLine, using 1.5 to
 * open a new group. The rows from the agricultural-arrangement answer to the end are held together
 * by a PrintJob::Keep.
 */
#include "multiyear/frame/Klaliim.h"

#include "taxreturn/pages/AnswerPrint.h"
#include "taxreturn/pages/PagePrint.h"

namespace multiyear {

void Klaliim::PrintScreen() {
    using namespace pageprint;
    using namespace pageprint::answers;
    PrintJob& P = printer();
    // Forwards to Answer on the shared job. The next argument is kEnd unless given, and a call
    // passes the column of the answer that follows on the row (70 before the answer printed at 70)
    // or kLeft or kHeading.
    const auto item = [&](double col, bool on, const std::string& text, double next = kEnd) {
        Answer(P, col, on, text, next);
    };
    Title(P, "א. פרטים כלליים");
    P.NextLine(1);
    TitleRule(P);
    P.NextLine(0.5);

    P.PrintString(7, "משרד השומה " + Shuma, false);
    P.NextLine(1);
    P.PrintString(7, "הדו\"ח על: ", false);
    // The first option starts right after the width of its label. The isMe answer below repeats
    // this sum, so both options line up in one column.
    const double on = 7 + Width(P, "הדו\"ח על: ");
    item(on, isMeAndBZ, " הכנסותי והכנסות בן/בת זוגי", kHeading);
    // Printed at kHeading on the same row as the first answer, whose next argument is kHeading, so
    // that answer yields room to this caption.
    P.PrintCaption(kHeading, "לגבי הכנסתי מעסק/משלח יד עיקרי:", true);
    P.NextLine(1);
    item(7 + Width(P, "הדו\"ח על: "), isMe, "הכנסותי בלבד", kLeft);
    item(50, isMevusas, " הדו\"ח מבוסס על פנקסי חשבונות");
    P.NextLine(1);
    P.PrintString(50, "ע\"פ תוספת " + Tosefet + ", סעיף " + Saif + " להוראות", false);
    P.NextLine(1);
    item(7, isBZVarnelNifrad, " בן/בת זוגי מגיש/ה דו\"ח בנפרד", kLeft);
    P.NextLine(1);
    item(7, isBZNoIncome, "אין הכנסה לבן/בת הזוג", kLeft);
    P.PrintString(50, "הנה\"ח:", false);
    item(60, isKfula, " כפולה", 70);
    item(70, isHadZidi, " חד-צידי");
    P.NextLine(1);
    P.PrintString(50, "קופה רושמת:", false);
    item(60, isKupaYes, " כן", 70);
    item(70, isKupaNo, " לא");
    P.NextLine(1);
    item(7, isTlutYes, " קיימת", 15);
    item(15, isTlutNo, " לא קיימת", 25);
    P.PrintString(25, "תלות במקור הנסותינו", false);
    P.PrintString(50, "שיטת דיווח:", false);
    item(60, isMezuman, " מזומן", 70);
    item(70, isMiztaber, " מצטבר");
    P.NextLine(1);
    item(7, isBZOzer, " בן/בת זוגי עזר/ה לי בהשגת ההכנסה", kLeft);
    P.PrintString(50, "תיעוד פנים:", false);
    item(60, isMemuhshav, " ממוחשב", 70);
    item(70, isYadani, " ידני");
    P.NextLine(1.5);
    // The printout's last rows stand on one page: its last page never holds
    // only a few of them.
    const PrintJob::Keep tail(P);
    item(7, isHesderHaklai, " מצ\"ב טופס בקשה להקלות במס בקשר להסדרי", kLeft);
    item(50, isHaklai, " ניהלתי משק חקלאי / שטח מעובד -");
    P.NextLine(1);
    // The second line of a two-line answer, printed at the same column and under the same flag as
    // its first line.
    AnswerMore(P, 7, isHesderHaklai, " הסיוע לחקלאים, כולל אישור ממנהלת ההסדר");
    AnswerMore(P, 50, isHaklai, " מצ\"ב דו\"ח משק חקלאי (טופס 1220)");
    P.NextLine(1.5);
    item(7, isShotfut, " אני / בן/בת זוגי שותפים בשותפות", kHeading);
    P.PrintCaption(kHeading, "דו\"ח תיאום אינפלציוני", true);
    P.NextLine(1);
    P.PrintString(50, "הגשתי לפי", false);
    item(50 + Width(P, "הגשתי לפי "), isPerekBet, " פרק ב'");
    // This column adds the width of the label, the printed mark of isPerekBet and its text.
    // Chapter ג therefore follows chapter ב whatever mark is shown.
    item(50 + Width(P, "הגשתי לפי " + Mark(isPerekBet) + " פרק ב'  "), isPerekGimel, " פרק ג'");
    P.NextLine(1);
    P.PrintString(7, "מעסיק עובדים", false);
    // Found the same way: it is where the spouse-business answer starts, and it is also passed as
    // the next column of the first answer.
    const double masikBZ = 7 + Width(P, "מעסיק עובדים " + Mark(isMasik) + " בעסקי  ");
    item(7 + Width(P, "מעסיק עובדים "), isMasik, " בעסקי", masikBZ);
    item(masikBZ, isMasikBZ, " בעסק בן הזוג", kLeft);
    item(50, isNoTeum, " לא הגשתי דו\"ח תיאום");
    P.NextLine(1.5);
    item(7, isHul, " בשנת המס היו לי או למשפחתי נכסים בחו\"ל", kLeft);
    // tail lives until the function returns, so the kept block runs from the
    // agricultural-arrangement row through this last answer.
    item(50, isFamily, " נישום בחברה משפחתית");
}

}  // namespace multiyear
