// Storage failures for tests that run as root, who may write any file and any
// folder whatever its permissions: while a FaultyDisk lives, every database
// connection opened fails as it would on a read-only file, in a read-only
// folder (no journal can be made beside the file, nor one removed), or on a
// full disk (the file may not grow by a page).
#pragma once

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace testsupport {

enum class Fault { ReadOnlyFile, ReadOnlyFolder, DiskFull };

class FaultyDisk {
public:
    explicit FaultyDisk(Fault f) {
        fault() = f;
        if (f == Fault::DiskFull) {
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(&noGrowth));
            return;
        }
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        base() = real;
        vfs() = *real;
        vfs().zName = "varnel_faulty_disk";
        vfs().xOpen = &open;
        if (f == Fault::ReadOnlyFolder) vfs().xDelete = &remove;
        sqlite3_vfs_register(&vfs(), 1);
    }
    ~FaultyDisk() {
        if (fault() == Fault::DiskFull) {
            sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&noGrowth));
            return;
        }
        sqlite3_vfs_unregister(&vfs());
        sqlite3_vfs_register(base(), 1);
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

private:
    static Fault& fault() {
        static Fault f = Fault::ReadOnlyFile;
        return f;
    }
    static sqlite3_vfs*& base() {
        static sqlite3_vfs* b = nullptr;
        return b;
    }
    static sqlite3_vfs& vfs() {
        static sqlite3_vfs v{};
        return v;
    }
    // As the system's own layer does when the file may not be written (it
    // opens it for reading only) or when the folder refuses a new journal.
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        if (fault() == Fault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB)) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        } else if (fault() == Fault::ReadOnlyFolder && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) &&
                   (flags & SQLITE_OPEN_CREATE)) {
            file->pMethods = nullptr;
            return SQLITE_READONLY_DIRECTORY;
        }
        return base()->xOpen(base(), name, file, flags, outFlags);
    }
    // A journal cannot be removed from a folder the user may not write.
    static int remove(sqlite3_vfs*, const char* name, int syncDir) {
        if (std::string_view(name).ends_with("-journal")) {
            errno = EACCES;
            return SQLITE_IOERR_DELETE;
        }
        return base()->xDelete(base(), name, syncDir);
    }
    // The file may not grow beyond the pages it has.
    static int noGrowth(sqlite3* db, const char**, const sqlite3_api_routines*) {
        sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
        return SQLITE_OK;
    }
};

}  // namespace testsupport
