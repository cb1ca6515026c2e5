#include "taxreturn/pages/PagePrint.h"

#include "taxreturn/pages/mdlFunction.h"

namespace taxreturn::pageprint {

namespace {
constexpr float kHeadLines = 1.5;  // the title's line and the half line after its rule
constexpr double kGap = 0.5;        // columns kept clear before the next text of a row
}  // namespace

double Width(PrintJob& P, const std::string& text) { return P.Printer().textWidth(text); }

void Title(PrintJob& P, const std::string& title) {
    // The title, its rule and the first two lines under it stand on one page.
    P.KeepTogether(kHeadLines + 2);
    auto& s = P.Printer();
    s.setFontSize(s.fontSize() + 2);
    P.PrintString(5, title, true);
    s.setFontSize(s.fontSize() - 2);
}

void EndingAt(PrintJob& P, double col, const std::string& text, bool bold) {
    P.PrintString(col - Width(P, text), text, bold);
}

void FitBefore(PrintJob& P, double col, const std::string& text, double next, bool bold) {
    P.PrintFitted(col, text, bold, next - col - kGap);
}

void WrapBefore(PrintJob& P, double col, const std::string& text, double next, bool bold) {
    P.PrintWrapped(col, text, bold, next - col - kGap);
}

int WrapRows(PrintJob& P, double col, const std::string& text, double next, bool bold) {
    return P.WrappedRows(text, bold, next - col - kGap);
}

void KeepRow(PrintJob& P, int rows) { P.KeepTogether(static_cast<float>(rows - 1)); }

void Rule(PrintJob& P, float x1, float x2, int16_t width) { P.PrintLine(x1, P.CurrY, x2, P.CurrY, width); }

void TitleRule(PrintJob& P) { P.PrintTitleRule(5, 90, 3); }

void Underline(PrintJob& P, bool on) { P.Printer().setUnderline(on); }

void Head(PrintJob& P, const std::string& title, const std::string& range) {
    Title(P, title);
    {
        // The range of the items beside the title, and the rule, go with it.
        const PrintJob::Heading heading(P);
        if (!range.empty()) EndingAt(P, 90, range, true);
        P.NextLine(1);
        TitleRule(P);
    }
    P.NextLine(0.5);
}

std::string Code(const std::string& code, int32_t amount) { return code + ": " + mdlFunction::FormatSum(amount); }

std::string Sum(int32_t amount) { return mdlFunction::FormatSum(amount); }

void SpouseHeads(PrintJob& P, double registeredCol, double spouseCol) {
    Underline(P, true);
    P.PrintString(registeredCol, "\"בן הזוג הרשום\"", true);
    P.PrintString(spouseCol, "בן/בת הזוג", true);
    Underline(P, false);
}

void JointHeads(PrintJob& P, double jointCol, double registeredCol, double spouseCol) {
    Underline(P, true);
    P.PrintString(jointCol, "שני בני הזוג", true);
    P.PrintString(registeredCol, "\"בן הזוג הרשום\"", true);
    P.PrintString(spouseCol, "בן/בת הזוג", true);
    Underline(P, false);
    P.NextLine(1);
}

void PaidHeads(PrintJob& P, double colM, double colF) {
    // Both lines of the heads stand on the page of the first amount.
    const PrintJob::Heading heading(P);
    P.PrintString(colM, "\"בן הזוג הרשום\"", true);
    P.PrintString(colF, "בן/בת הזוג", true);
    P.NextLine(1);
    Underline(P, true);
    P.PrintString(colM, "הסכום ששולם", true);
    P.PrintString(colF, "הסכום ששולם", true);
    Underline(P, false);
    P.NextLine(1);
}

void GroupRule(PrintJob& P) {
    Rule(P, 7, 90, 1);
    P.NextLine(0.5);
}

namespace {
void codeAt(PrintJob& P, double col, const char* code, int32_t amount) {
    if (code) P.PrintString(col, Code(code, amount), false);
}
}  // namespace

// The caption of an item keeps clear of its first text.
void PrintItem(PrintJob& P, const SpousesItem& item, double colM, double colF) {
    FitBefore(P, 7, item.caption, item.codeM ? colM : colF);
    codeAt(P, colM, item.codeM, item.m);
    codeAt(P, colF, item.codeF, item.f);
}

void PrintItem(PrintJob& P, const JointItem& item, double colB, double colM, double colF) {
    FitBefore(P, 7, item.caption, item.codeB ? colB : item.codeM ? colM : colF);
    codeAt(P, colB, item.codeB, item.b);
    codeAt(P, colM, item.codeM, item.m);
    codeAt(P, colF, item.codeF, item.f);
}

}  // namespace taxreturn::pageprint
