/*
 * Keeps a user name in a shared file: SaveName writes it, UserName reads it back, and ShowName and
 * setScreen hand the screen work to ScreenHook.
 */
#include "lib/NameScr.h"

#include "lib/ScreenHook.h"
#include "lib/mdlScrMain.h"
#include "platform/sys/files.h"
#include "platform/value/value.h"

namespace lib {

std::filesystem::path NameScr::filePath() { return sharedFile("USERZRVW.NAM"); }

// Any failure (a missing or unreadable file, no lines, or a thrown exception) yields an empty
// name.
std::string NameScr::UserName() const {
    try {
        if (!FileExists(filePath())) return {};
        auto text = plat::sys::readText(filePath());
        if (!text) return {};
        auto lines = plat::sys::splitLines(*text);
        if (lines.empty()) return {};
        return plat::trim(lines.front());
    } catch (...) {
        return {};
    }
}

void NameScr::ShowName() {
    ScreenHook<NameScr, NameScr&>::show(*this);
}

void NameScr::SaveName(const std::string& name) {
    // UserName reads back only the first line, trimmed.
    plat::sys::writeFileAtomic(plat::sys::resolve(filePath()), plat::trim(name) + "\r\n");
}

void NameScr::setScreen(Screen screen) { ScreenHook<NameScr, NameScr&>::set(std::move(screen)); }

}  // namespace lib
