// The printout of the data pages on the recording printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "annual/frame/pages/NishumInput.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"

using namespace annual;
using plat::print::RecordedText;
using plat::print::RecordingJobs;

namespace {

// The section titles, in page order.
const char* const kTitles[] = {
    "ב. פרטים אישיים", "ג. הכנסות מיגיעה אישית", "ה. הכנסות מרכוש בשעורי מס מיוחדים",
    "ז. נתונים נוספים", "יב. ניכויים אישיים", "יג. נקודות זיכוי",
    "יד. זיכויים", "טו. ניכוי במקור ותשלומים", "א. פרטים כלליים",
};

RecordedText only(const plat::print::Recording& r, const std::string& text) {
    auto found = r.find(text);
    EXPECT_EQ(found.size(), 1u) << text;
    return found.empty() ? RecordedText{} : found.front();
}

double lastRowBefore(const plat::print::Recording& r, double row) {
    double last = 0;
    for (const auto& t : r.texts)
        if (t.row < row && t.row > last) last = t.row;
    return last;
}

struct PrintTest : ::testing::Test {
    plat::sys::ScopedRecorder messages;
    NishumInput n{2019};
};

TEST_F(PrintTest, SectionsFollowEachOtherThreeRowsApart) {
    RecordingJobs jobs(95, 10000);  // one tall page: no page breaks
    n.PrintNishum(false);
    ASSERT_EQ(jobs.jobs().size(), 1u);
    const auto& rec = jobs.last();
    EXPECT_EQ(rec.endDocs, 1);
    for (size_t i = 1; i < std::size(kTitles); ++i) {
        const RecordedText title = only(rec, kTitles[i]);
        EXPECT_TRUE(title.bold);
        EXPECT_DOUBLE_EQ(title.size, 12);
        // The property page's section itself ends one row below its last line.
        const double gap = i == 3 ? 4 : 3;
        EXPECT_DOUBLE_EQ(title.row, lastRowBefore(rec, title.row) + gap) << kTitles[i];
    }
}

TEST_F(PrintTest, NothingAdvancesAfterTheLastSection) {
    double lastRow;
    {
        RecordingJobs jobs(95, 10000);
        n.PrintNishum(false);
        lastRow = 0;
        for (const auto& t : jobs.last().texts)
            if (t.row > lastRow && t.text.rfind("- ", 0) != 0) lastRow = t.row;
    }
    // A page where the last row just fits: one more row of three would break it.
    RecordingJobs jobs(95, std::floor(lastRow) + 6);
    n.PrintNishum(false);
    EXPECT_EQ(jobs.last().newPages, 0);
    EXPECT_EQ(jobs.last().endDocs, 1);
}

TEST_F(PrintTest, PersonalDetailsPrintTheStatusAndTheFilingDate) {
    n.Pratim().isFemale = true;
    n.Pratim().isAlman = true;
    n.Pratim().IDM = "123";
    RecordingJobs jobs(95, 10000);
    n.PrintNishum(true);  // page 1, the current page
    const auto& rec = jobs.last();
    const RecordedText label = only(rec, "מצב משפחתי: ");
    const RecordedText status = only(rec, "נקבה אלמנה");
    EXPECT_EQ(status.row, label.row);
    EXPECT_DOUBLE_EQ(status.col, 20);
    EXPECT_EQ(only(rec, "123").col, 15);
    // No filing date: the empty mask, ending under its label.
    auto dates = rec.find("  /  /    ");
    ASSERT_EQ(dates.size(), 3u);
    const RecordedText filed = only(rec, "תאריך הגשת הדו\"ח:");
    EXPECT_DOUBLE_EQ(dates.back().col + 10, filed.col + 17);
    EXPECT_EQ(rec.find("יב. ניכויים אישיים").size(), 0u);
}

TEST_F(PrintTest, ExertionIncomePrintsEveryCodeAndTheTotals) {
    n.Yegia().N150 = 1000;
    n.Yegia().TTLM = 1000;
    n.Yegia().N170 = -250;
    RecordingJobs jobs(95, 10000);
    n.GoPage(2);
    n.PrintNishum(true);
    const auto& rec = jobs.last();
    EXPECT_DOUBLE_EQ(only(rec, "150: 1,000").col, 35);
    EXPECT_DOUBLE_EQ(only(rec, "170: 250-").col, 60);
    EXPECT_DOUBLE_EQ(only(rec, "250: ").col, 35);  // nothing after a zero amount
    const RecordedText total = only(rec, "1,000");
    EXPECT_DOUBLE_EQ(total.col, 35 + 5);  // under the amounts: 35 plus the width of "120: "
    EXPECT_EQ(total.row, only(rec, "סה\"כ הכנסות מיגיעה אישית").row);
}

TEST_F(PrintTest, NoPrinterPrintsNothing) {
    RecordingJobs jobs;
    jobs.failOpening("no printer");
    n.PrintNishum(false);
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->last().title, "שגיאת הדפסה");
    for (const auto& j : jobs.jobs()) EXPECT_TRUE(j->texts.empty());
}

}  // namespace
