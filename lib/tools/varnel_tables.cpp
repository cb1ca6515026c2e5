// varnel-tables install SHIPPED FAMILY
// Puts the tables database SHIPPED in force as FAMILY/Madad.VLX through the
// same checks and the same copy as the tables update of the programs: never a
// file renamed over one that a running program may hold open. The shipped
// file itself is not changed. Exit status 0 when installed, 3 when refused
// (the reason on standard error), 2 on wrong use.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "lib/MadadTable.h"
#include "lib/mdlMadad.h"
#include "platform/db/db.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[1]) != "install") {
        std::fprintf(stderr, "usage: varnel-tables install SHIPPED_MADAD_VLX FAMILY_FOLDER\n");
        return 2;
    }
    const std::filesystem::path shipped = argv[2], family = argv[3];
    lib::mdlMadad::SetSharedFolder(family);
    // The checks may add the typed figures of open months to the new file:
    // they work on a copy beside the live file.
    std::string pattern = (family / "Madad.install.XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        std::fprintf(stderr, "varnel-tables: cannot write in %s\n", family.c_str());
        return 3;
    }
    ::close(fd);
    lib::MadadTable::UpdateFailure result = lib::MadadTable::UpdateFailure::Replace;
    // A journal or log beside the tables file that is not its own is refused
    // by name, with what to do, as the programs refuse it.
    std::string refused;
    try {
        plat::sys::copyFile(shipped, pattern, true);
        result = lib::MadadTable::InstallTables(pattern);
    } catch (const std::exception& e) {
        result = lib::MadadTable::UpdateFailure::Replace;
        if (plat::db::isStrayLog(e)) refused = plat::sys::describe(e);
    } catch (...) {
        result = lib::MadadTable::UpdateFailure::Replace;
    }
    std::error_code ec;
    std::filesystem::remove(pattern, ec);
    std::filesystem::remove(pattern + "-journal", ec);
    if (result != lib::MadadTable::UpdateFailure::None) {
        std::fprintf(stderr, "varnel-tables: %s\n",
                     refused.empty() ? lib::MadadTable::FailureText(result).c_str() : refused.c_str());
        return 3;
    }
    return 0;
}
