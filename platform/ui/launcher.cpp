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
    if (!l) l = std::make_shared<DesktopLauncher>();
    auto previous = std::move(current());
    current() = std::move(l);
    return previous;
}

bool DesktopLauncher::start(const std::string& program, const std::vector<std::string>& args,
                            const std::filesystem::path& workdir) {
    QStringList qargs;
    for (const auto& a : args) qargs << QString::fromStdString(a);
    QString dir = QString::fromStdString(workdir.string());
    QString prog = QString::fromStdString(program);
    // A program named by a relative path is looked for in its working folder.
    if (prog.contains(QChar('/')) && !std::filesystem::path(program).is_absolute() && !workdir.empty())
        prog = QString::fromStdString((workdir / program).string());
    return QProcess::startDetached(prog, qargs, dir);
}

bool DesktopLauncher::openUrl(const std::string& url) {
    QUrl u = QUrl::fromUserInput(QString::fromStdString(url));
    if (!u.isValid()) return false;
    return QDesktopServices::openUrl(u);
}

std::string desktopCalculator() {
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
