// The printed sections of the credit points and general details pages on the
// recording printer.
#include <gtest/gtest.h>

#include <set>

#include "annual/frame/pages/NishumInput.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"

using namespace annual;
using plat::print::RecordedText;
using plat::print::Recording;
using plat::print::RecordingJobs;

namespace {

RecordedText only(const Recording& r, const std::string& text) {
    auto found = r.find(text);
    EXPECT_EQ(found.size(), 1u) << text;
    return found.empty() ? RecordedText{} : found.front();
}

struct SectionPrint : ::testing::Test {
    // Prints page `page` alone and returns its section's texts.
    const Recording& print(int page) {
        n.GoPage(page);
        n.PrintNishum(true);
        return jobs.last();
    }
    plat::sys::ScopedRecorder messages;
    RecordingJobs jobs{95, 10000};
    NishumInput n{2019};
};

TEST_F(SectionPrint, CreditPointsPrintTicksAndTheStudiesEntries) {
    n.Nekudot().N029 = true;
    n.Nekudot().N129 = true;
    n.Nekudot().N181 = 5;
    n.Nekudot().N182 = 0;
    const Recording& rec = print(6);
    const RecordedText tickM = only(rec, "029: x");
    const RecordedText tickF = only(rec, "בן/בת הזוג  129: x");
    EXPECT_DOUBLE_EQ(tickM.col, 50);
    EXPECT_DOUBLE_EQ(tickF.col, 70);
    EXPECT_EQ(tickM.row, tickF.row);
    EXPECT_DOUBLE_EQ(only(rec, "181: 9 - 2 תארים שונים").col, 50);
    EXPECT_DOUBLE_EQ(only(rec, "בן/בת הזוג 182: ").col, 70);
    EXPECT_EQ(only(rec, "020: ").row, only(rec, "54. תושב").row);
    // No date: the empty mask, after the code where there is one.
    EXPECT_GT(only(rec, "  /  /    ").col, 50);
    EXPECT_EQ(rec.find("224:   /  /    ").size(), 1u);
}

TEST_F(SectionPrint, GeneralDetailsWithNothingSetPrintTwentyTwoRowsOfBlankMarks) {
    const Recording& rec = print(9);
    const RecordedText title = only(rec, "א. פרטים כלליים");
    std::set<double> rows;
    for (const auto& t : rec.texts)
        if (t.row >= title.row && t.row < 1000) rows.insert(t.row);  // not the page number at the foot
    EXPECT_EQ(rows.size(), 22u);

    const struct {
        const char* text;
        double col;
    } items[] = {
        {" מגיש דו\"ח למרות שאיני חייב - בקשה להחזר מס", 7},
        {"  כפולה", 60},
        {"  חד-צידי", 70},
        {" היו לי או לבן/בת זוגי עסקאות עם צדדים קשורים בחו\"ל", 7},
    };
    for (const auto& it : items) {
        const RecordedText t = only(rec, it.text);
        EXPECT_DOUBLE_EQ(t.col, it.col) << it.text;
        EXPECT_FALSE(t.bold) << it.text;
    }
    EXPECT_EQ(only(rec, " היו לי או לבן/בת זוגי עסקאות עם צדדים קשורים בחו\"ל").row, *rows.rbegin());
    EXPECT_EQ(only(rec, "ע\"פ תוספת , סעיף  להוראות").col, 50);
}

TEST_F(SectionPrint, ASetFlagPrintsItsMarkAndTextInBold) {
    n.Klaliim().isHechzerMas = true;
    n.Klaliim().isKerenHishtalmut = true;
    const Recording& rec = print(9);
    EXPECT_TRUE(only(rec, "xמגיש דו\"ח למרות שאיני חייב - בקשה להחזר מס").bold);
    // The second line of the item stands under its text, bold with it.
    const RecordedText more = only(rec, "לקרן השתלמות וקופ\"ג");
    EXPECT_TRUE(more.bold);
    EXPECT_GT(more.col, 7);
}

}  // namespace
