// Input page 1 of a deal: the sale and purchase details (47 members, each
// stored in the column of its name in tblMainDetails).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>

#include "betterment/deal/pages/ShevPage.h"
#include "lib/PageTable.h"

namespace betterment {

struct IS2Data {
    std::string S2_ISKA_ID, S2_ISKA_NAME, S2_GUSH, S2_HELKA, S2_TAT, S2_S_NAME, S2_S_ID;
    int16_t S2_S_OLD = 0;
    bool S2_S_SINGLE = false, S2_S_COMPANY = false, S2_S_COMPANY_Other = false;
    std::string S2_B_NAME, S2_B_ID;
    double S2_S_TTL = 0, S2_S_RATE = 0, S2_S_SUM = 0;
    plat::Date S2_S_DATE;
    bool S2_S_HAZARA = false, S2_S_SHUMA = false, S2_S_HAFKAA = false, S2_S_PATUR = false, S2_S_BNIA = false,
         S2_S_MUGAN = false, S2_S_KAROV = false;
    int16_t S2_TAXRATE = 0;
    bool S2_YEHIDA = false, S2_PRISA = false;
    double S2_PRISA_SUM = 0, S2_PRISA_SUM_2 = 0, S2_PRISA_SUM_3 = 0;
    plat::Date S2_B1_DATE;
    double S2_B1_SUM = 0, S2_B1_RATE = 0;
    plat::Date S2_B2_DATE;
    double S2_B2_SUM = 0, S2_B2_RATE = 0;
    plat::Date S2_B3_DATE;
    double S2_B3_SUM = 0, S2_B3_RATE = 0, S2_B_SUM = 0;
    bool S2_HORAAT_SHAA_2011 = false, S2_HORAAT_SHAA_KARKA = false, S2_HORAAT_SHAA_PTOR = false;
    bool S2_HS2014 = false, S2_HS2014_YEHIDA = false, S2_HS2014_NOSEFET = false, S2_HS2016 = false;

    // The members in order, with their columns and controls.
    static const lib::RowTable<IS2Data>& table();
};

// What page 1 derives from its boxes, by the rules leaving a box applies, on
// every read of the page (compute, grossing-up, save, print, the questions
// before another deal or the end) and whenever the page is shown. Each
// figure is what its label shows and is read back from it: an amount to the
// agora, a share to a tenth of a percent.
namespace derived {
// The sale value: asset value x part sold / 100; 0 when it cannot be shown.
double SaleValue(double assetValue, double partSold);
// A sale value found for the deal (a grossing-up) written back as the page
// holds it: the asset value to the agora whose sale value at the part sold
// (above 0) is the one found to the agora, and that sale value. Where no
// asset value gives it exactly, the nearest asset value and the sale value it
// gives: the pair always agrees with the page's own derivation.
struct AssetAndSale {
    double asset;
    double sale;
};
AssetAndSale AssetForSale(double sale, double partSold);
// The purchase total of the three purchase values.
double PurchaseTotal(double first, double second, double third);
// The second share: the rest of the first when none was given and the first
// is above 0 and below 100 (a blank deal invents no second purchase, a first
// share of 100 or more leaves none); else as given.
double SecondShare(double first, double second);
// The third share: 100 - first - second when a first share was given (below
// 0 when the shares pass 100 together, for the deal check to refuse); else 0.
double ThirdShare(double first, double second);
// A birth year typed in two digits is of the 1900s ("70" gives "1970");
// any other text stays as typed.
std::string BirthYear(const std::string& typed);
}  // namespace derived

// The figures of page 1 derived from the others (sale value, second and third
// share, purchase total) made to follow them.
void DeriveFigures(IS2Data& p);

// Row -> members and members -> row of page 1 (no form involved).
// A stored value the page cannot hold leaves its member empty and is given back.
lib::Unreadable DB2Var(IS2Data& p, const lib::Row& rd);
void Var2DB(const IS2Data& p, lib::Row& rd);

class IS2 : public ShevPage, public IS2Data {
public:
    IS2() : ShevPage(1, "frmS2") {}
    void Map2Var() override;
    void Var2Map() override;
    lib::Unreadable DB2Var(lib::Row& rd) override { return betterment::DB2Var(*this, rd); }
    void Var2DB(lib::Row& rd) override;
    // Its section of the deal's input printout, on the running print job.
    void PrintScreen() override;
    // Shows a grossed-up sale value on the form when it is loaded: the asset
    // value it gives in its box, the sale value beside it as derived from it.
    void SetGilumSum();
    // The form's computed labels: sale value, purchase total, purchase shares.
    void CalcS2_S_SUM();
    void CalcS2_B_SUM();
    void CalcS2_B_RATE();
    // Rules on leaving a field that passed its own check, and on a click.
    void AfterCheck(std::string_view control) override;
    void OnClick(std::string_view control) override;

private:
    // The boxes as they stand, with every figure derived from them; a box
    // that does not convert raises (a lib::FieldError naming it).
    IS2Data readForm(const lib::PageForm& f) const;
    // The derived figures shown: the labels, the second share completed and
    // the birth year in four digits.
    static void showDerived(const IS2Data& p, lib::PageForm& f);

public:
    // Leaving the deal number: another stored deal's number opens that deal.
    void LookupDeal(const std::string& typed);
};

// The message a page shows when its part of the save fails.
void ShowPageWriteError(const std::exception& e);

// A page's part of the save failed and the page has already told the user why;
// the save stops without a second message.
class PageWriteReported : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Shows the page's write failure and raises PageWriteReported.
[[noreturn]] void ReportPageWriteError(const std::exception& e);

// A deal's date is stored as a date also when none was given: the zero date,
// never an empty value (an empty value stored by an older save still reads as
// no date).
inline plat::Variant StoredDate(plat::Date d) { return plat::Variant(d); }

// Writes every date member of a one-row page as StoredDate, after the table
// has written the row.
template <class P>
void StoreDates(const lib::RowTable<P>& t, const P& p, lib::Row& rd) {
    for (const auto& f : t.fields())
        if (const auto* m = std::get_if<plat::Date P::*>(&f.member)) rd.set(f.name, StoredDate(p.**m));
}

}  // namespace betterment
