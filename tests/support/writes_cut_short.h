// A program killed at a chosen write into a database file or its journal, as
// a crash or a power cut leaves them: in a child process, every database file
// is reached through a file layer of the test's own that counts the writes
// into the files it is told to watch, and ends the process (no rollback, no
// close) before the chosen one. Run for every write in turn, it tries every
// moment of a save at which the files on the disk can be left.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

namespace write_kill_detail {

struct Counting {
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    std::function<bool(const char* name)> watched;
    int stopAt = 0;  // the write before which the process ends (1 is the first)
    int writes = 0;
    // Instead: the process ends just after the first page of a watched
    // database file is written into it.
    bool afterFirstPage = false;
};

inline Counting& counting() {
    static Counting c;
    return c;
}

// A file of the layer: the system layer's file after it, and whether its
// writes are counted.
struct File {
    sqlite3_file head;
    sqlite3_file* real;
    bool watched;
    bool database;
};

inline sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

inline int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    auto* file = reinterpret_cast<File*>(f);
    if (counting().afterFirstPage) {
        const int rc = file->real->pMethods->xWrite(file->real, data, amount, offset);
        if (file->watched && file->database && offset == 0) ::_exit(0);
        return rc;
    }
    if (file->watched && ++counting().writes == counting().stopAt) ::_exit(0);
    return file->real->pMethods->xWrite(file->real, data, amount, offset);
}

inline int close(sqlite3_file* f) {
    sqlite3_file* r = real(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    sqlite3_free(r);
    return rc;
}

inline void setUpMethods(sqlite3_io_methods& m) {
    m.iVersion = 3;
    m.xClose = &close;
    m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), p, n, o); };
    m.xWrite = &write;
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
    m.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
    m.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); };
    m.xFileControl = [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); };
    m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
    m.xShmMap = [](sqlite3_file* f, int i, int n, int e, void volatile** p) {
        return real(f)->pMethods->xShmMap(real(f), i, n, e, p);
    };
    m.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); };
    m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); };
}

inline int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    sqlite3_vfs* base = counting().base;
    file->head.pMethods = nullptr;
    file->real = static_cast<sqlite3_file*>(sqlite3_malloc(base->szOsFile));
    if (!file->real) return SQLITE_NOMEM;
    std::memset(file->real, 0, static_cast<size_t>(base->szOsFile));
    const int rc = base->xOpen(base, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK || !file->real->pMethods) {
        if (file->real->pMethods) file->real->pMethods->xClose(file->real);
        sqlite3_free(file->real);
        return rc;
    }
    file->watched = name && counting().watched(name);
    file->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    file->head.pMethods = &counting().methods;
    return SQLITE_OK;
}

// In the child: every connection opened from now on counts the writes into
// the files `watched` names, and the process ends before write `stopAt`.
inline void countWrites(int stopAt, std::function<bool(const char* name)> watched, bool afterFirstPage = false) {
    Counting& c = counting();
    c.base = sqlite3_vfs_find(nullptr);
    c.vfs = *c.base;
    c.vfs.zName = "varnel_killed_at_a_write";
    c.vfs.szOsFile = static_cast<int>(sizeof(File));
    c.vfs.xOpen = &open;
    setUpMethods(c.methods);
    c.watched = std::move(watched);
    c.stopAt = stopAt;
    c.writes = 0;
    c.afterFirstPage = afterFirstPage;
    sqlite3_vfs_register(&c.vfs, 1);
}

}  // namespace write_kill_detail

// The file and its journal: the files a save of it writes.
inline std::function<bool(const char*)> fileAndJournal(const std::filesystem::path& file) {
    const std::string at = std::filesystem::weakly_canonical(file).string();
    return [at](const char* name) { return name == at || name == at + "-journal"; };
}

// Runs `work` in a child process killed before the `stopAt`-th write into the
// files `watched` names. True when the child was stopped there, false when
// the work was over before it (the child ended after it by itself).
inline bool killedAtWrite(int stopAt, const std::function<bool(const char*)>& watched,
                          const std::function<void()>& work, bool afterFirstPage = false) {
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "no child process";
        return false;
    }
    if (child == 0) {
        write_kill_detail::countWrites(stopAt, watched, afterFirstPage);
        try {
            work();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "the work failed at write " << stopAt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `work` in a child process killed just after it wrote the first page of
// a database file `watched` names (the file's header, its count of changes
// among it). True when it was killed there.
inline bool killedAfterTheFirstPage(const std::function<bool(const char*)>& watched, const std::function<void()>& work) {
    return killedAtWrite(0, watched, work, true);
}

// Runs the work killed at each write in turn, from the first to the last,
// and after each kill `check` (given the write it was killed before) the
// files as the kill left them. Returns the number of writes the work made.
inline int killedAtEveryWrite(const std::function<bool(const char*)>& watched, const std::function<void()>& before,
                              const std::function<void()>& work, const std::function<void(int)>& check) {
    int write = 1;
    for (; write < 100000; ++write) {
        before();
        if (!killedAtWrite(write, watched, work)) break;
        SCOPED_TRACE("killed before write " + std::to_string(write));
        check(write);
        if (::testing::Test::HasFatalFailure()) break;
    }
    return write - 1;
}

}  // namespace testsupport
