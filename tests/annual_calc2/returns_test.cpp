// Whole returns, one in each assessment mode, against figures worked by hand
// from the 2019 constants (brackets 10/14/20/31 %, a credit point 2,616).
#include <functional>

#include <gtest/gtest.h>

#include "tests/annual_calc2/calc2_fixture.h"

namespace annual::calc2test {
namespace {

using plat::DateSerial;

struct Figures {
    const char* title;
    // Result page 1.
    int32_t hachnasotM, hachnasotF, masRagilM, masRagilF, masMeyuchadM, masMeyuchadF;
    int32_t zikuimM, zikuimF, masMagiaM, masMagiaF, tashlumimM, tashlumimF;
    int32_t balance, ribit, itra;
    // National insurance of the registered spouse as self-employed, and of the
    // spouse as one who does not work.
    int32_t blmAzmaiTtl, blmAzmaiTash, blfHeinoTtl, blfHeinoTash;
};

struct Case {
    const char* what;
    std::function<void(Return&)> fill;
    Figures want;
};

void married(Return& r) {
    r.p().FirstNameM = "אבי";
    r.p().LastNameM = "מזרחי";
    r.p().isNasuy = true;
    r.nk().N020 = true;
}

const Case kCases[] = {
    // Salary 200,000: 7,572 + 4,603 + 13,152 + 7,948 = 33,275. Interest 20,000 at
    // 15 % and dividends 10,000 at 25 %: 5,500. Credits: 2.25 points (5,886) and
    // 7 % of the salary in a northern settlement (14,000).
    {"mode 1: the wife has no income",
     [](Return& r) {
         married(r);
         r.y().N158 = 200000;
         r.r().N217 = 20000;
         r.r().N241 = 10000;
         r.z().N093 = 1;
         r.z().N093Month = 12;
         r.z().N093Rate = 7;
         r.t().N042M = 40000;
     },
     {"חישוב יחיד", 200000, 0, 33275, 0, 5500, 0, 19886, 0, 18889, 0, 40000, 0, -21111, 0,
      -21111, 0, 0, 0, 0}},
    // Business 150,000: 7,572 + 4,603 + 8,280 = 20,455 less 5,886. Salary
    // 120,000: 7,572 + 4,603 + 2,280 = 14,455 less 2.75 points (7,194).
    // National insurance on 150,000: (150,000 + 847.38) / 1.055224 = 142,953;
    // 73,966 at 5.97 % and 68,987 at 17.83 %: 4,416 + 12,300.
    {"mode 2: both work",
     [](Return& r) {
         married(r);
         r.y().N150 = 150000;
         r.y().N172 = 120000;
         r.t().MikdamotM = 20000;
         r.t().N042F = 10000;
     },
     {"חישוב נפרד", 150000, 120000, 20455, 14455, 0, 0, 5886, 7194, 14569, 7261, 20000, 10000,
      -8170, 0, -8170, 142953, 16716, 0, 0}},
    // The wife's salary joins the husband's business (150,000 as above); her
    // rent of 70,000 is hers, stacked from 31 %: 21,700 less 7,194. Her
    // national insurance on the rent: 70,000 / 1.023972 = 68,361 (more than
    // the grossed-up 71,258.03 / 1.05408 = 67,602), all in the reduced band at
    // 9.61 %: 6,569.
    {"mode 3: dependent incomes, the wife has rent",
     [](Return& r) {
         married(r);
         r.kl().isTlutYes = true;
         r.y().N150 = 100000;
         r.y().N172 = 50000;
         r.y().N301 = 70000;
     },
     {"חישוב נפרד רכוש", 150000, 70000, 20455, 21700, 0, 0, 5886, 7194, 14569, 14506, 0, 0, 29075,
      0, 29075, 95570, 8268, 68361, 6569}},
    // 230,000 together: 7,572 + 4,603 + 13,152 + 17,248 = 42,575, less 2.25
    // points and 1.75 for the working wife (10,464). Balance 2,111 a year and a
    // day after the base date (2020 is a leap year), flat index: 4 % x 366/365 = 85.
    {"mode 4: dependent incomes, the wife has only a salary",
     [](Return& r) {
         married(r);
         r.today = DateSerial(2020, 12, 31);
         r.kl().isTlutYes = true;
         r.y().N150 = 200000;
         r.y().N172 = 30000;
         r.t().MikdamotM = 30000;
     },
     {"חישוב מאוחד", 230000, 0, 42575, 0, 0, 0, 10464, 0, 32111, 0, 30000, 0, 2111, 85, 2196,
      190336, 25165, 0, 0}},
};

TEST(WholeReturn, EachModeToTheShekel) {
    for (const auto& c : kCases) {
        Return r;
        c.fill(r);
        r.compute();
        const auto& m = r.main();
        const Figures& w = c.want;
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r.caption, std::string("ג.ט.ק. 2019 - אבי מזרחי - ") + w.title);
        EXPECT_EQ(m.HachnasotM, w.hachnasotM);
        EXPECT_EQ(m.HachnasotF, w.hachnasotF);
        EXPECT_EQ(m.NikuimM, 0);
        EXPECT_EQ(m.MasRagilM, w.masRagilM);
        EXPECT_EQ(m.MasRagilF, w.masRagilF);
        EXPECT_EQ(m.MasMeyuchadM, w.masMeyuchadM);
        EXPECT_EQ(m.MasMeyuchadF, w.masMeyuchadF);
        EXPECT_EQ(m.MasBrutoM, w.masRagilM + w.masMeyuchadM);
        EXPECT_EQ(m.ZikuimM, w.zikuimM);
        EXPECT_EQ(m.ZikuimF, w.zikuimF);
        EXPECT_EQ(m.MasMagiaM, w.masMagiaM);
        EXPECT_EQ(m.MasMagiaF, w.masMagiaF);
        EXPECT_EQ(m.TashlumimM, w.tashlumimM);
        EXPECT_EQ(m.TashlumimF, w.tashlumimF);
        EXPECT_EQ(m.MasLetashlumTTL, w.balance);
        EXPECT_EQ(m.Ribit, w.ribit);
        EXPECT_EQ(m.Itra, w.itra);
        EXPECT_EQ(m.RibitDate, r.today);
        EXPECT_EQ(r.bl().BLM_AZMAI_TTL, w.blmAzmaiTtl);
        EXPECT_EQ(r.bl().BLM_AZMAI_TASH, w.blmAzmaiTash);
        EXPECT_EQ(r.bl().BLF_HEINO_TTL, w.blfHeinoTtl);
        EXPECT_EQ(r.bl().BLF_HEINO_TASH, w.blfHeinoTash);
    }
}

// The pages behind the summary of the same returns.
TEST(WholeReturn, PagesBehindTheSummary) {
    {
        Return r;
        kCases[0].fill(r);
        r.compute();
        EXPECT_EQ(r.out.Hishuv().MSUM_4, 25640);
        EXPECT_EQ(r.out.Hishuv().MMAS_4, 7948);
        EXPECT_EQ(r.me().NET_217, 20000);
        EXPECT_EQ(r.me().MAS_217, 3000);
        EXPECT_EQ(r.me().MAS_241, 2500);
        EXPECT_EQ(r.cz().N093, 200000);
        EXPECT_EQ(r.cz().HUTAR_093, 200000);
        EXPECT_EQ(r.cz().ZIKUY_093, 14000);
        EXPECT_EQ(r.bl().BLM_HEINO, 30000);
        EXPECT_EQ(r.bl().BLM_HEINO_TTL, 0);
        EXPECT_EQ(r.out.Tashlumim().N042M, 40000);
    }
    {
        Return r;
        kCases[1].fill(r);
        r.compute();
        EXPECT_EQ(r.cz().NEKUDA_020M, 2.25);
        EXPECT_EQ(r.cz().NEKUDA_020F, 2.75);
        EXPECT_EQ(r.out.Hishuv().FSUM_3, 11400);
        EXPECT_EQ(r.out.Hachnasot().TTLF, 120000);
        EXPECT_EQ(r.main().MasLetashlumM, -5431);
        EXPECT_EQ(r.main().MasLetashlumF, -2739);
    }
    {
        Return r;
        kCases[2].fill(r);
        r.compute();
        EXPECT_EQ(r.out.Hishuv().MSUM_3, 41400);
        EXPECT_EQ(r.out.Hishuv().FSUM_4, 70000);
        EXPECT_EQ(r.out.Hachnasot().N158, 0);  // the typed lines, not the merged ones
        EXPECT_EQ(r.out.Hachnasot().N172, 50000);
        EXPECT_EQ(r.y().N158, 0);
    }
    {
        Return r;
        kCases[3].fill(r);
        r.compute();
        EXPECT_EQ(r.cz().NEKUDA_021AM, 1.75);
        EXPECT_EQ(r.cz().NEKUDA_020F, 0);
        EXPECT_EQ(r.out.Hishuv().MSUM_4, 55640);
        EXPECT_EQ(r.out.Hishuv().MMAS_4, 17248);
        EXPECT_EQ(r.out.Hachnasot().N172, 30000);
        EXPECT_EQ(r.y().N172, 30000);
    }
}

}  // namespace
}  // namespace annual::calc2test
