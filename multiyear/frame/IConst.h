// The constants of one tax year of the multi-year edition (1999 to 2003): the
// tax brackets and their rates, the credit point, ceilings of deductions and
// credits, the national-insurance estimate, the tax year and the day interest
// on the balance starts. One object of the chosen year's class serves the run
// (gIConst); everything that depends on the year reads it there.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/value/value.h"

namespace multiyear {

class IConst {
public:
    virtual ~IConst() = default;

    virtual double RATE1() const = 0;
    virtual double RATE2() const = 0;
    virtual double RATE2A() const = 0;
    virtual double RATE2B() const = 0;
    virtual double RATE3() const = 0;
    virtual double RATE4() const = 0;
    virtual double RATE4A() const = 0;
    virtual double RATE5() const = 0;
    virtual int32_t SUM1() const = 0;
    virtual int32_t SUM2() const = 0;
    virtual int32_t SUM2A() const = 0;
    virtual int32_t SUM3() const = 0;
    virtual int32_t SUM4() const = 0;
    virtual int32_t SUM4A() const = 0;
    virtual int32_t SUM3SUB() const = 0;
    virtual int32_t SUM4SUB() const = 0;
    virtual int32_t SUM4ASUB() const = 0;
    virtual int32_t MAS1() const = 0;
    virtual int32_t MAS2() const = 0;
    virtual int32_t MAS2A() const = 0;
    virtual int32_t MAS2B() const = 0;
    virtual int32_t MAS3() const = 0;
    virtual int32_t MAS4() const = 0;
    virtual int32_t MAS4A() const = 0;
    virtual int32_t MAS4SUB() const = 0;
    virtual int32_t MAS4ASUB() const = 0;
    virtual int32_t PTURANECHE() const = 0;
    virtual int32_t NEKUDA() const = 0;
    virtual int32_t TESTMEUCHAD() const = 0;
    virtual int32_t HACHNASAHISHTALMUT() const = 0;
    virtual double RATEMINHISHTALMUT() const = 0;
    virtual double RATEMAXHISHTALMUT() const = 0;
    virtual int32_t HACHNASAMEZAKA() const = 0;
    virtual int32_t MEZAKA04() const = 0;
    virtual int32_t MEZAKA05() const = 0;
    virtual int32_t MEZAKA07() const = 0;
    virtual int32_t MEZAKA12() const = 0;
    virtual int32_t MEZAKA16() const = 0;
    virtual int32_t HISAHONMIZARI() const = 0;
    virtual int32_t TRUMOTMAX() const = 0;
    virtual int32_t TRUMOTMIN() const = 0;
    virtual int32_t MISHMAROTMAX() const = 0;
    virtual int32_t MISHMAROTZIKUYMAX() const = 0;
    virtual int32_t YEARVARNEL() const = 0;
    virtual int32_t YEARGEMEL() const = 0;
    virtual int32_t YEARYEGIA() const = 0;
    // The income ceiling of the settlement credit for the settlement code Rate
    // (the percentage chosen on the credits page, 113 for "13 יתר"); 0 for a
    // code the year does not list.
    virtual int32_t SFAR(const int16_t& Rate) const = 0;
    virtual int32_t SFAR10() const = 0;
    virtual int32_t SFARNOSAF() const = 0;
    virtual int32_t NEGEV() const = 0;
    virtual double BLRATE() const = 0;
    virtual double BLMEMUZA() const = 0;
    virtual double BLHACHNASAMUFHAT() const = 0;
    virtual double BLGILUMAZMAI() const = 0;
    virtual double BLGILUMHEINOOVED() const = 0;
    virtual double BLGILUMZAKEN() const = 0;
    virtual double BLMINIMUM() const = 0;
    virtual double BLMINIMUMHEINOOVED() const = 0;
    virtual double BLMAXIMUM() const = 0;
    virtual double BLMAXIMUM4() const = 0;
    virtual double BLRATEMUFHATAZMAI() const = 0;
    virtual double BLRATEMUFHATHEINOOVED() const = 0;
    virtual double BLRATEMUFHATZAKEN() const = 0;
    virtual double BLRATERAGILAZMAI() const = 0;
    virtual double BLRATERAGILHEINOOVED() const = 0;
    virtual double BLRATERAGILZAKEN() const = 0;
    virtual double BLRATE45() const = 0;
    virtual double BLMEKADEMGILUMAZMAIMUFHAT() const = 0;
    virtual double BLMEKADEMGILUMAZMAIRAGIL() const = 0;
    virtual double BLMEKADEMHIBURAZMAIRAGIL() const = 0;
    virtual double BLMEKADEMGILUMHEINOMUFHAT() const = 0;
    virtual double BLMEKADEMGILUMHEINORAGIL() const = 0;
    virtual double BLMEKADEMHIBURHEINORAGIL() const = 0;
    virtual double BLMEKADEMGILUMZAKENMUFHAT() const = 0;
    virtual double BLMEKADEMGILUMZAKENRAGIL() const = 0;
    virtual double BLMEKADEMHIBURZAKENRAGIL() const = 0;
    virtual int32_t BLYEARM() const = 0;
    virtual int32_t BLYEARF() const = 0;
    virtual plat::Date RIBITBASICDATE() const = 0;
};

// The constants of the run's tax year; set once by the start screen.
extern const IConst* gIConst;
// Sets gIConst for the rest of the run (the object lives until the end).
void setConstants(std::unique_ptr<const IConst> c);
// The constants of the year (1999 to 2003); null for another year.
std::unique_ptr<const IConst> makeConstants(int32_t year);
// gIConst's tax year; raises error 91 when no year has been chosen.
int32_t taxYear();

}  // namespace multiyear
