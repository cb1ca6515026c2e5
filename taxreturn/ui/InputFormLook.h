// The common look of the input-page forms, as rows of a form's table of
// controls (twips, left measured from the form's left edge):
//   the page title bold blue on light grey at the top right, the range of the
//   page's items bold teal at the top left, a dark red rule under both; column
//   heads bold, underlined, purple; item captions dark blue, right-aligned; the
//   official code of each amount ("036:") bold dark red in MS Sans Serif 8.25
//   beside its box; totals in sunken, right-aligned labels.
// A form file is then mostly a list of these rows.
#pragma once

#include <string_view>

#include "platform/ui/form.h"

namespace taxreturn::look {

using plat::ui::ControlSpec;
namespace K = plat::ui;

// The height of one row of boxes and labels.
inline constexpr int kRowHeight = 285;
// The width of an amount box and of a code label.
inline constexpr int kAmountWidth = 1335;
inline constexpr int kCodeWidth = 435;
// The size of a date box.
inline constexpr int kDateWidth = 1125;

// The boxes of the pages that stand a code label beside each amount (pages 2
// to 8) are a little narrower, and their code labels wider.
inline constexpr int kBox = 1305;
inline constexpr int kWideCode = 495;

// The light grey behind the titles of the input pages.
inline constexpr K::Colour kTitleGrey = 0xE0E0E0;
// The height of a title's band: as high as its letters, so that the band
// covers the rule under the title and stays clear of the row below it.
inline constexpr int kTitleHeight = 195;
// The pixels a text standing on a rule (a title, an item range, a section
// head) keeps clear of where the rule comes out beside it, on each side.
inline constexpr int kRuleClear = 4;

constexpr ControlSpec title(std::string_view text, int left, int top = 0, int width = 1560) {
    auto l = K::looks::title;
    l.back = kTitleGrey;
    return {.name = {}, .kind = K::Ctl::Label, .left = left, .top = top, .width = width, .height = kTitleHeight,
            .caption = text, .look = l};
}
constexpr ControlSpec range(std::string_view text, int left, int top = 0, int width = 1800) {
    auto l = K::looks::range;
    l.align = K::Align::Left;
    return {.name = {}, .kind = K::Ctl::Label, .left = left, .top = top, .width = width, .height = kRowHeight,
            .caption = text, .look = l};
}
// A row in the face of the code labels, MS Sans Serif 8.25 (the section titles
// and ranges of the pages that give them so).
constexpr ControlSpec inCodeFace(ControlSpec s) {
    s.look.points = K::looks::code.points;
    s.look.font = K::looks::code.font;
    return s;
}
constexpr ControlSpec head(std::string_view text, int left, int top, int width = 1500) {
    return {.name = {}, .kind = K::Ctl::Label, .left = left, .top = top, .width = width, .height = kRowHeight,
            .caption = text, .look = K::looks::head};
}
// An item caption, right-aligned in its width.
constexpr ControlSpec cap(std::string_view text, int left, int top, int width, int height = kRowHeight) {
    return {.name = {}, .kind = K::Ctl::Label, .left = left, .top = top, .width = width, .height = height,
            .caption = text, .look = K::looks::caption};
}
// A caption the page changes (a named label).
constexpr ControlSpec namedCap(std::string_view name, std::string_view text, int left, int top, int width,
                               int height = kRowHeight) {
    return {.name = name, .kind = K::Ctl::Label, .left = left, .top = top, .width = width, .height = height,
            .caption = text, .look = K::looks::caption};
}
// A plain label (a fixed text on the form).
constexpr ControlSpec plain(std::string_view text, int left, int top, int width, int height = kRowHeight) {
    return {.name = {}, .kind = K::Ctl::Label, .left = left, .top = top, .width = width, .height = height,
            .caption = text};
}
constexpr ControlSpec code(std::string_view text, int left, int top, int width = kCodeWidth) {
    return {.name = {}, .kind = K::Ctl::Label, .left = left, .top = top, .width = width, .height = kRowHeight,
            .caption = text, .look = K::looks::code};
}
constexpr ControlSpec amount(std::string_view name, int left, int top, int width = kAmountWidth) {
    return {.name = name, .kind = K::Ctl::Amount, .left = left, .top = top, .width = width, .height = kRowHeight};
}
constexpr ControlSpec count(std::string_view name, int left, int top, int width = 375) {
    return {.name = name, .kind = K::Ctl::Count, .left = left, .top = top, .width = width, .height = kRowHeight};
}
// A percentage of a whole in whole percent (its check takes 0 to 100 only).
constexpr ControlSpec rate(std::string_view name, int left, int top, int width) {
    return {.name = name, .kind = K::Ctl::Rate, .left = left, .top = top, .width = width, .height = kRowHeight};
}
constexpr ControlSpec date(std::string_view name, int left, int top, int width = kDateWidth) {
    return {.name = name, .kind = K::Ctl::Date, .left = left, .top = top, .width = width, .height = kRowHeight};
}
constexpr ControlSpec text(std::string_view name, int left, int top, int width) {
    return {.name = name, .kind = K::Ctl::Text, .left = left, .top = top, .width = width, .height = kRowHeight};
}
// A total the page computes: a sunken, right-aligned label.
constexpr ControlSpec total(std::string_view name, int left, int top, int width = kAmountWidth) {
    return {.name = name, .kind = K::Ctl::Label, .left = left, .top = top, .width = width, .height = kRowHeight,
            .look = K::looks::total};
}
// A dark red rule from (left, top) to (left + width, top + height).
constexpr ControlSpec rule(int left, int top, int width, int height = 0, int lineWidth = 1) {
    auto l = K::looks::rule;
    l.lineWidth = lineWidth;
    return {.name = {}, .kind = K::Ctl::Line, .left = left, .top = top, .width = width, .height = height, .look = l};
}
// A frame that holds a group of option buttons (drawn without a border).
constexpr ControlSpec group(std::string_view name, int left, int top, int width, int height = kRowHeight + 60) {
    return {.name = name, .kind = K::Ctl::Frame, .left = left, .top = top, .width = width, .height = height};
}
constexpr ControlSpec option(std::string_view name, std::string_view caption, int left, int top, int width,
                             std::string_view container = {}) {
    return {.name = name, .kind = K::Ctl::Option, .left = left, .top = top, .width = width, .height = kRowHeight,
            .caption = caption, .container = container};
}
constexpr ControlSpec check(std::string_view name, std::string_view caption, int left, int top, int width) {
    return {.name = name, .kind = K::Ctl::Check, .left = left, .top = top, .width = width, .height = kRowHeight,
            .caption = caption, .look = K::looks::caption};
}
constexpr ControlSpec combo(std::string_view name, int left, int top, int width) {
    return {.name = name, .kind = K::Ctl::Combo, .left = left, .top = top, .width = width, .height = kRowHeight + 30};
}

// The amount boxes of a page whose rows of boxes have their own height, and
// the totals it computes beside them.
struct Boxes {
    int height;
    constexpr ControlSpec operator()(std::string_view name, int left, int top, int width = kBox) const {
        auto s = amount(name, left, top, width);
        s.height = height;
        return s;
    }
    constexpr ControlSpec total(std::string_view name, int left, int top) const {
        auto s = look::total(name, left, top, kBox);
        s.height = height;
        return s;
    }
};

}  // namespace taxreturn::look
