#include "taxreturn/calc/IndexSource.h"

#include <ctime>

#include "lib/MadadTable.h"

namespace taxreturn {

plat::Date systemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return plat::DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

double MadadTableIndex::GetMadad(plat::Date MddDate) {
    // Opened on first use and kept until the program ends.
    static lib::MadadTable table;
    if (checkPending_) {
        table.CheckForChange();
        checkPending_ = false;
    }
    return table.GetMadad(MddDate);
}

}  // namespace taxreturn
