#include "lib/ui/ProgramStart.h"

#include <QApplication>
#include <QFile>

#include "lib/ui/Screens.h"
#include "platform/db/db.h"
#include "platform/print/job_file.h"
#include "platform/print/print_server.h"
#include "platform/ui/ui.h"

namespace lib::ui {

void startProgram(SharedScreens screens) {
    QApplication::setLayoutDirection(Qt::RightToLeft);
    plat::ui::installUi();
    // Copies of the user's files that a program stopped in the middle of a read left behind.
    plat::db::removeReadCopiesOfEndedPrograms();
    // And the documents of printers' jobs that a program ended in the middle of a print left.
    plat::print::removePrintFilesOfEndedJobs();
    // And the jobs they left held on a print server that stopped answering:
    // cancelled in the background once it answers.
    plat::print::server::cancelJobsLeftHeld();
    // For the tests of a program's start: the file named is made once the
    // start has swept.
    if (const QByteArray mark = qgetenv("VARNEL_START_MARK"); !mark.isEmpty()) {
        QFile f(QString::fromLocal8Bit(mark));
        if (f.open(QIODevice::WriteOnly)) f.close();
    }
    if (screens == SharedScreens::Installed) installScreens();
}

}  // namespace lib::ui
