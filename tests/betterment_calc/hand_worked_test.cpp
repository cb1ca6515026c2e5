// Deals worked by hand over the shipped tables (Madad.csv of the build's
// tables database), every figure of the summary (page 1), of the purchase-value
// tables (page 2, with the 31/12/1993 column) and of the real-gain page (page
// 3), with the inflationary amounts of the real-gain tax page that page 1
// taxes. A figure not listed for a case is 0.
//
// The rule the cases turn on: a row of a purchase's value whose index is of a
// month after 1993 keeps its own amount in the 31/12/1993 column, whatever the
// row (the price, a building, property tax, sale tax, a deduction, the
// depreciation); an earlier row is carried to the 1993 index. So no amount paid
// after 1993 adds inflation before 1994 or takes any away.
//
// Sales from 31/03/2011 take the index known at each date (a day up to the
// 15th: two months back, else one) and the 1993 index 15,805,360.2; earlier
// sales the index of the date's own month and 15,924,861.0. Indexes used:
//   04/2020 34,074,871.9540 (the sale of 01/06/2020)   11/1989  9,327,238.8949
//   11/1999 25,662,313.9245   04/1999 25,036,403.8288  03/1996 20,251,555.1819
//   11/1995 19,474,991.7877   11/2004 27,492,710.0014  01/1992 13,088,323.7628
//   01/2010 31,186,587.0212   06/2005 27,656,845.5835  01/1990  9,528,500.9614
//   01/2000 25,541,946.5984   01/2003 27,766,269.3049
// An individual selling in 2020 pays 47 % on the real gain to 6/11/2001, 20 %
// to 31/12/2011 and 25 % after; in 2005 49 % and 25 %. The real gain splits by
// days: 01/01/1990 - 01/06/2020 is 11,109 days, of which 3,707 from 7/11/2001
// to 1/1/2012 and 3,074 from 1/1/2012.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/betterment_calc/deals_1993.h"

namespace {

using namespace betterment;
using namespace betterment::testing;
using namespace betterment::testing::deals1993;

using Figures = std::map<std::string, double>;

// Every figure of the pages, by the name of its field; a row of purchase i as
// NAME(i), deduction k of purchase i as NAME(i,k).
Figures figuresOf(const ShevResults& o) {
    // Each figure is stored under its field name in a std::map, so keys are unique and sorted. A
    // second store under the same name would overwrite the first. Every key made here is later
    // compared by the test, either with its listed value or with 0.
    Figures f;
    // The first block reads the summary page only. The FIG macro below takes each field from p, so
    // every name listed there must be a member of this page.
    const OP1& p = o.OP1;
// #x turns the field name into the key exactly as written. For example, FIG(P1_TMURA) stores
// f["P1_TMURA"] = p.P1_TMURA. The trailing semicolon lets the calls follow one another with no
// separator.
#define FIG(x) f[#x] = p.x;
    // Only fields named in this list are collected. A case key for a summary field missing here
    // fails the presence check in the test, and a field left out here is never compared at all.
    FIG(P1_S_SUM) FIG(P1_S_SUM_M) FIG(P1_B_SUM) FIG(P1_B_SUM_M) FIG(P1_SHEVAH) FIG(P1_SHEVAH_M) FIG(P1_HEFSED)
    FIG(P1_HEFSED_M) FIG(P1_SHEVAHNET) FIG(P1_SHEVAHNET_M) FIG(P1_REALI) FIG(P1_REALI_MAS) FIG(P1_RealiPatur)
    FIG(P1_INFLA) FIG(P1_INFLA_MAS) FIG(P1_INFLA_PATUR) FIG(P1_SHEVAH_1) FIG(P1_MAS_1) FIG(P1_TIKRA)
    FIG(P1_TIKRA_RATE) FIG(P1_TIKRA_MAS) FIG(P1_MAS_2) FIG(P1_HANAHA) FIG(P1_HANAHA_RATE)
    FIG(P1_HANAHA_Horaat_shaa_2011) FIG(P1_HANAHA_RATE_Horaat_shaa_2011) FIG(P1_ZIKUY) FIG(P1_MAS_3) FIG(P1_KLITA)
    FIG(P1_PTOR_TIKRA) FIG(P1_KODEMET) FIG(P1_PTOR_DIRA) FIG(P1_MAS_4_SHEVAH) FIG(P1_M_RATE) FIG(P1_M_SUM)
    FIG(P1_MAS_4) FIG(P1_TASHLUM) FIG(P1_MAS_5) FIG(P1_TMURA) FIG(P1_Tikun70MikdamaRate) FIG(P1_Tikun70Mikdama)
    FIG(P1_Tikun70Yitra) FIG(P1_Tikun70ShevechTTL)
#undef FIG
    for (int i = 1; i <= 3; ++i) {
        // The purchase-value rows are read for purchases 1 to 3 whatever the deal holds. A deal
        // with one purchase still yields keys for rows 2 and 3, and those must then come out
        // within 0.005 of 0 because the cases leave them unlisted.
        const clsRechisha& r = o.OP2.P2_Rechisha(i);
        // The suffix is "(1)", "(2)" or "(3)", so every key of a purchase row has the form
        // NAME(i), matching the case keys such as "P2_B_SUM(2)".
        const std::string at = "(" + std::to_string(i) + ")";
// FIG is redefined for the rows. A string literal plus the std::string suffix gives a std::string
// key, so FIG(P2_B_SUM) with i = 2 stores f["P2_B_SUM(2)"] = r.P2_B_SUM.
#define FIG(x) f[#x + at] = r.x;
        // Row names are used as they stand. The key P2_MAS72_SUM_M9 is spelt the same way in the
        // cases (for example "P2_MAS72_SUM_M9(1)" 3,389.08), so renaming the field means changing
        // both.
        FIG(P2_S_MDD) FIG(P2_B_SUM) FIG(P2_B_MDD) FIG(P2_B_SUM_M) FIG(P2_B_SUM_M93)
        FIG(P2_BLDG_SUM) FIG(P2_BLDG_MDD) FIG(P2_BLDG_SUM_M) FIG(P2_BLDG_SUM_M93)
        FIG(P2_MAS72_SUM) FIG(P2_MAS72_MDD) FIG(P2_MAS72_SUM_M) FIG(P2_MAS72_SUM_M9)
        FIG(P2_MAS3_SUM) FIG(P2_MAS3_MDD) FIG(P2_MAS3_SUM_M) FIG(P2_MAS3_SUM_M93)
        FIG(P2_MHIRA_SUM) FIG(P2_MHIRA_MDD) FIG(P2_MHIRA_SUM_M) FIG(P2_MHIRA_SUM_M93)
        FIG(P2_PHAT_SUM) FIG(P2_PHAT_MDD) FIG(P2_PHAT_SUM_M) FIG(P2_PHAT_SUM_M93)
        FIG(P2_B_TTL_SUM) FIG(P2_B_TTL_SUM_M) FIG(P2_B_TTL_SUM_M93)
#undef FIG
        for (int k = 1; k <= r.NikuyCnt(); ++k) {
            // Deductions run from 1 to NikuyCnt() of that purchase, so the number of deduction
            // keys depends on the deal. A purchase with none adds no P2_N keys, and any P2_N key a
            // case lists for it then fails the presence check.
            const Nikuy& n = r.P2_N(k);
            // The suffix carries purchase and deduction, "(2,1)" for the first deduction of
            // purchase 2, matching case keys such as "P2_N_SUM_M93(2,1)".
            const std::string nk = "(" + std::to_string(i) + "," + std::to_string(k) + ")";
            // Four figures are kept per deduction: the amount, its index, the amount carried to
            // the sale and the amount in the 1993 column. In the three-purchase case, deduction
            // (2,1) is 3,000 at index 13,088,323.7628, giving 7,810.37 and 3,622.78.
            f["P2_N_SUM" + nk] = n.Sum;
            // The index of the deduction's date is compared like any amount, within 0.005, so the
            // index read from the tables must match to that precision.
            f["P2_N_MDD" + nk] = n.Mdd;
            // This is the deduction carried to the sale's index. The 2010 deduction of 12,000 in
            // the three-purchase case gives 13,111.36 here.
            f["P2_N_SUM_M" + nk] = n.SumM;
            // This is the 1993-column figure. It keeps its own amount when the deduction's index
            // is of a month after 1993 (12,000 stays 12,000) and is carried to the 1993 index
            // otherwise (4,000 of 1992 becomes 4,830.37).
            f["P2_N_SUM_M93" + nk] = n.SumM93;
        }
    }
    // Page 3 is taken from the real-gain summary. Its per-row fields are indexed by purchase
    // number and each has a total function.
    const clsRikuz& z = o.OP25.P3_Rikuz;
// The third FIG stores elements 1 to 3 of the field's array under NAME(i), leaving element 0
// unread. It then stores the field's total under NAME_TTL, calling the member named by pasting
// _TTL onto the field. A field already ending in _TTL therefore gives keys such as
// "P3_REALI_TTL_TTL", as the cases list.
#define FIG(x)                                                                         \
    for (int i = 1; i <= 3; ++i) f[#x "(" + std::to_string(i) + ")"] = z.x[i]; \
    f[#x "_TTL"] = z.x##_TTL();
    // Every page-3 field named here yields four keys, three rows and a total. A field missing from
    // this list is never compared, and its case keys fail the presence check.
    FIG(P3_CALC_S_SUM) FIG(P3_B_SUM_REALI) FIG(P3_SHEVAH) FIG(P3_INFLA_B1) FIG(P3_REALI_B1) FIG(P3_HEFSED_REALI)
    FIG(P3_REALI_TTL) FIG(P3_REALI_NET) FIG(P3_REALI_011107) FIG(P3_REALI_120101) FIG(P3_B_SUM_M) FIG(P3_B_SUM)
    FIG(P3_INFLA_B2) FIG(P3_B_SUM_M_HAY) FIG(P3_B_SUM_HAY) FIG(P3_INFLA_B2_HAY)
#undef FIG
    f["OP3.P3_B_SUM_M_HAY"] = o.OP3.P3_B_SUM_M_HAY;
    // The figures of the real-gain tax page carry the prefix "OP3." so they stay apart from the
    // page-3 keys of similar names. In the cases they equal the matching page-3 totals, for
    // example 409,453.79 for both OP3.P3_B_SUM_M_HAY and P3_B_SUM_M_HAY_TTL.
    f["OP3.P3_B_SUM_HAYAV"] = o.OP3.P3_B_SUM_HAYAV;
    // In every case listing it, this equals P3_B_SUM_HAY_TTL, the nominal purchase value of the
    // purchases that carry a 1993-column figure (340,000 in the first case).
    f["OP3.P3_INFLA_B2_HAY"] = o.OP3.P3_INFLA_B2_HAY;
    // This is the inflation before 1994 that the real-gain tax page works on. In the first case it
    // is 69,453.79, the same as P1_INFLA, which page 1 taxes at 10 % to 6,945.38.
    f["OP3.P3_INFLA_HAYAV"] = o.OP3.P3_INFLA_HAYAV;
    // The map is returned by value, so each case compares against its own fresh set of figures.
    return f;
}

// Each case is one deal worked by hand, with a label, a function that builds the deal, and the
// expected figures.
struct Case {
    // The label is shown through SCOPED_TRACE on every failure of its case.
    const char* what;
    // This is a function taking no arguments and returning a Deal. It is called once per case in
    // the test, so each case starts from its own Deal.
    Deal (*deal)();
    // Built from an initializer list, the map keeps the first value of a name listed twice, since
    // equal keys are not inserted again. Any collected figure not named here is expected to be 0.
    Figures figures;  // every figure that is not 0
};

// clang-format off
const Case kCases[] = {
    // Purchase 1: 100,000 x 34,074,871.9540 / 9,327,238.8949 = 365,326.46 to
    // the sale, x 15,805,360.2 / 9,327,238.8949 = 169,453.79 to 1993: 69,453.79
    // of inflation before 1994. Purchase 2 (index 11/1999) and its depreciation
    // are after 1993: 300,000 - 60,000 = 240,000 in the 1993 column, no
    // inflation before 1994 (carried back it was 263,046.14, adding 23,046.14).
    // Taxed inflation 69,453.79 at 10 % = 6,945.38 (was 92,499.93 and 9,249.99).
    // The real gain of purchase 2: 260,000 - 240,000 x (34,074,871.9540 /
    // 25,662,313.9245 - 1) = 181,323.78 over 7,457 days.
    {"two purchases, 1990 and 2000, a depreciation of 60,000 on the second", twoPurchasesDepreciationOnTheSecond,
        {
         {"P1_S_SUM", 1000000}, {"P1_B_SUM", 340000}, {"P1_B_SUM_M", 684002.69}, {"P1_SHEVAH", 660000},
         {"P1_SHEVAH_M", 315997.31}, {"P1_REALI", 315997.31}, {"P1_REALI_MAS", 87404.61}, {"P1_INFLA", 69453.79},
         {"P1_INFLA_MAS", 6945.38}, {"P1_INFLA_PATUR", 274548.89}, {"P1_SHEVAH_1", 660000}, {"P1_MAS_1", 94349.99},
         {"P1_MAS_2", 94349.99}, {"P1_MAS_3", 94349.99}, {"P1_MAS_4_SHEVAH", 94349.99}, {"P1_MAS_4", 94349.99},
         {"P1_MAS_5", 94349.99}, {"P1_TMURA", 905650.01}, {"P1_Tikun70ShevechTTL", 94349.99},
         {"P1_Tikun70MikdamaRate", 15}, {"P1_Tikun70Mikdama", 150000}, {"P1_Tikun70Yitra", -55650.01},
         {"P1_S_SUM_M", 1000000}, {"P1_SHEVAHNET", 660000}, {"P1_SHEVAHNET_M", 315997.31},
         {"P2_S_MDD(1)", 34074871.9540}, {"P2_B_SUM(1)", 100000}, {"P2_B_MDD(1)", 9327238.8949},
         {"P2_B_SUM_M(1)", 365326.46}, {"P2_B_SUM_M93(1)", 169453.79}, {"P2_MAS72_MDD(1)", 9327238.8949},
         {"P2_MHIRA_MDD(1)", 34074871.9540}, {"P2_B_TTL_SUM(1)", 100000}, {"P2_B_TTL_SUM_M(1)", 365326.46},
         {"P2_B_TTL_SUM_M93(1)", 169453.79}, {"P3_CALC_S_SUM(1)", 500000}, {"P3_B_SUM_REALI(1)", 100000},
         {"P3_SHEVAH(1)", 400000}, {"P3_INFLA_B1(1)", 265326.46}, {"P3_REALI_B1(1)", 134673.54},
         {"P3_REALI_TTL(1)", 134673.54}, {"P3_REALI_011107(1)", 44939.67}, {"P3_REALI_120101(1)", 37265.86},
         {"P3_REALI_NET(1)", 52468.01}, {"P3_B_SUM_M(1)", 365326.46}, {"P3_B_SUM(1)", 100000},
         {"P3_INFLA_B2(1)", 265326.46}, {"P3_B_SUM_M_HAY(1)", 169453.79}, {"P3_B_SUM_HAY(1)", 100000},
         {"P3_INFLA_B2_HAY(1)", 69453.79}, {"P2_S_MDD(2)", 34074871.9540}, {"P2_B_SUM(2)", 300000},
         {"P2_B_MDD(2)", 25662313.9245}, {"P2_B_SUM_M(2)", 398345.28}, {"P2_B_SUM_M93(2)", 300000},
         {"P2_MAS72_MDD(2)", 25662313.9245}, {"P2_MHIRA_MDD(2)", 34074871.9540}, {"P2_PHAT_SUM(2)", -60000},
         {"P2_PHAT_MDD(2)", 25662313.9245}, {"P2_PHAT_SUM_M(2)", -79669.06}, {"P2_PHAT_SUM_M93(2)", -60000},
         {"P2_B_TTL_SUM(2)", 240000}, {"P2_B_TTL_SUM_M(2)", 318676.22}, {"P2_B_TTL_SUM_M93(2)", 240000},
         {"P3_CALC_S_SUM(2)", 500000}, {"P3_B_SUM_REALI(2)", 240000}, {"P3_SHEVAH(2)", 260000},
         {"P3_INFLA_B1(2)", 78676.22}, {"P3_REALI_B1(2)", 181323.78}, {"P3_REALI_TTL(2)", 181323.78},
         {"P3_REALI_011107(2)", 90139.10}, {"P3_REALI_120101(2)", 74747.12}, {"P3_REALI_NET(2)", 16437.56},
         {"P3_B_SUM_M(2)", 318676.22}, {"P3_B_SUM(2)", 240000}, {"P3_INFLA_B2(2)", 78676.22},
         {"P3_B_SUM_M_HAY(2)", 240000}, {"P3_B_SUM_HAY(2)", 240000}, {"P3_CALC_S_SUM_TTL", 1000000},
         {"P3_B_SUM_REALI_TTL", 340000}, {"P3_SHEVAH_TTL", 660000}, {"P3_INFLA_B1_TTL", 344002.69},
         {"P3_REALI_B1_TTL", 315997.31}, {"P3_REALI_TTL_TTL", 315997.31}, {"P3_REALI_011107_TTL", 135078.77},
         {"P3_REALI_120101_TTL", 112012.98}, {"P3_REALI_NET_TTL", 68905.56}, {"P3_B_SUM_M_TTL", 684002.69},
         {"P3_B_SUM_TTL", 340000}, {"P3_INFLA_B2_TTL", 344002.69}, {"P3_B_SUM_M_HAY_TTL", 409453.79},
         {"P3_B_SUM_HAY_TTL", 340000}, {"P3_INFLA_B2_HAY_TTL", 69453.79}, {"OP3.P3_B_SUM_M_HAY", 409453.79},
         {"OP3.P3_B_SUM_HAYAV", 340000}, {"OP3.P3_INFLA_B2_HAY", 69453.79}, {"OP3.P3_INFLA_HAYAV", 69453.79}
        }},
    // The building is dated 487 of 731 days into its period, 02/05/1996, whose
    // known index is of 03/1996 (20,251,555.1819): after 1993, it keeps its
    // 400,000 in the 1993 column (carried back it was 312,180.67, taking away
    // 87,819.33). The land's 69,453.79 of inflation before 1994 stays, taxed
    // 6,945.38 (was 0: the 1993 column 481,634.46 fell below the nominal 500,000).
    {"a purchase of 1990 and a building of 1995 - 1997", buildingAfter1993,
        {
         {"P1_S_SUM", 2000000}, {"P1_B_SUM", 500000}, {"P1_B_SUM_M", 1038358.67}, {"P1_SHEVAH", 1500000},
         {"P1_SHEVAH_M", 961641.33}, {"P1_REALI", 961641.33}, {"P1_REALI_MAS", 306788.60}, {"P1_INFLA", 69453.79},
         {"P1_INFLA_MAS", 6945.38}, {"P1_INFLA_PATUR", 468904.87}, {"P1_SHEVAH_1", 1500000}, {"P1_MAS_1", 313733.98},
         {"P1_MAS_2", 313733.98}, {"P1_MAS_3", 313733.98}, {"P1_MAS_4_SHEVAH", 313733.98}, {"P1_MAS_4", 313733.98},
         {"P1_MAS_5", 313733.98}, {"P1_TMURA", 1686266.02}, {"P1_Tikun70ShevechTTL", 313733.98},
         {"P1_Tikun70MikdamaRate", 15}, {"P1_Tikun70Mikdama", 300000}, {"P1_Tikun70Yitra", 13733.98},
         {"P1_S_SUM_M", 2000000}, {"P1_SHEVAHNET", 1500000}, {"P1_SHEVAHNET_M", 961641.33},
         {"P2_S_MDD(1)", 34074871.9540}, {"P2_B_SUM(1)", 100000}, {"P2_B_MDD(1)", 9327238.8949},
         {"P2_B_SUM_M(1)", 365326.46}, {"P2_B_SUM_M93(1)", 169453.79}, {"P2_BLDG_SUM(1)", 400000},
         {"P2_BLDG_MDD(1)", 20251555.1819}, {"P2_BLDG_SUM_M(1)", 673032.20}, {"P2_BLDG_SUM_M93(1)", 400000},
         {"P2_MAS72_MDD(1)", 9327238.8949}, {"P2_MHIRA_MDD(1)", 34074871.9540}, {"P2_B_TTL_SUM(1)", 500000},
         {"P2_B_TTL_SUM_M(1)", 1038358.67}, {"P2_B_TTL_SUM_M93(1)", 569453.79}, {"P3_CALC_S_SUM(1)", 2000000},
         {"P3_B_SUM_REALI(1)", 500000}, {"P3_SHEVAH(1)", 1500000}, {"P3_INFLA_B1(1)", 538358.67},
         {"P3_REALI_B1(1)", 961641.33}, {"P3_REALI_TTL(1)", 961641.33}, {"P3_REALI_011107(1)", 320893.37},
         {"P3_REALI_120101(1)", 266098.25}, {"P3_REALI_NET(1)", 374649.72}, {"P3_B_SUM_M(1)", 1038358.67},
         {"P3_B_SUM(1)", 500000}, {"P3_INFLA_B2(1)", 538358.67}, {"P3_B_SUM_M_HAY(1)", 569453.79},
         {"P3_B_SUM_HAY(1)", 500000}, {"P3_INFLA_B2_HAY(1)", 69453.79}, {"P3_CALC_S_SUM_TTL", 2000000},
         {"P3_B_SUM_REALI_TTL", 500000}, {"P3_SHEVAH_TTL", 1500000}, {"P3_INFLA_B1_TTL", 538358.67},
         {"P3_REALI_B1_TTL", 961641.33}, {"P3_REALI_TTL_TTL", 961641.33}, {"P3_REALI_011107_TTL", 320893.37},
         {"P3_REALI_120101_TTL", 266098.25}, {"P3_REALI_NET_TTL", 374649.72}, {"P3_B_SUM_M_TTL", 1038358.67},
         {"P3_B_SUM_TTL", 500000}, {"P3_INFLA_B2_TTL", 538358.67}, {"P3_B_SUM_M_HAY_TTL", 569453.79},
         {"P3_B_SUM_HAY_TTL", 500000}, {"P3_INFLA_B2_HAY_TTL", 69453.79}, {"OP3.P3_B_SUM_M_HAY", 569453.79},
         {"OP3.P3_B_SUM_HAYAV", 500000}, {"OP3.P3_INFLA_B2_HAY", 69453.79}, {"OP3.P3_INFLA_HAYAV", 69453.79}
        }},
    // Bought after 1993: no part of the inflation is before 1994 (the first
    // purchase decides), and the 1993 column is the nominal balance 500,000
    // (carried back, the depreciation made it 536,870.49:
    // 600,000 - 100,000 x 15,805,360.2 / 25,036,403.8288).
    {"a purchase of 1999 with a depreciation of 100,000", purchaseOf1999WithDepreciation,
        {
         {"P1_S_SUM", 1000000}, {"P1_B_SUM", 500000}, {"P1_B_SUM_M", 680506.52}, {"P1_SHEVAH", 500000},
         {"P1_SHEVAH_M", 319493.48}, {"P1_REALI", 319493.48}, {"P1_REALI_MAS", 80308.61}, {"P1_INFLA_PATUR", 180506.52},
         {"P1_SHEVAH_1", 500000}, {"P1_MAS_1", 80308.61}, {"P1_MAS_2", 80308.61}, {"P1_MAS_3", 80308.61},
         {"P1_MAS_4_SHEVAH", 80308.61}, {"P1_MAS_4", 80308.61}, {"P1_MAS_5", 80308.61}, {"P1_TMURA", 919691.39},
         {"P1_Tikun70ShevechTTL", 80308.61}, {"P1_Tikun70MikdamaRate", 15}, {"P1_Tikun70Mikdama", 150000},
         {"P1_Tikun70Yitra", -69691.39}, {"P1_S_SUM_M", 1000000}, {"P1_SHEVAHNET", 500000},
         {"P1_SHEVAHNET_M", 319493.48}, {"P2_S_MDD(1)", 34074871.9540}, {"P2_B_SUM(1)", 600000},
         {"P2_B_MDD(1)", 25036403.8288}, {"P2_B_SUM_M(1)", 816607.82}, {"P2_B_SUM_M93(1)", 600000},
         {"P2_MAS72_MDD(1)", 25036403.8288}, {"P2_MHIRA_MDD(1)", 34074871.9540}, {"P2_PHAT_SUM(1)", -100000},
         {"P2_PHAT_MDD(1)", 25036403.8288}, {"P2_PHAT_SUM_M(1)", -136101.30}, {"P2_PHAT_SUM_M93(1)", -100000},
         {"P2_B_TTL_SUM(1)", 500000}, {"P2_B_TTL_SUM_M(1)", 680506.52}, {"P2_B_TTL_SUM_M93(1)", 500000},
         {"P3_CALC_S_SUM(1)", 1000000}, {"P3_B_SUM_REALI(1)", 500000}, {"P3_SHEVAH(1)", 500000},
         {"P3_INFLA_B1(1)", 180506.52}, {"P3_REALI_B1(1)", 319493.48}, {"P3_REALI_TTL(1)", 319493.48},
         {"P3_REALI_011107(1)", 154394.78}, {"P3_REALI_120101(1)", 128030.63}, {"P3_REALI_NET(1)", 37068.07},
         {"P3_B_SUM_M(1)", 680506.52}, {"P3_B_SUM(1)", 500000}, {"P3_INFLA_B2(1)", 180506.52},
         {"P3_CALC_S_SUM_TTL", 1000000}, {"P3_B_SUM_REALI_TTL", 500000}, {"P3_SHEVAH_TTL", 500000},
         {"P3_INFLA_B1_TTL", 180506.52}, {"P3_REALI_B1_TTL", 319493.48}, {"P3_REALI_TTL_TTL", 319493.48},
         {"P3_REALI_011107_TTL", 154394.78}, {"P3_REALI_120101_TTL", 128030.63}, {"P3_REALI_NET_TTL", 37068.07},
         {"P3_B_SUM_M_TTL", 680506.52}, {"P3_B_SUM_TTL", 500000}, {"P3_INFLA_B2_TTL", 180506.52}
        }},
    // Before 1994 both rows are carried: (300,000 - 60,000) x 15,805,360.2 /
    // 9,327,238.8949 = 406,689.11, 166,689.11 of inflation before 1994.
    {"a purchase of 1990 with its depreciation", purchaseOf1990WithDepreciation,
        {
         {"P1_S_SUM", 1000000}, {"P1_B_SUM", 240000}, {"P1_B_SUM_M", 876783.51}, {"P1_SHEVAH", 760000},
         {"P1_SHEVAH_M", 123216.49}, {"P1_REALI", 123216.49}, {"P1_REALI_MAS", 39309.27}, {"P1_INFLA", 166689.11},
         {"P1_INFLA_MAS", 16668.91}, {"P1_INFLA_PATUR", 470094.41}, {"P1_SHEVAH_1", 760000}, {"P1_MAS_1", 55978.18},
         {"P1_MAS_2", 55978.18}, {"P1_MAS_3", 55978.18}, {"P1_MAS_4_SHEVAH", 55978.18}, {"P1_MAS_4", 55978.18},
         {"P1_MAS_5", 55978.18}, {"P1_TMURA", 944021.82}, {"P1_Tikun70ShevechTTL", 55978.18},
         {"P1_Tikun70MikdamaRate", 15}, {"P1_Tikun70Mikdama", 150000}, {"P1_Tikun70Yitra", -94021.82},
         {"P1_S_SUM_M", 1000000}, {"P1_SHEVAHNET", 760000}, {"P1_SHEVAHNET_M", 123216.49},
         {"P2_S_MDD(1)", 34074871.9540}, {"P2_B_SUM(1)", 300000}, {"P2_B_MDD(1)", 9327238.8949},
         {"P2_B_SUM_M(1)", 1095979.39}, {"P2_B_SUM_M93(1)", 508361.38}, {"P2_MAS72_MDD(1)", 9327238.8949},
         {"P2_MHIRA_MDD(1)", 34074871.9540}, {"P2_PHAT_SUM(1)", -60000}, {"P2_PHAT_MDD(1)", 9327238.8949},
         {"P2_PHAT_SUM_M(1)", -219195.88}, {"P2_PHAT_SUM_M93(1)", -101672.28}, {"P2_B_TTL_SUM(1)", 240000},
         {"P2_B_TTL_SUM_M(1)", 876783.51}, {"P2_B_TTL_SUM_M93(1)", 406689.11}, {"P3_CALC_S_SUM(1)", 1000000},
         {"P3_B_SUM_REALI(1)", 240000}, {"P3_SHEVAH(1)", 760000}, {"P3_INFLA_B1(1)", 636783.51},
         {"P3_REALI_B1(1)", 123216.49}, {"P3_REALI_TTL(1)", 123216.49}, {"P3_REALI_011107(1)", 41116.53},
         {"P3_REALI_120101(1)", 34095.55}, {"P3_REALI_NET(1)", 48004.41}, {"P3_B_SUM_M(1)", 876783.51},
         {"P3_B_SUM(1)", 240000}, {"P3_INFLA_B2(1)", 636783.51}, {"P3_B_SUM_M_HAY(1)", 406689.11},
         {"P3_B_SUM_HAY(1)", 240000}, {"P3_INFLA_B2_HAY(1)", 166689.11}, {"P3_CALC_S_SUM_TTL", 1000000},
         {"P3_B_SUM_REALI_TTL", 240000}, {"P3_SHEVAH_TTL", 760000}, {"P3_INFLA_B1_TTL", 636783.51},
         {"P3_REALI_B1_TTL", 123216.49}, {"P3_REALI_TTL_TTL", 123216.49}, {"P3_REALI_011107_TTL", 41116.53},
         {"P3_REALI_120101_TTL", 34095.55}, {"P3_REALI_NET_TTL", 48004.41}, {"P3_B_SUM_M_TTL", 876783.51},
         {"P3_B_SUM_TTL", 240000}, {"P3_INFLA_B2_TTL", 636783.51}, {"P3_B_SUM_M_HAY_TTL", 406689.11},
         {"P3_B_SUM_HAY_TTL", 240000}, {"P3_INFLA_B2_HAY_TTL", 166689.11}, {"OP3.P3_B_SUM_M_HAY", 406689.11},
         {"OP3.P3_B_SUM_HAYAV", 240000}, {"OP3.P3_INFLA_B2_HAY", 166689.11}, {"OP3.P3_INFLA_HAYAV", 166689.11}
        }},
    // Each purchase's share of the building (40 / 30 / 30 %: 80,000, 60,000,
    // 60,000, dated 02/05/1996) keeps its amount in the 1993 column; so do the
    // property tax to 3/72 of purchases 2 and 3 (dated with them: 3,000 each,
    // the whole amount though only half is adjusted), the deduction of 2010 and
    // the depreciations of purchases 2 and 3. Carried: purchase 1 with its
    // property tax and depreciation, and the deduction of 1992 (index 01/1992:
    // 3,000 x 15,805,360.2 / 13,088,323.7628 = 3,622.78 for a share of 30 %).
    // Purchase 2's depreciation: 300,000 x 2 % x 8,918 / 365 days = 146,597.26.
    // Inflation before 1994: purchase 1 405,236.27 - 280,000 = 125,236.27;
    // purchases 2 and 3 only the 622.78 of the 1992 deduction.
    {"three purchases, 1990, 1996 and 2005, with every kind of row", threePurchasesEveryRow,
        {
         {"P1_S_SUM", 3000000}, {"P1_B_SUM", 1033402.74}, {"P1_B_SUM_M", 1890848.18}, {"P1_SHEVAH", 1966597.26},
         {"P1_SHEVAH_M", 1109151.82}, {"P1_REALI", 1109151.82}, {"P1_REALI_MAS", 314572.41}, {"P1_INFLA", 126481.83},
         {"P1_INFLA_MAS", 12648.18}, {"P1_INFLA_PATUR", 730963.61}, {"P1_SHEVAH_1", 1966597.26},
         {"P1_MAS_1", 327220.59}, {"P1_MAS_2", 327220.59}, {"P1_MAS_3", 327220.59}, {"P1_MAS_4_SHEVAH", 327220.59},
         {"P1_MAS_4", 327220.59}, {"P1_MAS_5", 327220.59}, {"P1_TMURA", 2672779.41},
         {"P1_Tikun70ShevechTTL", 327220.59}, {"P1_Tikun70MikdamaRate", 15}, {"P1_Tikun70Mikdama", 450000},
         {"P1_Tikun70Yitra", -122779.41}, {"P1_S_SUM_M", 3000000}, {"P1_SHEVAHNET", 1966597.26},
         {"P1_SHEVAHNET_M", 1109151.82}, {"P2_S_MDD(1)", 34074871.9540}, {"P2_B_SUM(1)", 200000},
         {"P2_B_MDD(1)", 9327238.8949}, {"P2_B_SUM_M(1)", 730652.93}, {"P2_B_SUM_M93(1)", 338907.59},
         {"P2_BLDG_SUM(1)", 80000}, {"P2_BLDG_MDD(1)", 20251555.1819}, {"P2_BLDG_SUM_M(1)", 134606.44},
         {"P2_BLDG_SUM_M93(1)", 80000}, {"P2_MAS72_SUM(1)", 4000}, {"P2_MAS72_MDD(1)", 9327238.8949},
         {"P2_MAS72_SUM_M(1)", 7306.53}, {"P2_MAS72_SUM_M9(1)", 3389.08}, {"P2_MHIRA_MDD(1)", 34074871.9540},
         {"P2_N_SUM(1,1)", 4000}, {"P2_N_MDD(1,1)", 13088323.7628}, {"P2_N_SUM_M(1,1)", 10413.82},
         {"P2_N_SUM_M93(1,1)", 4830.37}, {"P2_N_SUM(1,2)", 12000}, {"P2_N_MDD(1,2)", 31186587.0212},
         {"P2_N_SUM_M(1,2)", 13111.36}, {"P2_N_SUM_M93(1,2)", 12000}, {"P2_PHAT_SUM(1)", -20000},
         {"P2_PHAT_MDD(1)", 9327238.8949}, {"P2_PHAT_SUM_M(1)", -73065.29}, {"P2_PHAT_SUM_M93(1)", -33890.76},
         {"P2_B_TTL_SUM(1)", 280000}, {"P2_B_TTL_SUM_M(1)", 823025.78}, {"P2_B_TTL_SUM_M93(1)", 405236.27},
         {"P3_CALC_S_SUM(1)", 1200000}, {"P3_B_SUM_REALI(1)", 280000}, {"P3_SHEVAH(1)", 920000},
         {"P3_INFLA_B1(1)", 543025.78}, {"P3_REALI_B1(1)", 376974.22}, {"P3_REALI_TTL(1)", 376974.22},
         {"P3_REALI_011107(1)", 125793.81}, {"P3_REALI_120101(1)", 104313.51}, {"P3_REALI_NET(1)", 146866.90},
         {"P3_B_SUM_M(1)", 823025.78}, {"P3_B_SUM(1)", 280000}, {"P3_INFLA_B2(1)", 543025.78},
         {"P3_B_SUM_M_HAY(1)", 405236.27}, {"P3_B_SUM_HAY(1)", 280000}, {"P3_INFLA_B2_HAY(1)", 125236.27},
         {"P2_S_MDD(2)", 34074871.9540}, {"P2_B_SUM(2)", 300000}, {"P2_B_MDD(2)", 19474991.7877},
         {"P2_B_SUM_M(2)", 524901.97}, {"P2_B_SUM_M93(2)", 300000}, {"P2_BLDG_SUM(2)", 60000},
         {"P2_BLDG_MDD(2)", 20251555.1819}, {"P2_BLDG_SUM_M(2)", 100954.83}, {"P2_BLDG_SUM_M93(2)", 60000},
         {"P2_MAS72_SUM(2)", 3000}, {"P2_MAS72_MDD(2)", 19474991.7877}, {"P2_MAS72_SUM_M(2)", 2624.51},
         {"P2_MAS72_SUM_M9(2)", 3000}, {"P2_MHIRA_MDD(2)", 34074871.9540}, {"P2_N_SUM(2,1)", 3000},
         {"P2_N_MDD(2,1)", 13088323.7628}, {"P2_N_SUM_M(2,1)", 7810.37}, {"P2_N_SUM_M93(2,1)", 3622.78},
         {"P2_N_SUM(2,2)", 9000}, {"P2_N_MDD(2,2)", 31186587.0212}, {"P2_N_SUM_M(2,2)", 9833.52},
         {"P2_N_SUM_M93(2,2)", 9000}, {"P2_PHAT_SUM(2)", -146597.26}, {"P2_PHAT_MDD(2)", 19474991.7877},
         {"P2_PHAT_SUM_M(2)", -256497.30}, {"P2_PHAT_SUM_M93(2)", -146597.26}, {"P2_B_TTL_SUM(2)", 228402.74},
         {"P2_B_TTL_SUM_M(2)", 389627.89}, {"P2_B_TTL_SUM_M93(2)", 229025.52}, {"P3_CALC_S_SUM(2)", 900000},
         {"P3_B_SUM_REALI(2)", 228402.74}, {"P3_SHEVAH(2)", 671597.26}, {"P3_INFLA_B1(2)", 161225.15},
         {"P3_REALI_B1(2)", 510372.11}, {"P3_REALI_TTL(2)", 510372.11}, {"P3_REALI_011107(2)", 212149.52},
         {"P3_REALI_120101(2)", 175923.29}, {"P3_REALI_NET(2)", 122299.30}, {"P3_B_SUM_M(2)", 389627.89},
         {"P3_B_SUM(2)", 228402.74}, {"P3_INFLA_B2(2)", 161225.15}, {"P3_B_SUM_M_HAY(2)", 229025.52},
         {"P3_B_SUM_HAY(2)", 228402.74}, {"P3_INFLA_B2_HAY(2)", 622.78}, {"P2_S_MDD(3)", 34074871.9540},
         {"P2_B_SUM(3)", 500000}, {"P2_B_MDD(3)", 27492710.0014}, {"P2_B_SUM_M(3)", 619707.41},
         {"P2_B_SUM_M93(3)", 500000}, {"P2_BLDG_SUM(3)", 60000}, {"P2_BLDG_MDD(3)", 20251555.1819},
         {"P2_BLDG_SUM_M(3)", 100954.83}, {"P2_BLDG_SUM_M93(3)", 60000}, {"P2_MAS72_SUM(3)", 3000},
         {"P2_MAS72_MDD(3)", 27492710.0014}, {"P2_MAS72_SUM_M(3)", 1859.12}, {"P2_MAS72_SUM_M9(3)", 3000},
         {"P2_MHIRA_MDD(3)", 34074871.9540}, {"P2_N_SUM(3,1)", 3000}, {"P2_N_MDD(3,1)", 13088323.7628},
         {"P2_N_SUM_M(3,1)", 7810.37}, {"P2_N_SUM_M93(3,1)", 3622.78}, {"P2_N_SUM(3,2)", 9000},
         {"P2_N_MDD(3,2)", 31186587.0212}, {"P2_N_SUM_M(3,2)", 9833.52}, {"P2_N_SUM_M93(3,2)", 9000},
         {"P2_PHAT_SUM(3)", -50000}, {"P2_PHAT_MDD(3)", 27492710.0014}, {"P2_PHAT_SUM_M(3)", -61970.74},
         {"P2_PHAT_SUM_M93(3)", -50000}, {"P2_B_TTL_SUM(3)", 525000}, {"P2_B_TTL_SUM_M(3)", 678194.50},
         {"P2_B_TTL_SUM_M93(3)", 525622.78}, {"P3_CALC_S_SUM(3)", 900000}, {"P3_B_SUM_REALI(3)", 525000},
         {"P3_SHEVAH(3)", 375000}, {"P3_INFLA_B1(3)", 153194.50}, {"P3_REALI_B1(3)", 221805.50},
         {"P3_REALI_TTL(3)", 221805.50}, {"P3_REALI_011107(3)", 100698.91}, {"P3_REALI_120101(3)", 121106.59},
         {"P3_B_SUM_M(3)", 678194.50}, {"P3_B_SUM(3)", 525000}, {"P3_INFLA_B2(3)", 153194.50},
         {"P3_B_SUM_M_HAY(3)", 525622.78}, {"P3_B_SUM_HAY(3)", 525000}, {"P3_INFLA_B2_HAY(3)", 622.78},
         {"P3_CALC_S_SUM_TTL", 3000000}, {"P3_B_SUM_REALI_TTL", 1033402.74}, {"P3_SHEVAH_TTL", 1966597.26},
         {"P3_INFLA_B1_TTL", 857445.44}, {"P3_REALI_B1_TTL", 1109151.82}, {"P3_REALI_TTL_TTL", 1109151.82},
         {"P3_REALI_011107_TTL", 438642.23}, {"P3_REALI_120101_TTL", 401343.38}, {"P3_REALI_NET_TTL", 269166.21},
         {"P3_B_SUM_M_TTL", 1890848.18}, {"P3_B_SUM_TTL", 1033402.74}, {"P3_INFLA_B2_TTL", 857445.44},
         {"P3_B_SUM_M_HAY_TTL", 1159884.57}, {"P3_B_SUM_HAY_TTL", 1033402.74}, {"P3_INFLA_B2_HAY_TTL", 126481.83},
         {"OP3.P3_B_SUM_M_HAY", 1159884.57}, {"OP3.P3_B_SUM_HAYAV", 1033402.74}, {"OP3.P3_INFLA_B2_HAY", 126481.83},
         {"OP3.P3_INFLA_HAYAV", 126481.83}
        }},
    // The sale tax, 2.5 % of 1,500,000 x 50 % = 18,750 a purchase, is dated
    // with the sale and the deduction of 2003 after 1993: both keep their
    // amount, as the depreciation of purchase 2 now does (carried back it was
    // -24,939.15, adding 15,060.85 of inflation before 1994 to purchase 2).
    // Purchase 1: 100,000 x 15,924,861.0 / 9,528,500.9614 = 167,128.71.
    {"a sale of 2005 with sale tax, a deduction and a depreciation after 1993", saleTaxAndTwoPurchases,
        {
         {"P1_S_SUM", 1500000}, {"P1_B_SUM", 517500}, {"P1_B_SUM_M", 737483.45}, {"P1_SHEVAH", 982500},
         {"P1_SHEVAH_M", 762516.55}, {"P1_REALI", 762516.55}, {"P1_REALI_MAS", 298363.57}, {"P1_INFLA", 67128.71},
         {"P1_INFLA_MAS", 6712.87}, {"P1_INFLA_PATUR", 152854.73}, {"P1_SHEVAH_1", 982500}, {"P1_MAS_1", 305076.44},
         {"P1_MAS_2", 305076.44}, {"P1_MAS_3", 305076.44}, {"P1_MAS_4_SHEVAH", 305076.44}, {"P1_M_SUM", 37500},
         {"P1_M_RATE", 2.50}, {"P1_MAS_4", 342576.44}, {"P1_MAS_5", 342576.44}, {"P1_TMURA", 1157423.56},
         {"P1_S_SUM_M", 1500000}, {"P1_SHEVAHNET", 982500}, {"P1_SHEVAHNET_M", 762516.55},
         {"P2_S_MDD(1)", 27656845.5835}, {"P2_B_SUM(1)", 100000}, {"P2_B_MDD(1)", 9528500.9614},
         {"P2_B_SUM_M(1)", 290253.90}, {"P2_B_SUM_M93(1)", 167128.71}, {"P2_MAS72_MDD(1)", 9528500.9614},
         {"P2_MHIRA_SUM(1)", 18750}, {"P2_MHIRA_MDD(1)", 27656845.5835}, {"P2_MHIRA_SUM_M(1)", 18750},
         {"P2_MHIRA_SUM_M93(1)", 18750}, {"P2_B_TTL_SUM(1)", 118750}, {"P2_B_TTL_SUM_M(1)", 309003.90},
         {"P2_B_TTL_SUM_M93(1)", 185878.71}, {"P3_CALC_S_SUM(1)", 750000}, {"P3_B_SUM_REALI(1)", 118750},
         {"P3_SHEVAH(1)", 631250}, {"P3_INFLA_B1(1)", 190253.90}, {"P3_REALI_B1(1)", 440996.10},
         {"P3_REALI_TTL(1)", 440996.10}, {"P3_REALI_011107(1)", 101985.24}, {"P3_REALI_NET(1)", 339010.86},
         {"P3_B_SUM_M(1)", 309003.90}, {"P3_B_SUM(1)", 118750}, {"P3_INFLA_B2(1)", 190253.90},
         {"P3_B_SUM_M_HAY(1)", 185878.71}, {"P3_B_SUM_HAY(1)", 118750}, {"P3_INFLA_B2_HAY(1)", 67128.71},
         {"P2_S_MDD(2)", 27656845.5835}, {"P2_B_SUM(2)", 400000}, {"P2_B_MDD(2)", 25541946.5984},
         {"P2_B_SUM_M(2)", 433120.40}, {"P2_B_SUM_M93(2)", 400000}, {"P2_MAS72_MDD(2)", 25541946.5984},
         {"P2_MHIRA_SUM(2)", 18750}, {"P2_MHIRA_MDD(2)", 27656845.5835}, {"P2_MHIRA_SUM_M(2)", 18750},
         {"P2_MHIRA_SUM_M93(2)", 18750}, {"P2_N_SUM(2,1)", 20000}, {"P2_N_MDD(2,1)", 27766269.3049},
         {"P2_N_SUM_M(2,1)", 19921.18}, {"P2_N_SUM_M93(2,1)", 20000}, {"P2_PHAT_SUM(2)", -40000},
         {"P2_PHAT_MDD(2)", 25541946.5984}, {"P2_PHAT_SUM_M(2)", -43312.04}, {"P2_PHAT_SUM_M93(2)", -40000},
         {"P2_B_TTL_SUM(2)", 398750}, {"P2_B_TTL_SUM_M(2)", 428479.55}, {"P2_B_TTL_SUM_M93(2)", 398750},
         {"P3_CALC_S_SUM(2)", 750000}, {"P3_B_SUM_REALI(2)", 398750}, {"P3_SHEVAH(2)", 351250},
         {"P3_INFLA_B1(2)", 29729.55}, {"P3_REALI_B1(2)", 321520.45}, {"P3_REALI_TTL(2)", 321520.45},
         {"P3_REALI_011107(2)", 211637.83}, {"P3_REALI_NET(2)", 109882.62}, {"P3_B_SUM_M(2)", 428479.55},
         {"P3_B_SUM(2)", 398750}, {"P3_INFLA_B2(2)", 29729.55}, {"P3_B_SUM_M_HAY(2)", 398750},
         {"P3_B_SUM_HAY(2)", 398750}, {"P3_CALC_S_SUM_TTL", 1500000}, {"P3_B_SUM_REALI_TTL", 517500},
         {"P3_SHEVAH_TTL", 982500}, {"P3_INFLA_B1_TTL", 219983.45}, {"P3_REALI_B1_TTL", 762516.55},
         {"P3_REALI_TTL_TTL", 762516.55}, {"P3_REALI_011107_TTL", 313623.08}, {"P3_REALI_NET_TTL", 448893.48},
         {"P3_B_SUM_M_TTL", 737483.45}, {"P3_B_SUM_TTL", 517500}, {"P3_INFLA_B2_TTL", 219983.45},
         {"P3_B_SUM_M_HAY_TTL", 584628.71}, {"P3_B_SUM_HAY_TTL", 517500}, {"P3_INFLA_B2_HAY_TTL", 67128.71},
         {"OP3.P3_B_SUM_M_HAY", 584628.71}, {"OP3.P3_B_SUM_HAYAV", 517500}, {"OP3.P3_INFLA_B2_HAY", 67128.71},
         {"OP3.P3_INFLA_HAYAV", 67128.71}
        }},
};
// clang-format on

using BettermentHandWorked = ShippedTables;

// A single test walks every case and checks every collected figure, listed ones against their
// hand-worked value and the rest against 0. A deal that trips the 1993 rule on any page therefore
// fails on some named figure.
TEST_F(BettermentHandWorked, EveryFigureOfThePagesOnBothSidesOf1993) {
    // Cases run in the order of kCases. EXPECT failures let the loop go on, but a failed ASSERT
    // leaves the whole test body, so later cases are then not checked.
    for (const Case& c : kCases) {
        // The trace adds the case's label to every failure message in this iteration, which is the
        // only way to tell which case a bare figure name belongs to.
        SCOPED_TRACE(c.what);
        // A new Deal is built for each case, so no result of an earlier case can reach this one.
        Deal d = c.deal();
        // The tables are created per case inside the fixture for the shipped tables, so each deal
        // is worked over the same tables as the figures were worked by hand.
        LibTaxTables t;
        // An empty string means the deal was not refused. Any other text is printed by the failed
        // assertion, and the test stops because the figures would be meaningless.
        ASSERT_EQ(refusalOver(d, t), "");
        // The figures are read from d.out only after refusalOver has run on the deal and the
        // tables.
        const Figures got = figuresOf(d.out);
        // Each expected name must be among the collected keys. Without this check, a misspelt case
        // key would be compared nowhere, because the next loop walks only the collected figures.
        for (const auto& [name, value] : c.figures) EXPECT_TRUE(got.count(name)) << "no figure " << name;
        // Walking every collected figure rather than only the listed ones makes the case lists
        // complete. A figure a case leaves out must be within 0.005 of 0.
        for (const auto& [name, value] : got) {
            // A name missing from the case falls to the expected value 0.0.
            const auto it = c.figures.find(name);
            // A tolerance of 0.005 is half of the last place of the two-decimal figures. For
            // example, 365,326.46 accepts a result from 365,326.455 to 365,326.465, so the
            // computed figure must round to the hand-worked one. Indexes such as 34,074,871.9540
            // are held to the same tolerance.
            EXPECT_NEAR(value, it == c.figures.end() ? 0.0 : it->second, 0.005) << name;
        }
    }
}

}  // namespace
