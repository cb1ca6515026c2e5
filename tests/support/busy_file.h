// Another program holding a database file, for tests: the busy wait shortened,
// and the answers to the busy question ("try again?") given as the test says.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/db.h"
#include "platform/sys/messages.h"

namespace testsupport {

// Shortens the wait for another program's lock for one test.
struct BusyWait {
    explicit BusyWait(std::chrono::milliseconds w) : before(plat::db::busyWaitSetting()) { plat::db::setBusyWait(w); }
    ~BusyWait() { plat::db::setBusyWait(before); }
    std::chrono::milliseconds before;
};

// Keeps every message. A question is answered Yes after `release` has let the
// other program go (once), else No; any other box is answered OK.
class BusyAnswers : public plat::sys::MessageSink {
public:
    plat::sys::Answer show(const plat::sys::Message& m) override {
        shown.push_back(m);
        if (m.buttons != plat::sys::Buttons::YesNo) return plat::sys::Answer::Ok;
        if (release) {
            release();
            release = nullptr;
            return plat::sys::Answer::Yes;
        }
        return plat::sys::Answer::No;
    }
    std::vector<plat::sys::Message> shown;
    std::function<void()> release;
};

// Another program holding a file: a child process that holds it from
// construction until the object goes (then it is ended), and never longer
// than `most` whatever happens to the test. It holds an exclusive transaction,
// or, where `how` says Reading, a read of the file's table `t` (its read lock).
// ReadLock holds the read lock alone, as the database library takes it
// (a shared lock on the file's shared bytes): it is what another program
// holds in the moment it opens a file whose save was cut short, before it
// rolls the save's journal back, and it can be held beside such a journal.
class HeldByAChild {
public:
    enum class How { Writing, Reading, ReadLock };
    explicit HeldByAChild(const std::filesystem::path& file, std::chrono::seconds most = std::chrono::seconds(20),
                          How how = How::Writing) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::alarm(static_cast<unsigned>(most.count()));
            if (how == How::ReadLock) {
                // The database library's shared bytes, past its pending and reserved bytes at 1 GiB.
                const int fd = ::open(file.c_str(), O_RDONLY);
                struct flock lock{};
                lock.l_type = F_RDLCK;
                lock.l_whence = SEEK_SET;
                lock.l_start = 0x40000000 + 2;
                lock.l_len = 510;
                if (fd < 0 || ::fcntl(fd, F_SETLK, &lock) != 0) ::_exit(1);
                const char held = 1;
                if (::write(ready[1], &held, 1) != 1) ::_exit(2);
                for (;;) ::pause();
            }
            sqlite3* h = nullptr;
            const bool reading = how == How::Reading;
            if (sqlite3_open_v2(file.c_str(), &h, reading ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr) !=
                    SQLITE_OK ||
                sqlite3_exec(h, reading ? "BEGIN; SELECT count(*) FROM t;" : "BEGIN EXCLUSIVE", nullptr, nullptr,
                             nullptr) != SQLITE_OK)
                ::_exit(1);
            const char held = 1;
            if (::write(ready[1], &held, 1) != 1) ::_exit(2);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char held = 0;
        held_ = child_ > 0 && ::read(ready[0], &held, 1) == 1;
        ::close(ready[0]);
    }
    ~HeldByAChild() { release(); }
    HeldByAChild(const HeldByAChild&) = delete;
    HeldByAChild& operator=(const HeldByAChild&) = delete;
    // Whether the child holds the file.
    bool held() const { return held_; }
    void release() {
        if (child_ <= 0) return;
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
        held_ = false;
    }

private:
    pid_t child_ = -1;
    bool held_ = false;
};

// The waits for a held file told while the object lives: each word with its
// file and the time waited so far.
class FileWaits {
public:
    FileWaits()
        : previous_(plat::sys::FileWait::setHook([this](const std::string& file, std::chrono::milliseconds waited) {
              std::lock_guard lock(m_);
              told_.emplace_back(std::filesystem::path(file).filename().string(), waited);
          })) {}
    ~FileWaits() { plat::sys::FileWait::setHook(previous_); }
    FileWaits(const FileWaits&) = delete;
    FileWaits& operator=(const FileWaits&) = delete;
    // Whether a wait for the file of that name was told from its first moment
    // and on until it had gone on for `until`.
    bool toldFromTheStartFor(const std::string& name, std::chrono::milliseconds until) const {
        std::lock_guard lock(m_);
        bool first = false, later = false;
        for (const auto& [file, waited] : told_) {
            if (file != name) continue;
            first = first || waited.count() == 0;
            later = later || waited >= until;
        }
        return first && later;
    }
    std::vector<std::string> files() const {
        std::lock_guard lock(m_);
        std::vector<std::string> out;
        for (const auto& t : told_)
            if (std::find(out.begin(), out.end(), t.first) == out.end()) out.push_back(t.first);
        return out;
    }

private:
    mutable std::mutex m_;
    std::vector<std::pair<std::string, std::chrono::milliseconds>> told_;
    plat::sys::FileWait::Hook previous_;
};

}  // namespace testsupport
