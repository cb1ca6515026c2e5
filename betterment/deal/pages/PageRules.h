// What the rules of the three input pages share: a box's value as the rules
// read it, and a failed rule shown at its field.
#pragma once

#include <string>
#include <string_view>

#include "lib/InputPage.h"

namespace betterment {

// The number in an amount, rate or date box; 0 for an empty box or a text that
// is no number.
double FieldValue(const lib::PageForm& f, std::string_view control);

// The rule's message at the field: error colours, the message box with the
// warning icon, the focus back in the field (a message alone without a window).
void WarnAt(std::string_view field, const std::string& msg, const std::string& title = "נתון שגוי");

// The deal's page 1 as the other pages read it (null without a deal controller).
struct IS2Data;
const IS2Data* DealPage1();

}  // namespace betterment
