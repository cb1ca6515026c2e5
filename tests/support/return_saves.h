// What a save of the return programs (the annual return of each year and the
// multi-year edition) may replace, checked the same way in each: a return saved
// by another screen meanwhile, and the template's key. `Nishum` is the
// program's return controller; `file` its yearly database.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/sys/messages.h"
#include "taxreturn/pages/YearlyDb.h"
#include "tests/support/prefix_keys.h"

namespace testsupport {

inline std::string fileBytes(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A box of the return `id` as stored in `table` (-1 when no return is).
inline long storedBox(const std::filesystem::path& file, const std::string& table, const std::string& column,
                      const std::string& id) {
    auto db = plat::db::Database::open(file);
    const plat::Variant v =
        db.scalar("SELECT " + column + " FROM " + table + " WHERE IDM = ?", {plat::Variant(id)});
    return v.isNull() ? -1 : v.toLong();
}

// A box of a return and the table of the yearly file it is stored in.
template <class Nishum>
struct StoredBox {
    const char* table;
    const char* column;
    std::function<int32_t&(Nishum&)> box;
};

// Screens A and B hold the return `id`, A having saved it with the box at
// 300,000 and B having opened it. B sets the box to 55,555 and saves; A changes
// box 150 and saves. A's save asks first, naming the return and saying that
// the stored one is not what A read, No being the default: No says that
// nothing was saved and leaves B's save byte for byte; Yes stores A's figures, and A's
// next save asks nothing (the stored return is the one A saved). Done for a
// box of every table the return is stored in (`boxes`), so that a change B
// made to any of them is seen. `make` makes another screen of the program on
// the file.
template <class Nishum>
void saveOverAnotherScreensSave(Nishum& a, const std::function<std::unique_ptr<Nishum>()>& make,
                                plat::sys::MessageRecorder& messages, const std::filesystem::path& file,
                                const std::string& id, const std::vector<StoredBox<Nishum>>& boxes) {
    for (const StoredBox<Nishum>& sb : boxes)
        for (const auto answer : {plat::sys::Answer::No, plat::sys::Answer::Yes}) {
            SCOPED_TRACE(std::string(sb.table) + "." + sb.column + (answer == plat::sys::Answer::No ? ": No" : ": Yes"));
            {
                auto db = plat::db::Database::open(file);
                for (const char* table : {"tblDetails", "tblDetails1"})
                    if (db.hasTable(table))
                        db.execute(std::string("DELETE FROM ") + table + " WHERE IDM = ?", {plat::Variant(id)});
            }
            a.OpenNishum(taxreturn::yearlydb::kTemplateId);
            a.Pratim().IDM = id;
            sb.box(a) = 300000;
            messages.clear();
            ASSERT_TRUE(a.SaveNishum());
            const std::unique_ptr<Nishum> b = make();
            b->OpenNishum(id);
            ASSERT_EQ(sb.box(*b), 300000);
            sb.box(*b) = 55555;
            ASSERT_TRUE(b->SaveNishum());
            ASSERT_EQ(storedBox(file, sb.table, sb.column, id), 55555);
            const std::string bSaved = fileBytes(file);

            a.Yegia().N150 = 150150;
            messages.clear();
            messages.script(answer);
            EXPECT_EQ(a.SaveNishum(), answer == plat::sys::Answer::Yes);
            ASSERT_FALSE(messages.shown().empty());
            const plat::sys::Message& asked = messages.shown().front();
            // The question says that what is stored is not what this screen read.
            EXPECT_EQ(asked.text, "דו\"ח של ת.ז. " + id +
                                      " שמור בקובץ הנתונים ולא נפתח במסך כפי שהוא שמור כעת.\n"
                                      "להחליף אותו בדו\"ח שעל המסך?\n(הדו\"ח השמור יימחק)");
            EXPECT_EQ(asked.buttons, plat::sys::Buttons::YesNo);
            EXPECT_EQ(asked.defaultButton, 1);
            if (answer == plat::sys::Answer::No) {
                // No: the user is told that nothing was saved.
                ASSERT_EQ(messages.shown().size(), 2u);
                EXPECT_EQ(messages.last().text, "הדו\"ח שעל המסך לא נשמר, והדו\"ח השמור נשאר כפי שהיה.");
                EXPECT_TRUE(fileBytes(file) == bSaved);
                EXPECT_EQ(storedBox(file, sb.table, sb.column, id), 55555);
            } else {
                EXPECT_EQ(messages.last().text, "הדו\"ח נשמר בהצלחה");
                EXPECT_EQ(storedBox(file, sb.table, sb.column, id), 300000);
                EXPECT_EQ(storedBox(file, "tblDetails", "N150", id), 150150);
                messages.clear();
                sb.box(a) = 300001;
                EXPECT_TRUE(a.SaveNishum());
                EXPECT_EQ(messages.shown().size(), 1u);
                EXPECT_EQ(storedBox(file, sb.table, sb.column, id), 300001);
            }
        }
}

// The template row "NewInit" is replaced only under that very key: another
// spelling of it (other letter case, blanks or tabs around it) is refused as a
// return's number, saying why, and the template stays byte for byte, so that
// every new return still starts from it.
template <class Nishum>
void templateKeyOnlyAsSpelt(Nishum& n, const std::function<std::unique_ptr<Nishum>()>& make,
                            plat::sys::MessageRecorder& messages, const std::filesystem::path& file) {
    n.OpenNishum(taxreturn::yearlydb::kTemplateId);
    const std::string lastName = n.Pratim().LastNameM;
    const int32_t n150 = n.Yegia().N150;
    const std::string before = fileBytes(file);
    for (const char* spelling : {"newinit", " NEWINIT", "NewInit\t"}) {
        SCOPED_TRACE(std::string("[") + spelling + "]");
        n.OpenNishum(taxreturn::yearlydb::kTemplateId);
        n.Pratim().IDM = spelling;
        n.Pratim().LastNameM = "כהן";
        n.Yegia().N150 = 987654;
        messages.clear();
        messages.script(plat::sys::Answer::Yes);  // were it asked to replace the template
        EXPECT_FALSE(n.SaveNishum());
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text, "ת.ז. " + std::string(spelling) +
                                            " שמורה לנתוני הדו\"ח החדש (NewInit), ולכן הדו\"ח לא נשמר.\n"
                                            "נא להזין ת.ז. אחרת ולשמור לאחר מכן");
        EXPECT_EQ(messages.last().icon, plat::sys::Icon::Warning);
        EXPECT_EQ(n.CurrentPage(), 1);
        EXPECT_TRUE(fileBytes(file) == before);
        const std::unique_ptr<Nishum> fresh = make();
        fresh->OpenNishum(taxreturn::yearlydb::kTemplateId);
        EXPECT_EQ(fresh->Pratim().LastNameM, lastName);
        EXPECT_EQ(fresh->Yegia().N150, n150);
    }
}

// Two numbers where one begins the other ("123" and "1234") are two returns,
// whichever was saved first: each is saved under its own number and opens with
// its own figures, and a screen that read one and is saved under the other
// asks first (No leaving both as they were). A number that begins the
// template's own ("New", "NewIni") is a return's number like any other.
template <class Nishum>
void numbersThatBeginOneAnotherAreTwoReturns(const std::function<std::unique_ptr<Nishum>()>& make,
                                             plat::sys::MessageRecorder& messages,
                                             const std::filesystem::path& file) {
    const auto save = [&](const std::string& id, int32_t figure) {
        const std::unique_ptr<Nishum> n = make();
        n->OpenNishum(taxreturn::yearlydb::kTemplateId);
        n->Pratim().IDM = id;
        n->Yegia().N150 = figure;
        messages.clear();
        EXPECT_TRUE(n->SaveNishum()) << id;
        EXPECT_EQ(messages.last().text, "הדו\"ח נשמר בהצלחה") << id;
    };
    const auto opened = [&](const std::string& id) {
        const std::unique_ptr<Nishum> n = make();
        n->OpenNishum(id);
        return n->Yegia().N150;
    };
    for (const testsupport::KeyPair& p : testsupport::kKeysThatBeginOneAnother) {
        SCOPED_TRACE(std::string(p.first) + " then " + p.second);
        {
            auto db = plat::db::Database::open(file);
            for (const char* table : {"tblDetails", "tblDetails1"})
                if (db.hasTable(table))
                    db.execute(std::string("DELETE FROM ") + table + " WHERE IDM IN (?, ?)",
                               {plat::Variant(std::string(p.first)), plat::Variant(std::string(p.second))});
        }
        save(p.first, 111);
        save(p.second, 222);
        EXPECT_EQ(storedBox(file, "tblDetails", "N150", p.first), 111);
        EXPECT_EQ(storedBox(file, "tblDetails", "N150", p.second), 222);
        EXPECT_EQ(opened(p.first), 111);
        EXPECT_EQ(opened(p.second), 222);

        const std::unique_ptr<Nishum> n = make();
        n->OpenNishum(p.first);
        n->Pratim().IDM = p.second;
        n->Yegia().N150 = 333;
        const std::string before = fileBytes(file);
        messages.clear();
        messages.script(plat::sys::Answer::No);
        EXPECT_FALSE(n->SaveNishum());
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown().front().buttons, plat::sys::Buttons::YesNo);
        EXPECT_TRUE(fileBytes(file) == before);
    }
    const int32_t templateN150 = opened(taxreturn::yearlydb::kTemplateId);
    for (const char* id : {"New", "NewIni"}) {
        SCOPED_TRACE(id);
        save(id, 444);
        EXPECT_EQ(storedBox(file, "tblDetails", "N150", id), 444);
        EXPECT_EQ(opened(id), 444);
    }
    EXPECT_EQ(opened(taxreturn::yearlydb::kTemplateId), templateN150);
}

}  // namespace testsupport
