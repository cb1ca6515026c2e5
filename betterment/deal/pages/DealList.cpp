#include "betterment/deal/pages/DealList.h"

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/pages/ShevPage.h"

namespace betterment {

std::string DealListSql(DealSort sort) {
    std::string s = "SELECT S2_ISKA_ID, S2_ISKA_NAME, S2_S_DATE FROM tblMainDetails WHERE S2_ISKA_ID <> ? ORDER BY ";
    switch (sort) {
    case DealSort::Name: return s + "S2_ISKA_NAME, S2_ISKA_ID";
    case DealSort::Date: return s + "S2_S_DATE, S2_ISKA_ID";
    case DealSort::Number:
        return s +
               "CASE WHEN S2_ISKA_ID <> '' AND S2_ISKA_ID NOT GLOB '*[^0-9]*' "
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
    d.execute("DELETE FROM tblMainDetails WHERE S2_ISKA_ID = ?", {plat::Variant(iskaId)});
    d.execute("DELETE FROM tblNikuim WHERE S2_ISKA_ID = ?", {plat::Variant(iskaId)});
    t.commit();
}

}  // namespace betterment
