// How a recorded printout runs over its pages, as the reader of the paper
// turns them: every page carries its number "- n -", one after the other; no
// page holds nothing but its number and rules; no page but the last ends in a
// heading whose rows are on the next, nor in a total's caption whose figures
// are on the next; and every text of the document is there.
//
// A heading is what print_layout.h takes for one by its look (larger print,
// underlined, a bold title over a rule across the page), and the texts the
// printouts open a section, a table or a group of rows with although they are
// printed like their rows (`openers`, whole texts or their beginnings).
#pragma once

#include <algorithm>
#include <map>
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
