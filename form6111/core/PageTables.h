// The ten pages of form 6111 as tables: every amount group with its line codes
// and rows, its subtotal label, the fixed totals, and page 1's header boxes and
// option marks. Positions are twips of the largest display size (the layout
// size); the display sizes scale them. The pages' windows, their drawn images,
// the totals and the storage all read these tables, so boxes and images line up.
#pragma once

#include <string>
#include <vector>

namespace form6111 {

constexpr int kPageCount = 10;
// The layout page, twips at display size 3.
constexpr int kPageWidth = 13935;
constexpr int kPageHeight = 21000;

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// What a group's label shows.
enum class LabelKind {
    Sum,     // the sum of the group
    Chain,   // the label above plus the sum of the group (page 5)
    None,    // the group has no label
};

struct Box {
    std::string code;  // the form's line code: the key in storage
    int top = 0;
    int left = 0;  // where the box stands apart from its group's column; 0: the group's left
};

struct Group {
    std::string name;     // the control array, e.g. "txtHachMech"
    std::string title;    // the section name drawn on the page
    std::vector<Box> boxes;
    int left = 0, width = 0, height = 0;
    double points = 15.75;
    LabelKind label = LabelKind::Sum;
    std::string labelName;  // e.g. "lblTTLHachMech"
    std::string labelCode;  // e.g. "1000"
    Rect labelRect;
    bool registers = true;  // the label hands its shown text to the totals
    bool tabRule = false;   // a Tab in a box leaves it at once
    bool tabReenters = false;  // ... and enters it again: the box keeps the focus
    bool recalcOnLeave = true;
};

// The place of box `i` of a group.
inline Rect boxRect(const Group& g, size_t i) {
    const Box& b = g.boxes.at(i);
    return {b.left ? b.left : g.left, b.top, g.width, g.height};
}

// A fixed total of a page (a label computed from registered codes), or page 5's
// first line (100), which starts its chain.
struct Total {
    std::string name;
    std::string code;
    std::string title;
    Rect rect;
    bool registers = true;
    int afterGroup = -1;  // drawn after this group (for the page's order)
};

enum class HeaderRule { Normal, Numeric, TZ, Tik, TikMaam, TikNik, KtovetEsek };

struct HeaderBox {
    std::string name;    // "txtShem"
    std::string detail;  // tblDetails column
    std::string title;   // drawn beside the box
    Rect rect;
    std::string font;
    double points = 15.75;
    bool bold = false;
    int maxLength = 0;  // 0: no limit
    bool numericKeys = false;
    HeaderRule rule = HeaderRule::Normal;
    bool rightToLeft = true;
    int align = 0;  // 0 centre, 1 right, 2 left
    bool titleBeside = false;  // the title stands right of the box, on its row
};

struct MarkOption {
    int left = 0, top = 0;
    std::string caption;
};

struct MarkGroup {
    std::string name;    // "lblSugEsek"
    std::string detail;  // "SugEsek"; empty for lblMezoraf (three flags)
    std::string title;
    std::vector<MarkOption> options;
    std::vector<std::string> flagDetails;  // lblMezoraf: one detail per element
};

constexpr int kMarkWidth = 975;
constexpr int kMarkHeight = 255;

struct Page {
    int number = 1;
    std::string title;
    bool rightToLeft = false;
    std::vector<Group> groups;
    std::vector<Total> totals;
    int lastGroup = -1;     // the group whose last box turns the page (-1: none)
    bool names = false;     // shows the report's and the preparer's names
    bool digits = true;     // the file-number digits in the header (pages 2 to 10)
    // Page 1 only.
    std::vector<HeaderBox> header;
    std::vector<MarkGroup> marks;
};

// Pages 1 to 10.
const Page& page(int number);
// Every group box of the ten pages, counted.
int amountBoxCount();

// The file-number digit labels of pages 2 to 10.
Rect digitRect(int i);
// The caption "מס' תיק" of the digit labels: in the free space above them, its
// right end at theirs, clear of every box of the page.
Rect tikCaptionRect();
// The name lines of pages 4, 5 and 10.
Rect shemRect();
Rect mesayeaRect();

// The names of the tblDetails columns, in the order page 1 hands them over.
const std::vector<std::string>& detailColumns();

}  // namespace form6111
