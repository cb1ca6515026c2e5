// Switching the keyboard layout: where the X session has both a Hebrew and a US
// English layout among its keyboard groups, the group of the one asked for is
// locked; anywhere else (no X display, a single layout) nothing happens.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace plat::sys {

enum class KeyboardLayout { Hebrew, English };

// True when the keyboard was switched.
bool activateKeyboardLayout(KeyboardLayout layout);

// Told of every layout the program asks for, whether or not the session could
// switch to it (a field entered asks for the layout its text is typed in).
// Returns the hook set before; none by default.
using KeyboardAskHook = std::function<void(KeyboardLayout)>;
KeyboardAskHook setKeyboardAskHook(KeyboardAskHook hook);

// The group of a layout in the session's layout list ("us,il"), when the list
// has both a Hebrew and a US English layout.
std::optional<int> keyboardGroupFor(std::string_view layouts, KeyboardLayout layout);

}  // namespace plat::sys
