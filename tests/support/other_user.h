// What another user meets: a child process that changed to a user other than
// the files' owner (the suite runs as the superuser) runs a step and tells
// what it met.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testsupport {

// Runs `step` as the user nobody in a child process; returns the text it
// gave back. The child's own failure fails the test.
inline std::string asAnotherUser(const std::function<std::string()>& step) {
    int told[2];
    if (::pipe(told) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(told[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const std::string text = step();
        if (::write(told[1], text.data(), text.size()) < 0) ::_exit(4);
        ::_exit(0);
    }
    ::close(told[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(told[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    ::close(told[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user's step ended with " << status;
    return text;
}

}  // namespace testsupport
