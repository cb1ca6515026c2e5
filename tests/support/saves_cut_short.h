// Saves cut short at random moments, as a killed program or a power cut leaves
// them: a child process saves a return over and over and is killed (SIGKILL)
// somewhere in the middle, a few dozen times. After each kill the program's
// start must take the file, the file must be whole, the last save that was
// completed must be there, and the next save must succeed.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <thread>

#include "platform/db/db.h"

namespace testsupport {

struct SavesCutShort {
    std::filesystem::path file;
    // Stores the return with this figure, as the program saves it (run in a child process).
    std::function<void(int32_t)> save;
    // The program's start on the file (its checks and first reads); a start
    // that refuses the file fails the test.
    std::function<void()> start;
    // The figure of the stored return, read with a connection of its own.
    std::function<std::optional<int32_t>()> stored;
};

namespace detail {
// Runs the saves in a child process: one save, or saves without end (each
// figure written to `report` once its save has been completed).
inline pid_t saveInChild(SavesCutShort& s, int32_t from, bool once, int report) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (int32_t v = from;; ++v) {
        try {
            s.save(v);
        } catch (...) {
            _exit(3);
        }
        if (report >= 0 && write(report, &v, sizeof v) != sizeof v) _exit(4);
        if (once) _exit(0);
    }
}
}  // namespace detail

// Returns how many kills left a journal beside the file.
inline int killWhileSaving(SavesCutShort& s, int kills) {
    std::mt19937 random(38);
    int journals = 0;
    int32_t next = 1;
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i + 1));
        int fds[2];
        if (pipe(fds) != 0) {
            ADD_FAILURE() << "no pipe";
            return journals;
        }
        const pid_t pid = detail::saveInChild(s, next, false, fds[1]);
        close(fds[1]);
        // Once the child is at its saves (its first one completed), a moment
        // at random, so that the kill comes in the middle of the saves rather
        // than while the child is still starting.
        std::optional<int32_t> completed;
        int32_t v = 0;
        pollfd first{fds[0], POLLIN, 0};
        if (poll(&first, 1, 20000) == 1 && read(fds[0], &v, sizeof v) == sizeof v) completed = v;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << WEXITSTATUS(status);
        while (read(fds[0], &v, sizeof v) == sizeof v) completed = v;
        close(fds[0]);
        std::error_code ec;
        if (std::filesystem::file_size(s.file.string() + "-journal", ec) > 0 && !ec) ++journals;

        s.start();
        if (::testing::Test::HasFatalFailure()) return journals;
        EXPECT_TRUE(plat::db::Database::open(s.file).integrityCheck());
        const std::optional<int32_t> now = s.stored();
        if (completed) {
            // The save under way when the child was killed may have been committed.
            if (!now) {
                ADD_FAILURE() << "the completed save " << *completed << " is gone";
                return journals;
            }
            EXPECT_TRUE(*now == *completed || *now == *completed + 1) << *now << " after " << *completed;
        }
        next = std::max(now.value_or(0), completed.value_or(0)) + 1;

        const pid_t after = detail::saveInChild(s, next, true, -1);
        waitpid(after, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the next save failed";
        EXPECT_EQ(s.stored(), next);
        ++next;
    }
    return journals;
}

}  // namespace testsupport
