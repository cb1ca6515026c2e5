#include "lib/PrintJob.h"

#include "platform/value/value.h"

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
    const std::string foot = "- " + std::to_string(p.page()) + " -";
    const float col = (static_cast<float>(p.scaleWidth()) - static_cast<float>(p.textWidth(foot))) / 2;
    p.printText(col, static_cast<float>(p.scaleHeight()) - 2, foot);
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

void PrintJob::PrintString(double CurrX, const std::string& StrLine, bool isBold) {
    plat::print::Surface& p = surface();
    p.setBold(isBold);
    p.printText(static_cast<float>(CurrX), CurrY, StrLine);
}

void PrintJob::NextLine(float Lines) {
    CurrY += Lines;
    if (CurrY > static_cast<float>(surface().scaleHeight()) - 5) CurrY = PrintEndPage(false);
}

}  // namespace lib
