// The result pages as the computation uses them: cleared before every pass,
// page 5 keeping its totals and page 7 its copy of the payments.
#include <gtest/gtest.h>

#include "annual/results/pages/NishumOutput.h"

namespace annual {
namespace {

// ClearCalc resets every page to its default values except page 5's FSUM_TTL and page 7's TTL.
// ClearAll then clears those two as well. Each cast compares only the page's value part, so the
// comparison uses the value type's ==.
TEST(ResultPages, ClearCalcKeepsOnlyTheTotalsOfPageFiveAndThePaymentsCopy) {
    NishumOutput out;
    out.Main().MasMagiaM = 5;
    out.Main().RibitDate = plat::Date(43830);
    out.Hachnasot().TTLF = 1;
    out.Nikuim().N113H = 1;
    out.Hishuv().FMAS_TTL = 1;
    out.Meyuchad().MAS_342 = 1;
    out.Meyuchad().FSUM_TTL = 9;
    out.Zikuim().ZIKUY_182 = 0.5;
    out.Tashlumim().TTL = 7;
    out.BL().BLM_TOTAL_TTL = 1;

    out.ClearCalc();
    EXPECT_EQ(static_cast<const CMainValues&>(out.Main()), CMainValues{});
    EXPECT_EQ(static_cast<const CHachnasotValues&>(out.Hachnasot()), CHachnasotValues{});
    EXPECT_EQ(static_cast<const CNikuimValues&>(out.Nikuim()), CNikuimValues{});
    EXPECT_EQ(static_cast<const CHishuvValues&>(out.Hishuv()), CHishuvValues{});
    // Page 5 is compared as CMeyuchadRows, so its rows must be cleared while FSUM_TTL, outside the
    // rows, keeps 9.
    EXPECT_EQ(static_cast<const CMeyuchadRows&>(out.Meyuchad()), CMeyuchadRows{});
    EXPECT_EQ(out.Meyuchad().FSUM_TTL, 9);
    EXPECT_EQ(static_cast<const CZikuimValues&>(out.Zikuim()), CZikuimValues{});
    EXPECT_EQ(out.Tashlumim().TTL, 7);
    EXPECT_EQ(static_cast<const CBLValues&>(out.BL()), CBLValues{});

    out.ClearAll();
    EXPECT_EQ(out.Meyuchad().FSUM_TTL, 0);
    EXPECT_EQ(out.Tashlumim().TTL, 0);
}

// page() numbers the pages from 1 to 8, and 0 or 9 throws ErrSubscript.
TEST(ResultPages, PageTableHoldsTheEightPagesInOrder) {
    NishumOutput out;
    EXPECT_EQ(&out.page(1), static_cast<OutputScreen*>(&out.Main()));
    EXPECT_EQ(&out.page(5), static_cast<OutputScreen*>(&out.Meyuchad()));
    EXPECT_EQ(&out.page(8), static_cast<OutputScreen*>(&out.BL()));
    for (int bad : {0, 9}) {
        try {
            out.page(bad);
            ADD_FAILURE() << bad;
        } catch (const plat::NumberedError& e) {
            EXPECT_EQ(e.number(), plat::ErrSubscript);
        }
    }
}

}  // namespace
}  // namespace annual
