#include "lib/ui/ProgramStart.h"

#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <filesystem>
#include <set>

#include "lib/mdlMadad.h"
#include "lib/ui/Screens.h"
#include "platform/db/db.h"
#include "platform/print/job_file.h"
#include "platform/print/print_server.h"
#include "platform/sys/work_files.h"
#include "platform/ui/ui.h"

namespace lib::ui {

namespace {

// The family's folders: the program's own, the shared one above the programs
// (the tables), and each program's folder in it (a real folder, never a link
// followed). A repair or a tables install killed half-way left its work file
// in one of them.
void removeWorkFilesOfEndedPrograms() {
    namespace fs = std::filesystem;
    std::set<fs::path> folders;
    std::error_code ec;
    const auto add = [&](const fs::path& folder) {
        std::error_code failed;
        const fs::path real = fs::weakly_canonical(folder, failed);
        if (!failed) folders.insert(real);
    };
    add(fs::current_path(ec));
    const fs::path family = mdlMadad::SharedFolder();
    add(family);
    for (fs::directory_iterator it(family, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat st{};
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode)) add(it->path());
    }
    for (const fs::path& folder : folders) plat::sys::removeWorkFilesOfEndedPrograms(folder);
}

}  // namespace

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
    // And the work files of a repair or a tables install that a program
    // killed half-way left in the family's folders.
    removeWorkFilesOfEndedPrograms();
    // For the tests of a program's start: the file named is made once the
    // start has swept.
    if (const QByteArray mark = qgetenv("VARNEL_START_MARK"); !mark.isEmpty()) {
        QFile f(QString::fromLocal8Bit(mark));
        if (f.open(QIODevice::WriteOnly)) f.close();
    }
    if (screens == SharedScreens::Installed) installScreens();
}

}  // namespace lib::ui
