/*
 * Makes and lets go of the files print jobs draw into. inTemporaryFolder gets a uniquely named
 * file from sys::makeHeldFile; madeNew creates a given name exclusively. Each JobFile owns one
 * descriptor: keep closes it (also on destruction and move-assignment), and remove unlinks the
 * name first when sys::stillNamed confirms it. removePrintFilesOfEndedJobs sweeps the job folder
 * for names of the job pattern, using sys::removeIfUnheld.
 */
#include "platform/print/job_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/sys/held_files.h"

namespace plat::print {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "varnel-print-";
constexpr std::string_view kSuffix = ".pdf";
constexpr size_t kUniqueLetters = 6;  // what mkstemps puts in place of its X's

// Whether a name is one a printer's job gives its file.
bool isJobFileName(std::string_view name) {
    // Exact length first: 13 + 6 + 4 = 23 bytes, so "varnel-print-ab12cd.pdf" can match but a
    // longer name never does.
    if (name.size() != kPrefix.size() + kUniqueLetters + kSuffix.size()) return false;
    return name.starts_with(kPrefix) && name.ends_with(kSuffix) && sys::isMadeLetters(name.substr(kPrefix.size(), kUniqueLetters));
}

}  // namespace

JobFile::~JobFile() { keep(); }

// The source is left at -1, so its destructor closes nothing this object now owns.
JobFile::JobFile(JobFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(other.error_), path_(std::move(other.path_)) {}

JobFile& JobFile::operator=(JobFile&& other) noexcept {
    if (this != &other) {
        keep();
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
        path_ = std::move(other.path_);
    }
    return *this;
}

fs::path jobFileFolder() {
    std::error_code ec;
    const fs::path folder = fs::temp_directory_path(ec);
    // Without a temporary folder from the system, both the job and the sweep fall back to /tmp and
    // so look at the same place.
    return ec ? fs::path("/tmp") : folder;
}

JobFile JobFile::inTemporaryFolder() {
    // The second argument, 4 (the suffix length), tells makeHeldFile that the six X's stand just
    // before ".pdf".
    const sys::HeldFile held = sys::makeHeldFile(
        (jobFileFolder() / (std::string(kPrefix) + "XXXXXX" + std::string(kSuffix))).string(),
        static_cast<int>(kSuffix.size()));
    JobFile f;
    f.fd_ = held.fd;
    f.path_ = held.path;
    f.error_ = held.error;
    return f;
}

JobFile JobFile::madeNew(const fs::path& file) {
    JobFile f;
    f.path_ = file;
    // Made here or not at all: O_EXCL refuses any entry under the name, a
    // symbolic link included, wherever it points.
    f.fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (f.fd_ < 0) f.error_ = errno;
    return f;
}

std::string JobFile::drawnThrough() const {
    if (fd_ < 0) return path_.string();
    const std::string own = "/proc/self/fd/" + std::to_string(fd_);
    // The per-descriptor entry is used only where it exists, else the plain path.
    return ::access(own.c_str(), F_OK) == 0 ? own : path_.string();
}

void JobFile::keep() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void JobFile::remove() {
    if (fd_ < 0) return;
    if (sys::stillNamed(fd_, path_)) ::unlink(path_.c_str());
    keep();
}

void removePrintFilesOfEndedJobs() {
    std::error_code ec;
    for (fs::directory_iterator it(jobFileFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        if (isJobFileName(it->path().filename().string())) sys::removeIfUnheld(it->path());
    }
}

}  // namespace plat::print
