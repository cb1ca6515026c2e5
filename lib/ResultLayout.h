// The placing of a result page's controls, worked out without any window: a
// list of steps on named controls in twips. The window layer carries the steps
// out on the loaded form; tests read them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lib {

// One step of placing a form's controls.
struct LabelOp {
    std::string name;
    bool visible = true;
    std::optional<int> top;           // the new Top (a rule: both ends); none keeps it
    std::optional<std::string> text;  // the new caption or box text; none keeps the form's
    bool rule = false;                // a rule line rather than a label
};
using Layout = std::vector<LabelOp>;

}  // namespace lib
