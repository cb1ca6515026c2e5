#include "taxreturn/print/clsPrint.h"
#include "platform/sys/errors.h"

#include <ctime>
#include <exception>

#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/mdlScrMain.h"
#include "platform/sys/messages.h"
#include "platform/value/value.h"

namespace taxreturn {

namespace {

std::string& programLineText() {
    static std::string s = "תדפיס מסולרן ";
    return s;
}
// Whether the program line ends with the version, and is bold.
bool& programLineVersion() {
    static bool v = true;
    return v;
}

bool& nameBold() {
    static bool b = true;
    return b;
}

}  // namespace

clsPrint::clsPrint(Heading heading, plat::print::JobOpener open)
    : lib::PrintJob(std::move(open)), heading_(std::move(heading)) {}

clsPrint::clsPrint(plat::print::Surface& surface, Heading heading)
    : lib::PrintJob(surface), heading_(std::move(heading)) {}

clsPrint::~clsPrint() = default;

void clsPrint::setProgramLine(std::string text, bool withVersion) {
    programLineText() = std::move(text);
    programLineVersion() = withVersion;
}
const std::string& clsPrint::programLine() { return programLineText(); }
void clsPrint::setNameBold(bool bold) { nameBold() = bold; }

std::string clsPrint::jobName() const {
    const int32_t year = heading_.year;
    if (year <= 0) return "Varnel";
    const int yy = static_cast<int>(year % 100);
    return std::string("Varnel") + (yy < 10 ? "0" : "") + std::to_string(yy);
}

void clsPrint::printHeaderSteps() {
    plat::print::Surface& p = surface();
    lib::setLetterheadFont(p);

    CurrY = 1;
    PrintString(7, lib::NameScr().UserName(), false);
    const std::string date = "תאריך הדפסה : " + plat::format(clock_ ? clock_() : lib::printToday(), "dd/mm/yyyy");
    PrintString(90 - static_cast<float>(p.textWidth(date)), date, false);
    CurrY += 1.5f;

    if (programLineVersion())
        PrintString(7, programLine() + std::to_string(heading_.year) + " (" + lib::mdlScrMain::GetVersion(true) + ")",
                    true);
    else
        PrintString(7, programLine() + std::to_string(heading_.year), false);
    const std::string credit = lib::creditLine(lib::makerPhone());
    p.setBold(false);
    PrintString(90 - static_cast<float>(p.textWidth(credit)), credit, false);
    CurrY += 1.5f;

    for (const std::string& line : lib::PniaScr::lines()) {
        PrintString(7, line, false);
        CurrY += 1;
    }

    PrintLine(5, CurrY, 92, CurrY, 3);
    CurrY += 1;

    p.setFontSize(13);
    p.setUnderline(true);
    p.setBold(true);
    const std::string name = plat::trim(heading_.firstName + " " + heading_.lastName);
    PrintString((static_cast<float>(p.scaleWidth()) - static_cast<float>(p.textWidth(name))) / 2, name, nameBold());

    p.setFontSize(10);
    p.setUnderline(false);
    p.setBold(false);
    CurrY += 2;
}

float clsPrint::PrintHeader(const std::string& /*Header: not printed*/) {
    std::string description;
    try {
        clearFailure();
        printHeaderSteps();
        return CurrY;
    } catch (const plat::NumberedError& e) {
        description = plat::sys::describe(e);
    } catch (const std::exception& e) {
        description = plat::sys::describe(e);
    }
    // Nothing of this job is printed: abandon it before telling the user.
    abandon();
    plat::sys::show(noPrinterMessage(description), "שגיאת הדפסה", plat::sys::Icon::Critical, plat::sys::Buttons::Ok);
    return -999;
}

}  // namespace taxreturn
