/*
 * Keeps the two spouse totals of the income page. Map2Var reads the boxes into the members and
 * then forms TTLM and TTLF, putting the members back as they were if a total is refused. While the
 * user types, AfterCheck shows totals worked out straight from the box texts. PrintScreen lays out
 * items 1-7 with their totals.
 */
#include "multiyear/frame/Yegia.h"

#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"

namespace multiyear {

int32_t Yegia::TotalM() const {
    return pageTotal({N150, N250, N158, N068, N258, N358, N120, YegiaM}, "סה\"כ הכנסות מיגיעה אישית - בן הזוג הרשום");
}
int32_t Yegia::TotalF() const {
    return pageTotal({N170, N270, N172, N069, N272, N372, N220, YegiaF}, "סה\"כ הכנסות מיגיעה אישית - בן/בת הזוג");
}

void Yegia::Map2Var() {
    PageForm* f = form();
    if (!f) return;
    // The snapshot is taken before the boxes are read. A refused total then leaves every member as
    // it stood before this call, and the rethrow keeps the refusal going to the caller.
    const auto before = table().forYear(taxYear()).snapshot(*this);
    YearPage::Map2Var();
    try {
        // Both totals are formed before either is assigned. If TotalF is refused, TTLM is not left
        // changed either.
        const int32_t m = TotalM(), fm = TotalF();
        TTLM = m;
        TTLF = fm;
    } catch (...) {
        table().forYear(taxYear()).restore(*this, before);
        throw;
    }
}

bool Yegia::AfterCheck(std::string_view) {
    PageForm* f = form();
    if (!f) return true;
    // A hidden box is empty and adds nothing.
    const auto m = formTotal(*f, {"N150", "N250", "N158", "N068", "N258", "N358", "N120", "YegiaM"});
    const auto s = formTotal(*f, {"N170", "N270", "N172", "N069", "N272", "N372", "N220", "YegiaF"});
    // If either spouse's texts fail to add up, both captions are cleared rather than one being
    // left over from an earlier state.
    const bool ok = m && s;
    f->setCaption("TTLM", ok ? taxreturn::mdlFunction::FormatSum(*m) : std::string());
    f->setCaption("TTLF", ok ? taxreturn::mdlFunction::FormatSum(*s) : std::string());
    return true;
}

void Yegia::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    Head(P, "ג. הכנסות מיגיעה אישית", "סעיפים 1-7");
    SpouseHeads(P, 35, 60);
    P.NextLine(1);
    const auto row = [&](const char* caption, const char* cm, int32_t m, const char* cf, int32_t f) {
        PrintItem(P, SpousesItem{caption, cm, m, cf, f}, 35, 60);
        P.NextLine(1);
    };
    row("1. מיגיעה אישית מעסק או ממשלח יד", "150", N150, "170", N170);
    row("2. תקבולי והחזרי ביטוח לאומי כעצמאי", "250", N250, "270", N270);
    row("3. משכורת / שכ\"ע (לא כולל משמרות)", "158", N158, "172", N172);
    row("4. עבודה במשמרות בתעשיה", "068", N068, "069", N069);
    row("5א. החלק החייב במס של קיצבאות", "258", N258, "272", N272);
    // Item 5ב is printed only in the years whose table has N358.
    if (inYear("N358")) row("5ב. פריסת מענק פרישה משנים קודמות", "358", N358, "372", N372);
    row("6. הכנסה מנכס ששימש בעסקך 10 שנים", "120", N120, "220", N220);
    // Item 7 has no code label, so its amounts are moved right by the width of one label ("120: ")
    // to line up with the amounts above.
    const double w = Width(P, "120: ");
    // The total goes over with the row it closes.
    P.KeepTogether(1.5);
    P.PrintString(7, "7. הכנסות אחרות מיגיעה אישית", false);
    P.PrintString(35 + w, Sum(YegiaM), false);
    P.PrintString(60 + w, Sum(YegiaF), false);
    P.NextLine(1);
    // The rules underline the two amount columns, from where each amount starts to 50 and to 75.
    Rule(P, static_cast<float>(35 + w), 50, 1);
    Rule(P, static_cast<float>(60 + w), 75, 1);
    P.NextLine(0.5);
    P.PrintString(7, "סה\"כ הכנסות מיגיעה אישית", false);
    P.PrintString(35 + w, Sum(TTLM), false);
    P.PrintString(60 + w, Sum(TTLF), false);
}

}  // namespace multiyear
