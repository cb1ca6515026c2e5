#include "lib/PrintJob.h"

#include "platform/value/value.h"

#include <ctime>

#ifndef VARNEL_MAKER_PHONE
#define VARNEL_MAKER_PHONE ""
#endif

namespace lib {

PrintJob::PrintJob(plat::print::JobOpener open)
    : open_(open ? std::move(open) : plat::print::JobOpener(plat::print::openJob)) {}

PrintJob::PrintJob(plat::print::Surface& surface) : surface_(&surface) {}

PrintJob::~PrintJob() = default;  // an open job of our own is aborted by its surface

plat::print::Surface& PrintJob::surface() {
    if (!surface_) {
        if (failed_ || !open_) plat::raise(plat::print::kPrinterError, "Printer error: no print job");
        owned_ = open_(jobName());
        surface_ = owned_.get();
    }
    return *surface_;
}

plat::print::Surface& PrintJob::Printer() { return surface(); }

std::string PrintJob::noPrinterMessage(const std::string& description) {
    return "לא נמצאה מדפסת,\nוודא שהמדפסת מחוברת ויש נייר להדפסה\nהודעת שגיאה: " + description;
}

void PrintJob::abandon() {
    if (surface_ && surface_->isOpen()) {
        try {
            surface_->killDoc();
        } catch (...) {
        }
    }
    owned_.reset();
    surface_ = nullptr;
    failed_ = true;
}

float PrintJob::PrintEndPage(bool IsEndDoc) {
    plat::print::Surface& p = surface();
    // The page number in the plain face, whatever the page's last text used.
    const bool bold = p.bold(), underline = p.underline();
    p.setBold(false);
    p.setUnderline(false);
    const std::string foot = "- " + std::to_string(p.page()) + " -";
    const float col = (static_cast<float>(p.scaleWidth()) - static_cast<float>(p.textWidth(foot))) / 2;
    p.printText(col, static_cast<float>(p.scaleHeight()) - 2, foot);
    p.setBold(bold);
    p.setUnderline(underline);
    if (IsEndDoc) {
        p.endDoc();
        return 0;
    }
    p.newPage();
    return 2;
}

void PrintJob::PrintLine(float X1, float Y1, float X2, float Y2, int16_t LineWidth) {
    plat::print::Surface& p = surface();
    const float sw = static_cast<float>(p.scaleWidth());
    p.line(sw - X2, Y1, sw - X1, Y2, LineWidth);
}

void PrintJob::PrintTitleRule(float X1, float X2, int16_t LineWidth) {
    const float y = CurrY + kTitleRuleDrop;
    PrintLine(X1, y, X2, y, LineWidth);
}

void PrintJob::printAt(double col, double row, const std::string& text, bool isBold) {
    plat::print::Surface& p = surface();
    p.setBold(isBold);
    p.printText(col, row, text);
    rowStarted_ = true;
    rowY_ = static_cast<float>(row);
    rowPage_ = p.page();
}

void PrintJob::PrintString(double CurrX, const std::string& StrLine, bool isBold) {
    printAt(static_cast<float>(CurrX), CurrY, StrLine, isBold);
}

std::vector<std::string> PrintJob::columnLines(const std::string& text, bool isBold, double room) {
    plat::print::Surface& p = surface();
    p.setBold(isBold);
    return plat::print::wrappedLines(p, text, room);
}

double PrintJob::fitText(const std::string& text, bool isBold, double room) {
    plat::print::Surface& p = surface();
    p.setBold(isBold);
    const double size = p.fontSize();
    p.setFontSize(plat::print::fittingSize(p, text, room));
    return size;
}

void PrintJob::NextLine(float Lines) {
    CurrY += Lines + rowGrowth_;
    rowGrowth_ = 0;
    if (CurrY > static_cast<float>(surface().scaleHeight()) - 5) CurrY = PrintEndPage(false);
}

void PrintJob::KeepTogether(float Lines) {
    if (CurrY + Lines > static_cast<float>(surface().scaleHeight()) - 5) CurrY = PrintEndPage(false);
}

void PrintJob::PrintFitted(double CurrX, const std::string& StrLine, bool isBold, double room) {
    plat::print::Surface& p = surface();
    const double size = fitText(StrLine, isBold, room);
    if (p.textWidth(StrLine) > room) {
        p.setFontSize(size);
        PrintWrapped(CurrX, StrLine, isBold, room);
        return;
    }
    PrintString(CurrX, StrLine, isBold);
    p.setFontSize(size);
}

int PrintJob::PrintWrapped(double CurrX, const std::string& StrLine, bool isBold, double room) {
    plat::print::Surface& p = surface();
    p.setBold(isBold);
    if (p.textWidth(StrLine) <= room) {
        PrintString(CurrX, StrLine, isBold);
        return 1;
    }
    const std::vector<std::string> lines = columnLines(StrLine, isBold, room);
    // A row that begins with it and would grow past the foot of the page
    // starts the next page instead.
    const float last = CurrY + static_cast<float>(lines.size()) - 1;
    if (!(rowStarted_ && rowY_ == CurrY && rowPage_ == p.page()) && last > static_cast<float>(p.scaleHeight()) - 4)
        CurrY = PrintEndPage(false);
    printLines(static_cast<float>(CurrX), CurrY, lines, isBold);
    const float growth = static_cast<float>(lines.size()) - 1;
    if (growth > rowGrowth_) rowGrowth_ = growth;
    return static_cast<int>(lines.size());
}

const char* makerPhone() { return VARNEL_MAKER_PHONE; }

std::string creditLine(const std::string& phone) {
    const std::string maker = "הופק באמצעות ג.ט.ק.";
    const auto b = phone.find_first_not_of(' ');
    if (b == std::string::npos) return maker;
    const auto e = phone.find_last_not_of(' ');
    return maker + "  -  " + phone.substr(b, e - b + 1);
}

plat::Date printToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return plat::DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void setLetterheadFont(plat::print::Surface& p) {
    p.setRightToLeft(true);
    p.setBold(false);
    p.setItalic(false);
    p.setUnderline(false);
    p.setFontName("Miriam");
    p.setCharset(177);
    p.setFontSize(10);
}

}  // namespace lib
