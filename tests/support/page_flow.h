// How a recorded printout runs over its pages, as the reader of the paper
// turns them: every page carries its number "- n -", one after the other; no
// page holds nothing but its number and rules; no page but the last ends in a
// heading whose rows are on the next, nor in a caption left alone with the
// rows it introduces on the next (found by its shape, captionAloneAtFoot), nor
// in a total's caption whose figures are on the next; and every text of the
// document is there.
//
// A heading is what print_layout.h takes for one by its look (larger print,
// underlined, a bold title over a rule across the page), and the texts the
// printouts open a section, a table or a group of rows with although they are
// printed like their rows (`openers`, whole texts or their beginnings).
#pragma once

#include <algorithm>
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

// A caption that introduces rows, left alone at the foot of `page` with its
// rows on the next page: by its shape on paper, whatever its words.
// - It is the last text of the page's last row, in the body's print (not a
//   heading, not a note in smaller print), with a word in it, and nothing
//   is printed after it on its row: no figure, no answer, not even an empty
//   cell of a value; nor does it hold its own value after a colon
//   ("address: ...").
// - It stands alone in its half of the row: the pages set two blocks side by
//   side with the second from column 45 on, so a caption there may have the
//   first block's row beside it; one further right has nothing before it.
// - It begins a text: the line above it at its column had room for its
//   first word (else it is the end of a text broken over lines).
// - The next page's first row in that half begins with what it introduces:
//   a text set in under it (a column or more further in), a text at its
//   column whose row carries the figures (amounts, rates, dates, codes) the
//   caption lacks, or, after a caption that ends in a colon, a text at its
//   column that does not end in a colon too (a caption of its own). A
//   heading there opens something else.
// The texts' widths are the paper's (the recording must be made on paper,
// recordOnPaper). None where the page goes on otherwise.
inline std::optional<plat::print::RecordedText> captionAloneAtFoot(const plat::print::Recording& rec, int page) {
    constexpr double kSecondBlock = 45, kSetIn = 1, kSame = 0.01;
    // The columns a line keeps clear of the next text of its row, and the
    // column the texts of a row end at.
    constexpr double kGap = 2, kRowEnd = 90;
    static const std::regex word("([A-Za-z]|\xD7[\x90-\xAA]){2}");
    // A figure: an amount, a rate, a date or a code and its amount, in digits and signs alone.
    static const std::regex figure(R"([-+,.%:/() ]*[0-9][-+,.%:/() 0-9]*)");
    // A note's mark, "(1)", is no figure.
    static const std::regex noteMark(R"(\(\d+\))");
    const auto bodyOf = [&](int pg) {
        std::vector<plat::print::RecordedText> body;
        for (const auto& t : rec.onPage(pg))
            if (pageNumberOf(t.text) == 0) body.push_back(t);
        return body;
    };
    const auto filled = [](const plat::print::RecordedText& t) { return !blankText(t.text); };
    const auto same = [&](double a, double b) { return std::abs(a - b) < kSame; };
    const auto trimmed = [](std::string s) {
        s.erase(s.find_last_not_of(' ') + 1);
        s.erase(0, s.find_first_not_of(' '));
        return s;
    };
    const auto colon = [&](const std::string& s) { return !trimmed(s).empty() && trimmed(s).back() == ':'; };
    const auto body = bodyOf(page);
    const plat::print::RecordedText* last = nullptr;
    for (const auto& t : body)
        if (filled(t) && (!last || t.row > last->row || (same(t.row, last->row) && t.col > last->col))) last = &t;
    if (!last || last->size != 10 || last->underline || isHeading(rec, *last) ||
        !std::regex_search(last->text, word) || trimmed(last->text).find(':') < trimmed(last->text).size() - 1)
        return std::nullopt;
    const plat::print::RecordedText caption = *last;
    const double from = caption.col >= kSecondBlock ? kSecondBlock : 0;
    for (const auto& t : body)
        if (&t != last && same(t.row, caption.row) && t.col >= from - kSame &&
            (t.col > caption.col - kSame || filled(t)))
            return std::nullopt;
    // The line above at its column, and where that line's room ends.
    for (const auto& above : body) {
        if (!filled(above) || !same(above.row, caption.row - 1) || !same(above.col, caption.col)) continue;
        double end = kRowEnd;
        for (const auto& t : body)
            if (filled(t) && same(t.row, above.row) && t.col > above.col + kSame) end = std::min(end, t.col - kGap);
        const std::string text = trimmed(caption.text);
        const std::string joined = trimmed(above.text) + " " + text.substr(0, text.find(' '));
        if (above.col + plat::print::paperTextWidth(fontOf(above), joined) > end) return std::nullopt;
    }
    // The next page's first row that has texts in the caption's half, and
    // the first of them. Its figures are those of the whole row, but a
    // caption of the second block has only that block's.
    const auto inHalf = [&](const plat::print::RecordedText& t) {
        return caption.col >= kSecondBlock ? t.col >= kSecondBlock - kSame : t.col < kSecondBlock - kSame;
    };
    const auto next = bodyOf(page + 1);
    const plat::print::RecordedText* first = nullptr;
    for (const auto& t : next)
        if (filled(t) && inHalf(t) && (!first || t.row < first->row - kSame || (same(t.row, first->row) && t.col < first->col)))
            first = &t;
    if (!first || isHeading(rec, *first) || first->col < caption.col - kSame) return std::nullopt;
    if (first->col >= caption.col + kSetIn - kSame) return caption;
    if (first->col > caption.col + kSame) return std::nullopt;
    const bool figures = std::any_of(next.begin(), next.end(), [&](const plat::print::RecordedText& t) {
        return same(t.row, first->row) && t.col > first->col && (caption.col < kSecondBlock || inHalf(t)) &&
               std::regex_match(t.text, figure) && !std::regex_match(t.text, noteMark);
    });
    if (figures || (colon(caption.text) && !colon(first->text))) return caption;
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
        if (page == rec.pages()) continue;
        // The last text that opens rows has a row under it on its page.
        const auto* opener = endsIn(
            body, [&](const plat::print::RecordedText& t) { return opensRows(rec, t); },
            [](const plat::print::RecordedText&) { return true; });
        if (opener) say(page, "ends in the heading \"" + opener->text + "\" (row " + std::to_string(opener->row) + ")");
        // A total's caption stays with its figures: no page ends in a row
        // that holds nothing but the caption of a total.
        double lastRow = body.front().row;
        for (const auto& t : body) lastRow = std::max(lastRow, t.row);
        std::vector<const plat::print::RecordedText*> last;
        for (const auto& t : body)
            if (t.row == lastRow) last.push_back(&t);
        if (const auto caption = captionAloneAtFoot(rec, page))
            say(page, "ends in the caption \"" + caption->text + "\" whose rows are on the next (row " +
                          std::to_string(caption->row) + ")");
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
