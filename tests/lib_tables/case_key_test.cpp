// A case's key with blanks and tabs around it names the same case, in the
// program and in the file's own comparison.
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/CaseKey.h"
#include "platform/db/db.h"

namespace {

struct KeyCase {
    const char* stored;
    const char* typed;
    bool same;
};

// A blank or tab at either end is dropped and letter case is ignored, but a blank inside a key or
// a trailing newline still counts, so "k 1" and "k1\n" differ from "k1".
const KeyCase kKeys[] = {
    {"k1", "k1", true},       {"k1 ", "k1", true},     {" k1", "k1", true},   {"k1\t", "k1", true},
    {"\t k1 \t", " k1", true}, {"K1", "k1", true},      {"k 1", "k1", false},  {"k1", "k12", false},
    {"", " ", true},          {"123456782 ", "123456782", true}, {"k1\n", "k1", false},
};

TEST(CaseKey, BlanksAndTabsAroundAKeyAreNoPartOfIt) {
    for (const KeyCase& k : kKeys) {
        SCOPED_TRACE(std::string("stored '") + k.stored + "' typed '" + k.typed + "'");
        EXPECT_EQ(lib::sameCaseKey(k.stored, k.typed), k.same);
        // Both argument orders are checked, so the comparison must be symmetric.
        EXPECT_EQ(lib::sameCaseKey(k.typed, k.stored), k.same);
    }
    EXPECT_EQ(lib::caseKey(" \tn1\t "), "n1");
}

TEST(CaseKey, TheFilesComparisonFindsTheSameCasesAsTheProgram) {
    const auto file = std::filesystem::path(testing::TempDir()) / "case_key_test.db";
    std::filesystem::remove(file);
    auto db = plat::db::Database::create(file);
    // NOCASE lets the file's comparison ignore letter case as sameCaseKey does.
    db.execute("CREATE TABLE t (k TEXT COLLATE NOCASE)");
    for (const KeyCase& k : kKeys) {
        SCOPED_TRACE(std::string("stored '") + k.stored + "' typed '" + k.typed + "'");
        db.execute("DELETE FROM t");
        db.execute("INSERT INTO t VALUES (?)", {plat::Variant(std::string(k.stored))});
        // Only the typed key is trimmed before binding, so trimming a stored value such as "k1 "
        // must happen inside the condition caseKeyIs builds.
        const auto found = db.scalar("SELECT count(*) FROM t WHERE " + lib::caseKeyIs("k"),
                                     {plat::Variant(lib::caseKey(k.typed))});
        EXPECT_EQ(found.toLong(), k.same ? 1 : 0);
    }
    db.close();
    std::filesystem::remove(file);
}

}  // namespace
