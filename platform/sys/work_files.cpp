#include "platform/sys/work_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/sys/errors.h"
#include "platform/sys/held_files.h"
#include "platform/sys/machine.h"
#include "platform/value/value.h"

namespace plat::sys {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMark = ".varnel-work.";
constexpr size_t kMachineLetters = 12;
constexpr size_t kUniqueLetters = 6;  // what mkostemp puts in place of its X's
// What follows the name a work file is for: ".varnel-work.<machine>.<six letters>".
constexpr size_t kTail = kMark.size() + kMachineLetters + 1 + kUniqueLetters;
// What the database library keeps beside a file it opens.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The mark of this computer: the start of its machine identity, which stays
// the same from one boot to the next; where it has none, one drawn from its
// host name.
const std::string& machineMark() {
    static const std::string mark = [] {
        std::string id = machineId();
        if (id.size() >= kMachineLetters) {
            id.resize(kMachineLetters);
            bool hex = true;
            for (const char c : id) hex = hex && isHex(c);
            if (hex) return id;
        }
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (const char c : hostName()) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        static const char* const digits = "0123456789abcdef";
        std::string out;
        for (size_t i = 0; i < kMachineLetters; ++i, h >>= 4) out += digits[h & 15];
        return out;
    }();
    return mark;
}

// The name a work file was made for: what stands between its first dot and
// its mark; empty where the name has not the work files' shape (of any
// computer).
std::string_view madeFor(std::string_view name) {
    if (name.size() < 2 + kTail || name[0] != '.' || !name.substr(name.size() - kTail).starts_with(kMark)) return {};
    return name.substr(1, name.size() - kTail - 1);
}

// Whether a name has the work files' shape and this computer's mark:
// ".<name>.varnel-work.<machine>.<six letters>".
bool isOurWorkFile(std::string_view name) {
    if (madeFor(name).empty()) return false;
    const std::string_view end = name.substr(name.size() - kTail);
    if (end.substr(kMark.size(), kMachineLetters) != machineMark()) return false;
    if (end[kMark.size() + kMachineLetters] != '.') return false;
    return isMadeLetters(end.substr(end.size() - kUniqueLetters));
}

// Removes a companion beside a work file: only the user's own plain file.
void removeCompanions(const fs::path& file) {
    for (const char* suffix : kCompanions) {
        const fs::path c = file.string() + suffix;
        struct stat st{};
        if (::lstat(c.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlink(c.c_str());
    }
}

// Writes `size` bytes at `at` through `fd`: the error (errno) of a write
// that failed, 0 when every byte went.
int writeAt(int fd, const char* data, size_t size, off_t at) {
    for (size_t done = 0; done < size;) {
        const ssize_t put = ::pwrite(fd, data + done, size - done, at + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return put < 0 ? errno : EIO;
        done += static_cast<size_t>(put);
    }
    return 0;
}

// Ends the file at `size` and puts it on the disk: the error (errno), or 0.
int endAt(int fd, off_t size) {
    if (::ftruncate(fd, size) != 0) return errno;
    if (::fsync(fd) != 0) return errno;
    return 0;
}

}  // namespace

void WorkFile::raiseFor(int error, const fs::path& file) {
    // A disk with no room (or the user's share of it used up) is told in the
    // words every save of the family uses for it, naming the file the user
    // looks for, so that the user frees room instead of looking for a
    // permission.
    if (isNoRoom(error)) throw NumberedError(61, noRoomText(file));
    throw NumberedError(75, "Path/File access error");
}

WorkFile::~WorkFile() { remove(); }

WorkFile::WorkFile(WorkFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_), path_(std::move(other.path_)), for_(std::move(other.for_)) {}

WorkFile& WorkFile::operator=(WorkFile&& other) noexcept {
    if (this != &other) {
        remove();
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        path_ = std::move(other.path_);
        for_ = std::move(other.for_);
    }
    return *this;
}

WorkFile WorkFile::in(const fs::path& folder, const std::string& forName) {
    const HeldFile held = makeHeldFile(
        (folder / ("." + forName + std::string(kMark) + machineMark() + "." + std::string(kUniqueLetters, 'X'))).string());
    WorkFile f;
    f.fd_ = held.fd;
    f.path_ = held.path;
    f.error_ = held.error;
    f.for_ = forName;
    return f;
}

void WorkFile::fillFrom(const fs::path& from) {
    if (fd_ < 0) raiseFor(EBADF, for_);
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) raiseFor(errno, for_);
    std::vector<char> buffer(1 << 16);
    off_t at = 0;
    int error = 0;
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = errno;
        if (got <= 0) break;
        error = writeAt(fd_, buffer.data(), static_cast<size_t>(got), at);
        if (error) break;
        at += got;
    }
    ::close(in);
    if (!error) error = endAt(fd_, at);
    if (error) raiseFor(error, for_);
}

void WorkFile::fill(std::string_view bytes) {
    if (fd_ < 0) raiseFor(EBADF, for_);
    int error = writeAt(fd_, bytes.data(), bytes.size(), 0);
    if (!error) error = endAt(fd_, static_cast<off_t>(bytes.size()));
    if (error) raiseFor(error, for_);
}

void WorkFile::setMode(mode_t mode) {
    if (fd_ < 0 || ::fchmod(fd_, mode) != 0) throw NumberedError(75, "Path/File access error");
}

void WorkFile::renameTo(const fs::path& target) {
    if (fd_ < 0 || !stillNamed(fd_, path_) || ::rename(path_.c_str(), target.c_str()) != 0) raiseFor(errno ? errno : EBADF, for_);
    // What was made beside the work file under its name belongs to no file now.
    removeCompanions(path_);
    const int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    ::close(std::exchange(fd_, -1));
}

void WorkFile::remove() {
    if (fd_ < 0) return;
    // The companions first: a removal cut short leaves the file, still in the
    // work files' shape, for the next sweep.
    removeCompanions(path_);
    if (stillNamed(fd_, path_)) ::unlink(path_.c_str());
    ::close(std::exchange(fd_, -1));
}

fs::path fileTheWorkIsFor(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::string_view forName = madeFor(name);
    return forName.empty() ? file : file.parent_path() / std::string(forName);
}

void removeWorkFilesOfEndedPrograms(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (isOurWorkFile(it->path().filename().string()))
            removeIfUnheld(it->path(), [&] { removeCompanions(it->path()); });
    }
}

}  // namespace plat::sys
