// The form-6111 report storage, the database file "Femtar10.VLX" (made from
// its template "Femtar10.VLX.ZRV" when missing). A report is keyed by its file
// number Tik and its identity number TZ together. Saving gathers the pages'
// details and amounts between Prepare and Save and writes them in one
// transaction; opening reads a report into the same two maps, which the pages
// take their values from until Finsih.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form6111/core/PageTables.h"
#include "lib/CaseVersion.h"
#include "platform/db/db.h"
#include "platform/value/value.h"

namespace form6111 {

// The database could not be made from its template: the program cannot work.
// The description is the reason the copy failed, in Hebrew.
class StorageMissing : public plat::NumberedError {
public:
    using plat::NumberedError::NumberedError;
};

// What start-up finds in the report database file. Only a good file is used;
// a missing or empty one is laid out from the template; any other is never
// written into. A busy file (another program holding it all through the
// wait) is used, and checked before anything is written into it. A folder
// (or anything else that is no file: a pipe, a device) standing under the
// file's name, and another database's log beside the file (StrayLog), are
// left as they are.
enum class FileState { Good, Missing, Empty, NotADatabase, NotReports, Damaged, Unreadable, Busy, Folder, StrayLog };
// Looks at the file without changing what it holds: an SQLite database holding
// the two report tables with their columns, passing the quick check of its
// pages. A journal left by a save cut short is rolled back first (a file with
// one is sound); a file in write-ahead-log mode without its log is read as it
// stands, so that nothing is made beside it.
// For an Unreadable file, `reason` (when given) receives why, in Hebrew; for a
// file that is not the report database, the table or column it lacks; for a
// stray log, the refusal naming the file and the log.
// The look-ups and the list read the file through the same opening.
FileState CheckReportFile(const std::filesystem::path& file, std::string* reason = nullptr);

// The file is there but cannot be used; the description says what is wrong,
// in Hebrew, naming the file.
class StorageRefused : public plat::NumberedError {
public:
    StorageRefused(FileState state, std::string description)
        : plat::NumberedError(state == FileState::NotReports     ? 3078
                              : state == FileState::NotADatabase ? 3343
                              : state == FileState::Folder       ? 75  // path or file access
                              : state == FileState::StrayLog     ? 3051
                                                                 : 3049,
                              std::move(description)),
          state_(state) {}
    FileState state() const { return state_; }

private:
    FileState state_;
};

class cDB {
public:
    static constexpr const char* kDBName = "Femtar10.VLX";

    // Finds the database in `folder` and checks it (CheckReportFile), or makes
    // it from the template there when it is missing or empty; raises
    // StorageMissing when the template cannot be copied, StorageRefused when
    // the file is there but no good report database (nothing is written then).
    explicit cDB(std::filesystem::path folder);

    void Prepare();
    void Finsih();
    bool Busy() const { return busy_; }
    std::string DBName() const { return kDBName; }
    const std::filesystem::path& path() const { return path_; }

    void Detail(const std::string& name, const plat::Variant& value);
    plat::Variant Detail(const std::string& name) const;
    // Keeps each non-blank box's amount under its code.
    void AddFields(const Group& group, const std::vector<std::string>& texts);
    // Sets each box from the gathered amounts (formatted) or blank.
    void GetFields(const Group& group, std::vector<std::string>& texts) const;

    // Another program holding the file keeps each of these waiting (the
    // platform's busy wait, with the hourglass); when the wait runs out the user
    // is asked whether to try again, and declining ends it with false (or could
    // not look). A file that was busy at start is checked first.
    //
    // Keys are compared as the family compares them (lib::caseKey): a key
    // stored with blanks or tabs around it is the same report. Each member
    // reaches the rows of a key under any of its spellings.

    // Writes the gathered report, its key trimmed, in one transaction that
    // first looks at what is stored under the key: the rows under any spelling
    // of the key are replaced only when they are the version `replaces` (the
    // one the screen read, saved or was allowed to replace; empty for none,
    // when only no report stored there is). Otherwise nothing is written and the
    // result says what was found. Saved ends with Finsih; the gathered report
    // stays for another try otherwise.
    // A failure leaves the stored report as it was. A file or folder that
    // cannot be written says so in Hebrew; any other failure shows the error
    // box (declining to wait shows nothing more).
    struct SaveResult : lib::SaveTry {
        std::vector<std::string> unreadable;  // Differs: the boxes of the report found that cannot be read
    };
    SaveResult Save(const std::string& replaces);
    bool Delete(const std::string& tik, const std::string& tz);
    // Reads one report into fresh maps (Busy stays true); both tables are read
    // in one read transaction, as one version of the file. A key without a
    // stored report (another program may have deleted it) leaves the maps
    // empty. A report is read whole or not at all: a stored value that cannot
    // be read back as it stands (a text where a mark or an amount belongs, a
    // mark beyond its choices, a text longer than its box takes, an amount no
    // box can show as stored, an amount under a code no box has) fails the
    // read, naming every such box in the result, and leaves the maps empty.
    // Where an older file holds the key under two spellings, the one asked for
    // (else the first stored) is read, with its own amounts. Shows nothing.
    enum class Loaded { Yes, NotStored, Failed };
    struct LoadResult {
        Loaded state = Loaded::Failed;
        std::string why;                      // Failed: the reason, in Hebrew
        std::vector<std::string> unreadable;  // the boxes whose stored values cannot be read, in page order
        std::string version;                  // Yes: the version read, for Save; NotStored: empty
    };
    LoadResult LoadT(const std::string& tik, const std::string& tz);
    // Whether a report is stored under the key; could not look when the file
    // cannot be read (or the user chose not to wait), with the reason in `why`.
    // Absent while Busy: a report being loaded sets its own key.
    plat::db::Lookup NishumExists(const std::string& tik, const std::string& tz, std::string* why = nullptr);
    // Runs `read` on the file opened for reading, with the busy wait; false
    // when it could not read, with the reason in Hebrew in `why`.
    bool Read(const std::function<void(plat::db::Database&)>& read, std::string* why = nullptr);

    // The file opened (tests; the program opens it through the members above).
    plat::db::Database open(bool readOnly = false) const;
    // For tests: runs between the deletions and the inserts of Save.
    std::function<void()> afterDeletes;

    const std::vector<std::pair<std::string, plat::Variant>>& details() const { return details_; }
    const std::vector<std::pair<std::string, double>>& fields() const { return fields_; }

private:
    bool Stored(const char* routine, const std::function<void()>& action);
    // The file opened for writing, or for reading; a file busy at start is
    // checked first (a file that fails the check raises StorageRefused).
    plat::db::Database openChecked(bool readOnly);
    void clearMaps();

    std::filesystem::path path_;
    bool checked_ = true;
    bool busy_ = false;
    std::vector<std::pair<std::string, plat::Variant>> details_;  // in order of first adding
    std::vector<std::pair<std::string, double>> fields_;
    std::map<std::string, size_t, std::less<>> fieldIndex_;
};

// The message that ends the program when the template cannot be copied: the
// message for a missing template, then the reason the copy failed.
std::string TemplateMissingText(const StorageMissing& e, const std::string& program);
// The name a refused file is kept under, beside it: "Femtar10.VLX_ddmmyyyy_hhmmss.BAK",
// or with "_2", "_3" ... before ".BAK" when that name (or its journal's) is taken;
// raises (58) when all the names up to kAsideNamesTried are.
inline constexpr int kAsideNamesTried = 1000;
std::filesystem::path AsideName(const std::filesystem::path& file, std::time_t when);
using plat::db::kCompanions;
// Start-up: the storage of `folder`. A folder under the file's name is named,
// and the program ends with nothing changed. A refused file is named with what is wrong
// and the user may keep it aside under a dated name and start with a fresh file
// from the template; otherwise, and when the template is missing, the user is
// told why and the result is empty: the program ends, the file as it was.
// A journal with no file beside it is set aside before a fresh file is laid
// out, so that no stranger's journal is ever rolled into it. Another
// database's log, beside the file or where it is missing, is named and left
// where it is, untouched: the user is told to move it away and start again,
// and the program ends with nothing moved.
std::unique_ptr<cDB> OpenStorage(const std::filesystem::path& folder, const std::string& program);

// The program's one storage: made on first use in the current folder.
cDB& gDB();
// Sets the program's storage (start-up, tests); returns the one set before.
std::unique_ptr<cDB> setStorage(std::unique_ptr<cDB> db);

}  // namespace form6111
