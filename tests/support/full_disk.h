// A folder on a small disk of its own that the test fills to the last byte:
// a write there is refused by the file system itself for want of room
// (ENOSPC), as on a user's full disk. A memory file system mounted for the
// test (the suite runs as root); where the system allows no mount the test
// is skipped, saying why: a limit on a file's size or a write made to fail
// is another cause than a full disk, and would prove nothing of it.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/temp_folder.h"

namespace testsupport {

class FullDisk {
public:
    // A disk of 1 MB, or of `size` (as the mount takes it: "4m").
    explicit FullDisk(const std::string& size = "1m") : folder_(freshTempFolder("varnel-full-disk-")) { mount(size); }
    // The disk put over the test's folder `at` (what it held is hidden
    // until the disk goes, and stays the test's own to remove).
    FullDisk(const std::filesystem::path& at, const std::string& size) : folder_(at), owned_(false) { mount(size); }
    ~FullDisk() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        std::error_code ec;
        if (owned_) std::filesystem::remove_all(folder_, ec);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& folder() const { return folder_; }

    // Takes every byte left on the disk (what the test put there first stays).
    void fill() const {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        // The last part of a block that did not fit.
        std::ofstream last(folder_ / "filler-last", std::ios::binary);
        for (int i = 0; i < 4096 && last.put('x') && last.flush(); ++i) {
        }
    }

    // Leaves `bytes` free (to the block) of what fill() took.
    void leave(std::uintmax_t bytes) const {
        if (bytes == 0) return;
        std::error_code ec;
        std::filesystem::remove(folder_ / "filler-last", ec);
        const std::uintmax_t taken = std::filesystem::file_size(folder_ / "filler", ec);
        std::filesystem::resize_file(folder_ / "filler", taken > bytes ? taken - bytes : 0, ec);
    }
    // Gives back all the room fill() took.
    void freeRoom() const {
        std::error_code ec;
        std::filesystem::remove(folder_ / "filler", ec);
        std::filesystem::remove(folder_ / "filler-last", ec);
    }
    // The names on the disk, but for what fill() put there.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder_)) {
            const std::string name = e.path().filename().string();
            if (name != "filler" && name != "filler-last") out.insert(name);
        }
        return out;
    }

private:
    void mount(const std::string& size) {
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           ("size=" + size + ",mode=0755").c_str()) == 0;
        if (!mounted_) why_ = std::string("a small disk of the test's own could not be mounted (") +
                              std::strerror(errno) + "): the test needs the right to mount a file system";
    }

    std::filesystem::path folder_;
    bool owned_ = true;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace testsupport
