// Files as the programs see them: names matched without regard to case (the
// programs spell one file several ways), text read as UTF-8 or, where the bytes
// are not valid UTF-8, as the Windows Hebrew code page 1255, and files written
// whole or not at all.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::sys {

namespace fs = std::filesystem;

// The path of an existing file whose name matches `p` without regard to case
// (each component of the path is matched); nullopt when none exists.
std::optional<fs::path> findNoCase(const fs::path& p);
// Every existing entry whose name matches `p` without regard to case (a folder
// may hold "Shevach.VLX" and "shevach.vlx" side by side): first the one
// findNoCase gives, which the programs use (the exact spelling, else the first
// in name order), then the others in name order; empty when none exists.
std::vector<fs::path> spellingsOf(const fs::path& p);
// True when a regular file of that name (any case) exists.
bool FileExists(const fs::path& p);
// The existing path where there is one; else the existing folders leading to
// it in their stored spelling followed by the rest as given (so a new file
// lands in the folder that is there); `p` as given when none of it exists.
fs::path resolve(const fs::path& p);

// Raise plat::NumberedError: 53 "File not found" (no source), 58 "File already
// exists" (target there and no overwrite), 76 "Path not found" (the target's
// folder is missing), 61 "אין די מקום בדיסק לקובץ <the target's name>" (no
// room on the target's disk for the copy), 75 "Path/File access error"
// (anything else).
// Targets are matched without regard to case, so an existing file is replaced
// rather than joined by a second spelling.
// A copy, and a file written whole, are written into a work file beside the
// target (plat::sys::WorkFile: held while it is written, swept away by the
// next start of a program when this one is killed first) and renamed over it
// once whole.
void copyFile(const fs::path& from, const fs::path& to, bool overwrite = false);  // whole or not at all
// The same, with the copy made ready before it takes `to`'s place: `ready`
// works on it under its work file's name (it may open it as a database). What
// `ready` raises goes on as it is, `to` left as it was and the copy gone.
void copyFile(const fs::path& from, const fs::path& to, bool overwrite,
              const std::function<void(const fs::path& copy)>& ready);
void renameFile(const fs::path& from, const fs::path& to);  // replaces `to` atomically
void deleteFile(const fs::path& p);                          // no error when missing

// Writes the file through a work file in the same folder and a rename, so
// a failure never leaves it half written and the old contents stay. Raises
// NumberedError 76 when the folder is missing, 61 when its disk has no room
// for the file (naming it, as copyFile does), 75 on any other failure.
void writeFileAtomic(const fs::path& p, const std::string& bytes);

// Reads a text file into UTF-8 (decoding Windows-1255 when needed; a UTF-8
// byte-order mark is dropped); nullopt when missing or unreadable.
std::optional<std::string> readText(const fs::path& p);
// Splits text into lines (CR LF, LF or CR); a final end of line starts no
// further line, so "a\nb\n" gives two lines.
std::vector<std::string> splitLines(const std::string& text);
// Decodes Windows-1255 bytes to UTF-8; a byte the code page leaves undefined
// becomes U+FFFD.
std::string cp1255ToUtf8(std::string_view bytes);
bool isValidUtf8(std::string_view bytes);
// The characters (code points, not bytes) of a UTF-8 text.
size_t utf8Characters(std::string_view text);
// The first `n` characters (not bytes) of a UTF-8 text; all of it when it
// holds no more.
std::string utf8Left(std::string_view text, size_t n);

}  // namespace plat::sys
