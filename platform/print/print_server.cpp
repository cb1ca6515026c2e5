#include "platform/print/print_server.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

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
    if (verdict().depth > 0 && q.fault != Fault::None && q.fault != Fault::Refused) verdict().failed = q;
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
};

// Sends one request (and the document after it, when given) and reads the
// answer. A request the server wants authenticated (as the job's owner) is
// sent again once with the user's credentials.
Answer exchange(http_t* http, ipp_t* request, const std::string& resource, const std::filesystem::path* document) {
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
        }
        ippDelete(response);
        return out;
    }
    return out;
}

ipp_t* jobRequest(ipp_op_t op, const std::string& printerUri) {
    ipp_t* r = ippNewRequest(op);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.c_str());
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return r;
}

// What became of a job: taken (`taken`), refused with the server's answer,
// or not answered (`fault`).
struct Sent {
    bool taken = false;
    Fault fault = Fault::None;
    Answer answer;
};

// The job is made first and its document sent after the server answered: a
// server that hangs before it answers is left with no document to print when
// it comes back.
Sent sendJob(const Address& a, const std::string& queue, const std::filesystem::path& file,
             const std::string& title, Deadline& d) {
    Sent out;
    Connection c(a, d);
    if (!c.http) {
        out.fault = c.gone ? Fault::Gone : Fault::Silent;
        return out;
    }
    const std::string host = a.server.empty() || a.server.front() == '/' ? "localhost" : a.server;
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, host.c_str(), a.port, "/printers/%s",
                     queue.c_str());
    const std::string resource = "/printers/" + queue;
    const auto notAnswered = [&] {
        out.fault = d.passed ? Fault::Silent : Fault::Gone;
        return out;
    };

    ipp_t* create = jobRequest(IPP_OP_CREATE_JOB, uri);
    ippAddString(create, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    out.answer = exchange(c.http, create, resource, nullptr);
    ippDelete(create);
    if (!out.answer.answered) return notAnswered();
    if (out.answer.status > IPP_STATUS_OK_EVENTS_COMPLETE || out.answer.jobId <= 0) return out;
    const int job = out.answer.jobId;
    const auto cancel = [&] {
        ipp_t* r = jobRequest(IPP_OP_CANCEL_JOB, uri);
        ippAddInteger(r, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
        exchange(c.http, r, resource, nullptr);
        ippDelete(r);
    };
    if (d.abandoned) {
        cancel();
        return notAnswered();
    }

    ipp_t* send = jobRequest(IPP_OP_SEND_DOCUMENT, uri);
    ippAddInteger(send, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddBoolean(send, IPP_TAG_OPERATION, "last-document", 1);
    ippAddString(send, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, "application/octet-stream");
    out.answer = exchange(c.http, send, resource, &file);
    ippDelete(send);
    if (!out.answer.answered) return notAnswered();
    if (out.answer.status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        cancel();
        return out;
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
    if (verdict().depth > 0 && verdict().failed) told(verdict().failed->fault);
    std::optional<Sent> sent = bounded<Sent>(kServerJobLimit, waitWords(a), [a, queue, file, title](Deadline& d) {
        return sendJob(a, queue, file, title, d);
    });
    if (!sent) told(Fault::Silent);
    if (sent->taken) return;
    if (sent->fault != Fault::None) told(sent->fault);
    const Answer& answer = sent->answer;
    std::string server = ippErrorString(answer.status);
    if (!answer.said.empty()) server += ": " + answer.said;
    // The server's words read left to right inside the Hebrew sentence.
    printerError(head + refusal(answer.status) + " (" + sys::isolatedLeftToRight(server) + ")");
}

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
