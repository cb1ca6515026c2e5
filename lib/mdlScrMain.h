// The version label of the running program, the file-exists test shared by the
// programs, and the family's shared folder ("..", one folder above each
// program), where the user's name and the cover-letter text are kept.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lib {

// The program's version numbers: major.minor.build.revision. The label reads
// the major number as the last two digits of a year and the revision as a month.
struct AppVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    int revision = 0;
};

// "20.1.0.1" (missing trailing parts are 0); nullopt for anything else.
std::optional<AppVersion> parseVersion(std::string_view text);
// The running program's version: the one set below, else the build's setting
// (VARNEL_VERSION).
AppVersion appVersion();
// Each program sets its own at start-up where it differs from the build's setting.
void setAppVersion(const AppVersion& v);

// The Hebrew name of month 1 to 12; empty for any other number.
std::string monthName(int month);

namespace mdlScrMain {
// Short form "V20.1"; long form "V20.1 ינואר 2020". A revision outside 1 to 12
// has no month name: the long form is then the short form and the year.
std::string GetVersion(bool isShort, const AppVersion& v);
std::string GetVersion(bool isShort);
}  // namespace mdlScrMain

// Whether the file exists (its name matched without regard to case); never fails.
bool FileExists(const std::filesystem::path& path);

// The family's shared folder: ".." (from the program's current folder) unless set.
std::filesystem::path sharedFolder();
void setSharedFolder(const std::filesystem::path& folder);  // empty: back to ".."
std::filesystem::path sharedFile(std::string_view name);

}  // namespace lib
