// A return of Varnel19 or Varnel18 computed without a window, a database or
// the clock, and the figures of its result pages that the tests of the
// couple's joint lines and of the joint mode's deductions compare.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "annual/calc/mdlCalc.h"

namespace annual::coupletest {

// Every month's index is 100.
class FlatIndex : public IndexSource {
public:
    double GetMadad(plat::Date) override { return 100.0; }
};

struct Return {
    explicit Return(int32_t year);
    Return(const Return&) = delete;
    Return& operator=(const Return&) = delete;

    annual::Pratim pratim;
    annual::Yegia yegia;
    annual::Rechush rechush;
    annual::Pturot pturot;
    annual::Nikuim nikuim;
    annual::Nekudot nekudot;
    annual::Zikuim zikuim;
    annual::Tashlumim tashlumim;
    annual::Klaliim klaliim;
    ConstVarnel k;
    NishumOutput out;
    FlatIndex index;
    std::string caption;
    mdlCalc calc{CalcContext{
        InputPages{pratim, yegia, rechush, pturot, nikuim, nekudot, zikuim, tashlumim, klaliim},
        k, out, index, [] { return plat::DateSerial(2020, 6, 15); },
        [this](const std::string& c) { caption = c; }}};

    // A resident man, single; a resident married couple, the registered
    // spouse a man; the same with the registered spouse a woman.
    void singleMan();
    void coupleHusbandRegistered();
    void coupleWifeRegistered();

    // The page totals the input pages keep as the user types, then the computation.
    void compute();
};

// The figures a case is judged by.
struct Figures {
    int32_t mode = 0;
    int32_t brutoM = 0, brutoF = 0;  // tax before credits
    int32_t dueM = 0, dueF = 0;      // tax due
    int32_t ttlm1 = 0, ttlm3 = 0, ttlm2 = 0, ttlm0 = 0;  // page 3, the registered spouse
    int32_t ttlf1 = 0, ttlf3 = 0, ttlf2 = 0, ttlf0 = 0;  // page 3, the spouse
    bool operator==(const Figures&) const = default;
};
Figures figuresOf(Return& r);
std::ostream& operator<<(std::ostream& os, const Figures& f);

}  // namespace annual::coupletest
