// The tables download behind its progress dialog: the window's events go on
// while it runs, and Cancel ends it with nothing changed and no file left.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "lib/MadadTable.h"
#include "lib/ui/TablesUpdate.h"
#include "ui_fixture.h"

namespace libui_test {
namespace {

using namespace std::chrono_literals;

// A server on 127.0.0.1 that takes connections and never answers.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("no socket");
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

class TablesDownload : public SharedFolderTest {};

TEST_F(TablesDownload, CancelEndsAStalledDownloadWhileTheWindowKeepsItsEvents) {
    ensureApp();
    makeTables("201903", "2008-01-16", "INSERT INTO Madad (Month, Basis51) VALUES ('190101', 100), ('201903', 1030)");
    const std::string before = [&] {
        std::ifstream in(madadFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    SilentServer server;
    ::setenv("VARNEL_TABLES_URL", server.address().c_str(), 1);
    // Limits the download never reaches while the test lives: it ends by the
    // user's Cancel or not at all (and the test then fails at its own limit).
    lib::MadadTable::SetDownloadLimits(600s, 600s, 1 << 20);

    int ticks = 0;
    QTimer window;  // stands for the window's own work: painting, timers
    QObject::connect(&window, &QTimer::timeout, [&] { ++ticks; });
    window.start(20);
    bool sawDialog = false;
    // The user cancels once the download's dialog shows and the window has
    // gone on with its own work meanwhile.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (ticks <= 10) return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible() && !sawDialog) {
                sawDialog = true;
                look.stop();
                if (auto* cancel = d->findChild<QPushButton*>()) cancel->click();  // as the user does
            }
    });
    look.start(50);
    const auto result = lib::ui::runTablesUpdate(nullptr);
    ::unsetenv("VARNEL_TABLES_URL");
    lib::MadadTable::SetDownloadLimits(15s, 30s, 64LL << 20);

    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(result, lib::MadadTable::UpdateFailure::Cancelled);
    EXPECT_GT(ticks, 10) << "the event loop ran during the download";
    const std::string after = [&] {
        std::ifstream in(madadFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_EQ(after, before);
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_NE(e.path().filename().string().rfind("Madad.site", 0), 0u) << e.path();
}

}  // namespace
}  // namespace libui_test
