// A fresh copy of the yearly template in a folder of its own, per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "annual/frame/pages/YearlyDb.h"

namespace annual::testing {

inline std::filesystem::path templateFile(int year = 2019) {
#ifndef VARNEL_FAMILY_DIR
#define VARNEL_FAMILY_DIR "family"
#endif
    const char* dir = std::getenv("VARNEL_TEST_DATA");
    return std::filesystem::path(dir && *dir ? dir : VARNEL_FAMILY_DIR) / yearlydb::TemplateName(year);
}

class YearlyDbFolder {
public:
    YearlyDbFolder() {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("yearly_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        file_ = dir_ / yearlydb::FileName(2019);
        try {
            std::filesystem::copy_file(templateFile(), file_);
        } catch (...) {
            std::filesystem::remove_all(dir_);
            throw;
        }
    }
    ~YearlyDbFolder() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_, file_;
};

}  // namespace annual::testing
