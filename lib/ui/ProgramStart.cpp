#include "lib/ui/ProgramStart.h"

#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <filesystem>
#include <set>
#include <string>

#include "lib/ui/Screens.h"
#include "platform/db/db.h"
#include "platform/print/job_file.h"
#include "platform/print/print_server.h"
#include "platform/sys/files.h"
#include "platform/sys/work_files.h"
#include "platform/ui/ui.h"
#include "platform/value/value.h"

namespace lib::ui {

namespace {

namespace fs = std::filesystem;

// The program folders of a family folder, as the run command lays them out.
constexpr const char* kProgramFolders[] = {"Varnel", "FemtarME", "Shevach"};

bool isProgramFolderName(const std::string& name) {
    for (const char* folder : kProgramFolders)
        if (plat::sameNoCase(name, folder)) return true;
    return false;
}

bool isRealFolder(const fs::path& p) {
    struct stat st{};
    return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folders where the family's programs make their work files: the
// temporary folder (where a repair that may not write beside the user's file
// makes its copy), the program's own folder (the current folder) always, and
// where the family is laid out as the run command lays it out (the program's
// folder is one of the program folders, in a folder that holds the shared
// tables), the family folder and each of its program folders (real folders,
// never a link followed). Nothing else: a folder beside the family folder or
// above it, or any other folder in it, is the user's; and a program started
// from a folder that is not laid out so knows no family folder, only its own.
std::set<fs::path> familyFolders() {
    std::set<fs::path> folders;
    std::error_code ec;
    // The temporary folder as the programs name it when they make a work file
    // there (the setting may lead through a link: the work file is where it
    // leads).
    if (const fs::path temp = fs::temp_directory_path(ec); !ec) folders.insert(temp);
    const fs::path here = fs::current_path(ec);
    if (ec) return folders;
    folders.insert(here);
    const fs::path family = here.parent_path();
    if (!isProgramFolderName(here.filename().string()) || family == here ||
        !plat::sys::FileExists(family / "Madad.VLX"))
        return folders;
    folders.insert(family);
    for (fs::directory_iterator it(family, ec), end; !ec && it != end; it.increment(ec))
        if (isProgramFolderName(it->path().filename().string()) && isRealFolder(it->path())) folders.insert(it->path());
    return folders;
}

// A repair, a tables install or a file written whole killed half-way left
// its work file in one of the family's folders (a repair's copy of the
// user's deals in the temporary folder among them).
void removeWorkFilesOfEndedPrograms() {
    for (const fs::path& folder : familyFolders()) plat::sys::removeWorkFilesOfEndedPrograms(folder);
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
    // And the work files of a repair, a tables install or a file written
    // whole (a database laid out from its template, the user's name) that a
    // program killed half-way left in the family's folders.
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
