// Small shared tables databases built for the tests, in a folder of their own
// that the library is pointed at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/db/db.h"

namespace tables_test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Creates `file` with the layout of "Madad.VLX", the lock month `lockMonth`
// (no LockMadad row when it is null) and the bracket lock date 2008-01-16.
plat::db::Database makeTablesDb(const fs::path& file, const char* lockMonth = "201903");

// The whole file as bytes.
std::string readBytes(const fs::path& file);

// Runs the installer's tables tool as the installer does ("install SHIPPED
// FAMILY"), its standard error into `err`: its exit status, -1 when it did
// not end by itself.
int runTablesTool(const fs::path& shipped, const fs::path& family, const fs::path& err);

// A shared folder with "Madad.VLX" holding a few index months, bracket rows
// and rates; the library looks there while the test runs, and no table object
// may outlive the test.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    fs::path madadFile() const { return folder_.path() / "Madad.VLX"; }
    // Runs a statement on the file through a connection of its own.
    void exec(const std::string& sql);

    TempFolder folder_;
};

}  // namespace tables_test
