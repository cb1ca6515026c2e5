#include "multiyear/yeardb/YearDatabases.h"

#include <exception>
#include <map>
#include <set>

#include "multiyear/yeardb/Upgrades.h"
#include "platform/db/db.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"
#include "platform/value/value.h"
#include "platform/sys/path_text.h"

namespace multiyear {

namespace fs = std::filesystem;

const std::vector<YearFiles>& yearTable() {
    static const std::vector<YearFiles> table = [] {
        std::vector<YearFiles> t;
        t.push_back({2004, "D2004SP1.VLX", "", "", Carry::None, nullptr});
        t.push_back({2005, "D2005.VLX", "D2004SP1.VLX", "CONV2005", Carry::Conv2001, &Upgrade2005});
        t.push_back({2006, "D2006.VLX", "D2005.VLX", "CONV2006", Carry::Conv2001, &Upgrade2006});
        t.push_back({2007, "D2007.VLX", "D2006.VLX", "CONV2007", Carry::Conv2001, &Upgrade2007});
        t.push_back({2008, "D2008.VLX", "D2007.VLX", "CONW2008", Carry::Conv2007, &Upgrade2008});
        t.push_back({2009, "D2009.VLX", "D2008.VLX", "CONW2009", Carry::Conv2007, &Upgrade2009});
        for (int y = 2010; y <= 2019; ++y) {
            const std::string ys = std::to_string(y);
            t.push_back({y, "D" + ys + ".VLX", "D" + std::to_string(y - 1) + ".VLX", "CONW" + ys, Carry::Conv2007,
                         nullptr});
        }
        return t;
    }();
    return table;
}

std::string templateName(const std::string& database) { return database + ".ZRV"; }

namespace {

// The year list: each year, newest first, with the file that makes it offered.
struct ListedYear {
    const char* text;
    const char* file;
};
constexpr ListedYear kListed[] = {
    {"2019", "D2019.VLX"}, {"2018", "D2018.VLX"}, {"2017", "D2017.VLX"}, {"2016", "D2016.VLX"},
    {"2015", "D2015.VLX"}, {"2014", "D2014.VLX"}, {"2013", "D2013.VLX"}, {"2012", "D2012.VLX"},
    {"2011", "D2011.VLX"}, {"2010", "D2010.VLX"}, {"2009", "D2009.VLX"}, {"2008", "D2008.VLX"},
    {"2007", "D2007.VLX"}, {"2006", "D2006.VLX"}, {"2005", "D2005.VLX"}, {"2004", "D2004SP1.VLX"},
    {"2003", "D2003.VLX"}, {"2002", "D2002.VLX"}, {"2001", "D2001.VLX"}, {"2000", "D2000.VLX"},
    {"1999", "VARNEL.VLX"}};

class Preparation {
public:
    using Conversion = CopyCount (*)(const fs::path&, const fs::path&, Trace);

    explicit Preparation(const fs::path& folder) : folder_(folder) {}

    bool exists(const std::string& name) const { return plat::sys::FileExists(folder_ / name); }

    // A file of no bytes holds no return: a copy cut short, or a file made by hand.
    bool isEmptyFile(const std::string& name) const {
        const auto found = plat::sys::findNoCase(folder_ / name);
        std::error_code ec;
        return found && fs::is_regular_file(*found, ec) && fs::file_size(*found, ec) == 0 && !ec;
    }

    // Lays the database out from its template when the database is missing,
    // or is an empty file, and the template is there; a template never
    // replaces a database that holds anything. A year left without the file it
    // should have (a folder in its place, a copy that failed) passes on no
    // taxpayers: the carries after it wait for the next start.
    void layOut(const std::string& database) {
        const auto found = plat::sys::findNoCase(folder_ / database);
        std::error_code ec;
        if (found && fs::is_directory(*found, ec)) {
            if (namedFolders_.insert(database).second)
                result.problems.push_back("במקום קובץ הנתונים " + plat::sys::isolatedPath(database) +
                                          " יש תיקייה בשם " + plat::sys::isolatedPath(found->filename()) +
                                          ". התוכנית לא שינתה דבר; יש להעביר את התיקייה או לשנות את שמה, ואז "
                                          "להפעיל את התוכנית מחדש.");
            incomplete_.insert(database);
            return;
        }
        // So is anything else under the name that is no file (a pipe, a device).
        if (std::string what = found ? plat::db::notAFile(*found) : std::string(); !what.empty()) {
            if (namedFolders_.insert(database).second) result.problems.push_back(std::move(what));
            incomplete_.insert(database);
            return;
        }
        const bool empty = isEmptyFile(database);
        if ((exists(database) && !empty) || !exists(templateName(database))) return;
        if (!attempt("יצירת " + database + " מהתבנית " + templateName(database) + " לא בוצעה",
                     [&] { layOutFromTemplate(database); }))
            incomplete_.insert(database);
    }

    // The template's copy is made in a work file of its own, given the empty
    // record of its carry, and only then put in the database's place: a file
    // in that place is either what was there before or a whole copy that
    // awaits its carry, whenever the program is stopped (and the work file of
    // a program stopped half-way goes at the next start).
    void layOutFromTemplate(const std::string& database) {
        const fs::path target = plat::sys::resolve(folder_ / database);
        std::error_code ec;
        fs::remove(folder_ / (database + ".new"), ec);  // a copy an earlier version left, cut short
        plat::sys::copyFile(folder_ / templateName(database), target, /*overwrite=*/true, [&](const fs::path& fresh) {
            // A template installed read-only must still give a database one can write.
            fs::permissions(fresh, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
            try {
                markAwaitingCarry(fresh);
            } catch (const std::exception& e) {
                // No room on the disk is told naming the file laid out, never the template.
                if (plat::sys::isNoRoom(e)) throw;
                raiseOnFile(folder_ / templateName(database), e);
            }
            // Another database's log or journal beside a missing or empty file
            // is named and stays where it is, untouched: beside the new file it
            // would be played into it. A journal that no open would play (its
            // header never written) belongs to no file, and goes.
            plat::db::refuseStrayLog(target);
            for (const char* side : {"-journal", "-shm"}) fs::remove(target.string() + side, ec);
        });
    }

    // A yearly database is looked at before anything is written into it or
    // carried from it, once a start: a file that is no yearly database of the
    // program (another program's file, part of the layout, damaged pages) is
    // left as it stands, with nothing written into it or made beside it. Its
    // year is neither carried nor upgraded, and no year after it is carried
    // at this start: none may be carried from a year that lacks its taxpayers.
    bool usable(const std::string& database) {
        auto [it, added] = looked_.try_emplace(keyOf(database), true);
        if (added) {
            it->second = lookAt(database, [&] { requireYearDatabase(folder_ / database); });
            if (!it->second) incomplete_.insert(database);
        }
        return it->second;
    }

    // Runs a look at a database; a failure is named once a start: a file that
    // another program holds as busy, any other as unusable.
    template <class F>
    bool lookAt(const std::string& database, F step) {
        return attempt(unusableLine(database), step, database);
    }

    // The line that names a database the preparation cannot use.
    static std::string unusableLine(const std::string& database) {
        return "לא ניתן להשתמש בקובץ " + database + " והוא נשאר כפי שהיה";
    }

    // The name under which a database is looked at once: as it is spelt on the disk.
    std::string keyOf(const std::string& database) const {
        const auto found = plat::sys::findNoCase(folder_ / database);
        return found ? found->filename().string() : database;
    }

    // The record of the carry into the database, read from the file itself
    // without taking the file for the program's own (a record found is only
    // ever a reason to leave the file alone); none when it cannot be read,
    // and then the file is named as unusable.
    std::optional<CarryRecord> recordOf(const std::string& database) {
        const std::string key = keyOf(database);
        if (auto it = looked_.find(key); it != looked_.end() && !it->second) return std::nullopt;
        std::optional<CarryRecord> record;
        if (!lookAt(database, [&] { record = carryRecordOf(folder_ / database); })) {
            looked_[key] = false;
            incomplete_.insert(database);
            return std::nullopt;
        }
        return record;
    }

    // Carries the source's taxpayers into the target, unless the target holds
    // its carry: the record in the target is what tells, not the marker, and
    // a year that holds its carry is left alone whatever became of another
    // year. The carry and its record are written in one transaction, so a
    // carry that failed or was cut short is made at the next start. A year is
    // only ever carried from a year that holds all its taxpayers; a carry that
    // waits for its source's carry is named, and made at the next start.
    void carry(const std::string& target, const std::string& marker, const std::string& markerCreated,
               Conversion conversion, const std::string& source) {
        // Without the year before it, the year is carried at a later start
        // at which both are there.
        if (!exists(source) && !incomplete_.count(source)) return;
        const auto record = recordOf(target);
        if (!record) return;
        if (*record == CarryRecord::Holds) {
            if (!exists(marker + ".don")) makeMarker(markerCreated);
            return;
        }
        if (*record == CarryRecord::Unmarked && exists(marker + ".don")) {
            // Prepared by the older program, which kept the carry's record in
            // the marker alone: the file holds its carry, and now says so.
            if (usable(target))
                attempt("רישום העברת הנישומים בקובץ " + target + " לא בוצע",
                        [&] { recordCarry(folder_ / target, folder_ / source); });
            return;
        }
        if (incomplete_.count(source)) {
            holdBack(target, source);
            return;
        }
        if (!usable(source)) {
            // A source that another program holds: the carry waits for it.
            if (busy_.count(source)) holdBack(target, source);
            incomplete_.insert(target);
            return;
        }
        if (!usable(target)) {
            incomplete_.insert(target);
            return;
        }
        if (!attempt("העברת הנישומים מ-" + source + " אל " + target + " לא בוצעה",
                     [&] { conversion(folder_ / source, folder_ / target, Trace::CarryRecord); })) {
            incomplete_.insert(target);
            return;
        }
        makeMarker(markerCreated);
    }

    // The carry into the target waits for its source, which lacks taxpayers
    // at this start; where that is for a file another program holds, the
    // line names it.
    void holdBack(const std::string& target, const std::string& source) {
        heldBack_.push_back(target);
        incomplete_.insert(target);
        if (busy_.count(source)) waitsOn_[target] = source;
        else if (auto it = waitsOn_.find(source); it != waitsOn_.end()) waitsOn_[target] = it->second;
    }

    void makeMarker(const std::string& name) {
        if (!CreateMarkerFile(folder_ / name)) result.problems.push_back("לא ניתן ליצור את הקובץ " + name);
    }

    template <class F>
    bool attempt(const std::string& what, F step, const std::string& database = {}) {
        try {
            step();
            return true;
        } catch (const std::exception& e) {
            // The database another program holds is named as busy, once a start.
            if (!database.empty() && plat::db::isBusy(e)) {
                if (busy_.insert(database).second)
                    result.problems.push_back("הקובץ " + database +
                                              " תפוס בידי תוכנה אחרת, ולכן לא נעשה בו דבר בהפעלה זו");
            } else {
                result.problems.push_back(what + ": " + plat::sys::describe(e));
            }
            return false;
        }
    }

    void run() {
        for (const YearFiles& y : yearTable()) {
            layOut(y.database);
            if (y.year == 2004 || !exists(y.database)) continue;
            const Conversion conversion = y.carry == Carry::Conv2001 ? &Conv2001 : &Conv2007;
            if (y.year == 2005 && !exists(y.source) && !incomplete_.count(y.source) && exists("D2004.VLX")) {
                // Only the older 2004 database is there: the later one is made
                // from its template when it can be, takes the older one's
                // returns whole, and 2005 starts from the older one.
                layOut("D2004SP1.VLX");
                if (exists("D2004SP1.VLX")) carry("D2004SP1.VLX", "CONV04SP1", "CONV04SP1.don", &Conv2004, "D2004.VLX");
                carry(y.database, y.marker, y.marker + ".DON", conversion, "D2004.VLX");
            } else {
                carry(y.database, y.marker, y.marker + ".DON", conversion, y.source);
            }
            if (y.upgrade && usable(y.database))
                attempt("עדכון המבנה של " + y.database + " לא בוצע", [&] { y.upgrade(folder_ / y.database); });
        }
        // One line for the carries that wait on each file another program
        // holds, one for those that wait on a carry that failed.
        std::map<std::string, std::string> waiting;  // the busy file (or none), the names
        for (const auto& n : heldBack_) {
            const auto it = waitsOn_.find(n);
            std::string& names = waiting[it == waitsOn_.end() ? std::string() : it->second];
            names += (names.empty() ? "" : ", ") + n;
        }
        for (const auto& [busy, names] : waiting)
            result.problems.push_back("העברת הנישומים אל " + names + " לא בוצעה, כי " +
                                      (busy.empty() ? std::string("העברה לשנה שלפניהן לא הושלמה")
                                                    : "הקובץ " + busy + " תפוס בידי תוכנה אחרת; היא תיעשה בהפעלה הבאה"));
        for (const auto& l : kListed)
            if (exists(l.file)) result.years.emplace_back(l.text);
        result.selected = result.years.empty() ? -1 : 0;
    }

    PreparationResult result;

private:
    fs::path folder_;
    // The databases that lack taxpayers at this start: left without their
    // file, unusable, or their carry due and not made. No year is carried
    // from them.
    std::set<std::string> incomplete_;
    std::vector<std::string> heldBack_;  // the databases whose carry waits for the next start
    std::map<std::string, bool> looked_;  // the databases looked at, and whether each is usable
    std::set<std::string> namedFolders_;  // the places where a folder stands, named once
    std::set<std::string> busy_;          // the databases another program holds at this start
    std::map<std::string, std::string> waitsOn_;  // a held-back database, and the busy file its carry waits for
};

}  // namespace

bool CreateMarkerFile(const fs::path& file) {
    try {
        plat::sys::writeFileAtomic(file, std::string());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

PreparationResult prepareYearDatabases(const fs::path& folder) {
    Preparation p(folder);
    p.run();
    return std::move(p.result);
}

void reportProblems(const PreparationResult& result) {
    if (result.problems.empty()) return;
    std::string text = "הכנת קובצי הנתונים של השנים לא הושלמה. הפעולות שלא בוצעו ינוסו שוב בהפעלה הבאה:";
    for (const auto& p : result.problems) text += "\n" + p;
    plat::sys::msgBox(text, "סולרן", plat::sys::Icon::Warning);
}

std::optional<PreparationResult> YearPreparation::runOnce(const fs::path& folder) {
    if (ran_) return std::nullopt;
    ran_ = true;
    PreparationResult r = prepareYearDatabases(folder);
    reportProblems(r);
    return r;
}

}  // namespace multiyear
