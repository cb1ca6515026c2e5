// The window side of the return programs' field helpers: the checks that run
// when the focus leaves an amount, number or date box, the program's general
// message, the placing of a result label, and opening the maker's web page.
// The window-free tests and conversions they use are in mdlFunction.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "taxreturn/pages/mdlFunction.h"

class QLabel;
class QWidget;

namespace plat::ui {
class MaskedEdit;
}

namespace taxreturn::mdlFunction {

// A date box's text that a return takes: blank, or a date of a year its forms
// hold, 1900 to 2099 (MaskedEdit::isHeldDate). A real date of another year,
// such as 03/10/3200 from digits typed into the wrong places, is no date of
// any return.
bool IsFormDate(std::string_view text);

// Field checks of an amount box (IsSum), a whole-number box (IsNumber) and a
// date box (IsFormDate). A good text is replaced by the box's display form and
// the answer is true. A bad one is kept: an open print dialog is closed, the
// message ("סכום לא חוקי", "מספר לא חוקי", "תאריך לא חוקי") is shown under the
// program's title, the focus goes back into the box and the answer is false.
bool CheckSum(plat::ui::MaskedEdit& box);
bool CheckNumber(plat::ui::MaskedEdit& box);
bool CheckDate(plat::ui::MaskedEdit& box);
// A percentage box (IsRate): a figure below 0 or above 100 is refused as
// "שיעור לא חוקי (מ 0 עד 100)", as the other checks refuse theirs.
bool CheckRate(plat::ui::MaskedEdit& box);
// Whether a bad field closes an open print dialog first (a setting of the
// program; on unless set).
void setChecksClosePrintDialog(bool on);

// A warning under the program's title "סולרן".
void ShowMsg(const std::string& text);

// Shown: the label moves to `top` (twips) and takes `caption` unless it is
// "NONE". Hidden: only hidden; its place and caption stay.
void ShowLabel(QLabel& label, int16_t top, bool visible, const std::string& caption);

// The maker's web address (the build's setting).
std::string MakerSite();
// Hands the maker's web address to the desktop's browser; a failure is ignored.
void OpenSite(QWidget* owner);

}  // namespace taxreturn::mdlFunction
