#include "lib/NameScr.h"

#include "lib/ScreenHook.h"
#include "lib/mdlScrMain.h"
#include "platform/sys/files.h"

namespace lib {

namespace {

// Blanks only, as the name screen trims them.
std::string trimBlanks(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

}  // namespace

std::filesystem::path NameScr::filePath() { return sharedFile("USERZRVW.NAM"); }

std::string NameScr::UserName() const {
    try {
        if (!FileExists(filePath())) return {};
        auto text = plat::sys::readText(filePath());
        if (!text) return {};
        auto lines = plat::sys::splitLines(*text);
        if (lines.empty()) return {};
        return trimBlanks(lines.front());
    } catch (...) {
        return {};
    }
}

void NameScr::ShowName() {
    ScreenHook<NameScr, NameScr&>::show(*this);
}

void NameScr::SaveName(const std::string& name) {
    plat::sys::writeFileAtomic(plat::sys::resolve(filePath()), trimBlanks(name) + "\r\n");
}

void NameScr::setScreen(Screen screen) { ScreenHook<NameScr, NameScr&>::set(std::move(screen)); }

}  // namespace lib
