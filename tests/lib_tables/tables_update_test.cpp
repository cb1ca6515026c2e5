// The tables update against a small web server of the test's own on 127.0.0.1.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "lib/MadadTable.h"
#include "lib/mdlMadad.h"
#include "tables_fixture.h"

namespace tables_test {
namespace {

using lib::MadadTable;
using Failure = MadadTable::UpdateFailure;
namespace m = lib::mdlMadad;
using namespace std::chrono_literals;

// Answers every request for "/downloads/Madad.vlx" with `status` and `body`
// (any other path gets 404), or, when silent, accepts the connection and never
// answers. Serves on its own thread until destroyed, for at most 30 seconds.
class TinyHttpServer {
public:
    TinyHttpServer(int status, std::string body, bool silent = false)
        : status_(status), body_(std::move(body)), silent_(silent) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 8) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            throw std::runtime_error("test server: no socket");
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~TinyHttpServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listen_);
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string firstRequestLine() {
        std::lock_guard lock(mutex_);
        return requestLine_;
    }

private:
    void run() {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            const std::string request = readRequest(fd, deadline);
            {
                std::lock_guard lock(mutex_);
                if (requestLine_.empty()) requestLine_ = request.substr(0, request.find("\r\n"));
            }
            if (silent_) {
                held_.push_back(fd);
                continue;
            }
            const bool known = request.rfind("GET /downloads/Madad.vlx ", 0) == 0;
            const std::string body = known ? body_ : std::string("no such file");
            const std::string reply = "HTTP/1.1 " + std::to_string(known ? status_ : 404) +
                                      " X\r\nContent-Length: " + std::to_string(body.size()) +
                                      "\r\nConnection: close\r\n\r\n" + body;
            size_t sent = 0;
            while (sent < reply.size()) {
                const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            ::close(fd);
        }
    }
    std::string readRequest(int fd, std::chrono::steady_clock::time_point deadline) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos && !stop_ &&
               std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        return request;
    }

    int status_;
    std::string body_;
    bool silent_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_;
    std::mutex mutex_;
    std::string requestLine_;
};

// Points the update at a server for the test's duration.
class ServerAddress {
public:
    explicit ServerAddress(const std::string& address) { ::setenv("VARNEL_TABLES_URL", address.c_str(), 1); }
    ~ServerAddress() { ::unsetenv("VARNEL_TABLES_URL"); }
};

class TablesUpdateTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        MadadTable::SetDownloadLimits(1500ms, 1 << 20);
    }
    void TearDown() override {
        MadadTable::SetDownloadLimits(120s, 64LL << 20);
        TablesTest::TearDown();
    }
    // The bytes of a tables database whose index ends in January 2020.
    std::string newTablesFile(const char* lockMonth = "202001") {
        const auto file = spare_.path() / "new.vlx";
        std::filesystem::remove(file);
        {
            auto db = makeTablesDb(file, lockMonth);
            db.execute("INSERT INTO Madad (Month, Basis51) VALUES ('190101', 100), ('202001', 2000)");
        }
        return readBytes(file);
    }
    // The update failed and left everything as it was.
    void expectUnchanged(const MadadTable& table, const std::string& oldBytes, sqlite3* handle) {
        EXPECT_EQ(readBytes(madadFile()), oldBytes);
        EXPECT_EQ(m::gLockMonth, "201903");
        EXPECT_EQ(table.LastUpdateMonth(), "03/2019");
        ASSERT_TRUE(m::gMadadDB.has_value());
        EXPECT_EQ(m::gMadadDB->handle(), handle);
        EXPECT_FALSE(std::filesystem::exists(folder_.path() / "Madad.site"));
    }

    TempFolder spare_;
};

TEST_F(TablesUpdateTest, FreshFileReplacesTheOldOne) {
    TinyHttpServer server(200, newTablesFile());
    ServerAddress at(server.address() + "/");
    MadadTable table;
    ASSERT_EQ(table.GetMadad(plat::DateSerial(2020, 1, 1)), 1030);

    EXPECT_TRUE(table.UpdateMadadTable());
    EXPECT_EQ(MadadTable::LastUpdateFailure(), Failure::None);
    EXPECT_EQ(server.firstRequestLine(), "GET /downloads/Madad.vlx HTTP/1.1");
    EXPECT_EQ(m::gLockMonth, "202001");
    EXPECT_EQ(table.LastUpdateMonth(), "01/2020");
    EXPECT_EQ(m::gMadadUsers, 1);
    EXPECT_EQ(table.GetMadad(plat::DateSerial(2020, 1, 1)), 2000);  // through the reopened connection
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "Madad.site"));
    EXPECT_TRUE(m::IsTablesDatabase(madadFile()));
}

TEST_F(TablesUpdateTest, FailedUpdateKeepsFileConnectionAndLockMonth) {
    // A tables database that lacks one table, and one without a locked month.
    std::string lacksTable;
    {
        const auto file = spare_.path() / "lacks.vlx";
        auto db = makeTablesDb(file);
        db.execute("DROP TABLE ptor");
        db.close();
        lacksTable = readBytes(file);
    }
    struct Case {
        int status;
        std::string body;
        Failure failure;
        const char* why;
    };
    const Case cases[] = {
        {404, "not here", Failure::Download, "the server has no such file"},
        {500, newTablesFile(), Failure::Download, "a server error, whatever the body"},
        {200, "<html>maintenance</html>", Failure::NotTablesDatabase, "not a database"},
        {200, newTablesFile().substr(0, 2048), Failure::NotTablesDatabase, "a cut-off database"},
        {200, lacksTable, Failure::NotTablesDatabase, "a table missing"},
        {200, newTablesFile(nullptr), Failure::NotTablesDatabase, "no locked month"},
        {200, newTablesFile(""), Failure::NotTablesDatabase, "an empty locked month"},
        {200, std::string((1 << 20) + 1, 'x'), Failure::Download, "larger than the limit"},
    };
    MadadTable table;
    const std::string oldBytes = readBytes(madadFile());
    sqlite3* const handle = m::gMadadDB->handle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TinyHttpServer server(c.status, c.body);
        ServerAddress at(server.address());
        EXPECT_FALSE(table.UpdateMadadTable());
        EXPECT_EQ(MadadTable::LastUpdateFailure(), c.failure);
        expectUnchanged(table, oldBytes, handle);
    }
}

TEST_F(TablesUpdateTest, SilentServerFailsWithinTheTimeOut) {
    TinyHttpServer server(200, newTablesFile(), /*silent=*/true);
    ServerAddress at(server.address());
    MadadTable table;
    const std::string oldBytes = readBytes(madadFile());
    sqlite3* const handle = m::gMadadDB->handle();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(table.UpdateMadadTable());
    // The server holds the connection until it is destroyed: only the
    // download's own time-out (1.5 s here) can have ended the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_EQ(MadadTable::LastUpdateFailure(), Failure::Download);
    expectUnchanged(table, oldBytes, handle);
}

TEST_F(TablesUpdateTest, NoServerConfigured) {
    ::unsetenv("VARNEL_TABLES_URL");
    if (!MadadTable::TablesServerAddress().empty()) GTEST_SKIP() << "this build names a tables server";
    MadadTable table;
    EXPECT_FALSE(table.UpdateMadadTable());
    EXPECT_EQ(MadadTable::LastUpdateFailure(), Failure::NoAddress);
    EXPECT_EQ(m::gLockMonth, "201903");
}

TEST_F(TablesUpdateTest, OnlyWebAddressesAreFetched) {
    const auto local = spare_.path() / "downloads";
    std::filesystem::create_directories(local);
    const auto bytes = newTablesFile();
    {
        std::ofstream out(local / "Madad.vlx", std::ios::binary);
        out << bytes;
    }
    ServerAddress at("file://" + spare_.path().string());
    MadadTable table;
    EXPECT_FALSE(table.UpdateMadadTable());
    EXPECT_EQ(MadadTable::LastUpdateFailure(), Failure::Download);
    EXPECT_EQ(m::gLockMonth, "201903");
}

}  // namespace
}  // namespace tables_test
