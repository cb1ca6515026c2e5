/*
 * Shows, checks and prints the personal deductions page. PrintScreen prints every item as one row
 * with the registered spouse's code and amount at column 50 and the spouse's at column 70. Rules
 * separate the groups of items. AfterCheck checks only the two insured-salary controls, N244 and
 * N245. It compares each against the salary plus shift work that the same return holds for that
 * spouse. A value above this bound brings a warning and a refusal.
 */
#include "annual/frame/pages/Nikuim.h"

#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"
#include "platform/sys/messages.h"

namespace annual {

void Nikuim::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();

    Head(P, "יב. ניכויים אישיים", "סעיפים 42-53");

    PaidHeads(P, 50, 70);

    // Both spouses' codes and amounts are printed through SpousesItem at columns 50 and 70.
    const auto row = [&](const char* caption, const char* codeM, int32_t m, const char* codeF, int32_t f) {
        PrintItem(P, SpousesItem{caption, codeM, m, codeF, f}, 50, 70);
    };

    row("42. ביטוח אובדן כושר עבודה בשל הכנסה כעצמאי", "112", N112, "113", N113);
    P.NextLine(1);
    row("43. ביטוח אובדן כושר עבודה לשכיר (טופס 134)", "206", N206, "207", N207);
    P.NextLine(1);
    row("44. לקרן השתלמות לעצמאים", "136", N136, "137", N137);
    P.NextLine(1);
    row("45. משכורת שבשלה שילם מעביד לקרן השתלמות", "218", N218, "219", N219);
    P.NextLine(1);
    GroupRule(P);
    row("46. לקופת גמל לקיצבה מקיפה כעצמאי", "135", N135, "180", N180);
    P.NextLine(1);
    row("47. בטוח לאומי ומס מקביל כעצמאי", "030", N030, "089", N089);
    P.NextLine(1);
    P.PrintCaption(9, "בסעיפים 48-50 יש לרשום סכום הניכוי המחושב", true);
    P.NextLine(1);
    row("48. למימון מחקר ופיתוח", "005", N005, "006", N006);
    P.NextLine(1);
    row("49. ניכוי בגין השקעה בנפט", "116", N116, "117", N117);
    P.NextLine(1);
    row("50. ניכוי בגין השקעה בסרטים", "118", N118, "119", N119);
    P.NextLine(1);
    GroupRule(P);
    row("52. הכנסה מבוטחת - שכר מזכה בקצבה", "244", N244, "245", N245);
    P.NextLine(1);
    row("53. הפקדות מעביד לקיצבה והפקדות העובד לפנסיה", "248", N248, "249", N249);
}

// Every other control, or a missing form or return, is accepted as it is.
bool Nikuim::AfterCheck(std::string_view control) {
    PageForm* f = form();
    const bool m = control == "N244";
    if (!f || (!m && control != "N245")) return true;
    NishumInput* n = returnOf(*this);
    if (!n) return true;
    const auto& y = n->Yegia();
    // The salary and shift work of that spouse, added without a limit of range.
    const int64_t bound = m ? int64_t{y.N158} + y.N068 : int64_t{y.N172} + y.N069;
    if (mdlFunction::AboveSalary(f->text(control), bound)) {
        // The warning shows the bound with thousands separators, and the check returns false.
        plat::sys::show("הכנסה מבוטחת גבוהה מהמשכורת, נא להזין סכום נמוך מ " +
                            plat::format(static_cast<double>(bound), "#,##0"),
                        "סולרן", plat::sys::Icon::Warning);
        return false;
    }
    return true;
}

}  // namespace annual
