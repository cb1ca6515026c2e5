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

// How a box's rule of leaving runs: as the user leaves the box (Tab, Enter, a
// click on another box), or before an action reads the page while the box
// still has the keyboard (a computation, a save, a print, a page turned, a
// list, a new deal). Before an action the rule derives its figures and gives
// its warnings, but does not move the user: no page is turned and no other
// deal is opened; those come only when the box is truly left. A warning given
// before an action stops that action, the keyboard in the box (as leaving the
// box keeps it there); the same text is not warned of again, so the next
// action goes on.
enum class Leaving { Truly, BeforeAction };
Leaving HowLeaving();
// While it lives, the rules run as `how` says; with `quiet`, their warnings
// are not given (the value was already warned about).
class LeavingScope {
public:
    LeavingScope(Leaving how, bool quiet);
    ~LeavingScope();
    LeavingScope(const LeavingScope&) = delete;
    LeavingScope& operator=(const LeavingScope&) = delete;

private:
    Leaving how_;
    bool quiet_;
};

// The deal's page 1 as the other pages read it (null without a deal controller).
struct IS2Data;
const IS2Data* DealPage1();

}  // namespace betterment
