#include "lib/MadadTable.h"

#include <curl/curl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <thread>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "lib/KeptTables.h"
#include "platform/db/db.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"

#ifndef VARNEL_TABLES_URL
#define VARNEL_TABLES_URL ""
#endif

namespace lib {

using namespace mdlMadad;

namespace {

MadadTable::UpdateFailure lastFailure = MadadTable::UpdateFailure::None;
std::atomic<int64_t> connectTimeoutMs{15'000};
std::atomic<int64_t> stallTimeoutMs{30'000};
std::atomic<int64_t> downloadMaxBytes{64LL * 1024 * 1024};

// ---- the download ------------------------------------------------------------

struct Sink {
    std::FILE* file = nullptr;
    int64_t written = 0;
    int64_t limit = 0;
    bool tooLarge = false;
    bool failed = false;
    int error = 0;  // why the file refused the bytes (errno)
    const std::function<void(int64_t, int64_t)>* progress = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    bool cancelled = false;
};

size_t writeToSink(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink->written + static_cast<int64_t>(bytes) > sink->limit) {
        sink->tooLarge = true;
        return 0;  // makes the transfer fail
    }
    if (bytes && std::fwrite(data, 1, bytes, sink->file) != bytes) {
        sink->failed = true;
        sink->error = errno;
        return 0;
    }
    sink->written += static_cast<int64_t>(bytes);
    return bytes;
}

int progressOfSink(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* sink = static_cast<Sink*>(user);
    if (sink->cancel && sink->cancel->load()) {
        sink->cancelled = true;
        return 1;  // ends the transfer
    }
    if (sink->progress && *sink->progress) (*sink->progress)(static_cast<int64_t>(now), static_cast<int64_t>(total));
    return 0;
}

void deleteQuietly(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove(p, ec);
}

// ---- what a tables file holds -----------------------------------------------

struct MonthRow {
    plat::Variant basis51, basis, madad, showMonth, mekadem;
};

std::string lockMonthOf(plat::db::Database& db) {
    const auto v = db.scalar("SELECT LockMonth FROM LockMadad");
    return v.isNull() || v.isEmpty() ? std::string() : plat::trim(v.toString());
}

bool isMonthKey(const std::string& m) {
    if (m.size() != 6) return false;
    for (char c : m)
        if (c < '0' || c > '9') return false;
    const int month = std::stoi(m.substr(4));
    return month >= 1 && month <= 12;
}

// An index is a positive number as stored (a text is none).
bool positiveIndex(const plat::Variant& v) {
    return (v.type() == plat::Variant::Type::Double || v.type() == plat::Variant::Type::Long ||
            v.type() == plat::Variant::Type::Integer) &&
           v.toDouble() > 0 && std::isfinite(v.toDouble());
}

std::map<std::string, MonthRow> monthsOf(plat::db::Database& db) {
    std::map<std::string, MonthRow> out;
    auto rs = db.openRecordset("SELECT Month, Basis51, Basis, Madad, Show_month, MEKADEM FROM Madad");
    for (; !rs.eof(); rs.moveNext()) {
        const plat::Variant month = rs.field(0);
        if (month.isNull()) continue;
        out[plat::trim(month.toString())] = MonthRow{rs.field(1), rs.field(2), rs.field(3), rs.field(4), rs.field(5)};
    }
    return out;
}

// The state of the file in force that the new one is checked against.
struct InForce {
    std::string lockMonth;
    std::map<std::string, MonthRow> months;
};

// The file in force as it is now; none when it is missing or damaged (then
// there is nothing in it to keep). Another program holding it raises 3218.
std::optional<InForce> readInForce(const std::filesystem::path& live) {
    std::error_code ec;
    if (!std::filesystem::exists(live, ec)) return std::nullopt;
    std::optional<plat::db::Database> db;
    try {
        db.emplace(plat::db::Database::open(live, /*readOnly=*/true));
    } catch (const std::exception& e) {
        if (plat::db::isBusy(e)) throw;
        return std::nullopt;
    }
    try {
        plat::db::ReadTransaction one(*db);
        if (!db->integrityCheck()) return std::nullopt;
        for (const auto& table : TablesLayout()) {
            const std::string name(table.name);
            if (!db->hasTable(name)) return std::nullopt;
            for (auto column : table.columns)
                if (!db->hasColumn(name, std::string(column))) return std::nullopt;
        }
        InForce f;
        f.lockMonth = lockMonthOf(*db);
        f.months = monthsOf(*db);
        return f;
    } catch (const std::exception& e) {
        if (plat::db::isBusy(e)) throw;
        return std::nullopt;
    }
}

using Failure = MadadTable::UpdateFailure;

// A write refused for want of room on the disk is told as that, whatever
// step of the update made it; any other failure as `otherwise`.
Failure noRoomOr(const std::exception& e, Failure otherwise) {
    return plat::sys::isNoRoom(e) ? Failure::NoRoom : otherwise;
}
Failure noRoomOr(int error, Failure otherwise) { return plat::sys::isNoRoom(error) ? Failure::NoRoom : otherwise; }

// Checks the new file on its own, and against the file in force when there is
// one; adds to it the typed figures of months still open that it lacks.
Failure checkAndCarryOver(plat::db::Database& fresh, const std::optional<InForce>& old) {
    const std::string lock = lockMonthOf(fresh);
    if (!isMonthKey(lock)) return Failure::NotTablesDatabase;
    const auto months = monthsOf(fresh);
    // Every locked month holds a positive index, the locked month itself among them.
    auto at = months.find(lock);
    if (at == months.end() || !positiveIndex(at->second.basis51)) return Failure::BadIndex;
    for (const auto& [month, row] : months)
        if (month <= lock && !positiveIndex(row.basis51)) return Failure::BadIndex;
    if (!old) return Failure::None;

    if (isMonthKey(old->lockMonth) && lock < old->lockMonth) return Failure::OlderLockMonth;
    for (const auto& [month, row] : old->months) {
        if (month > old->lockMonth) continue;
        if (!positiveIndex(row.basis51)) continue;  // nothing was published there
        auto it = months.find(month);
        if (it == months.end() || !positiveIndex(it->second.basis51) ||
            it->second.basis51.toDouble() != row.basis51.toDouble())
            return Failure::ChangedIndex;
    }
    // Figures typed for months the new file leaves open and without an index.
    plat::db::Transaction t(fresh);
    for (const auto& [month, row] : old->months) {
        if (month <= lock || !positiveIndex(row.basis51)) continue;
        auto it = months.find(month);
        if (it != months.end() && positiveIndex(it->second.basis51)) continue;
        fresh.execute("DELETE FROM Madad WHERE Month = ?", {plat::Variant(month)});
        fresh.execute(
            "INSERT INTO Madad (Month, Basis51, Basis, Madad, Show_month, MEKADEM) VALUES (?, ?, ?, ?, ?, ?)",
            {plat::Variant(month), row.basis51, row.basis, row.madad, row.showMonth,
             row.mekadem.isNull() ? plat::Variant(0.0) : row.mekadem});
    }
    t.commit();
    return Failure::None;
}

// Copies the database `from` into `to` page by page with SQLite's online
// backup, waiting for other programs' locks as long as the database layer
// waits. `expectedCounter`, when not 0, is the change counter of `to` that
// the checks were made against: a file changed meanwhile is left alone and
// false returned with `changed` set.
//
// The copy writes the first page of `from` into `to`: the page size and the
// identity of `to` are given to `from` first, so that `to` keeps them, and a
// copy cut short (the program killed) leaves a journal that the next open
// tells for the file's own and rolls back. They are checked again once the
// copy holds the write lock, as the counter is.
// `noRoom` is set when the disk had no room for a write of the copy (the
// new file's compacting, the copy, or the journal that keeps `to` whole).
bool backupInto(sqlite3* from, const std::filesystem::path& to, uint32_t expectedCounter, bool& changed,
                bool& noRoom) {
    changed = false;
    noRoom = false;
    const auto marks = plat::db::fileMarks(to);
    try {
        if (marks) plat::db::copyMarks(from, *marks);
    } catch (const std::exception& e) {
        noRoom = plat::sys::isNoRoom(e);
        return false;
    }
    sqlite3* dest = nullptr;
    if (sqlite3_open_v2(to.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(dest);
        return false;
    }
    const int waitMs = static_cast<int>(plat::db::busyWaitSetting().count());
    sqlite3_busy_timeout(dest, waitMs);
    sqlite3_backup* b = sqlite3_backup_init(dest, "main", from, "main");
    if (!b) {
        sqlite3_close_v2(dest);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    auto step = [&](int pages) {
        for (;;) {
            const int rc = sqlite3_backup_step(b, pages);
            if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= deadline)
                return rc;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    // Take the write lock first, copying nothing: from here on no other
    // program can change the file until the copy is done.
    int rc = step(0);
    if (rc == SQLITE_OK && ((expectedCounter != 0 && plat::db::changeCounter(to) != expectedCounter) ||
                            (marks && plat::db::fileMarks(to) != marks))) {
        changed = true;
        rc = SQLITE_ABORT;
    }
    if (rc == SQLITE_OK) rc = step(-1);
    const int finished = sqlite3_backup_finish(b);
    noRoom = (rc & 0xFF) == SQLITE_FULL || (finished & 0xFF) == SQLITE_FULL;
    sqlite3_close_v2(dest);
    return rc == SQLITE_DONE && finished == SQLITE_OK;
}

}  // namespace

struct TablesInstaller {
    // After new tables were installed: the months kept in memory are read anew.
    static void reload() {
        MadadTable::ForgetMonths();
        MadadTable::LoadLockMonth();
    }
};

// What was kept of an earlier connection is dropped by KeptTables itself.
MadadTable::MadadTable() : user_([] { LoadLockMonth(); }) {}

void MadadTable::ForgetMonths() { KeptTables::Forget(); }

void MadadTable::CheckForChange() { KeptTables::CheckForChange(); }

void MadadTable::LoadLockMonth() { gLockMonth = FirstValue("SELECT LockMonth FROM LockMadad", "LockMonth").toString(); }

double MadadTable::GetMadad(plat::Date MddDate) {
    if (const plat::Variant* index = KeptTables::LatestIndex(MonthKey(MddDate).view())) return index->toDouble();
    return KeptTables::FallBackIndex().toDouble();
}

int32_t MadadTable::IndexMonth(plat::Date MddDate) {
    const std::string taken = KeptTables::LatestIndexMonth(MonthKey(MddDate).view());
    return isMonthKey(taken) ? monthNumber(taken) : 0;
}

int32_t MadadTable::LastMonth() const {
    const std::string& m = KeptTables::LastMonth();
    return isMonthKey(m) ? monthNumber(m) : 0;
}

std::string MadadTable::LastUpdateMonth() const {
    const std::string& m = gLockMonth;
    const std::string month = m.size() > 2 ? m.substr(m.size() - 2) : m;
    return month + "/" + m.substr(0, 4);
}

MadadTable::UpdateFailure MadadTable::LastUpdateFailure() { return lastFailure; }

std::string MadadTable::FailureText(UpdateFailure f) {
    switch (f) {
    case UpdateFailure::None: return "";
    case UpdateFailure::NoAddress: return "לא הוגדרה כתובת לעדכון הטבלאות";
    case UpdateFailure::NotSecure:
        return "כתובת העדכון אינה מאובטחת (https); הטבלאות לא הורדו";
    case UpdateFailure::Download: return "הורדת הטבלאות מהאתר נכשלה (אין חיבור, או שההורדה נקטעה)";
    case UpdateFailure::ServerError: return "אתר העדכון השיב בשגיאה; הטבלאות לא הורדו";
    case UpdateFailure::TimedOut: return "אתר העדכון אינו עונה (תם הזמן להמתנה)";
    case UpdateFailure::TooLarge: return "הקובץ שבאתר גדול מכל קובץ טבלאות, ולכן לא הורד";
    case UpdateFailure::Cancelled: return "העדכון בוטל";
    case UpdateFailure::NotTablesDatabase: return "הקובץ שהורד אינו קובץ טבלאות שלם ותקין";
    case UpdateFailure::OlderLockMonth: return "הטבלאות שהורדו ישנות מהטבלאות שבשימוש";
    case UpdateFailure::BadIndex: return "בטבלאות שהורדו חסר מדד לחודש נעול";
    case UpdateFailure::ChangedIndex: return "בטבלאות שהורדו מדד של חודש נעול שונה מהמדד שבשימוש";
    case UpdateFailure::Replace: return "לא ניתן לכתוב את הטבלאות החדשות לקובץ הטבלאות";
    case UpdateFailure::NoRoom:
        return plat::sys::noRoomText(mdlMadad::MadadDatabasePath()) + "; הטבלאות שבשימוש לא שונו";
    }
    return "";
}

std::string MadadTable::TablesServerAddress() {
    if (const char* env = std::getenv("VARNEL_TABLES_URL"); env && *env) return env;
    return VARNEL_TABLES_URL;
}

std::string MadadTable::TablesFileAddress() {
    std::string address = TablesServerAddress();
    if (address.empty()) return address;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address + "/downloads/Madad.vlx";
}

bool MadadTable::IsAllowedAddress(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return false;
    bool ok = false;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        const std::string sc = plat::lowerAscii(scheme), h = plat::lowerAscii(host);
        if (sc == "https") {
            ok = !h.empty();
        } else if (sc == "http") {
            // Plain http only to this computer itself (a server of the tests).
            ok = h == "localhost" || h == "[::1]" || h.rfind("127.", 0) == 0;
            if (ok && h.rfind("127.", 0) == 0) {
                int a, b, c, d;
                char tail;
                ok = std::sscanf(h.c_str(), "%d.%d.%d.%d%c", &a, &b, &c, &d, &tail) == 4;
            }
        }
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(u);
    return ok;
}

void MadadTable::SetDownloadLimits(std::chrono::milliseconds connect, std::chrono::milliseconds stall,
                                   int64_t maxBytes) {
    connectTimeoutMs = connect.count();
    stallTimeoutMs = stall.count();
    downloadMaxBytes = maxBytes;
}

// ---- Download ----------------------------------------------------------------

MadadTable::Download::Download() {
    // Left over by a program of an earlier version that ended mid-download,
    // or killed during a download more than a day ago (a younger one may be
    // another such program's download under way).
    deleteQuietly(SharedFolder() / "Madad.site");
    std::error_code ec;
    const auto dayAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    for (std::filesystem::directory_iterator it(SharedFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code t;
        if (name.rfind("Madad.site.", 0) == 0 && it->last_write_time(t) < dayAgo && !t) deleteQuietly(it->path());
    }
    work_ = plat::sys::WorkFile::in(SharedFolder(), "Madad.VLX");
    if (work_.made()) file_ = work_.path();
}

// The work file goes with the journal a check may have left beside it.
MadadTable::Download::~Download() = default;

MadadTable::UpdateFailure MadadTable::Download::Fetch(const std::string& url,
                                                      const std::function<void(int64_t, int64_t)>& progress,
                                                      const std::atomic<bool>* cancel) {
    if (url.empty()) return UpdateFailure::NoAddress;
    if (!IsAllowedAddress(url)) return UpdateFailure::NotSecure;
    if (file_.empty()) return noRoomOr(work_.error(), UpdateFailure::Replace);
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    Sink sink;
    sink.limit = downloadMaxBytes;
    sink.progress = &progress;
    sink.cancel = cancel;
    sink.file = std::fopen(file_.c_str(), "wb");
    if (!sink.file) return noRoomOr(errno, UpdateFailure::Replace);

    const bool secure = plat::lowerAscii(url).rfind("https:", 0) == 0;
    CURL* curl = curl_easy_init();
    CURLcode rc = CURLE_FAILED_INIT;
    long status = 0;
    if (curl) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, secure ? "https" : "http");
        // Redirects only from a secure address, and only to secure ones.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, secure ? 1L : 0L);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs.load()));
        // A transfer that stalls: fewer than one byte a second for the stall time.
        const long stallSeconds = std::max<long>(1, static_cast<long>((stallTimeoutMs.load() + 999) / 1000));
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallSeconds);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(downloadMaxBytes.load()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToSink);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressOfSink);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
    }
    // What the file could not take is told by its cause: a disk without room
    // is no broken download (the last bytes may be refused only here).
    const bool closed = std::fclose(sink.file) == 0;
    const int closeError = closed ? 0 : errno;
    if (sink.cancelled || (cancel && cancel->load())) return UpdateFailure::Cancelled;
    if (plat::sys::isNoRoom(sink.error) || plat::sys::isNoRoom(closeError)) return UpdateFailure::NoRoom;
    if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) return UpdateFailure::TooLarge;
    if (rc == CURLE_HTTP_RETURNED_ERROR) return UpdateFailure::ServerError;
    if (rc == CURLE_OPERATION_TIMEDOUT) return UpdateFailure::TimedOut;
    if (rc == CURLE_UNSUPPORTED_PROTOCOL) return UpdateFailure::NotSecure;
    if (rc != CURLE_OK || sink.failed || !closed) return UpdateFailure::Download;
    if (status != 200) return UpdateFailure::ServerError;
    return UpdateFailure::None;
}

// ---- installing --------------------------------------------------------------

MadadTable::UpdateFailure MadadTable::InstallTables(const std::filesystem::path& newFile) {
    if (!IsTablesDatabase(newFile)) return UpdateFailure::NotTablesDatabase;
    const auto live = MadadDatabasePath();
    // A log or journal beside the tables file that is not its own would be
    // played into it by the copy below (or be left beside the new file put in
    // its place): it is named, and nothing is written.
    plat::db::refuseStrayLog(live);
    // The checks are made against the file in force as it is at one moment,
    // and the copy happens only when the file is still that (its change
    // counter unchanged once the copy holds the write lock); a program that
    // wrote meanwhile has the checks made again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        std::optional<InForce> old;
        uint32_t counter = 0;
        try {
            counter = plat::db::changeCounter(live);
            old = readInForce(live);
            if (old && plat::db::changeCounter(live) != counter) continue;
        } catch (...) {
            return UpdateFailure::Replace;  // in force but unreadable now (held by another program)
        }
        std::optional<plat::db::Database> opened;
        try {
            opened.emplace(plat::db::Database::open(newFile));
        } catch (const std::exception& e) {
            return noRoomOr(e, UpdateFailure::NotTablesDatabase);
        } catch (...) {
            return UpdateFailure::NotTablesDatabase;
        }
        plat::db::Database& fresh = *opened;
        try {
            const UpdateFailure checked = checkAndCarryOver(fresh, old);
            if (checked != UpdateFailure::None) return checked;
        } catch (const std::exception& e) {
            return noRoomOr(e, UpdateFailure::NotTablesDatabase);
        } catch (...) {
            return UpdateFailure::NotTablesDatabase;
        }
        bool changed = false, noRoom = false;
        if (backupInto(fresh.handle(), live, old ? counter : 0, changed, noRoom)) {
            fresh.close();
            try {
                if (gMadadDB) TablesInstaller::reload();
            } catch (...) {
            }
            return UpdateFailure::None;
        }
        if (changed) continue;
        if (noRoom) return UpdateFailure::NoRoom;
        if (old) return UpdateFailure::Replace;
        // A damaged file that not even the copy can write into: nobody can use
        // it, so the new file takes its place whole.
        fresh.close();
        plat::sys::WorkFile whole = plat::sys::WorkFile::in(SharedFolder(), "Madad.VLX");
        if (!whole.made()) return noRoomOr(whole.error(), UpdateFailure::Replace);
        try {
            whole.fillFrom(newFile);
            whole.renameTo(live);
        } catch (const std::exception& e) {
            return noRoomOr(e, UpdateFailure::Replace);
        }
        try {
            if (gMadadDB) {
                OpenMadadDB();
                TablesInstaller::reload();
            }
        } catch (...) {
        }
        return UpdateFailure::None;
    }
    return UpdateFailure::Replace;
}

bool MadadTable::UpdateMadadTable() {
    Download d;
    UpdateFailure f = d.Fetch(TablesFileAddress());
    if (f == UpdateFailure::None) f = InstallTables(d.File());
    lastFailure = f;
    return f == UpdateFailure::None;
}

}  // namespace lib
