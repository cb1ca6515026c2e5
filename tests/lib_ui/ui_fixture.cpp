/*
 * Each test gets a fresh temporary folder that both the index module and the library use as their
 * shared folder. makeTables builds a database there and stored reads it back. TearDown points both
 * modules away and deletes the folder.
 */
#include "ui_fixture.h"

#include <QApplication>
#include <fstream>
#include <sstream>

#include "lib/mdlMadad.h"
#include "lib/mdlScrMain.h"
#include "platform/db/db.h"
#include "tests/support/temp_folder.h"

namespace libui_test {

// Three passes let events posted while the earlier ones ran get handled too.
void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void SharedFolderTest::SetUp() {
    ensureApp();
    dir_ = testsupport::freshTempFolder("varnel-libui-");
    lib::mdlMadad::SetSharedFolder(dir_);
    lib::setSharedFolder(dir_);
}

void SharedFolderTest::TearDown() {
    // Both modules are pointed away before the folder is removed. Errors from the removal land in
    // ec and are ignored.
    lib::mdlMadad::SetSharedFolder("..");
    lib::setSharedFolder({});
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void SharedFolderTest::makeTables(const std::string& lockMonth, const std::string& lockShDate,
                                  const std::string& rowsSql) {
    std::ifstream in(VARNEL_TABLES_SCHEMA);
    std::stringstream schema;
    schema << in.rdbuf();
    auto db = plat::db::Database::create(madadFile());
    db.executeScript(schema.str());
    // Each lock table gets one row before the test's own rows are run.
    db.execute("INSERT INTO LockMadad (LockMonth) VALUES (?)", {plat::Variant(lockMonth)});
    db.execute("INSERT INTO LockSHMadad (LockMonth) VALUES (?)", {plat::Variant(lockShDate)});
    db.executeScript(rowsSql);
}

double SharedFolderTest::stored(const std::string& sql) {
    auto db = plat::db::Database::open(madadFile());
    return db.scalar(sql).toDouble();
}

}  // namespace libui_test
