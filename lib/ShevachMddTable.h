// The purchase-tax bracket limits of the shared tables database (table
// ShevachMdd): the limit of a kind of dwelling and rate in force on a day, and
// the screen that shows them.
#pragma once

#include <string_view>

#include "lib/mdlMadad.h"
#include "platform/value/value.h"

namespace lib {

class ShevachMddTable : public mdlMadad::TableScreen<ShevachMddTable> {
public:
    // Opens the shared connection when no table object is alive and loads the
    // lock date of the table (gLockSHDate); an empty LockSHMadad fails here.
    ShevachMddTable();
    ~ShevachMddTable() = default;
    ShevachMddTable(const ShevachMddTable&) = delete;
    ShevachMddTable& operator=(const ShevachMddTable&) = delete;

    // ShowTable shows the bracket screen (TableScreen).

    // The value of column pstFld (one of the value columns: Ole05, Meshek05,
    // Appt80, Appt70, ApptNosefetB, Appt35, Solo80, Solo50, Solo35, Appt05) in
    // force on pdtDate: from the latest row starting on or before that day with
    // a value other than 0 in that column, made whole (a half to even); 0 when
    // there is none. Any other column name is refused with error 3265. The
    // table is read once into memory and kept until the change check finds the
    // database changed (KeptTables).
    double GetVal(std::string_view pstFld, plat::Date pdtDate);
    // The start date of the table's last row (the last yearly update held);
    // no date when the table has no row.
    plat::Date LastStartDate();

private:
    static void LoadLockDate();
    mdlMadad::TableUser user_;
};

}  // namespace lib
