/*
 * Trims blanks and tabs from case keys, both in C++ and as SQL text, so that a key compared in
 * memory and one compared in a query name the same case.
 */
#include "lib/CaseKey.h"

#include "platform/value/value.h"

namespace lib {

namespace {
bool blank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

// The key is trimmed from both ends toward the middle, so a key of blanks only gives "" once b
// meets e; for example "\tk1 " gives "k1".
std::string caseKey(std::string_view key) {
    size_t b = 0, e = key.size();
    while (b < e && blank(key[b])) ++b;
    while (e > b && blank(key[e - 1])) --e;
    return std::string(key.substr(b, e - b));
}

bool sameCaseKey(std::string_view a, std::string_view b) { return plat::sameNoCase(caseKey(a), caseKey(b)); }

std::string caseKeySql(std::string_view column) {
    // char(9) is the tab, so SQLite's trim removes the same characters that blank() skips.
    return "trim(" + std::string(column) + ", ' ' || char(9))";
}

std::string caseKeyIs(std::string_view column, std::string_view param) {
    return caseKeySql(column) + " = " + std::string(param) + " COLLATE NOCASE";
}

}  // namespace lib
