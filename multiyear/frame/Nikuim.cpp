/*
 * Prints section י, personal deductions items 35 to 45, each row holding both spouses' amounts in
 * columns 50 and 70. It also checks item 44 against page 2's salary as the box is left. Item 45 is
 * printed only in years that hold field N011.
 */
#include "multiyear/frame/Nikuim.h"

#include "multiyear/frame/NishumInput.h"
#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"
#include "platform/sys/messages.h"

namespace multiyear {

void Nikuim::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    Head(P, "י. ניכויים אישיים", "סעיפים 35-45");
    PaidHeads(P, 50, 70);
    // PrintItem receives the caption, then each spouse's code and amount, with the first spouse in
    // column 50 and the second in column 70.
    const auto row = [&](const char* caption, const char* cm, int32_t m, const char* cf, int32_t f) {
        PrintItem(P, SpousesItem{caption, cm, m, cf, f}, 50, 70);
    };
    row("35. לקרן השתלמות לעצמאים", "136", N136, "137", N137);
    P.NextLine(1);
    row("36. משכורת שבשלה שילם מעביד לקרן השתלמות", "218", N218, "219", N219);
    P.NextLine(1);
    GroupRule(P);
    row("37. לקופת גמל תגמולים כעמית עצמאי", "031", N031, "084", N084);
    P.NextLine(1);
    row("38. לקופת גמל לקיצבה כעמית עצמאי", "035", N035, "080", N080);
    P.NextLine(1);
    row("39. לקופת גמל לקיצבה מקיפה כעצמאי", "135", N135, "180", N180);
    P.NextLine(1);
    row("40. בטוח לאומי ומס מקביל כעצמאי", "030", N030, "089", N089);
    P.NextLine(1);
    P.PrintCaption(9, "בסעיפים 43-41 יש לרשום סכום הניכוי המחושב", true);
    P.NextLine(1);
    row("41. למימון מחקר ופיתוח", "005", N005, "006", N006);
    P.NextLine(1);
    row("42. ניכוי בגין השקעה בנפט", "116", N116, "117", N117);
    P.NextLine(1);
    row("43. ניכוי בגין השקעה בסרטים", "118", N118, "119", N119);
    P.NextLine(1);
    GroupRule(P);
    row("44. סכום מהשכר לגביו לא הופרש סוציאליות", "016", N016, "017", N017);
    // N011 and N012 have FromYear(2003) rows, so before 2003 the printout ends at item 44.
    if (inYear("N011")) {
        P.NextLine(1);
        row("45. הפחתת שכר בשל עידוד צמיחה", "011", N011, "012", N012);
    }
}

// Returns true to let the check pass. Only the item-44 boxes N016 and N017 can fail, and only when
// their text is above that spouse's salary.
bool Nikuim::AfterCheck(std::string_view control) {
    PageForm* f = form();
    const bool m = control == "N016";
    // With no open form, or for any other control, nothing is checked.
    if (!f || (!m && control != "N017")) return true;
    NishumInput* n = returnOf(*this);
    // Without a return to read page 2 from, the value is let through.
    if (!n) return true;
    const auto& y = n->Yegia();
    // The salary of that spouse as page 2 holds it, added beyond the range of an amount.
    const int64_t salary = m ? int64_t{y.N158} + y.N068 : int64_t{y.N172} + y.N069;
    // Uses the text now in the box, not the member, and compares it with the 64-bit salary sum.
    if (taxreturn::mdlFunction::AboveSalary(f->text(control), salary)) {
        plat::sys::show("סכום שלגביו לא הופרשו סוציאליות גבוה מהמשכורת", "סולרן", plat::sys::Icon::Warning);
        return false;
    }
    return true;
}

}  // namespace multiyear
