/*
 * Builds a small tables database for the tests, points the library at its folder, checks after
 * each test that no table object is still open, and runs the installer's tables tool in a child
 * process. TablesTest::SetUp writes the file before it sets the shared folder, so table objects
 * must be made only after it.
 */
#include "tables_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "lib/mdlMadad.h"
#include "tests/support/temp_folder.h"

namespace tables_test {

TempFolder::TempFolder() : path_(testsupport::freshTempFolder("varnel-tables-")) {}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int runTablesTool(const fs::path& shipped, const fs::path& family, const fs::path& err) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // In the child, standard error goes to err before the tool replaces the process; exit 126
        // means err could not be opened, and 127 means the tool could not be started.
        if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(126);
        ::execl(VARNEL_TABLES_TOOL, VARNEL_TABLES_TOOL, "install", shipped.c_str(), family.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A failed fork, or a tool ended by a signal, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

plat::db::Database makeTablesDb(const fs::path& file, const char* lockMonth) {
    auto schema = readBytes(VARNEL_TABLES_SCHEMA);
    EXPECT_FALSE(schema.empty());
    auto db = plat::db::Database::create(file);
    db.executeScript(schema);
    // The lock month is bound as a parameter; a null lockMonth leaves LockMadad without a row.
    if (lockMonth) db.execute("INSERT INTO LockMadad (LockMonth) VALUES (?)", {plat::Variant(lockMonth)});
    db.execute("INSERT INTO LockSHMadad (LockMonth) VALUES ('2008-01-16')");
    return db;
}

void TablesTest::SetUp() {
    auto db = makeTablesDb(madadFile());
    // 190101 is the fall-back row; 201902 and 201904 hold 0, so they count as months without an
    // index.
    db.executeScript(R"sql(
        INSERT INTO Madad (Month, Basis51, Basis, Madad, Show_month, MEKADEM) VALUES
            ('190101', 100, 'base', 100, '01/1901', 1),
            ('201901', 1000, 'base', 10, '01/2019', 100),
            ('201902', 0, 'base', 0, '02/2019', 100),
            ('201903', 1030, 'base', 10.3, '03/2019', 100),
            ('201904', 0, 'base', 0, '04/2019', 100);
        INSERT INTO ShevachMdd (StartDate, Ole05, Solo35) VALUES
            ('2006-10-16', 1000, 500),
            ('2008-01-16', 0, 600),
            ('2009-01-16', 1200.5, 0);
        INSERT INTO mas_company (year, mas) VALUES (2003, 0.36), (2005, 0.34);
        INSERT INTO rate_single_old VALUES (2010, 0.10, 0.14, 0.23, 0.30, 0.33, 0.45),
                                           (2012, 0.10, 0.14, 0.21, 0.30, 0.33, 0.48);
        INSERT INTO rate_single_not_old VALUES (2010, 0.30, 0.30, 0.30, 0.30, 0.33, 0.45);
        INSERT INTO mas_single_old VALUES ('2010-01-01', 57240, 101640, 152640, 219000, 472080, 0);
        INSERT INTO mas_single_not_old VALUES ('2010-01-01', 1, 2, 3, 4, 5, 6);
        INSERT INTO ptor VALUES ('2014-01-16', 2.5, 3.5, 1000000);
    )sql");
    lib::mdlMadad::SetSharedFolder(folder_.path());
}

void TablesTest::TearDown() {
    // A table object still alive, or a leftover shared connection, fails the test here.
    EXPECT_EQ(lib::mdlMadad::gMadadUsers, 0) << "a table object outlived its test";
    EXPECT_FALSE(lib::mdlMadad::gMadadDB.has_value());
    lib::mdlMadad::SetSharedFolder("..");
}

void TablesTest::exec(const std::string& sql) {
    // Each call opens its own connection, so the library's shared connection sees the write as one
    // from another program.
    auto db = plat::db::Database::open(madadFile());
    db.execute(sql);
}

}  // namespace tables_test
