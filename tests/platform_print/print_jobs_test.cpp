// A printer's job as the taxpayer's privacy and the user's word need it: the
// document a job draws for a printer is the user's alone to read; the
// printer a job goes to is the one chosen, or the PDF printer on a machine
// without a print server, never a PDF file in place of a printer that is
// gone; and a print server that does not take the connection in time is
// told as not answering, not as not running.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "platform/print/qt_printer.h"
#include "tests/support/gui_app.h"
#include "tests/support/print_failures.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace plat::print;

// An environment variable set for the life of the object, put back after.
class EnvSet {
public:
    EnvSet(const char* name, const std::string& value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        ::setenv(name, value.c_str(), 1);
        cupsSetServer(nullptr);  // the print server is looked up afresh
    }
    ~EnvSet() {
        was_ ? ::setenv(name_, was_->c_str(), 1) : ::unsetenv(name_);
        cupsSetServer(nullptr);
    }
    EnvSet(const EnvSet&) = delete;
    EnvSet& operator=(const EnvSet&) = delete;

private:
    const char* name_;
    std::optional<std::string> was_;
};

TEST(PrinterJob, TheDocumentItDrawsIsTheUsersAloneToRead) {
    testsupport::ensureGuiApp();
    const fs::path folder = testsupport::freshTempFolder("job_files_");
    {
        const EnvSet tmp("TMPDIR", folder.string());
        QtSurface job(PrinterInfo{"Taker", "file:///dev/null", false, {}}, "דוח שנתי");
        job.printText(5, 5, "שורה של הדו\u05F4ח");
        const std::vector<fs::path> files = testsupport::filesIn(folder);
        ASSERT_EQ(files.size(), 1u);
        struct stat st{};
        ASSERT_EQ(::stat(files[0].c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u) << "the taxpayer's return readable by others";
        EXPECT_EQ(st.st_uid, ::geteuid());
        job.killDoc();
    }
    fs::remove_all(folder);
}

TEST(PrinterChoice, WithNoPrintServerRunningThePdfPrinterIsChosen) {
    testsupport::ensureGuiApp();
    const fs::path folder = testsupport::freshTempFolder("no_server_");
    {
        const EnvSet server("CUPS_SERVER", (folder / "cups.sock").string());  // nothing listens there
        forgetCurrentPrinter();
        const MachinePrinters m = machinePrinters();
        EXPECT_EQ(m.serverFault, "שרת ההדפסה אינו זמין (אינו פועל)");
        ASSERT_EQ(m.printers.size(), 1u);
        EXPECT_EQ(m.current, 0) << "no printer chosen in the dialog";
        EXPECT_TRUE(currentPrinter().isPdf);
    }
    fs::remove_all(folder);
}

TEST(PrinterChoice, APrinterTheServerNoLongerHasIsToldAndNothingGoesToAFile) {
    testsupport::ensureGuiApp();
    testsupport::PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    const fs::path pdfs = testsupport::freshTempFolder("no_queue_pdfs_");
    setPdfFolder(pdfs);
    setCurrentPrinter(testsupport::PrivatePrintServer::kTaking);
    ASSERT_TRUE(server.removeQueue(testsupport::PrivatePrintServer::kTaking));
    std::string told;
    try {
        openJob("חישוב")->endDoc();
    } catch (const plat::NumberedError& e) {
        EXPECT_EQ(e.number(), kPrinterError);
        told = e.description();
    }
    setPdfFolder({});
    setCurrentPrinter(kPdfPrinterName);
    EXPECT_EQ(told, "שגיאת מדפסת: המדפסת \"Taker\" אינה מותקנת");
    EXPECT_EQ(testsupport::filesIn(pdfs), std::vector<fs::path>{}) << "printed to a file instead";
    fs::remove_all(pdfs);
}

// A print server that does not take a connection: a socket on the loopback
// whose queue of connections waiting to be taken is full, so that the
// system leaves a new one unanswered.
class ServerNotTakingConnections {
public:
    ServerNotTakingConnections() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 0) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        port_ = ntohs(addr.sin_port);
        for (int i = 0; i < 4; ++i) {
            const int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            waiting_.push_back(c);
        }
    }
    ~ServerNotTakingConnections() {
        for (const int c : waiting_) ::close(c);
        if (listener_ >= 0) ::close(listener_);
    }
    ServerNotTakingConnections(const ServerNotTakingConnections&) = delete;
    ServerNotTakingConnections& operator=(const ServerNotTakingConnections&) = delete;

    bool ok() const { return port_ > 0; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> waiting_;
};

TEST(PrintServer, OneThatDoesNotTakeTheConnectionInTimeIsToldAsNotAnswering) {
    testsupport::ensureGuiApp();
    ServerNotTakingConnections deaf;
    if (!deaf.ok()) GTEST_SKIP() << "no socket on the loopback";
    const EnvSet server("CUPS_SERVER", deaf.address());
    // Given up at the program's own limit, which its word names.
    const MachinePrinters m = machinePrinters();
    EXPECT_EQ(m.serverFault, "שרת ההדפסה אינו עונה (לא ענה תוך 5 שניות)");
}

}  // namespace
