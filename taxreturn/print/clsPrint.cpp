/*
 * Builds the return programs' print engine on the PrintJob core. The letterhead settings live in
 * function-local statics that every clsPrint shares; the static setters change them and each
 * header reads them when it prints. PrintHeader clears the job's failure, fills a Letterhead from
 * the heading, the clock and these settings, and prints it. It keeps the row it gets back as
 * CurrY. A failure goes to tellHeaderFailure and gives -999.
 */
#include "taxreturn/print/clsPrint.h"
#include "platform/sys/errors.h"

#include <ctime>
#include <exception>

#include "lib/mdlScrMain.h"
#include "platform/sys/messages.h"
#include "platform/value/value.h"

namespace taxreturn {

namespace {

// Being function-local, the setting is built on first use, so a setter called during static
// initialisation still finds it.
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
    const int yy = static_cast<int>(year % 100);
    // The year 2019 gives "Varnel19" and 2005 gives "Varnel05", padded to two digits. A year of 0
    // or less gives the bare "Varnel".
    const std::string program = year <= 0 ? "Varnel" : std::string("Varnel") + (yy < 10 ? "0" : "") + std::to_string(yy);
    return document_.empty() ? program : program + " - " + document_;
}

void clsPrint::printHeaderSteps() {
    Letterhead h;
    // A clock set through setClock replaces today's date, so the letterhead's date can be fixed.
    h.date = clock_ ? clock_() : lib::printToday();
    h.programLine = programLine() + std::to_string(heading_.year);
    // The same setting also decides whether the program line is bold.
    if (programLineVersion()) h.programLine += " (" + lib::mdlScrMain::GetVersion(true) + ")";
    h.programBold = programLineVersion();
    h.title = plat::trim(heading_.firstName + " " + heading_.lastName);
    h.titleBold = nameBold();
    // The letterhead's end becomes the first free row that PrintHeader returns.
    CurrY = static_cast<float>(printLetterhead(h));
}

float clsPrint::PrintHeader(const std::string& /*Header: not printed*/) {
    try {
        clearFailure();
        printHeaderSteps();
        return CurrY;
    } catch (const std::exception& e) {
        tellHeaderFailure(e);
    }
    return -999;
}

std::string printFailureText(const std::exception& e) {
    // Only errors carrying a number get the "number: " prefix. Their words come from
    // plat::sys::describe rather than what().
    if (const auto* numbered = dynamic_cast<const plat::NumberedError*>(&e))
        return std::to_string(numbered->number()) + ": " + plat::sys::describe(e);
    return e.what();
}

}  // namespace taxreturn
