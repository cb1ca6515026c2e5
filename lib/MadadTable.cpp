#include "lib/MadadTable.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/db/db.h"
#include "platform/sys/files.h"

#ifndef VARNEL_TABLES_URL
#define VARNEL_TABLES_URL ""
#endif

namespace lib {

using namespace mdlMadad;

namespace {

MadadTable::UpdateFailure lastFailure = MadadTable::UpdateFailure::None;
std::chrono::milliseconds downloadTimeout{120'000};
int64_t downloadMaxBytes = 64LL * 1024 * 1024;

// ---- the index months read so far -------------------------------------------

// The months GetMadad has read (keyed yyyymm), with the connection they were
// read through and its data version then. A change by another connection
// raises the data version; a new connection starts the months anew.
struct KeptMonths {
    std::unordered_map<int32_t, double> byMonth;
    const sqlite3* connection = nullptr;
    int64_t dataVersion = -1;
};

KeptMonths& kept() {
    static KeptMonths k;
    return k;
}

// PRAGMA data_version of the shared connection (its statement kept by the
// connection); -1 when it cannot be read.
int64_t dataVersion(plat::db::Database& db) {
    try {
        const plat::Variant v = db.scalar("PRAGMA data_version");
        return v.isNull() ? -1 : static_cast<int64_t>(v.toDouble());
    } catch (const std::exception&) {
        return -1;
    }
}

// ---- the download ------------------------------------------------------------

struct Sink {
    std::FILE* file = nullptr;
    int64_t written = 0;
    int64_t limit = 0;
    bool failed = false;
};

size_t writeToSink(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t bytes = size * count;
    if (sink->written + static_cast<int64_t>(bytes) > sink->limit) {
        sink->failed = true;
        return 0;  // makes the transfer fail
    }
    if (bytes && std::fwrite(data, 1, bytes, sink->file) != bytes) {
        sink->failed = true;
        return 0;
    }
    sink->written += static_cast<int64_t>(bytes);
    return bytes;
}

// Fetches `url` (http or https only) into `file`; true when the whole body
// arrived with a success status within the time and size limits.
bool download(const std::string& url, const std::filesystem::path& file) {
    static std::once_flag curlInit;
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    Sink sink;
    sink.limit = downloadMaxBytes;
    sink.file = std::fopen(file.c_str(), "wb");
    if (!sink.file) return false;

    CURL* curl = curl_easy_init();
    CURLcode rc = CURLE_FAILED_INIT;
    if (curl) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(downloadTimeout.count()));
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(downloadTimeout.count()));
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(downloadMaxBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToSink);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        rc = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
    }
    const bool closed = std::fclose(sink.file) == 0;
    return rc == CURLE_OK && !sink.failed && closed;
}

void deleteQuietly(const std::filesystem::path& p) {
    try {
        plat::sys::deleteFile(p);
    } catch (...) {
    }
}

}  // namespace

MadadTable::MadadTable() : user_([] {
    // A connection opened here is new: months read through an earlier one are not kept.
    if (gMadadUsers == 0) ForgetMonths();
    LoadLockMonth();
}) {}

void MadadTable::ForgetMonths() {
    auto& k = kept();
    k.byMonth.clear();
    k.connection = nullptr;
    k.dataVersion = -1;
}

void MadadTable::CheckForChange() {
    auto& k = kept();
    if (k.byMonth.empty()) return;
    auto& db = MadadDB();
    if (k.connection != db.handle() || dataVersion(db) != k.dataVersion) ForgetMonths();
}

void MadadTable::LoadLockMonth() { gLockMonth = FirstValue("SELECT LockMonth FROM LockMadad", "LockMonth").toString(); }

double MadadTable::GetMadad(plat::Date MddDate) {
    const int32_t month = plat::Year(MddDate) * 100 + plat::Month(MddDate);
    auto& k = kept();
    auto& db = MadadDB();
    if (k.connection != db.handle()) ForgetMonths();
    if (auto it = k.byMonth.find(month); it != k.byMonth.end()) return it->second;

    // The version before the read: a change made while reading shows at the next check.
    const int64_t version = dataVersion(db);
    char key[16];
    std::snprintf(key, sizeof key, "%04d%02d", plat::Year(MddDate), plat::Month(MddDate));
    double value;
    {
        auto rs = db.openRecordset(
            "SELECT Basis51 FROM Madad \r\n"
            "WHERE Month = (SELECT Max(Month) FROM Madad \r\n"
            "               WHERE Month <= ? AND \r\n"
            "                     Basis51 > 0 )",
            {plat::Variant(std::string(key))});
        value = !rs.eof() ? rs.get("Basis51").toDouble()
                          : FirstValue("SELECT Basis51 FROM Madad WHERE Month='190101'", "Basis51").toDouble();
    }
    if (k.byMonth.empty()) {
        k.connection = db.handle();
        k.dataVersion = version;
    }
    if (k.dataVersion == version) k.byMonth.emplace(month, value);
    return value;
}

std::string MadadTable::LastUpdateMonth() const {
    const std::string& m = gLockMonth;
    const std::string month = m.size() > 2 ? m.substr(m.size() - 2) : m;
    return month + "/" + m.substr(0, 4);
}

MadadTable::UpdateFailure MadadTable::LastUpdateFailure() { return lastFailure; }

std::string MadadTable::TablesServerAddress() {
    if (const char* env = std::getenv("VARNEL_TABLES_URL"); env && *env) return env;
    return VARNEL_TABLES_URL;
}

void MadadTable::SetDownloadLimits(std::chrono::milliseconds timeout, int64_t maxBytes) {
    downloadTimeout = timeout;
    downloadMaxBytes = maxBytes;
}

bool MadadTable::UpdateMadadTable() {
    std::string address = TablesServerAddress();
    if (address.empty()) {
        lastFailure = UpdateFailure::NoAddress;
        return false;
    }
    while (!address.empty() && address.back() == '/') address.pop_back();

    const auto temp = SharedFolder() / "Madad.site";
    deleteQuietly(temp);  // left over from an earlier attempt
    if (!download(address + "/downloads/Madad.vlx", temp)) {
        deleteQuietly(temp);
        lastFailure = UpdateFailure::Download;
        return false;
    }
    if (!IsTablesDatabase(temp)) {
        deleteQuietly(temp);
        lastFailure = UpdateFailure::NotTablesDatabase;
        return false;
    }

    // The new file is complete: it takes the old one's place in one rename, so
    // that "Madad.VLX" is never missing or half written.
    const auto target = MadadDatabasePath();
    const bool wasOpen = gMadadDB.has_value();
    ForgetMonths();
    gMadadDB.reset();
    try {
        plat::sys::renameFile(temp, target);
    } catch (...) {
        deleteQuietly(temp);
        try {
            if (wasOpen) gMadadDB = plat::db::Database::open(target);
        } catch (...) {
        }
        lastFailure = UpdateFailure::Replace;
        return false;
    }
    try {
        gMadadDB = plat::db::Database::open(MadadDatabasePath());
        ForgetMonths();
        LoadLockMonth();
    } catch (...) {
        lastFailure = UpdateFailure::Replace;
        return false;
    }
    lastFailure = UpdateFailure::None;
    return true;
}

}  // namespace lib
