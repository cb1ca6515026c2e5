#include "platform/db/copy_into.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/db/db.h"

namespace plat::db {

namespace fs = std::filesystem;

namespace {

constexpr size_t kHeader = 100;

// The header of the file a connection has open, read through the
// connection's own handle of it (a handle of our own, once closed, would take
// the connection's locks with it).
std::optional<std::array<unsigned char, kHeader>> headerThrough(sqlite3* connection) {
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f || !f->pMethods)
        return std::nullopt;
    std::array<unsigned char, kHeader> head{};
    if (f->pMethods->xRead(f, head.data(), static_cast<int>(head.size()), 0) != SQLITE_OK) return std::nullopt;
    return head;
}

void putBigEndian32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// The copy's header made as a save of the file writes it: the count of
// changes one up (with the number that says the header's page count goes
// with it), and the file's application number and reserved bytes.
bool markAsTheFiles(const fs::path& copy, const std::array<unsigned char, kHeader>& file, uint32_t counter) {
    const int fd = ::open(copy.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    std::array<unsigned char, kHeader> head{};
    bool ok = ::pread(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size());
    if (ok) {
        putBigEndian32(head.data() + 24, counter + 1);
        putBigEndian32(head.data() + 92, counter + 1);
        std::copy(file.begin() + 68, file.begin() + 92, head.begin() + 68);
        ok = ::pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()) && ::fsync(fd) == 0;
    }
    return ::close(fd) == 0 && ok;
}

// Ends a copy between two connections however it is left.
struct Backup {
    sqlite3_backup* b;
    ~Backup() {
        if (b) sqlite3_backup_finish(b);
    }
    int finish() { return sqlite3_backup_finish(std::exchange(b, nullptr)); }
};

}  // namespace

CopyInto writeCopyInto(const fs::path& copy, const fs::path& file, uint32_t counter) {
    // The file through the database layer: its own journal, left by a save cut
    // short, is rolled back first; another's is refused.
    Database live = Database::open(file);
    const auto head = headerThrough(live.handle());
    if (!head || !markAsTheFiles(copy, *head, counter)) return CopyInto::Failed;
    Database from = Database::open(copy, /*readOnly=*/true);
    Backup b{sqlite3_backup_init(live.handle(), "main", from.handle(), "main")};
    if (!b.b) return CopyInto::Failed;
    // The file taken to itself first, copying nothing (a program holding it
    // is waited for as any save waits); then the count it holds is looked at.
    int rc = sqlite3_backup_step(b.b, 0);
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
        throw DbError(3218, sqlite3_errstr(rc), rc, file);
    if ((rc & 0xFF) == SQLITE_FULL) return CopyInto::NoRoom;
    if (rc != SQLITE_OK) return CopyInto::Failed;
    // A file kept in write-ahead-log mode does not count its saves in its
    // header: whether one came meanwhile cannot be told, and nothing is written.
    const auto held = headerThrough(live.handle());
    if (!held || (*held)[18] == 2 || (*held)[19] == 2) return CopyInto::Failed;
    if (changeCounter(file) != counter) return CopyInto::FileChanged;
    rc = sqlite3_backup_step(b.b, -1);
    // A copy that stops half-way is rolled back when it ends.
    const int finished = b.finish();
    if (rc == SQLITE_DONE && finished == SQLITE_OK) return CopyInto::Done;
    return (rc & 0xFF) == SQLITE_FULL || (finished & 0xFF) == SQLITE_FULL ? CopyInto::NoRoom : CopyInto::Failed;
}

}  // namespace plat::db
