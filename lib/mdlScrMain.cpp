/*
 * Parses the build's version text into four numbers, lets each program put its own version in
 * place of it, and turns the version into a short or long label with a Hebrew month name. It also
 * wraps the platform's file-exists test so that it never throws, and resolves the shared folder.
 * The version override and the folder setting live in function-local statics, so they exist at
 * first use whatever the order of static initialisation.
 */
#include "lib/mdlScrMain.h"

#include <charconv>
#include <cstdio>

#include "platform/sys/files.h"

#ifndef VARNEL_VERSION
#define VARNEL_VERSION "20.1.0.1"
#endif

namespace lib {

namespace {

// Empty until setAppVersion is called; from then on appVersion returns this in place of the built
// version.
std::optional<AppVersion>& versionOverride() {
    static std::optional<AppVersion> v;
    return v;
}

std::filesystem::path& sharedFolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::optional<AppVersion> parseVersion(std::string_view text) {
    int parts[4] = {0, 0, 0, 0};
    int n = 0;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (true) {
        // A fifth part is refused here, and so is a text that is empty or ends just after a dot:
        // "20." comes back round with p at the end and gets nullopt.
        if (n == 4 || p == end) return std::nullopt;
        auto [next, ec] = std::from_chars(p, end, parts[n]);
        // from_chars takes a leading minus sign, so "1.-2" parses and is refused only by the sign
        // test.
        if (ec != std::errc() || parts[n] < 0) return std::nullopt;
        ++n;
        p = next;
        if (p == end) break;
        if (*p != '.') return std::nullopt;
        ++p;
    }
    return AppVersion{parts[0], parts[1], parts[2], parts[3]};
}

AppVersion appVersion() {
    if (versionOverride()) return *versionOverride();
    // Parsed once, on first use; if the build's text does not parse, the built version is all
    // zeros.
    static const AppVersion built = parseVersion(VARNEL_VERSION).value_or(AppVersion{});
    return built;
}

void setAppVersion(const AppVersion& v) { versionOverride() = v; }

std::string monthName(int month) {
    static const char* const names[12] = {"ינואר", "פברואר", "מרץ",    "אפריל",   "מאי",    "יוני",
                                          "יולי",  "אוגוסט", "ספטמבר", "אוקטובר", "נובמבר", "דצמבר"};
    if (month < 1 || month > 12) return {};
    return names[month - 1];
}

namespace mdlScrMain {

std::string GetVersion(bool isShort, const AppVersion& v) {
    char major[16];
    // The major number is padded to two digits: major 5, minor 3, revision 13 gives "V05.3", and
    // the long form is "V05.3 2005" because 13 has no month name.
    std::snprintf(major, sizeof major, "%02d", v.major);
    std::string label = "V" + std::string(major) + "." + std::to_string(v.minor);
    if (isShort) return label;
    const std::string month = monthName(v.revision);
    if (!month.empty()) label += " " + month;
    return label + " 20" + major;
}

std::string GetVersion(bool isShort) { return GetVersion(isShort, appVersion()); }

}  // namespace mdlScrMain

bool FileExists(const std::filesystem::path& path) {
    try {
        // Any exception from the platform's test counts as "no such file".
        return plat::sys::FileExists(path);
    } catch (...) {
        return false;
    }
}

std::filesystem::path sharedFolder() {
    const auto& f = sharedFolderSetting();
    // An empty setting means "..", whether it was never set or was set back with an empty path.
    return f.empty() ? std::filesystem::path("..") : f;
}

void setSharedFolder(const std::filesystem::path& folder) { sharedFolderSetting() = folder; }

std::filesystem::path sharedFile(std::string_view name) { return sharedFolder() / std::string(name); }

}  // namespace lib
