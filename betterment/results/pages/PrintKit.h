// What the result pages' printouts share: titles, column heads, rules and
// amounts as printed (zero written, the minus after the digits).
#pragma once

#include <string>

#include "betterment/deal/print/clsPrint.h"

namespace betterment::printkit {

// The printed amount: Dbl2StrSigned.
std::string Amt(double v, int decimals = 2);
// A title two points larger, bold, at column x; the size put back. A title
// that would stand without two lines under it on its page starts the next page.
void Title(clsPrint& P, double x, const std::string& text);
// Underline on or off.
void Underline(clsPrint& P, bool on);
// A rule on the current row from column x1 to x2.
void Rule(clsPrint& P, double x1, double x2, int width);
// The printer's page width and height, and a text's width, in print columns and rows.
double PageWidth(clsPrint& P);
double PageHeight(clsPrint& P);
double Width(clsPrint& P, const std::string& text);
// A notice, bold, from column x to column `end` on as many rows as it takes,
// each followed by next line 1.
void Notice(clsPrint& P, double x, const std::string& text, double end);
// The font size raised (or lowered) by points.
void Grow(clsPrint& P, double points);

}  // namespace betterment::printkit
