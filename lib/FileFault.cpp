#include "lib/FileFault.h"

#include <string_view>

#include "platform/db/db.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"
#include "platform/sys/path_text.h"

namespace lib {

namespace {

// What follows the database layer's words for a missing table or column, as it
// raises them ("no such table: tblDetails", "Item not found in this
// collection: tblDetails.N150"); empty when the description is not of that form.
std::string named(std::string_view description, std::string_view words) {
    if (description.substr(0, words.size()) != words) return {};
    std::string_view rest = description.substr(words.size());
    if (rest.substr(0, 2) != ": ") return {};
    rest.remove_prefix(2);
    if (rest.substr(0, 5) == "main.") rest.remove_prefix(5);
    return std::string(rest);
}

}  // namespace

plat::db::DbError missingTable(const std::string& table) { return plat::db::DbError(3078, "no such table: " + table); }

plat::db::DbError missingColumn(const std::string& table, const std::string& column) {
    return plat::db::DbError(3265, "Item not found in this collection: " + table + "." + column);
}

std::string fileFault(const std::exception& e) {
    if (const auto* n = dynamic_cast<const plat::NumberedError*>(&e)) {
        const std::string& d = n->description();
        if (n->number() == 3078)
            if (const std::string table = named(d, "no such table"); !table.empty()) return "חסרה הטבלה " + table;
        if (n->number() == 3265 || n->number() == 3061) {
            std::string column = named(d, n->number() == 3265 ? "Item not found in this collection" : "no such column");
            if (!column.empty()) {
                const size_t dot = column.find('.');
                if (dot == std::string::npos) return "חסרה העמודה " + column;
                return "חסרה העמודה " + column.substr(dot + 1) + " בטבלה " + column.substr(0, dot);
            }
        }
    }
    return plat::sys::describe(e);
}

std::string onFileText(const std::filesystem::path& file, const std::exception& e) {
    return onFileText(file, fileFault(e));
}

std::string onFileText(const std::filesystem::path& file, const std::string& fault) {
    return file.filename().string() + ": " + fault;
}

void raiseOnFile(const std::filesystem::path& file, const std::exception& e) {
    const auto* dbe = dynamic_cast<const plat::db::DbError*>(&e);
    const auto* numbered = dynamic_cast<const plat::NumberedError*>(&e);
    const int number = numbered ? numbered->number() : 3051;
    // A disk without room is told in the family's one text for it, which
    // names the file (the one it names already, else `file`) once.
    if (plat::sys::isNoRoom(e)) {
        const std::string told = plat::sys::describe(e);
        throw plat::db::DbError(number, told != plat::sys::noRoomText({}) ? told : plat::sys::noRoomText(file),
                                dbe ? dbe->sqliteCode() : 0);
    }
    const std::string prefix = onFileText(file, std::string());
    if (numbered && numbered->description().rfind(prefix, 0) == 0)
        throw plat::db::DbError(number, numbered->description(), dbe ? dbe->sqliteCode() : 0);
    throw plat::db::DbError(number, onFileText(file, e), dbe ? dbe->sqliteCode() : 0);
}

std::string spellingsText(const std::filesystem::path& file) {
    const std::vector<std::filesystem::path> found = plat::sys::spellingsOf(file);
    if (found.size() < 2) return {};
    // Paths and names read left to right inside the Hebrew; the folder is
    // named as the user finds it, from the top (never as ".").
    const auto ltr = [](const std::filesystem::path& p) { return plat::sys::isolatedPath(p); };
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(found.front(), ec).parent_path();
    if (ec) folder = found.front().parent_path();
    std::string text = "בתיקייה " + ltr(folder.lexically_normal()) + " יש כמה קבצים בשם " + ltr(file.filename()) +
                       " באותיות גדולות וקטנות שונות:";
    for (const std::filesystem::path& f : found) text += "\n" + ltr(f.filename());
    text += "\nהתוכנה משתמשת בקובץ " + ltr(found.front().filename()) +
            ". הנתונים שבשאר הקבצים אינם מוצגים ואינם משתנים; כדי לעבוד בהם יש לשנות את שמם או להעבירם "
            "לתיקייה אחרת.";
    return text;
}

void tellSpellings(const std::filesystem::path& file, const std::string& title) {
    if (const std::string text = spellingsText(file); !text.empty())
        plat::sys::show(text, title, plat::sys::Icon::Warning);
}

}  // namespace lib
