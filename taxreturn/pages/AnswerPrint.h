// The printed answers of the general-details page: each answer is a mark ("x"
// when it is given, a blank when not) followed by its text, bold when given.
// The page's left half starts at column 50, a bold heading of it at 47, and
// its rules end at 90.
#pragma once

#include <string>

#include "taxreturn/pages/PageKit.h"

namespace taxreturn::pageprint {

namespace answers {
inline constexpr double kLeft = 50, kHeading = 47, kEnd = 90;
}  // namespace answers

// The mark of an answer: "x" when given, a blank when not.
std::string Mark(bool given);
// An answer at column `col`: its mark and its text, bold when given. It keeps
// clear of the text that follows it on its row, at column `next`.
void Answer(PrintJob& P, double col, bool given, const std::string& text, double next = answers::kEnd);
// The second line of the answer at column `col`, under its text (past its mark).
void AnswerMore(PrintJob& P, double col, bool given, const std::string& text);

}  // namespace taxreturn::pageprint
