/*
 * Keeps one process-wide Launcher in a function-local static, which starts as a DesktopLauncher.
 * setLauncher swaps it and returns the old one, so a test can install a RecordingLauncher and put
 * the previous instance back afterwards. DesktopLauncher resolves the program against the working
 * folder and starts it detached through Qt. openUrl and webAddress both read the address with
 * QUrl::fromUserInput.
 */
#include "platform/ui/launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace plat::ui {

namespace {
std::shared_ptr<Launcher>& current() {
    static std::shared_ptr<Launcher> l = std::make_shared<DesktopLauncher>();
    return l;
}
}  // namespace

Launcher& launcher() { return *current(); }

std::shared_ptr<Launcher> setLauncher(std::shared_ptr<Launcher> l) {
    // Null becomes a fresh DesktopLauncher, so current() never holds null and launcher() can
    // always dereference it.
    if (!l) l = std::make_shared<DesktopLauncher>();
    auto previous = std::move(current());
    current() = std::move(l);
    return previous;
}

bool DesktopLauncher::start(const std::string& program, const std::vector<std::string>& args,
                            const std::filesystem::path& workdir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = workdir.empty() ? fs::current_path(ec) : fs::absolute(workdir, ec);
    fs::path prog(program);
    // A bare name is looked for in the working folder first, then on the search path;
    // a relative path counts from the current folder.
    if (!prog.has_parent_path()) {
        // A bare name missing from the working folder stays bare, and startDetached then looks it
        // up on the search path.
        if (fs::is_regular_file(dir / prog, ec)) prog = dir / prog;
    } else if (prog.is_relative()) {
        prog = fs::absolute(prog, ec);
    }
    QStringList qargs;
    for (const auto& a : args) qargs << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(prog.string()), qargs,
                                   QString::fromStdString(dir.string()));
}

bool DesktopLauncher::openUrl(const std::string& url) {
    QUrl u = QUrl::fromUserInput(QString::fromStdString(url));
    if (!u.isValid()) return false;
    return QDesktopServices::openUrl(u);
}

std::string desktopCalculator() {
    // The first name found wins, so this order sets the preference.
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
        QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) return found.toStdString();
    }
    return {};
}

std::string webAddress(const std::string& address) {
    return QUrl::fromUserInput(QString::fromStdString(address)).toString().toStdString();
}

}  // namespace plat::ui
