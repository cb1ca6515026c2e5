// The application object of the screen tests, and a shared folder of their own
// holding a small tables database.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/qt_app.h"

namespace libui_test {

namespace fs = std::filesystem;

using testsupport::ensureApp;
// Runs the events that are waiting (a refusal's message comes after the edit).
void settle();

// A fresh shared folder for the library (tables, user name, cover letter),
// removed at the end of the test.
class SharedFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    fs::path madadFile() const { return dir_ / "Madad.VLX"; }
    // Creates "Madad.VLX" with the schema, the lock month and these rows (SQL).
    void makeTables(const std::string& lockMonth, const std::string& lockShDate, const std::string& rowsSql);
    // One value of the tables database, read on a connection of its own.
    double stored(const std::string& sql);

    fs::path dir_;
};

}  // namespace libui_test
