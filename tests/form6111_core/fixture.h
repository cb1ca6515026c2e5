// A folder holding a fresh copy of the form-6111 template, with the storage,
// the report and the program over it; messages recorded.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "form6111/core/Program.h"
#include "form6111/core/Report.h"
#include "form6111/core/cDB.h"
#include "platform/sys/messages.h"

namespace form6111::test {

namespace fs = std::filesystem;

inline fs::path familyOut() {
    // The variable wins only when it is set and not empty; otherwise the path fixed at build time
    // is used.
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

inline fs::path freshFolder(const std::string& name) {
    // The process id in the name keeps test processes running side by side from sharing a folder.
    // Clearing it first drops what an earlier run left behind.
    const fs::path dir = fs::temp_directory_path() / ("form6111_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(familyOut() / "Femtar10.VLX.ZRV", dir / "Femtar10.VLX.ZRV");
    return dir;
}

inline std::string bytes(const fs::path& p) {
    // A file that cannot be opened gives an empty string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& p, const std::string& b) { std::ofstream(p, std::ios::binary) << b; }

// Every row of a file number in both tables as SQLite holds it, column by
// column: each value's storage class and bytes.
inline std::string storedRows(const fs::path& file, const std::string& tik) {
    std::string out;
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    for (const char* table : {"tblDetails", "tblFields"}) {
        sqlite3_stmt* st = nullptr;
        // Ordering by rowid keeps the output stable, so two snapshots match only when the same
        // rows stand in the same order.
        const std::string sql = std::string("SELECT * FROM ") + table + " WHERE Tik = ? ORDER BY rowid";
        sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, tik.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // The type is read before the blob, because asking for the blob can convert the
                // stored value. A number stored again as text therefore still shows up as a
                // change. A NULL value gives only its type.
                out += std::to_string(sqlite3_column_type(st, i)) + ":";
                if (const void* b = sqlite3_column_blob(st, i))
                    out.append(static_cast<const char*>(b), size_t(sqlite3_column_bytes(st, i)));
                out += "|";
            }
        sqlite3_finalize(st);
        out += "\n";
    }
    sqlite3_close(h);
    return out;
}

class StoredReports : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Each test gets its own copy, named by suite and test. Tests that restart call TearDown
        // and SetUp themselves.
        dir_ = freshFolder(std::string(info->test_suite_name()) + "_" + info->name());
        db_ = std::make_unique<cDB>(dir_);
        report_ = std::make_unique<Report>(ttls_);
        // Program is built over the report and the storage, so they are created before it.
        program_ = std::make_unique<Program>(*report_, *db_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Types a value into a box and leaves it.
    LeaveResult type(const std::string& code, const std::string& text) {
        const auto b = report_->find(code);
        EXPECT_TRUE(b) << code;
        // The raw text goes into the box, and leaving it then applies the same formatting a user
        // would get.
        report_->box(*b) = text;
        return report_->leaveAmount(*b);
    }
    const std::string& shown(const std::string& code) { return report_->box(*report_->find(code)); }
    int rows(const std::string& sql, const plat::db::Params& p = {}) {
        auto db = db_->open(true);
        return db.scalar(sql, p).toLong();
    }

    // Members are destroyed in reverse order, so the recorder outlives everything that can show a
    // message, and ttls_ outlives the report built over it.
    plat::sys::ScopedRecorder messages_;
    fs::path dir_;
    cTTLS ttls_;
    std::unique_ptr<cDB> db_;
    std::unique_ptr<Report> report_;
    std::unique_ptr<Program> program_;
};

}  // namespace form6111::test
