/*
 * Maps table and column codes to the titles users see, searching two fixed lists in order and
 * ignoring case. A code with no entry comes back unchanged. ColumnTitle first checks two
 * ShevachMdd columns whose head depends on the day of the row shown.
 */
#include "lib/TableTitles.h"

namespace lib {

namespace {

struct Title {
    std::string_view code, title;
};

// The search returns the first entry whose code matches, and each table code appears only once
// here.
constexpr Title kTables[] = {
    {"Madad", "טבלת מדדים"},
    {"ShevachMdd", "מס שבח"},
    {"mas_company", "מס חברות"},
    {"rate_single_old", "שיעורי מס ליחיד (מבוגר)"},
    {"rate_single_not_old", "שיעורי מס ליחיד"},
    {"mas_single_old", "מדרגות מס ליחיד (מבוגר)"},
    {"mas_single_not_old", "מדרגות מס ליחיד"},
    {"ptor", "פטורים"},
};

struct Column {
    std::string_view table, code, title;
};

// Entries are keyed by table and code together, because rate_a and mas_a each appear under two
// tables with the same head.
constexpr Column kColumns[] = {
    {"Madad", "Basis51", "מדד על בסיס 9/51"},
    {"Madad", "Basis", "בסיס מדד"},
    {"Madad", "Madad", "מדד"},
    {"ShevachMdd", "Ole05", "עולה חדש 0.5%"},
    {"ShevachMdd", "Meshek05", "משק חקלאי 0.5%"},
    {"ShevachMdd", "Appt80", "דירה נוספת 8%"},
    {"ShevachMdd", "Appt70", "דירה נוספת 7%"},
    {"ShevachMdd", "ApptNosefetB", "דירה נוספת 6%"},
    {"ShevachMdd", "Appt35", "דירה נוספת 5%"},
    {"ShevachMdd", "Solo80", "דירה יחידה 8%"},
    {"ShevachMdd", "Solo50", "דירה יחידה 5%"},
    {"ShevachMdd", "Solo35", "דירה יחידה 3.5%"},
    {"ShevachMdd", "Appt05", "דירה יחידה פטורה"},
    {"ShevachMdd", "StartDate", "תאריך"},
    {"mas_company", "mas", "שיעור המס"},
    {"rate_single_old", "rate_a", "שיעור המדרגה הראשונה"},
    {"rate_single_not_old", "rate_a", "שיעור המדרגה הראשונה"},
    {"mas_single_old", "mas_a", "תקרת המדרגה הראשונה"},
    {"mas_single_not_old", "mas_a", "תקרת המדרגה הראשונה"},
    {"ptor", "ptor_zhuyot", "תקרת פטור זכויות בניה"},
    {"ptor", "ptor_zhuyot_min", "פטור זכויות בניה מזערי"},
};

}  // namespace

std::string TableTitle(std::string_view table) {
    for (const Title& t : kTables)
        if (plat::sameNoCase(t.code, table)) return std::string(t.title);
    return std::string(table);
}

std::string ColumnTitle(std::string_view table, std::string_view column, plat::Date day) {
    // Two columns of the purchase-tax limits changed their meaning: the single
    // dwelling's exempt step was taxed at 0.5% before 1/7/2005, and the
    // additional dwelling's 5% step was 3.5% before 21/2/2011.
    if (plat::sameNoCase(table, "ShevachMdd") && !day.isNone()) {
        // Only a real day before the change date picks the older head. That day or later, or no
        // day, falls through to the list: Appt05 on 30/6/2005 gets the older head, and on 1/7/2005
        // the list's.
        if (plat::sameNoCase(column, "Appt05") && day < plat::DateSerial(2005, 7, 1)) return "דירה יחידה 0.5%";
        if (plat::sameNoCase(column, "Appt35") && day < plat::DateSerial(2011, 2, 21)) return "דירה נוספת 3.5%";
    }
    for (const Column& c : kColumns)
        if (plat::sameNoCase(c.table, table) && plat::sameNoCase(c.code, column)) return std::string(c.title);
    // An unknown table or column yields the column code, not the table code.
    return std::string(column);
}

}  // namespace lib
