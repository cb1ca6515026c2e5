// The preparation of the yearly databases of 2004 to 2019, which the start
// screen of the multi-year edition runs once in a run, before its year list is
// filled: each missing database is made from the template shipped beside it,
// the previous year's taxpayers are carried into it once, the databases of 2005
// to 2009 are brought to their year's layout, and the list of years whose
// database exists is made, newest first.
//
// Whether a year holds its carry is read from the year's own file (Convert.h:
// the carry and its record are one transaction), so a database laid out
// afresh, or a carry that failed or was cut short, is carried at the next
// start, and a year that holds its carry is never carried again. The marker
// files are still made after each carry, for what else looks at them; a
// marker beside a file without any record (one prepared by the older program)
// counts as the record, which is then written into the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "multiyear/yeardb/Convert.h"

namespace multiyear {

enum class Carry { None, Conv2001, Conv2007 };

// One row of the year table: what the preparation does for the year.
struct YearFiles {
    int year;
    std::string database;   // "D2005.VLX"; its template is the name followed by ".ZRV"
    std::string source;     // the previous year's database; empty for 2004
    std::string marker;     // "CONV2005": tested as "CONV2005.don", created as "CONV2005.DON"
    Carry carry;
    void (*upgrade)(const std::filesystem::path&);  // null: none
};

const std::vector<YearFiles>& yearTable();
std::string templateName(const std::string& database);

struct PreparationResult {
    std::vector<std::string> years;   // "2019" ... "1999", the ones whose database exists
    int selected = -1;                // 0 when the list holds anything
    std::vector<std::string> problems;  // one line for each step that failed
};

// Prepares the yearly databases in `folder` (the program's own folder).
// Never raises: a failing step is kept in `problems` (in Hebrew, naming the
// file that failed and why) and the next one runs. A carry that failed, and
// every carry that waits for it at the same start, is left without its record
// and marker, so the next start makes them; the upgrades run whatever happened
// before them.
PreparationResult prepareYearDatabases(const std::filesystem::path& folder);

// Shows the problems of a preparation in one message, if there are any.
void reportProblems(const PreparationResult& result);

// The preparation as the start screen calls it: the first call prepares and
// reports, every later call of the same run does nothing (the screen is made
// active again after a message box, and must not prepare twice).
class YearPreparation {
public:
    std::optional<PreparationResult> runOnce(const std::filesystem::path& folder);
    bool ran() const { return ran_; }

private:
    bool ran_ = false;
};

// Creates an empty marker file; false when it cannot be made.
bool CreateMarkerFile(const std::filesystem::path& file);

}  // namespace multiyear
