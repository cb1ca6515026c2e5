// Files as the programs see them: names matched without regard to case (the
// programs spell one file several ways), text read as UTF-8 or, where the bytes
// are not valid UTF-8, as the Windows Hebrew code page 1255, and files written
// whole or not at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plat::sys {

namespace fs = std::filesystem;

// The path of an existing file whose name matches `p` without regard to case
// (each component of the path is matched); nullopt when none exists.
std::optional<fs::path> findNoCase(const fs::path& p);
// True when a regular file of that name (any case) exists.
bool FileExists(const fs::path& p);
// The existing path where there is one, else `p` as given.
fs::path resolve(const fs::path& p);

// Raise plat::VbError (53 "File not found", 58 "File already exists", 75 "Path/File access error").
void copyFile(const fs::path& from, const fs::path& to, bool overwrite = false);
void renameFile(const fs::path& from, const fs::path& to);  // replaces `to` atomically
void deleteFile(const fs::path& p);                          // no error when missing

// Writes the file through a temporary file and a rename, so a failure never
// leaves it half written. Raises VbError 75 on failure.
void writeFileAtomic(const fs::path& p, const std::string& bytes);

// Reads a text file into UTF-8 (decoding Windows-1255 when needed); nullopt when missing or unreadable.
std::optional<std::string> readText(const fs::path& p);
// Splits text into lines (CR LF, LF or CR).
std::vector<std::string> splitLines(const std::string& text);
// Decodes Windows-1255 bytes to UTF-8.
std::string cp1255ToUtf8(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);

}  // namespace plat::sys
