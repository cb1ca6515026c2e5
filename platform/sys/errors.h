// What a run-time error says to the user: a Hebrew description of each error the
// programs raise (by its number), never the system's English text (nor SQLite's).
// A description the programs wrote in Hebrew themselves (naming the file or the
// field it concerns) is kept as it stands.
#pragma once

#include <exception>
#include <string>

namespace plat::sys {

// The Hebrew description of error `number`; `detail` is the description the
// error was raised with, kept when it is written in Hebrew.
std::string hebrewDescription(int number, const std::string& detail = {});
// The same for any exception that reaches the user.
std::string describe(const std::exception& e);
// True when the text holds a word in Latin letters (which no message box shows).
bool hasLatinWord(const std::string& text);

}  // namespace plat::sys
