#include "platform/print/print_server.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sys/machine.h"
#include "platform/sys/messages.h"
#include "platform/sys/path_text.h"

namespace plat::print::server {

// The verdict of the print command under way (OneServerVerdict): the server's
// failure, once it failed.
struct Verdict {
    int depth = 0;
    std::optional<Queues> failed;
    int command = 0;  // the number of the command under way, and of the last one
};
static Verdict& verdict() {
    static Verdict v;
    return v;
}

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// ---- the words ------------------------------------------------------------------

// The server's address as the user reads it: left to right inside the Hebrew.
std::string shownAddress(const std::string& server) { return sys::isolatedLeftToRight(server); }

std::string seconds(std::chrono::seconds s) { return std::to_string(s.count()) + " שניות"; }

std::string faultWords(Fault fault, const std::string& server, std::chrono::seconds limit, const std::string& said) {
    const std::string who = server.empty() ? "שרת ההדפסה" : "שרת ההדפסה " + shownAddress(server);
    switch (fault) {
    case Fault::Gone: return who + " אינו זמין (אינו פועל)";
    case Fault::Silent: return who + " אינו עונה (לא ענה תוך " + seconds(limit) + ")";
    case Fault::Refused: return who + " לא מסר את רשימת המדפסות" + (said.empty() ? "" : " (" + sys::isolatedLeftToRight(said) + ")");
    case Fault::None: break;
    }
    return {};
}

// The print server of this process and its port, as the connection finds them.
struct Address {
    std::string server;
    int port = 0;
};

Address serverAddress() { return {cupsServer(), ippPort()}; }

// ---- a call with a deadline -----------------------------------------------------------

// The moment a call to the server gives up; passed to the connection's
// timeout, so that every wait of the connection ends there.
struct Deadline {
    Clock::time_point at;
    std::atomic<bool> passed{false};
    std::atomic<bool> abandoned{false};  // the caller stopped waiting

    int msLeft() const {
        const auto left = std::chrono::duration_cast<milliseconds>(at - Clock::now()).count();
        return left > 0 ? static_cast<int>(left) : 0;
    }
};

int stillWaiting(http_t*, void* data) {
    auto* d = static_cast<Deadline*>(data);
    if (Clock::now() < d->at && !d->abandoned) return 1;
    d->passed = true;
    return 0;
}

// No password is asked for on a terminal: the program has none.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// A connection to the server whose every wait ends at the deadline; null when
// the server takes none (`gone`) or does not take it in time.
struct Connection {
    http_t* http = nullptr;
    bool gone = false;

    Connection(const Address& a, Deadline& d) {
        cupsSetPasswordCB2(noPassword, nullptr);
        int cancel = 0;
        http = httpConnect2(a.server.c_str(), a.port, nullptr, AF_UNSPEC, cupsEncryption(), 1, d.msLeft(), &cancel);
        if (!http) {
            gone = Clock::now() < d.at;
            if (!gone) d.passed = true;
            return;
        }
        httpSetTimeout(http, 0.25, stillWaiting, &d);
    }
    ~Connection() {
        if (http) httpClose(http);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

// Runs `ask` on a thread of its own and waits for its result until the
// deadline (and a moment more for the thread to give up by itself), telling
// the wait in `words` as it goes. Nothing when the deadline passed (the
// thread is told it was abandoned and ends on its own) or the call failed.
template <class T>
std::optional<T> bounded(std::chrono::seconds limit, const std::string& words,
                         std::function<T(Deadline&)> ask) {
    struct Call {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        std::optional<T> result;
        Deadline deadline;
    };
    auto call = std::make_shared<Call>();
    const auto start = Clock::now();
    call->deadline.at = start + limit;
    std::thread([call, ask = std::move(ask)] {
        std::optional<T> result;
        try {
            result = ask(call->deadline);
        } catch (...) {
        }
        std::lock_guard lock(call->m);
        call->result = std::move(result);
        call->done = true;
        call->cv.notify_all();
    }).detach();
    const auto giveUp = call->deadline.at + milliseconds(500);
    std::unique_lock lock(call->m);
    for (;;) {
        if (call->cv.wait_for(lock, milliseconds(50), [&] { return call->done; }))
            return std::move(call->result);
        if (Clock::now() >= giveUp) {
            call->deadline.abandoned = true;
            return std::nullopt;
        }
        lock.unlock();
        plat::sys::AnswerWait::note(words, std::chrono::duration_cast<milliseconds>(Clock::now() - start));
        lock.lock();
    }
}

std::string waitWords(const Address& a) { return "ממתין לשרת ההדפסה " + shownAddress(a.server) + "..."; }


Queues failure(Fault fault, const Address& a, std::chrono::seconds limit, const std::string& said = {}) {
    Queues q;
    q.fault = fault;
    q.why = faultWords(fault, a.server, limit, said);
    q.shortWhy = faultWords(fault, {}, limit, said);
    return q;
}

void keepFailure(const Queues& q) {
    if (verdict().depth > 0 && q.fault != Fault::None && q.fault != Fault::Refused) {
        const bool earlier = verdict().failed && verdict().failed->earlierMayPrint;
        verdict().failed = q;
        verdict().failed->earlierMayPrint = earlier || q.earlierMayPrint;
    }
}

// ---- the queues ---------------------------------------------------------------------

Queues askQueues(const Address& a, Deadline& d) {
    Connection c(a, d);
    if (!c.http) return failure(c.gone ? Fault::Gone : Fault::Silent, a, kServerAnswerLimit);
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(c.http, &dests);
    const ipp_status_t status = cupsLastError();
    const std::string said = cupsLastErrorString() ? cupsLastErrorString() : "";
    Queues out;
    for (int i = 0; i < n; ++i) {
        const cups_dest_t& dest = dests[i];
        if (dest.instance) continue;
        PrinterInfo p;
        p.deviceName = dest.name;
        // Where the queue prints: its device's address (the port the printer
        // is attached to), else the queue's own address.
        const char* port = cupsGetOption("device-uri", dest.num_options, dest.options);
        if (!port || !*port) port = cupsGetOption("printer-uri-supported", dest.num_options, dest.options);
        if (port) p.port = port;
        if (const char* media = cupsGetOption("media", dest.num_options, dest.options)) p.paper = media;
        if (dest.is_default) out.defaultQueue = p.deviceName;
        out.queues.push_back(std::move(p));
    }
    cupsFreeDests(n, dests);
    if (d.passed) return failure(Fault::Silent, a, kServerAnswerLimit);
    if (n == 0 && status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND) {
        // A connection the server dropped at once is a server that is not there.
        if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) return failure(Fault::Gone, a, kServerAnswerLimit);
        return failure(Fault::Refused, a, kServerAnswerLimit, std::string(ippErrorString(status)) + ": " + said);
    }
    return out;
}

// ---- a job ------------------------------------------------------------------------------

// The server's answer to one request.
struct Answer {
    bool answered = false;  // false: the connection failed or the deadline passed
    ipp_status_t status = IPP_STATUS_OK;
    std::string said;  // the server's own words
    int jobId = 0;
    bool holdIgnored = false;  // it said it does not hold the job as asked
};

// Sends one request (and the document after it, when given) and reads the
// answer (handed to `read` as well, when given). A request the server wants
// authenticated (as the job's owner) is sent again once with the user's
// credentials.
Answer exchange(http_t* http, ipp_t* request, const std::string& resource, const std::filesystem::path* document,
                const std::function<void(ipp_t*)>& read = {}) {
    Answer out;
    off_t docLength = 0;
    if (document) {
        std::error_code ec;
        docLength = static_cast<off_t>(std::filesystem::file_size(*document, ec));
        if (ec) return out;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        httpClearFields(http);
        httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
        httpSetLength(http, ippLength(request) + static_cast<size_t>(docLength));
        if (httpPost(http, resource.c_str()) != 0) return out;
        ippSetState(request, IPP_STATE_IDLE);
        for (ipp_state_t s; (s = ippWrite(http, request)) != IPP_STATE_DATA;)
            if (s == IPP_STATE_ERROR) return out;
        if (document) {
            const int fd = ::open(document->c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) return out;
            char block[32768];
            bool ok = true;
            for (ssize_t got; ok && (got = ::read(fd, block, sizeof block)) != 0;) {
                if (got < 0) ok = errno == EINTR;
                else ok = httpWrite2(http, block, static_cast<size_t>(got)) == got;
            }
            ::close(fd);
            if (!ok) return out;
        }
        http_status_t status;
        while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
        }
        if (status == HTTP_STATUS_UNAUTHORIZED && attempt == 0) {
            httpFlush(http);
            if (cupsDoAuthentication(http, "POST", resource.c_str()) != 0) {
                out.answered = true;
                out.status = IPP_STATUS_ERROR_NOT_AUTHORIZED;
                return out;
            }
            if (httpReconnect2(http, 2000, nullptr) != 0) return out;
            continue;
        }
        if (status != HTTP_STATUS_OK) {
            if (status == HTTP_STATUS_ERROR) return out;
            out.answered = true;
            out.status = status == HTTP_STATUS_FORBIDDEN ? IPP_STATUS_ERROR_FORBIDDEN : IPP_STATUS_ERROR_INTERNAL;
            out.said = httpStatus(status);
            return out;
        }
        ipp_t* response = ippNew();
        ipp_state_t s;
        while ((s = ippRead(http, response)) != IPP_STATE_DATA && s != IPP_STATE_ERROR) {
        }
        if (s == IPP_STATE_DATA) {
            out.answered = true;
            out.status = ippGetStatusCode(response);
            if (ipp_attribute_t* m = ippFindAttribute(response, "status-message", IPP_TAG_TEXT))
                out.said = ippGetString(m, 0, nullptr);
            if (ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER))
                out.jobId = ippGetInteger(id, 0);
            for (ipp_attribute_t* at = ippFirstAttribute(response); at; at = ippNextAttribute(response))
                if (ippGetGroupTag(at) == IPP_TAG_UNSUPPORTED_GROUP && ippGetName(at) &&
                    std::string_view(ippGetName(at)) == "job-hold-until")
                    out.holdIgnored = true;
            if (read) read(response);
        }
        ippDelete(response);
        return out;
    }
    return out;
}

// ---- the jobs left held ---------------------------------------------------------------
//
// A job is made held (job-hold-until "indefinite"), its document sent, and
// it is released only once the server answered for the document. A server
// that stops answering in between is left with a held job, which never
// prints: it is noted (in memory, and in a small file of the user's so that
// a program ended meanwhile leaves it to the next one) and cancelled as soon
// as the server answers again, by a thread of the program that tries again
// every few seconds while the program runs, and by the next print or the next
// start of any program of the family.
//
// The job is noted before it is asked for, under a name given to it alone
// (the document's title and a random mark), so that a job the server makes
// without answering (it stopped before it answered and made the job when it
// woke) is found by that name; its number is noted once the server gives it.
// A job's number is no identity: a server whose spool was emptied numbers its
// jobs from 1 again, and two machines sharing the user's home folder share the
// note, each with a server at the same address. So each note names the
// machine, the owner and the program (its process) that made the job, and a
// job is cancelled only
//  - on the machine that made it: by the program that made it once it gave it
//    up, or by another once that program has ended (a process of another
//    machine is never judged by its number), so that no program cancels a job
//    another is still sending;
//  - once the server told that the job is still held for good (pending-held,
//    job-hold-until "indefinite") and is the job noted: on the noted queue, of
//    the noted owner, under the noted name, made when it was noted. Any other
//    job under the number is left alone, and the note let go.

struct HeldJob {
    long long madeAt = 0;  // seconds since 1970, as the job was asked for
    long long pid = 0;     // the program that made it
    int port = 0;
    int job = 0;  // the server's number; 0 while it is not known
    std::string queue;
    std::string server;
    std::string machine;  // where the program ran (thisMachine())
    std::string user;     // the job's owner
    std::string name;     // the job's name, its own

    bool sameJob(const HeldJob& o) const { return name == o.name && port == o.port && server == o.server; }
};

// A note older than this is let go, and never followed: the server is not
// what it was.
constexpr long long kHeldNoteDays = 14;
// How far the server's clock may stand from the program's.
constexpr long long kClockMargin = 600;
// How long a job whose creation the server did not answer is looked for once
// the server answers again: it makes the job as it reads what it was sent,
// at once when it goes on.
constexpr auto kUnmadeWait = std::chrono::seconds(20);

long long secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The machine the program runs on: the system's own mark, and its name (two
// machines made from one copied disk share the first).
const std::string& thisMachine() {
    static const std::string machine = [] {
        std::string out = sys::machineId() + "@" + sys::hostName();
        std::replace_if(out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        return out;
    }();
    return machine;
}

// The name a job is given: the document's title, as the queue lists it, and
// a random mark that no other job carries. A job's name holds 255 bytes at
// most: a long title is cut at the start of a character.
std::string uniqueName(const std::string& title) {
    std::random_device random;
    const unsigned long long mark = (static_cast<unsigned long long>(random()) << 32) ^ random();
    char tail[24];
    std::snprintf(tail, sizeof tail, " #%012llx", mark & 0xffffffffffffULL);
    std::string name = title;
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    const size_t room = 255 - std::strlen(tail);
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return name + tail;
}

// A line of the note: the fields of HeldJob in their order, the name last.
constexpr size_t kNoteFields = 9;

std::string noteLine(const HeldJob& h) {
    return std::to_string(h.madeAt) + '\t' + std::to_string(h.pid) + '\t' + std::to_string(h.port) + '\t' +
           std::to_string(h.job) + '\t' + h.queue + '\t' + h.server + '\t' + h.machine + '\t' + h.user + '\t' +
           h.name + '\n';
}

// A line of the note, or nothing for a line that is not one (an earlier
// note's line, which names no machine nor job name, is let go with them).
std::optional<HeldJob> parseNote(const std::string& line) {
    std::vector<std::string> f;
    size_t at = 0;
    for (size_t tab; f.size() < kNoteFields - 1 && (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
        f.push_back(line.substr(at, tab - at));
    f.push_back(line.substr(at));
    if (f.size() != kNoteFields || f[4].empty() || f[5].empty() || f[7].empty() || f[8].empty() ||
        f[8].find('\t') != std::string::npos)
        return std::nullopt;
    HeldJob h;
    try {
        const auto whole = [](const std::string& t) {
            size_t used = 0;
            const long long v = std::stoll(t, &used);
            if (used != t.size()) throw std::invalid_argument(t);
            return v;
        };
        h.madeAt = whole(f[0]);
        h.pid = whole(f[1]);
        h.port = static_cast<int>(whole(f[2]));
        h.job = static_cast<int>(whole(f[3]));
    } catch (...) {
        return std::nullopt;
    }
    if (h.job < 0 || h.pid <= 0) return std::nullopt;
    h.queue = f[4];
    h.server = f[5];
    h.machine = f[6];
    h.user = f[7];
    h.name = f[8];
    return h;
}

// Whether a note can be written on a line of its own.
bool notable(const HeldJob& h) {
    for (const std::string* t : {&h.queue, &h.server, &h.machine, &h.user, &h.name})
        if (t->find_first_of("\t\n") != std::string::npos) return false;
    return true;
}

// The note file, opened locked (shared to read, alone to change); only the
// user's own plain file, never through a symbolic link. -1 when it cannot be.
enum class NoteUse { Read, Change, Add };
int openNote(const std::filesystem::path& file, NoteUse use) {
    if (file.empty()) return -1;
    const bool change = use != NoteUse::Read;
    if (use == NoteUse::Add) {
        // Its folder the user's alone.
        std::error_code ec;
        const auto folder = file.parent_path();
        if (!std::filesystem::is_directory(folder, ec)) {
            std::filesystem::create_directories(folder.parent_path(), ec);
            if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
        }
    }
    const int fd =
        ::open(file.c_str(), (change ? O_RDWR : O_RDONLY) | (use == NoteUse::Add ? O_CREAT : 0) | O_NOFOLLOW | O_CLOEXEC |
                                 O_NONBLOCK,
               0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    // Another program changes it for a moment at most; two seconds at most.
    for (int i = 0; ::flock(fd, (change ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0; ++i) {
        if (i >= 40) {
            ::close(fd);
            return -1;
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
    return fd;
}

std::vector<HeldJob> readNotes(int fd) {
    std::string text;
    char block[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(block, static_cast<size_t>(got));
        if (text.size() > (1u << 20)) break;  // not a note of ours
    }
    std::vector<HeldJob> out;
    size_t at = 0;
    for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        if (auto h = parseNote(text.substr(at, nl - at))) out.push_back(std::move(*h));
    return out;
}

bool writeNotes(int fd, const std::vector<HeldJob>& notes) {
    std::string text;
    for (const HeldJob& h : notes) text += noteLine(h);
    if (::ftruncate(fd, 0) != 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Changes the note file (made first when `use` adds): `change` edits the
// notes read; false when the file cannot be used.
bool changeNotes(const std::filesystem::path& file, NoteUse use,
                 const std::function<void(std::vector<HeldJob>&)>& change) {
    const int fd = openNote(file, use);
    if (fd < 0) return false;
    std::vector<HeldJob> notes = readNotes(fd);
    change(notes);
    const bool ok = writeNotes(fd, notes);
    ::close(fd);
    return ok;
}

bool processLives(long long pid) {
    return pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// A note a program of this machine left and can no longer act on: it has
// ended. A note of another machine is left to it.
bool leftByEndedProgram(const HeldJob& h) { return h.machine == thisMachine() && !processLives(h.pid); }

bool tooOld(const HeldJob& h, long long now) { return now - h.madeAt > kHeldNoteDays * 86400; }

// The jobs of this program, and the thread that cancels them.
struct HeldJobs {
    std::mutex m;
    std::condition_variable cv;
    std::vector<HeldJob> given;    // given up: to be cancelled
    std::filesystem::path note;    // the note file
    bool noteNamed = false;
    bool started = false;
    bool kicked = false;
    // The jobs whose creation went unanswered, by name: since when their
    // server answers without having them.
    std::map<std::string, Clock::time_point> unseen;
};
HeldJobs& held() {
    static auto* h = new HeldJobs;  // never destroyed: its thread may run to the program's end
    return *h;
}

std::filesystem::path defaultNoteFile() {
    std::filesystem::path state;
    if (const char* x = std::getenv("XDG_STATE_HOME"); x && *x == '/')
        state = x;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        state = std::filesystem::path(home) / ".local/state";
    if (state.empty()) return {};
    return state / "varnel" / "held-print-jobs";
}

std::filesystem::path noteFile() {
    std::lock_guard lock(held().m);
    if (!held().noteNamed) {
        held().note = defaultNoteFile();
        held().noteNamed = true;
    }
    return held().note;
}

std::string serverUri(const std::string& server, int port, const std::string& resource) {
    const std::string host = server.empty() || server.front() == '/' ? "localhost" : server;
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, host.c_str(), port, "%s",
                     resource.c_str());
    return uri;
}

std::string printerUri(const std::string& server, int port, const std::string& queue) {
    return serverUri(server, port, "/printers/" + queue);
}

ipp_t* jobRequest(ipp_op_t op, const std::string& printerUri) {
    ipp_t* r = ippNewRequest(op);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.c_str());
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return r;
}

// Sends an operation on a job; the server's answer.
Answer jobOperation(http_t* http, ipp_op_t op, const std::string& uri, const std::string& queue, int job) {
    ipp_t* r = jobRequest(op, uri);
    ippAddInteger(r, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    Answer a = exchange(http, r, "/printers/" + queue, nullptr);
    ippDelete(r);
    return a;
}

// A job of the user's as the server tells it.
struct ServerJob {
    int id = 0;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    std::string holdUntil;
    std::string name;
    std::string owner;
    std::string printerUri;
    long long madeAt = 0;  // seconds since 1970
};

// The user's jobs the server has not done with (held, pending, printing);
// nothing when it did not answer.
std::optional<std::vector<ServerJob>> unfinishedJobs(http_t* http, const std::string& server, int port) {
    ipp_t* r = jobRequest(IPP_OP_GET_JOBS, serverUri(server, port, "/"));
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    ippAddBoolean(r, IPP_TAG_OPERATION, "my-jobs", 1);
    static const char* const wanted[] = {"job-id",          "job-name",        "job-originating-user-name",
                                         "job-state",       "job-hold-until",  "job-printer-uri",
                                         "time-at-creation"};
    ippAddStrings(r, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(wanted), nullptr, wanted);
    std::vector<ServerJob> jobs;
    const Answer a = exchange(http, r, "/", nullptr, [&](ipp_t* response) {
        ipp_attribute_t* at = ippFirstAttribute(response);
        while (at) {
            if (ippGetGroupTag(at) != IPP_TAG_JOB) {
                at = ippNextAttribute(response);
                continue;
            }
            ServerJob j;
            for (; at && ippGetGroupTag(at) == IPP_TAG_JOB && ippGetName(at); at = ippNextAttribute(response)) {
                const std::string_view n = ippGetName(at);
                const char* text = ippGetString(at, 0, nullptr);
                if (n == "job-id") j.id = ippGetInteger(at, 0);
                else if (n == "job-state") j.state = static_cast<ipp_jstate_t>(ippGetInteger(at, 0));
                else if (n == "time-at-creation") j.madeAt = ippGetInteger(at, 0);
                else if (!text) continue;
                else if (n == "job-hold-until") j.holdUntil = text;
                else if (n == "job-name") j.name = text;
                else if (n == "job-originating-user-name") j.owner = text;
                else if (n == "job-printer-uri") j.printerUri = text;
            }
            jobs.push_back(std::move(j));
        }
    });
    ippDelete(r);
    if (!a.answered || a.status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) return std::nullopt;
    return jobs;
}

// Whether the server's job is the job noted: under its number (when the
// server gave it one), on its queue, of its owner, under its name, made when
// it was asked for (a job the server made on waking, later).
bool isTheJobNoted(const HeldJob& h, const ServerJob& j) {
    if (h.job > 0 && j.id != h.job) return false;
    char scheme[32], user[256], host[256], resource[1024];
    int port = 0;
    if (httpSeparateURI(HTTP_URI_CODING_ALL, j.printerUri.c_str(), scheme, sizeof scheme, user, sizeof user, host,
                        sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return false;
    const std::string_view queue = resource;
    const long long latest = h.job > 0 ? h.madeAt + kServerJobLimit.count() + kClockMargin : LLONG_MAX;
    return (queue == "/printers/" + h.queue || queue == "/classes/" + h.queue) && j.owner == h.user &&
           j.name == h.name && j.madeAt >= h.madeAt - kClockMargin && j.madeAt <= latest;
}

// A job held until someone releases it: nothing of it has printed or will.
bool heldForGood(const ServerJob& j) { return j.state == IPP_JSTATE_HELD && j.holdUntil == "indefinite"; }

void kickCanceller();

// A job about to be made, or made, is noted (once, by its name; its number
// added when known): while its program lives, only it cancels the job.
void note(const HeldJob& h) {
    if (!notable(h)) return;
    changeNotes(noteFile(), NoteUse::Add, [&](std::vector<HeldJob>& notes) {
        const auto it = std::find_if(notes.begin(), notes.end(), [&](const HeldJob& o) { return o.sameJob(h); });
        if (it == notes.end())
            notes.push_back(h);
        else
            *it = h;
    });
}

// Done with a job (released, cancelled, left to print, or not ours): its note
// goes.
void forget(const HeldJob& h) {
    {
        std::lock_guard lock(held().m);
        std::erase_if(held().given, [&](const HeldJob& o) { return o.sameJob(h); });
        held().unseen.erase(h.name);
    }
    changeNotes(noteFile(), NoteUse::Change, [&](std::vector<HeldJob>& notes) {
        std::erase_if(notes, [&](const HeldJob& o) { return o.sameJob(h); });
    });
}

// A job given up while held, or while its creation went unanswered: cancelled
// as soon as its server answers.
void giveUp(const HeldJob& h) {
    {
        std::lock_guard lock(held().m);
        auto& given = held().given;
        const auto it = std::find_if(given.begin(), given.end(), [&](const HeldJob& o) { return o.sameJob(h); });
        if (it == given.end())
            given.push_back(h);
        else if (h.job > 0)
            it->job = h.job;
    }
    kickCanceller();
}

// What becomes of a job given up, its server's unfinished jobs known: the
// job noted is cancelled while it is held for good; any other job is left
// alone. False while it is still to be done (the cancel not answered, or a
// job whose creation went unanswered not made yet).
bool settle(http_t* http, const HeldJob& h, const std::vector<ServerJob>& jobs) {
    const auto it = std::find_if(jobs.begin(), jobs.end(), [&](const ServerJob& j) { return isTheJobNoted(h, j); });
    if (it == jobs.end() && h.job == 0) {
        // The server may still make it, as it reads what it was sent.
        std::lock_guard lock(held().m);
        const auto since = held().unseen.try_emplace(h.name, Clock::now()).first->second;
        if (Clock::now() - since < kUnmadeWait) return false;
    }
    if (it != jobs.end() && heldForGood(*it) &&
        !jobOperation(http, IPP_OP_CANCEL_JOB, printerUri(h.server, h.port, h.queue), h.queue, it->id).answered)
        return false;
    // Cancelled (whatever the server said of it), or nothing of ours to cancel:
    // released, done, gone, or another job under its number.
    forget(h);
    return true;
}

// One round of the cancelling: every job given up here, and every noted job
// of a program of this machine that has ended. True when none is left.
bool cancelRound() {
    const auto file = noteFile();
    std::vector<HeldJob> todo;
    {
        std::lock_guard lock(held().m);
        todo = held().given;
    }
    const long long now = secondsNow();
    std::vector<HeldJob> stale;
    if (const int fd = openNote(file, NoteUse::Read); fd >= 0) {
        for (const HeldJob& h : readNotes(fd)) {
            if (tooOld(h, now))
                stale.push_back(h);
            else if (leftByEndedProgram(h) &&
                     std::none_of(todo.begin(), todo.end(), [&](const HeldJob& o) { return o.sameJob(h); }))
                todo.push_back(h);
        }
        ::close(fd);
    }
    for (const HeldJob& h : stale) forget(h);
    bool left = false;
    // One connection a server, each bounded.
    std::vector<bool> done(todo.size(), false);
    for (size_t i = 0; i < todo.size(); ++i) {
        if (done[i]) continue;
        Deadline d;
        d.at = Clock::now() + std::chrono::seconds(3);
        Connection c({todo[i].server, todo[i].port}, d);
        const auto jobs = c.http ? unfinishedJobs(c.http, todo[i].server, todo[i].port) : std::nullopt;
        for (size_t j = i; j < todo.size(); ++j) {
            const HeldJob& h = todo[j];
            if (done[j] || h.server != todo[i].server || h.port != todo[i].port) continue;
            done[j] = true;
            if (!jobs || !settle(c.http, h, *jobs)) left = true;
        }
    }
    return !left;
}

void kickCanceller() {
    HeldJobs& h = held();
    std::lock_guard lock(h.m);
    h.kicked = true;
    if (h.started) {
        h.cv.notify_all();
        return;
    }
    h.started = true;
    std::thread([] {
        HeldJobs& h = held();
        auto pause = milliseconds(500);
        for (;;) {
            bool clear = false;
            try {
                clear = cancelRound();
            } catch (...) {
            }
            std::unique_lock lock(h.m);
            if (clear && h.given.empty()) {
                // Nothing left: asleep until a job is given up or a print starts.
                h.cv.wait(lock, [&] { return h.kicked; });
                pause = milliseconds(500);
            } else {
                // The server not back yet: tried again, less often as it stays away.
                h.cv.wait_for(lock, pause, [&] { return h.kicked; });
                pause = h.kicked ? milliseconds(500) : std::min(pause * 2, milliseconds(4000));
            }
            h.kicked = false;
        }
    }).detach();
}

// ---- a job --------------------------------------------------------------------------

// How far the sending of a job went, shared by its thread and the caller: the
// caller that gave up decides with the thread, under `m`, whether the job is
// released.
struct JobProgress {
    std::mutex m;
    bool callerGaveUp = false;
    enum Step { Nothing, Asked, Held, ReleaseSent, Released } step = Nothing;
    HeldJob job;
};

// What became of a job: taken (`taken`), refused with the server's answer,
// or not answered (`fault`); `mayPrint` when the server was asked to print
// its document and did not answer.
struct Sent {
    bool taken = false;
    bool mayPrint = false;
    Fault fault = Fault::None;
    Answer answer;
};

// The job is made held, its document sent after the server answered, and
// the job released only once the server answered for the document: a server
// that hangs on the way is left with nothing it prints when it comes back,
// only a held job, cancelled once it answers.
Sent sendJob(const Address& a, const std::string& queue, const std::filesystem::path& file,
             const std::string& title, Deadline& d, JobProgress& progress) {
    Sent out;
    Connection c(a, d);
    if (!c.http) {
        out.fault = c.gone ? Fault::Gone : Fault::Silent;
        return out;
    }
    const std::string uri = printerUri(a.server, a.port, queue);
    const std::string resource = "/printers/" + queue;
    const auto notAnswered = [&] {
        out.fault = d.passed ? Fault::Silent : Fault::Gone;
        return out;
    };

    // Noted before it is asked for: a server that makes the job and does not
    // answer leaves it to be found by its name.
    HeldJob job;
    job.madeAt = secondsNow();
    job.pid = ::getpid();
    job.port = a.port;
    job.queue = queue;
    job.server = a.server;
    job.machine = thisMachine();
    job.user = cupsUser();
    job.name = uniqueName(title);
    note(job);
    {
        std::lock_guard lock(progress.m);
        progress.job = job;
        progress.step = JobProgress::Asked;
    }
    ipp_t* create = jobRequest(IPP_OP_CREATE_JOB, uri);
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, job.name.c_str());
    ippAddString(create, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
    out.answer = exchange(c.http, create, resource, nullptr);
    ippDelete(create);
    if (!out.answer.answered) {
        giveUp(job);
        return notAnswered();
    }
    if (out.answer.status > IPP_STATUS_OK_EVENTS_COMPLETE || out.answer.jobId <= 0) {
        forget(job);
        return out;
    }
    // A server that does not hold jobs prints the job once it has its document.
    const bool holds = !out.answer.holdIgnored;
    job.job = out.answer.jobId;
    note(job);
    {
        std::lock_guard lock(progress.m);
        progress.job = job;
        progress.step = JobProgress::Held;
    }
    const auto cancel = [&] {
        if (jobOperation(c.http, IPP_OP_CANCEL_JOB, uri, queue, job.job).answered)
            forget(job);
        else
            giveUp(job);
    };
    if (d.abandoned) {
        giveUp(job);
        return notAnswered();
    }

    ipp_t* send = jobRequest(IPP_OP_SEND_DOCUMENT, uri);
    ippAddInteger(send, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job.job);
    ippAddBoolean(send, IPP_TAG_OPERATION, "last-document", 1);
    ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/octet-stream");
    out.answer = exchange(c.http, send, resource, &file);
    ippDelete(send);
    if (!out.answer.answered) {
        if (holds) {
            giveUp(job);
        } else {
            forget(job);
            out.mayPrint = true;
        }
        return notAnswered();
    }
    if (out.answer.status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        cancel();
        return out;
    }
    if (!holds) {
        forget(job);
        out.taken = true;
        return out;
    }

    // Released only while the caller still waits: from then on the job may
    // print, and its note goes first.
    {
        std::lock_guard lock(progress.m);
        if (progress.callerGaveUp || d.abandoned || d.passed) {
            giveUp(job);
            return notAnswered();
        }
        progress.step = JobProgress::ReleaseSent;
    }
    // Crossed off first: from the release on, the job is the user's print.
    // When the note cannot be changed (another program holds it past the
    // wait), its line stays and the job is released all the same: no program
    // cancels a job the server no longer holds, so the line is let go by the
    // next program that reads it, and the print is not lost to a note.
    forget(job);
    const Answer release = jobOperation(c.http, IPP_OP_RELEASE_JOB, uri, queue, job.job);
    if (!release.answered) {
        out.mayPrint = true;
        return notAnswered();
    }
    if (release.status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        out.answer = release;
        cancel();
        return out;
    }
    {
        std::lock_guard lock(progress.m);
        progress.step = JobProgress::Released;
    }
    out.taken = true;
    return out;
}

// The print server's answer to a job it did not take, in the user's words.
std::string refusal(ipp_status_t status) {
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: return "המדפסת אינה מקבלת עבודות הדפסה";
    case IPP_STATUS_ERROR_NOT_FOUND: return "המדפסת לא נמצאה בשרת ההדפסה";
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED: return "אין הרשאה להדפיס במדפסת זו";
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED: return "המדפסת אינה מקבלת מסמך מסוג זה";
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE: return "שרת ההדפסה אינו זמין";
    case IPP_STATUS_ERROR_TOO_MANY_JOBS: return "תור ההדפסה מלא";
    default: return "שרת ההדפסה דחה את העבודה";
    }
}

}  // namespace

void printerError(const std::string& why) { raise(kPrinterError, "שגיאת מדפסת: " + why); }

Queues queues() {
    if (verdict().depth > 0 && verdict().failed) return *verdict().failed;
    const Address a = serverAddress();
    std::optional<Queues> q =
        bounded<Queues>(kServerAnswerLimit, waitWords(a), [a](Deadline& d) { return askQueues(a, d); });
    Queues out = q ? std::move(*q) : failure(Fault::Silent, a, kServerAnswerLimit);
    keepFailure(out);
    return out;
}

void submit(const std::string& queue, const std::filesystem::path& file, const std::string& title) {
    const std::string head = "המדפסת \"" + queue + "\" לא קיבלה את ההדפסה: ";
    const Address a = serverAddress();
    const auto told = [&](Fault fault) {
        const Queues q = failure(fault, a, kServerJobLimit);
        keepFailure(q);
        throw PrintServerError(kPrinterError, "שגיאת מדפסת: " + head + q.why + ". ההדפסה לא נשלחה");
    };
    // The server was asked to print the document and did not answer: what is
    // known is said, and the later documents of the command are told apart.
    const auto mayPrint = [&](Fault fault) {
        Queues q = failure(fault, a, kServerJobLimit);
        q.earlierMayPrint = true;
        keepFailure(q);
        throw PrintUnconfirmedError(kPrinterError, "שגיאת מדפסת: המדפסת \"" + queue + "\" לא אישרה את ההדפסה: " + q.why +
                                                  ". ייתכן שההדפסה תודפס כשהשרת ישוב לענות");
    };
    if (verdict().depth > 0 && verdict().failed) told(verdict().failed->fault);
    // Jobs an earlier print left held are cancelled now if their server answers.
    kickCanceller();
    auto progress = std::make_shared<JobProgress>();
    std::optional<Sent> sent =
        bounded<Sent>(kServerJobLimit, waitWords(a), [a, queue, file, title, progress](Deadline& d) {
            return sendJob(a, queue, file, title, d, *progress);
        });
    if (!sent) {
        // The job's thread goes on by itself a moment: what it did so far
        // decides, and from now on it releases nothing.
        JobProgress::Step step;
        HeldJob job;
        {
            std::lock_guard lock(progress->m);
            progress->callerGaveUp = true;
            step = progress->step;
            job = progress->job;
        }
        if (step == JobProgress::Released) return;
        if (step == JobProgress::ReleaseSent) mayPrint(Fault::Silent);
        if (step == JobProgress::Held || step == JobProgress::Asked) giveUp(job);
        told(Fault::Silent);
    }
    if (sent->taken) return;
    if (sent->mayPrint) mayPrint(sent->fault == Fault::None ? Fault::Silent : sent->fault);
    if (sent->fault != Fault::None) told(sent->fault);
    const Answer& answer = sent->answer;
    std::string server = ippErrorString(answer.status);
    if (!answer.said.empty()) server += ": " + answer.said;
    // The server's words read left to right inside the Hebrew sentence.
    printerError(head + refusal(answer.status) + " (" + sys::isolatedLeftToRight(server) + ")");
}

void cancelJobsLeftHeld() {
    const int fd = openNote(noteFile(), NoteUse::Read);
    if (fd < 0) return;
    bool any = false;
    const long long now = secondsNow();
    for (const HeldJob& h : readNotes(fd)) any = any || leftByEndedProgram(h) || tooOld(h, now);
    ::close(fd);
    if (any) kickCanceller();
}

void setHeldJobsNote(const std::filesystem::path& file) {
    std::lock_guard lock(held().m);
    held().note = file.empty() ? defaultNoteFile() : file;
    held().noteNamed = true;
}

std::filesystem::path heldJobsNote() { return noteFile(); }

}  // namespace plat::print::server

namespace plat::print {

OneServerVerdict::OneServerVerdict() {
    if (server::verdict().depth++ == 0) ++server::verdict().command;
}

int printCommand() { return server::verdict().depth > 0 ? server::verdict().command : 0; }

OneServerVerdict::~OneServerVerdict() {
    if (--server::verdict().depth == 0) server::verdict().failed.reset();
}

}  // namespace plat::print
