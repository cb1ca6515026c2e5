// The placing of a result page's controls, worked out without any window: a
// list of steps on named controls in twips. The window layer carries the steps
// out on the loaded form, in order; tests read them (finalState).
//
// Control names are those of the forms: a label is named as on the form
// ("sP1_SHEVAH"), an element of a control array "lblPct(3)" (element()).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lib {

// One step of placing a form's controls. A step sets what it holds and keeps
// the rest of the control as the form has it.
struct LabelOp {
    std::string name;
    bool visible = true;              // the control's Visible
    std::optional<int> top;           // the new Top (a rule: Y1 and Y2); none keeps it
    std::optional<std::string> text;  // the new caption or box text; none keeps the form's
    bool rule = false;                // a rule line rather than a label
};
using Layout = std::vector<LabelOp>;

// The running top of a page and the steps placed so far.
class RowPlacer {
public:
    explicit RowPlacer(int startTop) : top_(startTop) {}

    int top() const { return top_; }
    void setTop(int twips) { top_ = twips; }
    void add(int twips) { top_ += twips; }

    // A caption label at the running top, keeping its designed caption.
    void caption(std::string_view name);
    // A label at the running top with this text.
    void text(std::string_view name, std::string text);
    // Hides a label (or a rule); its place stays as it was.
    void hide(std::string_view name);
    // Moves rules (both ends) to the running top and shows them.
    void rules(std::initializer_list<std::string_view> names);
    // Any other step.
    void step(LabelOp op) { steps_.push_back(std::move(op)); }

    const Layout& steps() const { return steps_; }
    Layout take() { return std::move(steps_); }

private:
    int top_;
    Layout steps_;
};

// What the steps leave of each control they touch.
struct Placed {
    bool visible = true;
    std::optional<int> top;
    std::optional<std::string> text;
};
std::map<std::string, Placed> finalState(const Layout& steps);

// "lblDet(3)": element `index` of the control array `array`.
std::string element(std::string_view array, int index);

}  // namespace lib
