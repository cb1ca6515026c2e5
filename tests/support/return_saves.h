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

#include "platform/db/db.h"
#include "platform/sys/messages.h"
#include "taxreturn/pages/YearlyDb.h"

namespace testsupport {

inline std::string fileBytes(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Box 158 of the return `id` as stored (-1 when no return is).
inline long storedN158(const std::filesystem::path& file, const std::string& id) {
    auto db = plat::db::Database::open(file);
    const plat::Variant v = db.scalar("SELECT N158 FROM tblDetails WHERE IDM = ?", {plat::Variant(id)});
    return v.isNull() ? -1 : v.toLong();
}

// Screens A and B hold the return `id`, A having saved it with box 158 at
// 300,000 and B having opened it. B sets 310,000 and saves; A saves as it
// stands. A's save asks first, naming the return and saying that the stored
// one is not what A read, No being the default: No says that nothing was
// saved and leaves B's save byte for byte; Yes stores A's figures, and A's next save asks
// nothing (the stored return is the one A saved). `make` makes another screen
// of the program on the file.
template <class Nishum>
void saveOverAnotherScreensSave(Nishum& a, const std::function<std::unique_ptr<Nishum>()>& make,
                                plat::sys::MessageRecorder& messages, const std::filesystem::path& file,
                                const std::string& id) {
    for (const auto answer : {plat::sys::Answer::No, plat::sys::Answer::Yes}) {
        SCOPED_TRACE(answer == plat::sys::Answer::No ? "No" : "Yes");
        {
            auto db = plat::db::Database::open(file);
            for (const char* table : {"tblDetails", "tblDetails1"})
                if (db.hasTable(table))
                    db.execute(std::string("DELETE FROM ") + table + " WHERE IDM = ?", {plat::Variant(id)});
        }
        a.OpenNishum(taxreturn::yearlydb::kTemplateId);
        a.Pratim().IDM = id;
        a.Yegia().N158 = 300000;
        messages.clear();
        ASSERT_TRUE(a.SaveNishum());
        const std::unique_ptr<Nishum> b = make();
        b->OpenNishum(id);
        ASSERT_EQ(b->Yegia().N158, 300000);
        b->Yegia().N158 = 310000;
        ASSERT_TRUE(b->SaveNishum());
        const std::string bSaved = fileBytes(file);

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
            EXPECT_EQ(storedN158(file, id), 310000);
        } else {
            EXPECT_EQ(messages.last().text, "הדו\"ח נשמר בהצלחה");
            EXPECT_EQ(storedN158(file, id), 300000);
            messages.clear();
            a.Yegia().N158 = 300001;
            EXPECT_TRUE(a.SaveNishum());
            EXPECT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(storedN158(file, id), 300001);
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

}  // namespace testsupport
