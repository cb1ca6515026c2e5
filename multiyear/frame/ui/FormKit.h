// Pieces of the multi-year edition's input forms.
#pragma once

#include "taxreturn/ui/InputFormLook.h"

namespace multiyear::formkit {

using namespace taxreturn::look;

// A row of the form as the page names it (so that it can hide it by year).
constexpr ControlSpec named(ControlSpec s, std::string_view name) {
    s.name = name;
    return s;
}
// A caption in purple (a note, a section label, the spouse's or a total's caption).
constexpr ControlSpec purpleCap(std::string_view text, int left, int top, int width) {
    auto s = cap(text, left, top, width);
    s.look.fore = K::colour::Purple;
    return s;
}
// A code label beside its box.
constexpr ControlSpec codeAt(std::string_view text, int left, int top, std::string_view name = {}) {
    auto s = code(text, left, top, kWideCode);
    s.name = name;
    return s;
}
// A drop-down list of percentages.
constexpr ControlSpec list(std::string_view name, int left, int top, int width) {
    auto s = combo(name, left, top, width);
    s.height = 315;
    return s;
}

}  // namespace multiyear::formkit
