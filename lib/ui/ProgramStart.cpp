#include "lib/ui/ProgramStart.h"

#include <QApplication>

#include "lib/ui/Screens.h"
#include "platform/db/db.h"
#include "platform/ui/ui.h"

namespace lib::ui {

void startProgram(SharedScreens screens) {
    QApplication::setLayoutDirection(Qt::RightToLeft);
    plat::ui::installUi();
    // Copies of the user's files that a program stopped in the middle of a read left behind.
    plat::db::removeReadCopiesOfEndedPrograms();
    if (screens == SharedScreens::Installed) installScreens();
}

}  // namespace lib::ui
