// Result page 1, the summary: its rows, the filling of its form and its printout.
#include <optional>

#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"
#include "taxreturn/print/clsPrint.h"
#include "taxreturn/results/CMain.h"

namespace taxreturn {

namespace resultrows {

namespace {

using V = CMainValues;

// Rows in printed and filled order. det is the lblDet element and does not follow the row order.
// printCol 10 marks a subtotal. rules 'A' puts a double rule under both spouses' columns, 'B' a
// single rule under the joint column, and 'C' a double rule under it.
const MainRow kRows[] = {
    {0, 810, "הכנסות בשיעור מס רגיל", 7, "1", &V::HachnasotM, &V::HachnasotF, nullptr, "HachnasotM", "HachnasotF", nullptr, 2, 0},
    {2, 1155, "ניכויים מותרים", 7, "2", &V::NikuimM, &V::NikuimF, nullptr, "NikuimM", "NikuimF", nullptr, 3, 0},
    {4, 1515, "הכנסה לאחר ניכויים", 10, nullptr, &V::HachnasaNetM, &V::HachnasaNetF, nullptr, "HachnasaNetM", "HachnasaNetF", nullptr, 0, 'A'},
    {5, 1965, "מס מגיע על הכנסות בשיעור מס רגיל", 7, "3", &V::MasRagilM, &V::MasRagilF, nullptr, "MasRagilM", "MasRagilF", nullptr, 4, 0},
    {3, 2400, "מס מגיע על הכנסות בשיעור מס מיוחד", 7, "4", &V::MasMeyuchadM, &V::MasMeyuchadF, nullptr, "MasMeyuchadM", "MasMeyuchadF", nullptr, 5, 0},
    {kLevyDet, 2760, "היטל בשיעור ½% על הכנסות גבוהות", 7, "", &V::HetelM, &V::HetelF, nullptr, "HetelM", "HetelF", nullptr, 0, 0},
    {6, 3135, "מס לפני זיכויים", 10, nullptr, &V::MasBrutoM, &V::MasBrutoF, nullptr, "MasBrutoM", "MasBrutoF", nullptr, 0, 0},
    {1, 3495, "זיכויים ממס", 7, "5", &V::ZikuimM, &V::ZikuimF, nullptr, "ZikuimM", "ZikuimF", nullptr, 6, 0},
    {9, 3840, "מס מגיע", 10, nullptr, &V::MasMagiaM, &V::MasMagiaF, nullptr, "MasMagiaM", "MasMagiaF", nullptr, 0, 0},
    {10, 4185, "תשלומים על חשבון המס", 7, "6", &V::TashlumimM, &V::TashlumimF, nullptr, "TashlumimM", "TashlumimF", nullptr, 7, 0},
    {11, 4545, "יתרת מס לתשלום", 10, nullptr, &V::MasLetashlumM, &V::MasLetashlumF, nullptr, "MasLetashlumM", "MasLetashlumF", nullptr, 0, 'A'},
    {12, 4995, "יתרת מס משותפת לתשלום", 10, nullptr, nullptr, nullptr, &V::MasLetashlumTTL, nullptr, nullptr, "MasLetashlumTTL", 0, 0},
    {8, 5340, "ריבית והצמדה ליום", 7, nullptr, nullptr, nullptr, &V::Ribit, nullptr, nullptr, "Ribit", 0, 'B'},
    {7, 5790, "יתרה לתשלום ליום", 7, nullptr, nullptr, nullptr, &V::Itra, nullptr, nullptr, "Itra", 0, 'C'},
};

// A step that shows the label and gives it the text.
LabelOp set(std::string name, std::string text) {
    return LabelOp{std::move(name), true, std::nullopt, std::move(text), false};
}
// A step that carries no text, only whether the label is shown.
LabelOp visibility(std::string name, bool visible) {
    return LabelOp{std::move(name), visible, std::nullopt, std::nullopt, false};
}

}  // namespace

std::span<const MainRow> mainRows() { return kRows; }

// Example: the MasBruto row has no item and has a spouse member, so it closes the rows above. The
// joint rows have m null, so only their rules can make them closers, and none of them has 'A'.
bool closesAbove(const MainRow& r) { return r.rules == 'A' || (!r.item && r.m); }

Layout layoutMain(const CMainValues& v, int32_t yearVarnel) {
    using mdlFunction::FormatDate;
    Layout out;
    out.push_back(set("lblDetHead", kMainTitle + std::to_string(yearVarnel)));
    // The spouses' columns.
    for (const MainRow& r : kRows) {
        // The joint rows have null m and f, so they are skipped here and set by name below.
        if (r.m) out.push_back(set(r.nameM, Sum(v.*r.m)));
        if (r.f) out.push_back(set(r.nameF, Sum(v.*r.f)));
    }
    // The levy row belongs to the tax year 2002 alone.
    const bool levy = yearVarnel == kLevyYear;
    out.push_back(visibility("HetelM", levy));
    out.push_back(visibility("HetelF", levy));
    // Element 13 of lblDet is the levy's caption, hidden with its two amounts.
    out.push_back(visibility(element("lblDet", kLevyDet), levy));
    // The couple's balance, the interest and the balance at the date.
    out.push_back(set("MasLetashlumTTL", Sum(v.MasLetashlumTTL)));
    out.push_back(set("Ribit", Sum(v.Ribit)));
    out.push_back(set("RibitDate", FormatDate(v.RibitDate)));
    const bool ptor = v.PtorRibit != 0;
    // The waived interest and its caption are shown only when it is not 0, but its text is set
    // either way.
    out.push_back(LabelOp{"PtorRibit", ptor, std::nullopt, Sum(v.PtorRibit), false});
    out.push_back(visibility("lblPtor", ptor));
    out.push_back(set("Itra", Sum(v.Itra)));
    out.push_back(set("ItraDate", FormatDate(v.ItraDate)));
    return out;
}

}  // namespace resultrows

// Prints from this object's own values, and takes the year from the print heading, not from the
// year given to layoutMain.
void CMain::PrintScreen(clsPrint& P) {
    using namespace resultrows;
    using mdlFunction::FormatDate;
    const int32_t year = P.heading().year;

    auto& printer = P.Printer();
    // The title is two sizes larger, and the size is put back before the next line.
    printer.setFontSize(printer.fontSize() + 2);
    P.PrintString(5, kMainTitle + std::to_string(year), true);
    printer.setFontSize(printer.fontSize() - 2);
    P.NextLine(1);
    pageprint::TitleRule(P);
    P.NextLine(0.5);

    // The columns' heads stand above the rows on every page.
    const clsPrint::Table table(P);
    {
        const clsPrint::Table::Heads heads(table);
        Underline(P, true);
        P.PrintString(38, "פירוט", true);
        P.PrintString(45, kRegisteredHead, true);
        P.PrintString(70, kSpouseHead, true);
        Underline(P, false);
        P.NextLine(1);
    }

    const auto rows = mainRows();
    // Leaves out the levy row unless the heading's year is 2002, as the screen hides it.
    const auto printed = [&](const MainRow& r) { return !(r.det == kLevyDet && year != kLevyYear); };
    // The page's last rows stand on one page: a page never holds only a few
    // of them, nor the balance without the payments it closes.
    const MainRow* tail = lastShown(rows, printed, kTailRows);
    const MainRow* last = lastShown(rows, printed);
    // The keep starts closed. It opens at the tail row and closes after the last printed row's
    // text, before its line break and rules.
    clsPrint::Keep closing(P, false);
    for (size_t i = 0; i < rows.size(); ++i) {
        const MainRow& r = rows[i];
        if (!printed(r)) continue;
        if (&r == tail) closing.open();
        // A total (the double rule under it) or a result of the rows above
        // (one without an item's number, the spouses' figures set in under
        // them) goes over with the row it closes.
        size_t next = i + 1;
        while (next < rows.size() && !printed(rows[next])) ++next;
        // Example: outside 2002 the levy is skipped, so the row after the special-rate tax is
        // MasBruto, which closes above. The special-rate row then needs two lines left on the
        // page.
        if (next < rows.size() && closesAbove(rows[next])) P.KeepTogether(2);
        std::string caption = r.caption;
        // The interest and balance rows are found by their joint member. Their dates, and any
        // waived interest, go into the caption on paper.
        if (r.joint == &CMainValues::Ribit) {
            caption += " " + FormatDate(RibitDate);
            if (PtorRibit != 0) caption += " בניכוי פטור " + Sum(PtorRibit);
        } else if (r.joint == &CMainValues::Itra) {
            caption += " " + FormatDate(ItraDate);
        }
        P.PrintString(r.printCol, caption, false);
        if (r.item) P.PrintString(40, r.item, false);
        if (r.m) P.PrintString(45, Sum(this->*r.m), false);
        if (r.f) P.PrintString(70, Sum(this->*r.f), false);
        // The couple's amounts stand at column 60, between the spouses' columns.
        if (r.joint) P.PrintString(60, Sum(this->*r.joint), false);
        if (&r == last) closing.close();
        P.NextLine(1);
        switch (r.rules) {
        case 'A':
            // A double rule under both spouses' amounts, with half a line after.
            PrintRules(P, {{45, 55}, {70, 80}}, 2);
            P.NextLine(0.5);
            break;
        case 'B':
            // A single rule under the joint amount only.
            PrintRules(P, {{60, 70}}, 1);
            P.NextLine(0.5);
            break;
        // The last row's double rule, with no space after since the page ends here.
        case 'C': PrintRules(P, {{60, 70}}, 2); break;
        default: break;
        }
    }
}

}  // namespace taxreturn
