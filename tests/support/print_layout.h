// Where the texts of a recorded printout stand on paper, and what the reader
// of the paper would find wrong with them: a text that runs off the page or
// into its side margins, one drawn smaller than 6 points, one that a rule
// crosses or comes within a point of, two texts that run into each other or
// come within a point of each other (on one line, within a quarter of a
// column), a heading left as the last thing on a page, its table on the
// next, and a page that holds nothing but its number.
//
// A text's box is its advance on the PDF printer's paper (the width the print
// surface measures, without the blanks at its ends) from the column it was
// printed at, by the rows its ink takes below the top of its line. The
// recording must have been made with the paper's measure (paperTextWidth) and
// the PDF page's size, as recordOnPaper() opens jobs; the test needs a
// QGuiApplication.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/print/qt_printer.h"
#include "platform/print/recording.h"

namespace testsupport {

// Jobs recorded on the PDF printer's page with its measure of texts and their
// ink; on the page of another paper (its cells, paperPageCells) where given.
inline std::unique_ptr<plat::print::RecordingJobs> recordOnPaper(
    std::pair<double, double> page = plat::print::pdfPageCells()) {
    const auto [w, h] = page;
    return std::make_unique<plat::print::RecordingJobs>(
        w, h, plat::print::paperTextWidth, [](const plat::print::Font& f, std::string_view text) {
            const plat::print::PaperText p = plat::print::paperText(f, text);
            return plat::print::Surface::Ink{p.inkTop, p.inkBottom};
        });
}

struct TextBox {
    double left = 0, right = 0, top = 0, bottom = 0;  // columns from the left, rows from the top
    bool inked = false;
};

inline plat::print::Font fontOf(const plat::print::RecordedText& t) {
    plat::print::Font f;
    f.name = t.fontName;
    f.size = t.size;
    f.bold = t.bold;
    f.italic = t.italic;
    f.underline = t.underline;
    return f;
}

inline TextBox textBox(const plat::print::RecordedText& t, double scaleWidth) {
    TextBox b;
    const auto first = t.text.find_first_not_of(' ');
    if (first == std::string::npos) return b;
    const auto last = t.text.find_last_not_of(' ');
    const plat::print::Font f = fontOf(t);
    const double whole = plat::print::paperTextWidth(f, t.text);
    const double lead = plat::print::paperTextWidth(f, t.text.substr(0, first));
    const double trail = plat::print::paperTextWidth(f, t.text.substr(last + 1));
    const plat::print::PaperText ink = plat::print::paperText(f, t.text.substr(first, last - first + 1));
    // Right to left, the blanks that begin the text stand at its right.
    if (t.rightToLeft) {
        b.right = scaleWidth - t.col - lead;
        b.left = scaleWidth - t.col - whole + trail;
    } else {
        b.left = t.col + lead;
        b.right = t.col + whole - trail;
    }
    b.top = t.row + ink.inkTop;
    b.bottom = t.row + ink.inkBottom;
    b.inked = b.bottom > b.top;
    return b;
}

// A heading: a text larger than the body's 10 points, or underlined (a
// table's head), or bold words with a rule across the page under them on
// the next row (a section's title; a total's figures over a short sum rule
// are not one).
inline bool isHeading(const plat::print::Recording& rec, const plat::print::RecordedText& t) {
    if (t.size >= 11 || t.underline) return true;
    if (!t.bold || !std::regex_search(t.text, std::regex("[A-Za-z]|\xD7[\x90-\xAA]"))) return false;
    // A title stands alone on its row; a table row's caption has its figures
    // beside it, or the table's columns' rules cross its row.
    const auto row = rec.onPage(t.page);
    if (std::any_of(row.begin(), row.end(), [&](const plat::print::RecordedText& o) {
            return o.row == t.row && !o.bold && o.text.find_first_not_of(' ') != std::string::npos;
        }))
        return false;
    if (std::any_of(rec.lines.begin(), rec.lines.end(), [&](const plat::print::RecordedLine& l) {
            return l.page == t.page && l.x1 == l.x2 && std::min(l.y1, l.y2) <= t.row + 0.5 &&
                   std::max(l.y1, l.y2) >= t.row + 0.5;
        }))
        return false;
    return std::any_of(rec.lines.begin(), rec.lines.end(), [&](const plat::print::RecordedLine& l) {
        return l.page == t.page && l.y1 == l.y2 && std::abs(l.x2 - l.x1) >= 40 && l.y1 > t.row + 0.5 &&
               l.y1 < t.row + 1.6;
    });
}

// The last text of a page's texts that opens rows (`opens`) when no row of
// the page stands under it (a text that `isRow` counts): the page ends in it.
// None when the page goes on under its last opener, or has none.
template <class Opens, class IsRow>
const plat::print::RecordedText* endsIn(const std::vector<plat::print::RecordedText>& texts, const Opens& opens,
                                        const IsRow& isRow) {
    const plat::print::RecordedText* opener = nullptr;
    for (const auto& t : texts)
        if (opens(t) && (!opener || t.row >= opener->row)) opener = &t;
    if (!opener) return nullptr;
    const bool followed = std::any_of(texts.begin(), texts.end(), [&](const plat::print::RecordedText& t) {
        return t.row > opener->row + 1e-6 && !opens(t) && isRow(t);
    });
    return followed ? nullptr : opener;
}

// The blank a text keeps from the next text of its line, in columns.
constexpr double kClearOfNeighbour = 0.25;
// A point in columns (120 twips, 6 points) and in rows (240 twips, 12
// points): the least blank between two texts, or a text and a rule, that the
// eye sees as a blank on paper.
constexpr double kPointCols = 1.0 / 6;
constexpr double kPointRows = 1.0 / 12;
// The smallest print a reader of the paper can read, in points.
constexpr double kSmallestPrint = 6;
// The side margins of a page, in columns (about 7 mm inside the printable
// area): the printouts' rules run from column 5 to 90 of the page's 94.5, and
// no text starts or ends closer to the paper's edge than this.
constexpr double kSideMargin = 3.5;

// A note's mark, "(1)", printed smaller than the text it stands against:
// it belongs to that text and is set close to it on purpose.
inline bool isNoteMark(const plat::print::RecordedText& mark, const plat::print::RecordedText& beside) {
    static const std::regex note(R"(\(\d+\))");
    return mark.size < beside.size && std::regex_match(mark.text, note);
}

// The faults of the recorded printout, one line each ("page 2: ..."); none when
// it reads well. `tolerance` in cells: closer than that is still clear.
inline std::vector<std::string> printLayoutFaults(const plat::print::Recording& rec, double scaleWidth,
                                                  double scaleHeight, double tolerance = 0.02) {
    std::vector<std::string> faults;
    const auto say = [&](int page, const std::string& what) {
        faults.push_back("page " + std::to_string(page) + ": " + what);
    };
    const auto quote = [](const plat::print::RecordedText& t) {
        std::ostringstream s;
        s << '"' << t.text << "\" (row " << t.row << ", column " << t.col << ", " << t.size << " pt)";
        return s.str();
    };
    const std::regex foot(R"(- \d+ -)");
    for (int page = 1; page <= rec.pages(); ++page) {
        const auto texts = rec.onPage(page);
        std::vector<TextBox> boxes;
        for (const auto& t : texts) boxes.push_back(textBox(t, scaleWidth));
        for (size_t i = 0; i < texts.size(); ++i) {
            const TextBox& a = boxes[i];
            if (!a.inked) continue;
            if (texts[i].size < kSmallestPrint - 1e-9)
                say(page, quote(texts[i]) + " is drawn below " + std::to_string(int(kSmallestPrint)) + " pt");
            if (a.left < -tolerance || a.right > scaleWidth + tolerance || a.top < -tolerance ||
                a.bottom > scaleHeight + tolerance)
                say(page, quote(texts[i]) + " leaves the page");
            else if (a.left < kSideMargin - tolerance || a.right > scaleWidth - kSideMargin + tolerance)
                say(page, quote(texts[i]) + " runs into the side margin");
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const TextBox& b = boxes[j];
                if (!b.inked) continue;
                // The blank between the two, across and down (below 0 where they overlap).
                const double across = std::max(a.left, b.left) - std::min(a.right, b.right);
                const double down = std::max(a.top, b.top) - std::min(a.bottom, b.bottom);
                if (across < -tolerance && down < -tolerance)
                    say(page, quote(texts[i]) + " runs into " + quote(texts[j]));
                else if (down < -tolerance && across < kClearOfNeighbour - tolerance &&
                         !isNoteMark(texts[i], texts[j]) && !isNoteMark(texts[j], texts[i]))
                    say(page, quote(texts[i]) + " touches " + quote(texts[j]));
                else if (across < kPointCols - tolerance && down < kPointRows - tolerance &&
                         !isNoteMark(texts[i], texts[j]) && !isNoteMark(texts[j], texts[i]))
                    say(page, quote(texts[i]) + " touches " + quote(texts[j]));
            }
            for (const auto& l : rec.lines) {
                if (l.page != page || (l.x1 != l.x2 && l.y1 != l.y2)) continue;
                const double w = std::max(l.width, 1) / 300.0 * 12 / 2;  // half the pen, in columns
                const double h = std::max(l.width, 1) / 300.0 * 6 / 2;   // and in rows
                // The rule's ink, and the text's ink with a point of blank round it.
                const double lx1 = std::min(l.x1, l.x2) - (l.x1 == l.x2 ? w : 0);
                const double lx2 = std::max(l.x1, l.x2) + (l.x1 == l.x2 ? w : 0);
                const double ly1 = std::min(l.y1, l.y2) - (l.y1 == l.y2 ? h : 0);
                const double ly2 = std::max(l.y1, l.y2) + (l.y1 == l.y2 ? h : 0);
                const bool crosses = std::min(lx2, a.right) - std::max(lx1, a.left) > tolerance &&
                                     std::min(ly2, a.bottom) - std::max(ly1, a.top) > tolerance;
                const bool near = std::min(lx2, a.right + kPointCols) - std::max(lx1, a.left - kPointCols) >
                                      tolerance &&
                                  std::min(ly2, a.bottom + kPointRows) - std::max(ly1, a.top - kPointRows) > tolerance;
                if (crosses || near) {
                    std::ostringstream s;
                    s << quote(texts[i]) << (crosses ? " is crossed by the rule (" : " touches the rule (") << l.x1
                      << ", " << l.y1 << ") - (" << l.x2 << ", " << l.y2 << ")";
                    say(page, s.str());
                }
            }
        }
        const bool numberOnly = std::all_of(texts.begin(), texts.end(), [&](const plat::print::RecordedText& t) {
            return std::regex_match(t.text, foot) || t.text.find_first_not_of(' ') == std::string::npos;
        });
        if (numberOnly) say(page, "the page holds nothing but its number");
        if (page == rec.pages()) continue;
        // The last heading of a page must have something under it there.
        const auto* heading = endsIn(
            texts, [&](const plat::print::RecordedText& t) { return isHeading(rec, t); },
            [&](const plat::print::RecordedText& t) { return !std::regex_match(t.text, foot); });
        if (heading) say(page, "the heading " + quote(*heading) + " is the last thing on the page");
    }
    return faults;
}

// The faults as one message for a test's failure.
inline std::string joined(const std::vector<std::string>& faults) {
    std::string s;
    for (const auto& f : faults) s += f + "\n";
    return s;
}

}  // namespace testsupport
