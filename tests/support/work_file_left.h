// A work file of the family as a killed program leaves it: made (and held) by
// a child process that then ends without removing it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/sys/work_files.h"

namespace testsupport {

// The work file made in `folder` for the file `forName`, with `fill` run on it
// by the child before it ends; empty when the child could not be made.
inline std::filesystem::path workFileLeftByEndedProgram(const std::filesystem::path& folder,
                                                       const std::string& forName,
                                                       const std::function<void(const std::filesystem::path&)>& fill = {}) {
    int told[2];
    if (::pipe(told) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        plat::sys::WorkFile f = plat::sys::WorkFile::in(folder, forName);
        if (fill) fill(f.path());
        const std::string name = f.path().string();
        if (::write(told[1], name.data(), name.size()) < 0) ::_exit(1);
        ::_exit(0);  // as a kill leaves it: nothing removed
    }
    ::close(told[1]);
    std::string name;
    char buffer[512];
    for (ssize_t got; (got = ::read(told[0], buffer, sizeof buffer)) > 0;) name.append(buffer, static_cast<size_t>(got));
    ::close(told[0]);
    ::waitpid(child, nullptr, 0);
    return name;
}

}  // namespace testsupport
