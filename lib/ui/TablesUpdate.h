// The tables update as the programs run it from their menus and start
// screens: the download runs off the window's thread behind a progress dialog
// (bytes received, Cancel), so the window keeps repainting; the checks and the
// copy into "Madad.VLX" follow on the window's thread, with the hourglass.
#pragma once

#include <string>

#include "lib/MadadTable.h"

class QWidget;

namespace lib::ui {

// Runs the whole update; None when the new tables are in force. Cancel, or
// the program ending meanwhile, leaves everything as it was, and the
// temporary file is removed on every path. Nothing is told: the programs run
// the update through updateTablesAndTell.
MadadTable::UpdateFailure runTablesUpdate(QWidget* parent);

// What an update came to, as the user was told it.
struct TablesUpdateTold {
    // None when the new tables are in force; an error raised by the update
    // (another program holding the file, a journal that is not the tables'
    // own) counts as Replace.
    MadadTable::UpdateFailure failure = MadadTable::UpdateFailure::None;
    // The month the tables in force are up to, read after the update; empty
    // when they cannot be read.
    std::string month;
};

// The update as every menu entry and start screen runs it, and its result
// told under the title "עדכון מדדים": new tables in force, "טבלאות מדדים
// וסכומים מעודכנות לחודש " and their month with the info icon; a failure,
// returned or raised, "עדכון הטבלאות נכשל: " and its cause, then the month of
// the tables still in force, with the warning icon; a cancelled update, nothing.
TablesUpdateTold updateTablesAndTell(QWidget* parent);

}  // namespace lib::ui
