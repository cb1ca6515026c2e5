// The form-6111 report storage, the database file "Femtar10.VLX" (made from
// its template "Femtar10.VLX.ZRV" when missing). A report is keyed by its file
// number Tik and its identity number TZ together. Saving gathers the pages'
// details and amounts between Prepare and Save and writes them in one
// transaction; opening reads a report into the same two maps, which the pages
// take their values from until Finsih.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form6111/core/PageTables.h"
#include "platform/db/db.h"
#include "platform/value/value.h"

namespace form6111 {

// The database could not be made from its template: the program cannot work.
class StorageMissing : public plat::VbError {
public:
    using plat::VbError::VbError;
};

class cDB {
public:
    static constexpr const char* kDBName = "Femtar10.VLX";

    // Finds the database in `folder`, or makes it from the template there;
    // raises StorageMissing (whose description is the message to show) when
    // neither is there. `program` is the executable's name for that message.
    explicit cDB(std::filesystem::path folder, const std::string& program = "Femtar10");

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
    // is asked whether to try again, and declining ends it with false and no
    // other message. A file or folder that cannot be written says so in Hebrew;
    // any other failure shows the error box.

    // Writes the gathered report in one transaction (its old rows replaced),
    // then Finsih. A failure leaves the stored report as it was; false then.
    bool Save();
    // Reads one report into fresh maps (Busy stays true); both tables are read
    // in one read transaction, as one version of the file. False on a failure.
    bool LoadT(const std::string& tik, const std::string& tz);
    bool Delete(const std::string& tik, const std::string& tz);
    // False while Busy, and on a failure.
    bool NishumExists(const std::string& tik, const std::string& tz);

    // A rows count of the stored reports (the list, tests).
    plat::db::Database open(bool readOnly = false) const;
    // For tests: runs between the deletions and the inserts of Save.
    std::function<void()> afterDeletes;

    const std::vector<std::pair<std::string, plat::Variant>>& details() const { return details_; }
    const std::vector<std::pair<std::string, double>>& fields() const { return fields_; }

private:
    bool Stored(const char* routine, const std::function<void()>& action);
    void clearMaps();

    std::filesystem::path path_;
    bool busy_ = false;
    std::vector<std::pair<std::string, plat::Variant>> details_;  // in order of first adding
    std::vector<std::pair<std::string, double>> fields_;
    std::map<std::string, size_t, std::less<>> fieldIndex_;
};

// The program's one storage: made on first use in the current folder.
cDB& gDB();
// Sets the program's storage (start-up, tests); returns the one set before.
std::unique_ptr<cDB> setStorage(std::unique_ptr<cDB> db);

}  // namespace form6111
