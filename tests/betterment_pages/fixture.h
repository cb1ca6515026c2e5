// A folder with a fresh copy of the deal template, prepared as the start
// screen prepares it; messages recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "betterment/deal/pages/ShevDb.h"
#include "platform/sys/messages.h"
#include "tests/support/temp_folder.h"

namespace betterment::test {

namespace fs = std::filesystem;

inline fs::path familyOut() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

// What is stored of a deal in the deal file of `folder`, value by value as the
// file holds it: its row and its deduction rows.
inline std::string StoredDeal(const fs::path& folder, const std::string& id) {
    std::string cols;
    for (const DealColumn& c : MainDetailsColumns())
        cols += (cols.empty() ? "" : " || '|' || ") + std::string("quote(") + c.name + ")";
    auto d = OpenDeals(folder);
    const plat::db::Params key{plat::Variant(id)};
    return d.scalar("SELECT ifnull(group_concat(" + cols + ", '/'), '') FROM tblMainDetails WHERE S2_ISKA_ID = ?",
                    key)
               .toString() +
           " # " +
           d.scalar("SELECT ifnull(group_concat(quote(S3_N_NUM) || quote(S3_N_TEXT) || quote(S3_N_DATE) || "
                    "quote(S3_N_SUM) || quote(S3_N_B), '/'), '') FROM tblNikuim WHERE S2_ISKA_ID = ?",
                    key)
               .toString();
}

class DealFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::freshTempFolder("shevach_");
        fs::copy_file(familyOut() / kDealTemplateName, dir_ / kDealTemplateName);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void prepare() { PrepareDealDatabase(dir_); }
    plat::db::Database db() { return OpenDeals(dir_); }
    long count(const std::string& sql, const plat::db::Params& p = {}) {
        auto d = db();
        return d.scalar(sql, p).toLong();
    }

    fs::path dir_;
    plat::sys::ScopedRecorder rec_;
};

}  // namespace betterment::test
