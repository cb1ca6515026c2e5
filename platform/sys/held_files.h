// Files a program makes for its own work and holds locked (flock) for as long
// as it works on them: the lock goes with the program's process however it
// ends, so a later start's sweep takes only the files of programs that ended.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace plat::sys {

struct HeldFile {
    int fd = -1;  // open and locked; -1 when none was made
    std::filesystem::path path;
    int error = 0;  // why none was made (errno)
};

// A new file named by `pattern` (six X's followed by the last `suffixLength`
// characters, as mkostemps takes it), readable by the user alone, locked from
// its first moment: a sweep that found it unlocked before the lock was taken
// has removed it, and another is made.
HeldFile makeHeldFile(const std::string& pattern, int suffixLength = 0);
// Whether `letters` are six that makeHeldFile may have put in place of the X's.
bool isMadeLetters(std::string_view letters);
// Whether the name still names the file held open (not a file or a link put
// in its place).
bool stillNamed(int fd, const std::filesystem::path& name);
// Removes `file` when it is the user's own plain file (a link is never
// followed nor removed) that no program holds; `first` runs before, while the
// file is held here (for what goes with it). Whether it was removed.
bool removeIfUnheld(const std::filesystem::path& file, const std::function<void()>& first = {});

}  // namespace plat::sys
