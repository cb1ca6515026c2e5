/*
 * Records placement steps for named controls. RowPlacer gives each shown label or rule the running
 * top at the time of the call, and finalState replays a step list in order.
 */
#include "lib/ResultLayout.h"

namespace lib {

void RowPlacer::caption(std::string_view name) {
    steps_.push_back(LabelOp{std::string(name), true, top_, std::nullopt, false});
}

void RowPlacer::text(std::string_view name, std::string text) {
    steps_.push_back(LabelOp{std::string(name), true, top_, std::move(text), false});
}

void RowPlacer::hide(std::string_view name) {
    steps_.push_back(LabelOp{std::string(name), false, std::nullopt, std::nullopt, false});
}

void RowPlacer::rules(std::initializer_list<std::string_view> names) {
    // Each name gets its own step, all at the same top and marked as a rule.
    for (auto n : names) steps_.push_back(LabelOp{std::string(n), true, top_, std::nullopt, true});
}

std::map<std::string, Placed> finalState(const Layout& steps) {
    std::map<std::string, Placed> out;
    for (const LabelOp& s : steps) {
        Placed& p = out[s.name];
        p.visible = s.visible;
        // Steps without a top or text keep the earlier value, so a text at 1200 followed by hide
        // leaves top 1200, the text, and visible false.
        if (s.top) p.top = s.top;
        if (s.text) p.text = s.text;
    }
    return out;
}

std::string element(std::string_view array, int index) {
    return std::string(array) + "(" + std::to_string(index) + ")";
}

}  // namespace lib
