// How result pages 2 to 5 place their rows on screen and what every result page
// prints with.
//
// On screen a page shows only the rows that carry an amount, packed upwards
// from a start top, one row pitch (250 twips) apart, with its rules and totals
// moved up under the last row shown. The placing is worked out here without any
// window, as a list of steps on named controls in twips; the window layer
// carries the steps out on the loaded form (ShowLabel), and tests read them.
//
// Control names are those of the forms: a value label is named after the page
// member it shows ("N150"), an element of a control array is "lblDet(3)".
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "taxreturn/pages/PageKit.h"
#include "lib/ResultLayout.h"

namespace taxreturn {
class clsPrint;
}

namespace taxreturn::resultrows {

inline constexpr int kRowPitch = 250;  // twips from one row to the next

using lib::LabelOp;
using lib::Layout;

// A value label of a row and the amount it shows.
struct Cell {
    std::string_view name;
    int32_t amount;
};

// The sum that decides whether a row is shown, without overflow (a sum of
// amounts beyond the 32-bit range is still not 0).
int64_t testSum(std::initializer_list<int32_t> amounts);

// The running top of a page and the steps placed so far (the shared placer),
// with the value labels and the rows of the return programs.
class RowPlacer : public lib::RowPlacer {
public:
    using lib::RowPlacer::RowPlacer;

    // A value label at the running top showing the amount (empty for 0).
    void value(const Cell& cell);

    // A row: when `test` is not 0 its caption labels and value labels are placed
    // at the running top, which then moves one pitch down; otherwise all of
    // them are hidden and the top stays. True when shown.
    bool row(std::initializer_list<std::string_view> captions, std::initializer_list<Cell> cells, int64_t test);
};

using lib::element;
using lib::finalState;
using lib::Placed;

// ---- printing ------------------------------------------------------------------

// The spouses' column heads of the printouts.
inline constexpr const char* kRegisteredHead = "\"בן הזוג הרשום\"";
inline constexpr const char* kSpouseHead = "בן/בת הזוג";

// The amount as every result page shows and prints it: "1,234-", empty for 0.
std::string Sum(int32_t amount);

// The title of a section, two points larger and bold at column 5, then one
// line, a rule from column 5 to 90 of width 3 and half a line.
void PrintTitle(clsPrint& P, const std::string& title);
// Rules of this width from each column pair (x1, x2) along the current row.
void PrintRules(clsPrint& P, std::initializer_list<std::pair<float, float>> spans, int16_t width);
// The printer's underline.
void Underline(clsPrint& P, bool on);
// The spouses' names over their columns, in bold, underlined or not, and the
// line after them.
void PrintSpouseHeads(clsPrint& P, float registeredCol, float spouseCol, bool underline);
// Each spouse's column heads, underlined and in bold: `heads` ten columns
// apart from each of `firstCols`, and the line after them.
void PrintColumnHeads(clsPrint& P, std::initializer_list<int> firstCols, std::initializer_list<const char*> heads);
// A page with nothing to print moves back the 3 lines the controller adds
// after it, so it leaves no gap.
void SkipEmptyPage(clsPrint& P);

// The rows that end a table go over with its total: a page never holds only
// a table's total, nor only a few of its last lines (a result page printed
// alone ends with its table).
inline constexpr size_t kTailRows = 4;
// The last of a table's rows that prints (`shown`), which its total closes
// and goes over with; none when no row prints. `from` rows before it, when
// given: the first of the last rows kept with the total.
template <class Rows, class Shown>
const typename Rows::value_type* lastShown(const Rows& rows, const Shown& shown, size_t from = 0) {
    std::vector<const typename Rows::value_type*> printed;
    for (const auto& r : rows)
        if (shown(r)) printed.push_back(&r);
    if (printed.empty()) return nullptr;
    return printed[printed.size() - 1 - std::min(from, printed.size() - 1)];
}

}  // namespace taxreturn::resultrows
