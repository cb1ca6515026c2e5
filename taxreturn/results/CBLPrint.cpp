// Result page 8, the national-insurance estimate: its rows, their values on
// screen (a fixed layout) and its printout, which prints whole whatever the
// figures. The rate captions always name the year's self-employed and
// not-employed rates.
#include <string>

#include "taxreturn/pages/mdlFunction.h"
#include "taxreturn/print/clsPrint.h"
#include "taxreturn/results/CBL.h"
#include "platform/value/value.h"

namespace taxreturn {

namespace resultrows {

namespace {

using V = CBLValues;

// These are the eight rows in print order: two rate rows, a bold total and a base row, first for
// the AZMAI group and then for the HEINO group. PrintScreen's grouping relies on this order: each
// bold row directly follows the rows it totals, and its base row follows it.
const BLRow kRows[] = {
    {0, nullptr, nullptr, 7, false, false, &V::BLM_AZMAI_MUF, &V::BLM_AZMAI_0613, &V::BLF_AZMAI_MUF,
     &V::BLF_AZMAI_0613, "BLM_AZMAI_MUF", "BLM_AZMAI_0613", "BLF_AZMAI_MUF", "BLF_AZMAI_0613"},
    {1, nullptr, nullptr, 7, false, false, &V::BLM_AZMAI_RAG, &V::BLM_AZMAI_1236, &V::BLF_AZMAI_RAG,
     &V::BLF_AZMAI_1236, "BLM_AZMAI_RAG", "BLM_AZMAI_1236", "BLF_AZMAI_RAG", "BLF_AZMAI_1236"},
    {2, "סה\"כ כ\"עובד עצמאי\"", "סה\"כ כ\"עובד עצמאי\"", 7, true, false, &V::BLM_AZMAI_TTL, &V::BLM_AZMAI_TASH,
     &V::BLF_AZMAI_TTL, &V::BLF_AZMAI_TASH, "BLM_AZMAI_TTL", "BLM_AZMAI_TASH", "BLF_AZMAI_TTL", "BLF_AZMAI_TASH"},
    {3, "(על בסיס הכנסות מעסק", "(על בסיס הכנסות מעסק", 15, false, true, &V::BLM_AZMAI, nullptr, &V::BLF_AZMAI,
     nullptr, "BLM_AZMAI", nullptr, "BLF_AZMAI", nullptr},
    {4, nullptr, nullptr, 7, false, false, &V::BLM_HEINO_MUF, &V::BLM_HEINO_0700, &V::BLF_HEINO_MUF,
     &V::BLF_HEINO_0700, "BLM_HEINO_MUF", "BLM_HEINO_0700", "BLF_HEINO_MUF", "BLF_HEINO_0700"},
    {5, nullptr, nullptr, 7, false, false, &V::BLM_HEINO_RAG, &V::BLM_HEINO_1550, &V::BLF_HEINO_RAG,
     &V::BLF_HEINO_1550, "BLM_HEINO_RAG", "BLM_HEINO_1550", "BLF_HEINO_RAG", "BLF_HEINO_1550"},
    // The printed caption has no closing quotation mark.
    {6, "סה\"כ כ\"אינו עובד\"", "סה\"כ כ\"אינו עובד", 7, true, false, &V::BLM_HEINO_TTL, &V::BLM_HEINO_TASH,
     &V::BLF_HEINO_TTL, &V::BLF_HEINO_TASH, "BLM_HEINO_TTL", "BLM_HEINO_TASH", "BLF_HEINO_TTL", "BLF_HEINO_TASH"},
    {7, "(על בסיס הכנסות מרכוש", "(על בסיס הכנסות מרכוש", 15, false, true, &V::BLM_HEINO, nullptr, &V::BLF_HEINO,
     nullptr, "BLM_HEINO", nullptr, "BLF_HEINO", nullptr},
};

const char* const kAzmai = "\"עובד עצמאי\" ";
const char* const kHeino = "\"אינו עובד\" ";

// The printout's columns for the four amounts. A base row prints its two incomes at their own
// columns and a ")" at column 80, closing the "(" its caption opens with.
constexpr int kIncomeM = 35, kTashM = 47, kIncomeF = 63, kTashF = 75;
constexpr int kBaseM = 40, kBaseF = 68, kBaseClose = 80;

}  // namespace

std::span<const BLRow> blRows() { return kRows; }

// The rate is scaled to percent before it is formatted with 2 as FormatSum's second argument. A
// rate of 0.0597 is passed as 5.97, and "%" follows.
std::string blRateCaption(const ResultYear& k, int det) {
    switch (det) {
    case 0: return kAzmai + mdlFunction::FormatSum(k.BLRATEMUFHATAZMAI * 100, 2) + "%";
    case 1: return kAzmai + mdlFunction::FormatSum(k.BLRATERAGILAZMAI * 100, 2) + "%";
    case 4: return kHeino + mdlFunction::FormatSum(k.BLRATEMUFHATHEINOOVED * 100, 2) + "%";
    case 5: return kHeino + mdlFunction::FormatSum(k.BLRATERAGILHEINOOVED * 100, 2) + "%";
    // Only the rate rows (det 0, 1, 4 and 5, whose caption is null) may ask for a rate caption;
    // any other det raises a subscript error.
    default: plat::raise(plat::ErrSubscript);
    }
}

Layout layoutBL(const CBLValues& v, const ResultYear& k) {
    Layout steps;
    auto set = [&](std::string name, std::string text) {
        steps.push_back(LabelOp{std::move(name), true, std::nullopt, std::move(text), false});
    };
    // Only the rate captions are set here; the fixed captions of rows 2, 3, 6 and 7 are not
    // touched.
    for (int det : {0, 1, 4, 5}) set(element("lblDet", det), blRateCaption(k, det));
    for (const BLRow& r : kRows) {
        set(r.nameIncomeM, Sum(v.*r.incomeM));
        set(r.nameIncomeF, Sum(v.*r.incomeF));
        // A base row has null contribution members, so it must stop after its two incomes.
        if (r.base) continue;
        set(r.nameTashM, Sum(v.*r.tashM));
        set(r.nameTashF, Sum(v.*r.tashF));
    }
    set("BLM_TOTAL_TTL", Sum(v.BLM_TOTAL_TTL));
    set("BLM_TOTAL_TASH", Sum(v.BLM_TOTAL_TASH));
    set("BLF_TOTAL_TTL", Sum(v.BLF_TOTAL_TTL));
    set("BLF_TOTAL_TASH", Sum(v.BLF_TOTAL_TASH));
    return steps;
}

}  // namespace resultrows

void CBL::PrintScreen(clsPrint& P) {
    using namespace resultrows;
    if (!years_) plat::raise(plat::ErrInvalidCall, "No tax years were given to the national-insurance page");
    // The rates come from the year in the printout's heading, so a return of another year prints
    // that year's rates.
    const ResultYear k = years_(P.heading().year);
    PrintTitle(P, kBLTitle);
    // The spouses' names and the columns' heads stand above the figures on
    // every page they go on to.
    const clsPrint::Table table(P);
    {
        // The block ends `heads` before the rows print, so only the spouse heads and the column
        // heads fall under it.
        const clsPrint::Table::Heads heads(table);
        PrintSpouseHeads(P, 40, 68, false);

        Underline(P, true);
        P.PrintString(kIncomeM, "הכנסה", true);
        P.PrintString(kTashM, "דמי ביטוח", true);
        P.PrintString(kIncomeF, "הכנסה", true);
        P.PrintString(kTashF, "דמי ביטוח", true);
        Underline(P, false);
        P.NextLine(1);
    }

    const auto rows = blRows();
    const auto row = [&](size_t i) {
        const BLRow& r = rows[i];
        P.PrintString(r.printCol, r.printCaption ? std::string(r.printCaption) : blRateCaption(k, r.det), r.bold);
        if (r.base) {
            // The member pointers are applied to the page itself, which carries the values as
            // members.
            P.PrintString(kBaseM, Sum(this->*r.incomeM), false);
            P.PrintString(kBaseF, Sum(this->*r.incomeF), false);
            P.PrintString(kBaseClose, ")", false);
        } else {
            P.PrintString(kIncomeM, Sum(this->*r.incomeM), r.bold);
            P.PrintString(kTashM, Sum(this->*r.tashM), r.bold);
            P.PrintString(kIncomeF, Sum(this->*r.incomeF), r.bold);
            P.PrintString(kTashF, Sum(this->*r.tashF), r.bold);
        }
    };
    const auto total = [&] {
        // A single rule goes under each of the four amount columns before the page's total.
        PrintRules(P, {{35, 45}, {47, 57}, {63, 73}, {75, 85}}, 1);
        P.NextLine(1);
        P.PrintString(10, kBLTotalCaption, true);
        P.PrintString(kIncomeM, Sum(BLM_TOTAL_TTL), true);
        P.PrintString(kTashM, Sum(BLM_TOTAL_TASH), true);
        P.PrintString(kIncomeF, Sum(BLF_TOTAL_TTL), true);
        P.PrintString(kTashF, Sum(BLF_TOTAL_TASH), true);
    };
    // A total goes over with the row it closes and the income it was
    // computed on, printed under it; the last of them with the page's total.
    size_t i = 0;
    bool totalled = false;
    while (i < rows.size()) {
        // A row that is not followed by a bold row prints on its own. With the table as it stands,
        // rows 0 and 4 print alone, and rows 1 to 3 and 5 to 7 each print as one kept group.
        if (!(i + 1 < rows.size() && rows[i + 1].bold)) {
            row(i++);
            P.NextLine(1);
            continue;
        }
        {
            // Keep holds the rate row, its total and its base row (and, after the last group, the
            // page's total) together.
            const clsPrint::Keep closing(P);
            row(i++);
            P.NextLine(1);
            row(i++);
            if (i < rows.size() && rows[i].base) {
                P.NextLine(1);
                row(i++);
            }
            // The last group reaches the end of the rows, so the page's total joins it inside the
            // same Keep.
            if (i == rows.size()) {
                P.NextLine(1);
                total();
                totalled = true;
            }
        }
        // This gives the line break after a group; it is skipped once the total has printed.
        if (!totalled) P.NextLine(1);
    }
    // This prints the total on its own only when the rows did not end with a bold group.
    if (!totalled) total();
    P.NextLine(1);
    // A double rule closes the page under the totals.
    PrintRules(P, {{35, 45}, {47, 57}, {63, 73}, {75, 85}}, 2);
}

}  // namespace taxreturn
