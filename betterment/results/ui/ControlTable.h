// A table of a form's controls whose names are made at run time (control
// arrays, rows of a table): the names and captions live as long as the table,
// which a form keeps for the life of the program.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/ui/form.h"

namespace betterment {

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
