/*
 * Page 8 holds seven payment rows, each with a box for the registered spouse, a box for the spouse
 * and a row total, plus three totals of the payments. Map2Var reads the boxes and then forms the
 * ten totals in the members through MakeTotals, restoring its snapshot if that throws. CalcTotals
 * shows the same ten totals on the form from the boxes' text while they are edited, and AfterCheck
 * triggers it for any row box. PrintScreen prints the turnover, the rows under their heads, the
 * totals and the bank account.
 */
#include "multiyear/frame/Tashlumim.h"

#include <array>
#include <optional>

#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"

namespace multiyear {

namespace mdl = taxreturn::mdlFunction;

namespace {
// The seven rows: the registered spouse's box, the spouse's, the row total.
struct PayRow {
    const char* m;
    const char* f;
    const char* total;
};
// Shared by CalcTotals and AfterCheck, so a row added here is both totalled and watched.
constexpr std::array<PayRow, 7> kRows{{
    {"N042M", "N042F", "N042"},
    {"N040M", "N040F", "N040"},
    {"N043M", "N043F", "N043"},
    {"N041M", "N041F", "N041"},
    {"OdfotM", "OdfotF", "Odfot"},
    {"MikdamotM", "MikdamotF", "Mikdamot"},
    {"TashlumimM", "TashlumimF", "Tashlumim"},
}};
}  // namespace

void Tashlumim::MakeTotals() {
    // Every total goes to a local first, and the members are assigned only after all ten are
    // formed, so a throw from any pageTotal leaves all of them unchanged.
    const int32_t n042 = pageTotal({N042M, N042F}, "042");
    const int32_t n040 = pageTotal({N040M, N040F}, "040");
    const int32_t n043 = pageTotal({N043M, N043F}, "043");
    const int32_t n041 = pageTotal({N041M, N041F}, "041");
    const int32_t odfot = pageTotal({OdfotM, OdfotF}, "מקדמות עודפות");
    const int32_t mikdamot = pageTotal({MikdamotM, MikdamotF}, "מקדמות");
    const int32_t tash = pageTotal({TashlumimM, TashlumimF}, "תשלומים (החזרים) נוספים");
    const int32_t ttlm =
        pageTotal({N042M, N040M, N043M, N041M, OdfotM, MikdamotM, TashlumimM}, "סה\"כ תשלומים - מגיש הדו\"ח");
    const int32_t ttlf =
        pageTotal({N042F, N040F, N043F, N041F, OdfotF, MikdamotF, TashlumimF}, "סה\"כ תשלומים - בן/בת הזוג");
    // The grand total adds all fourteen boxes itself rather than adding TTLM and TTLF. Example:
    // N042M 5000, N040M 1200 and N042F 3000, with the rest zero, give TTLM 6200, TTLF 3000 and TTL
    // 9200.
    const int32_t ttl = pageTotal({N042M, N040M, N043M, N041M, OdfotM, MikdamotM, TashlumimM, N042F, N040F, N043F,
                                   N041F, OdfotF, MikdamotF, TashlumimF},
                                  "סה\"כ תשלומים ע\"ח המס");
    N042 = n042;
    N040 = n040;
    N043 = n043;
    N041 = n041;
    Odfot = odfot;
    Mikdamot = mikdamot;
    Tashlumim_ = tash;
    TTLM = ttlm;
    TTLF = ttlf;
    TTL = ttl;
}

void Tashlumim::Map2Var() {
    PageForm* f = form();
    if (!f) return;
    // Taken before the base read, so the restore also undoes the box values the base class stores.
    const auto before = table().forYear(taxYear()).snapshot(*this);
    YearPage::Map2Var();
    try {
        MakeTotals();
    } catch (...) {
        table().forYear(taxYear()).restore(*this, before);
        // Rethrown after the restore so the caller learns that the read failed.
        throw;
    }
}

void Tashlumim::CalcTotals() {
    PageForm* f = form();
    if (!f) return;
    std::array<std::optional<int32_t>, 7> rows;
    for (size_t i = 0; i < kRows.size(); ++i) rows[i] = formTotal(*f, {kRows[i].m, kRows[i].f});
    const auto ttlm = formTotal(*f, {"N042M", "N040M", "N043M", "N041M", "OdfotM", "MikdamotM", "TashlumimM"});
    const auto ttlf = formTotal(*f, {"N042F", "N040F", "N043F", "N041F", "OdfotF", "MikdamotF", "TashlumimF"});
    const auto ttl = formTotal(*f, {"N042M", "N040M", "N043M", "N041M", "OdfotM", "MikdamotM", "TashlumimM", "N042F",
                                    "N040F", "N043F", "N041F", "OdfotF", "MikdamotF", "TashlumimF"});
    // The captions are filled only when all ten totals could be formed.
    bool ok = ttlm && ttlf && ttl;
    for (const auto& r : rows) ok = ok && r.has_value();
    const auto show = [&](const char* label, const std::optional<int32_t>& v) {
        // v is read only when ok is true. When any total fails, all ten captions are cleared, so
        // the form never shows a row total beside a grand total that leaves it out.
        f->setCaption(label, ok ? mdl::FormatSum(*v) : std::string());
    };
    for (size_t i = 0; i < kRows.size(); ++i) show(kRows[i].total, rows[i]);
    show("TTLM", ttlm);
    show("TTLF", ttlf);
    show("TTL", ttl);
}

bool Tashlumim::AfterCheck(std::string_view control) {
    // Only the fourteen row boxes refresh the totals; the turnover and bank boxes do not, and
    // every control is accepted.
    for (const PayRow& r : kRows)
        if (control == r.m || control == r.f) {
            CalcTotals();
            break;
        }
    return true;
}

void Tashlumim::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    Head(P, "יג. ניכוי במקור ותשלומים", "סעיפים 63-69");
    // Underline is on only for the total column's head and is turned off before the next line.
    Underline(P, true);
    P.PrintString(75, "סה\"כ", true);
    Underline(P, false);
    P.NextLine(1);
    P.PrintString(7, "63. סך מחזור מעסק, השכרה, ריבית ואחרות במס רגיל (ללא מע\"מ)", false);
    EndingAt(P, 75, "294: ");
    P.PrintString(75, Sum(N294), false);
    P.NextLine(1);
    // The payments' figures stand under their heads on every page, and the
    // last rows go over with their total.
    std::optional<PrintJob::Table> table(std::in_place, P);
    {
        // The heads are printed within this scope so that they serve as the table's heads.
        const PrintJob::Table::Heads heads(*table);
        Underline(P, true);
        P.PrintString(35, "מגיש הדו\"ח", true);
        P.PrintString(55, "בן/בת הזוג", true);
        Underline(P, false);
    }
    P.NextLine(1);
    // at is the caption's column. A row with a code gets a label ending at 75 before its total.
    const auto row = [&](const std::string& caption, double at, int32_t m, int32_t f, const char* code, int32_t t,
                         float after) {
        P.PrintString(at, caption, false);
        P.PrintString(35, Sum(m), false);
        P.PrintString(55, Sum(f), false);
        if (code) EndingAt(P, 75, std::string(code) + ": ");
        P.PrintString(75, Sum(t), false);
        P.NextLine(after);
    };
    row("64. ניכוי במקור משכר וקיצבאות", 7, N042M, N042F, "042", N042, 1);
    row("65. ניכוי מהכנסות אחרות", 7, N040M, N040F, "040", N040, 1);
    // Item 66 is printed only in the years that have N043M.
    if (inYear("N043M")) row("66. ניכוי במקור מריבית (סעיף 18,19)", 7, N043M, N043F, "043", N043, 1);
    // The rows from item 67 to the grand total are kept together; the keep is closed before the
    // table ends.
    PrintJob::Keep closing(P);
    row("67. מס שבח שנקבע בשומה (קרן)", 7, N041M, N041F, "041", N041, 1);
    row("68. מקדמות עודפות חברה משפחתית", 7, OdfotM, OdfotF, nullptr, Odfot, 1);
    P.PrintCaption(7 + Width(P, "68. "), "שולם ע\"ח", false);
    P.NextLine(1);
    // The sub-rows start past "68. שו", under the caption printed just above them.
    const double sub = 7 + Width(P, "68. שו");
    row("מקדמות", sub, MikdamotM, MikdamotF, nullptr, Mikdamot, 1);
    // The sum rule stands under the last row, clear of its amounts.
    row("תשלומים (החזרים) נוספים", sub, TashlumimM, TashlumimF, nullptr, Tashlumim_, 1);
    // One short rule under each of the three amount columns.
    Rule(P, 35, 45, 1);
    Rule(P, 55, 65, 1);
    Rule(P, 75, 85, 1);
    P.NextLine(0.5);
    P.PrintString(7, "סה\"כ תשלומים ע\"ח המס", true);
    P.PrintString(35, Sum(TTLM), true);
    P.PrintString(55, Sum(TTLF), true);
    P.PrintString(75, Sum(TTL), true);
    // Closed before the table is reset, so the keep ends inside the table.
    closing.close();
    table.reset();
    P.NextLine(1);
    P.PrintString(7, "69. חשבון בנק להעברת החזר", false);
    EndingAt(P, 35, "277: ");
    // The account and branch are text, printed as typed, each after its code label.
    P.PrintString(35, N277, false);
    EndingAt(P, 55, "278: ");
    P.PrintString(55, N278, false);
    P.PrintString(60, Bank, false);
    P.NextLine(1);
    P.PrintString(35, "חשבון", false);
    P.PrintString(55, "סניף", false);
    P.PrintString(60, "בנק", false);
}

}  // namespace multiyear
