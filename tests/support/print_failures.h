// Printing that fails as it does on a user's machine, for the tests of every
// program: a PDF folder on a small disk that fills up while a printout is
// written, and a print server of the test's own whose queue refuses jobs.
// And what a test states afterwards: nothing said to be printed that does not
// read as a PDF.
#pragma once

#include <gtest/gtest.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/print/print_server.h"
#include "platform/sys/messages.h"
#include "tests/support/temp_folder.h"

namespace testsupport {

// A folder on a disk of a few KiB of its own, mounted by the test (a memory
// file system; the tests run as root). Where no disk can be mounted, the
// printing runs with a limit on the size of a file written instead (the system
// refuses the write past it, as a full disk does). Either way a printout
// larger than the room is cut short as it is written.
class SmallFullDisk {
public:
    explicit SmallFullDisk(const std::string& prefix = "full_disk_") : folder_(freshTempFolder(prefix)) {
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=32k,mode=0755") == 0;
    }
    ~SmallFullDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    SmallFullDisk(const SmallFullDisk&) = delete;
    SmallFullDisk& operator=(const SmallFullDisk&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    bool mounted() const { return mounted_; }

    // Runs the printing: on the small disk, or with no file larger than 4 KiB.
    void print(const std::function<void()>& act) const {
        if (mounted_) return act();
        rlimit was{};
        ::getrlimit(RLIMIT_FSIZE, &was);
        struct sigaction ignore {}, previous {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &previous);
        rlimit small = was;
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        struct Restore {
            rlimit was;
            struct sigaction previous;
            ~Restore() {
                ::setrlimit(RLIMIT_FSIZE, &was);
                ::sigaction(SIGXFSZ, &previous, nullptr);
            }
        } restore{was, previous};
        act();
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

// What poppler's pdfinfo says of the file, when it reads it as a PDF document.
inline std::optional<QString> pdfInfo(const std::filesystem::path& file) {
    QProcess p;
#ifdef VARNEL_PDFINFO
    const QString pdfinfo = QStringLiteral(VARNEL_PDFINFO);
#else
    const QString pdfinfo = QStringLiteral("pdfinfo");
#endif
    p.start(pdfinfo, {QString::fromStdString(file.string())});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// True when poppler reads the file as a PDF document.
inline bool readsAsPdf(const std::filesystem::path& file) { return pdfInfo(file).has_value(); }

// The files in a folder.
inline std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) out.push_back(e.path());
    return out;
}

// What a printing to the PDF folder left: every file in the folder reads as a
// PDF; every file a notice of the printed files names is there and reads as a
// PDF; every other message is the program's printer-error message (its title
// `errorTitle`), which tells the family's one text for a full disk naming the
// file left unwritten once (its folder left to right), and that file is not
// left cut short. Returns the printer-error messages.
inline std::vector<std::string> expectNothingClaimedThatIsNotAPdf(const std::filesystem::path& folder,
                                                                   const std::vector<plat::sys::Message>& shown,
                                                                   const std::string& errorTitle) {
    for (const auto& f : filesIn(folder)) EXPECT_TRUE(readsAsPdf(f)) << f << " was left in the folder";
    std::vector<std::string> errors;
    const std::string isolatedFolder = "\u2066" + folder.string() + "/";
    for (const auto& m : shown) {
        if (m.title == "הדפסה לקובץ") {
            // Each file on a line of its own, between the isolate's marks.
            size_t at = 0;
            while ((at = m.text.find("\u2066", at)) != std::string::npos) {
                const size_t end = m.text.find('\n', at);
                std::string line = m.text.substr(at, end == std::string::npos ? std::string::npos : end - at);
                at += 3;
                std::string plain;
                for (size_t i = 0; i < line.size();)
                    if (line.compare(i, 3, "\u2066") == 0 || line.compare(i, 3, "\u2067") == 0 ||
                        line.compare(i, 3, "\u2069") == 0)
                        i += 3;
                    else
                        plain += line[i++];
                if (plain.size() < 4 || plain.substr(plain.size() - 4) != ".pdf") continue;  // the folder
                const std::filesystem::path named =
                    plain.front() == '/' ? std::filesystem::path(plain) : folder / plain;
                EXPECT_TRUE(std::filesystem::exists(named) && readsAsPdf(named))
                    << named << " is told as printed:\n"
                    << m.text;
            }
            continue;
        }
        errors.push_back(m.text);
        EXPECT_EQ(m.title, errorTitle) << m.text;
        const size_t at = m.text.find(isolatedFolder);
        EXPECT_NE(at, std::string::npos) << "the file is not named, left to right:\n" << m.text;
        if (at == std::string::npos) continue;
        EXPECT_EQ(m.text.find("אין די מקום בדיסק לקובץ " + isolatedFolder), at - std::strlen("אין די מקום בדיסק לקובץ "))
            << "not the family's words for a full disk:\n" << m.text;
        EXPECT_EQ(m.text.rfind(isolatedFolder), at) << "the file named more than once:\n" << m.text;
        // The name, to the end of its isolate (the Hebrew pieces in it are
        // isolates of their own).
        std::string named;
        for (size_t i = at + 3, depth = 1; depth > 0 && i < m.text.size();) {
            if (m.text.compare(i, 3, "\u2066") == 0 || m.text.compare(i, 3, "\u2067") == 0) {
                ++depth;
                i += 3;
            } else if (m.text.compare(i, 3, "\u2069") == 0) {
                --depth;
                i += 3;
            } else {
                named += m.text[i++];
            }
        }
        // Not left cut short (a later printout of the same second may have
        // taken its name whole).
        EXPECT_TRUE(!std::filesystem::exists(named) || readsAsPdf(named)) << named << " was left cut short";
        EXPECT_FALSE(std::filesystem::exists(named + ".part")) << named << ".part left";
    }
    return errors;
}

// A print server of the test's own: cupsd on a socket in a temporary folder,
// with its own configuration and its queues: "Refuser", which does not
// accept jobs (the administrator refused it), and "Taker", "LetterTaker",
// "A5Taker" and "LabelTaker", which take them and keep them queued (the
// printer is paused), the first without a paper of its own, the others with
// Letter paper, A5 and 4x6-inch labels. As on an office's
// server, a job's document is taken only from the job's owner (who is
// asked who they are). While it lives, the process's printing goes to it.
// ok() is false, with why(), where no server can start here. It can be
// stopped (a server that hangs: it takes connections and answers nothing),
// let go on, and killed (gone); it is let go on and ended with the test on
// every path.
class PrivatePrintServer {
public:
    static constexpr const char* kRefusing = "Refuser";
    static constexpr const char* kTaking = "Taker";
    static constexpr const char* kLetter = "LetterTaker";
    static constexpr const char* kA5 = "A5Taker";
    static constexpr const char* kLabel = "LabelTaker";

    PrivatePrintServer() : folder_(freshTempFolder("cups_")) {
        namespace fs = std::filesystem;
        const char* cupsd = "/usr/sbin/cupsd";
        if (::access(cupsd, X_OK) != 0) {
            why_ = "no print server is installed (/usr/sbin/cupsd)";
            return;
        }
        // A socket's path must be short.
        socket_ = (folder_ / "s").string();
        for (const char* d : {"root", "spool", "cache", "state", "log"}) fs::create_directories(folder_ / d);
        const std::string f = folder_.string();
        std::ofstream(folder_ / "root/cupsd.conf") << "Listen " << socket_ << "\n"
                                                    << "LogLevel warn\nWebInterface No\nBrowsing No\n"
                                                       "DefaultAuthType Basic\n"
                                                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                       "<Policy default>\n"
                                                       "  <Limit Send-Document Cancel-Job Release-Job Hold-Job "
                                                       "Set-Job-Attributes>\n"
                                                       "    Require user @OWNER @SYSTEM\n    Order deny,allow\n"
                                                       "  </Limit>\n"
                                                       "  <Limit All>\n    Order deny,allow\n"
                                                       "  </Limit>\n</Policy>\n";
        std::ofstream(folder_ / "root/cups-files.conf")
            << "ServerRoot " << f << "/root\nRequestRoot " << f << "/spool\nCacheDir " << f << "/cache\nStateDir "
            << f << "/state\nTempDir " << f << "/spool\nAccessLog " << f << "/log/access_log\nErrorLog " << f
            << "/log/error_log\nPageLog " << f << "/log/page_log\nFileDevice Yes\nSandboxing Relaxed\n";
        {
            std::ofstream q(folder_ / "root/printers.conf");
            const auto queue = [&](const char* name, const std::string& device, bool accepting,
                                   const char* paper = nullptr) {
                q << "<Printer " << name << ">\nInfo " << name << "\nDeviceURI " << device
                  << "\nState " << (accepting ? "Stopped" : "Idle") << "\nAccepting " << (accepting ? "Yes" : "No")
                  << "\nShared No\nJobSheets none none\nOpPolicy default\nErrorPolicy abort-job\n";
                if (paper) q << "Option media " << paper << "\n";
                q << "</Printer>\n";
            };
            queue(kRefusing, refusingDevice(), false);
            queue(kTaking, takingDevice(), true);
            queue(kLetter, takingDevice(), true, "na_letter_8.5x11in");
            queue(kA5, takingDevice(), true, "iso_a5_148x210mm");
            queue(kLabel, takingDevice(), true, "oe_4x6-label_4x6in");
        }
        fs::permissions(folder_ / "root/printers.conf", fs::perms::owner_read | fs::perms::owner_write);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int out = ::open((f + "/log/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0) {
                ::dup2(out, 1);
                ::dup2(out, 2);
            }
            const std::string conf = f + "/root/cupsd.conf", files = f + "/root/cups-files.conf";
            ::execl(cupsd, cupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid_ < 0) {
            why_ = "the print server could not be started";
            return;
        }
        // Ready once its socket takes a connection; a minute at most.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!answers()) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                why_ = "the print server ended at its start: " + logText();
                return;
            }
            if (std::chrono::steady_clock::now() > until) {
                why_ = "the print server did not answer within 60 s: " + logText();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        const char* was = std::getenv("CUPS_SERVER");
        if (was) previousServer_ = was;
        ::setenv("CUPS_SERVER", socket_.c_str(), 1);
        cupsSetServer(nullptr);  // the connection is looked up afresh
        // The jobs the programs leave held on it are noted beside it.
        plat::print::server::setHeldJobsNote(heldJobsNote());
        ok_ = true;
    }
    ~PrivatePrintServer() {
        if (ok_) {
            if (previousServer_)
                ::setenv("CUPS_SERVER", previousServer_->c_str(), 1);
            else
                ::unsetenv("CUPS_SERVER");
            cupsSetServer(nullptr);
            plat::print::server::setHeldJobsNote({});
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGCONT);  // a stopped server takes no signal to end
            ::kill(pid_, SIGTERM);
            int status = 0;
            for (int i = 0; i < 100 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (::waitpid(pid_, &status, WNOHANG) == 0) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

    bool ok() const { return ok_; }
    const std::string& why() const { return why_; }
    // The note of the jobs left held while it lives.
    std::filesystem::path heldJobsNote() const { return folder_ / "state" / "varnel" / "held-print-jobs"; }
    // The server's address as the program names it (its socket).
    const std::string& address() const { return socket_; }

    // The server hangs: it keeps taking connections and answers nothing.
    // Returns once it is stopped.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGSTOP);
        const std::string stat = "/proc/" + std::to_string(pid_) + "/stat";
        for (int i = 0; i < 12000; ++i) {  // a minute at most
            std::ifstream in(stat);
            std::string text(std::istreambuf_iterator<char>(in), {});
            const size_t paren = text.rfind(')');
            if (paren == std::string::npos || paren + 2 >= text.size() || text[paren + 2] == 'T') return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // It goes on where it stopped.
    void resume() {
        if (pid_ > 0) ::kill(pid_, SIGCONT);
    }
    // It is gone (its socket left behind, as after a crash).
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // A server stopped for the life of the object, let go on at its end
    // whatever way the test leaves.
    struct Stopped {
        explicit Stopped(PrivatePrintServer& s) : server(s) { server.stop(); }
        ~Stopped() { server.resume(); }
        Stopped(const Stopped&) = delete;
        Stopped& operator=(const Stopped&) = delete;
        PrivatePrintServer& server;
    };

    // The queue is removed as its administrator removes it (a program that
    // listed it is not told); false when the server did not remove it.
    bool removeQueue(const std::string& name) {
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_DELETE_PRINTER);
        char uri[1024];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                         name.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
        return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    }

    // Where each queue prints (its device's address).
    static std::string refusingDevice() { return "file:///dev/null"; }
    static std::string takingDevice() { return "file:///dev/null"; }
    // The documents of the jobs the server took, waiting in its queue.
    std::vector<std::filesystem::path> queuedDocuments() const {
        std::vector<std::filesystem::path> out;
        for (const auto& f : filesIn(folder_ / "spool"))
            if (f.filename().string().starts_with("d")) out.push_back(f);
        return out;
    }
    // The server's jobs (every one it knows, done or not), asked of it
    // directly; empty when it does not answer.
    struct Job {
        int id = 0;
        ipp_jstate_t state = IPP_JSTATE_PENDING;
        std::string title;
        std::string user;
    };
    std::vector<Job> jobs() const {
        std::vector<Job> out;
        http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
        if (!http) return out;
        cups_job_t* list = nullptr;
        const int n = cupsGetJobs2(http, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < n; ++i)
            out.push_back({list[i].id, list[i].state, list[i].title ? list[i].title : "", list[i].user ? list[i].user : ""});
        cupsFreeJobs(n, list);
        httpClose(http);
        return out;
    }
    // The jobs it holds, waits to print or has printed: every job that
    // prints, or may yet, as opposed to the cancelled and aborted ones.
    std::vector<Job> jobsThatPrint() const {
        std::vector<Job> out;
        for (const Job& j : jobs())
            if (j.state != IPP_JSTATE_CANCELED && j.state != IPP_JSTATE_ABORTED) out.push_back(j);
        return out;
    }
    // The jobs the server refused, as its log tells them.
    int refusals() const {
        std::ifstream in(folder_ / "log/error_log");
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("server-error-not-accepting-jobs") != std::string::npos) ++n;
        return n;
    }

private:
    bool answers() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        socket_.copy(addr.sun_path, sizeof addr.sun_path - 1);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        return ok;
    }
    std::string logText() const {
        std::string out;
        for (const char* log : {"log/stderr", "log/error_log"}) {
            std::ifstream in(folder_ / log);
            out += std::string(std::istreambuf_iterator<char>(in), {});
        }
        return out;
    }

    std::filesystem::path folder_;
    std::string socket_;
    pid_t pid_ = -1;
    bool ok_ = false;
    std::string why_;
    std::optional<std::string> previousServer_;
};

// The print server seen through a relay that stops it at a chosen moment: the
// first request of operation `op` stops the server before it reaches it, and
// is then handed to the stopped server, as when a server hangs after it
// answered for the job and before it answered for the request. While the relay lives, the process's
// printing goes through it (address()); it goes on relaying after the stop,
// so that the server, let go on, reads what it was sent and answers the
// program. The server is let go on before the relay ends. Given `instead`,
// the relay does that at the request, and hands it on to the server at once.
class StopAtRequest {
public:
    StopAtRequest(PrivatePrintServer& server, ipp_op_t op, std::function<void()> instead = {})
        : server_(server), op_(op), instead_(std::move(instead)), folder_(freshTempFolder("relay_")) {
        address_ = (folder_ / "r").string();
        listen_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr = unixAddress(address_);
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 64) != 0)
            return;
        if (::pipe2(wake_, O_CLOEXEC) != 0) return;
        const char* was = std::getenv("CUPS_SERVER");
        if (was) previousServer_ = was;
        ::setenv("CUPS_SERVER", address_.c_str(), 1);
        cupsSetServer(nullptr);
        thread_ = std::thread([this] { run(); });
        ok_ = true;
    }
    ~StopAtRequest() {
        server_.resume();
        if (ok_) {
            if (previousServer_)
                ::setenv("CUPS_SERVER", previousServer_->c_str(), 1);
            else
                ::unsetenv("CUPS_SERVER");
            cupsSetServer(nullptr);
            quit_ = true;
            const char c = 0;
            (void)!::write(wake_[1], &c, 1);
            thread_.join();
        }
        for (int fd : {listen_, wake_[0], wake_[1]})
            if (fd >= 0) ::close(fd);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    StopAtRequest(const StopAtRequest&) = delete;
    StopAtRequest& operator=(const StopAtRequest&) = delete;

    bool ok() const { return ok_; }
    const std::string& address() const { return address_; }
    // Whether the request came and the server was stopped (or `instead` done).
    bool stopped() const { return stopped_; }

private:
    struct Pair {
        int client = -1;
        int server = -1;
        std::string pending;  // the client's bytes not yet handed on: a request's head
        size_t bodyLeft = 0;  // bytes of the current request's body still to hand on
        bool raw = false;     // a body of no stated length: handed on as it comes
    };

    static sockaddr_un unixAddress(const std::string& path) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        path.copy(addr.sun_path, sizeof addr.sun_path - 1);
        return addr;
    }

    bool writeAll(int fd, const char* data, size_t size) {
        while (size > 0) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 100) <= 0) {
                if (quit_) return false;
                continue;
            }
            const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return false;
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    // Hands on the client's bytes, request by request, stopping the server
    // before the request chosen.
    bool fromClient(Pair& p, const char* data, size_t size) {
        p.pending.append(data, size);
        for (;;) {
            if (p.raw || p.bodyLeft > 0) {
                const size_t n = p.raw ? p.pending.size() : std::min(p.bodyLeft, p.pending.size());
                if (n == 0) return true;
                if (!writeAll(p.server, p.pending.data(), n)) return false;
                p.pending.erase(0, n);
                if (!p.raw) p.bodyLeft -= n;
                continue;
            }
            const size_t end = p.pending.find("\r\n\r\n");
            if (end == std::string::npos) return true;
            std::string head = p.pending.substr(0, end + 2);
            for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const size_t length = head.find("\r\ncontent-length:");
            size_t body = 0;
            if (length != std::string::npos)
                body = std::strtoul(head.c_str() + length + 17, nullptr, 10);
            else
                p.raw = head.find("\r\ntransfer-encoding:") != std::string::npos;
            if (body >= 4 && p.pending.size() < end + 4 + 4) return true;  // the operation not here yet
            if (body >= 4 && !stopped_) {
                const auto* b = reinterpret_cast<const unsigned char*>(p.pending.data() + end + 4);
                const int op = (b[2] << 8) | b[3];
                if (op == op_) {
                    if (instead_)
                        instead_();
                    else
                        server_.stop();
                    stopped_ = true;
                }
            }
            if (!writeAll(p.server, p.pending.data(), end + 4)) return false;
            p.pending.erase(0, end + 4);
            p.bodyLeft = body;
        }
    }

    void run() {
        std::vector<Pair> pairs;
        char block[65536];
        while (!quit_) {
            std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
            for (const Pair& p : pairs) {
                fds.push_back({p.client, POLLIN, 0});
                fds.push_back({p.server, POLLIN, 0});
            }
            if (::poll(fds.data(), fds.size(), 200) < 0 && errno != EINTR) break;
            if (quit_) break;
            if (fds[1].revents & POLLIN) {
                const int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
                const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_un addr = unixAddress(server_.address());
                if (client >= 0 && server >= 0 &&
                    ::connect(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
                    Pair p;
                    p.client = client;
                    p.server = server;
                    pairs.push_back(std::move(p));
                } else {
                    if (client >= 0) ::close(client);
                    if (server >= 0) ::close(server);
                }
            }
            std::vector<size_t> ended;
            for (size_t i = 0; i < pairs.size(); ++i) {
                Pair& p = pairs[i];
                const pollfd& c = fds[2 + 2 * i];
                const pollfd& s = fds[3 + 2 * i];
                bool open = true;
                if (c.revents & (POLLIN | POLLHUP | POLLERR)) {
                    const ssize_t n = ::recv(p.client, block, sizeof block, 0);
                    open = n > 0 && fromClient(p, block, static_cast<size_t>(n));
                }
                if (open && (s.revents & (POLLIN | POLLHUP | POLLERR))) {
                    const ssize_t n = ::recv(p.server, block, sizeof block, 0);
                    open = n > 0 && writeAll(p.client, block, static_cast<size_t>(n));
                }
                if (!open) ended.push_back(i);
            }
            // What the client sent before it closed stays with the server,
            // which reads it when it goes on.
            for (auto it = ended.rbegin(); it != ended.rend(); ++it) {
                ::close(pairs[*it].client);
                ::close(pairs[*it].server);
                pairs.erase(pairs.begin() + static_cast<long>(*it));
            }
        }
        for (const Pair& p : pairs) {
            ::close(p.client);
            ::close(p.server);
        }
    }

    PrivatePrintServer& server_;
    int op_;
    std::function<void()> instead_;
    std::filesystem::path folder_;
    std::string address_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    std::atomic<bool> quit_{false};
    std::atomic<bool> stopped_{false};
    bool ok_ = false;
    std::optional<std::string> previousServer_;
};

}  // namespace testsupport
