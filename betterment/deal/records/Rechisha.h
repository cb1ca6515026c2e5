// Plain records shared by the deal pages, the computation and the printouts:
// one section-39 deduction (Nikuy), one printed row of a purchase-value table
// (NikuyLine) and the computed purchase-value record of one purchase
// (clsRechisha), which the computation fills and the printouts read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace betterment {

class Nikuy {
public:
    std::string Text;
    double Sum = 0;
    plat::Date NDate;
    int16_t b = 1;  // purchase 1 to 3, 0 for all purchases
    // Filled by the computation on its own copies.
    double Mdd = 0;
    double SumM = 0;
    double SumM93 = 0;
};

class NikuyLine {
public:
    std::string Text, Sum, NDate, Mdd, SumM, SumM93;
    bool isNewNum = false;
    std::string Comment;
};

// The purchase-value record of one purchase: the purchase, the amounts that
// add to it and its balance, each with its date, index and adjusted amounts.
class clsRechisha {
public:
    std::string MDD93;  // the 31/12/1993 index as "<#,##0.0>"
    std::string MadadHeader;
    double P2_S_MDD = 0;
    plat::Date P2_S_DATE;
    int16_t P2_B = 0;
    double P2_B_SUM_M93 = 0, P2_B_SUM_M = 0, P2_B_MDD = 0;
    plat::Date P2_B_DATE;
    double P2_B_SUM = 0;
    double P2_BLDG_SUM_M93 = 0, P2_BLDG_SUM_M = 0, P2_BLDG_MDD = 0;
    plat::Date P2_BLDG_DATE;
    double P2_BLDG_SUM = 0;
    double P2_MAS72_SUM_M9 = 0, P2_MAS72_SUM_M = 0, P2_MAS72_MDD = 0;
    plat::Date P2_MAS72_DATE;
    double P2_MAS72_SUM = 0;
    double P2_MAS3_SUM_M93 = 0, P2_MAS3_SUM_M = 0, P2_MAS3_MDD = 0, P2_MAS3_SUM = 0;
    plat::Date P2_MHIRA_DATE;
    double P2_MHIRA_SUM_M93 = 0, P2_MHIRA_SUM_M = 0, P2_MHIRA_MDD = 0, P2_MHIRA_SUM = 0;
    double P2_PHAT_SUM_M93 = 0, P2_PHAT_SUM_M = 0, P2_PHAT_MDD = 0;
    plat::Date P2_PHAT_DATE;
    double P2_PHAT_SUM = 0;
    double P2_B_TTL_SUM_M93 = 0, P2_B_TTL_SUM_M = 0, P2_B_TTL_SUM = 0;
    bool isShowMet93 = false;  // the 31/12/1993 columns are shown (a purchase before 1994)

    // Deduction i (1 to NikuyCnt, else error 9).
    const Nikuy& P2_N(int i) const {
        if (i < 1 || i > NikuyCnt()) plat::raise(plat::ErrSubscript);
        return n_[static_cast<size_t>(i - 1)];
    }
    // Appends the deduction at the end, whatever the index.
    void P2_N(int /*i*/, const Nikuy& n) { n_.push_back(n); }
    int16_t NikuyCnt() const { return static_cast<int16_t>(n_.size()); }

private:
    std::vector<Nikuy> n_;
};

}  // namespace betterment
