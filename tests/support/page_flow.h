// How a recorded printout runs over its pages, as the reader of the paper
// turns them: every page carries its number "- n -", one after the other; no
// page holds nothing but its number and rules; no page but the last ends in a
// heading whose rows are on the next, nor in a label left alone with what it
// introduces on the next (its rows, its detail, its value: found by its
// shape, each block of a row on its own, labelsAloneAtFoot), nor in the heads
// of the figures that open the next (headsAtFoot), nor in a total's caption
// whose figures are on the next, nor in a title whose block goes on on the
// next (titlesAloneAtFoot), nor in the first lines of an address
// (blocksPartedAtFoot); no page opens with rows of a table whose heads stand
// on the page before and are not repeated (figuresWithoutHeads, heads
// named by boxes' codes too), nor with a table's last row alone
// (closingRowAlone), nor with a total or a balance whose rows are all on
// the page before, the two nearest or more, or the row it nets across a
// loss of nothing (closingRowApart), nor with an item whose formula adds up
// or takes off items that all stand on the page before (itemClosingApart),
// nor under a third of itself left
// empty; no page ends in a formula whose result opens the next
// (formulaAtFoot), nor in an address apart from the title it heads
// (addressApartAtFoot), nor in a title whose heads stand over no row of
// its block (titlesAloneAtFoot); no page
// holds only notes or only a title, and none leaves a third of itself empty
// when all the next holds would have stood there, nor a quarter when the
// next opens with a block (a title, its heads) whose title, heads and first
// row would have stood there, nor a fifth when the whole block that opens
// the next (down to a title of a higher rank) would have stood there (a
// page broken by a count of rows left), unless the document ended that page itself;
// no page opens with a row that, with the last of the page before, adds up
// to the total under it (sumPartedAtTop); and every text of the document is
// there.
//
// A heading is what print_layout.h takes for one by its look (larger print,
// underlined, a bold title over a rule across the page), and the texts the
// printouts open a section, a table or a group of rows with although they are
// printed like their rows (`openers`, whole texts or their beginnings).
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/print/recording.h"
#include "tests/support/print_layout.h"

namespace testsupport {

// "- 3 -": the number of the page at its foot; 0 for any other text.
inline int pageNumberOf(const std::string& text) {
    if (text.size() < 5 || text.compare(0, 2, "- ") != 0) return 0;
    static const std::regex foot(R"(- (\d+) -)");
    std::smatch m;
    return std::regex_match(text, m, foot) ? std::stoi(m[1].str()) : 0;
}

inline bool blankText(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The texts that open a section, a table or a group of rows of the family's
// printouts although nothing in their print says so: a section's caption in
// the body's bold, a purchase's head, the section-39 title row of the
// purchase-value table, the head row of the sale's table of the attachment,
// the note over the items whose deduction is written as computed, the
// purchase tax's table name.
inline const std::vector<std::string>& openingTexts() {
    static const std::vector<std::string> texts{
        "פרטי מכירה",       "פרטים למס רכישה",        "פרטי רכישה",     "פרטי הגשה והמסייע",
        "רכישה ראשונה(",    "רכישה שניה(",            "רכישה שלישית(",  "ניכויים לפי סעיף 39:",
        "3. ניכויים עפ\"י", "1.1 שווי המכירה",         "יום המכירה",     "מדד יום המכירה",
        "ניכויים אחרים",    "פירוט ",                 "בסעיפים ",       "חישוב מס רכישה:",
    };
    return texts;
}

inline bool opensRows(const plat::print::Recording& rec, const plat::print::RecordedText& t) {
    if (isHeading(rec, t)) return true;
    const auto& texts = openingTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& o) { return t.text.rfind(o, 0) == 0; });
}

// The caption of a total: "סה"כ ..." in bold.
inline bool isTotalCaption(const plat::print::RecordedText& t) { return t.bold && t.text.rfind("סה\"כ", 0) == 0; }

// What a page's foot may not part from the next page's top, found by its
// shape on paper, whatever its words. Each block of a row is judged on its
// own: a row may set two items side by side (two blocks of a page, a label
// beside another item's label and value), and a label beside another item is
// as alone as a label by itself. The texts' widths are the paper's (the
// recording must be made on paper, recordOnPaper).
namespace pageflow {

constexpr double kSame = 0.01, kSetIn = 1;
// The columns a line keeps clear of the next text of its row, and the
// column the texts of a row end at.
constexpr double kGap = 2, kRowEnd = 90;

inline std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}
inline bool same(double a, double b) { return std::abs(a - b) < kSame; }
// Two letters one after the other, Latin or Hebrew (UTF-8).
inline bool hasWord(const std::string& s) {
    int run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const bool latin = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool hebrew = c == 0xD7 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x90 &&
                            static_cast<unsigned char>(s[i + 1]) <= 0xAA;
        run = latin || hebrew ? run + 1 : 0;
        if (run == 2) return true;
        if (hebrew) ++i;
    }
    return false;
}
// A figure: an amount, a rate, a date or a code and its amount, in digits
// and signs alone; a note's mark, "(1)", is none.
inline bool isFigure(const std::string& s) {
    static const std::string signs = "-+,.%:/() ";
    bool digit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (signs.find(c) == std::string::npos)
            return false;
    }
    const std::string t = trimmed(s);
    const bool noteMark = t.size() > 2 && t.front() == '(' && t.back() == ')' &&
                          t.find_first_not_of("0123456789", 1) == t.size() - 1;
    return digit && !noteMark;
}
// A value printed with the code of its box ("039: 2"): it names its box
// itself, whatever column it stands in.
inline bool isCoded(const std::string& s) {
    const std::string t = trimmed(s);
    const size_t digits = t.find_first_not_of("0123456789");
    return digits > 0 && digits != std::string::npos && t[digits] == ':';
}
// A value printed after its item's label on the label's row: a figure, a
// tick, a code and what was written for it ("181: ..."), an answer (in
// bold), or an empty cell.
inline bool isValue(const plat::print::RecordedText& t) {
    const std::string s = trimmed(t.text);
    const size_t digits = s.find_first_not_of("0123456789");
    const bool coded = digits > 0 && digits != std::string::npos && s.find_first_not_of(' ', digits) != std::string::npos &&
                       s[s.find_first_not_of(' ', digits)] == ':';
    return s.empty() || t.bold || coded || !hasWord(s);
}
inline bool endsInColon(const std::string& s) {
    const size_t last = s.find_last_not_of(' ');
    return last != std::string::npos && s[last] == ':';
}

// A filled text of a page but its number, and its width on paper, measured
// when first asked.
struct Placed {
    const plat::print::RecordedText* t;
    mutable double measured = -1;
    double width() const {
        if (measured < 0) measured = plat::print::paperTextWidth(fontOf(*t), t->text);
        return measured;
    }
};
inline std::vector<Placed> placedOn(const std::vector<plat::print::RecordedText>& texts) {
    std::vector<Placed> body;
    for (const auto& t : texts)
        if (!blankText(t.text) && pageNumberOf(t.text) == 0) body.push_back({&t});
    return body;
}
// Whether a text stands within the columns [from, to).
inline bool within(const Placed& p, double from, double to) {
    return p.t->col < to - kSame && (p.t->col > from - kSame || p.t->col + p.width() > from + kSame);
}

}  // namespace pageflow

// The labels left at the foot of `page` with what they introduce on the
// next page. A label:
// - is printed in the body's print (not a heading, not a note in smaller
//   print), with a word in it, and does not hold its own value after a
//   colon ("address: "...), nor is it the value of a label before it that
//   ends in a colon;
// - is followed on its row by no value of its own (no figure, tick, code,
//   answer or empty cell; another item's label may follow, its block is
//   its own): its block runs from its column to the next text of its row;
// - ends its block on the page: nothing of the page stands under it within
//   its block;
// - begins a text: the line above it at its column had room for its first
//   word (else it is the end of a text broken over lines).
// It is left alone when the first text of the next page's first row within
// its block (a heading there opens something else) is set in under the
// label itself and stays within the block (its detail, its value), or
// stands at its column, in words, with the figures the label lacks after it
// in the block (amounts, rates, dates, codes), or, after a label that ends
// in a colon, stands at its column and does not end in a colon too (a label
// of its own).
inline std::vector<plat::print::RecordedText> labelsAloneAtFoot(const plat::print::Recording& rec, int page) {
    using namespace pageflow;
    std::vector<plat::print::RecordedText> found;
    const auto texts = rec.onPage(page), nextTexts = rec.onPage(page + 1);
    const auto body = placedOn(texts), next = placedOn(nextTexts);
    if (next.empty()) return found;
    // The first row of the next page.
    double top = next.front().t->row;
    for (const Placed& p : next) top = std::min(top, p.t->row);
    for (const auto& label : texts) {
        if (label.size != 10 || label.underline || blankText(label.text) || pageNumberOf(label.text) != 0) continue;
        const std::string text = trimmed(label.text);
        if (text.find(':') < text.size() - 1) continue;
        // The texts before and after it on its row (blank ones too: an empty
        // cell); the next one is where the label's block ends.
        const plat::print::RecordedText *before = nullptr, *after = nullptr;
        for (const auto& t : texts) {
            if (!same(t.row, label.row)) continue;
            if (t.col > label.col + kSame && (!after || t.col < after->col)) after = &t;
            if (t.col < label.col - kSame && (!before || t.col > before->col)) before = &t;
        }
        if ((before && endsInColon(before->text)) || (after && isValue(*after)) || !hasWord(text)) continue;
        const double end = after ? after->col : kRowEnd;
        // The first text within the block of the next page's first row.
        const Placed* first = nullptr;
        for (const Placed& p : next)
            if (same(p.t->row, top) && within(p, label.col, end) && (!first || p.t->col < first->t->col)) first = &p;
        if (!first || first->t->col < label.col - kSame) continue;
        const double labelWidth = plat::print::paperTextWidth(fontOf(label), label.text);
        // Set in under the label itself, and within its block.
        const bool under = first->t->col >= label.col + kSetIn - kSame && first->t->col < label.col + labelWidth &&
                           first->t->col + first->width() < end + kSame;
        const bool atItsColumn = same(first->t->col, label.col);
        // A text in words there, with figures after it in the block.
        const bool figures = hasWord(first->t->text) && std::any_of(next.begin(), next.end(), [&](const Placed& p) {
            return same(p.t->row, top) && p.t->col > first->t->col && p.t->col < end - kSame && isFigure(p.t->text);
        });
        const bool colonThenValue = endsInColon(text) && !endsInColon(first->t->text);
        if (!under && !(atItsColumn && (figures || colonThenValue))) continue;
        if (isHeading(rec, *first->t) || isHeading(rec, label)) continue;
        // Nothing of the page under it within its block.
        if (std::any_of(body.begin(), body.end(),
                        [&](const Placed& p) { return p.t->row > label.row + kSame && within(p, label.col, end); }))
            continue;
        // The line above at its column, and where that line's room ends.
        bool broken = false;
        for (const Placed& above : body) {
            if (!same(above.t->row, label.row - 1) || !same(above.t->col, label.col)) continue;
            double room = kRowEnd;
            for (const Placed& p : body)
                if (same(p.t->row, above.t->row) && p.t->col > above.t->col + kSame) room = std::min(room, p.t->col - kGap);
            const std::string joined = trimmed(above.t->text) + " " + text.substr(0, text.find(' '));
            broken = broken || above.t->col + plat::print::paperTextWidth(fontOf(*above.t), joined) > room;
        }
        if (!broken) found.push_back(label);
    }
    return found;
}

// The heads of a table left at the foot of `page`: the next page opens with
// a row of figures, at least two of them at the columns of the texts of the
// page's last row, and nothing in words on that row before them or among
// them (a row's own caption): the figures are read under that row, the
// heads of their table, or the row of it they go on from. The texts of the
// page's last row at their columns; none where the page goes on otherwise.
inline std::vector<plat::print::RecordedText> headsAtFoot(const plat::print::Recording& rec, int page) {
    using plat::print::RecordedText;
    using namespace pageflow;
    const auto filled = [](const RecordedText& t) { return !blankText(t.text) && pageNumberOf(t.text) == 0; };
    const auto body = rec.onPage(page), next = rec.onPage(page + 1);
    const RecordedText *last = nullptr, *top = nullptr;
    for (const auto& t : body)
        if (filled(t) && (!last || t.row > last->row)) last = &t;
    for (const auto& t : next)
        if (filled(t) && (!top || t.row < top->row)) top = &t;
    if (!last || !top) return {};
    std::vector<RecordedText> heads;
    double far = -1;
    for (const auto& t : next) {
        if (!filled(t) || !same(t.row, top->row) || !isFigure(t.text)) continue;
        for (const auto& h : body)
            if (filled(h) && same(h.row, last->row) && same(h.col, t.col)) {
                heads.push_back(h);
                far = std::max(far, t.col);
            }
    }
    if (heads.size() < 2) return {};
    if (std::any_of(next.begin(), next.end(), [&](const RecordedText& t) {
            return filled(t) && same(t.row, top->row) && t.col < far + kSame && hasWord(t.text);
        }))
        return {};
    return heads;
}

// The filled texts of a printout (not blank, not a page's number) row by
// row, in the order the reader reads them: page by page, row by row, each
// row's texts by their columns.
struct PrintedRow {
    int page = 0;
    double row = 0;
    std::vector<const plat::print::RecordedText*> texts;
};
inline std::vector<PrintedRow> printedRows(const plat::print::Recording& rec) {
    std::vector<const plat::print::RecordedText*> filled;
    for (const auto& t : rec.texts)
        if (!blankText(t.text) && pageNumberOf(t.text) == 0) filled.push_back(&t);
    std::stable_sort(filled.begin(), filled.end(), [](const auto* a, const auto* b) {
        return a->page != b->page ? a->page < b->page : a->row != b->row ? a->row < b->row : a->col < b->col;
    });
    std::vector<PrintedRow> rows;
    for (const auto* t : filled) {
        if (rows.empty() || rows.back().page != t->page || !pageflow::same(rows.back().row, t->row))
            rows.push_back({t->page, t->row, {}});
        rows.back().texts.push_back(t);
    }
    return rows;
}

// Whether the k-th text of a row is the value of a label before it on its
// row ("ניכויים: " 945678123): it is read by its label.
inline bool labelled(const PrintedRow& row, size_t k) { return k > 0 && pageflow::endsInColon(row.texts[k - 1]->text); }

// The columns of the figures of a row read by their columns (not by a
// label's colon before them or their box's code).
inline std::vector<double> figureColumns(const PrintedRow& row) {
    std::vector<double> cols;
    for (size_t k = 0; k < row.texts.size(); ++k)
        if (pageflow::isFigure(row.texts[k]->text) && !pageflow::isCoded(row.texts[k]->text) && !labelled(row, k))
            cols.push_back(row.texts[k]->col);
    return cols;
}

namespace pageflow {
// A value with its box's code ("054: 2") whose value stands over one of the
// columns `cols`: the code names that column.
inline bool codedOver(const plat::print::RecordedText& t, const std::vector<double>& cols) {
    if (!isCoded(t.text)) return false;
    const std::string lead = t.text.substr(0, t.text.find(':') + 1) + " ";
    const double at = t.col + plat::print::paperTextWidth(fontOf(t), lead);
    return std::any_of(cols.begin(), cols.end(), [&](double c) { return std::abs(c - at) < 0.05; });
}
// Whether the row is an item of its own, its caption opening with the
// item's number ("25. ..."): its figures are read by that item.
inline bool ownItem(const PrintedRow& row) {
    if (row.texts.empty()) return false;
    const std::string c = trimmed(row.texts.front()->text);
    const size_t digits = c.find_first_not_of("0123456789");
    return digits > 0 && digits != std::string::npos && c[digits] == '.';
}
// Whether a text in words stands between columns `from` and `to` of the row:
// its figures are then those of items of their own, each after its caption.
inline bool wordsAmong(const PrintedRow& row, double from, double to) {
    return std::any_of(row.texts.begin(), row.texts.end(), [&](const plat::print::RecordedText* t) {
        return t->col > from + kSame && t->col < to - kSame && hasWord(t->text);
    });
}
}  // namespace pageflow

// A row of figures read under heads that its page does not show.
struct FiguresWithoutHeads {
    const PrintedRow* figures;
    const PrintedRow* heads;  // on an earlier page
};

// The rows of figures of a table that a page opens with while the heads they
// are read under stand on the page before, not repeated above them: a row
// with figures in two columns or more (its own caption beside them or not,
// a total without one; a value after its label's colon, or with its box's
// code, is read by them instead), the nearest row above it with texts in
// words at two of those columns (not labels, not labels' values) being the
// heads it is read under. Rows of figures at the
// same columns between them belong to the same table; a section's title
// (larger print) over the figures' columns ends the table going up, and so
// does the page before the previous one. The first such row of each page.
inline std::vector<FiguresWithoutHeads> figuresWithoutHeads(
                                                            const std::vector<PrintedRow>& rows) {
    using namespace pageflow;
    std::vector<FiguresWithoutHeads> found;
    int reported = 0;
    std::map<const plat::print::RecordedText*, double> widths;
    const auto widthOf = [&](const plat::print::RecordedText* t) {
        const auto known = widths.find(t);
        return known != widths.end() ? known->second
                                     : (widths[t] = plat::print::paperTextWidth(fontOf(*t), t->text));
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const PrintedRow& row = rows[i];
        if (row.page < 2 || row.page == reported) continue;
        const std::vector<double> cols = figureColumns(row);
        if (cols.size() < 2) continue;
        const double from = *std::min_element(cols.begin(), cols.end()), to = *std::max_element(cols.begin(), cols.end());
        const auto atColumn = [&](const plat::print::RecordedText* t) {
            return std::any_of(cols.begin(), cols.end(), [&](double c) { return same(c, t->col); });
        };
        for (size_t j = i; j-- > 0;) {
            const PrintedRow& above = rows[j];
            if (above.page < row.page - 1) break;
            if (std::any_of(above.texts.begin(), above.texts.end(), [&](const auto* t) {
                    return t->size >= 11 && t->col < to + kSame && t->col + widthOf(t) > from + kSame;
                }))
                break;
            int words = 0, codes = 0;
            for (size_t k = 0; k < above.texts.size(); ++k) {
                const auto* t = above.texts[k];
                words += atColumn(t) && hasWord(t->text) && !isFigure(t->text) && !endsInColon(t->text) &&
                         !labelled(above, k);
                codes += codedOver(*t, cols);
            }
            // Bare figures of one caption set under the values of a row of
            // boxes' codes are read by those codes: the codes are their heads
            // (not figures of a label's value, "פרוט: ...", nor items of
            // their own, each after its caption).
            if (codes >= 2 && !wordsAmong(row, from, to) && !ownItem(row) &&
                std::none_of(row.texts.begin(), row.texts.end(),
                             [](const auto* t) { return t->text.find(':') != std::string::npos; }))
                words = codes;
            if (words < 2) continue;
            if (above.page < row.page) {
                found.push_back({&row, &above});
                reported = row.page;
            }
            break;
        }
    }
    return found;
}

// The last row of a table opening a page alone, the rest of its table on
// the page before: the page's first row of figures (only its heads above
// it), with figures at a column of the figures of the last row of the page
// before, and no text under it at its figures' columns on its page (the
// table ends with it). None where the page opens otherwise.
inline const PrintedRow* closingRowAlone(const std::vector<PrintedRow>& rows, int page) {
    using namespace pageflow;
    const auto first = std::find_if(rows.begin(), rows.end(), [&](const PrintedRow& r) { return r.page == page; });
    if (first == rows.begin() || first == rows.end() || std::prev(first)->page != page - 1) return nullptr;
    const PrintedRow& before = *std::prev(first);
    auto row = first;
    while (row != rows.end() && row->page == page && figureColumns(*row).empty()) ++row;
    if (row == rows.end() || row->page != page) return nullptr;
    const auto cols = figureColumns(*row), beforeCols = figureColumns(before);
    const auto atColumn = [&](const plat::print::RecordedText* t) {
        return std::any_of(cols.begin(), cols.end(), [&](double c) { return same(c, t->col); });
    };
    // The table goes on from the page before; above it on its page only
    // its heads, at its figures' columns; under it nothing of its table.
    if (!std::any_of(cols.begin(), cols.end(), [&](double c) {
            return std::any_of(beforeCols.begin(), beforeCols.end(), [&](double b) { return same(b, c); });
        }))
        return nullptr;
    for (auto above = first; above != row; ++above)
        if (!std::any_of(above->texts.begin(), above->texts.end(), atColumn)) return nullptr;
    // Under it: the next row, or past the smaller print of its own note
    // (an item's formula set just under its line), the row after.
    for (auto under = std::next(row); under != rows.end() && under->page == page && under->row <= row->row + 1.5 + kSame;
         ++under)
        if (std::any_of(under->texts.begin(), under->texts.end(), atColumn)) return nullptr;
    return &*row;
}

namespace pageflow {
// A figure's amount: "1,234.50", "37,998.30-" (negative), "(1,000)"; none
// for a date, a rate or a code.
inline std::optional<double> amountOf(const std::string& text) {
    std::string t = trimmed(text);
    if (!isFigure(t) || isCoded(t) || t.find('/') != std::string::npos || t.find('%') != std::string::npos ||
        t.find(':') != std::string::npos)
        return std::nullopt;
    bool negative = false;
    if (!t.empty() && t.back() == '-') negative = true, t.pop_back();
    if (!t.empty() && t.front() == '-') negative = true, t.erase(0, 1);
    if (t.size() > 2 && t.front() == '(' && t.back() == ')') negative = true, t = t.substr(1, t.size() - 2);
    std::string digits;
    for (char c : t)
        if (c != ',') digits += c;
    if (digits.empty() || digits.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(digits.begin(), digits.end(), '.') > 1)
        return std::nullopt;
    const double v = std::stod(digits);
    return negative ? -v : v;
}
}  // namespace pageflow

namespace pageflow {
// A row's caption: its first text in words, trimmed.
inline std::string rowCaption(const PrintedRow& r) {
    for (const auto* t : r.texts)
        if (hasWord(t->text)) return trimmed(t->text);
    return {};
}
// Two rows of one list: their captions (each row's first text in words)
// begin with the same two words.
inline bool siblings(const PrintedRow& a, const PrintedRow& b) {
    const auto caption = [](const PrintedRow& r) -> std::string {
        for (const auto* t : r.texts)
            if (hasWord(t->text)) {
                const std::string c = trimmed(t->text);
                // Numbered items ("48. ...") are one list.
                const size_t digits = c.find_first_not_of("0123456789");
                if (digits > 0 && digits != std::string::npos && c[digits] == '.') return "1.";
                const size_t one = c.find(' ');
                const size_t two = one == std::string::npos ? one : c.find(' ', one + 1);
                // Their numbers aside ("סעיף 7", "סעיף 8").
                std::string key;
                for (char ch : c.substr(0, two))
                    if (!std::isdigit(static_cast<unsigned char>(ch))) key += ch;
                return key;
            }
        return {};
    };
    const std::string ca = caption(a);
    return !ca.empty() && ca == caption(b);
}
}  // namespace pageflow

// The first row of `page` and its first row that is not all headings, when
// the page goes on from the page before; none otherwise.
inline std::optional<std::pair<std::vector<PrintedRow>::const_iterator, std::vector<PrintedRow>::const_iterator>>
pageOpening(const plat::print::Recording& rec, const std::vector<PrintedRow>& rows, int page) {
    const auto first = std::find_if(rows.begin(), rows.end(), [&](const PrintedRow& r) { return r.page == page; });
    if (first == rows.begin() || first == rows.end() || std::prev(first)->page != page - 1) return std::nullopt;
    auto row = first;
    while (row != rows.end() && row->page == page &&
           std::all_of(row->texts.begin(), row->texts.end(), [&](const auto* t) { return isHeading(rec, *t); }))
        ++row;
    if (row == rows.end() || row->page != page) return std::nullopt;
    return std::make_pair(first, row);
}

namespace pageflow {
// A unit of the last place an amount is shown to ("1,234.50": 0.01).
inline double lastPlace(const std::string& text) {
    const std::string shown = trimmed(text);
    const size_t point = shown.find('.');
    size_t places = 0;
    while (point != std::string::npos && point + 1 + places < shown.size() &&
           std::isdigit(static_cast<unsigned char>(shown[point + 1 + places])))
        ++places;
    return std::pow(10.0, -static_cast<double>(places));
}
}  // namespace pageflow

// A row that closes the rows above it in its column (their sum, or what is
// left of one of them when the nearest is taken off it: a total, a balance)
// opening a page while all the rows it closes stand on the page before.
struct ClosingApart {
    const PrintedRow* closing;
    const PrintedRow* last;  // the last row it closes, on the page before
};

// The page's first row of figures (only headings above it on the page)
// when a figure of it is the sum or the difference of the two nearest
// figures over it at its column, both on the page before: amounts read as
// the printout shows them, within a unit of their last place for rounding.
// Only amounts of a hundred or more close rows (not an item's number, a
// count, a rate), and the rows of one list close nothing of each other.
inline std::optional<ClosingApart> closingRowApart(const plat::print::Recording& rec,
                                                    const std::vector<PrintedRow>& rows, int page) {
    using namespace pageflow;
    const auto opening = pageOpening(rec, rows, page);
    if (!opening) return std::nullopt;
    const auto [first, row] = *opening;
    for (const auto* t : row->texts) {
        // An amount: an item's number, a count or a rate closes nothing.
        const std::optional<double> total = amountOf(t->text);
        if (!total || std::abs(*total) < 100) continue;
        // The figures over it at its column, nearest first, on the page before.
        std::vector<double> over;
        std::vector<const PrintedRow*> overRows;
        const PrintedRow* nearest = nullptr;
        for (auto up = first; up != rows.begin() && over.size() < 8;) {
            --up;
            if (up->page < page - 1) break;
            const auto at = std::find_if(up->texts.begin(), up->texts.end(),
                                         [&](const auto* o) { return same(o->col, t->col); });
            if (at == up->texts.end()) continue;
            if (isHeading(rec, **at)) break;
            const std::optional<double> v = amountOf((*at)->text);
            if (!v) break;
            if (!nearest) nearest = &*up;
            over.push_back(*v);
            overRows.push_back(&*up);
        }
        if (over.size() < 2) continue;
        // Rows of one list (captions that begin alike) close nothing of each other.
        if (nearest && siblings(*row, *nearest)) continue;
        // Within a unit of the total's last place.
        const double unit = lastPlace(t->text);
        const auto equal = [&](double v) { return std::abs(std::abs(v) - std::abs(*total)) <= unit + 1e-9; };
        // A net row under a row taken off with nothing ("שבח ריאלי", "קיזוז
        // הפסד" 0.00, "שבח ריאלי נטו"): its caption is the caption of the row
        // it nets with a word added, and its figure that row's.
        if (over.front() == 0) {
            const std::string netted = rowCaption(*overRows[1]), caption = rowCaption(*row);
            if (!netted.empty() && caption.size() > netted.size() && caption.rfind(netted + " ", 0) == 0 &&
                equal(over[1]))
                return ClosingApart{&*row, nearest};
            continue;
        }
        if (over[1] != 0 && (equal(over[0] + over[1]) || equal(over[1] - over[0]))) return ClosingApart{&*row, nearest};
        // The sum of more of the rows over it (a tax's total under its brackets).
        double sum = over[0];
        int amounts = 1;
        for (size_t k = 1; k < over.size(); ++k) {
            sum += over[k];
            amounts += over[k] != 0;
            if (k >= 2 && amounts >= 3 && equal(sum)) return ClosingApart{&*row, nearest};
        }
    }
    return std::nullopt;
}

// The first of two rows that a total under the second adds up left on the
// page before: the page's first row of figures (only headings above it on
// the page) holds an amount that, with the nearest amount over it at its
// column (on the page before), comes to the amount under it at its column
// on its page (a balance and the advance it is left of, with the total due
// under them). Amounts of a hundred or more, within a unit of the total's
// last place; the rows of one list add up to nothing of each other.
inline std::optional<ClosingApart> sumPartedAtTop(const plat::print::Recording& rec, const std::vector<PrintedRow>& rows,
                                                  int page) {
    using namespace pageflow;
    const auto opening = pageOpening(rec, rows, page);
    if (!opening) return std::nullopt;
    const auto [first, row] = *opening;
    // The amount of the nearest row from `from` on (one way or the other)
    // with a text at column `col`; none where that text is no amount.
    const auto amountAt = [&](auto from, auto to, double col, const PrintedRow*& found) -> std::optional<double> {
        for (auto r = from; r != to; ++r) {
            const auto at = std::find_if(r->texts.begin(), r->texts.end(), [&](const auto* o) { return same(o->col, col); });
            if (at == r->texts.end()) continue;
            if (isHeading(rec, **at)) return std::nullopt;
            found = &*r;
            return amountOf((*at)->text);
        }
        return std::nullopt;
    };
    for (const auto* t : row->texts) {
        const std::optional<double> part = amountOf(t->text);
        if (!part || std::abs(*part) < 100) continue;
        const PrintedRow *over = nullptr, *under = nullptr;
        const auto above = amountAt(std::make_reverse_iterator(first), rows.rend(), t->col, over);
        const auto end = std::find_if(row, rows.end(), [&](const PrintedRow& r) { return r.page != page; });
        const auto total = amountAt(std::next(row), end, t->col, under);
        if (!above || !total || *above == 0 || std::abs(*total) < 100 || over->page != page - 1) continue;
        // Rows of one list (captions that begin alike) add up to nothing of each other.
        if (siblings(*row, *over) || siblings(*row, *under)) continue;
        const auto cell = std::find_if(under->texts.begin(), under->texts.end(), [&](const auto* o) { return same(o->col, t->col); });
        const double unit = lastPlace((*cell)->text);
        if (std::abs(*above + *part - *total) <= unit + 1e-9) return ClosingApart{&*row, over};
    }
    return std::nullopt;
}

namespace pageflow {
// The number an item's caption opens with ("13. ...": "13", "14א. ...":
// "14א", "6.1 ...": "6.1"); none for a caption that is not an item.
inline std::string itemNumber(const std::string& caption) {
    static const std::regex number("^(\\d+(?:\\.\\d+)?(?:\xD7\x90)?)\\.?( |$)");
    std::smatch m;
    const std::string c = trimmed(caption);
    return std::regex_search(c, m, number) ? m[1].str() : std::string();
}
}  // namespace pageflow

// An item that closes items above it, opening a page while all of them
// stand on the page before: its formula, in smaller print on its row or
// just under it, adds or takes off the items it names ("(סעיף 11 פחות סעיף
// 13+14)"; a product, "(סעיף 11 כפול 12.4)", closes nothing), and the
// nearest caption of each item named stands on the page before.
struct ItemApart {
    const PrintedRow* item;
    const plat::print::RecordedText* formula;
};
inline std::optional<ItemApart> itemClosingApart(const plat::print::Recording& rec, const std::vector<PrintedRow>& rows,
                                                 int page) {
    using namespace pageflow;
    const auto opening = pageOpening(rec, rows, page);
    if (!opening) return std::nullopt;
    const auto [first, row] = *opening;
    if (row->texts.empty() || itemNumber(row->texts.front()->text).empty()) return std::nullopt;
    const double size = row->texts.front()->size;
    // Its formula: a text in smaller print from its row to the next.
    const plat::print::RecordedText* formula = nullptr;
    for (auto r = row; r != rows.end() && r->page == page && r->row < row->row + 1 - kSame && !formula; ++r)
        for (const auto* t : r->texts)
            if (t->size < size && trimmed(t->text).rfind("(סעיף ", 0) == 0) formula = t;
    if (!formula) return std::nullopt;
    const std::string f = formula->text;
    if (f.find("פחות") == std::string::npos && f.find("ועוד") == std::string::npos && f.find('+') == std::string::npos)
        return std::nullopt;
    static const std::regex named("\\d+(?:\\.\\d+)?(?:\xD7\x90)?");
    std::vector<std::string> items;
    for (auto it = std::sregex_iterator(f.begin(), f.end(), named); it != std::sregex_iterator(); ++it)
        items.push_back(it->str());
    if (items.empty()) return std::nullopt;
    for (const std::string& n : items) {
        // The nearest caption of that item above.
        int at = 0;
        for (auto up = row; up != rows.begin() && at == 0;) {
            --up;
            for (const auto* t : up->texts)
                if (itemNumber(t->text) == n) at = up->page;
        }
        if (at != page - 1) return std::nullopt;
    }
    return ItemApart{&*row, formula};
}

// A formula whose result is on the next page: the page's last row ends
// (its last text, the one read last) in "=". A row whose result cell after
// the "=" is printed empty (a partner's formula with nothing to figure)
// has its result on its row.
inline const plat::print::RecordedText* formulaAtFoot(const plat::print::Recording& rec,
                                                      const std::vector<PrintedRow>& rows, int page) {
    using namespace pageflow;
    const auto next = std::find_if(rows.begin(), rows.end(), [&](const PrintedRow& r) { return r.page > page; });
    if (next == rows.begin() || next == rows.end() || std::prev(next)->page != page) return nullptr;
    const PrintedRow& last = *std::prev(next);
    const plat::print::RecordedText* end = nullptr;
    for (const auto& t : rec.texts)
        if (t.page == page && same(t.row, last.row) && pageNumberOf(t.text) == 0 && (!end || t.col > end->col))
            end = &t;
    const std::string s = end ? trimmed(end->text) : std::string();
    return !s.empty() && s.back() == '=' ? end : nullptr;
}

namespace pageflow {
// The middle of a text on its row, in columns.
inline double middleOf(const plat::print::RecordedText& t) {
    return t.col + plat::print::paperTextWidth(fontOf(t), t.text) / 2;
}
// A title: a heading that is not the underlined head of a column of figures.
inline bool isTitle(const plat::print::Recording& rec, const plat::print::RecordedText& t) {
    return isHeading(rec, t) && !(t.underline && t.size < 11);
}
}  // namespace pageflow

// A title left at the foot of a page whose first item stands on the next.
struct TitleAlone {
    const plat::print::RecordedText* title;
    const plat::print::RecordedText* next;  // the first text of its block on the next page
};

// The titles (a section's, a table's, a title block of several lines) that
// are the last thing of their block of a page while the printout goes on in
// that block on the next page. A row's titles fall into blocks: a block opens
// at a title in the row's largest print (the smaller ones after it are its
// subtitles, "סעיפים 40-41") and ends at the next block's title or at the
// first text of the row that is no title; a title alone on its row takes the
// whole row. The lines under a title that go on from it, one after the
// other, are its own: titles, or a line alone on its row centred under it
// (the same middle, another start: a title block's last line, "(ע"פ הוראות
// ...)").
inline std::vector<TitleAlone> titlesAloneAtFoot(const plat::print::Recording& rec, const std::vector<PrintedRow>& rows,
                                                  int page) {
    using namespace pageflow;
    std::vector<TitleAlone> found;
    const auto first = std::find_if(rows.begin(), rows.end(), [&](const PrintedRow& r) { return r.page == page; });
    const auto next = std::find_if(first, rows.end(), [&](const PrintedRow& r) { return r.page > page; });
    if (next == rows.end() || next->page != page + 1) return found;
    std::map<const plat::print::RecordedText*, bool> titled;
    const auto isTitle = [&](const plat::print::Recording& r, const plat::print::RecordedText& t) {
        const auto known = titled.find(&t);
        return known != titled.end() ? known->second : (titled[&t] = pageflow::isTitle(r, t));
    };
    for (auto r = first; r != next; ++r) {
        const auto& texts = r->texts;
        double largest = 0;
        for (const auto* t : texts)
            if (isTitle(rec, *t)) largest = std::max(largest, t->size);
        if (largest == 0) continue;
        for (size_t k = 0; k < texts.size(); ++k) {
            if (!isTitle(rec, *texts[k]) || texts[k]->size < largest) continue;
            size_t end = k + 1;
            while (end < texts.size() && isTitle(rec, *texts[end]) && texts[end]->size < largest) ++end;
            const double from = k == 0 && end == texts.size() ? 0 : texts[k]->col;
            const double to = end < texts.size() ? texts[end]->col : kRowEnd;
            const auto inBlock = [&](const plat::print::RecordedText* t) {
                return t->col < to - kSame && t->col > from - kSame;
            };
            // Down the lines that go on from the title, to what follows it.
            bool followed = false;
            double at = r->row;
            for (auto below = r + 1; below != next && !followed; ++below) {
                std::vector<const plat::print::RecordedText*> in;
                for (const auto* t : below->texts)
                    if (inBlock(t)) in.push_back(t);
                if (in.empty()) continue;
                // Titles, or the heads of its table: neither is a row of its block.
                const bool titles = std::all_of(in.begin(), in.end(), [&](const auto* t) { return isHeading(rec, *t); });
                const bool centred = in.size() == 1 && below->texts.size() == 1 &&
                                     std::abs(in.front()->col - texts[k]->col) > 2 &&
                                     std::abs(middleOf(*in.front()) - middleOf(*texts[k])) < 1;
                if (below->row - at > 1.5 || !(titles || centred)) followed = true;
                at = below->row;
            }
            if (followed) continue;
            // Its block goes on on the next page.
            const plat::print::RecordedText* goesOn = nullptr;
            for (auto n = next; n != rows.end() && n->page == page + 1 && !goesOn; ++n)
                for (const auto* t : n->texts)
                    if (!goesOn && inBlock(t)) goesOn = t;
            if (goesOn) found.push_back({texts[k], goesOn});
        }
    }
    return found;
}

namespace pageflow {
// The label of a block that ends with the rows [first, next) in its last
// `lines` lines: a label ending in a colon alone on its row, its lines one
// under the other at its column (each one `line` takes), none ending in a
// colon. `next` where the rows end otherwise.
template <class It, class Line>
It addressEnding(It first, It next, int lines, const Line& line) {
    if (next - first < lines + 1) return next;
    const It label = next - lines - 1;
    if (label->texts.size() != 1 || !endsInColon(label->texts.front()->text) || !hasWord(label->texts.front()->text))
        return next;
    const double col = label->texts.front()->col;
    for (It l = label + 1; l != next; ++l)
        if (l->texts.size() != 1 || !same(l->texts.front()->col, col) || l->row - (l - 1)->row >= 1.2 ||
            endsInColon(l->texts.front()->text) || !line(l->texts.front()))
            return next;
    return label;
}
}  // namespace pageflow

// The first lines of a short block opened by a label that ends in a colon
// alone on its row (an address: "אל:" and its lines under it at its column,
// one row after the other) when the page ends after one or two of its lines
// and the block goes on at its column at the top of the next page: the label,
// and the line on the next page.
inline std::vector<std::pair<const plat::print::RecordedText*, const plat::print::RecordedText*>> blocksPartedAtFoot(
    const std::vector<PrintedRow>& rows, int page) {
    using namespace pageflow;
    std::vector<std::pair<const plat::print::RecordedText*, const plat::print::RecordedText*>> found;
    const auto first = std::find_if(rows.begin(), rows.end(), [&](const PrintedRow& r) { return r.page == page; });
    const auto next = std::find_if(first, rows.end(), [&](const PrintedRow& r) { return r.page > page; });
    if (next == rows.end() || next->page != page + 1 || next == first) return found;
    // From the page's last row up: one or two lines at one column, one row
    // apart, under a label that ends in a colon.
    for (int lines = 1; lines <= 2; ++lines) {
        const auto label = addressEnding(first, next, lines, [](const auto*) { return true; });
        if (label == next) continue;
        const double col = label->texts.front()->col;
        const auto* top = next->texts.front();
        if (same(top->col, col) && next->texts.size() == 1 && hasWord(top->text) && !endsInColon(top->text) &&
            top->size == label->texts.front()->size)
            found.push_back({label->texts.front(), top});
    }
    return found;
}

// A short block opened by a label that ends in a colon alone on its row
// (an address: "אל:" and one to three lines under it at its column, one row
// after the other) standing whole as the page's last rows while the next
// page opens with a title: what the address heads is parted from it. The
// label and the title.
inline std::optional<std::pair<const plat::print::RecordedText*, const plat::print::RecordedText*>> addressApartAtFoot(
    const plat::print::Recording& rec, const std::vector<PrintedRow>& rows, int page) {
    using namespace pageflow;
    const auto first = std::find_if(rows.begin(), rows.end(), [&](const PrintedRow& r) { return r.page == page; });
    const auto next = std::find_if(first, rows.end(), [&](const PrintedRow& r) { return r.page > page; });
    if (next == rows.end() || next->page != page + 1 || next == first) return std::nullopt;
    const auto title = std::find_if(next->texts.begin(), next->texts.end(),
                                    [&](const auto* t) { return pageflow::isTitle(rec, *t); });
    if (title == next->texts.end()) return std::nullopt;
    for (int lines = 1; lines <= 3; ++lines) {
        const auto label = addressEnding(first, next, lines, [&](const auto* t) { return !isHeading(rec, *t); });
        if (label != next) return std::make_pair(label->texts.front(), *title);
    }
    return std::nullopt;
}

// The faults of the run of the pages, one line each ("page 2: ..."), and the
// texts of the document it lacks: `wanted` says how often each must be printed
// at least.
inline std::vector<std::string> pageFlowFaults(const plat::print::Recording& rec, double scaleHeight,
                                               const std::map<std::string, int>& wanted) {
    std::vector<std::string> faults;
    const auto say = [&](int page, const std::string& what) {
        faults.push_back("page " + std::to_string(page) + " of " + std::to_string(rec.pages()) + ": " + what);
    };
    const auto rows = printedRows(rec);
    // The rows a page holds, from its first to its last, and how many.
    const auto span = [&](int page) {
        double top = -1, foot = -1;
        for (const auto& r : rows)
            if (r.page == page) {
                if (top < 0) top = r.row;
                foot = r.row;
            }
        return std::make_pair(top, foot);
    };
    for (const auto& f : figuresWithoutHeads(rows)) {
        std::string figures, heads;
        for (const auto* t : f.figures->texts) figures += (figures.empty() ? "\"" : " \"") + t->text + "\"";
        for (const auto* t : f.heads->texts) heads += (heads.empty() ? "\"" : " \"") + t->text + "\"";
        say(f.figures->page, "its row of figures " + figures + " (row " + std::to_string(f.figures->row) +
                                 ") stands under the heads " + heads + " of page " + std::to_string(f.heads->page) +
                                 ", not repeated above it");
    }
    for (int page = 1; page <= rec.pages(); ++page) {
        const auto texts = rec.onPage(page);
        int numbers = 0;
        std::vector<plat::print::RecordedText> body;
        for (const auto& t : texts) {
            if (const int n = pageNumberOf(t.text)) {
                ++numbers;
                if (n != page) say(page, "numbered " + std::to_string(n));
                continue;
            }
            if (blankText(t.text)) continue;
            body.push_back(t);
            // Everything stands above the page's number.
            if (t.row > scaleHeight - 3 + 1e-6)
                say(page, "\"" + t.text + "\" (row " + std::to_string(t.row) + ", column " + std::to_string(t.col) +
                              ") stands at the page's number");
        }
        for (const auto& l : rec.lines)
            if (l.page == page && std::max(l.y1, l.y2) > scaleHeight - 2.2 + 1e-6)
                say(page, "a rule stands at the page's number (row " + std::to_string(std::max(l.y1, l.y2)) + ")");
        if (numbers != 1) say(page, std::to_string(numbers) + " page numbers");
        if (body.empty()) {
            say(page, "holds nothing but its number and rules");
            continue;
        }
        // A page goes on at its top: none opens under a third of itself left
        // empty (a block put at the height it had on the page before).
        if (const auto [top, foot] = span(page); page > 1 && top > scaleHeight / 3)
            say(page, "opens at row " + std::to_string(top) + " under " + std::to_string(int(top - 2)) +
                          " empty rows");
        if (const auto* closing = page > 1 ? closingRowAlone(rows, page) : nullptr)
            say(page, "opens with the last row of a table alone, \"" + closing->texts.front()->text + "\" (row " +
                          std::to_string(closing->row) + "), the rest of its table on page " + std::to_string(page - 1));
        // A page of notes alone, away from the marks they explain.
        static const std::regex noteMark(R"(\(\d+\).*)");
        const bool notes = std::all_of(body.begin(), body.end(), [](const plat::print::RecordedText& t) {
            return t.size < 10 && std::regex_match(t.text, noteMark);
        });
        if (notes) say(page, "holds only the notes \"" + body.front().text + "\", away from the marks they explain");
        // A page holding nothing but titles, what they open on no page.
        if (page > 1 && std::all_of(body.begin(), body.end(),
                                    [&](const plat::print::RecordedText& t) { return opensRows(rec, t); }))
            say(page, "holds only the title \"" + body.front().text + "\"");
        if (page == rec.pages()) continue;
        // No block moved whole to the next page leaving a third of this one
        // empty when all the next page holds would have stood in it.
        {
            const auto [top, foot] = span(page);
            const auto [nextTop, nextFoot] = span(page + 1);
            const double room = scaleHeight - 3 - (foot + 1);
            // A page the document ends itself (a form's next sheet) is its layout.
            if (!rec.endedByTheDocument.count(page) && nextTop >= 0 && room > scaleHeight / 3 &&
                nextFoot + 1 - nextTop <= room)
                say(page, "leaves " + std::to_string(int(room)) + " rows empty (" + std::to_string(int(100 * room / scaleHeight)) +
                              "% of the page) under row " + std::to_string(foot) + ", while all of page " +
                              std::to_string(page + 1) + " (" + std::to_string(int(nextFoot + 1 - nextTop)) +
                              " rows) would stand in them");
        }
        // Nor a block opening the next page (a title, its heads, its first
        // row) moved there whole when more than a quarter of this page left
        // empty would have held its title, heads and first row: a block
        // goes over whole leaving a few rows at most.
        {
            const auto [top, foot] = span(page);
            const double room = scaleHeight - 3 - (foot + 1);
            const auto opens = std::find_if(rows.begin(), rows.end(), [&](const PrintedRow& r) { return r.page == page + 1; });
            const bool titled = opens != rows.end() && std::any_of(opens->texts.begin(), opens->texts.end(), [&](const auto* t) {
                                    return pageflow::isTitle(rec, *t);
                                });
            auto firstRow = opens;
            while (titled && firstRow != rows.end() && firstRow->page == page + 1 &&
                   std::all_of(firstRow->texts.begin(), firstRow->texts.end(), [&](const auto* t) { return isHeading(rec, *t); }))
                ++firstRow;
            if (!rec.endedByTheDocument.count(page) && titled && room > scaleHeight / 4 && firstRow != rows.end() &&
                firstRow->page == page + 1 && firstRow->row + 1 - opens->row <= room)
                say(page, "leaves " + std::to_string(int(room)) + " rows empty (" +
                              std::to_string(int(100 * room / scaleHeight)) + "% of the page) under row " +
                              std::to_string(foot) + ", while the title \"" + opens->texts.front()->text +
                              "\" opening page " + std::to_string(page + 1) + ", its heads and its first row (" +
                              std::to_string(int(firstRow->row + 1 - opens->row)) + " rows) would stand in them");
        }
        // Nor a section moved whole to the next page that would have stood
        // whole in the room left here (a page broken by a fixed count of
        // rows, "a new page unless N rows are left", not by what the section
        // needs): the next page opens with a title, and all of its block,
        // down to the next title there in larger print (a section of a
        // higher rank; titles of its own rank after it may be kept with it),
        // would have stood in more than a fifth of this page left empty,
        // with the rows before a title to spare.
        {
            // The rows before a section's title, and the row of the foot that
            // the printouts keep clear.
            constexpr double kSectionSpacing = 3 + 1;
            const auto [top, foot] = span(page);
            const double room = scaleHeight - 3 - (foot + 1);
            const auto opens = std::find_if(rows.begin(), rows.end(), [&](const PrintedRow& r) { return r.page == page + 1; });
            const auto titled = [&](const PrintedRow& r, double above) {
                return std::any_of(r.texts.begin(), r.texts.end(),
                                   [&](const auto* t) { return t->size > above && pageflow::isTitle(rec, *t); });
            };
            if (!rec.endedByTheDocument.count(page) && room > scaleHeight / 5 && opens != rows.end() &&
                opens->page == page + 1 && titled(*opens, 0)) {
                double rank = 0;
                for (const auto* t : opens->texts)
                    if (pageflow::isTitle(rec, *t)) rank = std::max(rank, t->size);
                auto end = std::next(opens);
                while (end != rows.end() && end->page == page + 1 && !titled(*end, rank)) ++end;
                const double height = std::prev(end)->row + 1 - opens->row;
                if (height + kSectionSpacing <= room)
                    say(page, "leaves " + std::to_string(int(room)) + " rows empty (" +
                                  std::to_string(int(100 * room / scaleHeight)) + "% of the page) under row " +
                                  std::to_string(foot) + ", while the whole block of \"" + opens->texts.front()->text +
                                  "\" opening page " + std::to_string(page + 1) + " (" + std::to_string(int(height)) +
                                  " rows) would stand in them");
            }
        }
        // The last text that opens rows has a row under it on its page.
        const auto* opener = endsIn(
            body, [&](const plat::print::RecordedText& t) { return opensRows(rec, t); },
            [](const plat::print::RecordedText&) { return true; });
        if (opener) say(page, "ends in the heading \"" + opener->text + "\" (row " + std::to_string(opener->row) + ")");
        for (const auto& a : titlesAloneAtFoot(rec, rows, page))
            if (!opener || opener->text != a.title->text || opener->row != a.title->row)
                say(page, "ends its block in the title \"" + a.title->text + "\" (row " + std::to_string(a.title->row) +
                          ", column " + std::to_string(a.title->col) + ") whose first item \"" + a.next->text +
                          "\" opens the next");
        if (const auto apart = addressApartAtFoot(rec, rows, page))
            say(page, "ends in the block of \"" + apart->first->text + "\" (row " + std::to_string(apart->first->row) +
                          ") apart from the title \"" + apart->second->text + "\" it heads on the next");
        // A closing row (a total, a balance) stands with the rows it closes.
        if (const auto closing = closingRowApart(rec, rows, page + 1))
            say(page + 1, "opens with the row \"" + closing->closing->texts.front()->text + "\" (row " +
                              std::to_string(closing->closing->row) + ") closing the rows of page " +
                              std::to_string(page) + " (the last \"" + closing->last->texts.front()->text +
                              "\"), none of them with it");
        if (const auto item = itemClosingApart(rec, rows, page + 1))
            say(page + 1, "opens with the item \"" + item->item->texts.front()->text + "\" (row " +
                              std::to_string(item->item->row) + ") whose formula \"" + item->formula->text +
                              "\" closes items all on page " + std::to_string(page));
        if (const auto* formula = formulaAtFoot(rec, rows, page))
            say(page, "ends in the formula \"" + formula->text + "\" (row " + std::to_string(formula->row) +
                          ") whose result opens the next");
        if (const auto parted = sumPartedAtTop(rec, rows, page + 1))
            say(page + 1, "opens with the row \"" + parted->closing->texts.front()->text + "\" (row " +
                              std::to_string(parted->closing->row) + ") that, with the row \"" +
                              parted->last->texts.front()->text + "\" of page " + std::to_string(page) +
                              ", comes to the total under it");
        for (const auto& [label, line] : blocksPartedAtFoot(rows, page))
            say(page, "parts the block of \"" + label->text + "\" (row " + std::to_string(label->row) +
                          ") from its line \"" + line->text + "\" on the next");
        // A total's caption stays with its figures: no page ends in a row
        // that holds nothing but the caption of a total.
        double lastRow = body.front().row;
        for (const auto& t : body) lastRow = std::max(lastRow, t.row);
        std::vector<const plat::print::RecordedText*> last;
        for (const auto& t : body)
            if (t.row == lastRow) last.push_back(&t);
        for (const auto& label : labelsAloneAtFoot(rec, page))
            say(page, "ends in the caption \"" + label.text + "\" whose rows are on the next (row " +
                          std::to_string(label.row) + ", column " + std::to_string(label.col) + ")");
        if (const auto heads = headsAtFoot(rec, page); !heads.empty()) {
            std::string all;
            for (const auto& h : heads) all += (all.empty() ? "\"" : " \"") + h.text + "\"";
            say(page, "ends in the heads " + all + " whose figures open the next (row " +
                          std::to_string(heads.front().row) + ")");
        }
        if (last.size() == 1 && isTotalCaption(*last.front()))
            say(page, "ends in the total's caption \"" + last.front()->text + "\" without its figures (row " +
                          std::to_string(lastRow) + ")");
    }
    // Every text of the document, as often as the document prints it.
    std::map<std::string, int> printed;
    for (const auto& t : rec.texts) ++printed[t.text];
    for (const auto& [text, n] : wanted)
        if (printed[text] < n)
            faults.push_back("\"" + text + "\" printed " + std::to_string(printed[text]) + " times of " +
                             std::to_string(n));
    return faults;
}

}  // namespace testsupport
