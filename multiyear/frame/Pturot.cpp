/*
 * Page 4 reads its boxes into members, forms the exempt-income total N209 from five of them, keeps
 * that total shown on the form while boxes are edited, checks two boxes when they are left, and
 * prints the page's sections. Map2Var takes a snapshot of the page's fields for the tax year
 * before the base class reads the boxes, so a failure in forming N209 puts every field back as it
 * was. AfterCheck refreshes the form's caption through CalcTotal, which reads the boxes' text
 * rather than the members. The disability ceiling comes from gIConst and the business income from
 * page 2 of the same return.
 */
#include "multiyear/frame/Pturot.h"

#include <optional>

#include "multiyear/frame/NishumInput.h"
#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"
#include "platform/sys/messages.h"

namespace multiyear {

namespace mdl = taxreturn::mdlFunction;

void Pturot::Map2Var() {
    PageForm* f = form();
    // With no form open there is nothing to read, and the members stay as they are.
    if (!f) return;
    // The snapshot must come before the base read: restoring it in the catch then undoes the box
    // values the base class has just stored, not only N209.
    const auto before = table().forYear(taxYear()).snapshot(*this);
    YearPage::Map2Var();
    try {
        // N209 is assigned only when pageTotal returns, so after a throw it keeps its old value
        // and the restore below puts every other field back too.
        N209 = pageTotal({N109, Kizva, Dira, Niar, Acherot}, "32. סה\"כ הכנסות פטורות");
    } catch (...) {
        table().forYear(taxYear()).restore(*this, before);
        // Rethrown after the restore so the caller still learns that the read failed.
        throw;
    }
}

void Pturot::CalcTotal() {
    PageForm* f = form();
    if (!f) return;
    // The total comes from the form's text, not the members, so it follows edits before Map2Var
    // runs; for example, boxes of 1000, 200, 0, 0 and 50 give 1250.
    const auto t = formTotal(*f, {"N109", "Kizva", "Dira", "Niar", "Acherot"});
    // When formTotal yields nothing, the caption is cleared rather than left showing an old total.
    f->setCaption("N209", t ? mdl::FormatSum(*t) : std::string());
}

bool Pturot::AfterCheck(std::string_view control) {
    PageForm* f = form();
    if (!f) return true;
    // These four boxes have no limit of their own, so leaving one only refreshes the total.
    if (control == "Kizva" || control == "Dira" || control == "Niar" || control == "Acherot") {
        CalcTotal();
        return true;
    }
    if (control == "N109") {
        const std::string text = f->text(control);
        // A blank box is accepted without the ceiling check.
        if (mdl::IsBlank(text)) return true;
        const auto v = plat::parseNumber(text);
        const int32_t ceiling = gIConst ? gIConst->PTURANECHE() : 0;
        // Without constants, or with text that does not parse, no check is made. Example: with a
        // ceiling of 100000, an entry of 120000 shows the warning and returns false, and the total
        // is not refreshed.
        if (gIConst && v && *v > static_cast<double>(ceiling)) {
            plat::sys::show("הכנסת נכה 100% גבוהה מהתקרה בסך " + mdl::FormatSum(ceiling) + " ש\"ח", "סולרן",
                            plat::sys::Icon::Warning);
            return false;
        }
        CalcTotal();
        return true;
    }
    // The turnover only warns: the box is accepted whatever its value.
    if (control == "N293") {
        const std::string text = f->text(control);
        if (mdl::IsBlank(text)) return true;
        NishumInput* n = returnOf(*this);
        // Without a return to compare against, the turnover is accepted unchecked.
        if (!n) return true;
        // Both spouses' business income, added beyond the range of an amount.
        const int64_t income = int64_t{n->Yegia().N150} + n->Yegia().N170;
        const auto v = plat::parseNumber(text);
        // Example: N150 300000 and N170 200000 give 500000, so a turnover of 450000 warns but is
        // still accepted.
        if (v && *v < static_cast<double>(income))
            plat::sys::show("המחזור נמוך מההכנסה מעסק או משלח יד", "סולרן", plat::sys::Icon::Warning);
        return true;
    }
    // Any other control is accepted without a check.
    return true;
}

void Pturot::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    // N256 exists from 2003, so this one test gates item 26, item 27 and the losses ד and ה of
    // item 34 below.
    const bool y2003 = inYear("N256");
    Head(P, "ו. הכנסות מרווח הון ומשבח מקרקעין", "סעיפים 24-26");

    // The totals are read under the columns item 24's codes name: the
    // items and their totals stand together on one page.
    std::optional<PrintJob::Keep> totals(std::in_place, P);
    P.PrintString(7, "24. מספר טופסי רווח הון", false);
    P.PrintString(30, Code("054", N054), false);
    P.PrintString(50, Code("254", N254), false);
    P.PrintString(70, Code("354", N354), false);
    P.NextLine(1);
    P.PrintString(7, "25. סה\"כ סכום המכירות", false);
    P.PrintString(30, Code("056", N056), false);
    P.NextLine(1);
    // t indents the sub-rows past the "25. " number. w moves their amounts past where a code label
    // such as "054: " would stand, so they line up with the coded amounts above.
    const double t = Width(P, "25. "), w = Width(P, "054: ");
    P.PrintString(7 + t, "סה\"כ רווח הון ושבח ריאלי", false);
    P.PrintString(30 + w, Sum(Reali), false);
    P.PrintString(50 + w, Sum(RealiM), false);
    P.PrintString(70 + w, Sum(RealiF), false);
    P.NextLine(1);
    P.PrintString(7 + t, "סה\"כ סכום אינפלציוני", false);
    P.PrintString(30 + w, Sum(Infla), false);
    P.PrintString(50 + w, Sum(InflaM), false);
    P.PrintString(70 + w, Sum(InflaF), false);
    // The keep ends here, before item 26, so only items 24 and 25 are bound to one page.
    totals.reset();
    P.NextLine(1);
    if (y2003) {
        FitBefore(P, 7, "26. סה\"כ סכום מכירות ני\"ע חייבות 1%", 30);
        P.PrintString(30, Code("256", N256), false);
        P.NextLine(1);
    }
    P.NextLine(2);

    auto& s = P.Printer();
    {
        // The blocks' titles, their ranges and the rule go over with their first row.
        const PrintJob::Heading heading(P);
        if (y2003) {
            // The size is raised by 2 for the title and lowered by 2 right after, so the text that
            // follows prints at the size it had before.
            s.setFontSize(s.fontSize() + 2);
            P.PrintString(5, "ז. הכנסות מחו\"ל", true);
            s.setFontSize(s.fontSize() - 2);
            EndingAt(P, 46, "סעיף 27", true);
        }
        s.setFontSize(s.fontSize() + 2);
        P.PrintString(48, "ט. פרטים נוספים", true);
        s.setFontSize(s.fontSize() - 2);
        EndingAt(P, 90, "סעיפים 33-34", true);
        P.NextLine(1);
        TitleRule(P);
    }
    // The top of the vertical rule between the two blocks; the rule is drawn at the end, once its
    // lower edge is known.
    const float dividerTop = P.CurrY;
    P.NextLine(0.5);
    {
        // The blocks' first row holds item 33's caption: the titles above it
        // and all of it go over with the row under it.
        const PrintJob::Heading firstRow(P);
        if (y2003) {
            P.PrintString(7, "27. סה\"כ הכנסות חו\"ל", false);
            EndingAt(P, 35, "290: ");
            P.PrintString(35, Sum(N290), false);
        }
        P.PrintCaption(49, "33. פרטים נוספים:", false);
    }
    P.NextLine(1);
    P.PrintString(50, "א. מחזור מעסק ללא מע\"מ", false);
    P.PrintString(70, Code("293", N293), false);
    P.NextLine(1);
    Title(P, "ח. הכנסות פטורות");
    // The range ends half a column before the rule between the two blocks at 46.
    EndingAt(P, 45.5, "סעיפים 28-32", true);
    P.PrintString(50, "ב. ערך מלאי 31/12", false);
    P.PrintString(70, Code("097", N097), false);
    P.NextLine(1);
    // Closes section ח's title and ends at 46, where the vertical rule between the blocks stands.
    Rule(P, 5, 46, 3);
    P.NextLine(0.5);

    // A right-hand block row: the caption at 7, an optional code label ending at 35, and the
    // amount from 35.
    const auto right = [&](const std::string& caption, const char* code, int32_t v, bool amount = true) {
        P.PrintString(7, caption, false);
        if (code) EndingAt(P, 35, std::string(code) + ": ");
        if (amount) P.PrintString(35, Sum(v), false);
    };
    // A left-hand block row at 50 and 70; a right row and a left row share each line until
    // NextLine.
    const auto left = [&](const char* caption, const char* code, int32_t v) {
        P.PrintString(50, caption, false);
        P.PrintString(70, Code(code, v), false);
    };
    right("28. לפי סעיף 9(5) - נכה", "109", N109);
    left("ג. רווח גולמי", "195", N195);
    P.NextLine(1);
    right("29. קצבאות פטורות ממס", nullptr, Kizva);
    left("ד. הפסד עסקי קוזז השנה", "279", N279);
    P.NextLine(1);
    right("30. שכ\"ד למגורים פטור", nullptr, Dira);
    P.PrintCaption(49, "34. יתרות להעברה לשנת המס הבאה :", false);
    P.NextLine(1);
    right("31. רווח ממכירת ני\"ע", nullptr, Niar);
    left("א. הפסד מעסק/משלח יד", "079", N079);
    P.NextLine(1);
    // The item's detail and amount stand on the next row.
    P.PrintCaption(7, "31. מקורות אחרים (פרט)", false);
    left("ב. הפסד מנכס בית", "179", N179);
    P.NextLine(1);
    // The free-text detail wraps from 9 to before 35, and its amount stands at 35.
    WrapBefore(P, 9, AcherotText, 35);
    P.PrintString(35, Sum(Acherot), false);
    left("ג. הפסד הון שלא קוזז", "166", N166);
    P.NextLine(1);
    right("32. סה\"כ הכנסות פטורות", "209", N209);
    if (y2003) {
        left("ד. הפסד מניירות ערך", "160", N160);
        P.NextLine(1);
        left("ה. הפסד חו\"ל", "299", N299);
        P.NextLine(1);
    }
    left("ו. נכוי בשל אינפלציה", "095", N095);
    // The rule is drawn only when the cursor stands below its recorded top, so it never runs
    // upward or has no length.
    if (P.CurrY > dividerTop) P.PrintLine(46, dividerTop, 46, P.CurrY, 3);
}

}  // namespace multiyear
