// varnel-tables install SHIPPED FAMILY
// Puts the tables database SHIPPED in force as FAMILY/Madad.VLX through the
// same checks and the same copy as the tables update of the programs: never a
// file renamed over one that a running program may hold open. The shipped
// file itself is not changed. Exit status 0 when installed, 3 when refused
// (the reason on standard error), 2 on wrong use.
#include <cstdio>
#include <filesystem>
#include <string>

#include "lib/MadadTable.h"
#include "lib/mdlMadad.h"
#include "platform/db/db.h"
#include "platform/sys/errors.h"
#include "platform/sys/work_files.h"

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[1]) != "install") {
        std::fprintf(stderr, "usage: varnel-tables install SHIPPED_MADAD_VLX FAMILY_FOLDER\n");
        return 2;
    }
    const std::filesystem::path shipped = argv[2], family = argv[3];
    lib::mdlMadad::SetSharedFolder(family);
    // The checks may add the typed figures of open months to the new file:
    // they work on a copy beside the live file, a work file that the next
    // start of any program of the family removes should this tool be killed.
    plat::sys::WorkFile copy = plat::sys::WorkFile::in(family, "Madad.VLX");
    if (!copy.made()) {
        if (plat::sys::isNoRoom(copy.error()))
            std::fprintf(stderr, "varnel-tables: %s\n",
                         lib::MadadTable::FailureText(lib::MadadTable::UpdateFailure::NoRoom).c_str());
        else
            std::fprintf(stderr, "varnel-tables: cannot write in %s\n", family.c_str());
        return 3;
    }
    lib::MadadTable::UpdateFailure result = lib::MadadTable::UpdateFailure::Replace;
    // A journal or log beside the tables file that is not its own is refused
    // by name, with what to do, as the programs refuse it.
    std::string refused;
    try {
        copy.fillFrom(shipped);
        result = lib::MadadTable::InstallTables(copy.path());
    } catch (const std::exception& e) {
        // A disk without room for the copy is told as the install's own want of room.
        result = plat::sys::isNoRoom(e) ? lib::MadadTable::UpdateFailure::NoRoom : lib::MadadTable::UpdateFailure::Replace;
        if (plat::db::isStrayLog(e)) refused = plat::sys::describe(e);
    } catch (...) {
        result = lib::MadadTable::UpdateFailure::Replace;
    }
    copy.remove();
    if (result != lib::MadadTable::UpdateFailure::None) {
        std::fprintf(stderr, "varnel-tables: %s\n",
                     refused.empty() ? lib::MadadTable::FailureText(result).c_str() : refused.c_str());
        return 3;
    }
    return 0;
}
