/*
 * Implements the row placing and the print helpers that the result pages share. `row` either
 * places a row's captions and value labels at the running top and moves the top down one pitch, or
 * hides them all. The print helpers wrap the shared page-print routines and the print engine's
 * `PrintString` and `NextLine`.
 */
#include "taxreturn/results/ResultRows.h"

#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"
#include "taxreturn/print/clsPrint.h"

namespace taxreturn::resultrows {

int64_t testSum(std::initializer_list<int32_t> amounts) {
    int64_t s = 0;
    // Summing in 64 bits keeps large amounts from wrapping, so 2,000,000,000 plus 2,000,000,000
    // stays non-zero, while 500 and -500 cancel to 0 and hide the row.
    for (int32_t a : amounts) s += a;
    return s;
}

void RowPlacer::value(const Cell& cell) { text(cell.name, Sum(cell.amount)); }

bool RowPlacer::row(std::initializer_list<std::string_view> captions, std::initializer_list<Cell> cells,
                    int64_t test) {
    if (test != 0) {
        for (auto c : captions) caption(c);
        for (const Cell& c : cells) value(c);
        add(kRowPitch);
        return true;
    }
    // A hidden row never calls `add`, so the next row shown takes this row's top and the rows pack
    // upwards.
    for (auto c : captions) hide(c);
    for (const Cell& c : cells) hide(c.name);
    return false;
}

std::string Sum(int32_t amount) { return mdlFunction::FormatSum(amount); }

void PrintTitle(clsPrint& P, const std::string& title) { pageprint::Head(P, title, {}); }

void PrintRules(clsPrint& P, std::initializer_list<std::pair<float, float>> spans, int16_t width) {
    for (const auto& [x1, x2] : spans) pageprint::Rule(P, x1, x2, width);
}

void Underline(clsPrint& P, bool on) { pageprint::Underline(P, on); }

void PrintColumnHeads(clsPrint& P, std::initializer_list<int> firstCols, std::initializer_list<const char*> heads) {
    Underline(P, true);
    for (int col : firstCols) {
        int at = col;
        for (const char* head : heads) {
            P.PrintString(at, head, true);
            // Each head sits ten columns on from the one before: first column 20 with three heads
            // prints at 20, 30 and 40.
            at += 10;
        }
    }
    Underline(P, false);
    P.NextLine(1);
}

void PrintSpouseHeads(clsPrint& P, float registeredCol, float spouseCol, bool underline) {
    Underline(P, underline);
    P.PrintString(registeredCol, kRegisteredHead, true);
    P.PrintString(spouseCol, kSpouseHead, true);
    Underline(P, false);
    P.NextLine(1);
}

void SkipEmptyPage(clsPrint& P) { P.NextLine(-3); }

}  // namespace taxreturn::resultrows
