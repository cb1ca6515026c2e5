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

}  // namespace
