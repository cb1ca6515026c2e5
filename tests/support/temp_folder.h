// A fresh, empty folder of a test's own under the system's temporary folder.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace testsupport {

// Creates a folder that did not exist before, named `prefix` and a random
// number; the caller removes it.
inline std::filesystem::path freshTempFolder(const std::string& prefix) {
    std::random_device rd;
    std::filesystem::path dir;
    do dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()));
    while (!std::filesystem::create_directory(dir));
    return dir;
}

}  // namespace testsupport
