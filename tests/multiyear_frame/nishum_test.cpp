// The return controller of the multi-year edition on the one-row store.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "multiyear/frame/NishumInput.h"
#include "platform/db/db.h"
#include "platform/sys/messages.h"
#include "tests/annual_pages/FakeForm.h"
#include "tests/multiyear_frame/Fixture.h"
#include "tests/support/return_saves.h"
#include "platform/sys/path_text.h"

namespace multiyear {
namespace {

using annual::testing::FakeForms;
using testing::YearFolder;

int64_t count(const std::filesystem::path& f, const std::string& where = "1") {
    auto db = plat::db::Database::open(f);
    return static_cast<int64_t>(db.scalar("SELECT COUNT(*) FROM tblDetails WHERE " + where).toDouble());
}

// C++ builds these members in declaration order (the 2003 folder, then the recorder, then n) and
// destroys them in reverse, so n goes first.
struct Controller : ::testing::Test {
    YearFolder folder{2003};
    plat::sys::ScopedRecorder messages;
    NishumInput n;
};

// Opening "NewInit" loads the template row, so the values set beforehand are replaced: IDM is
// cleared, N150 goes back to 0, and the template's N020 is set while N021 is not.
TEST_F(Controller, NewReturnStartsFromTheTemplateWithoutIdentityNumber) {
    n.Pratim().IDM = "5";
    n.Yegia().N150 = 77;
    n.OpenNishum("NewInit");
    EXPECT_EQ(n.Pratim().IDM, "");
    EXPECT_EQ(n.Yegia().N150, 0);
    EXPECT_TRUE(n.Nekudot().N020);  // the resident's credit points
    EXPECT_FALSE(n.Nekudot().N021);
}

// The first save stores the key trimmed to "123". The second save under "123" replaces that row
// rather than adding one, and a second controller then reads back the later N150 of 2000.
TEST_F(Controller, SavingTwiceKeepsOneRowAndTheKeyIsTrimmed) {
    n.OpenNishum("NewInit");
    n.Pratim().IDM = " 123 ";
    n.Pratim().LastNameM = "כהן";
    n.Yegia().N150 = 1000;
    ASSERT_TRUE(n.SaveNishum());
    n.Pratim().IDM = "123";
    n.Yegia().N150 = 2000;
    ASSERT_TRUE(n.SaveNishum());
    // The template row is left out of the count, so 1 means the two saves share one row.
    EXPECT_EQ(count(folder.file(), "IDM <> 'NewInit'"), 1);

    NishumInput other;
    other.OpenNishum("123");
    EXPECT_EQ(other.Yegia().N150, 2000);
    EXPECT_EQ(other.Pratim().LastNameM, "כהן");
    EXPECT_EQ(other.Pratim().IDM, "123");
}

// A key of blanks alone trims to empty and the save returns false; the count of 1 is the template
// row with nothing beside it.
TEST_F(Controller, AnEmptyIdentityNumberIsRefused) {
    n.OpenNishum("NewInit");
    n.Pratim().IDM = "   ";
    EXPECT_FALSE(n.SaveNishum());
    EXPECT_EQ(count(folder.file()), 1);  // the template alone
}

TEST_F(Controller, AFailedSaveKeepsTheStoredReturn) {
    n.OpenNishum("NewInit");
    n.Pratim().IDM = "9";
    n.Yegia().N150 = 500;
    ASSERT_TRUE(n.SaveNishum());
    {
        // The insert after the delete fails.
        auto db = plat::db::Database::open(folder.file());
        // The trigger is created over a separate connection that closes at the end of the block,
        // before the next save runs. Reading back 500 afterwards shows that the failed save did
        // not leave the row deleted.
        db.execute("CREATE TRIGGER refuse BEFORE INSERT ON tblDetails BEGIN SELECT RAISE(ABORT, 'full'); END");
    }
    n.Yegia().N150 = 600;
    EXPECT_FALSE(n.SaveNishum());
    NishumInput other;
    other.OpenNishum("9");
    EXPECT_EQ(other.Yegia().N150, 500);
}

TEST_F(Controller, AMissingReturnLeavesThePagesAsTheyWere) {
    n.Yegia().N150 = 42;
    // OpenNishum throws for a key with no row, and the value set before the call stays on the
    // page.
    EXPECT_THROW(n.OpenNishum("404"), plat::NumberedError);
    EXPECT_EQ(n.Yegia().N150, 42);
}

// A damaged 2003 database: the message names the file and says why in Hebrew.
TEST_F(Controller, ADamagedDatabaseIsReportedInHebrew) {
    // Overwrites the year's database with 4096 bytes of 'x'. OpenReturn then returns false and
    // shows exactly one message.
    std::ofstream(folder.file(), std::ios::binary) << std::string(4096, 'x');
    EXPECT_FALSE(n.OpenReturn("9"));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text,
              "לא ניתן לפתוח את הדו\"ח: " + plat::sys::isolatedPath("D2003.VLX") +
                  ": הקובץ אינו מסד נתונים תקין\nהדו\"ח שעל המסך נשאר כפי שהיה.");
}

// From page 9, FlipPage(34) leaves the page at 9 and FlipPage(33) moves back to 8; from page 1,
// FlipPage(33) stays at 1.
TEST_F(Controller, PageDownStopsAtTheLastPage) {
    FakeForms forms;
    n.OpenNishum("NewInit");
    n.GoPage(9);
    n.FlipPage(34);
    EXPECT_EQ(n.CurrentPage(), 9);
    n.FlipPage(33);
    EXPECT_EQ(n.CurrentPage(), 8);
    n.GoPage(1);
    n.FlipPage(33);
    EXPECT_EQ(n.CurrentPage(), 1);
}

TEST_F(Controller, TheIdentityNumberIsAUniqueKeyWithoutRegardToCase) {
    auto db = plat::db::Database::open(folder.file());
    // The template's key is "NewInit", so inserting 'newinit' collides with it only if the key
    // ignores case, which the expected DbError requires.
    EXPECT_THROW(db.execute("INSERT INTO tblDetails (IDM) VALUES ('newinit')"), plat::db::DbError);

    // Numbers of different lengths are different returns, the shorter one
    // typed over the longer: the save asks before it replaces the stored one.
    for (auto [id, figure] : {std::pair{"12345678", 30}, std::pair{"123456782", 40}}) {
        // Each pass starts again from the template, so the two saves leave two rows: "12345678"
        // with 30 and "123456782" with 40.
        n.OpenNishum("NewInit");
        n.Pratim().IDM = id;
        n.Yegia().N150 = figure;
        ASSERT_TRUE(n.SaveNishum());
    }
    // After the clear, the recorder holds only this save's messages, and the scripted No answers
    // its question.
    messages->clear();
    messages->script(plat::sys::Answer::No);
    // n still holds the second return, with N150 at 40. Its key is typed over with the shorter
    // number of the first stored return, and declining the question makes the save return false.
    n.Pratim().IDM = "12345678";
    EXPECT_FALSE(n.SaveNishum());
    ASSERT_EQ(messages->shown().size(), 2u);  // the question, then that nothing was saved
    EXPECT_EQ(messages->shown()[0].buttons, plat::sys::Buttons::YesNo);
    // The stored row of "12345678" must still hold 30 rather than the screen's 40.
    EXPECT_EQ(count(folder.file(), "IDM = '12345678' AND N150 = 30"), 1);
}

}  // namespace
}  // namespace multiyear

namespace multiyear {
namespace {

// The shared save helpers call this factory for each further screen they need, and each call
// builds a fresh NishumInput.
std::unique_ptr<NishumInput> makeScreen() { return std::make_unique<NishumInput>(); }

// Screen a starts from the template. The helper gets the key and one binding: column N158 of
// tblDetails, reached through a lambda that returns a reference, so the helper can both set and
// read the screen's value.
TEST(ReturnSaves, ASaveOverAnotherScreensSaveAsksFirst) {
    testing::YearFolder folder{2001};
    plat::sys::ScopedRecorder messages;
    NishumInput a;
    a.OpenNishum("NewInit");
    // A return of the multi-year edition is one row of tblDetails.
    testsupport::saveOverAnotherScreensSave<NishumInput>(
        a, makeScreen, *messages, folder.file(), "123456782",
        {{"tblDetails", "N158", [](NishumInput& n) -> int32_t& { return n.Yegia().N158; }}});
}

TEST(ReturnSaves, NumbersThatBeginOneAnotherAreTwoReturns) {
    testing::YearFolder folder{2001};
    plat::sys::ScopedRecorder messages;
    testsupport::numbersThatBeginOneAnotherAreTwoReturns<NishumInput>(makeScreen, *messages, folder.file());
}

TEST(ReturnSaves, TheTemplateIsReplacedOnlyUnderItsOwnKey) {
    testing::YearFolder folder{2001};
    plat::sys::ScopedRecorder messages;
    NishumInput n;
    // n is passed in unopened.
    testsupport::templateKeyOnlyAsSpelt<NishumInput>(n, makeScreen, *messages, folder.file());
}

}  // namespace
}  // namespace multiyear
