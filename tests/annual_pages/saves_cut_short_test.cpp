// The annual return's saves cut short by a kill at random moments: the next
// start takes the yearly database, the last completed save is there, and the
// next save succeeds.
#include <gtest/gtest.h>

#include "annual/frame/pages/NishumInput.h"
#include "platform/db/db.h"
#include "tests/annual_pages/YearlyDbFixture.h"
#include "tests/support/saves_cut_short.h"

namespace {

using annual::NishumInput;

TEST(SavesCutShort, EveryStartTakesTheFileAndTheLastCompletedSaveIsThere) {
    annual::testing::YearlyDbFolder folder;
    testsupport::SavesCutShort s;
    s.file = folder.file();
    s.save = [&](int32_t figure) {
        NishumInput n(2019);
        n.setDBName(folder.file());
        if (n.LoadNishum("200") == plat::db::Lookup::CouldNotLook) throw std::runtime_error("not read");
        n.Pratim().IDM = "200";
        n.Yegia().N150 = figure;       // tblDetails
        n.Rechush().N067 = figure;     // tblDetails1
        if (!n.SaveNishum()) throw std::runtime_error("not saved");
    };
    s.start = [&] {
        // A connection that only reads (another program's check of the file)
        // comes first and rolls back what the killed save left; then the
        // start opens the template of a new return.
        ASSERT_NO_THROW(plat::db::Database::open(folder.file(), /*readOnly=*/true).scalar("SELECT count(*) FROM tblNames"));
        NishumInput n(2019);
        n.setDBName(folder.file());
        ASSERT_NO_THROW(n.OpenNishum("NewInit"));
    };
    s.stored = [&]() -> std::optional<int32_t> {
        auto db = plat::db::Database::open(folder.file(), /*readOnly=*/true);
        const auto a = db.scalar("SELECT N150 FROM tblDetails WHERE IDM = '200'");
        const auto b = db.scalar("SELECT N067 FROM tblDetails1 WHERE IDM = '200'");
        if (a.isNull()) return std::nullopt;
        EXPECT_FALSE(b.isNull());
        if (!b.isNull()) { EXPECT_EQ(a.toLong(), b.toLong()) << "both rows of one save"; }
        return a.toLong();
    };
    const int journals = testsupport::killWhileSaving(s, 30);
    RecordProperty("journals", journals);
    EXPECT_GT(journals, 0) << "no kill came during a save";
}

}  // namespace
