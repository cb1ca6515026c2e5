// The betterment-tax computation of one deal: from the deal's pages and the
// shared tables to the five result records, with the values the stages share
// and the result pages read in one state object. No windows: the deal, the
// records, the tables, today's date and where notices go are handed in.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "betterment/calc/Records.h"
#include "betterment/calc/TaxTables.h"
#include "betterment/deal/pages/IS2.h"
#include "betterment/deal/pages/IS3.h"
#include "betterment/deal/pages/IS4.h"

namespace betterment {

// The computation cannot go on: a figure missing from the tables, or a deal
// it cannot compute (the message names the field). The records are cleared.
class CalcRefused : public std::runtime_error {
public:
    // field: the field of the deal whose box the message names, as the list
    // of the deal's boxes names it ("S2_S_DATE", "S4_PHAT_DATE_2",
    // "S3_N_DATE(25)"): the window shows its page, tab and row and enters it
    // for the correction. "" when the message names no box of the deal.
    explicit CalcRefused(const std::string& text, std::string field = {})
        : std::runtime_error(text), field_(std::move(field)) {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

struct CalcContext {
    const IS2Data& is2;
    const IS3Data& is3;
    const IS4Data& is4;
    ShevResults& out;
    TaxTables& tables;
    // Today's date; the system date when empty.
    std::function<plat::Date()> today;
    // A warning for purchase i (title, text); ignored when empty.
    std::function<void(int purchase, const std::string& title, const std::string& text)> notice;
};

// A notice sink for one command that may compute several times (the
// grossing-up, a print): each purchase's warning is passed on once.
class NoticeOncePerPurchase {
public:
    explicit NoticeOncePerPurchase(std::function<void(const std::string&, const std::string&)> show)
        : show_(std::move(show)) {}
    void operator()(int purchase, const std::string& title, const std::string& text) {
        if (shown_.insert(purchase).second && show_) show_(title, text);
    }

private:
    std::function<void(const std::string&, const std::string&)> show_;
    std::set<int> shown_;
};

// The values the stages share; the result pages and the attachment read them.
struct mdlFunctions {
    int16_t gRechishaCnt = 0;
    double Madad93 = 0, TikraRate = 0, Mekadem93 = 0;
    double ShevahPrisa = 0, MasLeloPrisa = 0, MasPrisaTTL = 0, ShiurShuli = 0, ShiurShuliPrisa = 0;
    OneBased<double, 3> NikuyNosaf, NikuyNosafSum;
    bool isPrisa = false;
    double MechiraRate = 0, MechiraSum = 0, HefsedYitra = 0;
    OneBased<double, 3> TkufaRechisha;
    double TkufaMechira = 0;
    double MasCompany = 0;
    bool isOld = false;
    double RateA = 0, RateB = 0, RateC = 0, RateD = 0, RateE = 0, RateF = 0;
    int32_t MasA = 0, MasB = 0, MasC = 0, MasD = 0, MasE = 0;
    int32_t LimAppt05 = 0, LimSolo35 = 0, LimSolo50 = 0, LimSolo80 = 0, LimAppt35 = 0, LimApptNosefetb = 0,
            LimAppt70 = 0, LimAppt80 = 0, LimMeshek05 = 0, LimOle05 = 0;
    double TikraRate1 = 0, TikraRate2 = 0, TikraRate3 = 0;
    double TikraMechira1 = 0, TikraMechira2 = 0, TikraMechira3 = 0;
    double TikraAlut1 = 0, TikraAlut2 = 0, TikraAlut3 = 0;
    double TikraShevah1 = 0, TikraShevah2 = 0, TikraShevah3 = 0, TikraShevahTTL = 0;
    int32_t PtorZhuyot = 0, PtorZhuyotMin = 0;
    double MuganRate = 0;
    // Index routine.
    plat::Date MddDate;
    double MddSum = 0, MddVal = 0, MddSumOut = 0, MddSumM = 0, MddSumM93 = 0;
    plat::Date PchatToDate;
    double PchatMdd = 0, PchatSumM = 0;
    // Work values of the stages.
    bool ShowMet93 = false;
    double Mas3MddSum = 0, Mas3MddCnt = 0;
    plat::Date Mas3Date;
    double BldgDays = 0, MasMechiraSum = 0;
    plat::Date PchatFrom, PchatBuyDate;
    double PchatAlut = 0, PchatRatio = 0, PchatYears = 0, PchatHalfDays = 0;
    double PrisaMode = 0, ShevahPrisaShana = 0, PrisaSumShana = 0, ShiurShuliSave = 0;
    double HefsedInflaOrig = 0;
    double ZhuyotYitra = 0;
    // Figures that SetRates found missing; a stage that uses them refuses.
    std::optional<MissingFigure> companyMissing, ratesMissing, limitsMissing, ptorMissing;
    // Purchase-tax limits the tables lack at the sale date, by column; only the
    // purchase tax of a category that uses one of them is refused.
    std::map<std::string, MissingFigure, std::less<>> purchaseLimitsMissing;

    // Resets everything ClearCalc resets.
    void ClearCalc();
};

// Computes the deal. A refusal or a fault leaves the records cleared and
// passes on as CalcRefused (or the run-time error); the deal is never changed.
void CalcIska(CalcContext& ctx, mdlFunctions& st);

// Period class of a date: 1 up to 06/11/2001, 2 up to 31/12/2002, 3 up to
// 31/12/2003, 4 later.
double PeriodClass(plat::Date d);
// The ceiling rate of a purchase made on that date (fraction), for the seller
// kind and the stored sale date of the deal.
double GetRateByBuyDate(const IS2Data& s2, plat::Date buyDate);
// The date whose index is known at d, for sales from 31/03/2011.
plat::Date KnownIndexDate(plat::Date d);
// The refusal text of a missing figure.
std::string MissingText(const MissingFigure& m);
// The notice of a purchase tax not computed: for a missing figure, naming it;
// for a period whose law the tables cannot express, saying that the program
// does not compute it and why.
std::string PurchaseMissingText(const MissingFigure& m);

}  // namespace betterment
