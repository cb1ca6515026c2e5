#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "platform/db/db.h"
#include "tests/support/temp_folder.h"

namespace plat {
// Readable values in failure messages.
inline void PrintTo(const Variant& v, std::ostream* os) {
    if (v.isNull()) {
        *os << "Null";
    } else if (v.isEmpty()) {
        *os << "Empty";
    } else {
        *os << static_cast<int>(v.type()) << ":" << v.toString();
    }
}
}  // namespace plat

namespace dbtest {

namespace fs = std::filesystem;

// A fresh folder and an empty database in it, per test.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::freshTempFolder("varnel_db_");
        db_.emplace(plat::db::Database::create(dir_ / "D2019.vlx"));
    }
    void TearDown() override {
        db_.reset();
        fs::remove_all(dir_);
    }
    plat::db::Database& db() { return *db_; }

    fs::path dir_;
    std::optional<plat::db::Database> db_;
};

// The error number a call raises, 0 when it raises none.
inline int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::NumberedError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace dbtest
