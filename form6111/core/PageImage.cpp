#include "form6111/core/PageImage.h"

#include <algorithm>
#include <cmath>

#include "form6111/core/Report.h"
#include "form6111/core/cRes.h"
#include "form6111/core/mdlFemtar.h"
#include "lib/PrintJob.h"
#include "platform/print/qt_printer.h"
#include "platform/print/recording.h"

namespace form6111 {
namespace {

constexpr unsigned kInk = 0x404040;
// The width of the box an option's "X" stands in, at the right end of its place.
constexpr int kMarkBox = 260;
// How much higher than the middle of its place a name is printed, in layout twips.
constexpr int kNameRaise = 30;
constexpr unsigned kBoxInk = 0x9090A0;
constexpr unsigned kValueInk = 0x0000C0;  // the boxes' dark blue
constexpr unsigned kTotalInk = 0xC00000;  // the labels' dark red

struct Painter {
    double s;
    std::vector<DrawItem> items;
    void text(Rect r, std::string t, double pts, int align = 0, bool bold = false, unsigned c = kInk) {
        items.push_back({DrawItem::Text, cRes::placeAt(r, s), std::move(t), std::round(pts * s * 100) / 100, bold, align, c, true});
    }
    void frame(Rect r, unsigned c = kBoxInk) { items.push_back({DrawItem::Frame, cRes::placeAt(r, s), {}, 0, false, 0, c}); }
    void rule(Rect r, unsigned c = kBoxInk) { items.push_back({DrawItem::Rule, cRes::placeAt(r, s), {}, 0, false, 0, c}); }
};

// The room above a header box for its title, however narrow the box.
constexpr int kNarrowTitle = 600;
// What a rule keeps from a text or a frame it passes, in layout twips: three
// pixels at the smallest display size.
constexpr int kClear = 90;

// The frame of file-number digit i: narrower than its label, centred on it,
// so that the frames of neighbouring digits stand apart.
Rect digitFrame(int i) {
    constexpr int kWidth = 300;
    const Rect d = digitRect(i);
    return {d.left + (d.width - kWidth) / 2, d.top, kWidth, d.height};
}

// The band of the page the file number's caption and digits take, rules kept off.
bool inDigitBand(const Page& pg, int y) {
    if (!pg.digits) return false;
    return y >= tikCaptionRect().top - kClear && y <= digitRect(0).top + digitRect(0).height + kClear;
}

// The code of a line stands right of its box; the space further right, where
// the printed form has the line's text, is left as a rule, and so is the
// space on the box's left. A total's row has its title on the right instead,
// which no rule runs under; the rule on the left stays off the file number.
void line(Painter& p, const Page& pg, int left, int width, int top, int height, const std::string& code, bool isTotal) {
    p.frame({left, top, width, height}, isTotal ? kTotalInk : kBoxInk);
    p.text({left + width + 120, top, 900, height}, code, 11, 1, isTotal, isTotal ? kTotalInk : kInk);
    const int y = top + height - 30;
    if (!isTotal) p.rule({left + width + 1100, y, kPageWidth - 600 - (left + width + 1100), 0});
    if (!inDigitBand(pg, y)) p.rule({600, y, std::max(0, left - 600 - 150), 0});
}

// Page 1's option marks. A row of marks reads from the right: a group's
// heading, its colon beside the group's first box, then each option's box
// with its caption to its left. The stretch between two boxes of a row holds
// the caption of the box on its right and, when the box on its left starts a
// group, that group's heading; the two share it.
void markTexts(Painter& p, const std::vector<MarkGroup>& marks) {
    constexpr int kBox = kMarkBox, kGap = 90, kLeftEdge = 600, kRightEdge = kPageWidth - 600;
    struct Mark {
        const MarkOption* option;
        const MarkGroup* group;  // the group it starts, or null
        int boxLeft() const { return option->left + kMarkWidth - kBox; }
        int boxRight() const { return option->left + kMarkWidth; }
    };
    std::vector<Mark> all;
    for (const auto& m : marks)
        for (const auto& o : m.options) all.push_back({&o, &o == &m.options.front() ? &m : nullptr});
    auto sameRow = [](const Mark& a, const Mark& b) { return std::abs(a.option->top - b.option->top) < kMarkHeight; };
    for (const Mark& m : all) {
        const int top = m.option->top;
        // A little higher than the mark it holds, so that the "X" stands clear of it.
        p.frame({m.boxLeft(), top - 45, kBox, kMarkHeight + 90});
        // The nearest boxes on either side in the row.
        const Mark* left = nullptr;
        const Mark* right = nullptr;
        for (const Mark& o : all) {
            if (&o == &m || !sameRow(o, m)) continue;
            if (o.boxRight() <= m.boxLeft() && (!left || o.boxRight() > left->boxRight())) left = &o;
            if (o.boxLeft() >= m.boxRight() && (!right || o.boxLeft() < right->boxLeft())) right = &o;
        }
        // The caption: from the box leftwards, to the middle of the stretch
        // when the box on the left starts a group.
        const int stretchLeft = left ? left->boxRight() + kGap : kLeftEdge;
        const int captionRight = m.boxLeft() - kGap;
        const int captionLeft = left && left->group ? (stretchLeft + captionRight) / 2 + kGap / 2 : stretchLeft;
        p.text({captionLeft, top, captionRight - captionLeft, kMarkHeight}, m.option->caption, 9, 0);
        if (m.group) {
            // The heading: from the box rightwards, to the middle of the stretch
            // when a box stands on the right.
            const int headingLeft = m.boxRight() + kGap;
            const int end = right ? right->boxLeft() - kGap : kRightEdge;
            const int headingRight = right ? (headingLeft + end) / 2 - kGap / 2 : end;
            p.text({headingLeft, top - 20, headingRight - headingLeft, kMarkHeight + 40}, m.group->title + ":", 10, 1, true);
        }
    }
}

// A value in the face and colour of the box or label that shows it.
DrawItem valueItem(Rect r, const std::string& t, double pts, int align, bool bold, unsigned c, double scale,
                   bool rtl = false, const std::string& face = "Arial", bool framed = false) {
    return {DrawItem::Text, cRes::placeAt(r, scale), t, std::round(pts * scale * 100) / 100, bold, align, c, rtl, face, framed};
}

// A text box of page 1 with its text.
DrawItem headerItem(const HeaderBox& h, const std::string& t, double scale) {
    return valueItem(h.rect, t, h.points, h.align == 1 ? 0 : h.align == 2 ? 1 : 2, h.bold, kValueInk, scale,
                     h.rightToLeft, h.font, true);
}

// The name or the preparer's name where a page repeats it: a little above the
// middle of its place, its letters' tails clear of the line under it.
DrawItem nameItem(Rect r, const std::string& t, double scale) {
    return valueItem({r.left, r.top - kNameRaise, r.width, r.height}, t, 12, 2, false, kValueInk, scale, true, "David");
}

// Where a text stands on the printed page: its size and lines, and the place
// of each line (column from the left, row of its top).
struct PlacedText {
    lib::BoxFit fit;
    std::vector<std::pair<double, double>> at;
};

// A text inside its place, clear of the frame drawn round it by 1.8 points:
// in its size, or smaller, or over more lines inside the place, as the family
// fits a text to its place. Sets the surface's font to the text's.
PlacedText placeText(const DrawItem& it, plat::print::Surface& out) {
    const double x = it.rect.left / 120.0, y = it.rect.top / 240.0;
    const double w = it.rect.width / 120.0, h = it.rect.height / 240.0;
    plat::print::Font f;
    f.name = it.face;
    f.size = it.points;
    f.bold = it.bold;
    f.colour = it.colour;
    out.setFont(f);
    constexpr double kInset = 0.3;  // columns
    const double room = w - 2 * kInset;
    // In its frame it keeps a point and a half clear above and below as
    // well: printed smaller where its ink would come closer.
    constexpr double kClear = 1.5 / 12;  // rows
    while (it.framed && out.fontSize() - 0.25 >= plat::print::kSmallestPrint) {
        const auto ink = out.textInk(it.text);
        if (ink.bottom - ink.top <= h - 2 * kClear) break;
        out.setFontSize(out.fontSize() - 0.25);
    }
    PlacedText p;
    p.fit = lib::fitInBox(out, it.text, room, it.framed ? h - 2 * kClear : h);
    out.setFontSize(p.fit.size);
    const double pitch = lib::LineRows(p.fit.size);
    const size_t n = p.fit.lines.size();
    for (size_t i = 0; i < n; ++i) {
        const std::string& line = p.fit.lines[i];
        const double tw = out.textWidth(line);
        const double col = it.align == 1 ? x + kInset : it.align == 2 ? x + (w - tw) / 2 : x + w - kInset - tw;
        // In the middle of its place's height, as the screen shows it: a line
        // is about 1.15 of its size high, and a row is 12 points. A value in
        // its frame has its ink in the middle, clear of the frame above and
        // below it. Lines of one text stand one under the other, together in
        // the middle.
        double top = y + (h - static_cast<double>(n) * pitch) / 2 + static_cast<double>(i) * pitch;
        if (it.framed && n == 1) {
            const auto ink = out.textInk(line);
            top = y + (h - (ink.bottom - ink.top)) / 2 - ink.top;
        }
        p.at.emplace_back(col, top);
    }
    return p;
}

// Whether the text prints whole inside the place of the item.
bool fitsItsPlace(const DrawItem& it) {
    // Measured as the PDF printer sets it.
    const auto [w, h] = plat::print::pdfPageCells();
    plat::print::RecordingSurface paper(std::make_shared<plat::print::Recording>(), w, h, plat::print::paperTextWidth,
                                        [](const plat::print::Font& f, std::string_view text) {
                                            const plat::print::PaperText t = plat::print::paperText(f, text);
                                            return plat::print::Surface::Ink{t.inkTop, t.inkBottom};
                                        });
    return placeText(it, paper).fit.whole;
}

}  // namespace

bool printsWhole(const std::string& box, const std::string& text) {
    const auto fitsBox = [&](const std::string& name) {
        for (const auto& h : page(1).header)
            if (h.name == name) return fitsItsPlace(headerItem(h, text, kPrintScale));
        return true;
    };
    if (!fitsBox(box)) return false;
    // The business address is taken as the other address while that is empty;
    // the name and the preparer's name are repeated by the pages that end the report.
    if (box == "txtKtovetEsek") return fitsBox("txtKtovetChesh");
    if (box == "txtShem") return fitsItsPlace(nameItem(shemRect(), text, kPrintScale));
    if (box == "txtShemMesayea") return fitsItsPlace(nameItem(mesayeaRect(), text, kPrintScale));
    return true;
}

Rect pageRect(double scale) { return cRes::placeAt({0, 0, kPageWidth, kPageHeight}, scale); }

std::vector<DrawItem> pageImage(int n, double scale) {
    const Page& pg = page(n);
    Painter p{scale, {}};
    p.frame({300, 300, kPageWidth - 600, kPageHeight - 600}, kInk);
    p.text({7000, 340, 6500, 400}, "טופס 6111 - " + pg.title, 14, 0, true);
    p.text({600, 340, 3000, 400}, "עמוד " + std::to_string(n) + " מתוך 10", 11, 1);
    if (pg.digits) {
        p.text(tikCaptionRect(), "מס' תיק", 11, 0);
        for (int i = 0; i < 9; ++i) p.frame(digitFrame(i));
    }
    for (const auto& h : pg.header) {
        p.frame(h.rect);
        if (h.titleBeside) {
            p.text({h.rect.left + h.rect.width + 90, h.rect.top, 1400, h.rect.height}, h.title, 9, 1);
            continue;
        }
        // A title wider than a narrow box reaches left over the box's start. It
        // stands in the middle of the space between its box and the row above.
        const int width = std::max(h.rect.width, kNarrowTitle);
        p.text({h.rect.left + h.rect.width - width, h.rect.top - 310, width, 250}, h.title, 9, 0);
    }
    markTexts(p, pg.marks);
    for (size_t gi = 0; gi < pg.groups.size(); ++gi) {
        const Group& g = pg.groups[gi];
        const int titleLeft = g.left + g.width + 1100, titleWidth = kPageWidth - 600 - titleLeft;
        if (!g.boxes.empty()) p.text({titleLeft, g.boxes.front().top - 330, titleWidth, 300}, g.title, 11, 0, true);
        for (size_t i = 0; i < g.boxes.size(); ++i) {
            const Rect r = boxRect(g, i);
            line(p, pg, r.left, r.width, r.top, r.height, g.boxes[i].code, false);
        }
        if (g.label != LabelKind::None) {
            const Rect& r = g.labelRect;
            line(p, pg, r.left, r.width, r.top, r.height, g.labelCode, true);
            p.text({r.left + r.width + 1100, r.top, kPageWidth - 600 - (r.left + r.width + 1100), r.height}, "סה\"כ", 11, 0, true, kTotalInk);
        }
    }
    for (const auto& t : pg.totals) {
        line(p, pg, t.rect.left, t.rect.width, t.rect.top, t.rect.height, t.code, true);
        p.text({t.rect.left + t.rect.width + 1100, t.rect.top, kPageWidth - 600 - (t.rect.left + t.rect.width + 1100), t.rect.height},
               t.title, 11, 0, true, kTotalInk);
    }
    if (pg.names) {
        p.text({shemRect().left + shemRect().width + 100, shemRect().top, 2500, 375}, "שם", 10, 1);
        p.text({mesayeaRect().left + mesayeaRect().width + 100, mesayeaRect().top, 2500, 375}, "שם המסייע", 10, 1);
        // The line the name stands on, clear of its letters.
        p.rule({shemRect().left, shemRect().top + shemRect().height + kClear, shemRect().width, 0});
        p.rule({mesayeaRect().left, mesayeaRect().top + mesayeaRect().height + kClear, mesayeaRect().width, 0});
    }
    return p.items;
}

std::vector<DrawItem> pageWithValues(const Report& report, int n, double scale) {
    std::vector<DrawItem> items = pageImage(n, scale);
    const PageState& s = report.page(n);
    const Page& pg = *s.spec;
    // A value in the face and colour of the box or label that shows it.
    auto value = [&](Rect r, const std::string& t, double pts, int align, bool bold, unsigned c, bool rtl = false,
                     const std::string& face = "Arial", bool framed = false) {
        if (!t.empty()) items.push_back(valueItem(r, t, pts, align, bold, c, scale, rtl, face, framed));
    };
    auto amount = [&](Rect r, const std::string& t, double pts, unsigned c) {
        value(r, t, pts, 0, false, c, false, "Arial", true);
    };
    for (size_t g = 0; g < pg.groups.size(); ++g) {
        const Group& gr = pg.groups[g];
        for (size_t i = 0; i < gr.boxes.size(); ++i)
            amount(boxRect(gr, i), s.boxes[g][i], gr.points, kValueInk);
        if (gr.label != LabelKind::None) amount(gr.labelRect, report.label(n, gr.labelName), gr.points, kTotalInk);
    }
    for (const auto& t : pg.totals) amount(t.rect, report.label(n, t.name), 15.75, kTotalInk);
    for (const auto& h : pg.header)
        if (!report.text(h.name).empty()) items.push_back(headerItem(h, report.text(h.name), scale));
    for (const auto& m : pg.marks) {
        for (size_t i = 0; i < m.options.size(); ++i) {
            const bool on = m.flagDetails.empty() ? report.mark(m.name) == int(i) : report.flag(int(i));
            // In the middle of the mark's box, at the right end of its place.
            if (on)
                value({m.options[i].left + kMarkWidth - kMarkBox, m.options[i].top, kMarkBox, kMarkHeight}, "X", 12, 2,
                      true, kValueInk);
        }
    }
    if (pg.digits) {
        const auto d = ShowDigits(s.tik);
        for (int i = 0; i < 9; ++i) value(digitRect(i), d[size_t(i)], 18, 2, false, kValueInk, false, "Miriam Fixed");
    }
    if (pg.names) {
        if (!s.shem.empty()) items.push_back(nameItem(shemRect(), s.shem, scale));
        if (!s.mesayea.empty()) items.push_back(nameItem(mesayeaRect(), s.mesayea, scale));
    }
    return items;
}

double printScale(const plat::print::Surface& out) {
    const double width = out.scaleWidth() * 120 / kPageWidth, height = out.scaleHeight() * 240 / kPageHeight;
    return std::min({kPrintScale, width, height});
}

void PrintPage(const Report& report, int n, plat::print::Surface& out) {
    // The surface counts columns of 120 twips and rows of 240 twips from the
    // left and the top.
    out.setRightToLeft(false);
    for (const auto& it : pageWithValues(report, n, printScale(out))) {
        const double x = it.rect.left / 120.0, y = it.rect.top / 240.0;
        const double w = it.rect.width / 120.0, h = it.rect.height / 240.0;
        switch (it.kind) {
        case DrawItem::Frame:
            out.line(x, y, x + w, y, 1);
            out.line(x + w, y, x + w, y + h, 1);
            out.line(x + w, y + h, x, y + h, 1);
            out.line(x, y + h, x, y, 1);
            break;
        case DrawItem::Rule: out.line(x, y, x + w, y + h, 1); break;
        case DrawItem::Text: {
            // In the face and colour the page shows it in, inside its place.
            const PlacedText placed = placeText(it, out);
            for (size_t i = 0; i < placed.fit.lines.size(); ++i) {
                const std::string& line = placed.fit.lines[i];
                const auto [col, top] = placed.at[i];
                if (it.rightToLeft) {
                    // Laid out right to left, placed by its right end from the right edge.
                    out.setRightToLeft(true);
                    out.printText(out.scaleWidth() - (col + out.textWidth(line)), top, line);
                    out.setRightToLeft(false);
                } else {
                    out.printText(col, top, line);
                }
            }
            break;
        }
        }
    }
    out.endDoc();
}

}  // namespace form6111
