// The page number at the foot of a printed page.
#include <gtest/gtest.h>

#include "lib/PrintJob.h"
#include "platform/print/recording.h"

namespace {

using plat::print::RecordingSurface;

// A signature line in bold and underlined just before the break: the number
// is printed plain, and the next page goes on in the face it had.
TEST(PrintFoot, PageNumberIsPlainWhateverTheLastTextUsed) {
    RecordingSurface s;
    lib::PrintJob job(s);
    for (bool bold : {false, true}) {
        s.setUnderline(bold);
        job.PrintString(10, "חתימה", bold);
        job.CurrY = job.PrintEndPage(false);
        EXPECT_EQ(s.bold(), bold);
        EXPECT_EQ(s.underline(), bold);
    }
    // Nothing printed after the second break: the document ends with page 2.
    job.PrintEndPage(true);
    EXPECT_TRUE(s.recording().find("- 3 -").empty());
    EXPECT_EQ(s.recording().pages(), 2);
    const auto& texts = s.recording().texts;
    for (const char* foot : {"- 1 -", "- 2 -"}) {
        const auto found = s.recording().find(foot);
        ASSERT_EQ(found.size(), 1u) << foot;
        EXPECT_FALSE(found[0].bold) << foot;
        EXPECT_FALSE(found[0].underline) << foot;
    }
    EXPECT_TRUE(texts[2].bold);  // the second page's signature
}

}  // namespace
