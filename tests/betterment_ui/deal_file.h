// A deal as Qubrin's deal file keeps it, read back by the tests that check
// what an action stored.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "betterment/deal/pages/ShevDb.h"

namespace betterment::uitest {

// Every column of the deal's row, and of each of its deductions' rows
// ("tblNikuim.<number>.<column>"), as text ("(none)" for a null).
inline std::map<std::string, std::string> storedColumns(const std::filesystem::path& dir,
                                                        const std::string& id = "19") {
    std::map<std::string, std::string> m;
    const auto text = [](const plat::Variant& v) { return v.isNull() ? std::string("(none)") : v.toString(); };
    plat::db::Database d = OpenDeals(dir);
    for (auto rs = d.openRecordset("SELECT * FROM tblMainDetails WHERE S2_ISKA_ID = ?1", {plat::Variant(id)}); !rs.eof();
         rs.moveNext())
        for (size_t i = 0; i < rs.fieldCount(); ++i) m[rs.fieldName(i)] = text(rs.field(i));
    for (auto rs = d.openRecordset("SELECT * FROM tblNikuim WHERE S2_ISKA_ID = ?1", {plat::Variant(id)}); !rs.eof();
         rs.moveNext()) {
        const std::string row = "tblNikuim." + rs.get("S3_N_NUM").toString() + ".";
        for (size_t i = 0; i < rs.fieldCount(); ++i) m[row + rs.fieldName(i)] = text(rs.field(i));
    }
    return m;
}

// What a save changed: the columns of `after` that `before` lacked or held otherwise.
inline std::map<std::string, std::string> changedColumns(const std::map<std::string, std::string>& before,
                                                         const std::map<std::string, std::string>& after) {
    std::map<std::string, std::string> changed;
    for (const auto& [column, value] : after)
        if (auto was = before.find(column); was == before.end() || was->second != value) changed[column] = value;
    return changed;
}

}  // namespace betterment::uitest
