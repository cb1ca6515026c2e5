#include <gtest/gtest.h>

#include "platform/print/recording.h"
#include "platform/value/value.h"

namespace {

using plat::NumberedError;
using namespace plat::print;

TEST(RecordingSurface, WidthIsOneColumnPerCharacterScaledBySize) {
    struct Case {
        const char* text;
        double size;
        double width;
    } cases[] = {
        {"", 10, 0},
        {"abcd", 10, 4},
        {"abcd", 13, 5.2},
        {"שלום", 10, 4},       // letters, not bytes
        {"1,234-", 8, 4.8},
    };
    RecordingSurface s;
    for (const auto& c : cases) {
        s.setFontSize(c.size);
        EXPECT_DOUBLE_EQ(s.textWidth(c.text), c.width) << c.text << " at " << c.size;
    }
}

TEST(RecordingSurface, KeepsTextsWithTheirPageAndFontAndTheLines) {
    auto rec = std::make_shared<Recording>();
    {
        RecordingSurface s(rec, 80, 50);
        EXPECT_EQ(s.scaleWidth(), 80);
        EXPECT_EQ(s.scaleHeight(), 50);
        s.setRightToLeft(true);
        s.setFontSize(12);
        s.setBold(true);
        s.setUnderline(true);
        s.printText(7, 1.5, "כותרת");
        s.line(3, 4, 90, 4, 3);
        s.newPage();
        s.setFontSize(10);
        s.setBold(false);
        s.setUnderline(false);
        s.printText(20, 2, "1,234-");
        EXPECT_EQ(s.page(), 2);
        s.endDoc();
        EXPECT_FALSE(s.isOpen());
    }
    ASSERT_EQ(rec->texts.size(), 2u);
    const RecordedText& a = rec->texts[0];
    EXPECT_EQ(a.page, 1);
    EXPECT_EQ(a.row, 1.5);
    EXPECT_EQ(a.col, 7);
    EXPECT_EQ(a.text, "כותרת");
    EXPECT_EQ(a.size, 12);
    EXPECT_TRUE(a.bold);
    EXPECT_TRUE(a.underline);
    EXPECT_TRUE(a.rightToLeft);
    const RecordedText& b = rec->texts[1];
    EXPECT_EQ(b.page, 2);
    EXPECT_EQ(b.text, "1,234-");
    EXPECT_FALSE(b.bold);
    ASSERT_EQ(rec->lines.size(), 1u);
    EXPECT_EQ(rec->lines[0].x1, 3);
    EXPECT_EQ(rec->lines[0].x2, 90);
    EXPECT_EQ(rec->lines[0].width, 3);
    EXPECT_EQ(rec->newPages, 1);
    EXPECT_EQ(rec->pages(), 2);
    EXPECT_EQ(rec->endDocs, 1);
    EXPECT_EQ(rec->killDocs, 0);  // an ended job is not aborted on release
}

TEST(RecordingSurface, OutputAfterTheEndIsAnErrorAndAnOpenJobIsAbortedOnRelease) {
    auto rec = std::make_shared<Recording>();
    {
        RecordingSurface s(rec);
        s.endDoc();
        try {
            s.printText(1, 1, "x");
            FAIL() << "printed on an ended job";
        } catch (const NumberedError& e) {
            EXPECT_EQ(e.number(), kPrinterError);
        }
        EXPECT_THROW(s.newPage(), NumberedError);
    }
    auto rec2 = std::make_shared<Recording>();
    { RecordingSurface s(rec2); s.printText(1, 1, "half"); }
    EXPECT_EQ(rec2->killDocs, 1);
    EXPECT_EQ(rec2->endDocs, 0);
}

TEST(RecordingJobs, RecordsEveryJobAndCanFailLikeAMissingPrinter) {
    RecordingJobs outer;
    {
        RecordingJobs jobs(60, 40);
        auto j1 = openJob("first");
        EXPECT_EQ(j1->scaleWidth(), 60);
        j1->printText(1, 1, "a");
        auto j2 = openJob("second");
        ASSERT_EQ(jobs.jobs().size(), 2u);
        EXPECT_EQ(jobs.jobs()[0]->jobName, "first");
        EXPECT_EQ(jobs.jobs()[0]->texts.size(), 1u);
        EXPECT_EQ(jobs.last().jobName, "second");

        jobs.failOpening("no printer here");
        try {
            openJob("third");
            FAIL() << "opened without a printer";
        } catch (const NumberedError& e) {
            EXPECT_EQ(e.number(), kPrinterError);
            EXPECT_EQ(e.description(), "no printer here");
        }
        EXPECT_EQ(jobs.jobs().size(), 2u);
    }
    // The outer recorder is back in place.
    openJob("after");
    ASSERT_EQ(outer.jobs().size(), 1u);
    EXPECT_EQ(outer.last().jobName, "after");
}

}  // namespace

namespace {

TEST(RecordingSurface, MeasuresWithTheMeasureItIsGiven) {
    RecordingSurface s(std::make_shared<Recording>(), 80, 50,
                       [](const Font& f, std::string_view text) { return f.bold ? 2.0 * text.size() : 1.0 * text.size(); });
    EXPECT_DOUBLE_EQ(s.textWidth("abc"), 3);
    s.setBold(true);
    EXPECT_DOUBLE_EQ(s.textWidth("abc"), 6);
}

// A text gets the largest size, in quarter points, that keeps it within its
// room; the surface's size is left as it was.
TEST(FittingSize, LargestQuarterPointThatFits) {
    RecordingSurface s;  // one column per character at 10 points
    s.setFontSize(10);
    EXPECT_DOUBLE_EQ(fittingSize(s, "abcd", 4), 10);    // fits as it is
    EXPECT_DOUBLE_EQ(fittingSize(s, "abcd", 3), 7.5);   // 4 x 0.75
    EXPECT_DOUBLE_EQ(fittingSize(s, "abcd", 2.9), 7.25);
    EXPECT_DOUBLE_EQ(fittingSize(s, "abcd", 0.1), 6);   // never below the smallest print
    EXPECT_DOUBLE_EQ(s.fontSize(), 10);
}

// A text goes on over as many lines as its column needs, each within the
// column: broken at its blanks, and a word longer than the column between its
// characters (Hebrew letters are two bytes each and never split); a first
// line that starts after other texts of its row has a room of its own.
TEST(WrappedLines, EveryLineStaysInItsColumn) {
    RecordingSurface s(std::make_shared<Recording>(), 80, 50, [](const Font&, std::string_view text) {
        double chars = 0;
        for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
        return chars;  // one column per character
    });
    const struct {
        const char* text;
        double room;
        std::vector<std::string> lines;
        double firstRoom = -1;
    } cases[] = {
        {"ab cd ef", 5, {"ab cd", "ef"}},
        {"  ab   cd  ", 10, {"ab cd"}},
        {"", 5, {}},
        {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
        {"ab abcdefgh c", 5, {"ab", "abcde", "fgh c"}},
        {"גוש1234567", 4, {"גוש1", "2345", "67"}},
        {"x", 0.5, {"x"}},  // one character a line at the least
        {"ab cd ef gh", 5, {"ab", "cd ef", "gh"}, 2},
        {"abcdefghijkl", 5, {"ab", "cdefg", "hijkl"}, 2},
        {"ab cd", 2, {"ab cd"}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrappedLines(s, c.text, c.room, c.firstRoom), c.lines);
    }
}

}  // namespace
