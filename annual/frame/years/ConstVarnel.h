// The constants of one tax year of the annual return: bracket rates and bounds,
// the A-scale, the credit point, ceilings and thresholds of deductions and
// credits, the national-insurance estimate, year-of-birth bounds and dates.
//
// Each build of the program (Varnel19, Varnel18) links exactly one year's table
// through linkedYearValues(); the library itself holds both tables so that
// either year can be computed and tested side by side.
#pragma once

#include <cstdint>

#include "platform/value/value.h"

namespace annual {

// The values a year fixes. Everything else in ConstVarnel is worked out from
// these each time it is read.
struct YearValues {
    // Regular brackets: rates of brackets 1..7 and upper bounds of 1..6.
    double RATE1, RATE2, RATE3, RATE4, RATE5, RATE6, RATE7;
    int32_t SUM1, SUM2, SUM3, SUM4, SUM5, SUM6;

    // A-brackets: rates of A-brackets 1..4 and upper bounds of 1..3.
    double RATE1A, RATE2A, RATE3A, RATE4A;
    int32_t SUM1A, SUM2A, SUM3A;

    // Credit point, ceilings, thresholds and the year.
    int32_t PTURANECHE;
    int32_t NEKUDA;
    int32_t HACHNASAHISHTALMUT;
    double RATEMINHISHTALMUT, RATEMAXHISHTALMUT;
    int32_t NIKUY_RIBIT, NIKUY_RIBIT_MUGDAL;
    int32_t KIZVA_MEZAKA;
    int32_t HACHNASA_NEMUCHA, PTOR_RIBIT_NEMUCHA;
    int32_t HACHNASAMEZAKA, HACHNASAMEZAKA_SACHIR, HACHNASA_AMIT_AZMAI;
    int32_t HISAHONMIZARI;
    int32_t TRUMOTMAX, TRUMOTMIN;
    int32_t MISHMAROTMAX, MISHMAROTZIKUYMAX;
    int32_t YEARVARNEL;
    int32_t SFAR_TZAFON, SFAR_NEGEV_GALIL, NEGEV;

    // National-insurance estimate.
    double BLRATE;
    double BLMEMUZA;
    double BLGILUMAZMAI, BLGILUMHEINOOVED, BLGILUMZAKEN;
    double BLMINIMUM, BLMINIMUMHEINOOVED, BLMAXIMUM;
    double BLRATEMUFHATAZMAI, BLRATEMUFHATHEINOOVED, BLRATEMUFHATZAKEN;
    double BLRATERAGILAZMAI, BLRATERAGILHEINOOVED, BLRATERAGILZAKEN;
    double BLRATE45;
    double BLMEKADEMGILUMAZMAIMUFHAT, BLMEKADEMGILUMAZMAIRAGIL, BLMEKADEMHIBURAZMAIRAGIL;
    double BLMEKADEMGILUMHEINOMUFHAT, BLMEKADEMGILUMHEINORAGIL, BLMEKADEMHIBURHEINORAGIL;
    double BLMEKADEMGILUMZAKENMUFHAT, BLMEKADEMGILUMZAKENRAGIL, BLMEKADEMHIBURZAKENRAGIL;

    // Dates.
    plat::Date RIBITBASICDATE;
    plat::Date GIL_PRISHA_GEVER;
    plat::Date GIL_PRISHA_ISHA;
};

// The tables of the two tax years.
const YearValues& yearValues2019();
const YearValues& yearValues2018();

// The table of the year this program is built for. Defined only in the
// executable (annual/linked2019.cpp or annual/linked2018.cpp), never in a library.
const YearValues& linkedYearValues();

// Read-only constants of one tax year. Whole-number differences and products
// are checked 32-bit arithmetic (overflow raises error 6); products with a
// fraction are computed in double and made whole once, half to even.
class ConstVarnel {
public:
    explicit ConstVarnel(const YearValues& values) : v_(&values) {}

    // ---- regular brackets ---------------------------------------------------
    double RATE1() const { return v_->RATE1; }
    double RATE2() const { return v_->RATE2; }
    double RATE3() const { return v_->RATE3; }
    double RATE4() const { return v_->RATE4; }
    double RATE5() const { return v_->RATE5; }
    double RATE6() const { return v_->RATE6; }
    double RATE7() const { return v_->RATE7; }
    int32_t SUM1() const { return v_->SUM1; }
    int32_t SUM2() const { return v_->SUM2; }
    int32_t SUM3() const { return v_->SUM3; }
    int32_t SUM4() const { return v_->SUM4; }
    int32_t SUM5() const { return v_->SUM5; }
    int32_t SUM6() const { return v_->SUM6; }
    int32_t SUM2SUB() const;
    int32_t SUM3SUB() const;
    int32_t SUM4SUB() const;
    int32_t SUM5SUB() const;
    int32_t SUM6SUB() const;
    int32_t MAS2SUB() const;
    int32_t MAS3SUB() const;
    int32_t MAS4SUB() const;
    int32_t MAS5SUB() const;
    int32_t MAS6SUB() const;
    int32_t MAS1() const;
    int32_t MAS2() const;
    int32_t MAS3() const;
    int32_t MAS4() const;
    int32_t MAS5() const;
    int32_t MAS6() const;

    // ---- A-brackets ---------------------------------------------------------
    double RATE1A() const { return v_->RATE1A; }
    double RATE2A() const { return v_->RATE2A; }
    double RATE3A() const { return v_->RATE3A; }
    double RATE4A() const { return v_->RATE4A; }
    int32_t SUM1A() const { return v_->SUM1A; }
    int32_t SUM2A() const { return v_->SUM2A; }
    int32_t SUM3A() const { return v_->SUM3A; }
    int32_t SUM2ASUB() const;
    int32_t SUM3ASUB() const;
    int32_t MAS1A() const;
    int32_t MAS2A() const;
    int32_t MAS3A() const;
    int32_t MAS2ASUB() const;
    int32_t MAS3ASUB() const;

    // ---- credit point, ceilings, thresholds and years ---------------------------
    int32_t PTURANECHE() const { return v_->PTURANECHE; }
    int32_t NEKUDA() const { return v_->NEKUDA; }
    int32_t TESTMEUCHAD() const;
    int32_t HACHNASAHISHTALMUT() const { return v_->HACHNASAHISHTALMUT; }
    double RATEMINHISHTALMUT() const { return v_->RATEMINHISHTALMUT; }
    double RATEMAXHISHTALMUT() const { return v_->RATEMAXHISHTALMUT; }
    int32_t NIKUY_RIBIT() const { return v_->NIKUY_RIBIT; }
    int32_t NIKUY_RIBIT_MUGDAL() const { return v_->NIKUY_RIBIT_MUGDAL; }
    int32_t KIZVA_MEZAKA() const { return v_->KIZVA_MEZAKA; }
    int32_t KIZVA_MIN() const;
    int32_t HACHNASA_NEMUCHA() const { return v_->HACHNASA_NEMUCHA; }
    int32_t PTOR_RIBIT_NEMUCHA() const { return v_->PTOR_RIBIT_NEMUCHA; }
    int32_t HACHNASAMEZAKA() const { return v_->HACHNASAMEZAKA; }
    int32_t HACHNASAMEZAKA_SACHIR() const { return v_->HACHNASAMEZAKA_SACHIR; }
    int32_t HACHNASA_AMIT_AZMAI() const { return v_->HACHNASA_AMIT_AZMAI; }
    int32_t HACH_MAX_NIKUY() const;
    int32_t HACH_MAX_ZIKUY() const;
    int32_t MEZAKA04() const;
    int32_t MEZAKA05() const;
    int32_t MEZAKA07() const;
    int32_t MEZAKA12() const;
    int32_t MEZAKA16() const;
    int32_t HISAHONMIZARI() const { return v_->HISAHONMIZARI; }
    int32_t TRUMOTMAX() const { return v_->TRUMOTMAX; }
    int32_t TRUMOTMIN() const { return v_->TRUMOTMIN; }
    int32_t MISHMAROTMAX() const { return v_->MISHMAROTMAX; }
    int32_t MISHMAROTZIKUYMAX() const { return v_->MISHMAROTZIKUYMAX; }
    int32_t YEARVARNEL() const { return v_->YEARVARNEL; }
    int32_t YEARGEMEL() const;
    int32_t YEARYEGIA() const;
    int32_t SFAR_TZAFON() const { return v_->SFAR_TZAFON; }
    int32_t SFAR_NEGEV_GALIL() const { return v_->SFAR_NEGEV_GALIL; }
    int32_t NEGEV() const { return v_->NEGEV; }

    // ---- national-insurance estimate ---------------------------------------------
    double BLRATE() const { return v_->BLRATE; }
    double BLMEMUZA() const { return v_->BLMEMUZA; }
    double BLHACHNASAMUFHAT() const;
    double BLGILUMAZMAI() const { return v_->BLGILUMAZMAI; }
    double BLGILUMHEINOOVED() const { return v_->BLGILUMHEINOOVED; }
    double BLGILUMZAKEN() const { return v_->BLGILUMZAKEN; }
    double BLMINIMUM() const { return v_->BLMINIMUM; }
    double BLMINIMUMHEINOOVED() const { return v_->BLMINIMUMHEINOOVED; }
    double BLMAXIMUM() const { return v_->BLMAXIMUM; }
    double BLRATEMUFHATAZMAI() const { return v_->BLRATEMUFHATAZMAI; }
    double BLRATEMUFHATHEINOOVED() const { return v_->BLRATEMUFHATHEINOOVED; }
    double BLRATEMUFHATZAKEN() const { return v_->BLRATEMUFHATZAKEN; }
    double BLRATERAGILAZMAI() const { return v_->BLRATERAGILAZMAI; }
    double BLRATERAGILHEINOOVED() const { return v_->BLRATERAGILHEINOOVED; }
    double BLRATERAGILZAKEN() const { return v_->BLRATERAGILZAKEN; }
    double BLRATE45() const { return v_->BLRATE45; }
    double BLMEKADEMGILUMAZMAIMUFHAT() const { return v_->BLMEKADEMGILUMAZMAIMUFHAT; }
    double BLMEKADEMGILUMAZMAIRAGIL() const { return v_->BLMEKADEMGILUMAZMAIRAGIL; }
    double BLMEKADEMHIBURAZMAIRAGIL() const { return v_->BLMEKADEMHIBURAZMAIRAGIL; }
    double BLMEKADEMGILUMHEINOMUFHAT() const { return v_->BLMEKADEMGILUMHEINOMUFHAT; }
    double BLMEKADEMGILUMHEINORAGIL() const { return v_->BLMEKADEMGILUMHEINORAGIL; }
    double BLMEKADEMHIBURHEINORAGIL() const { return v_->BLMEKADEMHIBURHEINORAGIL; }
    double BLMEKADEMGILUMZAKENMUFHAT() const { return v_->BLMEKADEMGILUMZAKENMUFHAT; }
    double BLMEKADEMGILUMZAKENRAGIL() const { return v_->BLMEKADEMGILUMZAKENRAGIL; }
    double BLMEKADEMHIBURZAKENRAGIL() const { return v_->BLMEKADEMHIBURZAKENRAGIL; }
    int32_t BLYEARM() const;
    int32_t BLYEARF() const;

    // ---- dates ------------------------------------------------------------------
    plat::Date RIBITBASICDATE() const { return v_->RIBITBASICDATE; }
    plat::Date GIL_PRISHA_GEVER() const { return v_->GIL_PRISHA_GEVER; }
    plat::Date GIL_PRISHA_ISHA() const { return v_->GIL_PRISHA_ISHA; }

private:
    const YearValues* v_;
};

}  // namespace annual
