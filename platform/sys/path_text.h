// How a path (a folder, a file, a printer's device address) is written into
// the Hebrew text of a message, a notice or a dialog: every path the programs
// show goes through isolatedPath, so that it reads left to right as it is
// written ("/home/user/Documents/D2019.VLX"), whatever the sentence around it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plat::sys {

// The marks that set a run apart from the text around it.
inline constexpr std::string_view kLeftToRightIsolate = "\u2066";
inline constexpr std::string_view kRightToLeftIsolate = "\u2067";
inline constexpr std::string_view kEndOfIsolate = "\u2069";

// A path as one left-to-right run set apart from the sentence around it (a
// left-to-right isolate): folder, name, time stamp and ".pdf" from left to
// right. Each piece of it that holds Hebrew (a folder's name, the name of the
// document) is a right-to-left isolate of its own, so that it reads right to
// left and the digits after it are not drawn into it (which would put the
// time stamp left of the name). A relative path is written as given.
std::string isolatedPath(const std::filesystem::path& p);

// A text that reads left to right (a program's or a server's own words) as
// one run set apart from the Hebrew sentence around it, as it is.
std::string isolatedLeftToRight(std::string_view text);

// A text with the isolates' marks taken out (the path as it was given, for a
// text written with isolatedPath).
std::string withoutIsolates(std::string_view text);

// A text with every invisible mark of direction taken out: the isolates
// (left to right, right to left, first strong and their end), the marks
// (left to right, right to left, Arabic letter) and the embeddings and
// overrides with their end. What is left is the text as typed, as a
// terminal, a file dialog or another program takes it.
std::string withoutDirectionMarks(std::string_view text);

}  // namespace plat::sys
