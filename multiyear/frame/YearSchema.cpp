#include "multiyear/frame/YearSchema.h"

#include <variant>

#include "multiyear/frame/Klaliim.h"
#include "multiyear/frame/Nekudot.h"
#include "multiyear/frame/Nikuim.h"
#include "multiyear/frame/Pturot.h"
#include "multiyear/frame/Rechush.h"
#include "multiyear/frame/Tashlumim.h"
#include "multiyear/frame/Yegia.h"
#include "multiyear/frame/Zikuim.h"
#include "taxreturn/pages/Pratim.h"

namespace multiyear {

namespace {

template <class P>
std::string typeOf(const lib::Field<P>& f) {
    switch (f.member.index()) {
    case 0: return "TEXT";
    case 1: return "DATE";
    case 2: return "BOOLEAN";
    default: return "INTEGER";
    }
}

template <class P>
void addPage(std::vector<SchemaColumn>& out, const PageTable<P>& t) {
    for (const auto& f : t.fields()) {
        if (f.stored == Stored::None) continue;
        if (std::string_view(f.column) == "IDM") continue;
        out.push_back({f.column, typeOf(f)});
    }
}

}  // namespace

std::vector<SchemaColumn> detailsColumns(int32_t year) {
    std::vector<SchemaColumn> c{{"IDM", "TEXT"}};
    addPage(c, taxreturn::Pratim::table());
    addPage(c, Yegia::table().forYear(year));
    addPage(c, Rechush::table().forYear(year));
    addPage(c, Pturot::table().forYear(year));
    addPage(c, Nikuim::table().forYear(year));
    addPage(c, Nekudot::table().forYear(year));
    addPage(c, Zikuim::table().forYear(year));
    addPage(c, Tashlumim::table().forYear(year));
    addPage(c, Klaliim::table().forYear(year));
    return c;
}

std::string yearSchemaSql(int32_t year) {
    std::string s = "-- The return database of the tax year " + std::to_string(year) +
                    " of the multi-year edition: one row of\n"
                    "-- tblDetails per stored return, keyed by the registered spouse's identity number.\n"
                    "-- Written by yaldor_schema from the pages' tables; do not edit by hand.\n\n"
                    "BEGIN;\n\nCREATE TABLE tblDetails (\n    IDM TEXT NOT NULL COLLATE NOCASE PRIMARY KEY";
    for (const auto& col : detailsColumns(year)) {
        if (col.name == "IDM") continue;
        s += ",\n    " + col.name + std::string(col.name.size() < 20 ? 20 - col.name.size() : 1, ' ') + col.type;
        if (col.type == "TEXT") s += " NOT NULL DEFAULT ''";
        else if (col.type == "DATE") s += " DEFAULT NULL";
        else s += " NOT NULL DEFAULT 0";
    }
    s += "\n);\n\n"
         "CREATE VIEW tblNames AS\n"
         "    SELECT IDM AS dID, trim(LastNameM || ' ' || FirstNameM) AS dName\n"
         "    FROM tblDetails\n"
         "    WHERE IDM <> 'NewInit';\n\n"
         "-- A new return: empty texts, zeros, no dates; of the flags only the resident's.\n"
         "INSERT INTO tblDetails (IDM, N020) VALUES ('NewInit', 1);\n\n"
         "COMMIT;\n";
    return s;
}

}  // namespace multiyear
