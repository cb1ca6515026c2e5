// The picture of a form page, drawn from its table: the sheet, the page's
// title, every box's frame with its line code beside it, the group and total
// codes, the section names and page 1's option captions. The official line
// texts are not shown. The same items serve the screen and the printer, so the
// picture and the boxes always line up.
#pragma once

#include <string>
#include <vector>

#include "form6111/core/PageTables.h"
#include "platform/print/printer.h"

namespace form6111 {

class Report;

struct DrawItem {
    enum Kind { Text, Frame, Rule } kind = Text;
    Rect rect;  // twips at the scale asked for
    std::string text;
    double points = 10;
    bool bold = false;
    int align = 0;  // 0 right, 1 left, 2 centre
    unsigned colour = 0x000000;
    // Laid out with a right-to-left base direction: a Hebrew caption's colon
    // or bracket at its end stands on its left.
    bool rightToLeft = false;
    // The face, as the page's boxes and labels name it.
    std::string face = "Arial";
    // The place is the frame drawn round the text (an amount's box or label):
    // printed, the text's ink stands in the middle of it.
    bool framed = false;
};

// The picture of a page at a scale (0.5, 0.75, 1).
std::vector<DrawItem> pageImage(int page, double scale);
// The page's size in twips at a scale.
Rect pageRect(double scale);

// Everything a page shows with its values: the picture, then every box's text
// and every label's text at their places.
std::vector<DrawItem> pageWithValues(const Report& report, int page, double scale);

// The scale pages are printed at (display size 2).
inline constexpr double kPrintScale = 0.75;
// The scale a page is printed at on the paper of the job: kPrintScale where
// the paper's printable area holds the page at it (A4), else as much smaller
// as it needs to hold the page whole (Letter paper is shorter than A4).
double printScale(const plat::print::Surface& out);
// Whether a text prints whole inside the place of page 1's text box of that
// name (and wherever else its text is printed: the business address as the
// other address, the name and the preparer's name on the pages that repeat
// them), at the smallest print and over the lines the place holds where need
// be. A box takes no more than that.
bool printsWhole(const std::string& box, const std::string& text);
// Prints one page of the report as one document on the surface (ended here).
// Every text stands inside its place: in its size, smaller, or over more lines.
void PrintPage(const Report& report, int page, plat::print::Surface& surface);

}  // namespace form6111
