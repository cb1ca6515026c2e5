// The consumer price index of the shared tables database: the index on the base
// September 1951 = 100 for a date, the last locked month, the index screen, and
// the update that replaces "Madad.VLX" by a fresh download.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "lib/mdlMadad.h"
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
    // A month once read is kept in memory and not read again until the tables
    // database changes (see CheckForChange).
    double GetMadad(plat::Date MddDate);

    // Forgets the kept months when the tables database was changed (by any
    // connection, of this program or another) since they were read. Cheap:
    // one look at the database's change counter; a computation calls it once
    // before it asks for index months.
    void CheckForChange();
    // Forgets the kept months: the next GetMadad reads the database again.
    // Whatever this program writes to the index table calls it.
    static void ForgetMonths();

    // gLockMonth as month/year ("201912" -> "12/2019").
    std::string LastUpdateMonth() const;

    // Downloads a fresh "Madad.VLX" from the tables server (path
    // "/downloads/Madad.vlx") into "Madad.site" beside it, and puts it in place
    // of the old file only when it is a complete tables database; then reopens
    // the connection and reloads the locked month. False when no server is
    // configured or anything failed; the old file, the connection and the
    // locked month then stay as they were (LastUpdateFailure tells why).
    bool UpdateMadadTable();

    enum class UpdateFailure { None, NoAddress, Download, NotTablesDatabase, Replace };
    static UpdateFailure LastUpdateFailure();

    // The server's address: the environment variable VARNEL_TABLES_URL where it
    // is set, else the build setting of the same name; empty when none.
    static std::string TablesServerAddress();
    // Limits of the download: the whole transfer must end within `timeout`, and
    // a file larger than `maxBytes` is refused.
    static void SetDownloadLimits(std::chrono::milliseconds timeout, int64_t maxBytes);

private:
    static void LoadLockMonth();
    mdlMadad::TableUser user_;
};

}  // namespace lib
