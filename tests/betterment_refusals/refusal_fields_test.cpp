// Every refusal of the betterment-tax computation whose words name a box of
// the deal carries that box's field, so that the window can show its page,
// tab and row and enter it: a figure the tables lack for the date of any row
// (the sale, each purchase, the building, the property tax, a deduction, the
// depreciation, the additional deduction), a rate or limit of the sale's year,
// the asset value, a purchase not before the sale. The field is one the list
// of the deal's boxes knows, on the page the words name it by.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "betterment/deal/pages/DealBoxes.h"
#include "tests/betterment_calc/fixture.h"

namespace {

using namespace betterment;
using namespace betterment::testing;

// Tables in memory that lack what a case makes them lack.
struct LackingTables : FakeTables {
    // Asked with the month coded as year*100+month; by default nothing is missing. A case swaps in
    // a predicate that picks one month, or in the depreciation case a whole year, to go missing.
    std::function<bool(int yyyymm)> noIndex = [](int) { return false; };
    // Returned as the tables' last index month. The case that sets 201005 puts the sale's month,
    // 201006, one month past it.
    int32_t lastMonth = 0;
    bool noCompany = false, noRates = false, noLimits = false;

    Figure<double> Index(Date d) override {
        Figure<double> f = FakeTables::Index(d);
        // The picked month's figure is replaced by a zero value with a missing mark naming the
        // table and the month. For a sale on 01/06/2010 the code checked is 2010*100+6 = 201006.
        if (noIndex(plat::Year(d) * 100 + plat::Month(d))) f = {0, MissingFigure{"Madad", "Basis51", monthText(d)}};
        return f;
    }
    int32_t LastIndexMonth() override { return lastMonth; }
    Figure<double> CompanyRate(int y) override {
        // The fake's value is kept and only the missing mark is added, for the asked year. The
        // refusal therefore has to come from the mark, since the rate itself is still present.
        Figure<double> f = FakeTables::CompanyRate(y);
        if (noCompany) f.missing = MissingFigure{"mas_company", "mas", std::to_string(y)};
        return f;
    }
    Figure<lib::OneBased<double, 6>> RatesSingle(int y, bool old) override {
        auto f = FakeTables::RatesSingle(y, old);
        if (noRates) f.missing = MissingFigure{"rate_single_not_old", "rate_a", std::to_string(y)};
        return f;
    }
    // Limits are asked by date, so the missing mark names the date's year, as the rate figures
    // above name theirs.
    Figure<lib::OneBased<int32_t, 6>> LimitsSingle(Date d, bool old) override {
        auto f = FakeTables::LimitsSingle(d, old);
        if (noLimits) f.missing = MissingFigure{"mas_single_not_old", "mas_a", std::to_string(plat::Year(d))};
        return f;
    }
};

// An exact match of a yyyymm code. It is used so each predicate reads as the single month it
// removes.
bool month(int yyyymm, int want) { return yyyymm == want; }

// A deal of two purchases at half each (1990 and 1995), sold on 01/06/2010
// (before the known-index rule, so every row asks for its own month).
Deal twoPurchases() {
    // Same base as the test's default deal, with the first purchase's share cut to half.
    Deal d(D(1, 1, 1990), 100000, D(1, 6, 2010), 2000000);
    d.s2.S2_B1_RATE = 50;
    d.s2.S2_B2_RATE = 50;
    d.s2.S2_B2_DATE = D(1, 1, 1995);
    // The total purchase sum is kept equal to the two rows: 100000 + 200000 = 300000.
    d.s2.S2_B2_SUM = 200000;
    d.s2.S2_B_SUM = 300000;
    return d;
}

struct Case {
    const char* what;
    std::function<void(Deal&, LackingTables&)> make;
    std::string field;  // the field the refusal carries
    int page;           // the page the box stands on
    std::string words;  // how the refusal's words name the box
};

std::vector<Case> cases() {
    return {
        {"the sale date's month missing",
         [](Deal&, LackingTables& t) { t.noIndex = [](int m) { return month(m, 201006); }; }, "S2_S_DATE", 1,
         "לפי השדה \"תאריך מכירה\""},
        {"the sale date past the index table's last month", [](Deal&, LackingTables& t) { t.lastMonth = 201005; },
         "S2_S_DATE", 1, "(הטבלה מגיעה עד 05/2010), לפי השדה \"תאריך מכירה\""},
        {"the first purchase's month missing",
         [](Deal&, LackingTables& t) { t.noIndex = [](int m) { return month(m, 199001); }; }, "S2_B1_DATE", 1,
         "לפי השדה \"תאריך רכישה ראשונה\""},
        {"the second purchase's month missing",
         [](Deal& d, LackingTables& t) {
             // The whole default deal is replaced before the second purchase's month, 199501, is
             // removed.
             d = twoPurchases();
             t.noIndex = [](int m) { return month(m, 199501); };
         },
         "S2_B2_DATE", 1, "לפי השדה \"תאריך רכישה שניה\""},
        {"the third purchase's month missing",
         [](Deal& d, LackingTables& t) {
             d = twoPurchases();
             // The shares become 50/30/20 so they still add up to 100. The third purchase on
             // 01/03/1998 is asked as 199803.
             d.s2.S2_B2_RATE = 30;
             d.s2.S2_B3_RATE = 20;
             d.s2.S2_B3_DATE = D(1, 3, 1998);
             d.s2.S2_B3_SUM = 50000;
             t.noIndex = [](int m) { return month(m, 199803); };
         },
         "S2_B3_DATE", 1, "לפי השדה \"תאריך רכישה שלישית\""},
        {"a building's month between its start and its finish missing",
         [](Deal& d, LackingTables& t) {
             d.s3.S3_BLDG_SUM = 100000;
             d.s3.S3_BLDG_S_DATE = D(1, 1, 2001);
             // The refusal names the finish box, not the start, although the start's month is
             // present.
             d.s3.S3_BLDG_F_DATE = D(1, 1, 2004);  // two thirds of the way: 01/01/2003
             t.noIndex = [](int m) { return month(m, 200301); };
         },
         "S3_BLDG_F_DATE", 2, "לפי השדה \"בנין חדש על קרקע פנויה - גמר\""},
        {"a building's start month missing",
         [](Deal& d, LackingTables& t) {
             d.s3.S3_BLDG_SUM = 100000;
             d.s3.S3_BLDG_S_DATE = D(1, 1, 2001);
             // With start and finish on the same day, the month asked is the start's, 200101, and
             // the start box is named.
             d.s3.S3_BLDG_F_DATE = D(1, 1, 2001);
             t.noIndex = [](int m) { return month(m, 200101); };
         },
         "S3_BLDG_S_DATE", 2, "לפי השדה \"בנין חדש על קרקע פנויה - תחילת בניה\""},
        {"a year of the property tax of 4/72 - 12/85 missing",
         [](Deal& d, LackingTables& t) {
             // Buying in 1975 puts part of the holding inside the property-tax period. Removing
             // 06/1980 leaves one of its years without an index.
             d.s2.S2_B1_DATE = D(1, 1, 1975);
             d.s3.S3_MAS3_SUM = 1000;
             t.noIndex = [](int m) { return month(m, 198006); };
         },
         "S3_MAS3_SUM", 2, "לפי השדה \"מס רכוש מ - 4/72 עד 12/85\""},
        {"deduction 25 of 30 missing its month",
         [](Deal& d, LackingTables& t) {
             // Thirty rows are dated 01/01/2005 except row 25, on 01/03/2006. Only row 25's month
             // is missing, so the field carries the row number in parentheses.
             for (int k = 1; k <= 30; ++k)
                 d.s3.S3_NIKUIM.S3_N(k, std::make_shared<Nikuy>(Nikuy{"שיפוץ", 100.0 * k, k == 25 ? D(1, 3, 2006) : D(1, 1, 2005), 1}));
             t.noIndex = [](int m) { return month(m, 200603); };
         },
         "S3_N_DATE(25)", 2, "לפי השדה \"ניכויים אחרים, שורה 25 - תאריך\""},
        {"the second purchase's depreciation from its own start, under amendment 12",
         [](Deal& d, LackingTables& t) {
             d = twoPurchases();
             d.s4.S4_TIKUN12 = true;
             d.s4.S4_PHAT_DATE(2) = D(1, 1, 1972);  // the middle of 1972 - 2010 lies in 1991
             d.s4.S4_PHAT_RATE(2) = 2;
             // Integer division drops the month, so every month of 1991 is missing, for example
             // 199106 / 100 = 1991.
             t.noIndex = [](int m) { return m / 100 == 1991; };
         },
         "S4_PHAT_DATE_2", 3, "לפי השדה \"חישוב פחת בגין רכישה שניה - תאריך התחלה\""},
        {"the additional deduction's index of 02/1974 missing",
         [](Deal& d, LackingTables& t) {
             // A purchase in 1970, under amendment 12 with a depreciation rate, brings in the
             // additional deduction. Its index of 02/1974 is the one removed.
             d.s2.S2_B1_DATE = D(1, 1, 1970);
             d.s4.S4_TIKUN12 = true;
             d.s4.S4_PHAT_RATE(1) = 2;
             t.noIndex = [](int m) { return month(m, 197402); };
         },
         "S4_NOSAF_SUM", 3, "לפי השדה \"חישוב פחת בגין רכישה ראשונה - ניכוי נוסף מתואם ליום המכירה\""},
        {"an individual's rates of the sale's year missing",
         [](Deal& d, LackingTables& t) {
             d.s2.S2_YEHIDA = true;
             // The missing rates belong to the sale's year, so the refusal names the sale date
             // box. The same holds for the limits and the company rate below.
             t.noRates = true;
         },
         "S2_S_DATE", 1, "לפי השדה \"תאריך מכירה\""},
        {"an individual's bracket limits of the sale's year missing",
         [](Deal& d, LackingTables& t) {
             d.s2.S2_YEHIDA = true;
             t.noLimits = true;
         },
         "S2_S_DATE", 1, "לפי השדה \"תאריך מכירה\""},
        {"the company rate of the sale's year missing",
         [](Deal& d, LackingTables& t) {
             // The seller is switched from single to company so that the company rate is asked for
             // 2010.
             d.s2.S2_S_SINGLE = false;
             d.s2.S2_S_COMPANY = true;
             t.noCompany = true;
         },
         "S2_S_DATE", 1, "לפי השדה \"תאריך מכירה\""},
        {"the building-rights exemption of the sale's day missing",
         [](Deal& d, LackingTables& t) {
             d.s4.S4_ZHUYOT = true;
             t.ptorKnown = false;
         },
         "S2_S_DATE", 1, "לפי השדה \"תאריך מכירה\""},
        {"no asset value for the single dwelling's exemption of 2014",
         [](Deal& d, LackingTables&) {
             d.s2.S2_S_DATE = D(1, 6, 2015);
             d.s2.S2_HS2014 = true;
             d.s2.S2_HS2014_YEHIDA = true;
             // An asset value of 0 counts as none. The refusal names the box together with its
             // page's title rather than by the "according to the field" wording.
             d.s2.S2_S_TTL = 0;
         },
         "S2_S_TTL", 1, "\"שווי הנכס\" (עמוד \"פרטי המכירה והרכישה\") חסר"},
        {"no asset value for the provision of 2011",
         [](Deal& d, LackingTables&) {
             d.s2.S2_S_DATE = D(1, 6, 2012);
             d.s2.S2_HORAAT_SHAA_PTOR = true;
             d.s2.S2_S_TTL = 0;
         },
         "S2_S_TTL", 1, "\"שווי הנכס\" (עמוד \"פרטי המכירה והרכישה\") חסר"},
        {"the second purchase not before the sale",
         [](Deal& d, LackingTables&) {
             d = twoPurchases();
             // A purchase on the sale's own day is not before it. The deal is refused even with
             // full tables.
             d.s2.S2_B2_DATE = D(1, 6, 2010);
         },
         "S2_B2_DATE", 1, "תאריך \"רכישה שניה\" בפרטי רכישה אינו לפני \"תאריך המכירה\""},
    };
}

TEST(BettermentRefusalFields, EveryRefusalThatNamesABoxCarriesItsField) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same default deal and fresh tables, so a lack set by one case
        // never reaches the next.
        Deal d(D(1, 1, 1990), 100000, D(1, 6, 2010), 2000000);
        LackingTables t;
        c.make(d, t);
        try {
            d.compute(&t);
            // A computation that finishes fails the case. The continue skips the checks, which
            // only a refusal can reach.
            ADD_FAILURE() << "computed";
            continue;
        } catch (const CalcRefused& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(c.words), std::string::npos) << text;
            // Besides its own words, every refusal must end with the common closing phrase checked
            // here.
            EXPECT_NE(text.find("החישוב לא בוצע"), std::string::npos) << text;
            EXPECT_EQ(e.field(), c.field) << text;
            // The field must be one the deal's box list knows. A null box stops the whole test,
            // skipping the remaining cases.
            const DealBox* box = FindDealBox(e.field());
            ASSERT_NE(box, nullptr) << e.field();
            // The box's page must be the page the case's words place it on.
            EXPECT_EQ(box->page, c.page);
        }
    }
}

}  // namespace
