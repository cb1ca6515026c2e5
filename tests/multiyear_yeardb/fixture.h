// A folder of the test's own, the shipped templates, and small databases.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/db/db.h"
#include "tests/support/temp_folder.h"

namespace yeardbtest {

namespace fs = std::filesystem;

inline fs::path shippedFolder() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

class Folder : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::freshTempFolder("yeardb"); }
    void TearDown() override { fs::remove_all(dir); }

    // Puts the shipped templates of the given years (all when none given) into the folder.
    void putTemplates(int from = 2004, int to = 2019) {
        for (int y = from; y <= to; ++y) {
            const std::string name = y == 2004 ? "D2004SP1.VLX.ZRV" : "D" + std::to_string(y) + ".VLX.ZRV";
            fs::copy_file(shippedFolder() / name, dir / name);
        }
    }
    void touch(const std::string& name) { plat::db::Database::create(dir / name).close(); }
    bool has(const std::string& name) const { return fs::exists(dir / name); }
    // A database of the folder made from a script.
    plat::db::Database make(const std::string& name, const std::string& script) {
        auto d = plat::db::Database::create(dir / name);
        d.executeScript(script);
        return d;
    }
    plat::db::Database open(const std::string& name) { return plat::db::Database::open(dir / name); }
    long count(const std::string& name, const std::string& sql, const plat::db::Params& p = {}) {
        auto d = open(name);
        return d.scalar(sql, p).toLong();
    }

    fs::path dir;
};

}  // namespace yeardbtest
