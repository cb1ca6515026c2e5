// A fresh copy of the yearly template in a folder of its own, per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "taxreturn/pages/YearlyDb.h"
#include "tests/support/temp_folder.h"

namespace annual::testing {

// The folder comes from VARNEL_TEST_DATA when it is set and not empty, otherwise from
// VARNEL_FAMILY_DIR, which defaults to "family" when the build does not define it;
// yearlydb::TemplateName(year) gives the file name.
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
        dir_ = testsupport::freshTempFolder("yearly_test_");
        file_ = dir_ / yearlydb::FileName(2019);
        // If the copy throws, for example because the template is missing, the folder is removed
        // here before rethrowing, because the destructor does not run for an object whose
        // constructor threw.
        try {
            std::filesystem::copy_file(templateFile(), file_);
        } catch (...) {
            std::filesystem::remove_all(dir_);
            throw;
        }
    }
    // Removes the whole folder, the copied file with it, so each test starts from an untouched
    // template.
    ~YearlyDbFolder() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_, file_;
};

}  // namespace annual::testing
