/*
 * Computes one deal's betterment tax, sale tax and purchase tax into the result pages, keeping
 * working figures in the shared mdlFunctions state. CalcIska runs the steps in this order: it
 * reads the rates and limits of the sale date, prices each purchase's cost rows by index, and
 * splits each purchase's gain into inflationary and real parts. It then taxes the real gain by
 * brackets, a spread, a flat or a company rate, builds the final tax page with its reliefs, and
 * computes the purchase tax. A figure the tables lack stops the run by throwing CalcRefused, which
 * names the deal's field. The exception is purchase-tax limits, which only blank that page with a
 * notice.
 */
#include "betterment/calc/mdlFunctions.h"

#include <algorithm>
#include <cmath>

#include "betterment/deal/pages/mdlCommon.h"
#include "lib/TableTitles.h"

namespace betterment {

namespace {

using plat::Date;
using plat::DateSerial;
using plat::Year;

// Takes day, month and year in that order, unlike DateSerial, so every literal below reads as
// dd/mm/yyyy.
Date D(int d, int m, int y) { return DateSerial(y, m, d); }
// Days from a to b; the result is negative when b is the earlier date.
int32_t Days(Date a, Date b) { return plat::DateDiff('d', a, b); }

// field: the deal's field whose box the refusal's words name ("S2_S_DATE",
// "S3_N_DATE(25)"), for the window to enter; empty when they name none.
[[noreturn]] void refuse(const std::string& text, const std::string& field = {}) {
    // Never returns. Callers rely on the throw to stop the run at the step that lacks a figure.
    throw CalcRefused(text, field);
}

// The figure, how far its table reaches when the figure lies past it, and the
// box of the deal whose date asked for it. The table and the column are named
// as the tables screens title them.
std::string FigureText(const MissingFigure& m) {
    const std::string table = lib::TableTitle(m.table);
    // The rfind at 0 is a starts-with test. A title that already begins "טבלת " is used as it
    // stands; any other is quoted after "טבלה".
    const std::string named = table.rfind("טבלת ", 0) == 0 ? table : "טבלה \"" + table + "\"";
    std::string t = "חסר נתון בטבלאות המס: " + named + ", עמודה \"" + lib::ColumnTitle(m.table, m.column, m.day) +
                    "\", " + m.when;
    // held is set only for a figure past the table's reach, so a gap inside the table names no
    // end.
    if (!m.held.empty()) t += " (הטבלה מגיעה עד " + m.held + ")";
    if (!m.box.empty()) t += ", לפי השדה \"" + m.box + "\"";
    return t;
}

// A law the tables cannot express: no update of the tables brings the figure.
std::string NotComputedText(const MissingFigure& m) {
    // Used only for purchase tax, whose refusal replaces that page rather than stopping the
    // computation.
    std::string t = "התוכנה אינה מחשבת מס רכישה בעיסקה זו: " + m.notComputed + " (" + m.when;
    if (!m.box.empty()) t += ", לפי השדה \"" + m.box + "\"";
    return t + "). עדכון טבלאות המס לא ישנה זאת.";
}
}  // namespace

std::string PurchaseMissingText(const MissingFigure& m) {
    // A period whose law the columns cannot express gets its own text, because updating the tables
    // would not bring its figure.
    if (!m.notComputed.empty()) return NotComputedText(m);
    return FigureText(m) + ". מס הרכישה לא חושב.";
}

// The text of refusals that stop the whole computation; purchase-tax limits use
// PurchaseMissingText instead.
std::string MissingText(const MissingFigure& m) { return FigureText(m) + ". החישוב לא בוצע."; }

// Resets every field to its default but carries Madad93, isOld, ShowMet93, isPrisa, MasMechiraSum,
// ZhuyotYitra and gRechishaCnt across the reset.
void mdlFunctions::ClearCalc() {
    const double madad93 = Madad93;
    const bool old = isOld, met = ShowMet93, prisa = isPrisa;
    const double masMechira = MasMechiraSum, zhuyot = ZhuyotYitra;
    const int16_t cnt = gRechishaCnt;
    *this = mdlFunctions{};
    Madad93 = madad93;
    isOld = old;
    ShowMet93 = met;
    isPrisa = prisa;
    MasMechiraSum = masMechira;
    ZhuyotYitra = zhuyot;
    gRechishaCnt = cnt;
}

// Class 1 up to 6/11/2001, 2 through 2002, 3 through 2003, else 4. For example 1/1/2003 gives 3.
// The result is a double because it is stored in and compared with double fields.
double PeriodClass(Date d) {
    if (d <= D(6, 11, 2001)) return 1;
    if (d <= D(31, 12, 2002)) return 2;
    if (d <= D(31, 12, 2003)) return 3;
    return 4;
}

// A day up to the 15th goes back two months, a later day one month. So 10/05/2012 gives 10/03/2012
// and 20/05/2012 gives 20/04/2012; the index is then that month's.
Date KnownIndexDate(Date d) { return plat::DateAdd('m', plat::Day(d) <= 15 ? -2 : -1, d); }

// Ceiling rate of one purchase. A purchase after 31/3/1961 takes a flat rate by sale year. An
// earlier one starts at 0.12, gains a point per April-to-March band from 1949, then the sale
// year's additions, then the caps.
double GetRateByBuyDate(const IS2Data& s2, Date buy) {
    const int y = Year(s2.S2_S_DATE);
    const Date last = D(31, 3, 1961);
    if (buy > last) {
        if (y < 1994) return 0.48;
        if (y <= 2003) return 0.50;
        if (y <= 2006) return 0.49;
        if (y == 2007) return 0.48;
        if (y == 2008) return 0.47;
        if (y == 2009) return 0.46;
        return 0.45;
    }
    double rate = 0.12;
    if (buy > D(31, 3, 1949)) {
        // 01/04/1949 - 31/03/1950 is 0.13, one point more each year to 0.24.
        int band = Year(buy) - 1949 + (plat::Month(buy) >= 4 ? 1 : 0);
        rate = 0.12 + band * 0.01;
    }
    // A company sale in 2010 adds (2010-2004) points, 0.06.
    if (s2.S2_S_COMPANY && y >= 2005) rate += (y - 2004) * 0.01;
    // A sale in 2013 adds 2 points plus 1 more, 0.03; a sale in 2011 adds 0.01.
    if ((s2.S2_S_SINGLE || s2.S2_S_COMPANY_Other) && y >= 2011) {
        if (y == 2011) {
            rate += 0.01;
        } else {
            rate += (y - 2011) * 0.01;
            if (y >= 2013) rate += (y - 2012) * 0.01;
        }
    }
    // The general cap depends on the stored sale date. An individual then takes the lower single
    // cap of the sale year.
    const double cap = s2.S2_S_DATE < D(1, 1, 2014) ? 0.25 : 0.265;
    rate = std::min(rate, cap);
    if (s2.S2_S_SINGLE) {
        const double single = y <= 2011 ? 0.20 : y == 2012 ? 0.21 : y == 2013 ? 0.23 : 0.25;
        rate = std::min(rate, single);
    }
    return rate;
}

namespace {

bool HasPart(double v);

// One run of the computation over its own copies of the deal's pages.
class Run {
public:
    // s2 and s4 are copies, so the spread's and the estimate's edits never reach the deal. The
    // output pages and the mdlFunctions state are shared by reference.
    Run(CalcContext& c, mdlFunctions& s) : ctx(c), st(s), s2(c.is2), s4(c.is4), out(c.out) {}
    void CalcIska();

private:
    CalcContext& ctx;
    mdlFunctions& st;
    IS2Data s2;  // the spread moves its sale date
    IS4Data s4;  // the estimate of the additional deduction moves two fields
    ShevResults& out;
    int32_t lastIndexMonth = 0;  // the index table's last month (yyyymm); 0: no end known

    // ctx.today, when set, replaces the platform's current day for every blank date.
    Date today() const { return ctx.today ? ctx.today() : betterment::mdlCommon::Today(); }
    // A blank date stands for today everywhere it passes through here.
    Date DoT(Date d) const { return d.isNone() ? today() : d; }
    Date saleDate() const { return DoT(s2.S2_S_DATE); }

    // Purchases are numbered 1 to 3; any other i reads the third purchase.
    Date buyDate(int i) const { return i == 1 ? s2.S2_B1_DATE : i == 2 ? s2.S2_B2_DATE : s2.S2_B3_DATE; }
    double buySum(int i) const { return i == 1 ? s2.S2_B1_SUM : i == 2 ? s2.S2_B2_SUM : s2.S2_B3_SUM; }
    double buyRate(int i) const { return i == 1 ? s2.S2_B1_RATE : i == 2 ? s2.S2_B2_RATE : s2.S2_B3_RATE; }
    // A box of the deal whose value asks the tables for a figure: named in a
    // refusal's words as the deal's check names it, and the field the window
    // enters for the correction.
    struct Box {
        std::string caption, field;
    };
    static Box saleBox() { return {"תאריך מכירה", "S2_S_DATE"}; }
    static Box buyBox(int i) {
        return {std::string("תאריך רכישה ") + ordinal(i), "S2_B" + std::to_string(i) + "_DATE"};
    }
    static const char* ordinal(int i) { return i == 1 ? "ראשונה" : i == 2 ? "שניה" : "שלישית"; }
    Box buildingBox() const;
    Box depreciationBox(int i) const;
    // The purchase's date as the deal's page shows it.
    static std::string buyDateField(int i) {
        return std::string("\"רכישה ") + ordinal(i) + "\"";
    }
    // An individual is any seller with neither company flag set.
    bool individual() const { return !s2.S2_S_COMPANY && !s2.S2_S_COMPANY_Other; }

    // The rates and limits of the sale date. A year of a spread, whose sale
    // date stands in the year, needs only an individual's bracket rates and
    // limits of that year: the rest does not change with it.
    void SetRates(bool spreadYear = false);
    void CalcZchuyot();
    void CalcDiraKodemet();
    void CalcMadadDates(const Box& box);
    void CalcRechisha(int i);
    void CalcPchat(int i);
    void Depreciation(int i);
    void CalcRikuz(int i);
    void CalcMasReali();
    bool BaseIndividual();
    void Brackets();
    void IndividualLoop();
    void SixYearSpread();
    void YearsSpread();
    void InflaBlock();
    void CalcHS2014();
    void CalcP1();
    double CalcP1Mas(int i);
    double CalcMasMechira(int i);
    void CalcMasRechisha();
    // A figure the tables lack, asked for by the value of `box`.
    void need(const std::optional<MissingFigure>& m, const Box& box) const {
        if (m) refuse(MissingText(*m), box.field);
    }
    // A figure the sale date asks for: past its table's reach it is missing,
    // and a missing one names the sale date's box.
    std::optional<MissingFigure> bySale(std::optional<MissingFigure> m, const char* table, const char* column,
                                        int year, int lastYear) const {
        // A table may answer a year past its last by carrying its last row forward, so such a year
        // is made missing here. For example, lastYear 2023 and sale year 2025 give a figure
        // missing for "2025" with "2023" held. A lastYear of 0 never triggers this.
        if (!m && lastYear > 0 && year > lastYear)
            m = MissingFigure{table, column, std::to_string(year), std::to_string(lastYear)};
        if (m) m->box = saleBox().caption;
        return m;
    }
    void test1994(Date d) {
        const int y = Year(d);
        // Only ever turns ShowMet93 on. CalcRechisha turns it off at its start, so each purchase's
        // flag reflects its own dates; the year 1899 is excluded.
        if (y < 1994 && y != 1899) st.ShowMet93 = true;
    }
    // The date whose index stands for d: from a sale of 31/03/2011 the index
    // known at d.
    Date indexDate(Date d) const { return s2.S2_S_DATE >= D(31, 3, 2011) ? KnownIndexDate(d) : d; }
    // The 31/12/1993 column of a row dated d: its amount carried to the 1993
    // index, unless its index is of a month after 1993. An amount paid after
    // 1993 is not carried back: it keeps the amount the row shows, so that it
    // adds no inflation before 1994 and takes none away. Every row of the
    // purchase value takes its 1993 column here.
    double column93(Date d, double shown, double carried) const {
        // The known-index rule moves a date back two months at most: only a
        // date in 1994 may take an index of 1993.
        const int y = Year(d);
        // With a sale from 31/3/2011, 10/02/1994 indexes at 10/12/1993 and so takes the carried
        // amount. 20/03/1994 indexes at 20/02/1994 and keeps the shown amount. With an earlier
        // sale every 1994 date keeps the shown amount.
        return (y == 1994 ? Year(indexDate(d)) : y) > 1993 ? shown : carried;
    }
    // The deal's deductions, read once for all the purchases.
    std::vector<Nikuy> deductions;
    // Set by Deductions; the list is read from the deal only on the first purchase's call.
    bool deductionsRead = false;
    const std::vector<Nikuy>& Deductions();
};

void Run::CalcIska() {
    // Both are cleared first so that figures of an earlier run never mix into this one.
    out.ClearCalc();
    st.ClearCalc();
    // The 1993 base index depends only on whether the stored sale date is before 31/3/2011, the
    // same cut the known-index rule uses.
    st.Madad93 = s2.S2_S_DATE < D(31, 3, 2011) ? 15924861.0 : 15805360.2;
    const std::string mdd93 = "<" + plat::format(st.Madad93, "#,##0.0") + ">";
    for (int i = 1; i <= 3; ++i) out.OP2.P2_Rechisha(i).MDD93 = mdd93;
    // Counts the purchases with a positive rate. Purchases 1 to that count are the ones computed,
    // by position.
    st.gRechishaCnt = static_cast<int16_t>((s2.S2_B1_RATE > 0) + (s2.S2_B2_RATE > 0) + (s2.S2_B3_RATE > 0));
    for (int i = 1; i <= st.gRechishaCnt; ++i) st.TkufaRechisha[i] = PeriodClass(DoT(buyDate(i)));
    st.TkufaMechira = PeriodClass(saleDate());
    // Read once, before any index is asked for; CalcMadadDates compares every month against it.
    lastIndexMonth = ctx.tables.LastIndexMonth();
    SetRates();
    st.Mekadem93 = 1;
    // Mekadem93 gates the 1993 columns in CalcRikuz and InflaBlock. They are off when the first
    // purchase is after 1993, the sale is in or before 1993, or under HS2014.
    if (Year(DoT(s2.S2_B1_DATE)) > 1993 || Year(saleDate()) <= 1993) st.Mekadem93 = 0;
    if (s2.S2_HS2014) st.Mekadem93 = 0;
    // These start as the deal's values. CalcZchuyot and then CalcDiraKodemet may shrink them, and
    // every purchase below reads the shrunk values, so those two must run before the purchases.
    st.MechiraRate = s2.S2_S_RATE;
    st.MechiraSum = s2.S2_S_SUM;
    st.HefsedYitra = s4.S4_HEFSED;
    if (s4.S4_ZHUYOT) CalcZchuyot();
    if (s4.S4_PTOR_DIRA) CalcDiraKodemet();
    for (int i = 1; i <= st.gRechishaCnt; ++i) {
        CalcRechisha(i);
        CalcRikuz(i);
    }
    CalcMasReali();
    CalcP1();
    CalcMasRechisha();
}

// With spreadYear set, only an individual's rates and limits are replaced. The ceiling,
// purchase-tax limits and exemption figures of the real sale date stay as they are.
void Run::SetRates(bool spreadYear) {
    const Date sale = saleDate();
    const int year = Year(sale);
    // MuganRate is left at its cleared 0 for classes 1 and 4.
    if (s2.S2_S_MUGAN) {
        if (st.TkufaMechira == 2) st.MuganRate = 15;
        if (st.TkufaMechira == 3) st.MuganRate = 20;
    }
    if (!individual()) {
        auto f = ctx.tables.CompanyRate(year);
        st.companyMissing = bySale(f.missing, "mas_company", "mas", year, ctx.tables.LastCompanyYear());
        st.MasCompany = f.value;
        // The deal's S2_TAXRATE, a percentage, only ever lowers the table's rate. With a table
        // rate of 0.23, 20 gives 0.20 while 25 leaves 0.23.
        if (s2.S2_TAXRATE > 0 && s2.S2_TAXRATE / 100.0 < st.MasCompany) st.MasCompany = s2.S2_TAXRATE / 100.0;
    } else {
        // Old when the sale year exceeds S2_S_OLD by more than 59. With S2_S_OLD 1950, a sale in
        // 2010 counts as old and one in 2009 does not.
        st.isOld = s2.S2_S_OLD != 0 && year - s2.S2_S_OLD > 59;
        auto r = ctx.tables.RatesSingle(year, st.isOld);
        // Missing rates are recorded, not refused here. The refusal comes from Brackets, only if
        // the computation reaches the brackets.
        st.ratesMissing = bySale(r.missing, st.isOld ? "rate_single_old" : "rate_single_not_old", "rate_a", year,
                                 ctx.tables.LastRatesYear(st.isOld));
        double* rates[6] = {&st.RateA, &st.RateB, &st.RateC, &st.RateD, &st.RateE, &st.RateF};
        // The values are copied even when missing, since a company or flat-rate path never reads
        // them.
        for (int k = 1; k <= 6; ++k) *rates[k - 1] = r.value[k];
        const Date stored = s2.S2_S_DATE;
        // The temporary land provision caps every bracket at 0.20 up to 2011 and 0.21 in 2012.
        // This applies to a single seller whose first purchase falls between 1/4/1961 and
        // 6/11/2001.
        if (s2.S2_S_SINGLE && s2.S2_HORAAT_SHAA_KARKA && D(1, 4, 1961) <= s2.S2_B1_DATE &&
            s2.S2_B1_DATE <= D(6, 11, 2001) && D(15, 11, 2010) <= stored && stored <= D(31, 12, 2012)) {
            const double cap = Year(stored) <= 2011 ? 0.20 : 0.21;
            for (double* p : rates) *p = std::min(*p, cap);
        }
        if (s2.S2_S_SINGLE && s2.S2_HS2016 && D(1, 1, 2016) <= stored && stored <= D(31, 12, 2018))
            for (double* p : rates) *p = std::min(*p, 0.25);
        // Only five limits are read; the sixth bracket has no upper limit.
        auto m = ctx.tables.LimitsSingle(sale, st.isOld);
        st.limitsMissing = bySale(m.missing, st.isOld ? "mas_single_old" : "mas_single_not_old", "mas_a", year,
                                  ctx.tables.LastLimitsYear(st.isOld));
        st.MasA = m.value[1];
        st.MasB = m.value[2];
        st.MasC = m.value[3];
        st.MasD = m.value[4];
        st.MasE = m.value[5];
    }
    // A spread year stops here, because only the bracket rates and limits change with the year.
    if (spreadYear) return;
    // Ceiling rate of the purchases.
    double* tr[3] = {&st.TikraRate1, &st.TikraRate2, &st.TikraRate3};
    double* tm[3] = {&st.TikraMechira1, &st.TikraMechira2, &st.TikraMechira3};
    double* ta[3] = {&st.TikraAlut1, &st.TikraAlut2, &st.TikraAlut3};
    double* ts[3] = {&st.TikraShevah1, &st.TikraShevah2, &st.TikraShevah3};
    // The part of the purchase total not assigned to a purchase, shared among purchases by their
    // rates.
    const double rest = s2.S2_B_SUM - s2.S2_B1_SUM - s2.S2_B2_SUM - s2.S2_B3_SUM;
    // For each purchase: its share of the sale sum, its cost, and its gain floored at 0. With
    // S_SUM 1,000,000 and rate 50 the share is 500,000. With rest 100,000 and a sum of 200,000 the
    // cost is 250,000, so the gain is 250,000.
    for (int k = 1; k <= 3; ++k) {
        *tr[k - 1] = GetRateByBuyDate(s2, DoT(buyDate(k)));
        *tm[k - 1] = buyRate(k) * s2.S2_S_SUM / 100;
        *ta[k - 1] = rest * buyRate(k) / 100 + buySum(k);
        *ts[k - 1] = std::max(0.0, *tm[k - 1] - *ta[k - 1]);
    }
    st.TikraShevahTTL = st.TikraShevah1 + st.TikraShevah2 + st.TikraShevah3;
    // A mean of the purchases' ceiling rates weighted by their gains. Gains of 300,000 at 0.20 and
    // 100,000 at 0.24 give 0.21; no gain at all gives 0.
    st.TikraRate = st.TikraShevahTTL == 0 ? 0
                                           : st.TikraShevah1 * st.TikraRate1 / st.TikraShevahTTL +
                                                 st.TikraShevah2 * st.TikraRate2 / st.TikraShevahTTL +
                                                 st.TikraShevah3 * st.TikraRate3 / st.TikraShevahTTL;
    // Purchase-tax limits: their gaps are the purchase tax's to handle. The
    // limits are updated every 16 January: from the 16 January after the last
    // update the table holds, the sale lies past its reach.
    st.purchaseLimitsMissing.clear();
    const Date lastUpdate = ctx.tables.LastPurchaseLimitsStart();
    // With a last update of 16/1/2024, a sale from 16/1/2025 on lies past the table.
    const bool pastLimits = !lastUpdate.isNone() && sale >= D(16, 1, Year(lastUpdate) + 1);
    // unbounded marks columns where the table's 0 means no upper limit, which becomes 999999999.
    struct Key {
        const char* col;
        int32_t* var;
        bool unbounded;
    } keys[] = {{"Appt05", &st.LimAppt05, false},       {"Solo35", &st.LimSolo35, false},
                {"Solo50", &st.LimSolo50, true},        {"Solo80", &st.LimSolo80, true},
                {"Appt35", &st.LimAppt35, false},       {"ApptNosefetb", &st.LimApptNosefetb, true},
                {"Appt70", &st.LimAppt70, true},        {"Appt80", &st.LimAppt80, true},
                {"Meshek05", &st.LimMeshek05, false},   {"Ole05", &st.LimOle05, false}};
    for (auto& k : keys) {
        auto f = ctx.tables.PurchaseLimit(k.col, sale);
        *k.var = static_cast<int32_t>(f.value);
        if (k.unbounded && *k.var == 0) *k.var = 999999999;
        // The table answered with its last row, but the sale lies past its yearly update; the day
        // is kept so the column is titled by its meaning on that day.
        if (!f.missing && pastLimits) {
            f.missing = MissingFigure{"ShevachMdd", k.col, dayText(sale), updateText(lastUpdate)};
            f.missing->day = sale;
        }
        // Kept by column. CalcMasRechisha consults only the columns of the deal's category, so a
        // missing limit of another category costs nothing.
        if (f.missing) {
            f.missing->box = saleBox().caption;
            st.purchaseLimitsMissing[k.col] = *f.missing;
        }
    }
    auto p = ctx.tables.Ptor(sale);
    // A lastYear of 0 means only a gap the tables report counts as missing.
    st.ptorMissing = bySale(p.missing, "ptor", "ptor_zhuyot", year, 0);
    st.PtorZhuyot = p.value[1];
    st.PtorZhuyotMin = p.value[2];
    out.OP1.P1_PTOR_TIKRA = p.value[3];
    if (year < 1997) {
        st.LimOle05 = 999999999;  // an immigrant's purchase had no upper bracket then
        // The Ole05 limit is not needed before 1997, so its missing entry is dropped too.
        st.purchaseLimitsMissing.erase("Ole05");
    }
}

void Run::CalcZchuyot() {
    // The exemption ceiling is used unconditionally below, so a missing one refuses.
    need(st.ptorMissing, saleBox());
    auto& p3 = out.OP3;
    p3.P3_MIVNE = s4.S4_MIVNE;
    p3.P3_KARKA = s2.S2_S_TTL - s4.S4_MIVNE;
    p3.P3_KAYEMET = s4.S4_KAYEMET;
    p3.P3_MUTERET = s4.S4_MUTERET;
    p3.P3_TOSEFET = s4.S4_TOSEFET;
    // For example, KAYEMET 100 on MUTERET 200 over KARKA 600,000, plus MIVNE 300,000 and TOSEFET
    // 10, gives (300,000+300,000)×1.1 = 660,000. A MUTERET of 0 gives 0 instead of dividing.
    p3.P3_NUSHA = p3.P3_MUTERET == 0 ? 0
                                      : (p3.P3_KAYEMET * p3.P3_KARKA / p3.P3_MUTERET + p3.P3_MIVNE) *
                                            (1 + p3.P3_TOSEFET / 100);
    p3.P3_DOMA = s4.S4_DOMA;
    p3.P3_PTOR = std::max(p3.P3_DOMA, p3.P3_NUSHA);
    // Under the ceiling, the exemption grows by at most the room left. With a ceiling of
    // 1,000,000, an exemption of 300,000 leaves 700,000 and doubles to 600,000, while 600,000
    // leaves 400,000 and becomes 1,000,000.
    if (p3.P3_PTOR <= st.PtorZhuyot) {
        st.ZhuyotYitra = st.PtorZhuyot - p3.P3_PTOR;
        p3.P3_PTOR = p3.P3_PTOR < st.ZhuyotYitra ? 2 * p3.P3_PTOR : p3.P3_PTOR + st.ZhuyotYitra;
    }
    if (p3.P3_PTOR < st.PtorZhuyotMin) p3.P3_PTOR = st.PtorZhuyotMin;
    // The exemption never exceeds the property's value, so the scaled sale rate and sum below stay
    // at 0 or above.
    if (p3.P3_PTOR > s2.S2_S_TTL) p3.P3_PTOR = s2.S2_S_TTL;
    if (s2.S2_S_TTL == 0) {
        st.MechiraRate = 0;
        st.MechiraSum = 0;
    } else {
        // Both are scaled by the unexempt part of the value; an exemption of a quarter of S2_S_TTL
        // leaves three quarters.
        st.MechiraRate = (s2.S2_S_TTL - p3.P3_PTOR) * s2.S2_S_RATE / s2.S2_S_TTL;
        st.MechiraSum = (s2.S2_S_TTL - p3.P3_PTOR) * s2.S2_S_SUM / s2.S2_S_TTL;
    }
}

void Run::CalcDiraKodemet() {
    const Date sale = saleDate();
    // Applies only from 28/2/1997, and only when the earlier dwelling's date is no more than a
    // year before the sale.
    if (sale < D(28, 2, 1997)) return;
    if (plat::DateAdd('y', 1, DoT(s4.S4_KODEMET_DATE)) < sale) return;
    static const struct {
        int year;
        double lower, upper;
    } ceilings[] = {{1997, 1200000, 0},       {1998, 1298000, 0},       {2000, 1521000, 2535000},
                    {2001, 1522000, 2537000}, {2002, 1544000, 2573000}, {2003, 1648000, 2745000},
                    {2004, 1616000, 2692000}, {2005, 1631000, 2717000}, {2006, 1675000, 2790000},
                    {2007, 1671000, 2782000}, {2008, 1718000, 2860000}, {2009, 1796000, 2989000},
                    {2010, 1865000, 3103000}, {2011, 1908000, 3175000}, {2012, 1957000, 3256000},
                    {2013, 1986000, 3303000}, {2014, 2024000, 3367000}, {2015, 2022000, 3364000},
                    {2016, 2004000, 3334000}, {2017, 1998000, 3324000}, {2018, 2004000, 3332000},
                    {2019, 2028000, 3372000}};
    const int y = Year(sale);
    // Any sale year outside the table, other than 1999, takes these figures.
    double L = 2034000, U = 3383000;
    if (y == 1999) {
        // January 1999 has no upper ceiling; the rest of 1999 has both.
        L = plat::Month(sale) == 1 ? 1405000 : 1500000;
        U = plat::Month(sale) == 1 ? 0 : 2500000;
    } else {
        for (const auto& c : ceilings)
            if (c.year == y) {
                L = c.lower;
                U = c.upper;
            }
    }
    const double T = s4.S4_KODEMET_SUM + s2.S2_S_TTL;
    // If the two dwellings together stay under the lower ceiling, nothing is taxed.
    if (T <= L) {
        st.MechiraRate = 0;
        st.MechiraSum = 0;
        return;
    }
    // Only the part above the lower ceiling is taxed. With L 2,034,000, an earlier sum of
    // 1,000,000 and S2_S_TTL 1,500,000, T is 2,500,000 and 466,000/1,500,000 of the figures
    // remains.
    if (sale > D(31, 1, 1999) && T <= U && s4.S4_KODEMET_SUM <= L) {
        st.MechiraRate = (T - L) * st.MechiraRate / s2.S2_S_TTL;
        st.MechiraSum = (T - L) * st.MechiraSum / s2.S2_S_TTL;
    }
}

// Reads MddDate and MddSum, and fills MddVal, MddSumOut, MddSumM and MddSumM93. Callers set the
// two inputs just before each call.
void Run::CalcMadadDates(const Box& box) {
    const Date asked = st.MddDate;
    st.MddDate = indexDate(asked);
    // A month after the table's last has no index yet: pricing it at the last
    // index the table holds would understate every adjustment to it.
    if (lastIndexMonth > 0 && Year(st.MddDate) * 100 + plat::Month(st.MddDate) > lastIndexMonth) {
        const Date last = DateSerial(lastIndexMonth / 100, lastIndexMonth % 100, 1);
        refuse(MissingText({"Madad", "Basis51", monthText(st.MddDate), monthText(last), box.caption}), box.field);
    }
    auto f = ctx.tables.Index(st.MddDate);
    if (f.missing) f.missing->box = box.caption;
    need(f.missing, box);
    st.MddVal = f.value;
    // A zero sum wants only the index, so a zero index is not refused in that case.
    if (st.MddSum == 0) {
        st.MddSumOut = st.MddSumM = st.MddSumM93 = 0;
        return;
    }
    // A zero index would divide every adjusted figure by 0, so it refuses as a missing figure.
    if (st.MddVal == 0) refuse(MissingText({"Madad", "Basis51", monthText(st.MddDate), "", box.caption}), box.field);
    // Purchase 1's row holds the sale index, which every purchase shares. CalcRechisha(1) sets it
    // before any sum is adjusted.
    const double S = out.OP2.P2_Rechisha(1).P2_S_MDD;
    st.MddSumOut = st.MddSum;
    st.MddSumM = (st.MddSum * S) / st.MddVal;
    st.MddSumM93 = (st.Madad93 * st.MddSum) / st.MddVal;
    // A date after the sale shows the amount brought back to the sale index.
    if (st.MddDate > saleDate()) st.MddSumOut = st.MddSumM;
    // Gets the date as asked, because column93 applies the known-index rule itself.
    st.MddSumM93 = column93(asked, st.MddSumOut, st.MddSumM93);
}

// A building's date is its start, or a point between its start and its finish:
// the finish is the later of the two.
Run::Box Run::buildingBox() const {
    const auto& s3 = ctx.is3;
    const bool finish = DoT(s3.S3_BLDG_S_DATE) < DoT(s3.S3_BLDG_F_DATE);
    return {std::string("בנין חדש על קרקע פנויה - ") + (finish ? "גמר" : "תחילת בניה"),
            finish ? "S3_BLDG_F_DATE" : "S3_BLDG_S_DATE"};
}

// The depreciation's date: the sale's (a depreciation starting after it), the
// purchase's, or a point from the depreciation's own start date.
Run::Box Run::depreciationBox(int i) const {
    const Date d = DoT(out.OP2.P2_Rechisha(i).P2_PHAT_DATE);
    if (d == saleDate()) return saleBox();
    if (d == DoT(buyDate(i)) || s4.S4_PHAT_DATE(i).isNone()) return buyBox(i);
    return {std::string("חישוב פחת בגין רכישה ") + ordinal(i) + " - תאריך התחלה",
            IS4Data::column("S4_PHAT_DATE", i)};
}

// Prices one purchase's cost rows at the sale index and at the 1993 index. Share is the sale rate
// times the purchase rate: a sale rate of 100 and a purchase rate of 50 give 0.5.
void Run::CalcRechisha(int i) {
    st.ShowMet93 = false;
    if (i < 1 || i > 3) return;
    auto& R = out.OP2.P2_Rechisha(i);
    const Date PD = buyDate(i);
    const double PS = buySum(i), PR = buyRate(i);
    const double Share = (st.MechiraRate / 100) * (PR / 100);
    const Date SD = saleDate();
    R.MadadHeader = s2.S2_S_DATE >= D(31, 3, 2011) ? "מדד ידוע" : "מדד";
    R.P2_B = static_cast<int16_t>(i);
    R.P2_S_DATE = s2.S2_S_DATE;
    // Asks for an index alone, using a zero sum, and returns it.
    auto indexOf = [&](Date d, const Box& box) {
        st.MddDate = d;
        st.MddSum = 0;
        CalcMadadDates(box);
        return st.MddVal;
    };
    // The sale index must come first, since every later adjustment reads it from purchase 1's row.
    R.P2_S_MDD = indexOf(SD, saleBox());
    test1994(DoT(R.P2_S_DATE));
    if (DoT(PD) >= SD) refuse("תאריך " + buyDateField(i) + " בפרטי רכישה אינו לפני \"תאריך המכירה\" (עמוד \"פרטי המכירה והרכישה\"). החישוב לא בוצע.",
                                    buyBox(i).field);
    // Purchase.
    R.P2_B_SUM = (st.MechiraRate * PS) / 100;
    R.P2_B_DATE = PD;
    R.P2_B_MDD = indexOf(DoT(PD), buyBox(i));
    // With a cost of 100,000, a sale index of 200 and a purchase index of 100, the adjusted cost
    // is 200,000.
    R.P2_B_SUM_M = (R.P2_S_MDD * R.P2_B_SUM) / R.P2_B_MDD;
    R.P2_B_SUM_M93 = column93(DoT(PD), R.P2_B_SUM, (st.Madad93 * R.P2_B_SUM) / R.P2_B_MDD);
    test1994(DoT(R.P2_B_DATE));
    // Building on vacant land.
    const auto& s3 = ctx.is3;
    R.P2_BLDG_SUM = s3.S3_BLDG_SUM * Share;
    const Date S = DoT(s3.S3_BLDG_S_DATE), F = DoT(s3.S3_BLDG_F_DATE);
    // A finish not after the start dates the building at its start. Otherwise it is dated two
    // thirds of the way: 300 days gives 200 days after the start.
    if (S >= F) {
        R.P2_BLDG_DATE = s3.S3_BLDG_S_DATE;
    } else {
        st.BldgDays = std::nearbyint(Days(S, F) * 2.0 / 3.0);  // a half to even
        R.P2_BLDG_DATE = Date(S.serial + st.BldgDays);
    }
    // A zero building sum asks for no index, so its dates can never refuse.
    if (R.P2_BLDG_SUM != 0) {
        R.P2_BLDG_MDD = indexOf(DoT(R.P2_BLDG_DATE), buildingBox());
        R.P2_BLDG_SUM_M = (R.P2_S_MDD * R.P2_BLDG_SUM) / R.P2_BLDG_MDD;
        R.P2_BLDG_SUM_M93 =
            column93(DoT(R.P2_BLDG_DATE), R.P2_BLDG_SUM, (st.Madad93 * R.P2_BLDG_SUM) / R.P2_BLDG_MDD);
    }
    // A building dated before 1994 shows the 12/93 column, amount or not.
    test1994(DoT(R.P2_BLDG_DATE));
    // Property tax up to 3/72: half of it is adjusted.
    R.P2_MAS72_SUM = s3.S3_MAS72_SUM * Share;
    R.P2_MAS72_DATE = PD;
    R.P2_MAS72_MDD = R.P2_B_MDD;  // the purchase date's index
    // Half the tax is adjusted. With 10,000 at indices 200 and 100, the adjusted figure is
    // 10,000×0.5×2 = 10,000.
    R.P2_MAS72_SUM_M = (R.P2_MAS72_SUM * 0.5 * R.P2_S_MDD) / R.P2_MAS72_MDD;
    R.P2_MAS72_SUM_M9 =
        column93(DoT(PD), R.P2_MAS72_SUM, (R.P2_MAS72_SUM * 0.5 * st.Madad93) / R.P2_MAS72_MDD);
    // Property tax 4/72 - 12/85, on the mean of yearly indices. The row has no
    // date of its own: it is carried to 1993 on that mean.
    R.P2_MAS3_SUM = s3.S3_MAS3_SUM * Share;
    st.Mas3MddSum = 0;
    st.Mas3MddCnt = 0;
    if (R.P2_MAS3_SUM != 0) {
        // Years are counted back from 31/12/1985 for sales after 8/4/1997, or from three years
        // before the sale otherwise. Each year stops at the purchase date and at 1/4/1972.
        const bool late = SD > D(8, 4, 1997);
        st.Mas3Date = late ? D(31, 12, 1985) : plat::DateAdd('y', -3, SD);
        // For a late sale and a purchase on 1/1/1983, this averages the indices of 1/6/1985,
        // 1/6/1984 and 1/6/1983. A purchase after the start date gives no year and an index of 0.
        while (st.Mas3Date >= DoT(PD) && st.Mas3Date >= D(1, 4, 1972)) {
            const int y = Year(st.Mas3Date);
            const Date yd = late ? D(1, 6, y) : D(1, plat::Month(SD), y);
            st.Mas3MddSum += indexOf(yd, {"מס רכוש מ - 4/72 עד 12/85", "S3_MAS3_SUM"});
            st.Mas3MddCnt += 1;
            st.Mas3Date = plat::DateAdd('y', -1, st.Mas3Date);
        }
    }
    R.P2_MAS3_MDD = st.Mas3MddCnt != 0 ? st.Mas3MddSum / st.Mas3MddCnt : 0;
    // With no mean index, the row stays at its cleared adjusted figures.
    if (R.P2_MAS3_MDD != 0) {
        R.P2_MAS3_SUM_M = (R.P2_S_MDD * R.P2_MAS3_SUM) / R.P2_MAS3_MDD;
        R.P2_MAS3_SUM_M93 = (st.Madad93 * R.P2_MAS3_SUM) / R.P2_MAS3_MDD;
    }
    // Sale tax.
    double rate = 0;
    if (s4.S4_M_L && st.TkufaRechisha[i] == 1) rate = 2.5;
    if (SD > D(31, 7, 2007)) rate = 0;
    st.MasMechiraSum = (st.MechiraSum * rate) / 100;
    if (Year(SD) < 2000) st.MasMechiraSum = 0;
    st.MasMechiraSum = (PR / 100) * st.MasMechiraSum;
    // Only a sale after 6/11/2001 puts it among the purchase's cost rows.
    R.P2_MHIRA_SUM = SD > D(6, 11, 2001) ? st.MasMechiraSum : 0;
    R.P2_MHIRA_DATE = s2.S2_S_DATE;
    st.MddSum = R.P2_MHIRA_SUM;
    st.MddDate = SD;  // a blank sale date is today's, as everywhere else
    // Priced from the sale date, whose index is the sale index, so its adjusted figure equals the
    // sum.
    CalcMadadDates(saleBox());
    R.P2_MHIRA_MDD = st.MddVal;
    R.P2_MHIRA_SUM = st.MddSumOut;
    R.P2_MHIRA_SUM_M = st.MddSumM;
    R.P2_MHIRA_SUM_M93 = st.MddSumM93;
    // Expropriation halves the row in all three columns.
    if (s2.S2_S_HAFKAA) {
        R.P2_MHIRA_SUM /= 2;
        R.P2_MHIRA_SUM_M /= 2;
        R.P2_MHIRA_SUM_M93 /= 2;
    }
    // Section-39 deductions.
    const std::vector<Nikuy>& list = Deductions();
    const int n = static_cast<int>(list.size());
    for (int k = 1; k <= n; ++k) {
        const Nikuy& d = list[static_cast<size_t>(k - 1)];
        // A deduction tied to purchase 0 goes to every purchase; one tied to another purchase is
        // skipped here.
        if (d.b != i && d.b != 0) continue;
        Nikuy N;
        N.Text = d.Text;
        N.NDate = d.NDate;
        // A deduction tied to this purchase is taken whole at the sale rate; a shared one is taken
        // at Share. With 10,000, sale rate 100 and purchase rate 50, these give 10,000 and 5,000.
        st.MddSum = d.b != 0 ? (st.MechiraRate / 100) * d.Sum : d.Sum * Share;
        st.MddDate = DoT(N.NDate);
        // Named by k, the deduction's row in the deal, so the window can open that row's date.
        CalcMadadDates({"ניכויים אחרים, שורה " + std::to_string(k) + " - תאריך",
                        "S3_N_DATE(" + std::to_string(k) + ")"});
        N.Mdd = st.MddVal;
        N.Sum = st.MddSumOut;
        N.SumM = st.MddSumM;
        N.SumM93 = st.MddSumM93;
        R.P2_N(k, N);
        test1994(N.NDate);
    }
    // Runs after the other rows, so its figures join the totals below.
    Depreciation(i);
    R.P2_B_TTL_SUM = R.P2_BLDG_SUM + R.P2_B_SUM + R.P2_MAS72_SUM + R.P2_MAS3_SUM + R.P2_MHIRA_SUM;
    R.P2_B_TTL_SUM_M = R.P2_BLDG_SUM_M + R.P2_B_SUM_M + R.P2_MAS72_SUM_M + R.P2_MAS3_SUM_M + R.P2_MHIRA_SUM_M;
    R.P2_B_TTL_SUM_M93 =
        R.P2_BLDG_SUM_M93 + R.P2_B_SUM_M93 + R.P2_MAS72_SUM_M9 + R.P2_MAS3_SUM_M93 + R.P2_MHIRA_SUM_M93;
    for (int k = 1; k <= R.NikuyCnt(); ++k) {
        R.P2_B_TTL_SUM += R.P2_N(k).Sum;
        R.P2_B_TTL_SUM_M += R.P2_N(k).SumM;
        R.P2_B_TTL_SUM_M93 += R.P2_N(k).SumM93;
    }
    R.P2_B_TTL_SUM += R.P2_PHAT_SUM;
    R.P2_B_TTL_SUM_M += R.P2_PHAT_SUM_M;
    R.P2_B_TTL_SUM_M93 += R.P2_PHAT_SUM_M93;
    R.isShowMet93 = st.ShowMet93;
}

const std::vector<Nikuy>& Run::Deductions() {
    if (!deductionsRead) {
        const auto& list = ctx.is3.S3_NIKUIM;
        for (int k = 1, n = list.NikuyCnt(); k <= n; ++k) deductions.push_back(list.S3_N(k));
        deductionsRead = true;
    }
    return deductions;
}

// Reads PchatToDate and PchatMdd, set by the caller. It leaves P2_PHAT_SUM negative, sets
// P2_PHAT_DATE, and puts the adjusted figure in PchatSumM. A cost of 0 from both the page and the
// purchase means no depreciation.
void Run::CalcPchat(int i) {
    if (i < 1 || i > 3) return;
    auto& R = out.OP2.P2_Rechisha(i);
    st.PchatFrom = DoT(buyDate(i));
    st.PchatBuyDate = st.PchatFrom;
    st.PchatRatio = 1;
    if (!s4.S4_PHAT_DATE(i).isNone()) st.PchatFrom = s4.S4_PHAT_DATE(i);
    st.PchatAlut = s4.S4_PHAT_ALUT(i);
    if (st.PchatAlut == 0) st.PchatAlut = buySum(i);
    if (st.PchatAlut == 0) {
        st.PchatSumM = 0;
        return;
    }
    // A given depreciation sum is only scaled by the sale rate.
    R.P2_PHAT_SUM = (st.MechiraRate * s4.S4_PHAT_SUM(i)) / 100;
    if (s4.S4_PHAT_SUM(i) == 0) {
        // Otherwise years times rate times cost. For 3,650 days at 2% on 1,000,000, with a sale
        // rate of 100, that is 200,000; an end before the start gives 0.
        st.PchatYears = Days(st.PchatFrom, st.PchatToDate) / 365.0;
        R.P2_PHAT_SUM = (st.MechiraRate / 100) * st.PchatAlut * st.PchatYears * (s4.S4_PHAT_RATE(i) / 100);
        if (st.PchatToDate < st.PchatFrom) R.P2_PHAT_SUM = 0;
    }
    // Depreciation never exceeds the cost. PchatRatio records the overshoot: 1,500,000 on a cost
    // of 1,000,000 gives 1.5 and 1,000,000.
    if (R.P2_PHAT_SUM > st.PchatAlut) {
        st.PchatRatio = R.P2_PHAT_SUM / st.PchatAlut;
        R.P2_PHAT_SUM = st.PchatAlut;
    }
    // Under S4_TIKUN12, a start up to 31/3/1973 dates it halfway through the days it took to run
    // out. For 2,000 days at ratio 1 that is 1,000 days after the start; at ratio 2 it is 500.
    if (st.PchatToDate < st.PchatFrom) {
        R.P2_PHAT_DATE = st.PchatToDate;
    } else if (st.PchatFrom > D(31, 3, 1973) || !s4.S4_TIKUN12) {
        R.P2_PHAT_DATE = st.PchatBuyDate;
    } else {
        st.PchatHalfDays = 0.5 * (Days(st.PchatFrom, st.PchatToDate) / st.PchatRatio);
        R.P2_PHAT_DATE = Date(st.PchatFrom.serial + st.PchatHalfDays);
    }
    // Made negative, because it reduces the purchase's cost total.
    R.P2_PHAT_SUM = -R.P2_PHAT_SUM;
    if (R.P2_PHAT_SUM == 0) {
        st.PchatSumM = 0;
        R.P2_PHAT_DATE = Date();
        R.P2_PHAT_MDD = 0;
        return;
    }
    st.MddDate = DoT(R.P2_PHAT_DATE);
    st.MddSum = 0;
    CalcMadadDates(depreciationBox(i));
    R.P2_PHAT_MDD = st.MddVal;
    // Priced at PchatMdd: the 1993 index gives the 1993 column, and the sale index gives the
    // adjusted one.
    st.PchatSumM = (st.PchatMdd * R.P2_PHAT_SUM) / R.P2_PHAT_MDD;
}

// Runs CalcPchat twice over the same sum and date, first at the 1993 index for the 1993 column and
// then at the sale index. The second run leaves the row's adjusted figure.
void Run::Depreciation(int i) {
    auto& R = out.OP2.P2_Rechisha(i);
    st.PchatToDate = saleDate();
    st.PchatMdd = st.Madad93;
    CalcPchat(i);
    R.P2_PHAT_SUM_M93 = column93(DoT(R.P2_PHAT_DATE), R.P2_PHAT_SUM, st.PchatSumM);
    st.PchatToDate = saleDate();
    st.PchatMdd = R.P2_S_MDD;
    CalcPchat(i);
    R.P2_PHAT_SUM_M = st.PchatSumM;
    if (R.P2_PHAT_SUM != 0) test1994(DoT(R.P2_PHAT_DATE));
    const Date PD = buyDate(i);
    // The additional deduction applies under S4_TIKUN12 to a dated purchase up to 31/3/1973 whose
    // adjusted depreciation is negative.
    if (s4.S4_TIKUN12 && PD <= D(31, 3, 1973) && !PD.isNone() && R.P2_PHAT_SUM_M < 0) {
        if (s4.S4_NOSAF_SUM(i) > 0) {
            st.NikuyNosafSum[i] = (s4.S4_NOSAF_SUM(i) * st.MechiraRate) / 100;
            st.NikuyNosaf[i] = st.NikuyNosafSum[i];
        } else {
            if (ctx.notice) ctx.notice(i, "ניכוי נוסף", "ניכוי נוסף משוער מחושב על פי אומדן");
            // Depreciation is recomputed only to 31/3/1981, or to 31/3/1982 at a rate of 1.5 when
            // none was typed. The amount it falls by, relative to V0, is depreciation after that
            // date.
            const double V0 = R.P2_PHAT_SUM;
            if (s4.S4_PHAT_SUM(i) == 0) {
                st.PchatToDate = D(31, 3, 1981);
                CalcPchat(i);
            } else {
                // The working copy of the deal: the typed deal is never touched.
                const double given = s4.S4_PHAT_SUM(i), rate = s4.S4_PHAT_RATE(i);
                s4.S4_PHAT_SUM(i) = 0;
                st.PchatToDate = D(31, 3, 1982);
                if (rate == 0) s4.S4_PHAT_RATE(i) = 1.5;
                CalcPchat(i);
                s4.S4_PHAT_RATE(i) = rate;
                s4.S4_PHAT_SUM(i) = given;
            }
            // Both figures are negative, so a smaller depreciation makes the difference positive;
            // it is floored at 0.
            st.NikuyNosafSum[i] = std::max(0.0, R.P2_PHAT_SUM - V0);
            st.MddDate = D(1, 2, 1974);
            st.MddSum = 0;
            CalcMadadDates({std::string("חישוב פחת בגין רכישה ") + ordinal(i) + " - ניכוי נוסף מתואם ליום המכירה",
                            IS4Data::column("S4_NOSAF_SUM", i)});
            // Only the inflation from the 1/2/1974 index is added. With indices of 300 and 100,
            // 10,000 gives 20,000.
            st.NikuyNosaf[i] = (R.P2_S_MDD / st.MddVal - 1) * st.NikuyNosafSum[i];
        }
        // The estimate left the row priced at 1981 or 1982, so it is priced at the sale date
        // again.
        st.PchatToDate = saleDate();
        st.PchatMdd = R.P2_S_MDD;
        CalcPchat(i);
        R.P2_PHAT_SUM_M = st.PchatSumM;
    }
}

// Splits one purchase's gain into an inflationary and a real part, then splits the real part by
// period. The sale share includes the additional deduction.
void Run::CalcRikuz(int i) {
    st.isPrisa = false;
    auto& Z = out.OP25.P3_Rikuz;
    const auto& R = out.OP2.P2_Rechisha(i);
    const double PR = buyRate(i);
    Z.P3_CALC_S_SUM[i] = (PR / 100) * st.MechiraSum + st.NikuyNosaf[i];
    Z.P3_B_SUM_REALI[i] = R.P2_B_TTL_SUM;
    Z.P3_SHEVAH[i] = Z.P3_CALC_S_SUM[i] - Z.P3_B_SUM_REALI[i];
    double infla = R.P2_B_TTL_SUM_M - R.P2_B_TTL_SUM;
    // The inflationary part lies between 0 and the gain: a negative gain has none, and a small
    // gain caps it.
    if (infla > Z.P3_SHEVAH[i]) infla = Z.P3_SHEVAH[i];
    if (infla < 0) infla = 0;
    Z.P3_INFLA_B1[i] = infla;
    Z.P3_REALI_B1[i] = Z.P3_SHEVAH[i] - Z.P3_INFLA_B1[i];
    if (Z.P3_REALI_B1[i] > 0) {
        // The loss carried in is used up purchase by purchase. 50,000 against a real part of
        // 30,000 uses 30,000 and leaves 20,000 for the next purchase.
        Z.P3_HEFSED_REALI[i] = std::min(st.HefsedYitra, Z.P3_REALI_B1[i]);
        st.HefsedYitra -= Z.P3_HEFSED_REALI[i];
    }
    Z.P3_REALI_TTL[i] = Z.P3_REALI_B1[i] - Z.P3_HEFSED_REALI[i];
    const Date PD = DoT(buyDate(i)), SD = saleDate();
    // Guards the division by T below; CalcRechisha refuses the same dates earlier.
    const int32_t T = Days(PD, SD);
    if (T <= 0) refuse("תאריך " + buyDateField(i) + " בפרטי רכישה אינו לפני \"תאריך המכירה\" (עמוד \"פרטי המכירה והרכישה\"). החישוב לא בוצע.",
                                    buyBox(i).field);
    // D1 counts days from 7/11/2001 to 1/1/2012, D2 counts days from 1/1/2012 on, and NET keeps
    // the days before. A purchase on 1/1/2010 sold on 1/1/2014 gives T 1,461, D1 730 and D2 731.
    const int32_t D1 = std::max<int32_t>(0, Days(std::max(PD, D(7, 11, 2001)), std::min(SD, D(1, 1, 2012))));
    const int32_t D2 = std::max<int32_t>(0, Days(std::max(PD, D(1, 1, 2012)), SD));
    Z.P3_REALI_011107[i] = (static_cast<double>(D1) / T) * Z.P3_REALI_TTL[i];
    Z.P3_REALI_120101[i] = (static_cast<double>(D2) / T) * Z.P3_REALI_TTL[i];
    Z.P3_REALI_NET[i] = Z.P3_REALI_TTL[i] - Z.P3_REALI_011107[i] - Z.P3_REALI_120101[i];
    // Of a purchase after 7/11/2001 this is 0 up to the rounding of the doubles.
    if (!HasPart(Z.P3_REALI_NET[i])) Z.P3_REALI_NET[i] = 0;
    // The adjusted cost is capped at the sale share, so the inflationary part never exceeds it.
    Z.P3_B_SUM_M[i] = std::min(R.P2_B_TTL_SUM_M, Z.P3_CALC_S_SUM[i]);
    Z.P3_B_SUM[i] = R.P2_B_TTL_SUM;
    Z.P3_INFLA_B2[i] = Z.P3_INFLA_B1[i];
    // The 1993 part of the inflation lies between 0 and the whole inflationary part.
    if (st.Mekadem93 != 0) {
        Z.P3_B_SUM_M_HAY[i] = std::min(R.P2_B_TTL_SUM_M93, Z.P3_CALC_S_SUM[i]);
        Z.P3_B_SUM_HAY[i] = R.P2_B_TTL_SUM;
        double hay = Z.P3_B_SUM_M_HAY[i] - Z.P3_B_SUM_HAY[i];
        if (hay < 0) hay = 0;
        if (hay > Z.P3_INFLA_B2[i]) hay = Z.P3_INFLA_B2[i];
        Z.P3_INFLA_B2_HAY[i] = hay;
    }
}

// An individual's brackets on ShevahPrisa.
void Run::Brackets() {
    // The brackets read the rates and limits, so a missing one refuses only here.
    need(st.ratesMissing, saleBox());
    need(st.limitsMissing, saleBox());
    auto& p = out.OP3;
    const double rates[6] = {st.RateA, st.RateB, st.RateC, st.RateD, st.RateE, st.RateF};
    double* reali[6] = {&p.P3_REALI_A, &p.P3_REALI_B, &p.P3_REALI_C, &p.P3_REALI_D, &p.P3_REALI_E, &p.P3_REALI_F};
    double* mas[6] = {&p.P3_MAS_A, &p.P3_MAS_B, &p.P3_MAS_C, &p.P3_MAS_D, &p.P3_MAS_E, &p.P3_MAS_F};
    double* rate[6] = {&p.P3_RATE_A, &p.P3_RATE_B, &p.P3_RATE_C, &p.P3_RATE_D, &p.P3_RATE_E, &p.P3_RATE_F};
    for (int k = 0; k < 6; ++k) {
        *reali[k] = 0;
        *mas[k] = 0;
        *rate[k] = rates[k] * 100;
    }
    p.P3_TAVIT_TEXT = "(יחיד)";
    const int64_t lim[5] = {st.MasA, st.MasB, st.MasC, st.MasD, st.MasE};
    const double v = st.ShevahPrisa;
    int top = 5;
    // Fills each bracket up to its limit; a value equal to a limit stays in the lower bracket.
    // With limits of 100, 200, 300, 400 and 500 thousand, 250,000 fills A with 100,000, B with
    // 100,000 and C with 50,000, and takes C's rate as ShiurShuli.
    for (int k = 0; k < 5; ++k) {
        const double lower = k == 0 ? 0 : static_cast<double>(lim[k - 1]);
        if (v <= lim[k]) {
            *reali[k] = k == 0 ? v : v - lower;
            top = k;
            break;
        }
        *reali[k] = k == 0 ? static_cast<double>(lim[0]) : static_cast<double>(lim[k] - lim[k - 1]);
    }
    // Above the fifth limit, the rest goes to F at the top rate.
    if (top == 5) *reali[5] = v - static_cast<double>(lim[4]);
    for (int k = 0; k <= top; ++k) *mas[k] = rates[k] * *reali[k];
    st.ShiurShuli = *rate[top];
    st.MasLeloPrisa = 0;
    for (int k = 0; k < 6; ++k) st.MasLeloPrisa += *mas[k];
}

// The base computation of an individual; true when it used the brackets.
bool Run::BaseIndividual() {
    const Date sale = saleDate();
    // Before 22/1/1998, or with S2_YEHIDA, the brackets are used; otherwise a flat rate is set by
    // sale year.
    if (sale < D(22, 1, 1998) || s2.S2_YEHIDA) {
        Brackets();
        return true;
    }
    const int y = Year(sale);
    double rate = y <= 2003 ? 50 : y <= 2006 ? 49 : y == 2007 ? 48 : y == 2008 ? 47 : y == 2009 ? 46
                : y <= 2011 ? 45 : y <= 2016 ? 48 : 47;
    // The deal's rate replaces the year's rate outright, unlike the company path where it only
    // lowers it.
    if (s2.S2_TAXRATE > 0) rate = s2.S2_TAXRATE;
    const Date stored = s2.S2_S_DATE;
    // The temporary land provision caps the rate at 20 up to 2011 and 25 after, through 5/5/2013.
    if (s2.S2_S_SINGLE && s2.S2_HORAAT_SHAA_KARKA && D(1, 4, 1961) <= s2.S2_B1_DATE &&
        s2.S2_B1_DATE <= D(6, 11, 2001) && D(15, 11, 2010) <= stored && stored <= D(5, 5, 2013))
        rate = std::min(rate, stored <= D(31, 12, 2011) ? 20.0 : 25.0);
    if (s2.S2_S_SINGLE && s2.S2_HS2016 && D(1, 1, 2016) <= stored && stored <= D(31, 12, 2018))
        rate = std::min(rate, 25.0);
    auto& p = out.OP3;
    p.P3_REALI_A = st.ShevahPrisa;
    p.P3_RATE_A = rate;
    st.ShiurShuli = rate;
    p.P3_MAS_A = rate * p.P3_REALI_A / 100;
    st.MasLeloPrisa = p.P3_MAS_A;
    // One flat row: no bracket rate or tag of a spread tried before stays behind.
    p.P3_RATE_B = p.P3_RATE_C = p.P3_RATE_D = p.P3_RATE_E = p.P3_RATE_F = 0;
    // Clears only the individual's own tags, so tags such as "(פטור)" set elsewhere stay.
    if (p.P3_TAVIT_TEXT == "(יחיד)" || p.P3_TAVIT_TEXT == "יחיד פריסה") p.P3_TAVIT_TEXT.clear();
    return false;
}

void Run::IndividualLoop() {
    // Mode 1 is the six-year spread, for sales before 22/1/1998; mode 2 is the years spread.
    // isPrisa is left true only in mode 2.
    st.PrisaMode = 0;
    if (s2.S2_PRISA) {
        st.isPrisa = true;
        st.PrisaMode = 2;
        if (saleDate() < D(22, 1, 1998)) {
            st.PrisaMode = 1;
            st.isPrisa = false;
        }
    }
    // The unspread tax comes first: each spread compares itself against MasLeloPrisa.
    BaseIndividual();
    if (st.PrisaMode == 1) SixYearSpread();
    else if (st.PrisaMode == 2) YearsSpread();
}

void Run::SixYearSpread() {
    auto& p = out.OP3;
    double* reali[6] = {&p.P3_REALI_A, &p.P3_REALI_B, &p.P3_REALI_C, &p.P3_REALI_D, &p.P3_REALI_E, &p.P3_REALI_F};
    double* mas[6] = {&p.P3_MAS_A, &p.P3_MAS_B, &p.P3_MAS_C, &p.P3_MAS_D, &p.P3_MAS_E, &p.P3_MAS_F};
    double* rateField[6] = {&p.P3_RATE_A, &p.P3_RATE_B, &p.P3_RATE_C, &p.P3_RATE_D, &p.P3_RATE_E, &p.P3_RATE_F};
    for (int k = 0; k < 6; ++k) *reali[k] = *mas[k] = 0;
    p.P3_TAVIT_TEXT = "יחיד פריסה";
    // The gain is spread as a sixth a year over the other income S2_PRISA_SUM.
    st.ShevahPrisaShana = st.ShevahPrisa / 6;
    st.PrisaSumShana = st.ShevahPrisaShana + s2.S2_PRISA_SUM;
    const double P = s2.S2_PRISA_SUM, Y = st.PrisaSumShana;
    const int64_t lim[5] = {st.MasA, st.MasB, st.MasC, st.MasD, st.MasE};
    const double rates[6] = {st.RateA, st.RateB, st.RateC, st.RateD, st.RateE, st.RateF};
    // Returns the 0-based bracket holding v; a value equal to a limit stays in the lower one.
    auto bracket = [&](double v) {
        int b = 0;
        while (b < 5 && v > lim[b]) ++b;
        return b;  // 0-based
    };
    const int s = bracket(P), t = bracket(Y);
    if (s == t) {
        *reali[0] = st.ShevahPrisa;
        *rateField[0] = rates[t] * 100;
        *mas[0] = rates[t] * st.ShevahPrisa;
    } else {
        int row = 0;
        for (int b = s; b <= t; ++b, ++row) {
            double amount;
            // The first row fills up to its limit and the last row fills from its lower limit,
            // each times 6. With limits of 100 and 200, income 80 and a sixth of 50: 20×6 = 120 at
            // A's rate and 30×6 = 180 at B's rate, totaling 300.
            if (b == s) amount = (static_cast<double>(lim[s]) - P) * 6;
            else if (b == t) amount = (Y - static_cast<double>(lim[t - 1])) * 6;
            else amount = static_cast<double>((lim[b] - lim[b - 1]) * 6);
            *reali[row] = amount;
            *rateField[row] = rates[b] * 100;
            *mas[row] = rates[b] * amount;
        }
    }
    st.MasPrisaTTL = 0;
    for (int k = 0; k < 6; ++k) st.MasPrisaTTL += *mas[k];
    // The spread is kept when it costs no more than the unspread tax. Otherwise the full gain is
    // bracketed again, overwriting the rows.
    if (st.MasPrisaTTL <= st.MasLeloPrisa) return;
    st.PrisaMode = 0;
    Brackets();
}

void Run::YearsSpread() {
    if (st.ShevahPrisa == 0) return;
    auto& p = out.OP3;
    const Date keptDate = s2.S2_S_DATE;
    const double keptMas = st.MasLeloPrisa, keptShevah = st.ShevahPrisa;
    st.ShiurShuliSave = st.ShiurShuli;
    // Years from the first purchase to the sale, capped at 4; under 2 there is no spread. 400,000
    // over 4 years gives 100,000 a year.
    int years = Year(saleDate()) - Year(DoT(s2.S2_B1_DATE));
    p.P3_PRISA_YEARS = static_cast<int16_t>(years);
    if (years < 2) return;
    if (years > 4) p.P3_PRISA_YEARS = 4;
    p.P3_PRISA_ANUAL = st.ShevahPrisa / p.P3_PRISA_YEARS;
    const double income[3] = {s2.S2_PRISA_SUM, s2.S2_PRISA_SUM_2, s2.S2_PRISA_SUM_3};
    int year = Year(saleDate());
    // For each earlier year, the sale date moves to that year's 31/12 so the spread year's rates
    // and limits apply. The extra tax the annual share adds to that year's income is the
    // difference.
    for (int k = 1; k < p.P3_PRISA_YEARS; ++k) {
        year -= 1;
        p.P3_P_YEAR[k] = static_cast<int16_t>(year);
        s2.S2_S_DATE = D(31, 12, year);
        p.P3_PRISA_SUM[k] = income[k - 1];
        st.ShevahPrisa = income[k - 1];
        SetRates(true);
        Brackets();
        p.P3_P_MAS[k] = st.MasLeloPrisa;
        p.P3_P_SUM_TTL[k] = p.P3_PRISA_SUM[k] + p.P3_PRISA_ANUAL;
        st.ShevahPrisa = p.P3_P_SUM_TTL[k];
        Brackets();
        p.P3_P_MAS_TTL[k] = st.MasLeloPrisa;
        p.P3_P_HEFRESH[k] = p.P3_P_MAS_TTL[k] - p.P3_P_MAS[k];
    }
    st.ShevahPrisa = 0;
    // Clears the bracket rows left by the last earlier year.
    Brackets();
    // Back to the sale year, its share through the base computation.
    s2.S2_S_DATE = keptDate;
    st.ShevahPrisa = p.P3_PRISA_ANUAL;
    // The sale year's own rates again; the annual share is taxed by the base computation.
    SetRates(true);
    st.PrisaMode = 0;
    BaseIndividual();
    st.ShiurShuliPrisa = st.ShiurShuli;
    p.P3_P_HEFRESH_TTL = p.P3_P_HEFRESH[1] + p.P3_P_HEFRESH[2] + p.P3_P_HEFRESH[3];
    st.MasPrisaTTL = st.MasLeloPrisa + p.P3_P_HEFRESH_TTL;
    st.ShevahPrisa = keptShevah;
    st.MasLeloPrisa = keptMas;
    st.ShiurShuli = st.ShiurShuliSave;
    // The spread is kept only when it costs no more. Otherwise the unspread figures are restored
    // and the full gain is taxed again.
    if (st.MasPrisaTTL > st.MasLeloPrisa) {
        BaseIndividual();
        return;
    }
    p.P3_CURRENT_SUM = p.P3_REALI_A + p.P3_REALI_B + p.P3_REALI_C + p.P3_REALI_D + p.P3_REALI_E + p.P3_REALI_F;
    p.P3_CURRENT_MAS = p.P3_MAS_A + p.P3_MAS_B + p.P3_MAS_C + p.P3_MAS_D + p.P3_MAS_E + p.P3_MAS_F;
    // The shares of the earlier years, shown beside the sale year's rows.
    p.P3_PRISA_HEFRESH = (p.P3_PRISA_YEARS - 1) * p.P3_PRISA_ANUAL;
    p.P3_PRISA_MAS = p.P3_P_HEFRESH_TTL;
    p.P3_TAVIT_TEXT = "יחיד פריסה";
}

void Run::CalcMasReali() {
    st.isPrisa = false;
    auto& p = out.OP3;
    const auto& Z = out.OP25.P3_Rikuz;
    p.P3_SHEVAH = Z.P3_SHEVAH_TTL();
    p.P3_INFLA_B1 = Z.P3_INFLA_B1_TTL();
    p.P3_REALI_B1 = Z.P3_REALI_B1_TTL();
    // The real tax is computed only when the real gain, and the real gain net of loss, are above
    // 0.
    if (p.P3_REALI_B1 > 0) {
        p.P3_HEFSED_REALI = std::min(Z.P3_HEFSED_REALI_TTL(), p.P3_REALI_B1);
        p.P3_REALI_TTL = Z.P3_REALI_TTL_TTL();
        if (p.P3_REALI_TTL > 0) {
            // An exempt sale keeps its period parts at 0, so they add nothing below.
            if (s2.S2_S_PATUR) {
                p.P3_TAVIT_TEXT = "(פטור)";
                p.P3_RATE_A = 0;
                p.P3_MAS_A = 0;
            } else {
                p.P3_REALI_011107 = Z.P3_REALI_011107_TTL();
                p.P3_REALI_120101 = Z.P3_REALI_120101_TTL();
                st.ShevahPrisa = Z.P3_REALI_NET_TTL();
                if (st.MuganRate != 0) {
                    p.P3_TAVIT_TEXT = "דייר מוגן";
                    p.P3_REALI_A = st.ShevahPrisa;
                    p.P3_RATE_A = st.MuganRate;
                    p.P3_MAS_A = p.P3_RATE_A * p.P3_REALI_A / 100;
                    st.ShiurShuli = st.MuganRate;
                    st.MasLeloPrisa = p.P3_MAS_A;
                } else if (individual()) {
                    IndividualLoop();
                } else {
                    // The company rate is needed only here, so a company sale lacking it refuses
                    // at this point.
                    need(st.companyMissing, saleBox());
                    p.P3_TAVIT_TEXT = "(חברה)";
                    p.P3_REALI_A = st.ShevahPrisa;
                    p.P3_RATE_A = st.MasCompany * 100;
                    p.P3_MAS_A = st.MasCompany * p.P3_REALI_A;
                    st.MasLeloPrisa = p.P3_MAS_A;
                    st.ShiurShuli = p.P3_RATE_A;
                }
                // The later parts.
                const Date stored = s2.S2_S_DATE;
                if (st.MuganRate > 0) {
                    p.P3_RATE_011107 = p.P3_RATE_120101 = st.MuganRate;
                } else if (individual()) {
                    // An individual's part from 7/11/2001 is taxed at 20 for sales from 2007,
                    // otherwise 25. The part from 2012 is always taxed at 25.
                    p.P3_RATE_011107 = stored >= D(1, 1, 2007) ? 20 : 25;
                    p.P3_RATE_120101 = 25;
                } else {
                    need(st.companyMissing, saleBox());
                    // A company's period parts take the company rate, capped at 25, or 26.5 for
                    // sales in 2014 or 2015.
                    const double cap = (stored >= D(1, 1, 2014) && stored <= D(31, 12, 2015)) ? 26.5 : 25;
                    p.P3_RATE_011107 = p.P3_RATE_120101 = std::min(st.MasCompany * 100, cap);
                }
                p.P3_MAS_011107 = p.P3_RATE_011107 * p.P3_REALI_011107 / 100;
                p.P3_MAS_120101 = p.P3_RATE_120101 * p.P3_REALI_120101 / 100;
            }
            p.P3_REALI = p.P3_REALI_A + p.P3_REALI_B + p.P3_REALI_C + p.P3_REALI_D + p.P3_REALI_E + p.P3_REALI_F +
                         p.P3_PRISA_HEFRESH + p.P3_REALI_011107 + p.P3_REALI_120101;
            p.P3_REALI_MAS = p.P3_MAS_A + p.P3_MAS_B + p.P3_MAS_C + p.P3_MAS_D + p.P3_MAS_E + p.P3_MAS_F +
                             p.P3_PRISA_MAS + p.P3_MAS_011107 + p.P3_MAS_120101;
        }
    }
    // Runs even when no real tax was computed, since the inflationary part is always needed.
    InflaBlock();
    if (s2.S2_S_DATE > D(31, 12, 2013) && s2.S2_S_SINGLE && s2.S2_HS2014) CalcHS2014();
}

void Run::InflaBlock() {
    auto& p = out.OP3;
    const auto& Z = out.OP25.P3_Rikuz;
    p.P3_B_SUM_M = Z.P3_B_SUM_M_TTL();
    p.P3_B_SUM = Z.P3_B_SUM_TTL();
    p.P3_INFLA_B2 = Z.P3_INFLA_B2_TTL();
    // The loss left after the real part. S4_HEFSED_H turns it into 3.5 times as much, and
    // S4_HEFSED_R keeps none for inflation.
    p.P3_HEFSED_INFLA = s4.S4_HEFSED - p.P3_HEFSED_REALI;
    if (p.P3_HEFSED_INFLA > 0 && !s4.S4_HEFSED_R) {
        if (s4.S4_HEFSED_H) {
            st.HefsedInflaOrig = p.P3_HEFSED_INFLA;
            p.P3_HEFSED_INFLA = st.HefsedInflaOrig * 3.5;
            p.P3_HEFSED_HON = "3.5 * " + mdlCommon::Dbl2Str(st.HefsedInflaOrig, 2, false) + "הון ריאלי בסך";
        }
        // Any loss left is held at the inflationary amount: no negative tax.
        if (p.P3_HEFSED_INFLA > p.P3_INFLA_B2) p.P3_HEFSED_INFLA = p.P3_INFLA_B2;
    } else {
        p.P3_HEFSED_INFLA = 0;
    }
    p.P3_INFLA = p.P3_INFLA_B2 - p.P3_HEFSED_INFLA;
    if (st.Mekadem93 != 0) {
        p.P3_B_SUM_M_HAY = Z.P3_B_SUM_M_HAY_TTL();
        p.P3_B_SUM_HAYAV = Z.P3_B_SUM_HAY_TTL();
        p.P3_INFLA_B2_HAY = Z.P3_INFLA_B2_HAY_TTL();
        // The 1993 part bears the loss only up to its own size.
        p.P3_HEFSED_HAYAV = std::min(p.P3_HEFSED_INFLA, p.P3_INFLA_B2_HAY);
        p.P3_INFLA_HAYAV = p.P3_INFLA_B2_HAY - p.P3_HEFSED_HAYAV;
    }
}

// Splits each purchase's real gain by days before and after 1/1/2014, using the stored dates. A
// purchase on 1/1/2012 sold on 1/1/2016 gives 731 exempt and 730 taxable days.
void Run::CalcHS2014() {
    auto& p = out.OP3;
    const auto& Z = out.OP25.P3_Rikuz;
    const Date jan2014 = D(1, 1, 2014);
    const int n = st.gRechishaCnt;
    for (int i = 1; i <= n; ++i) {
        p.P3_HS2014_PaturDays[i] = std::max<int32_t>(0, Days(buyDate(i), jan2014));
        p.P3_HS2014_HayavDays[i] = std::max<int32_t>(0, Days(jan2014, s2.S2_S_DATE));
        p.P3_HS2014_Days[i] = p.P3_HS2014_PaturDays[i] + p.P3_HS2014_HayavDays[i];
        p.P3_HS2014_Shev[i] = Z.P3_REALI_B1[i];
        if (p.P3_HS2014_Days[i] != 0) {
            p.P3_HS2014_Hayav[i] =
                static_cast<double>(p.P3_HS2014_HayavDays[i]) / p.P3_HS2014_Days[i] * p.P3_HS2014_Shev[i];
            p.P3_HS2014_Patur[i] =
                static_cast<double>(p.P3_HS2014_PaturDays[i]) / p.P3_HS2014_Days[i] * p.P3_HS2014_Shev[i];
        }
        // The totals are added to, relying on ClearCalc zeroing them at the start of the run.
        p.P3_HS2014_Shev_Ttl += p.P3_HS2014_Shev[i];
        p.P3_HS2014_Hayav_Ttl += p.P3_HS2014_Hayav[i];
        p.P3_HS2014_Patur_Ttl += p.P3_HS2014_Patur[i];
    }
    const Date s = s2.S2_S_DATE;
    const double C = s < D(1, 1, 2015) ? 4500000 : s < D(1, 1, 2016) ? 4496000 : s < D(1, 1, 2017) ? 4456000
                   : s < D(1, 1, 2018) ? 4443000 : s < D(1, 1, 2019) ? 4455000 : s < D(1, 1, 2020) ? 4508000
                   : 4522000;
    if (s2.S2_HS2014_YEHIDA) {
        if (s2.S2_S_TTL <= 0)
            refuse("\"שווי הנכס\" (עמוד \"פרטי המכירה והרכישה\") חסר: הפטור לדירה יחידה מחושב לפיו. החישוב לא בוצע.",
                   "S2_S_TTL");
        // A single dwelling moves the ceiling's fraction of the taxable part to exempt. A ceiling
        // of 4,500,000 against a value of 6,000,000 moves three quarters.
        const double r = std::min(1.0, C / s2.S2_S_TTL);
        p.P3_HS2014_PtorPatur = p.P3_HS2014_Hayav_Ttl * r;
        p.P3_HS2014_PtorHayav = -p.P3_HS2014_PtorPatur;
    }
    p.P3_HS2014_Shev_Reali = p.P3_HS2014_Shev_Ttl;
    p.P3_HS2014_Hayav_Reali = p.P3_HS2014_Hayav_Ttl + p.P3_HS2014_PtorHayav;
    p.P3_HS2014_Patur_Reali = p.P3_HS2014_Patur_Ttl + p.P3_HS2014_PtorPatur;
    p.P3_HS2014_Kizuz = -s4.S4_HEFSED;
    p.P3_HS2014_RealiNet = p.P3_HS2014_Hayav_Reali + p.P3_HS2014_Kizuz;
}

// A share whose divisor the deal can make 0 (figures of the purchases that
// cancel out): a division by zero, as the tax needs a figure it cannot have.
double Share(double a, double b) {
    // Raises a platform error rather than letting the division give an infinity or a NaN.
    if (b == 0) plat::raise(plat::ErrDivByZero);
    return a / b;
}

void Run::CalcP1() {
    auto& p1 = out.OP1;
    const auto& p3 = out.OP3;
    const int n = st.gRechishaCnt;
    // Sale value, with the additional deduction of the purchases.
    const double nosaf = st.NikuyNosaf[1] + st.NikuyNosaf[2] + st.NikuyNosaf[3];
    p1.lblTmura = nosaf > 0 ? "שווי המכירה (כולל ניכוי נוסף " + mdlCommon::Dbl2Str(nosaf, 2, false) + "):"
                            : "שווי המכירה :";
    p1.P1_S_SUM_M = st.MechiraSum + nosaf;
    p1.P1_S_SUM = p1.P1_S_SUM_M;
    p1.P1_B_SUM = p3.P3_B_SUM;
    // Added to, relying on the cleared page starting at 0.
    for (int i = 1; i <= n; ++i) p1.P1_B_SUM_M += out.OP2.P2_Rechisha(i).P2_B_TTL_SUM_M;
    p1.P1_SHEVAH = p1.P1_S_SUM - p1.P1_B_SUM;
    p1.P1_SHEVAH_M = p1.P1_S_SUM_M - p1.P1_B_SUM_M;
    p1.P1_HEFSED = p3.P3_HEFSED_INFLA + p3.P3_HEFSED_REALI;
    p1.P1_HEFSED_M = p3.P3_HEFSED_REALI;
    p1.P1_SHEVAHNET = p1.P1_SHEVAH - p1.P1_HEFSED;
    p1.P1_SHEVAHNET_M = p1.P1_SHEVAH_M - p1.P1_HEFSED_M;
    if (!s2.S2_HS2014) {
        p1.P1_REALI = p3.P3_REALI;
        p1.P1_REALI_MAS = p3.P3_REALI_MAS;
    } else {
        p1.P1_REALI = p3.P3_HS2014_RealiNet;
        // A net loss is taxed nothing, not a negative tax.
        p1.P1_REALI_MAS = 0.25 * std::max(0.0, p3.P3_HS2014_RealiNet);
        p1.P1_RealiPatur = p3.P3_HS2014_Patur_Reali;
    }
    const int Y = Year(saleDate());
    // A sale in 1991 to 1993 taxes all the inflationary part. Any other year taxes only the 1993
    // part, at 10%, and the rest is exempt.
    p1.P1_INFLA = (1990 < Y && Y < 1994) ? p3.P3_INFLA : p3.P3_INFLA_HAYAV;
    p1.P1_INFLA_MAS = 0.1 * p1.P1_INFLA;
    p1.P1_INFLA_PATUR = p3.P3_INFLA - p1.P1_INFLA;
    if (s2.S2_S_PATUR) p1.P1_INFLA_MAS = 0;
    p1.P1_SHEVAH_1 = p1.P1_INFLA + p1.P1_REALI + p1.P1_INFLA_PATUR + p1.P1_RealiPatur;
    p1.P1_MAS_1 = p1.P1_INFLA_MAS + p1.P1_REALI_MAS;
    // The ceiling: only a purchase before 01/04/1961 opens it.
    const Date first = D(1, 4, 1961);
    auto opens = [&](Date d) { return !d.isNone() && d < first; };
    // The ceiling rate counts only when some purchase is dated before 1/4/1961; it replaces the
    // tax only when it is lower.
    if (!opens(s2.S2_B1_DATE) && !opens(s2.S2_B2_DATE) && !opens(s2.S2_B3_DATE)) st.TikraRate = 0;
    if (st.TikraRate > 0) {
        p1.P1_TIKRA = p1.P1_SHEVAH_1;
        p1.P1_TIKRA_RATE = 100 * st.TikraRate;
        p1.P1_TIKRA_MAS = p1.P1_TIKRA * st.TikraRate;
    }
    p1.P1_MAS_2 = p1.P1_MAS_1;
    if (st.TikraRate > 0 && p1.P1_TIKRA_MAS < p1.P1_MAS_2) p1.P1_MAS_2 = p1.P1_TIKRA_MAS;
    // Relief of 2001 - 2003, purchase by purchase.
    double relief = 0;
    for (int i = 1; i <= n; ++i) relief += CalcP1Mas(i);
    p1.P1_HANAHA = -relief;
    // A nonzero relief against a zero tax raises the division error through Share.
    p1.P1_HANAHA_RATE = p1.P1_HANAHA != 0 ? Share(-p1.P1_HANAHA, p1.P1_MAS_2) * 100 : 0;
    // Relief of the 2011 provision for an additional dwelling.
    const Date stored = s2.S2_S_DATE;
    if (s2.S2_S_SINGLE && s2.S2_HORAAT_SHAA_PTOR && D(1, 1, 2011) <= stored && stored <= D(5, 5, 2013)) {
        if (s2.S2_S_TTL <= 0)
            refuse("\"שווי הנכס\" (עמוד \"פרטי המכירה והרכישה\") חסר: ההנחה לפי הוראת השעה 2011 מחושבת לפיו. החישוב לא בוצע.",
                   "S2_S_TTL");
        // 2,200,000 over the value, as a percent capped at 100. A value of 4,400,000 relieves 50%
        // of the tax.
        p1.P1_HANAHA_RATE_Horaat_shaa_2011 = std::min(100.0, 2200000 / s2.S2_S_TTL * 100);
        p1.P1_HANAHA_Horaat_shaa_2011 = p1.P1_HANAHA_RATE_Horaat_shaa_2011 / 100 * (-p1.P1_MAS_2);
    }
    // Credits: under the six-year spread they count once for each year.
    p1.P1_ZIKUY = -s4.S4_ZIKUY;
    if (st.PrisaMode == 1) p1.P1_ZIKUY = 6 * p1.P1_ZIKUY;
    const double left = p1.P1_MAS_2 + p1.P1_HANAHA + p1.P1_HANAHA_Horaat_shaa_2011;
    // Credits never exceed the tax left. With 30,000 left, a credit of 50,000 becomes −30,000.
    if (left < std::fabs(p1.P1_ZIKUY)) p1.P1_ZIKUY = -left;
    p1.P1_MAS_3 = p1.P1_ZIKUY + p1.P1_MAS_2 + p1.P1_HANAHA + p1.P1_HANAHA_Horaat_shaa_2011;
    if (individual() && 1990 < Y && Y < 1994) p1.P1_KLITA = 0.05 * p1.P1_MAS_3;
    p1.P1_MAS_4_SHEVAH = p1.P1_KLITA + p1.P1_MAS_3 - p1.P1_PTOR_DIRA;
    const char* halved = "בזיכוי 50% עקב הפקעה/מלכ\"ר";
    if (s2.S2_S_HAFKAA) {
        p1.P1_HAFKAA_TEXT = halved;
        p1.P1_MAS_4_SHEVAH = p1.P1_MAS_4_SHEVAH / 2;
    }
    // Sale tax.
    for (int i = 1; i <= n; ++i) p1.P1_M_SUM += CalcMasMechira(i);
    // The rate is taken before the zeroing of pre-2000 sales below.
    p1.P1_M_RATE = p1.P1_M_SUM != 0 ? p1.P1_M_SUM / st.MechiraSum * 100 : 0;
    if (Y < 2000) p1.P1_M_SUM = 0;
    if (s2.S2_S_HAFKAA) {
        p1.P1_HAFKAA_TEXT1 = halved;
        p1.P1_M_SUM = p1.P1_M_SUM / 2;
    }
    p1.P1_MAS_4 = p1.P1_M_SUM + p1.P1_MAS_4_SHEVAH;
    p1.P1_TASHLUM = s4.S4_TASHLUM;
    p1.P1_MAS_5 = p1.P1_MAS_4 - p1.P1_TASHLUM;
    p1.P1_TMURA = p1.P1_S_SUM - p1.P1_MAS_4;
    // Amendment 70: the buyer's advance.
    if (stored < D(31, 3, 2011)) return;
    p1.P1_Tikun70ShevechTTL = p1.P1_MAS_4_SHEVAH;
    // The advance is 15% of the sale value when the first purchase is up to 6/11/2001, else 7.5%;
    // the balance is the tax less it.
    p1.P1_Tikun70MikdamaRate = s2.S2_B1_DATE <= D(6, 11, 2001) ? 15 : 7.5;
    p1.P1_Tikun70Mikdama = p1.P1_Tikun70MikdamaRate / 100 * p1.P1_S_SUM;
    p1.P1_Tikun70Yitra = p1.P1_Tikun70ShevechTTL - p1.P1_Tikun70Mikdama;
}

// A purchase's part of a gain that takes a share of its period's tax. The part
// before 7/11/2001 is a difference of larger figures: of a purchase made after
// that day it is 0 up to the rounding of the doubles, and such a remainder (less
// than half an agora) is no part; two of them of opposite signs would otherwise
// make a share of a total of 0.
bool HasPart(double v) { return std::abs(v) >= 0.005; }

double Run::CalcP1Mas(int i) {
    // Raises a platform subscript error for a purchase outside 1 to 3.
    if (i < 1 || i > 3) plat::raise(plat::ErrSubscript);
    const auto& p1 = out.OP1;
    const auto& p3 = out.OP3;
    const auto& Z = out.OP25.P3_Rikuz;
    double base = 0;
    if (!s2.S2_HS2014) {
        // The purchase's part of each tax, in proportion to its share of that part's total. The
        // tax of the part before 7/11/2001 is the real tax less the two later periods' taxes.
        if (HasPart(Z.P3_REALI_NET[i]))
            base += (p3.P3_REALI_MAS - p3.P3_MAS_011107 - p3.P3_MAS_120101) *
                    Share(Z.P3_REALI_NET[i], Z.P3_REALI_NET_TTL());
        if (Z.P3_REALI_011107[i] != 0) base += Share(Z.P3_REALI_011107[i], Z.P3_REALI_011107_TTL()) * p3.P3_MAS_011107;
        if (Z.P3_REALI_120101[i] != 0) base += Share(Z.P3_REALI_120101[i], Z.P3_REALI_120101_TTL()) * p3.P3_MAS_120101;
        if (Z.P3_INFLA_B2_HAY[i] != 0) base += Share(Z.P3_INFLA_B2_HAY[i], Z.P3_INFLA_B2_HAY_TTL()) * p1.P1_INFLA_MAS;
    } else if (p3.P3_HS2014_Hayav[i] != 0) {
        // Under HS2014, the purchase's taxable part takes its share of the net taxable gain at
        // 25%.
        base = Share(p3.P3_HS2014_RealiNet, p3.P3_HS2014_Hayav_Ttl) * p3.P3_HS2014_Hayav[i] * 0.25;
        // A net loss has no tax to relieve: a negative base would raise the tax.
        base = std::max(0.0, base);
    }
    double rate = 0;
    // A purchase of class 1 takes 20% in sale class 2 and 10% in class 3. It loses the relief
    // under KAROV, PATUR, HAFKAA, or a ceiling below the tax.
    if (st.TkufaRechisha[i] == 1) {
        if (st.TkufaMechira == 2) rate = 20;
        if (st.TkufaMechira == 3) rate = 10;
        if (s2.S2_S_KAROV || s2.S2_S_PATUR || s2.S2_S_HAFKAA || (st.TikraRate > 0 && p1.P1_TIKRA_MAS < p1.P1_MAS_1))
            rate = 0;
    }
    if (st.TkufaRechisha[i] == 2 && !s2.S2_S_BNIA) rate = 20;
    if (st.TkufaRechisha[i] == 3 && !s2.S2_S_BNIA) rate = 10;
    // Later conditions override earlier ones; a protected tenant has no relief. A base of 100,000
    // at 20 gives 20,000.
    if (s2.S2_S_MUGAN) rate = 0;
    return rate / 100 * base;
}

double Run::CalcMasMechira(int i) {
    if (i < 1 || i > 3) plat::raise(plat::ErrSubscript);
    double rate = 0;
    if (s4.S4_M_D) rate = 0;
    // Later flags override earlier ones: S4_M_L over S4_M_M over S4_M_D. Every sale after
    // 31/7/2007 takes 0.
    if (s4.S4_M_M) rate = st.TkufaMechira > 1 ? 0 : 0.8;
    if (s4.S4_M_L) rate = st.TkufaRechisha[i] > 1 ? 0 : 2.5;
    if (saleDate() > D(31, 7, 2007)) rate = 0;
    // The additional deduction is left out of the base. A share of 500,000 at 0.8 gives 4,000.
    return (out.OP25.P3_Rikuz.P3_CALC_S_SUM[i] - st.NikuyNosaf[i]) * rate / 100;
}

void Run::CalcMasRechisha() {
    auto& p4 = out.OP4;
    const Date sale = saleDate();
    const int year = Year(sale);
    const double cls = st.TkufaMechira;
    p4.P4_R_SUM = s2.S2_S_TTL;
    p4.P4_R_M = s4.S4_R_M;
    // The value less S4_R_M is what the categories tax.
    p4.P4_R_NET = p4.P4_R_SUM - p4.P4_R_M;
    const double N = p4.P4_R_NET;
    // The category.
    enum { Exempt = 1, Half, Ole, Land, Building, FarmIn, FarmOver, Additional, Single } rule;
    // The first matching flag decides the category. A farm stays within its 0.5% limit or goes
    // over it; the additional-dwelling category applies only after 1999.
    if (s4.S4_R_P) rule = Exempt;
    else if (s4.S4_R_05) rule = Half;
    else if (s4.S4_OLE) rule = Ole;
    else if (s4.S4_R_L) rule = Land;
    else if (s4.S4_R_B) rule = Building;
    else if (s4.S4_R_H && N <= st.LimMeshek05) rule = FarmIn;
    else if (s4.S4_R_H) rule = FarmOver;
    else if (s4.S4_R_D5 && year > 1999) rule = Additional;
    else rule = Single;
    // Indexed by the category, which starts at 1, so entry 0 is unused.
    static const char* const texts[] = {"",          "(פטור ממס)", "(חייב במס בשיעור של %0.5)",
                                        "(מכירה לעולה)", "(קרקע)",     "(בנין אחר)",
                                        "(משק חקלאי)", "(משק חקלאי)", "",
                                        "(דירה יחידה)"};
    p4.P4_TAVIT_TEXT = texts[rule];
    // The limits the category reads: one missing from the tables, or a period
    // whose law the ladder cannot express, gives the notice and no amounts.
    std::vector<const char*> cols;
    if (rule == Ole) cols = {"Ole05"};
    if (rule == FarmIn || rule == FarmOver) cols = {"Meshek05"};
    if (rule == Additional) cols = {"Appt35", "ApptNosefetb", "Appt70", "Appt80"};
    if (rule == Single) cols = {"Appt05", "Solo35", "Solo50", "Solo80"};
    // A missing limit of the category blanks the page except its tag, the sale rate and the
    // notice, and leaves the rest of the computation standing.
    for (const char* c : cols) {
        auto it = st.purchaseLimitsMissing.find(c);
        if (it == st.purchaseLimitsMissing.end()) continue;
        const std::string text = texts[rule];
        p4 = OP4{};
        p4.P4_TAVIT_TEXT = text;
        p4.P4_S_RATE = s2.S2_S_RATE;
        p4.P4_MISSING = PurchaseMissingText(it->second);
        return;
    }
    double R[5] = {0, 0, 0, 0, 0}, rate[5] = {0, 0, 0, 0, 0}, mas[5] = {0, 0, 0, 0, 0};
    bool fixed = false;  // the rule gave the taxes itself
    // A value equal to a limit stays in the lower bracket.
    auto ladder = [&](int64_t L1, int64_t L2, int64_t L3, int64_t L4) {
        if (N > L4) {
            R[0] = L1, R[1] = L2 - L1, R[2] = L3 - L2, R[3] = L4 - L3, R[4] = N - L4;
        } else if (N > L3) {
            R[0] = L1, R[1] = L2 - L1, R[2] = L3 - L2, R[3] = N - L3;
        } else if (N > L2) {
            R[0] = L1, R[1] = L2 - L1, R[2] = N - L2;
        } else if (N > L1) {
            R[0] = L1, R[1] = N - L1;
        } else {
            R[0] = N;
        }
    };
    switch (rule) {
        case Exempt:
            R[0] = N;
            fixed = true;
            break;
        case Half:
            R[0] = N;
            rate[0] = 0.5;
            mas[0] = R[0] * 0.005;
            fixed = true;
            break;
        case Ole:
            rate[0] = 0.5;
            // Up to the limit the whole value is at 0.5%. Above it the rate is 4.5%, or after 1999
            // 5%, 4.5% in sale class 2 and 4.75% in class 3.
            if (N <= st.LimOle05) {
                R[0] = N;
            } else {
                R[0] = st.LimOle05;
                R[1] = N - st.LimOle05;
                rate[1] = 4.5, mas[1] = R[1] * 0.045;
                if (year > 1999) {
                    rate[1] = 5, mas[1] = R[1] * 0.05;
                    if (cls == 2) rate[1] = 4.5, mas[1] = R[1] * 0.045;
                    if (cls == 3) rate[1] = 4.75, mas[1] = R[1] * 0.0475;
                }
            }
            mas[0] = R[0] * 0.005;
            fixed = true;
            break;
        case Land:
        case Building: {
            R[0] = N;
            double r;
            // The rate depends on the sale date, with the sale class overriding it last.
            if (sale <= D(28, 2, 1998)) r = rule == Land ? 5 : 3.5;
            else if (sale <= D(31, 12, 1999)) r = 4.5;
            else if (sale <= D(31, 7, 2013)) r = 5;
            else r = 6;
            if (cls == 2) r = 4.5;
            if (cls == 3) r = 4.75;
            rate[0] = r;
            break;
        }
        case FarmIn:
            R[0] = N;
            rate[0] = 0.5;
            mas[0] = R[0] * 0.005;
            fixed = true;
            break;
        case FarmOver:
            R[0] = st.LimMeshek05;
            rate[0] = 0.5, mas[0] = R[0] * 0.005;
            R[1] = N - st.LimMeshek05;
            rate[1] = 5, mas[1] = R[1] * 0.05;
            if (cls == 2) rate[1] = 4.5, mas[1] = R[1] * 0.045;
            if (cls == 3) rate[1] = 4.75, mas[1] = R[1] * 0.0475;
            fixed = true;
            break;
        case Additional:
            ladder(st.LimAppt35, st.LimApptNosefetb, st.LimAppt70, st.LimAppt80);
            if (sale < D(21, 2, 2011)) {
                rate[0] = 3.5, rate[1] = 5;
            } else {
                rate[0] = 5, rate[1] = 6, rate[2] = 7, rate[3] = 8, rate[4] = 10;
            }
            break;
        case Single: {
            ladder(st.LimAppt05, st.LimSolo35, st.LimSolo50, st.LimSolo80);
            rate[0] = 0.5;
            // The first bracket is 0 from 1/7/2005, and for a housing-project flat in sale class 2
            // or 3.
            if (sale >= D(1, 7, 2005)) rate[0] = 0;
            if (s4.S4_SHIKUN && (cls == 2 || cls == 3)) rate[0] = 0;
            rate[1] = 3.5;
            rate[2] = year <= 1999 ? 4.5 : cls == 2 ? 4.5 : cls == 3 ? 4.75 : 5;
            rate[3] = 8;
            rate[4] = 10;
            break;
        }
    }
    // Only the ladder and land categories derive their taxes from the rates; the rest set them
    // above.
    if (!fixed)
        for (int k = 0; k < 5; ++k) mas[k] = R[k] * rate[k] / 100;
    double* pr[5] = {&p4.P4_R_A, &p4.P4_R_B, &p4.P4_R_C, &p4.P4_R_D, &p4.P4_R_E};
    double* pt[5] = {&p4.P4_RATE_A, &p4.P4_RATE_B, &p4.P4_RATE_C, &p4.P4_RATE_D, &p4.P4_RATE_E};
    double* pm[5] = {&p4.P4_MAS_A, &p4.P4_MAS_B, &p4.P4_MAS_C, &p4.P4_MAS_D, &p4.P4_MAS_E};
    for (int k = 0; k < 5; ++k) {
        *pr[k] = R[k];
        *pt[k] = rate[k];
        *pm[k] = mas[k];
    }
    p4.P4_R_TTL = R[0] + R[1] + R[2] + R[3] + R[4];
    p4.P4_MAS = mas[0] + mas[1] + mas[2] + mas[3] + mas[4];
    // A relative's purchase pays a third.
    if (s4.S4_KAROV) p4.P4_MAS = p4.P4_MAS / 3;
    p4.P4_S_RATE = s2.S2_S_RATE;
    // The totals are taken at the sale rate, a percent.
    p4.P4_R_TTL_RATE = p4.P4_S_RATE * p4.P4_R_TTL / 100;
    p4.P4_MAS_RATE = p4.P4_S_RATE * p4.P4_MAS / 100;
}

}  // namespace

void CalcIska(CalcContext& ctx, mdlFunctions& st) {
    // On any exception, including a refusal, both the result pages and the state are cleared
    // before it goes on. A stopped computation therefore leaves no partial figures.
    try {
        Run(ctx, st).CalcIska();
    } catch (...) {
        ctx.out.ClearCalc();
        st.ClearCalc();
        throw;
    }
}

}  // namespace betterment
