// The consumer price index of the shared tables database: the index on the base
// September 1951 = 100 for a date, the last locked month, the index screen, and
// the update that replaces "Madad.VLX" by a fresh download.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <cstdint>
#include <string>

#include "lib/mdlMadad.h"
#include "platform/sys/work_files.h"
#include "platform/value/value.h"

namespace lib {

class MadadTable : public mdlMadad::TableScreen<MadadTable> {
public:
    // Opens the shared connection when no table object is alive and loads the
    // locked month (also when the connection was already open). A missing or
    // unreadable database or an empty LockMadad fails here.
    MadadTable();
    ~MadadTable() = default;
    MadadTable(const MadadTable&) = delete;
    MadadTable& operator=(const MadadTable&) = delete;

    // ShowTable shows the index screen (TableScreen).

    // The index on the base 9/1951 that holds for the month of MddDate: that of
    // the latest month at or before it with an index above 0, else the row "190101".
    // The table is read once into memory and not read again until the tables
    // database changes (see CheckForChange).
    double GetMadad(plat::Date MddDate);
    // The month (yyyymm) whose index GetMadad takes for the date: the month of
    // the date itself, or an earlier one where the date's month has no index
    // yet; 0 when it takes the row "190101".
    int32_t IndexMonth(plat::Date MddDate);
    // The last month the index table holds (yyyymm), an open month without an
    // index yet included; 0 when it holds none. A date after it has no index.
    int32_t LastMonth() const;

    // Forgets every table kept in memory (KeptTables: the index months, the
    // brackets and the rates) when the tables database was changed since it
    // was read: by another connection, of this program or another, or through
    // the shared connection itself. Cheap while nothing has written (a look at
    // the file); a computation calls it once before it asks for figures.
    void CheckForChange();
    // Forgets the kept tables: the next lookup reads the database again.
    // Whatever this program writes to the tables calls it.
    static void ForgetMonths();

    // gLockMonth as month/year ("201912" -> "12/2019").
    std::string LastUpdateMonth() const;

    // Downloads a fresh "Madad.VLX" from the tables server (path
    // "/downloads/Madad.vlx") and, when it passes every check of InstallTables,
    // copies it into the live "Madad.VLX"; then reloads the locked month. False
    // when no server is configured or anything failed; the old file, the
    // connection and the locked month then stay as they were
    // (LastUpdateFailure tells why, FailureText says it in Hebrew).
    bool UpdateMadadTable();

    enum class UpdateFailure {
        None,
        NoAddress,          // no server configured
        NotSecure,          // not https (plain http only to this computer)
        Download,           // no connection, a broken transfer
        ServerError,        // the server answered with an error status
        TimedOut,           // no connection within the connect time, or the transfer stalled
        TooLarge,           // larger than any tables file
        Cancelled,          // the user cancelled
        NotTablesDatabase,  // not a complete, sound tables database
        OlderLockMonth,     // its locked month is older than the one in force
        BadIndex,           // a locked month without a positive index
        ChangedIndex,       // a month locked in the file in force has another index
        Replace,            // the live file could not be written
        NoRoom,             // the disk of the tables file has no room for the download or its install
    };
    static UpdateFailure LastUpdateFailure();
    // Why an update failed, as the user is told.
    static std::string FailureText(UpdateFailure f);

    // The server's address: the environment variable VARNEL_TABLES_URL where it
    // is set, else the build setting of the same name; empty when none.
    static std::string TablesServerAddress();
    // True when `url` may be fetched: https, or plain http to this computer.
    static bool IsAllowedAddress(const std::string& url);
    // Limits of the download: no connection within `connect`, or no byte for
    // `stall`, ends it; a file larger than `maxBytes` is refused.
    static void SetDownloadLimits(std::chrono::milliseconds connect, std::chrono::milliseconds stall,
                                  int64_t maxBytes);

    // A download of the tables into a work file beside "Madad.VLX"
    // (plat::sys::WorkFile), removed when the object ends, on every path, and
    // by the next start of a program of the family when this one is killed.
    // Fetch may run on any thread; nothing else is touched.
    class Download {
    public:
        Download();
        ~Download();
        Download(const Download&) = delete;
        Download& operator=(const Download&) = delete;
        // `progress` gets the bytes received and the size announced (0 when
        // unknown); `cancel`, when set, ends the transfer soon after it turns true.
        UpdateFailure Fetch(const std::string& url,
                            const std::function<void(int64_t received, int64_t total)>& progress = {},
                            const std::atomic<bool>* cancel = nullptr);
        const std::filesystem::path& File() const { return file_; }

    private:
        plat::sys::WorkFile work_;
        std::filesystem::path file_;
    };
    // The address of the tables file on the configured server; empty when none.
    static std::string TablesFileAddress();

    // Checks the tables database `newFile` against the one in force and copies
    // it into the live "Madad.VLX" (SQLite's online backup: the write lock is
    // taken, so a program writing the file finishes first or waits, and every
    // program that holds the file open reads the new tables). Accepted only
    // when it opens, is sound and complete, its locked month is not older than
    // the one in force, every locked month holds a positive index, and every
    // month locked in the file in force has the same index in the new file;
    // index figures typed for months still open are kept when the new file has
    // none for them. A missing or damaged "Madad.VLX" is replaced without those
    // comparisons. `newFile` itself may be changed. Reloads the locked month of
    // a live connection. Runs on the thread of the shared connection.
    static UpdateFailure InstallTables(const std::filesystem::path& newFile);

private:
    static void LoadLockMonth();
    friend struct TablesInstaller;
    mdlMadad::TableUser user_;
};

}  // namespace lib
