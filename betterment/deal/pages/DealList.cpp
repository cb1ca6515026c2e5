#include "betterment/deal/pages/DealList.h"

#include <sqlite3.h>

#include <string_view>

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/pages/ShevPage.h"
#include "lib/CaseKey.h"
#include "platform/value/value.h"

namespace betterment {

namespace {

// IsNumeric(x): 1 when the text reads as a number as a typed amount does
// (sign before or after, decimal point, thousands separators, blanks around),
// else 0; a value stored as a number is numeric, an empty value is not.
void isNumericSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int yes = 0;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: yes = 1; break;
    case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        yes = plat::parseNumber(std::string_view(t, static_cast<size_t>(sqlite3_value_bytes(argv[0])))) ? 1 : 0;
        break;
    }
    default: break;
    }
    sqlite3_result_int(ctx, yes);
}

int addIsNumeric(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    return sqlite3_create_function(db, "IsNumeric", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, isNumericSql,
                                   nullptr, nullptr);
}

// Every deal database the program opens knows IsNumeric, so the list's sort
// by number can be run on any connection, the list's own included.
void registerIsNumeric() {
    static const int rc = sqlite3_auto_extension(reinterpret_cast<void (*)()>(addIsNumeric));
    (void)rc;
}

[[maybe_unused]] const bool isNumericRegistered = (registerIsNumeric(), true);

}  // namespace

std::string DealListSql(DealSort sort) {
    registerIsNumeric();
    // A deal without a sale date holds the zero date; the list shows it empty.
    std::string s =
        "SELECT S2_ISKA_ID, S2_ISKA_NAME, NULLIF(S2_S_DATE, '1899-12-30') AS S2_S_DATE FROM tblMainDetails "
        "WHERE " + lib::caseKeySql("S2_ISKA_ID") + " <> ? COLLATE NOCASE ORDER BY ";
    switch (sort) {
    case DealSort::Name: return s + "S2_ISKA_NAME, S2_ISKA_ID";
    case DealSort::Date: return s + "S2_S_DATE, S2_ISKA_ID";
    case DealSort::Number:
        return s +
               "CASE WHEN IsNumeric(S2_ISKA_ID) "
               "THEN substr('" + std::string(50, '0') + "', 1, 50 - length(S2_ISKA_ID)) || S2_ISKA_ID "
               "ELSE S2_ISKA_ID END";
    }
    return s;
}

plat::db::Params DealListParams() { return {plat::Variant(kDefaultsDeal)}; }

void DeleteIska(const std::filesystem::path& folder, const std::string& iskaId) {
    plat::db::Database d = OpenDeals(folder);
    DealDatabaseScope scope(d);
    plat::db::Transaction t(d);
    const std::string match = "WHERE " + lib::caseKeyIs("S2_ISKA_ID");
    const plat::db::Params key{plat::Variant(lib::caseKey(iskaId))};
    d.execute("DELETE FROM tblMainDetails " + match, key);
    d.execute("DELETE FROM tblNikuim " + match, key);
    t.commit();
}

}  // namespace betterment
