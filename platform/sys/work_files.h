// Files a program makes for its own work beside the user's files (the copy a
// repair builds, a tables file on its way to being installed, a file written
// whole before it takes the place of the one it replaces) and removes
// when the work is done. A program killed in the middle (or a machine that
// stopped) leaves its work file behind: the next start of any program of the
// family removes it, once the program that made it has ended.
//
// A work file is named in a shape of its own that no file of the user's has:
// ".<what it is for>.varnel-work.<machine>.<six letters>", where <machine>
// marks the computer that made it. It is made new (never an entry that was
// there, never through a link), readable by the user alone, and held locked
// (flock) from its first moment for as long as its maker works on it: the
// lock goes with the maker's process, however it ends, and the sweep takes
// only what it can lock. A work file of another computer (a folder shared
// over the network, where locks may not hold between computers) is left for
// that computer's own programs.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace plat::sys {

class WorkFile {
public:
    WorkFile() = default;
    // Removes the file (with the database library's companions beside it)
    // and lets go of it.
    ~WorkFile();
    WorkFile(WorkFile&& other) noexcept;
    WorkFile& operator=(WorkFile&& other) noexcept;
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // A new, empty work file in `folder` for the file named `forName` (its
    // name only). Not made (error() tells why, as errno) where the folder
    // takes no file.
    static WorkFile in(const std::filesystem::path& folder, const std::string& forName);

    // Raises the failure of a work file's writing for the system's error
    // `error` (errno): NumberedError 61 when the disk (or the user's share of
    // it) has no room, naming `file`, the file the work is for ("אין די מקום
    // בדיסק לקובץ USERZRVW.NAM"); 75 otherwise (a file larger than the system
    // lets one be among them).
    [[noreturn]] static void raiseFor(int error, const std::filesystem::path& file);

    bool made() const { return fd_ >= 0; }
    int error() const { return error_; }
    const std::filesystem::path& path() const { return path_; }

    // Writes every byte of `from` into the work file, through its own handle
    // (so the name cannot be swapped under it). Raises as raiseFor does,
    // naming the file the work is for.
    void fillFrom(const std::filesystem::path& from);
    // Writes `bytes` as the whole of the work file, in the same way.
    void fill(std::string_view bytes);
    // Gives the work file the permissions `mode` (it is made readable by the
    // user alone). Raises NumberedError 75 when it cannot.
    void setMode(mode_t mode);
    // Puts the work file under `target` (renamed over it, on the same disk),
    // and lets go of it. Raises as raiseFor does when it cannot.
    void renameTo(const std::filesystem::path& target);
    // Removes the file and its companions now; nothing where none is held.
    void remove();

private:
    int fd_ = -1;
    int error_ = 0;
    std::filesystem::path path_;
    std::string for_;  // the name of the file the work is for
};

// The file the user knows for `file`: where it is a work file, the file it
// was made for, beside it ("/f/.Shevach.VLX.varnel-work.….abc123" gives
// "/f/Shevach.VLX"); any other file as it is.
std::filesystem::path fileTheWorkIsFor(const std::filesystem::path& file);

// Removes from `folder` the work files that programs of the family which have
// ended left there, with their companions (journal, log, the log's shared
// memory): only entries named in the work files' shape and marked with this
// computer, only the user's own plain files (a link is never followed nor
// removed), only those no program holds. Passes over every failure (a
// folder that cannot be written keeps them).
void removeWorkFilesOfEndedPrograms(const std::filesystem::path& folder);

}  // namespace plat::sys
