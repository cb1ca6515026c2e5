// The attachment to form 7002 on the recording printer: its figures, its
// variants and its page breaks, and what a failure leaves.
#include <algorithm>
#include <cmath>

#include "betterment/calc/ShevOutput.h"
#include "lib/PageTable.h"

#include "platform/print/qt_printer.h"
#include "tests/betterment_calc/deals_1993.h"
#include "tests/betterment_nispah/fixture.h"
#include "tests/support/page_flow.h"
#include "tests/support/qt_app.h"

namespace nispahtest {
namespace {

const char* const k121 = "12. נתוני עזר: 12.1. מספר הימים שעברו מיום הרכישה ועד לתאריך 6.11.2001";
const char* const k122 = "12.2. מספר הימים שעברו מ 7.11.2001 ועד ל 31.12.2011";
const char* const k123 = "12.3. מספר הימים שעברו מיום הרכישה ועד ליום המכירה";
const char* const k124 = "12.4. היחס שבין סעיף 12.1 לסעיף 12.3";
const char* const k125 = "12.5. היחס שבין סעיף 12.2 לסעיף 12.3";
const char* const k13 = "13. שבח ריאלי עד יום התחילה ";
const char* const k14 = "14. שבח ריאלי לאחר יום התחילה ועד למועד השינוי ";
const char* const k14a = "14א. יתרת השבח הריאלי לאחר מועד השינוי ";

TEST_F(Attachment, StartDayHelpFiguresSplitTheRealGainByFullRatios) {
    Deal d(D(1, 1, 2000), 500000, D(1, 1, 2015), 1500000);
    d.afterCalc = [&] { d.out.OP25.P3_Rikuz.P3_REALI_B1[1] = 1000000; };
    ASSERT_TRUE(print(d));
    EXPECT_EQ(at(k121, 71), "676");
    EXPECT_EQ(at(k122, 71), "3,707");
    EXPECT_EQ(at(k123, 71), "5,479");
    EXPECT_EQ(at(k124, 71), "0.12");
    EXPECT_EQ(at(k125, 71), "0.68");
    EXPECT_EQ(at(k13, 71), "123,380");
    EXPECT_EQ(at(k14, 71), "676,583");
    EXPECT_EQ(at(k14a, 71), "200,037");
    EXPECT_EQ(at("11. שבח ריאלי ", 71), "1,000,000");
    // The later help rows stand under the text after "12. נתוני עזר: ".
    EXPECT_EQ(one(k122).col, 7 + 15);
    EXPECT_EQ(one(k121).col, 7);
    EXPECT_EQ(rec().endDocs, 1);
    EXPECT_TRUE(msgs_->shown().empty());
}

TEST_F(Attachment, LinearSplitDaysAroundTheStartDayAndTheChangeDate) {
    struct Case {
        Date buy, sale;
        int32_t before, toChange, after, total;
    } cases[] = {
        {D(1, 1, 2000), D(1, 1, 2015), 676, 3707, 1096, 5479},
        {D(1, 1, 2000), D(1, 6, 2001), 517, 0, 0, 517},        // sale before the start day
        {D(1, 6, 2012), D(1, 6, 2015), 0, 0, 1095, 1095},      // purchase after the change date
        {D(7, 11, 2001), D(1, 1, 2012), 0, 3707, 0, 3707},     // purchase on the start day
        {D(1, 1, 1930), D(1, 1, 2025), 26243, 3707, 4749, 34699},  // more days than 16 bits hold
    };
    for (const Case& c : cases) {
        const LinearDays d = LinearSplitDays(c.buy, c.sale);
        EXPECT_EQ(d.before, c.before) << plat::isoDate(c.buy);
        EXPECT_EQ(d.toChange, c.toChange) << plat::isoDate(c.buy);
        EXPECT_EQ(d.after, c.after) << plat::isoDate(c.buy);
        EXPECT_EQ(d.total, c.total) << plat::isoDate(c.buy);
    }
}

TEST_F(Attachment, SaleBeforeTheStartDayPutsTheWholeRealGainInItem13) {
    Deal d(D(1, 1, 2000), 500000, D(1, 6, 2001), 800000);
    d.afterCalc = [&] { d.out.OP25.P3_Rikuz.P3_REALI_B1[1] = -1000; };
    ASSERT_TRUE(print(d));
    EXPECT_EQ(at(k122, 71), "0");
    EXPECT_EQ(at(k124, 71), "1.00");
    EXPECT_EQ(at(k125, 71), "0.00");
    EXPECT_EQ(at(k13, 71), "1,000-");
    EXPECT_EQ(at(k14, 71), "0");
    EXPECT_EQ(at(k14a, 71), "0");
}

TEST_F(Attachment, TransitionDayVariantRatioCodeAndDealItems) {
    Deal d(D(1, 1, 2005), 500000, D(1, 6, 2016), 1500000);
    d.s2.S2_HS2014 = true;
    d.afterCalc = [&] {
        d.out.OP3.P3_HS2014_PaturDays[1] = 3000;
        d.out.OP3.P3_HS2014_Days[1] = 4000;
        d.out.OP3.P3_HS2014_Patur_Reali = 300000;
        d.out.OP3.P3_HS2014_Hayav_Reali = 100000;
    };
    ASSERT_TRUE(print(d));
    EXPECT_EQ(at("12.3. היחס שבין סעיף 12.1 לסעיף 12.2", 71), "0.75000");
    EXPECT_EQ(at("12. נתוני עזר: 12.1. מספר הימים שעברו מיום הרכישה ועד לתאריך 1.1.2014", 71), "3,000");
    EXPECT_EQ(at("13. שבח ריאלי עד יום המעבר ", 71), "300,000");
    EXPECT_EQ(at("14. יתרת השבח הריאלי לאחר יום המעבר ", 71), "100,000");
    EXPECT_TRUE(all(k13).empty());
    // The form code ends at column 90 on the first row of the second-pass page,
    // beside the caption that starts it.
    const auto code = one("חדש א2990");
    EXPECT_EQ(code.col, 90 - 9);
    EXPECT_EQ(code.row, 2);
    EXPECT_EQ(one("המשך חישוב השבח").row, 2);
    EXPECT_EQ(code.page, one("המשך חישוב השבח").page);
    EXPECT_TRUE(all("חדש 2990").empty());
    // The two extra title lines, and layout B of section ג.
    one("במכירת דירת מגורים מזכה חייבת בלינאריות חדשה");
    EXPECT_EQ(rowOf("18. שיעור המס"), (std::map<double, std::string>{
                                          {7, "18. שיעור המס"}, {31, "פטור"}, {51, "25%"}, {71, "10%"}}));
    EXPECT_EQ(rowOf("15. סכום הפסד עסקי").count(31), 0u);
}

// The caption of an adjusted column, the words and the fraction of indexes,
// keeps its place and stays in its cell of 13 columns: in 6 points where it
// fits, else smaller.
TEST_F(Attachment, AdjustedColumnCaptionsStayInTheirCells) {
    // Measured as on paper: the formulas are set in the smallest print that still fits their cells.
    testsupport::ensureApp();
    const auto [w, h] = plat::print::pdfPageCells();
    Deal d;
    ASSERT_TRUE(print(d, h, plat::print::paperTextWidth, w));
    RecordingSurface measure(std::make_shared<Recording>(), w, h, plat::print::paperTextWidth);
    const auto right = [&](const RecordedText& t) {
        measure.setFontSize(t.size);
        return t.col + measure.textWidth(t.text);
    };
    const auto words = all("סכום בש\"ח X ");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].col, 64.5);
    EXPECT_EQ(words[1].col, 77.5);
    const auto sale = one("מדד יום מכירה");
    EXPECT_LE(sale.size, 6);
    EXPECT_EQ(sale.size, words[0].size);
    // Item 1's column head reads the same in 10 points.
    const auto heads = all("מדד 31.12.93");
    const auto y93 = *std::find_if(heads.begin(), heads.end(), [](const RecordedText& t) { return t.size < 10; });
    EXPECT_EQ(y93.size, words[0].size);
    EXPECT_LE(right(sale), 77);
    EXPECT_LE(right(y93), 90);
    EXPECT_DOUBLE_EQ(sale.col, right(words[0]));
}

TEST_F(Attachment, FirstPageSellerLandAndSale) {
    struct Case {
        std::string name, id, gush;
        double rate;
        Date sale;
        std::string seller, landEnd, madad93;
    } cases[] = {
        {"   ", "", "", 100, D(1, 1, 2010),
         "אני, שם: ________________, ת.ז.: ___________, כתובת:______________________________________,",
         ", בגוש ____, חלקה ____, תת חלקה ____, החלק הנמכר 100.000%", "15,924,861.0"},
        {" כהן ", "123456782", "6666", 0, D(1, 1, 2012),
         "אני, שם:  כהן , ת.ז.: 123456782, כתובת:______________________________________,",
         ", בגוש 6666, חלקה ____, תת חלקה ____, החלק הנמכר 0.000%", "15,805,360.2"},
    };
    for (const Case& c : cases) {
        Deal d(D(1, 1, 2000), 500000, c.sale, 1500000);
        d.s2.S2_S_NAME = c.name;
        d.s2.S2_S_ID = c.id;
        d.s2.S2_GUSH = c.gush;
        d.s2.S2_S_RATE = c.rate;
        ASSERT_TRUE(print(d));
        const auto seller = one(c.seller);
        EXPECT_EQ(seller.col, 5);
        // The land's line follows the mark "(1)" in 6 points; what does not
        // fit before the margin goes on from column 5 on the next row.
        const auto intro = one("בקשר למכירת זכות במקרקעין/פעולה באיגוד");
        const auto land = rowOf("בקשר למכירת זכות במקרקעין/פעולה באיגוד");
        ASSERT_EQ(land.count(5 + 38 + 0.6 * 3), 1u);
        std::string landText = land.at(5 + 38 + 0.6 * 3);
        for (const auto& t : rec().texts)
            if (t.page == intro.page && t.row == intro.row + 1 && t.col == 5) landText += " " + t.text;
        EXPECT_EQ(landText, c.landEnd);
        EXPECT_EQ(at("1. פרטי המכירה", 78), c.madad93);
        EXPECT_EQ(at("1. פרטי המכירה", 35), "1,500,000.00");
        EXPECT_TRUE(all("במכירת דירת מגורים מזכה חייבת בלינאריות חדשה").empty());
        EXPECT_EQ(one("חדש 2990").col, 90 - 8);
    }
}

// A sale whose known index the tables hold as not published yet: the filed
// attachment names the month taken in its place under its titles, as the
// result pages do, line under line inside the page; a sale whose index is
// published, computed next on the same tables, says nothing.
class AttachmentOverTheShippedTables : public Attachment {
protected:
    void SetUp() override {
        const char* family = std::getenv("VARNEL_TEST_DATA");
        if (!family || !*family) GTEST_SKIP() << "VARNEL_TEST_DATA is not set";
        Attachment::SetUp();
        lib::mdlMadad::SetSharedFolder(family);
    }
    void TearDown() override {
        lib::mdlMadad::SetSharedFolder("..");
        Attachment::TearDown();
    }
};

TEST_F(AttachmentOverTheShippedTables, NamesTheIndexTakenInPlaceOfOneNotPublished) {
    const struct {
        Date sale;
        const char* notice;
    } cases[] = {
        {D(1, 2, 2027),
         "המדד של 12/2026 טרם פורסם בטבלאות המס: החישוב נעשה לפי המדד של 05/2026, האחרון שפורסם לפניו."},
        {D(1, 2, 2026), ""},
    };
    LibTaxTables tables;
    for (const auto& c : cases) {
        SCOPED_TRACE(plat::format(c.sale, "dd/mm/yyyy"));
        Deal d(D(1, 1, 2015), 1000000, c.sale, 3000000);
        ShevOutput out;
        out.setDeal(d.s2, d.s3, d.s4);
        out.setTables(&tables);
        out.today = [] { return D(1, 6, 2027); };
        surface_ = std::make_unique<RecordingSurface>(std::make_shared<Recording>());
        prn_ = std::make_unique<clsPrint>(*surface_, d.s2.S2_ISKA_NAME);
        ASSERT_TRUE(DoPrintNispah(*prn_, NispahSource{d.s2, d.s4, out.results(), out.state(), [&] { out.CalcIska(); }}))
            << (msgs_->shown().empty() ? "" : msgs_->last().text);
        // The bold lines at the left margin of the first page, between the
        // titles and the seller's line.
        const RecordedText title = one("נספח לטופס 7002 - הצהרה על מכירת זכות במקרקעין בהתאם לסעיף 73 לחוק מס שבח "
                                       "מקרקעין, התשכ\"ג - 1963");
        const auto seller = std::find_if(rec().texts.begin(), rec().texts.end(),
                                         [](const RecordedText& t) { return t.text.starts_with("אני, שם: "); });
        ASSERT_NE(seller, rec().texts.end());
        surface_->setFontSize(10);
        surface_->setBold(true);
        std::string notice;
        int lines = 0;
        for (const RecordedText& t : rec().texts)
            if (t.page == 1 && t.bold && t.col == 5 && t.row > title.row && t.row < seller->row) {
                notice += (notice.empty() ? "" : " ") + t.text;
                ++lines;
                EXPECT_LE(t.col + surface_->textWidth(t.text), RecordingSurface::kDefaultWidth - 5) << t.text;
            }
        EXPECT_EQ(notice, c.notice);
        if (*c.notice) { EXPECT_GT(lines, 1); }  // wrapped, not run off the page
    }
}

TEST_F(Attachment, TaxPayableWithExpropriationCreditsAndCeiling) {
    struct Case {
        bool hafkaa;
        double zikuy, tikraRate;
        std::string i22, i23, i24, i25;
    } cases[] = {
        {true, 0, 0, "12,345-", "0", "87,655", "<none>"},
        {false, -1000, 0.2, "0", "1,000-", "99,000", "49,000"},
    };
    for (const Case& c : cases) {
        Deal d;
        d.s2.S2_S_HAFKAA = c.hafkaa;
        d.s2.S2_HORAAT_SHAA_2011 = true;
        d.afterCalc = [&] {
            d.out.OP1.P1_MAS_1 = 100000;
            d.out.OP1.P1_MAS_4 = 12345;
            d.out.OP1.P1_ZIKUY = c.zikuy;
            d.out.OP1.P1_TIKRA_MAS = 50000;
            d.st.TikraRate = c.tikraRate;
        };
        ASSERT_TRUE(print(d));
        EXPECT_EQ(at("21. סה\"כ מס השבח", 71), "100,000");
        EXPECT_EQ(at("22. זיכוי הפקעה", 71), c.i22);
        EXPECT_EQ(at("23. זיכויים לפי אישור פ\"ש", 71), c.i23);
        EXPECT_EQ(at("24. יתרת המס לתשלום", 71), c.i24);
        EXPECT_EQ(at("25. תקרת המס ע\"פ סעיף 48א(ד)", 71), c.i25);
        const std::string last = "26. המס לתשלום לאחר פטור ע\"פ הוראת שעה 2011/12/13";
        const auto r = rowOf(last);
        EXPECT_EQ(r.at(71), "12,345");
        const auto amount = std::find_if(rec().texts.begin(), rec().texts.end(),
                                         [](const RecordedText& t) { return t.col == 71 && t.text == "12,345"; });
        EXPECT_TRUE(amount->bold);
        EXPECT_FALSE(rec().find(c.i24).front().bold);
        // The formula starts one column after the long caption.
        const auto formula = one("(הנמוך מבין סעיף 24 וסעיף 25)");
        EXPECT_DOUBLE_EQ(formula.col, 7 + 1 + static_cast<double>(lib::row1::charCount(last)));
        EXPECT_EQ(formula.size, 8);
        // The signature row stands on the lowest row of its page.
        EXPECT_EQ(one("תאריך _____/___/___").row, 61);
    }
}

TEST_F(Attachment, LossSplitKeepsTheCapitalLossWhenBothAreMarked) {
    ShevResults out;
    out.OP3.P3_HEFSED_HAYAV = 1;
    out.OP3.P3_HEFSED_INFLA = 2;
    out.OP3.P3_HEFSED_REALI = 3;
    out.OP1.P1_HEFSED = 6;
    out.OP1.P1_MAS_4 = 12000;
    IS2Data s2;
    IS4Data s4;
    s4.S4_HEFSED_RI = true;
    EXPECT_EQ(NispahPreamble(s2, s4, out).LossSplit, (std::array<double, 8>{1, 2, 3, 6, 0, 0, 0, 0}));
    s4.S4_HEFSED_H = true;
    EXPECT_EQ(NispahPreamble(s2, s4, out).LossSplit, (std::array<double, 8>{0, 0, 0, 0, 1, 2, 3, 6}));
    EXPECT_EQ(NispahPreamble(s2, s4, out).HafkaaCredit, 0);
    s2.S2_S_HAFKAA = true;
    EXPECT_EQ(NispahPreamble(s2, s4, out).HafkaaCredit, -12000);
}

TEST_F(Attachment, SectionCSharesTheLossOverThePeriodsAndRatesItem18) {
    struct Case {
        bool prisa, yehida;
        std::string rate;
    } cases[] = {{false, false, "47%"}, {false, true, "47% (מס שולי)"}, {true, true, "פריסה - ראה טבלה ר\"ב"}};
    for (const Case& c : cases) {
        Deal d;
        d.s4.S4_HEFSED_R = true;
        d.s2.S2_PRISA = c.prisa;
        d.s2.S2_YEHIDA = c.yehida;
        d.afterCalc = [&] {
            auto& z = d.out.OP25.P3_Rikuz;
            z.P3_REALI_NET = {{100000, 0, 0}};
            z.P3_REALI_011107 = {{200000, 0, 0}};
            z.P3_REALI_120101 = {{100000, 0, 0}};
            z.P3_INFLA_B2_HAY = {{0, 0, 0}};
            d.out.OP3.P3_HEFSED_REALI = 40000;
            d.out.OP3.P3_HEFSED_HAYAV = 0;
            d.out.OP3.P3_RATE_011107 = 20;
            d.out.OP3.P3_RATE_120101 = 25;
            d.out.OP1.P1_HANAHA_RATE = 0;
            d.st.ShiurShuli = 46.6;
        };
        ASSERT_TRUE(print(d));
        const auto amounts = rowOf("15. סכום הפסד עסקי");
        EXPECT_EQ(amounts.at(31), "10,000-");
        EXPECT_EQ(amounts.at(46), "20,000-");
        EXPECT_EQ(amounts.at(61), "10,000-");
        EXPECT_EQ(amounts.at(76), "0");
        EXPECT_EQ(at("16. סכום הפסד הון", 46), "0");
        EXPECT_EQ(at("17. יתרה לאחר קיזוז הפסד", 46), "200,000");
        EXPECT_EQ(at("18. שיעור המס", 31), c.rate);
        EXPECT_EQ(at("18. שיעור המס", 46), "20.0%");
        EXPECT_EQ(at("18. שיעור המס", 76), "10%");
        EXPECT_EQ(at("19. הנחה לרכישה בתקופה קובעת", 61), "0%");
        // The amount row (before the set-off) adds the period's loss back.
        const auto head = one("(סעיף 14)");
        std::map<double, std::string> amountRow;
        for (const auto& t : rec().texts)
            if (t.page == head.page && std::abs(t.row - (head.row + 1)) < 1e-6) amountRow[t.col] = t.text;
        EXPECT_EQ(amountRow.at(46), "220,000");
        EXPECT_EQ(all("פריסה - ראה טבלה ר\"ב").empty(), !c.prisa);
        EXPECT_EQ(all("חישוב לפי פריסה").empty(), !c.prisa);
    }
}

TEST_F(Attachment, SpreadPageYearsOldestFirstAndWholePercentRates) {
    struct Case {
        int16_t years;
        std::array<int16_t, 3> slot;
        std::vector<std::string> rows;
    } cases[] = {
        {4, {2004, 2003, 2002}, {"2002", "2003", "2004"}},
        {2, {2004, 0, 0}, {"0", "0", "2004"}},
    };
    for (const Case& c : cases) {
        Deal d(D(1, 1, 2001), 500000, D(1, 6, 2005), 900000);
        d.s2.S2_PRISA = true;
        d.afterCalc = [&] {
            auto& p3 = d.out.OP3;
            p3.P3_PRISA_YEARS = c.years;
            for (int k = 1; k <= 3; ++k) {
                p3.P3_P_YEAR[k] = c.slot[static_cast<size_t>(k - 1)];
                p3.P3_P_HEFRESH[k] = c.slot[static_cast<size_t>(k - 1)] ? 1234.5 : 0;
                p3.P3_PRISA_SUM[k] = p3.P3_P_MAS[k] = p3.P3_P_SUM_TTL[k] = p3.P3_P_MAS_TTL[k] = 0;
            }
            p3.P3_P_HEFRESH_TTL = 1;
            p3.P3_CURRENT_MAS = 2;
            d.st.MasPrisaTTL = 3;
            d.st.MasLeloPrisa = 4;
            p3.P3_PRISA_ANUAL = 62500;
            d.st.ShevahPrisa = 250000;
            d.st.ShiurShuliPrisa = 46.6;
            d.st.ShiurShuli = 47;
        };
        ASSERT_TRUE(print(d));
        const auto title = one("חישוב לפי פריסה");
        EXPECT_EQ(title.page, rec().pages());
        EXPECT_EQ(title.row, 2);
        std::vector<std::string> years;
        for (const auto& t : rec().texts)
            if (t.page == title.page && t.col == 10 && !t.bold && t.text.find_first_not_of("0123456789") == std::string::npos)
                years.push_back(t.text);
        EXPECT_EQ(years, c.rows);
        EXPECT_EQ(at("(1) השבח הריאלי", 50), "250,000.00 ש\"ח");
        EXPECT_EQ(at("(3) חלק השבח הריאלי לשנה (סעיף 1/2)", 50), "62,500.00 ש\"ח");
        one("(2) תקופת הפריסה " + std::to_string(c.years) + " שנים");
        one("(11) סכום המס בפריסה בגין השנה שבה נבע הרווח (לפי שיעור שולי של 47%)");
        one("ב. חישוב ללא פריסה ליחיד/לחבר בני אדם (לפי שיעור שולי של 47%)");
        EXPECT_EQ(std::count_if(rec().texts.begin(), rec().texts.end(),
                                [&](const RecordedText& t) { return t.page == title.page && t.text == "0.00"; }),
                  c.years == 2 ? 14 : 12);
        EXPECT_TRUE(one("(10) סה\"כ הפרשי מסים").bold);
        EXPECT_EQ(rec().endDocs, 1);
    }
}

TEST_F(Attachment, SectionDMovesToANewPageOnlyWith16RowsOrFewerLeft) {
    Deal d;
    ASSERT_TRUE(print(d));
    const auto first = one("ד. המס לתשלום");
    ASSERT_EQ(first.page, 2);
    const double endOfC = first.row;  // the row section ג left
    for (auto [left, page, row] : {std::tuple{16.5, 2, endOfC}, {16.0, 3, 2.0}}) {
        ASSERT_TRUE(print(d, endOfC + left));
        const auto title = one("ד. המס לתשלום");
        EXPECT_EQ(title.page, page) << left;
        EXPECT_EQ(title.row, row) << left;
        EXPECT_EQ(one("ג. סכום המס").page, 2) << left;
    }
}

// Every rule runs downwards on its page, and no text but the page number
// stands below the foot margin.
void expectPagesKeptWhole(const Recording& r, double height) {
    for (const auto& l : r.lines) EXPECT_LE(l.y1, l.y2 + 1e-9) << "page " << l.page;
    for (const auto& t : r.texts)
        if (t.text.rfind("- ", 0) != 0) {
            EXPECT_LE(t.row, height - 5 + 1e-6) << t.text;
        }
}

TEST_F(Attachment, LongTableGoesOnWithItsHeadsAndCutsLongTexts) {
    Deal d;
    for (int k = 1; k <= 30; ++k) {
        auto n = std::make_shared<Nikuy>();
        n->Text = "ניכוי מספר " + std::to_string(k) + " עם תיאור ארוך מאוד מאוד";
        n->Sum = 1000;
        n->NDate = D(1, 1, 2001);
        d.s3.S3_NIKUIM.S3_N(k, n);
    }
    ASSERT_TRUE(print(d));
    EXPECT_EQ(all("חישוב יתרת שווי רכישה").size(), 2u);
    EXPECT_EQ(all("אג.שקלים חדשים").size(), 2u);
    const auto row1 = one("ניכוי מספר 1 עם תיאור ארוך ");  // its first 27 characters
    EXPECT_DOUBLE_EQ(row1.col, 7 + 3);
    EXPECT_FALSE(row1.bold);
    EXPECT_EQ(one("ניכוי מספר 30 עם תיאור ארוך").page, 2);
    expectPagesKeptWhole(rec(), RecordingSurface::kDefaultHeight);
}

// A deal of three purchases (1990, 2003 and 2008 at 40, 30 and 30 %) sold in
// 2015: the attachment's longest form.
Deal threePurchases() {
    Deal d(D(1, 1, 1990), 200000, D(1, 6, 2015), 1500000);
    d.s2.S2_B1_RATE = 40;
    d.s2.S2_B2_RATE = 30;
    d.s2.S2_B2_DATE = D(1, 1, 2003);
    d.s2.S2_B2_SUM = 150000;
    d.s2.S2_B3_RATE = 30;
    d.s2.S2_B3_DATE = D(1, 1, 2008);
    d.s2.S2_B3_SUM = 150000;
    return d;
}

TEST_F(Attachment, BoxesCutByAPageAreClosedAndOpenedAgain) {
    Deal d = threePurchases();
    for (double height : {40.0, 47.0, 55.0, 66.0}) {
        ASSERT_TRUE(print(d, height)) << height;
        expectPagesKeptWhole(rec(), height);
        EXPECT_EQ(all("ב. חישוב השבח").size(), 3u);
        one("המשך חישוב השבח רכישה 3");
        one("5. יתרת שווי רכישה 2");
    }
}

// An item that adds up or takes off items above it (11: 8 less 9; 14א: 11
// less 13 and 14; 14 of the 2014 amendment: 11 less 13) never opens a page
// with all of them on the page before, wherever the page ends: a deal of
// three purchases on every page height from 40 to 80 rows.
TEST_F(Attachment, AnItemFiguredFromItemsAboveItStandsOnTheirPage) {
    for (const bool amendment : {false, true}) {
        Deal d = threePurchases();
        d.s2.S2_HS2014 = d.s2.S2_HS2014_YEHIDA = amendment;
        std::string apart;
        for (int tenths = 400; tenths <= 800; ++tenths) {
            const double height = tenths / 10.0;
            ASSERT_TRUE(print(d, height)) << height;
            const auto rows = testsupport::printedRows(rec());
            for (int page = 2; page <= rec().pages(); ++page)
                if (const auto item = testsupport::itemClosingApart(rec(), rows, page))
                    apart += "  " + std::to_string(height) + " rows, page " + std::to_string(page) + ": " +
                             item->item->texts.front()->text + "\n";
        }
        EXPECT_EQ(apart, "") << (amendment ? "2014 amendment" : "start-day variant");
    }
}

// ---- failures ------------------------------------------------------------------

// A printer that fails at its n-th text.
class FailingSurface : public RecordingSurface {
public:
    explicit FailingSurface(int failAt) : failAt_(failAt) {}
    void printText(double col, double row, std::string_view text) override {
        if (++count_ == failAt_) plat::raise(plat::print::kPrinterError, "אין נייר במדפסת");
        RecordingSurface::printText(col, row, text);
    }

private:
    int failAt_;
    int count_ = 0;
};

TEST_F(Attachment, APrinterFaultHalfWayAbortsTheJobWithTheMissingPrinterMessage) {
    Deal d;
    FailingSurface s(60);
    clsPrint prn(s, "x");
    EXPECT_FALSE(DoPrintNispah(prn, d.source()));
    EXPECT_EQ(s.recording().endDocs, 0);
    EXPECT_EQ(s.recording().killDocs, 1);
    ASSERT_EQ(msgs_->shown().size(), 1u);
    EXPECT_EQ(msgs_->last().title, "שגיאת הדפסה");
    EXPECT_EQ(msgs_->last().text.rfind("לא נמצאה מדפסת,\nוודא שהמדפסת מחוברת ויש נייר להדפסה\nהודעת שגיאה: ", 0),
              0u);
    EXPECT_NE(msgs_->last().text.find("אין נייר במדפסת"), std::string::npos);
}

TEST_F(Attachment, OtherFaultsAndRefusalsShowTheirOwnMessage) {
    {  // a purchase on the sale day of 1 January 2014: no days to divide by
        Deal d(D(1, 1, 2005), 500000, D(1, 6, 2016), 1500000);
        d.s2.S2_HS2014 = true;
        d.afterCalc = [&] { d.out.OP3.P3_HS2014_Days[1] = 0; };
        EXPECT_FALSE(print(d));
        EXPECT_EQ(rec().killDocs, 1);
        EXPECT_EQ(rec().endDocs, 0);
        ASSERT_EQ(msgs_->shown().size(), 1u);
        EXPECT_EQ(msgs_->last().text.find("לא נמצאה מדפסת"), std::string::npos);
        EXPECT_EQ(msgs_->last().text.rfind("שגיאה בהדפסת הנספח:", 0), 0u);
    }
    msgs_->clear();
    {  // the computation refuses: nothing is printed
        Deal d;
        d.afterCalc = [] { throw CalcRefused("חסר מדד לחודש 01/2015"); };
        EXPECT_FALSE(print(d));
        EXPECT_TRUE(rec().texts.empty());
        ASSERT_EQ(msgs_->shown().size(), 1u);
        EXPECT_EQ(msgs_->last().text, "חסר מדד לחודש 01/2015");
    }
}

TEST_F(Attachment, NoPrinterShowsTheLetterheadsMessageOnly) {
    plat::print::RecordingJobs jobs;
    jobs.failOpening("no printer installed");
    Deal d;
    clsPrint prn(d.s2.S2_ISKA_NAME);
    EXPECT_FALSE(DoPrintNispah(prn, d.source()));
    ASSERT_EQ(msgs_->shown().size(), 1u);
    EXPECT_EQ(msgs_->last().text.rfind("לא נמצאה מדפסת,", 0), 0u);
}

// Deals worked by hand over the shipped tables (tests/betterment_calc/
// hand_worked_test.cpp gives the working): the 12/93 column of the rows dated
// after 1993, item 6.2 (the balance adjusted to 31/12/1993) and item 10 (the
// taxable inflationary amount, item 6.2 less item 5 for a purchase of a deal
// split at 1993, else 0) of each purchase, in whole shekels.
TEST_F(AttachmentOverTheShippedTables, The1993AdjustmentOfEveryRowAndItsItems) {
    using namespace betterment::testing::deals1993;
    const char* const k10 = "10. סכום אינפלציוני חייב ";
    const char* const k62 = "(סעיף 2 ועוד 3 פחות 4)";  // on the row of items 5, 6.1 and 6.2
    struct Row {
        const char* text;  // a text of the row; the n-th row of that text
        size_t nth;
        const char* at93;
    };
    const struct Case {
        const char* what;
        betterment::testing::Deal (*deal)();
        std::vector<Row> rows;
    } cases[] = {
        // Purchase 2 of 2000 and its depreciation: 300,000 - 60,000, no
        // inflation before 1994 (6.2 printed 263,046 and item 10 23,046).
        {"two purchases, 1990 and 2000, a depreciation of 60,000 on the second",
         twoPurchasesDepreciationOnTheSecond,
         {{"4. פחת:", 1, "60,000-"},
          {k62, 0, "169,454"},
          {k62, 1, "240,000"},
          {k10, 0, "69,454"},
          {k10, 1, "0"}}},
        // The building of 1996 keeps its 400,000 (printed 312,181 carried back,
        // and item 6.2 481,634 below the nominal 500,000, item 10 0).
        {"a purchase of 1990 and a building of 1995 - 1997", buildingAfter1993,
         {{"בנין קרקע פנויה", 0, "400,000"}, {k62, 0, "569,454"}, {k10, 0, "69,454"}}},
        // Item 6.2 is the nominal balance (printed 536,870 above it while item
        // 10 printed 0).
        {"a purchase of 1999 with a depreciation of 100,000", purchaseOf1999WithDepreciation,
         {{"4. פחת:", 0, "100,000-"}, {k62, 0, "500,000"}, {k10, 0, "0"}}},
        // Before 1994 the depreciation is carried as before.
        {"a purchase of 1990 with its depreciation", purchaseOf1990WithDepreciation,
         {{"4. פחת:", 0, "101,672-"}, {k62, 0, "406,689"}, {k10, 0, "166,689"}}},
    };
    LibTaxTables tables;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        betterment::testing::Deal d = c.deal();
        d.s2.S2_ISKA_NAME = "דירה";
        surface_ = std::make_unique<RecordingSurface>(std::make_shared<Recording>());
        prn_ = std::make_unique<clsPrint>(*surface_, d.s2.S2_ISKA_NAME);
        prn_->setClock([] { return D(15, 3, 2024); });
        ASSERT_TRUE(DoPrintNispah(*prn_, NispahSource{d.s2, d.s4, d.out, d.st, [&] { d.compute(&tables); }}))
            << (msgs_->shown().empty() ? "" : msgs_->last().text);
        for (const Row& r : c.rows) {
            // Item 10 stands in the amounts' column, every other figure in the 12/93 column.
            EXPECT_EQ(at(r.text, r.text == k10 ? 71 : 78, r.nth), r.at93) << r.text << " " << r.nth;
        }
    }
}

}  // namespace
}  // namespace nispahtest
