// The key of a stored case (a return's identity number, a deal's number, a
// report's file and identity numbers) as the user means it: blanks and tabs
// around it are no part of it, and letters compare without regard to case.
// Every look-up, open, save guard, question and delete of the family compares
// keys through these, so a key stored as "k1 " by an older file is the case
// "k1" typed on the screen.
#pragma once

#include <string>
#include <string_view>

namespace lib {

// The key without the blanks and tabs around it.
std::string caseKey(std::string_view key);

// True when the two keys name one case.
bool sameCaseKey(std::string_view a, std::string_view b);

// An SQL expression giving a stored key column without the blanks and tabs
// around it, compared COLLATE NOCASE with a key bound as caseKey(typed).
// `column` is a column name of the program's own layout, never a text from
// outside.
std::string caseKeySql(std::string_view column);

// The condition that a stored key column names the case whose key is bound
// to the parameter `param` ("?", or a numbered one such as "?1") as
// caseKey(typed): "<caseKeySql(column)> = <param> COLLATE NOCASE".
std::string caseKeyIs(std::string_view column, std::string_view param = "?");

}  // namespace lib
