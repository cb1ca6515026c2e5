// What the family tells of a database file it cannot use: the file named once.
#include <gtest/gtest.h>

#include "lib/FileFault.h"

namespace {

std::string raisedOn(const std::filesystem::path& file, const std::exception& e) {
    try {
        lib::raiseOnFile(file, e);
    } catch (const plat::db::DbError& raised) {
        return raised.description();
    }
    return {};
}

// An error is named with its file once, whether or not it named the file
// already, and keeps its number.
TEST(FileFault, AnErrorIsNamedWithItsFileOnce) {
    const std::filesystem::path file = "/family/Varnel/D2019.VLX";
    EXPECT_EQ(raisedOn(file, lib::missingTable("tblDetails")), "D2019.VLX: חסרה הטבלה tblDetails");
    const plat::db::DbError named(3078, "D2019.VLX: חסרה הטבלה tblDetails");
    EXPECT_EQ(raisedOn(file, named), "D2019.VLX: חסרה הטבלה tblDetails");
    try {
        lib::raiseOnFile(file, named);
    } catch (const plat::db::DbError& raised) {
        EXPECT_EQ(raised.number(), 3078);
    }
}

}  // namespace
