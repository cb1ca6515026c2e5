/*
 * Prints an answer as its mark and its text, shrunk before the next column. A second line starts
 * past the mark, under the text.
 */
#include "taxreturn/pages/AnswerPrint.h"

#include "taxreturn/pages/PagePrint.h"

namespace taxreturn::pageprint {

std::string Mark(bool given) { return given ? "x" : " "; }

void Answer(PrintJob& P, double col, bool given, const std::string& text, double next) {
    FitBefore(P, col, Mark(given) + text, next, given);
}

void AnswerMore(PrintJob& P, double col, bool given, const std::string& text) {
    P.PrintString(col + Width(P, Mark(given)), text, given);
}

}  // namespace taxreturn::pageprint
