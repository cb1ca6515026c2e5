// Starting another program and opening a web address, behind an interface
// that tests replace. A program is started directly (no shell), detached, with
// the working folder given; the caller does not wait for it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plat::ui {

class Launcher {
public:
    virtual ~Launcher() = default;
    // True when the program started. A bare program name is looked for in the
    // working folder first, then on the search path.
    virtual bool start(const std::string& program, const std::vector<std::string>& args,
                       const std::filesystem::path& workdir) = 0;
    // Hands the address to the desktop (the default browser); true when it took it.
    virtual bool openUrl(const std::string& url) = 0;
};

// The current instance (the desktop's own unless replaced).
Launcher& launcher();
// Replaces the current instance; null puts back the desktop's. Returns the previous one.
std::shared_ptr<Launcher> setLauncher(std::shared_ptr<Launcher> l);

// The desktop: QProcess::startDetached and QDesktopServices::openUrl.
class DesktopLauncher : public Launcher {
public:
    bool start(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& workdir) override;
    bool openUrl(const std::string& url) override;
};

// Records every request and answers with the result set for it. For tests.
class RecordingLauncher : public Launcher {
public:
    struct Started {
        std::string program;
        std::vector<std::string> args;
        std::filesystem::path workdir;
    };
    bool start(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& workdir) override {
        started.push_back({program, args, workdir});
        return startResult;
    }
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return openResult;
    }
    std::vector<Started> started;
    std::vector<std::string> opened;
    bool startResult = true;
    bool openResult = true;
};

// The desktop's calculator found on the search path, or "" when there is none.
std::string desktopCalculator();

// An address written without a scheme ("www.example.com") as the browser takes it.
std::string webAddress(const std::string& address);

}  // namespace plat::ui
