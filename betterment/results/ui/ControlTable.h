// A table of a form's controls whose names are made at run time (control
// arrays, rows of a table): the names and captions live as long as the table,
// which a form keeps for the life of the program. And the look of the result
// screens' labels.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ui/form.h"

namespace betterment {

namespace screenlook {
using plat::ui::Colour;
constexpr Colour Maroon = 0x800000;    // column heads, rules
constexpr Colour Purple = 0x800080;    // row captions
constexpr Colour DarkBlue = 0x0000C0;  // totals
constexpr Colour Blue = 0x0000FF;      // frame captions, block heads
constexpr Colour Green = 0x008000;     // sub-heads
constexpr Colour Red = 0xFF0000;
constexpr Colour Black = 0x000000;

// A label of the screens: Tahoma bold, right-aligned.
constexpr plat::ui::Look label(Colour fore, double points = 9.75, bool underline = false) {
    return plat::ui::Look{.bold = true,
                          .underline = underline,
                          .points = points,
                          .font = "Tahoma",
                          .fore = fore,
                          .align = plat::ui::Align::Right};
}
}  // namespace screenlook

class ControlTable {
public:
    void add(std::string name, plat::ui::Ctl kind, int left, int top, int width, int height, std::string caption,
             plat::ui::Look look, std::string container = {}) {
        names_.push_back(std::move(name));
        captions_.push_back(std::move(caption));
        containers_.push_back(std::move(container));
        rows_.push_back(plat::ui::ControlSpec{names_.back(), kind, left, top, width, height, captions_.back(), look,
                                              containers_.back()});
    }
    const std::vector<plat::ui::ControlSpec>& rows() const { return rows_; }

private:
    std::deque<std::string> names_, captions_, containers_;
    std::vector<plat::ui::ControlSpec> rows_;
};

}  // namespace betterment
