// The constants of the tax years 1999 to 2003: one table of stored values per
// year, read by one implementation of IConst that works the formula members
// out of them at each read.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "multiyear/frame/IConst.h"

namespace multiyear {

// The numbers a year fixes.
struct StoredConstants {
    double RATE1, RATE2, RATE2A, RATE2B, RATE3, RATE4, RATE4A, RATE5;
    int32_t SUM1, SUM2, SUM2A, SUM3, SUM4, SUM4A;
    bool bracket2AB;  // brackets 2A and 2B (2003): MAS2A, MAS2B by formula and MAS3 = MAS2B
    int32_t PTURANECHE, NEKUDA, HACHNASAHISHTALMUT;
    double RATEMINHISHTALMUT, RATEMAXHISHTALMUT;
    int32_t HACHNASAMEZAKA, HISAHONMIZARI, TRUMOTMAX, TRUMOTMIN, MISHMAROTMAX, MISHMAROTZIKUYMAX;
    int32_t YEARVARNEL;
    std::vector<std::pair<int16_t, int32_t>> SFAR;  // settlement code -> ceiling
    int32_t SFAR10, SFARNOSAF, NEGEV;
    double BLRATE, BLMEMUZA, BLHACHNASAMUFHAT, BLGILUMAZMAI, BLGILUMHEINOOVED, BLGILUMZAKEN;
    double BLMINIMUM, BLMINIMUMHEINOOVED, BLMAXIMUM;
    double BLRATEMUFHATAZMAI, BLRATEMUFHATHEINOOVED, BLRATEMUFHATZAKEN;
    double BLRATERAGILAZMAI, BLRATERAGILHEINOOVED, BLRATERAGILZAKEN, BLRATE45;
    double BLMEKADEMGILUMAZMAIMUFHAT, BLMEKADEMGILUMAZMAIRAGIL, BLMEKADEMHIBURAZMAIRAGIL;
    double BLMEKADEMGILUMHEINOMUFHAT, BLMEKADEMGILUMHEINORAGIL, BLMEKADEMHIBURHEINORAGIL;
    double BLMEKADEMGILUMZAKENMUFHAT, BLMEKADEMGILUMZAKENRAGIL, BLMEKADEMHIBURZAKENRAGIL;
};

// The stored values of a year from 1999 to 2003; null for another year.
const StoredConstants* storedConstants(int32_t year);

class YearConstants : public IConst {
public:
    explicit YearConstants(const StoredConstants& v) : v_(&v) {}

    double RATE1() const override { return v_->RATE1; }
    double RATE2() const override { return v_->RATE2; }
    double RATE2A() const override { return v_->RATE2A; }
    double RATE2B() const override { return v_->RATE2B; }
    double RATE3() const override { return v_->RATE3; }
    double RATE4() const override { return v_->RATE4; }
    double RATE4A() const override { return v_->RATE4A; }
    double RATE5() const override { return v_->RATE5; }
    int32_t SUM1() const override { return v_->SUM1; }
    int32_t SUM2() const override { return v_->SUM2; }
    int32_t SUM2A() const override { return v_->SUM2A; }
    int32_t SUM3() const override { return v_->SUM3; }
    int32_t SUM4() const override { return v_->SUM4; }
    int32_t SUM4A() const override { return v_->SUM4A; }
    int32_t SUM3SUB() const override;
    int32_t SUM4SUB() const override;
    int32_t SUM4ASUB() const override;
    int32_t MAS1() const override;
    int32_t MAS2() const override;
    int32_t MAS2A() const override;
    int32_t MAS2B() const override;
    int32_t MAS3() const override;
    int32_t MAS4() const override;
    int32_t MAS4A() const override;
    int32_t MAS4SUB() const override;
    int32_t MAS4ASUB() const override;
    int32_t PTURANECHE() const override { return v_->PTURANECHE; }
    int32_t NEKUDA() const override { return v_->NEKUDA; }
    int32_t TESTMEUCHAD() const override;
    int32_t HACHNASAHISHTALMUT() const override { return v_->HACHNASAHISHTALMUT; }
    double RATEMINHISHTALMUT() const override { return v_->RATEMINHISHTALMUT; }
    double RATEMAXHISHTALMUT() const override { return v_->RATEMAXHISHTALMUT; }
    int32_t HACHNASAMEZAKA() const override { return v_->HACHNASAMEZAKA; }
    int32_t MEZAKA04() const override;
    int32_t MEZAKA05() const override;
    int32_t MEZAKA07() const override;
    int32_t MEZAKA12() const override;
    int32_t MEZAKA16() const override;
    int32_t HISAHONMIZARI() const override { return v_->HISAHONMIZARI; }
    int32_t TRUMOTMAX() const override { return v_->TRUMOTMAX; }
    int32_t TRUMOTMIN() const override { return v_->TRUMOTMIN; }
    int32_t MISHMAROTMAX() const override { return v_->MISHMAROTMAX; }
    int32_t MISHMAROTZIKUYMAX() const override { return v_->MISHMAROTZIKUYMAX; }
    int32_t YEARVARNEL() const override { return v_->YEARVARNEL; }
    int32_t YEARGEMEL() const override;
    int32_t YEARYEGIA() const override;
    int32_t SFAR(const int16_t& Rate) const override;
    int32_t SFAR10() const override { return v_->SFAR10; }
    int32_t SFARNOSAF() const override { return v_->SFARNOSAF; }
    int32_t NEGEV() const override { return v_->NEGEV; }
    double BLRATE() const override { return v_->BLRATE; }
    double BLMEMUZA() const override { return v_->BLMEMUZA; }
    double BLHACHNASAMUFHAT() const override { return v_->BLHACHNASAMUFHAT; }
    double BLGILUMAZMAI() const override { return v_->BLGILUMAZMAI; }
    double BLGILUMHEINOOVED() const override { return v_->BLGILUMHEINOOVED; }
    double BLGILUMZAKEN() const override { return v_->BLGILUMZAKEN; }
    double BLMINIMUM() const override { return v_->BLMINIMUM; }
    double BLMINIMUMHEINOOVED() const override { return v_->BLMINIMUMHEINOOVED; }
    double BLMAXIMUM() const override { return v_->BLMAXIMUM; }
    double BLMAXIMUM4() const override;
    double BLRATEMUFHATAZMAI() const override { return v_->BLRATEMUFHATAZMAI; }
    double BLRATEMUFHATHEINOOVED() const override { return v_->BLRATEMUFHATHEINOOVED; }
    double BLRATEMUFHATZAKEN() const override { return v_->BLRATEMUFHATZAKEN; }
    double BLRATERAGILAZMAI() const override { return v_->BLRATERAGILAZMAI; }
    double BLRATERAGILHEINOOVED() const override { return v_->BLRATERAGILHEINOOVED; }
    double BLRATERAGILZAKEN() const override { return v_->BLRATERAGILZAKEN; }
    double BLRATE45() const override { return v_->BLRATE45; }
    double BLMEKADEMGILUMAZMAIMUFHAT() const override { return v_->BLMEKADEMGILUMAZMAIMUFHAT; }
    double BLMEKADEMGILUMAZMAIRAGIL() const override { return v_->BLMEKADEMGILUMAZMAIRAGIL; }
    double BLMEKADEMHIBURAZMAIRAGIL() const override { return v_->BLMEKADEMHIBURAZMAIRAGIL; }
    double BLMEKADEMGILUMHEINOMUFHAT() const override { return v_->BLMEKADEMGILUMHEINOMUFHAT; }
    double BLMEKADEMGILUMHEINORAGIL() const override { return v_->BLMEKADEMGILUMHEINORAGIL; }
    double BLMEKADEMHIBURHEINORAGIL() const override { return v_->BLMEKADEMHIBURHEINORAGIL; }
    double BLMEKADEMGILUMZAKENMUFHAT() const override { return v_->BLMEKADEMGILUMZAKENMUFHAT; }
    double BLMEKADEMGILUMZAKENRAGIL() const override { return v_->BLMEKADEMGILUMZAKENRAGIL; }
    double BLMEKADEMHIBURZAKENRAGIL() const override { return v_->BLMEKADEMHIBURZAKENRAGIL; }
    int32_t BLYEARM() const override;
    int32_t BLYEARF() const override;
    plat::Date RIBITBASICDATE() const override;

private:
    const StoredConstants* v_;
};

// The five years, each over its own table.
class Const1999 : public YearConstants {
public:
    Const1999() : YearConstants(*storedConstants(1999)) {}
};
class Const2000 : public YearConstants {
public:
    Const2000() : YearConstants(*storedConstants(2000)) {}
};
class Const2001 : public YearConstants {
public:
    Const2001() : YearConstants(*storedConstants(2001)) {}
};
class Const2002 : public YearConstants {
public:
    Const2002() : YearConstants(*storedConstants(2002)) {}
};
class Const2003 : public YearConstants {
public:
    Const2003() : YearConstants(*storedConstants(2003)) {}
};

}  // namespace multiyear
