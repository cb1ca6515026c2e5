// A fresh copy of a year's database template in a folder of its own, with the
// year's constants set for the run, and the program's settings.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/YearConstants.h"
#include "tests/support/temp_folder.h"

namespace multiyear::testing {

inline std::filesystem::path templateOf(int year) {
#ifndef VARNEL_FAMILY_DIR
#define VARNEL_FAMILY_DIR "family"
#endif
    const char* dir = std::getenv("VARNEL_TEST_DATA");
    return std::filesystem::path(dir && *dir ? dir : VARNEL_FAMILY_DIR) / (DBName(year) + ".ZRV");
}

// The constants of `year` for the run, and its database copied from the template.
class YearFolder {
public:
    explicit YearFolder(int year) {
        programSettings();
        setConstants(makeConstants(year));
        dir_ = testsupport::freshTempFolder("yaldor_test_");
        file_ = dir_ / DBName(year);
        std::filesystem::copy_file(templateOf(year), file_);
        gDBName = file_.string();
    }
    ~YearFolder() {
        gDBName.clear();
        std::filesystem::remove_all(dir_);
    }
    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_, file_;
};

}  // namespace multiyear::testing
