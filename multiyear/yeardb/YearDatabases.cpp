#include "multiyear/yeardb/YearDatabases.h"

#include <exception>
#include <map>

#include "multiyear/yeardb/Upgrades.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"
#include "platform/value/value.h"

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
    explicit Preparation(const fs::path& folder) : folder_(folder) {}

    bool exists(const std::string& name) const { return plat::sys::FileExists(folder_ / name); }

    // A file of no bytes holds no return: a copy cut short, or a file made by hand.
    bool isEmptyFile(const std::string& name) const {
        const auto found = plat::sys::findNoCase(folder_ / name);
        std::error_code ec;
        return found && fs::is_regular_file(*found, ec) && fs::file_size(*found, ec) == 0 && !ec;
    }

    // Makes the database from its template when the database is missing, or
    // is an empty file, and the template is there; a template never replaces a
    // database that holds anything. A copy that fails leaves the year without a
    // database, and so the years after it without the taxpayers it would have
    // passed on: no later carry is made. A database laid out afresh holds no
    // taxpayer, whatever marker a carry into it left before: it is carried
    // again, and so is every later year, each from the year before it.
    void copyTemplate(const std::string& database) {
        const bool empty = isEmptyFile(database);
        if ((exists(database) && !empty) || !exists(templateName(database))) return;
        const bool done = attempt("יצירת " + database + " מהתבנית " + templateName(database) + " לא בוצעה", [&] {
            plat::sys::copyFile(folder_ / templateName(database), folder_ / database, /*overwrite=*/empty);
        });
        if (!done) stopped_ = true;
        else laidOut_ = true;
    }

    // A yearly database is looked at before anything is written into it or
    // carried from it, once a start: a file that is no yearly database of the
    // program (another program's file, part of the layout, damaged pages) is
    // left as it stands, with nothing written into it or made beside it. Its
    // year is neither carried nor upgraded, and no later year is carried at
    // this start: none may be carried from a year that lacks its taxpayers.
    bool usable(const std::string& database) {
        const auto found = plat::sys::findNoCase(folder_ / database);
        const std::string key = found ? found->filename().string() : database;
        auto [it, added] = looked_.try_emplace(key, true);
        if (added) {
            it->second = attempt("לא ניתן להשתמש בקובץ " + database + " והוא נשאר כפי שהיה",
                                 [&] { requireYearDatabase(folder_ / database); });
            if (!it->second) stopped_ = true;
        }
        return it->second;
    }

    // Carries the source's taxpayers into the target and then makes the marker.
    // A carry that failed gets no marker, and every later carry waits for the
    // next start: a year is only ever carried from a year that holds all its
    // taxpayers. A repeated carry adds no taxpayer the target already holds.
    // Once a database has been laid out afresh at this start, a marker no
    // longer tells that its year holds the taxpayers carried before.
    void carry(const std::string& target, const std::string& marker, const std::string& markerCreated,
               CopyCount (*conversion)(const fs::path&, const fs::path&), const std::string& source) {
        if (exists(marker + ".don") && !laidOut_) return;
        if (stopped_) {
            heldBack_.push_back(target);
            return;
        }
        if (!usable(source) || !usable(target)) return;
        const bool done = attempt("העברת הנישומים מ-" + source + " אל " + target + " לא בוצעה",
                                  [&] { conversion(folder_ / source, folder_ / target); });
        if (!done) {
            stopped_ = true;
            return;
        }
        if (!CreateMarkerFile(folder_ / markerCreated))
            result.problems.push_back("לא ניתן ליצור את הקובץ " + markerCreated);
    }

    template <class F>
    bool attempt(const std::string& what, F step) {
        try {
            step();
            return true;
        } catch (const std::exception& e) {
            result.problems.push_back(what + ": " + plat::sys::describe(e));
            return false;
        }
    }

    void run() {
        for (const YearFiles& y : yearTable()) {
            copyTemplate(y.database);
            if (y.year == 2004 || !exists(y.database)) continue;
            auto conversion = y.carry == Carry::Conv2001 ? &Conv2001 : &Conv2007;
            if (exists(y.source)) {
                carry(y.database, y.marker, y.marker + ".DON", conversion, y.source);
            } else if (y.year == 2005 && exists("D2004.VLX")) {
                // Only the older 2004 database is there: the later one is made
                // from its template when it can be, takes the older one's
                // returns whole, and 2005 starts from the older one.
                copyTemplate("D2004SP1.VLX");
                if (exists("D2004SP1.VLX")) carry("D2004SP1.VLX", "CONV04SP1", "CONV04SP1.don", &Conv2004, "D2004.VLX");
                carry(y.database, y.marker, y.marker + ".DON", conversion, "D2004.VLX");
            }
            if (y.upgrade && usable(y.database))
                attempt("עדכון המבנה של " + y.database + " לא בוצע", [&] { y.upgrade(folder_ / y.database); });
        }
        if (!heldBack_.empty()) {
            std::string names;
            for (const auto& n : heldBack_) names += (names.empty() ? "" : ", ") + n;
            result.problems.push_back("העברת הנישומים אל " + names +
                                      " לא בוצעה, כי העברה לשנה שלפניהן לא הושלמה");
        }
        for (const auto& l : kListed)
            if (exists(l.file)) result.years.emplace_back(l.text);
        result.selected = result.years.empty() ? -1 : 0;
    }

    PreparationResult result;

private:
    fs::path folder_;
    bool stopped_ = false;                // a carry or a template copy failed at this start
    bool laidOut_ = false;                // a database was laid out from its template at this start
    std::vector<std::string> heldBack_;  // the databases whose carry waits for the next start
    std::map<std::string, bool> looked_;  // the databases looked at, and whether each is usable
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
