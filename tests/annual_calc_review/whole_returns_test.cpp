// Whole returns worked out by hand, one in each assessment mode and one of the
// 2018 build: every figure of the summary (page 1), the tax by bracket (page
// 4), the credits (page 6) and the payments (page 7). A figure that a case does
// not name must be 0. The working is written beside each case; brackets of 2019
// are 75,720 / 108,600 / 174,360 / 242,400 at 10 / 14 / 20 / 31 %, then 35 %,
// and a credit point is worth 2,616 (2018: 74,880 / 107,400 / 172,320 /
// 239,520 and 2,592). The index table is flat, so the balance is never linked.
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

#include "annual/calc/mdlCalc.h"
#include "tests/support/computed_return.h"

namespace annual::reviewtest {
namespace {

using plat::Date;
using plat::DateSerial;

class FlatIndex : public IndexSource {
public:
    double GetMadad(Date) override { return 112.5; }
};

// A return of one build, computed without a window, a database or the clock.
struct Review : testsupport::ComputedReturn<FlatIndex> {
    using ComputedReturn::ComputedReturn;

    // The totals the input pages keep as the user types, those of the payments
    // page made by the page itself (its joint column with them), then the
    // computation.
    void compute() {
        totals();
        t().MakeTotals();
        calc.CalcVarnel();
    }
};

struct Pages {
    CMainValues main;
    CHishuvValues hishuv;
    CZikuimValues zikuim;
    CTashlumimValues tashlumim;
};

// The rates that the credits page receives on every pass.
void creditRates(CZikuimValues& z) {
    z.RATE_036 = z.RATE_081 = 25;
    z.RATE_045 = z.RATE_086 = z.RATE_132 = z.RATE_232 = z.RATE_037 = z.RATE_237 = 35;
    z.RATE_143 = z.RATE_144 = 30;
    z.RATE_MishmarotM = z.RATE_MishmarotF = 15;
}

struct WholeReturn {
    const char* what;
    int32_t year;
    Date today;
    const char* title;
    void (*fill)(Review&);
    void (*want)(Pages&);
};

const WholeReturn kReturns[] = {
    // A divorced man, resident, two children aged 6-17; salary and business.
    // Income 210,000; gross with dividends 218,000.
    // Insurance: 2.5 % of 210,000 = 5,250, within the 1,000 paid: 1,000.
    // Pension fund: salary part 150,000 -> 105,600, business part 67,000 ->
    //   148,800 - 105,600 = 43,200; 7 % x 43,200 + 5 % x 105,600 = 8,304, within
    //   5,000 paid; round(5,000 - 12 % x 43,200) < 0: 5,000.
    // National insurance 52 % x 7,000 = 3,640. Deductions 9,640, all against
    //   the salary: 200,360 in the brackets, 26,000 of it at 31 %.
    // Tax 7,572 + 4,603 + 13,152 + 8,060 = 33,387; interest 15 % x 10,000 = 1,500
    //   and dividends 25 % x 8,000 = 2,000 (income above 72,720: no exemption).
    // Points 2.25 + 2 children + 1 single parent = 5.25: 5,886 + 5,232 + 2,616.
    // Life insurance 25 % x 3,000 = 750 (ceiling 5 % x 148,800 = 7,440).
    // Pension as employee 4,000 + 5,000 paid - 5,000 deducted = 4,000, within
    //   7 % x 105,600 + 5 % x 43,200 = 9,552: 35 % = 1,400.
    // Donations 2,000 (within 30 % of 208,360): 700. Credits 16,584.
    // Due 36,887 - 16,584 = 20,303; paid 17,000; balance 3,303.
    // 15/02/2020 is 46 days after 31/12/2019: 46 / 365 x 132.12 = 16.65 -> 17;
    //   half of it, 8.5, is waived in February: 8; interest 9, to pay 3,312.
    {"mode 1: a divorced father", 2019, DateSerial(2020, 2, 15), "חישוב יחיד",
     [](Review& r) {
         r.p().isGarush = true;
         r.p().BirthDateM = DateSerial(1975, 3, 10);
         r.nk().N020 = true;
         r.nk().N260_5 = 2;
         r.y().N158 = 150000;
         r.y().N150 = 60000;
         r.n().N206 = 1000;
         r.n().N030 = 7000;
         r.n().N135 = 5000;
         r.r().N217 = 10000;
         r.r().N241 = 8000;
         r.z().N036 = 3000;
         r.z().N037 = 2000;
         r.z().N045 = 4000;
         r.t().N042M = 15000;
         r.t().MikdamotM = 2000;
     },
     [](Pages& w) {
         auto& m = w.main;
         m.HachnasotM = 210000;
         m.NikuimM = 9640;
         m.HachnasaNetM = 200360;
         m.MasRagilM = 33387;
         m.MasMeyuchadM = 3500;
         m.MasBrutoM = 36887;
         m.ZikuimM = 16584;
         m.MasMagiaM = 20303;
         m.TashlumimM = 17000;
         m.MasLetashlumM = m.MasLetashlumTTL = 3303;
         m.Ribit = 9;
         m.PtorRibit = 8;
         m.Itra = 3312;
         auto& h = w.hishuv;
         h.MSUM_1 = 75720, h.MMAS_1 = 7572;
         h.MSUM_2 = 32880, h.MMAS_2 = 4603;
         h.MSUM_3 = 65760, h.MMAS_3 = 13152;
         h.MSUM_4 = 26000, h.MMAS_4 = 8060;
         h.MSUM_TTL = 200360, h.MMAS_TTL = 33387;
         auto& z = w.zikuim;
         creditRates(z);
         z.NEKUDA_020M = 2.25, z.ZIKUY_020M = 5886;
         z.NEKUDA_260M = 2, z.ZIKUY_260M = 5232;
         z.NEKUDA_026M = 1, z.ZIKUY_026M = 2616;
         z.N036 = 3000, z.HUTAR_036 = 3000, z.ZIKUY_036 = 750;
         z.N045 = 4000, z.HUTAR_045 = 4000, z.ZIKUY_045 = 1400;
         z.N037 = 2000, z.HUTAR_037 = 2000, z.ZIKUY_037 = 700;
         z.ZIKUY_TTL_M = 16584;
         auto& t = w.tashlumim;
         t.N042M = t.N042 = 15000;
         t.MikdamotM = t.Mikdamot = 2000;
         t.TTLM = t.TTL = 17000;
     }},

    // Married, independent incomes, children aged 3 and 7. Both regular
    // incomes are above 25 points (65,400): separate only.
    // Husband: business 200,000, dividends 20,000. Insurance 2.5 % x 200,000 =
    //   5,000 -> 4,000 paid; national insurance 52 % x 12,000 = 6,240;
    //   189,760 in the brackets: 7,572 + 4,603 + 13,152 + 31 % x 15,400 (4,774)
    //   = 30,101; dividends 25 % = 5,000.
    // Wife: salary 110,000 in the brackets (1,400 at 20 %: 280), rent 30,000
    //   stacked on it at 31 %: 9,300; 21,755.
    // Points: he 2.25 + 2.5 (the child up to 5) = 12,426, donations 35 % x
    //   1,000 = 350; she 2.75 + 2.5 + 1 = 6.25 = 16,350, life insurance 25 % x
    //   1,500 = 375.
    // Due 35,101 - 12,776 = 22,325 and 21,755 - 16,725 = 5,030; paid 40,000
    //   and 12,000.
    {"mode 2: husband in business, wife salaried with rent", 2019, DateSerial(2019, 12, 31),
     "חישוב נפרד",
     [](Review& r) {
         r.p().isNasuy = true;
         r.p().BirthDateM = DateSerial(1980, 5, 1);
         r.p().BirthDateF = DateSerial(1982, 7, 20);
         r.nk().N020 = true;
         r.nk().N260_3 = 1;
         r.nk().N260_5 = 1;
         r.y().N150 = 200000;
         r.n().N112 = 4000;
         r.n().N030 = 12000;
         r.r().N241 = 20000;
         r.z().N037 = 1000;
         r.y().N172 = 110000;
         r.y().N301 = 30000;
         r.z().N081 = 1500;
         r.t().MikdamotM = 40000;
         r.t().N042F = 12000;
     },
     [](Pages& w) {
         auto& m = w.main;
         m.HachnasotM = 200000, m.HachnasotF = 140000;
         m.NikuimM = 10240;
         m.HachnasaNetM = 189760, m.HachnasaNetF = 140000;
         m.MasRagilM = 30101, m.MasRagilF = 21755;
         m.MasMeyuchadM = 5000;
         m.MasBrutoM = 35101, m.MasBrutoF = 21755;
         m.ZikuimM = 12776, m.ZikuimF = 16725;
         m.MasMagiaM = 22325, m.MasMagiaF = 5030;
         m.TashlumimM = 40000, m.TashlumimF = 12000;
         m.MasLetashlumM = -17675, m.MasLetashlumF = -6970;
         m.MasLetashlumTTL = m.Itra = -24645;
         auto& h = w.hishuv;
         h.MSUM_1 = 75720, h.MMAS_1 = 7572, h.FSUM_1 = 75720, h.FMAS_1 = 7572;
         h.MSUM_2 = 32880, h.MMAS_2 = 4603, h.FSUM_2 = 32880, h.FMAS_2 = 4603;
         h.MSUM_3 = 65760, h.MMAS_3 = 13152, h.FSUM_3 = 1400, h.FMAS_3 = 280;
         h.MSUM_4 = 15400, h.MMAS_4 = 4774, h.FSUM_4 = 30000, h.FMAS_4 = 9300;
         h.MSUM_TTL = 189760, h.MMAS_TTL = 30101, h.FSUM_TTL = 140000, h.FMAS_TTL = 21755;
         auto& z = w.zikuim;
         creditRates(z);
         z.NEKUDA_020M = 2.25, z.ZIKUY_020M = 5886;
         z.NEKUDA_260M = 2.5, z.ZIKUY_260M = 6540;
         z.NEKUDA_020F = 2.75, z.ZIKUY_020F = 7194;
         z.NEKUDA_260F = 3.5, z.ZIKUY_260F = 9156;
         z.N037 = 1000, z.HUTAR_037 = 1000, z.ZIKUY_037 = 350;
         z.N081 = 1500, z.HUTAR_081 = 1500, z.ZIKUY_081 = 375;
         z.ZIKUY_TTL_M = 12776, z.ZIKUY_TTL_F = 16725;
         auto& t = w.tashlumim;
         t.MikdamotM = t.Mikdamot = t.TTLM = 40000;
         t.N042F = t.N042 = t.TTLF = 12000;
         t.TTL = 52000;
     }},

    // Dependent incomes; the wife's rent 80,000 and the couple's 168,000 are
    // above 65,400: separate on property income only. A child born in the year.
    // Her salary 48,000 joins his business 120,000: 168,000.
    // Insurance 2.5 % x 168,000 = 4,200 -> 3,000 paid. Pension base 165,000:
    //   salary part 48,000, business part 117,000 -> 100,800.
    //   Regular rule 7 % x 100,800 + 5 % x 48,000 = 9,456.
    //   Born in 1966, the older member's rule: 5 % x 48,000 = 2,400 (below
    //   7.5 %), 148,800 x 7 % - 2,400 = 8,016 (below 10.5 % x 100,800);
    //   16 %: 21.5 % x 100,800 capped at 100,800 / 165,000 x 23,808 = 14,545 and
    //   at the 12,000 paid; 12 %: 100,800 / 165,000 x 17,856 = 10,908;
    //   10,416 + 1,092 = 11,508.
    // National insurance 52 % x 9,000 = 4,680. Deductions 19,188; 148,812 in
    //   the brackets: 40,212 at 20 % = 8,042; tax 20,217.
    // Wife: rent 80,000 on nothing from personal exertion, from 31 %: 24,800;
    //   dividends 25 % x 5,000 = 1,250.
    // Points: he 2.25 + 1.5 = 9,810; life insurance 25 % x 1,200 = 300; pension
    //   12,000 paid - 11,508 deducted = 492 at 35 % = 172. She 2.75 + 1.5 =
    //   11,118; donations 35 % x 500 = 175.
    {"mode 3: the wife's salary joins the business, her rent is hers", 2019,
     DateSerial(2019, 12, 31), "חישוב נפרד רכוש",
     [](Review& r) {
         r.p().isNasuy = true;
         r.p().BirthDateM = DateSerial(1966, 1, 15);
         r.p().BirthDateF = DateSerial(1970, 3, 3);
         r.kl().isTlutYes = true;
         r.nk().N020 = true;
         r.nk().N260_1 = 1;
         r.y().N150 = 120000;
         r.n().N135 = 12000;
         r.n().N030 = 9000;
         r.n().N112 = 3000;
         r.z().N036 = 1200;
         r.y().N172 = 48000;
         r.y().N301 = 80000;
         r.r().N341 = 5000;
         r.z().N237 = 500;
         r.t().MikdamotM = 15000;
         r.t().MikdamotF = 10000;
         r.t().N042F = 4000;
     },
     [](Pages& w) {
         auto& m = w.main;
         m.HachnasotM = 168000, m.HachnasotF = 80000;
         m.NikuimM = 19188;
         m.HachnasaNetM = 148812, m.HachnasaNetF = 80000;
         m.MasRagilM = 20217, m.MasRagilF = 24800;
         m.MasMeyuchadF = 1250;
         m.MasBrutoM = 20217, m.MasBrutoF = 26050;
         m.ZikuimM = 10282, m.ZikuimF = 11293;
         m.MasMagiaM = 9935, m.MasMagiaF = 14757;
         m.TashlumimM = 15000, m.TashlumimF = 14000;
         m.MasLetashlumM = -5065, m.MasLetashlumF = 757;
         m.MasLetashlumTTL = m.Itra = -4308;
         auto& h = w.hishuv;
         h.MSUM_1 = 75720, h.MMAS_1 = 7572;
         h.MSUM_2 = 32880, h.MMAS_2 = 4603;
         h.MSUM_3 = 40212, h.MMAS_3 = 8042;
         h.FSUM_4 = 80000, h.FMAS_4 = 24800;
         h.MSUM_TTL = 148812, h.MMAS_TTL = 20217, h.FSUM_TTL = 80000, h.FMAS_TTL = 24800;
         auto& z = w.zikuim;
         creditRates(z);
         z.NEKUDA_020M = 2.25, z.ZIKUY_020M = 5886;
         z.NEKUDA_260M = 1.5, z.ZIKUY_260M = 3924;
         z.NEKUDA_020F = 2.75, z.ZIKUY_020F = 7194;
         z.NEKUDA_260F = 1.5, z.ZIKUY_260F = 3924;
         z.N036 = 1200, z.HUTAR_036 = 1200, z.ZIKUY_036 = 300;
         z.HUTAR_045 = 492, z.ZIKUY_045 = 172;
         z.N237 = 500, z.HUTAR_237 = 500, z.ZIKUY_237 = 175;
         z.ZIKUY_TTL_M = 10282, z.ZIKUY_TTL_F = 11293;
         auto& t = w.tashlumim;
         t.MikdamotM = t.TTLM = 15000;
         t.MikdamotF = 10000;
         t.Mikdamot = 25000;
         t.N042F = t.N042 = 4000;
         t.TTLF = 14000;
         t.TTL = 29000;
     }},

    // Dependent incomes and a wife with nothing but income from personal
    // exertion: joint only. Children aged 1-2, and two aged 6-17.
    // First lap, each on their own: his insurance 2.5 % x 160,000 -> 2,500
    //   paid; her study fund 2,000 - 2.5 % x 40,000 = 1,000 (below 4.5 %), her
    //   insurance 2.5 % x 99,000 -> 500 paid.
    // Second lap on 260,000 together: the couple's insurance 3,000 and her
    //   study fund 1,000 from the first lap, and national insurance 52 % x
    //   12,000 = 6,240: 10,240 set off against the exertion income.
    //   249,760 in the brackets: 68,040 at 31 % = 21,092 and 7,360 at 35 % =
    //   2,576; tax 48,995.
    // Interest 6,000 and the couple's 15,000 at 15 %: 3,150.
    // Points 2.25 + 2 for the working wife with children = 11,118 (no points
    //   for children with a man registered jointly). Her life insurance 800 at
    //   25 % = 200; donations 3,000 at 35 % = 1,050.
    {"mode 4: a joint return", 2019, DateSerial(2019, 12, 31), "חישוב מאוחד",
     [](Review& r) {
         r.p().isNasuy = true;
         r.p().BirthDateM = DateSerial(1972, 9, 9);
         r.p().BirthDateF = DateSerial(1974, 4, 4);
         r.kl().isTlutYes = true;
         r.nk().N020 = true;
         r.nk().N260_2 = 1;
         r.nk().N260_5 = 2;
         r.y().N150 = 160000;
         r.n().N112 = 2500;
         r.n().N030 = 10000;
         r.r().N217 = 6000;
         r.z().N037 = 3000;
         r.y().N170 = 40000;
         r.y().N172 = 60000;
         r.n().N137 = 2000;
         r.n().N207 = 500;
         r.n().N089 = 2000;
         r.z().N081 = 800;
         r.r().N078 = 15000;
         r.t().MikdamotM = 30000;
         r.t().N042F = 6000;
         r.t().MikdamotF = 3000;
     },
     [](Pages& w) {
         auto& m = w.main;
         m.HachnasotM = 260000;
         m.NikuimM = 10240;
         m.HachnasaNetM = 249760;
         m.MasRagilM = 48995;
         m.MasMeyuchadM = 3150;
         m.MasBrutoM = 52145;
         m.ZikuimM = 12368;
         m.MasMagiaM = 39777;
         m.TashlumimM = 30000, m.TashlumimF = 9000;
         m.MasLetashlumM = 9777, m.MasLetashlumF = -9000;
         m.MasLetashlumTTL = m.Itra = 777;
         auto& h = w.hishuv;
         h.MSUM_1 = 75720, h.MMAS_1 = 7572;
         h.MSUM_2 = 32880, h.MMAS_2 = 4603;
         h.MSUM_3 = 65760, h.MMAS_3 = 13152;
         h.MSUM_4 = 68040, h.MMAS_4 = 21092;
         h.MSUM_5 = 7360, h.MMAS_5 = 2576;
         h.MSUM_TTL = 249760, h.MMAS_TTL = 48995;
         auto& z = w.zikuim;
         creditRates(z);
         z.NEKUDA_020M = 2.25, z.ZIKUY_020M = 5886;
         z.NEKUDA_021AM = 2, z.ZIKUY_021AM = 5232;
         z.N081 = 800, z.HUTAR_036 = 800, z.ZIKUY_036 = 200;
         z.N037 = 3000, z.HUTAR_037 = 3000, z.ZIKUY_037 = 1050;
         z.ZIKUY_TTL_M = 12368;
         auto& t = w.tashlumim;
         t.MikdamotM = t.TTLM = 30000;
         t.MikdamotF = 3000;
         t.Mikdamot = 33000;
         t.N042F = t.N042 = 6000;
         t.TTLF = 9000;
         t.TTL = 39000;
     }},

    // Both salaried, each above 65,400: separate. The wife's credits are more
    // than her tax: her tax due stops at 0 and the summary shows the credits
    // she used, 6,600, not the 7,194 computed.
    // He: 90,000, 14,280 at 14 % = 1,999; 9,571 - 5,886 = 3,685.
    {"mode 2: the wife's credits exceed her tax", 2019, DateSerial(2019, 12, 31), "חישוב נפרד",
     [](Review& r) {
         r.p().isNasuy = true;
         r.nk().N020 = true;
         r.y().N158 = 90000;
         r.y().N172 = 66000;
         r.t().N042M = 3000;
         r.t().N042F = 6000;
     },
     [](Pages& w) {
         auto& m = w.main;
         m.HachnasotM = m.HachnasaNetM = 90000;
         m.HachnasotF = m.HachnasaNetF = 66000;
         m.MasRagilM = m.MasBrutoM = 9571;
         m.MasRagilF = m.MasBrutoF = 6600;
         m.ZikuimM = 5886, m.ZikuimF = 6600;
         m.MasMagiaM = 3685;
         m.TashlumimM = 3000, m.TashlumimF = 6000;
         m.MasLetashlumM = 685, m.MasLetashlumF = -6000;
         m.MasLetashlumTTL = m.Itra = -5315;
         auto& h = w.hishuv;
         h.MSUM_1 = 75720, h.MMAS_1 = 7572, h.FSUM_1 = 66000, h.FMAS_1 = 6600;
         h.MSUM_2 = 14280, h.MMAS_2 = 1999;
         h.MSUM_TTL = 90000, h.MMAS_TTL = 9571, h.FSUM_TTL = 66000, h.FMAS_TTL = 6600;
         auto& z = w.zikuim;
         creditRates(z);
         z.NEKUDA_020M = 2.25, z.ZIKUY_020M = 5886;
         z.NEKUDA_020F = 2.75, z.ZIKUY_020F = 7194;
         z.ZIKUY_ODEF_F = -594;
         z.ZIKUY_TTL_M = 5886, z.ZIKUY_TTL_F = 6600;
         auto& t = w.tashlumim;
         t.N042M = t.TTLM = 3000;
         t.N042F = t.TTLF = 6000;
         t.N042 = t.TTL = 9000;
     }},

    // 2018: a divorced mother, resident, a single parent with children aged
    // 4-5 and 18, a first degree, shift work, a Negev settlement for six months.
    // Salary 95,000 with 12,000 of shifts: 107,000 in the brackets, 32,120 at
    //   14 % = 4,496.8 -> 4,497; rent 20,000 stacked on it at 31 %: 6,200.
    //   Tax 7,488 + 4,497 + 6,200 = 18,185.
    // Other income 10,000 at its own 20 %: 2,000.
    // Points 2.75 + 2.5 + 0.5 + 1 + 0.5 = 7.25 x 2,592 = 18,792. Settlement:
    //   6 / 12 x 107,000 = 53,500 at 10 % = 5,350. Shifts: salary and shifts
    //   below 127,200, so all 12,000 at 15 % = 1,800. Donations of 150 are
    //   below the 180 minimum. Credits 25,942 against tax 20,185: due 0,
    //   surplus -5,757, credits used 20,185.
    // Paid 9,000: a refund. 30/06/2019 is 546 days after 31/12/2017:
    //   546 / 365 x -360 = -538.52 -> -539 (no waiver on a refund).
    {"2018, mode 1: a single mother", 2018, DateSerial(2019, 6, 30), "חישוב יחיד",
     [](Review& r) {
         r.p().isFemale = true;
         r.p().isGarush = true;
         r.p().BirthDateM = DateSerial(1984, 2, 2);
         r.nk().N020 = true;
         r.nk().N026 = true;
         r.nk().N260_4 = 1;
         r.nk().N260_6 = 1;
         r.nk().N181 = 2;
         r.y().N158 = 95000;
         r.y().N068 = 12000;
         r.y().N201 = 20000;
         r.r().AcheretM = 10000;
         r.r().AcheretRate = 20;
         r.n().N244 = 95000;
         r.z().N037 = 150;
         r.z().N093 = 2;
         r.z().N093Month = 6;
         r.z().N093Rate = 10;
         r.t().N042M = 9000;
     },
     [](Pages& w) {
         auto& m = w.main;
         m.HachnasotM = m.HachnasaNetM = 127000;
         m.MasRagilM = 18185;
         m.MasMeyuchadM = 2000;
         m.MasBrutoM = 20185;
         m.ZikuimM = 20185;
         m.TashlumimM = 9000;
         m.MasLetashlumM = m.MasLetashlumTTL = -9000;
         m.Ribit = -539;
         m.Itra = -9539;
         auto& h = w.hishuv;
         h.MSUM_1 = 74880, h.MMAS_1 = 7488;
         h.MSUM_2 = 32120, h.MMAS_2 = 4497;
         h.MSUM_4 = 20000, h.MMAS_4 = 6200;
         h.MSUM_TTL = 127000, h.MMAS_TTL = 18185;
         auto& z = w.zikuim;
         creditRates(z);
         z.NEKUDA_020M = 2.75, z.ZIKUY_020M = 7128;
         z.NEKUDA_260M = 3, z.ZIKUY_260M = 7776;
         z.NEKUDA_026M = 1, z.ZIKUY_026M = 2592;
         z.NEKUDA_181 = 0.5, z.ZIKUY_181 = 1296;
         z.N093 = 107000, z.HUTAR_093 = 53500, z.RATE_093 = 10, z.ZIKUY_093 = 5350;
         z.MishmarotM = 12000, z.HUTAR_MishmarotM = 12000, z.ZIKUY_MishmarotM = 1800;
         z.N037 = 150;  // shown as typed, with no credit
         z.ZIKUY_ODEF_M = -5757;
         z.ZIKUY_TTL_M = 20185;
         auto& t = w.tashlumim;
         t.N042M = t.N042 = t.TTLM = t.TTL = 9000;
     }},
};

template <class S, class T>
using Fields = std::initializer_list<std::pair<const char*, T S::*>>;

template <class S, class T>
void expectFields(const S& got, const S& want, Fields<S, T> fields, const char* page) {
    for (const auto& [name, member] : fields) {
        if constexpr (std::is_same_v<T, double>)
            EXPECT_DOUBLE_EQ(got.*member, want.*member) << page << " " << name;
        else
            EXPECT_EQ(got.*member, want.*member) << page << " " << name;
    }
}

#define F(S, m) std::pair<const char*, decltype(&S::m)>(#m, &S::m)

void expectMain(const CMainValues& got, const CMainValues& want) {
    using S = CMainValues;
    expectFields<S, int32_t>(
        got, want,
        {F(S, HachnasotM), F(S, HachnasotF), F(S, NikuimM), F(S, NikuimF), F(S, HachnasaNetM),
         F(S, HachnasaNetF), F(S, MasRagilM), F(S, MasRagilF), F(S, MasMeyuchadM),
         F(S, MasMeyuchadF), F(S, HetelM), F(S, HetelF), F(S, MasBrutoM), F(S, MasBrutoF),
         F(S, ZikuimM), F(S, ZikuimF), F(S, MasMagiaM), F(S, MasMagiaF), F(S, TashlumimM),
         F(S, TashlumimF), F(S, MasLetashlumM), F(S, MasLetashlumF), F(S, MasLetashlumTTL),
         F(S, Ribit), F(S, PtorRibit), F(S, Itra)},
        "page 1");
    EXPECT_EQ(got.RibitDate, want.RibitDate) << "page 1 RibitDate";
    EXPECT_EQ(got.ItraDate, want.ItraDate) << "page 1 ItraDate";
}

void expectHishuv(const CHishuvValues& got, const CHishuvValues& want) {
    using S = CHishuvValues;
    expectFields<S, int32_t>(
        got, want,
        {F(S, MSUM_1), F(S, MMAS_1), F(S, FSUM_1), F(S, FMAS_1), F(S, MSUM_2), F(S, MMAS_2),
         F(S, FSUM_2), F(S, FMAS_2), F(S, MSUM_3), F(S, MMAS_3), F(S, FSUM_3), F(S, FMAS_3),
         F(S, MSUM_4), F(S, MMAS_4), F(S, FSUM_4), F(S, FMAS_4), F(S, MSUM_5), F(S, MMAS_5),
         F(S, FSUM_5), F(S, FMAS_5), F(S, MSUM_6), F(S, MMAS_6), F(S, FSUM_6), F(S, FMAS_6),
         F(S, MSUM_7), F(S, MMAS_7), F(S, FSUM_7), F(S, FMAS_7), F(S, MSUM_TTL), F(S, MMAS_TTL),
         F(S, FSUM_TTL), F(S, FMAS_TTL)},
        "page 4");
}

void expectZikuim(const CZikuimValues& got, const CZikuimValues& want) {
    using S = CZikuimValues;
    expectFields<S, double>(
        got, want,
        {F(S, NEKUDA_020M), F(S, NEKUDA_021M), F(S, NEKUDA_021AM), F(S, NEKUDA_025M),
         F(S, NEKUDA_020AM), F(S, NEKUDA_028M), F(S, NEKUDA_260M), F(S, NEKUDA_029M),
         F(S, NEKUDA_026M), F(S, NEKUDA_023), F(S, NEKUDA_OleM), F(S, NEKUDA_224),
         F(S, NEKUDA_181), F(S, NEKUDA_020F), F(S, NEKUDA_260F), F(S, NEKUDA_129),
         F(S, NEKUDA_131), F(S, NEKUDA_OleF), F(S, NEKUDA_324), F(S, NEKUDA_182),
         F(S, ZIKUY_020M), F(S, ZIKUY_021M), F(S, ZIKUY_021AM), F(S, ZIKUY_025M),
         F(S, ZIKUY_020AM), F(S, ZIKUY_028M), F(S, ZIKUY_260M), F(S, ZIKUY_029M),
         F(S, ZIKUY_026M), F(S, ZIKUY_023), F(S, ZIKUY_OleM), F(S, ZIKUY_224), F(S, ZIKUY_181),
         F(S, ZIKUY_020F), F(S, ZIKUY_260F), F(S, ZIKUY_129), F(S, ZIKUY_131), F(S, ZIKUY_OleF),
         F(S, ZIKUY_324), F(S, ZIKUY_182)},
        "page 6");
    expectFields<S, int32_t>(
        got, want,
        {F(S, N036), F(S, N045), F(S, N132), F(S, N037), F(S, N093), F(S, N143), F(S, AcherimM),
         F(S, MishmarotM), F(S, N081), F(S, N086), F(S, N232), F(S, N237), F(S, N193),
         F(S, N144), F(S, AcherimF), F(S, MishmarotF), F(S, HUTAR_036), F(S, HUTAR_045),
         F(S, HUTAR_132), F(S, HUTAR_037), F(S, HUTAR_143), F(S, HUTAR_093),
         F(S, HUTAR_AcherimM), F(S, HUTAR_MishmarotM), F(S, HUTAR_081), F(S, HUTAR_086),
         F(S, HUTAR_232), F(S, HUTAR_237), F(S, HUTAR_144), F(S, HUTAR_193),
         F(S, HUTAR_AcherimF), F(S, HUTAR_MishmarotF), F(S, RATE_036), F(S, RATE_045),
         F(S, RATE_132), F(S, RATE_037), F(S, RATE_143), F(S, RATE_093), F(S, RATE_MishmarotM),
         F(S, RATE_081), F(S, RATE_086), F(S, RATE_232), F(S, RATE_237), F(S, RATE_144),
         F(S, RATE_193), F(S, RATE_MishmarotF), F(S, ZIKUY_036), F(S, ZIKUY_045),
         F(S, ZIKUY_132), F(S, ZIKUY_037), F(S, ZIKUY_143), F(S, ZIKUY_093),
         F(S, ZIKUY_AcherimM), F(S, ZIKUY_MishmarotM), F(S, ZIKUY_ODEF_M), F(S, ZIKUY_TTL_M),
         F(S, ZIKUY_081), F(S, ZIKUY_086), F(S, ZIKUY_232), F(S, ZIKUY_237), F(S, ZIKUY_144),
         F(S, ZIKUY_193), F(S, ZIKUY_MishmarotF), F(S, ZIKUY_AcherimF), F(S, ZIKUY_ODEF_F),
         F(S, ZIKUY_TTL_F)},
        "page 6");
}

void expectTashlumim(const CTashlumimValues& got, const CTashlumimValues& want) {
    using S = CTashlumimValues;
    expectFields<S, int32_t>(
        got, want,
        {F(S, N042M), F(S, N042F), F(S, N042), F(S, N040M), F(S, N040F), F(S, N040),
         F(S, N043M), F(S, N043F), F(S, N043), F(S, N041M), F(S, N041F), F(S, N041),
         F(S, OdfotM), F(S, OdfotF), F(S, Odfot), F(S, MikdamotM), F(S, MikdamotF),
         F(S, Mikdamot), F(S, TashlumimM), F(S, TashlumimF), F(S, Tashlumim), F(S, TTLM),
         F(S, TTLF), F(S, TTL)},
        "page 7");
}

#undef F

TEST(ReviewedReturn, EveryFigureOfTheSummaryBracketsCreditsAndPayments) {
    for (const WholeReturn& c : kReturns) {
        SCOPED_TRACE(c.what);
        Review r(c.year, c.today);
        r.p().FirstNameM = "רות";
        r.p().LastNameM = "כהן";
        c.fill(r);
        r.compute();

        Pages want;
        want.main.RibitDate = want.main.ItraDate = c.today;
        c.want(want);
        EXPECT_EQ(r.caption, "ג.ט.ק. " + std::to_string(c.year) + " - רות כהן - " + c.title);
        expectMain(r.out.Main(), want.main);
        expectHishuv(r.out.Hishuv(), want.hishuv);
        expectZikuim(r.out.Zikuim(), want.zikuim);
        expectTashlumim(r.out.Tashlumim(), want.tashlumim);
    }
}

// The joint return above: the second lap takes the insurance of each spouse
// and the wife's study fund as the first lap allowed them, shows them on the
// registered spouse's side of page 3 and sets them off with the rest, so page
// 3's allowed total is what page 1 shows as set off.
TEST(ReviewedReturn, JointReturnSecondLapSetsOffEveryAllowedDeduction) {
    const WholeReturn& joint = kReturns[3];
    Review r(joint.year, joint.today);
    joint.fill(r);
    r.compute();
    const auto& n = r.out.Nikuim();
    EXPECT_EQ(n.N112S, 2500);
    EXPECT_EQ(n.N112H, 3000);  // his 2,500 and her 500, each from the first lap
    EXPECT_EQ(n.N113S, 500);
    EXPECT_EQ(n.N113H, 0);
    EXPECT_EQ(n.N136H, 1000);  // her study fund
    EXPECT_EQ(n.N137S, 2000);
    EXPECT_EQ(n.N137H, 0);
    EXPECT_EQ(n.N030H, 6240);
    EXPECT_EQ(n.TTLM1, 10240);  // 3,000 + 1,000 + 6,240, all set off
    EXPECT_EQ(n.TTLM3, 10240);
    EXPECT_EQ(n.TTLM2, 0);
    EXPECT_EQ(n.TTLF1, 0);
    EXPECT_EQ(r.out.Main().NikuimM, 10240);
    // The typed figures are back on the input pages.
    EXPECT_EQ(r.n().N112, 2500);
    EXPECT_EQ(r.n().N206, 0);
    EXPECT_EQ(r.y().N150, 160000);
}

// A what-if for a change of tax that no business income reaches exactly (the
// couple's tax due jumps from 17,261 to 30,114 where the joint rent moves from
// the wife, over 60, to the husband): the income found is 999999999 and the
// difference is worked from it as from any answer.
TEST(ReviewedWhatIf, ADifferenceIsGivenAlsoWhenNoIncomeIsFound) {
    Review r(2019, DateSerial(2019, 12, 31));
    r.p().isNasuy = true;
    r.p().BirthDateF = DateSerial(1950, 5, 5);
    r.nk().N020 = true;
    r.y().N150 = 100000;
    r.y().N172 = 50000;
    r.y().N301 = 20000;
    r.y().N059 = 100000;
    r.compute();
    const int32_t typedDue = r.out.Main().MasMagiaM + r.out.Main().MasMagiaF;
    r.calc.SimSum = 20000 - typedDue;
    r.calc.SimItra();
    EXPECT_EQ(r.calc.SimResult, mdlCalc::SimOutcome::NotFound);
    EXPECT_FALSE(r.calc.SimFailed);
    EXPECT_EQ(r.calc.SimSum, 999999999);
    EXPECT_EQ(r.calc.SimBefore, 100000);
    EXPECT_EQ(r.calc.SimHefresh, 999999999 - 100000);
}

}  // namespace
}  // namespace annual::reviewtest
