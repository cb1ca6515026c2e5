/*
 * Makes uniquely named files that are locked exclusively with flock from creation, and removes
 * such files only when no process holds their lock. After each lock is taken, stillNamed checks
 * that the name still leads to the same inode.
 */
#include "platform/sys/held_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace plat::sys {

// Up to ten attempts. A failed lock or a lost name closes that descriptor and draws a new name.
// The error from the last attempt is returned.
HeldFile makeHeldFile(const std::string& pattern, int suffixLength) {
    HeldFile f;
    for (int tries = 0; tries < 10; ++tries) {
        std::string name = pattern;
        const int fd = ::mkostemps(name.data(), suffixLength, O_CLOEXEC);  // the user's alone
        if (fd < 0) {
            f.error = errno;
            return f;
        }
        // A sweep may unlink the new file between mkostemps and flock, so the inode check runs
        // after the lock is taken.
        if (::flock(fd, LOCK_EX) == 0 && stillNamed(fd, name)) {
            f.fd = fd;
            f.path = name;
            f.error = 0;
            return f;
        }
        // When errno is 0, EAGAIN is recorded so that a failed attempt never reports success.
        f.error = errno ? errno : EAGAIN;
        ::close(fd);
    }
    return f;
}

bool isMadeLetters(std::string_view letters) {
    if (letters.size() != 6) return false;
    for (const char c : letters)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool stillNamed(int fd, const std::filesystem::path& name) {
    struct stat held{}, named{};
    return ::fstat(fd, &held) == 0 && ::lstat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

bool removeIfUnheld(const std::filesystem::path& file, const std::function<void()>& first) {
    // O_NOFOLLOW refuses symlinks, and O_NONBLOCK keeps an open on a FIFO from hanging.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    bool removed = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, file)) {
        if (first) first();
        removed = ::unlink(file.c_str()) == 0;
    }
    ::close(fd);
    return removed;
}

}  // namespace plat::sys
