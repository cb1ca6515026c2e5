// The five result records of a betterment-tax computation, plain data: the
// summary page OP1, the purchase-value page OP2 (one clsRechisha per
// purchase), the real-gain page OP25 (clsRikuz), the real-gain tax page OP3
// and the purchase-tax page OP4. Rates here are percent; amounts unrounded.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "betterment/deal/pages/Nikuy.h"
#include "lib/IdkunMas.h"
#include "platform/value/value.h"

namespace betterment {

using lib::OneBased;

struct OP1 {
    std::string lblTmura;
    double P1_S_SUM = 0, P1_S_SUM_M = 0, P1_B_SUM = 0, P1_B_SUM_M = 0, P1_SHEVAH = 0, P1_SHEVAH_M = 0;
    double P1_HEFSED = 0, P1_HEFSED_M = 0, P1_SHEVAHNET = 0, P1_SHEVAHNET_M = 0;
    double P1_REALI = 0, P1_REALI_MAS = 0, P1_RealiPatur = 0, P1_INFLA = 0, P1_INFLA_MAS = 0, P1_INFLA_PATUR = 0;
    double P1_SHEVAH_1 = 0, P1_MAS_1 = 0, P1_TIKRA = 0, P1_TIKRA_RATE = 0, P1_TIKRA_MAS = 0, P1_MAS_2 = 0;
    double P1_HANAHA = 0, P1_HANAHA_RATE = 0, P1_HANAHA_Horaat_shaa_2011 = 0, P1_HANAHA_RATE_Horaat_shaa_2011 = 0;
    double P1_ZIKUY = 0, P1_MAS_3 = 0, P1_KLITA = 0;
    int32_t P1_PTOR_TIKRA = 0;
    double P1_KODEMET = 0, P1_PTOR_DIRA = 0, P1_MAS_4_SHEVAH = 0, P1_M_RATE = 0, P1_M_SUM = 0, P1_MAS_4 = 0;
    double P1_TASHLUM = 0, P1_MAS_5 = 0, P1_TMURA = 0;
    std::string P1_HAFKAA_TEXT, P1_HAFKAA_TEXT1;
    double P1_Tikun70MikdamaRate = 0, P1_Tikun70Mikdama = 0, P1_Tikun70Yitra = 0, P1_Tikun70ShevechTTL = 0;

    void ClearCalc() { *this = OP1{}; }
    bool operator==(const OP1&) const = default;
};

struct OP2 {
    // The record of purchase i (1 to 3, else error 9).
    clsRechisha& P2_Rechisha(int i) {
        if (i < 1 || i > 3) plat::raise(plat::ErrSubscript);
        return rechisha_[static_cast<size_t>(i - 1)];
    }
    const clsRechisha& P2_Rechisha(int i) const { return const_cast<OP2*>(this)->P2_Rechisha(i); }
    int16_t CurrTab = 2;
    void ClearCalc() {
        rechisha_ = {};
        CurrTab = 2;
    }

private:
    std::array<clsRechisha, 3> rechisha_{};
};

// The figures of the real-gain page, per purchase (index 1 to 3) with totals.
struct clsRikuz {
#define BETTERMENT_RIKUZ(name)      \
    OneBased<double, 3> name;       \
    double name##_TTL() const { return name[1] + name[2] + name[3]; }
    BETTERMENT_RIKUZ(P3_CALC_S_SUM)
    BETTERMENT_RIKUZ(P3_B_SUM_REALI)
    BETTERMENT_RIKUZ(P3_SHEVAH)
    BETTERMENT_RIKUZ(P3_INFLA_B1)
    BETTERMENT_RIKUZ(P3_REALI_B1)
    BETTERMENT_RIKUZ(P3_HEFSED_REALI)
    BETTERMENT_RIKUZ(P3_REALI_TTL)
    BETTERMENT_RIKUZ(P3_REALI_NET)
    BETTERMENT_RIKUZ(P3_REALI_011107)
    BETTERMENT_RIKUZ(P3_REALI_120101)
    BETTERMENT_RIKUZ(P3_B_SUM_M)
    BETTERMENT_RIKUZ(P3_B_SUM)
    BETTERMENT_RIKUZ(P3_INFLA_B2)
    BETTERMENT_RIKUZ(P3_B_SUM_M_HAY)
    BETTERMENT_RIKUZ(P3_B_SUM_HAY)
    BETTERMENT_RIKUZ(P3_INFLA_B2_HAY)
#undef BETTERMENT_RIKUZ
    bool operator==(const clsRikuz&) const = default;
};

struct OP25 {
    clsRikuz P3_Rikuz;
    void ClearCalc() { P3_Rikuz = clsRikuz{}; }
};

struct OP3 {
    double P3_SHEVAH = 0, P3_INFLA_B1 = 0, P3_REALI_B1 = 0, P3_HEFSED_REALI = 0, P3_REALI_TTL = 0;
    double P3_MAS_A = 0, P3_RATE_A = 0, P3_REALI_A = 0;
    double P3_MAS_B = 0, P3_RATE_B = 0, P3_REALI_B = 0;
    double P3_MAS_C = 0, P3_RATE_C = 0, P3_REALI_C = 0;
    double P3_MAS_D = 0, P3_RATE_D = 0, P3_REALI_D = 0;
    double P3_MAS_E = 0, P3_RATE_E = 0, P3_REALI_E = 0;
    double P3_MAS_F = 0, P3_RATE_F = 0, P3_REALI_F = 0;
    double P3_CURRENT_SUM = 0, P3_CURRENT_MAS = 0, P3_PRISA_HEFRESH = 0, P3_PRISA_MAS = 0;
    double P3_MAS_011107 = 0, P3_RATE_011107 = 0, P3_REALI_011107 = 0;
    double P3_MAS_120101 = 0, P3_RATE_120101 = 0, P3_REALI_120101 = 0;
    double P3_REALI_MAS = 0, P3_REALI = 0;
    int16_t P3_PRISA_YEARS = 0;
    double P3_PRISA_ANUAL = 0, P3_P_HEFRESH_TTL = 0;
    double P3_B_SUM_M_HAY = 0, P3_B_SUM_M = 0, P3_B_SUM_HAYAV = 0, P3_B_SUM = 0;
    double P3_INFLA_B2_HAY = 0, P3_INFLA_B2 = 0, P3_HEFSED_HAYAV = 0, P3_HEFSED_INFLA = 0;
    std::string P3_HEFSED_HON;
    double P3_INFLA_HAYAV = 0, P3_INFLA = 0;
    double P3_TOSEFET = 0, P3_MUTERET = 0, P3_KAYEMET = 0, P3_KARKA = 0, P3_MIVNE = 0, P3_PTOR = 0, P3_DOMA = 0,
           P3_NUSHA = 0;
    std::string P3_TAVIT_TEXT;
    double P3_HS2014_Shev_Ttl = 0, P3_HS2014_Hayav_Ttl = 0, P3_HS2014_Patur_Ttl = 0;
    double P3_HS2014_PtorHayav = 0, P3_HS2014_PtorPatur = 0;
    double P3_HS2014_Shev_Reali = 0, P3_HS2014_Hayav_Reali = 0, P3_HS2014_Patur_Reali = 0;
    double P3_HS2014_Kizuz = 0, P3_HS2014_RealiNet = 0;

    // Indexed by purchase or spread row, 1 to 3. Day counts are 32-bit: a
    // long holding is counted, not an overflow.
    OneBased<int16_t, 3> P3_P_YEAR;
    OneBased<double, 3> P3_PRISA_SUM, P3_P_MAS, P3_P_SUM_TTL, P3_P_MAS_TTL, P3_P_HEFRESH;
    OneBased<double, 3> P3_HS2014_Shev;
    OneBased<int32_t, 3> P3_HS2014_Days, P3_HS2014_HayavDays, P3_HS2014_PaturDays;
    OneBased<double, 3> P3_HS2014_Hayav, P3_HS2014_Patur;

    void ClearCalc() { *this = OP3{}; }
    bool operator==(const OP3&) const = default;
};

struct OP4 {
    double P4_R_SUM = 0, P4_R_M = 0, P4_R_NET = 0;
    double P4_MAS_A = 0, P4_RATE_A = 0, P4_R_A = 0;
    double P4_MAS_B = 0, P4_RATE_B = 0, P4_R_B = 0;
    double P4_MAS_C = 0, P4_RATE_C = 0, P4_R_C = 0;
    double P4_MAS_D = 0, P4_RATE_D = 0, P4_R_D = 0;
    double P4_MAS_E = 0, P4_RATE_E = 0, P4_R_E = 0;
    double P4_MAS = 0, P4_R_TTL = 0, P4_MAS_RATE = 0, P4_R_TTL_RATE = 0, P4_S_RATE = 0;
    std::string P4_TAVIT_TEXT;
    // The notice of a limit of the category missing from the tables (it names
    // the table, the column and the update or the period): no amount is given.
    std::string P4_MISSING;

    void ClearCalc() { *this = OP4{}; }
    bool operator==(const OP4&) const = default;
};

// The five records together, as the result controller holds them.
struct ShevResults {
    betterment::OP1 OP1;
    betterment::OP2 OP2;
    betterment::OP25 OP25;
    betterment::OP3 OP3;
    betterment::OP4 OP4;
    // The indexes the computation took in place of ones not published yet, in
    // words (IndexStandInText); empty when every index was published.
    std::string IndexNotice;
    void ClearCalc() {
        IndexNotice.clear();
        OP1.ClearCalc();
        OP2.ClearCalc();
        OP25.ClearCalc();
        OP3.ClearCalc();
        OP4.ClearCalc();
    }
};

}  // namespace betterment
