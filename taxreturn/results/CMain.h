// Result page 1: the summary of a computed return. Per spouse the income,
// deductions, tax, credits, tax due, payments and balance; then the couple's
// joint balance, the interest and linkage on it to a date and the balance to pay
// at that date. The page computes nothing: the computation writes its numbers.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "taxreturn/results/OutputScreen.h"
#include "taxreturn/results/ResultRows.h"
#include "platform/value/value.h"

namespace taxreturn {

struct CMainValues {
    int32_t HachnasotF = 0, HachnasotM = 0;        // income at regular rates
    int32_t NikuimF = 0, NikuimM = 0;              // allowed deductions
    int32_t HachnasaNetF = 0, HachnasaNetM = 0;    // income after deductions
    int32_t MasRagilF = 0, MasRagilM = 0;          // tax on regular-rate income
    int32_t MasMeyuchadF = 0, MasMeyuchadM = 0;    // tax on special-rate income
    int32_t HetelF = 0, HetelM = 0;                // levy on high incomes
    int32_t MasBrutoF = 0, MasBrutoM = 0;          // tax before credits
    int32_t ZikuimF = 0, ZikuimM = 0;              // credits
    int32_t MasMagiaF = 0, MasMagiaM = 0;          // tax due
    int32_t TashlumimF = 0, TashlumimM = 0;        // payments on account
    int32_t MasLetashlumF = 0, MasLetashlumM = 0;  // balance (negative: refund)
    int32_t MasLetashlumTTL = 0;                   // the couple's joint balance
    int32_t Ribit = 0;                             // interest and linkage to RibitDate
    plat::Date RibitDate;
    int32_t Itra = 0;                              // balance to pay at ItraDate
    plat::Date ItraDate;
    int32_t PtorRibit = 0;                         // interest waived for early payment

    bool operator==(const CMainValues&) const = default;
};

class CMain : public ComputedPage<CMainValues> {
public:
    // Prints the page's section of the computation on the running job.
    void PrintScreen(clsPrint& P) override;
};

namespace resultrows {

using MainMember = int32_t CMainValues::*;

struct MainRow {
    int det;              // element of lblDet holding the caption
    int top;              // the row's place on the form (twips); page 1 packs nothing
    const char* caption;  // on screen and on paper (the last two rows add their date when printed)
    int printCol;         // 7 a detail row, 10 a subtotal (blue on screen)
    const char* item;     // the item number printed at column 40; null for none
    MainMember m, f;      // the spouses' amounts, or null
    MainMember joint;     // the couple's amount, or null
    const char* nameM;
    const char* nameF;
    const char* nameJoint;
    int detailPage;       // the page its detail button (cmdDetails) opens; 0 none
    char rules;           // the rules printed after it: 'A', 'B', 'C' or 0
};
std::span<const MainRow> mainRows();
// Whether the row closes the rows above it: a total with the double rule
// under it, or a result (no item's number, the spouses' figures).
bool closesAbove(const MainRow& r);
inline constexpr int kLevyDet = 13;  // the row of the levy on high incomes, shown for 2002 only
inline constexpr int32_t kLevyYear = 2002;
inline constexpr const char* kMainTitle = "חישוב המס המגיע לשנת ";

Layout layoutMain(const CMainValues& v, int32_t yearVarnel);

}  // namespace resultrows

}  // namespace taxreturn
