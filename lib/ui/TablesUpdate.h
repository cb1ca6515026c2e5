// The tables update as the programs run it from their menus: the download runs
// off the window's thread behind a progress dialog (bytes received, Cancel),
// so the window keeps repainting; the checks and the copy into "Madad.VLX"
// follow on the window's thread, with the hourglass.
#pragma once

#include "lib/MadadTable.h"

class QWidget;

namespace lib::ui {

// Runs the whole update; None when the new tables are in force. Cancel, or
// the program ending meanwhile, leaves everything as it was, and the
// temporary file is removed on every path.
MadadTable::UpdateFailure runTablesUpdate(QWidget* parent);

}  // namespace lib::ui
