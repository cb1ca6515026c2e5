// What a run-time error says to the user: a Hebrew description of each error the
// programs raise (by its number), never the system's English text (nor SQLite's).
// A description the programs wrote in Hebrew themselves (naming the file or the
// field it concerns) is kept as it stands.
#pragma once

#include <exception>
#include <filesystem>
#include <string>

namespace plat::sys {

// The Hebrew description of error `number`; `detail` is the description the
// error was raised with, kept when it is written in Hebrew.
std::string hebrewDescription(int number, const std::string& detail = {});
// The same for any exception that reaches the user.
std::string describe(const std::exception& e);
// The system's error (errno) says the disk, or the user's share of it, has
// no room left.
bool isNoRoom(int error);
// The failure is a disk without room: 61, or the database layer's 3026.
bool isNoRoom(const std::exception& e);
// What the user is told of a disk without room for `file`, naming it:
// "אין די מקום בדיסק לקובץ D2019.VLX" (without a file, the words alone).
// A work file is never named: the file it was made for is (the one the user
// looks for). `withFolder` names the file with its folder, for a file the
// user chose no place for (a printout).
std::string noRoomText(const std::filesystem::path& file, bool withFolder = false);
// True when the text holds a word in Latin letters (which no message box shows).
bool hasLatinWord(const std::string& text);

}  // namespace plat::sys
