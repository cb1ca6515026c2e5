// The pieces every input page prints its section with: the title, texts ending
// at a column, rules along the current row, and "code: amount" texts.
#pragma once

#include <cstdint>
#include <string>

#include "taxreturn/pages/PageKit.h"
#include "taxreturn/print/clsPrint.h"

namespace taxreturn::pageprint {

// Printed width of a text in the printer's current font, in columns.
double Width(PrintJob& P, const std::string& text);
// The section's title: font two points larger, bold at column 5; a title
// that would stand without two lines under it on its page starts the next page.
void Title(PrintJob& P, const std::string& title);
// A text that ends at column `col` (printed at col minus its width).
void EndingAt(PrintJob& P, double col, const std::string& text, bool bold = false);
// A text at column `col` that keeps clear of the text at column `next` of its
// row: where it would run into it, it is printed smaller (its place is kept).
void FitBefore(PrintJob& P, double col, const std::string& text, double next, bool bold = false);
// A text at column `col` in the room up to the text at column `next` of its
// row: where it is longer, it goes on in its column on the following lines
// and the row grows.
void WrapBefore(PrintJob& P, double col, const std::string& text, double next, bool bold = false);
// The rows WrapBefore takes for the text.
int WrapRows(PrintJob& P, double col, const std::string& text, double next, bool bold = false);
// A row whose texts take up to `rows` rows stands on one page: where its last
// line would pass the foot, the row starts the next page.
void KeepRow(PrintJob& P, int rows);
// A rule from column x1 to column x2 along the current row.
void Rule(PrintJob& P, float x1, float x2, int16_t width);
// The heavy rule (5 to 90, width 3) under a section's title, drawn when the
// row after the title is reached (PrintJob::PrintTitleRule).
void TitleRule(PrintJob& P);
// The printer's underline attribute.
void Underline(PrintJob& P, bool on);
// The head of a section: title, the range of its items ending at column 90,
// next line 1, a rule from 5 to 90 of width 3, next line 0.5.
void Head(PrintJob& P, const std::string& title, const std::string& range);
// "150: " followed by the amount as FormatSum shows it (nothing for 0).
std::string Code(const std::string& code, int32_t amount);
// The amount as FormatSum shows it.
std::string Sum(int32_t amount);

// The heads of the two spouses' columns, bold and underlined:
// "\"בן הזוג הרשום\"" and "בן/בת הזוג".
void SpouseHeads(PrintJob& P, double registeredCol, double spouseCol);

// The heads of the columns of the couple's joint items, bold and underlined:
// "שני בני הזוג" and the two spouses'; a line down after them.
void JointHeads(PrintJob& P, double jointCol, double registeredCol, double spouseCol);

// The heads of a page of amounts paid: the spouses' names at their columns,
// then under them, bold and underlined, "הסכום ששולם"; a line down after each.
void PaidHeads(PrintJob& P, double colM, double colF);
// Between groups of items: a rule from column 7 to 90 of width 1, half a line down.
void GroupRule(PrintJob& P);

// An item with a "code: amount" text for each spouse,
struct SpousesItem {
    const char* caption;
    const char* codeM;
    int32_t m;
    const char* codeF;
    int32_t f;
};
// and one with a text for both spouses together before them.
struct JointItem {
    const char* caption;
    const char* codeB;
    int32_t b;
    const char* codeM;
    int32_t m;
    const char* codeF;
    int32_t f;
};
// The item on the current row: its caption at column 7, then its texts at
// their columns; a column without a code prints nothing.
void PrintItem(PrintJob& P, const SpousesItem& item, double colM, double colF);
void PrintItem(PrintJob& P, const JointItem& item, double colB, double colM, double colF);

}  // namespace taxreturn::pageprint
