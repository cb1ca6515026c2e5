// A path written into a Hebrew text: one left-to-right run, its Hebrew pieces
// right-to-left runs of their own.
#include <gtest/gtest.h>

#include "platform/sys/path_text.h"

namespace {

TEST(PathText, APathIsOneLeftToRightRunWithItsHebrewPiecesSetApart) {
    struct Case {
        const char* path;
        const char* written;
    } cases[] = {
        {"/root/Documents", "\u2066/root/Documents\u2069"},
        {"D2019.VLX", "\u2066D2019.VLX\u2069"},
        {"/root/Documents/פרטי העיסקה_20261216-101010.pdf",
         "\u2066/root/Documents/\u2067פרטי העיסקה\u2069_20261216-101010.pdf\u2069"},
        {"/home/מסמכים/Shevach.VLX", "\u2066/home/\u2067מסמכים\u2069/Shevach.VLX\u2069"},
        {"ipp://server:631/printers/Office", "\u2066ipp://server:631/printers/Office\u2069"},
        {"", "\u2066\u2069"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::sys::isolatedPath(c.path), c.written) << c.path;
        EXPECT_EQ(plat::sys::withoutIsolates(plat::sys::isolatedPath(c.path)), c.path);
    }
}

// Every invisible mark of direction is taken out, wherever it stands; the
// letters, the digits and the blanks around it stay as typed.
TEST(PathText, WithoutDirectionMarksLeavesTheTextAsTyped) {
    const char* marks[] = {"\u2066", "\u2067", "\u2068", "\u2069", "\u200E", "\u200F",
                           "\u061C", "\u202A", "\u202B", "\u202C", "\u202D", "\u202E"};
    for (const char* m : marks) {
        SCOPED_TRACE(testing::PrintToString(std::string(m)));
        EXPECT_EQ(plat::sys::withoutDirectionMarks(std::string(m) + "/home/מסמכים/D2019.VLX" + m + " נשמר" + m + m),
                  "/home/מסמכים/D2019.VLX נשמר");
        EXPECT_EQ(plat::sys::withoutDirectionMarks(m), "");
    }
    // A path as every message writes it.
    const std::string path = "/root/Documents/פרטי העיסקה_20261216-101010.pdf";
    EXPECT_EQ(plat::sys::withoutDirectionMarks("נשמר בקובץ " + plat::sys::isolatedPath(path) + "."),
              "נשמר בקובץ " + path + ".");
    // Other characters of the same blocks are no marks.
    EXPECT_EQ(plat::sys::withoutDirectionMarks("a\u2065\u200D\u202Fb\u061B"), "a\u2065\u200D\u202Fb\u061B");
}

}  // namespace
