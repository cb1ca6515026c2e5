/*
 * Reads and writes the cover-letter file in the shared folder: lines() feeds Pnia, SavePnia
 * normalises line ends and writes atomically, and ShowPnia and setScreen go through ScreenHook.
 */
#include "lib/PniaScr.h"

#include "lib/ScreenHook.h"
#include "lib/mdlScrMain.h"
#include "platform/sys/files.h"

namespace lib {

std::filesystem::path PniaScr::filePath() { return sharedFile("PNIA.TXT"); }

std::vector<std::string> PniaScr::lines() {
    // Any failure, not only a missing file, reads as no lines.
    try {
        if (!FileExists(filePath())) return {};
        auto text = plat::sys::readText(filePath());
        if (!text) return {};
        return plat::sys::splitLines(*text);
    } catch (...) {
        return {};
    }
}

std::string PniaScr::Pnia() const {
    std::string text;
    for (const auto& line : lines()) text += "\r\n" + line;
    // Each line gets "\r\n" in front, and the first is cut: "a","b" gives "\r\na\r\nb", then
    // "a\r\nb".
    return text.size() >= 2 ? text.substr(2) : std::string();
}

void PniaScr::ShowPnia() {
    ScreenHook<PniaScr, PniaScr&>::show(*this);
}

void PniaScr::SavePnia(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A bare line feed gets a carriage return: "a\nb" becomes "a\r\nb".
        if (c == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += c;
    }
    out += "\r\n";
    plat::sys::writeFileAtomic(plat::sys::resolve(filePath()), out);
}

void PniaScr::setScreen(Screen screen) { ScreenHook<PniaScr, PniaScr&>::set(std::move(screen)); }

}  // namespace lib
