#include "lib/CaseVersion.h"

namespace lib {

std::string rowsVersion(plat::db::Database& db, std::string_view table, std::string_view where,
                        const plat::db::Params& params) {
    const std::string name(table);
    std::string values;
    for (const auto& c : db.columns(name))
        values += (values.empty() ? "" : " || ',' || ") + ("quote(" + plat::db::quoteIdent(c.name) + ")");
    std::string out = name + ":";
    for (auto rs = db.openRecordset("SELECT " + values + " FROM " + plat::db::quoteIdent(name) + " WHERE " +
                                        std::string(where) + " ORDER BY rowid",
                                    params);
         !rs.eof(); rs.moveNext())
        out += "\n" + rs.field(0).toString();
    return out + "\n";
}

SaveTry saveAsking(std::string replaces, const std::function<SaveTry(const std::string& replaces)>& attempt,
                   const std::function<bool(const SaveTry& found)>& allowed) {
    for (;;) {
        SaveTry r = attempt(replaces);
        if (r.state != SaveTry::State::Differs || !allowed(r)) return r;
        replaces = r.version;
    }
}

}  // namespace lib
