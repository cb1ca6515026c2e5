#include "platform/sys/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/sys/work_files.h"
#include "platform/value/value.h"

namespace plat::sys {

namespace {

constexpr int ErrFileNotFound = 53;
constexpr int ErrFileExists = 58;
constexpr int ErrDiskFull = 61;
constexpr int ErrPathFileAccess = 75;
constexpr int ErrPathNotFound = 76;

// The family's descriptions of a file failure, without the path, as its message boxes show them.
[[noreturn]] void fail(int number, const fs::path&) {
    std::string text;
    switch (number) {
        case ErrFileNotFound: text = "File not found"; break;
        case ErrFileExists: text = "File already exists"; break;
        case ErrPathNotFound: text = "Path not found"; break;
        default: text = "Path/File access error"; break;
    }
    throw NumberedError(number, text);
}

bool entryExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The entry of `dir` whose name equals `name` without regard to case; the
// exact spelling wins, then the first in name order, so the choice is stable.
std::optional<fs::path> matchInFolder(const fs::path& dir, const fs::path& name) {
    const fs::path exact = dir / name;
    if (entryExists(exact)) return exact;
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return std::nullopt;
    const std::string want = name.string();
    std::optional<std::string> best;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::string n = it->path().filename().string();
        if (plat::sameNoCase(n, want) && (!best || n < *best)) best = std::move(n);
    }
    if (!best) return std::nullopt;
    return dir / *best;
}

// Resolves as many leading components of `p` as exist (without regard to
// case); returns the resolved prefix, the rest as given, and whether all of it
// was found.
std::pair<fs::path, bool> resolvePrefix(const fs::path& p) {
    if (entryExists(p)) return {p, true};
    fs::path cur;
    auto it = p.begin();
    if (p.has_root_path()) {
        const fs::path root = p.root_path();
        cur = root;
        // Skip the root's own elements (root name and root directory).
        for (auto r = root.begin(); r != root.end(); ++r) ++it;
    }
    for (; it != p.end(); ++it) {
        const fs::path& comp = *it;
        if (comp.empty() || comp == "." || comp == "..") {
            cur /= comp;
            continue;
        }
        auto m = matchInFolder(cur, comp);
        if (!m) {
            for (; it != p.end(); ++it) cur /= *it;
            return {cur, false};
        }
        cur = *m;
    }
    return {cur, true};
}

// The permissions a new file gets: all that the user's file-creation mask
// lets through (as an open of a new file gives them).
mode_t modeForANewFile() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("Umask:")) return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// A failure of the writing of a work file, told by its cause: a disk with no
// room is 61 (the work file says so, in the family's words), anything else 75.
[[noreturn]] void failWriting(const NumberedError& e, const fs::path& target) {
    if (e.number() == ErrDiskFull) throw e;
    fail(ErrPathFileAccess, target);
}

// Puts a file written whole in `target`'s place: `fill` writes it into a work
// file beside `target` (held while it is written; the next start of a program
// sweeps it away when this one is killed first), it gets the permissions
// `mode`, `ready` (where given) works on it under the work file's name, and
// only then is it renamed over `target`. On any failure `target` stays as it
// was and the work file goes: a failure of the writing raises 61 where the
// disk has no room, 75 otherwise; whatever `ready` raises goes on as it is.
void replaceWith(const fs::path& target, const std::function<void(WorkFile&)>& fill, mode_t mode,
                 const std::function<void(const fs::path&)>& ready) {
    WorkFile work = WorkFile::in(target.parent_path(), target.filename().string());
    try {
        if (!work.made()) WorkFile::raiseFor(work.error(), target.filename());
        work.setMode(mode);
        fill(work);
    } catch (const NumberedError& e) {
        failWriting(e, target);
    }
    if (ready) ready(work.path());
    try {
        work.renameTo(target);
    } catch (const NumberedError& e) {
        failWriting(e, target);
    }
}

std::optional<std::string> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// The folder a new file goes into must exist.
void requireFolder(const fs::path& target) {
    fs::path dir = target.parent_path();
    if (!dir.empty() && !isFolder(dir)) fail(ErrPathNotFound, target);
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Windows-1255 from 0x80 up; 0 marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 128> kCp1255High = {
    // 0x80
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0, 0x2039, 0, 0, 0, 0,
    // 0x90
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0, 0x203A, 0, 0, 0, 0,
    // 0xA0 (the Latin-1 signs, but the new sheqel sign, times and divide)
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x20AA, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00D7, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    // 0xB0
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00F7, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    // 0xC0 vowel points and cantillation
    0x05B0, 0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5, 0x05B6, 0x05B7,
    0x05B8, 0x05B9, 0x05BA, 0x05BB, 0x05BC, 0x05BD, 0x05BE, 0x05BF,
    // 0xD0
    0x05C0, 0x05C1, 0x05C2, 0x05C3, 0x05F0, 0x05F1, 0x05F2, 0x05F3,
    0x05F4, 0, 0, 0, 0, 0, 0, 0,
    // 0xE0 the letters alef to tav
    0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7,
    0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC, 0x05DD, 0x05DE, 0x05DF,
    // 0xF0
    0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4, 0x05E5, 0x05E6, 0x05E7,
    0x05E8, 0x05E9, 0x05EA, 0, 0, 0x200E, 0x200F, 0,
};

}  // namespace

std::optional<fs::path> findNoCase(const fs::path& p) {
    if (p.empty()) return std::nullopt;
    auto [found, complete] = resolvePrefix(p);
    if (!complete) return std::nullopt;
    return found;
}

std::vector<fs::path> spellingsOf(const fs::path& p) {
    const auto first = findNoCase(p);
    if (!first) return {};
    std::vector<fs::path> all{*first};
    const fs::path dir = first->parent_path();
    const std::string want = p.filename().string();
    std::vector<std::string> others;
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
    if (ec) return all;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::string n = it->path().filename().string();
        if (plat::sameNoCase(n, want) && n != first->filename().string()) others.push_back(std::move(n));
    }
    std::sort(others.begin(), others.end());
    for (const std::string& n : others) all.push_back(dir / n);
    return all;
}

bool FileExists(const fs::path& p) {
    auto f = findNoCase(p);
    std::error_code ec;
    return f && fs::is_regular_file(*f, ec);
}

fs::path resolve(const fs::path& p) {
    if (p.empty()) return p;
    return resolvePrefix(p).first;
}

void copyFile(const fs::path& from, const fs::path& to, bool overwrite) { copyFile(from, to, overwrite, {}); }

void copyFile(const fs::path& from, const fs::path& to, bool overwrite,
              const std::function<void(const fs::path& copy)>& ready) {
    auto src = findNoCase(from);
    std::error_code ec;
    if (!src || !fs::is_regular_file(*src, ec)) fail(ErrFileNotFound, from);
    const fs::path dst = resolve(to);
    if (entryExists(dst)) {
        if (!overwrite) fail(ErrFileExists, dst);
        if (isFolder(dst)) fail(ErrPathFileAccess, dst);
    }
    requireFolder(dst);
    struct stat st{};
    const mode_t mode = ::stat(src->c_str(), &st) == 0 ? (st.st_mode & 07777) : modeForANewFile();
    replaceWith(dst, [&](WorkFile& copy) { copy.fillFrom(*src); }, mode, ready);
}

void renameFile(const fs::path& from, const fs::path& to) {
    auto src = findNoCase(from);
    if (!src) fail(ErrFileNotFound, from);
    const fs::path dst = resolve(to);
    requireFolder(dst);
    if (::rename(src->c_str(), dst.c_str()) == 0) return;
    if (errno != EXDEV || isFolder(*src)) fail(ErrPathFileAccess, dst);
    // Another file system: copy whole, then remove the source.
    copyFile(*src, dst, true);
    if (::unlink(src->c_str()) != 0) fail(ErrPathFileAccess, *src);
}

void deleteFile(const fs::path& p) {
    auto f = findNoCase(p);
    if (!f) return;
    if (isFolder(*f)) fail(ErrPathFileAccess, *f);
    if (::unlink(f->c_str()) != 0 && errno != ENOENT) fail(ErrPathFileAccess, *f);
}

void writeFileAtomic(const fs::path& p, const std::string& bytes) {
    const fs::path target = resolve(p);
    if (isFolder(target)) fail(ErrPathFileAccess, target);
    requireFolder(target);
    struct stat st{};
    const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : modeForANewFile();
    replaceWith(target, [&](WorkFile& file) { file.fill(bytes); }, mode, {});
}

std::optional<std::string> readText(const fs::path& p) {
    auto f = findNoCase(p);
    std::error_code ec;
    if (!f || !fs::is_regular_file(*f, ec)) return std::nullopt;
    auto bytes = readBytes(*f);
    if (!bytes) return std::nullopt;
    std::string_view v = *bytes;
    if (v.starts_with("\xEF\xBB\xBF")) v.remove_prefix(3);
    if (isValidUtf8(v)) return std::string(v);
    return cp1255ToUtf8(v);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') continue;
        lines.emplace_back(text, start, i - start);
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without its end of line still counts.
    if (start < n) lines.emplace_back(text, start, n - start);
    return lines;
}

std::string cp1255ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        char16_t c = kCp1255High[b - 0x80];
        appendUtf8(out, c ? c : 0xFFFD);
    }
    return out;
}

size_t utf8Characters(std::string_view text) {
    size_t n = 0;
    for (const unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8Left(std::string_view text, size_t n) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == n) return std::string(text.substr(0, i));
    return std::string(text);
}

bool isValidUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        char32_t cp;
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

}  // namespace plat::sys
