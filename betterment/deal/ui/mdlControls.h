// What acts on the controls of the betterment-tax program: keyboard layout by
// number, the colours of the field that has the focus and of a field in error,
// entering a field of the deductions grid, and the link to the maker's site.
#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace betterment::mdlControls {

// 0 Hebrew, 1 English (United States); any other number changes nothing.
void SetKeyboardLayout(int n);
// Kind 1: focus (blue on light orange); 2: error (white on red); any other: black on white.
void MarkControl(QWidget* control, int kind);
// Focus colours, the whole text selected, the keyboard layout of that identifier.
void EnterField(QWidget* control, std::string_view layout);
// Opens the maker's web site in the browser.
void OpenSite(QWidget* owner);
// The maker's web address (a build setting; may be empty).
std::string MakerSite();

}  // namespace betterment::mdlControls
