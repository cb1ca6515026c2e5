// The betterment tax's deals the printout tests print: four kinds of deal,
// as a practitioner computes them or with every text at its typing limit and
// every figure at the largest its box takes.
#pragma once

#include <memory>
#include <string>

#include "tests/betterment_calc/fixture.h"

namespace qubrindeals {

using betterment::testing::D;
using betterment::testing::Deal;

// The largest figure an amount box takes, and the longest texts.
constexpr double kLargest = 2147483647.99;

// A text of `n` characters: Hebrew words of five of the widest letters and a blank.
inline std::string longText(size_t n, const std::string& word = "משמשם") {
    std::string s;
    size_t count = 0;
    while (count < n) {
        if (count > 0 && count % 6 == 5) {
            s += ' ';
            ++count;
            continue;
        }
        const size_t letter = (count % 6) * 2;
        s += word.substr(letter, 2);
        ++count;
    }
    return s;
}

// `n` characters without a blank, so that only a break between characters fits.
inline std::string longWord(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += std::to_string(i % 10);
    return s;
}

enum class Shape { OnePurchase, ThreePurchasesSpread, Company, SingleDwelling2014 };
// Longest: every text at its typing limit in Hebrew, every figure at the
// largest; WideLatin: the same in Latin capitals, the widest letters, with an
// empty deduction text between full ones.
enum class Fill { Computed, Longest, WideLatin };

inline const char* name(Shape s) {
    switch (s) {
        case Shape::OnePurchase: return "one purchase, an individual";
        case Shape::ThreePurchasesSpread: return "three purchases, spread, every exemption";
        case Shape::Company: return "a company";
        case Shape::SingleDwelling2014: return "the 2014 single-dwelling exemption";
    }
    return "";
}

inline Deal dealOf(Shape shape, Fill fill) {
    const bool longest = fill != Fill::Computed;
    const bool latin = fill == Fill::WideLatin;
    const auto longText = [&](size_t n) { return latin ? std::string(n, 'W') : qubrindeals::longText(n); };
    const double sale = longest ? kLargest : 7850000;
    const double buy1 = longest ? 1000000 : 1250000;
    Deal d(D(15, 3, 1994), buy1, D(28, 11, 2023), sale);
    auto& s2 = d.s2;
    s2.S2_ISKA_ID = longest ? longWord(50) : "2023/118";
    s2.S2_ISKA_NAME = longest ? longText(50) : "דירת מגורים ברחוב הנביאים 123 ירושלים";
    s2.S2_GUSH = longest ? longWord(50) : "30072";
    s2.S2_HELKA = longest ? longWord(50) : "118";
    s2.S2_TAT = longest ? longWord(50) : "14";
    s2.S2_S_NAME = longest ? longText(50) : "אברהם יהושע בן-אליעזר";
    s2.S2_S_ID = "034567891";
    s2.S2_S_OLD = 1948;
    s2.S2_B_NAME = longest ? longText(50) : "שמואל ורחל רוזנבלום";
    s2.S2_B_ID = "056789123";
    s2.S2_S_TTL = sale;
    s2.S2_S_RATE = 100;
    if (shape == Shape::Company) {
        s2.S2_S_SINGLE = false;
        s2.S2_S_COMPANY = true;
    }
    if (shape == Shape::ThreePurchasesSpread) {
        s2.S2_B1_RATE = 50;
        s2.S2_B2_DATE = D(1, 7, 2001);
        s2.S2_B2_SUM = longest ? 2000000 : 2375000;
        s2.S2_B2_RATE = 30;
        s2.S2_B3_DATE = D(10, 1, 2012);
        s2.S2_B3_SUM = longest ? 3000000 : 1980000;
        s2.S2_B3_RATE = 20;
        s2.S2_B_SUM = s2.S2_B1_SUM + s2.S2_B2_SUM + s2.S2_B3_SUM;
        s2.S2_S_HAFKAA = s2.S2_S_PATUR = s2.S2_S_MUGAN = s2.S2_S_KAROV = true;
        s2.S2_PRISA = true;
        const double prisa = longest ? -kLargest : 1234567;
        s2.S2_PRISA_SUM = prisa;
        s2.S2_PRISA_SUM_2 = prisa;
        s2.S2_PRISA_SUM_3 = prisa;
        d.s4.S4_ZHUYOT = true;
        d.s4.S4_MIVNE = longest ? kLargest : 1100000;
        d.s4.S4_DOMA = longest ? kLargest : 3300000;
        d.s4.S4_KAYEMET = longest ? 32767 : 120;
        d.s4.S4_MUTERET = longest ? 32767 : 250;
        d.s4.S4_TOSEFET = 20;
        d.s4.S4_PTOR_DIRA = true;
        d.s4.S4_KODEMET_DATE = D(1, 5, 2023);
        d.s4.S4_KODEMET_SUM = longest ? kLargest : 2500000;
        d.s4.S4_HEFSED = longest ? kLargest : 50000;
        d.s4.S4_HEFSED_H = true;
        d.s4.S4_ZIKUY = longest ? -kLargest : 1000;
        d.s4.S4_TASHLUM = longest ? -kLargest : 20000;
        d.s4.S4_R_D5 = true;
        d.s4.S4_R_05 = true;
        d.s4.S4_KAROV = d.s4.S4_OLE = d.s4.S4_SHIKUN = true;
        d.s4.S4_R_M = longest ? kLargest : 12000;
        d.s4.S4_M_M = true;
        for (int i = 1; i <= 3; ++i) {
            d.s4.S4_PHAT_ALUT(i) = longest ? kLargest : 100000 * i;
            d.s4.S4_PHAT_DATE(i) = D(1, 1, 2000 + i);
            d.s4.S4_PHAT_RATE(i) = 2;
            d.s4.S4_PHAT_SUM(i) = longest ? kLargest : 20000 * i;
            d.s4.S4_NOSAF_SUM(i) = longest ? kLargest : 1000 * i;
        }
        d.s4.S4_TIKUN12 = true;
    }
    if (shape == Shape::SingleDwelling2014) {
        s2.S2_HS2014 = true;
        s2.S2_HS2014_YEHIDA = true;
        s2.S2_B1_DATE = D(1, 1, 2004);
    }
    d.s3.S3_BLDG_S_DATE = D(1, 2, 1995);
    d.s3.S3_BLDG_F_DATE = D(30, 6, 1997);
    d.s3.S3_BLDG_SUM = longest ? kLargest / 64 : 1234567;
    d.s3.S3_MAS72_SUM = longest ? kLargest / 64 : 45678;
    d.s3.S3_MAS3_SUM = longest ? kLargest / 64 : 98765;
    const int deductions = longest ? 12 : 3;
    for (int i = 1; i <= deductions; ++i) {
        auto k = std::make_shared<betterment::Nikuy>();
        // The second deduction's text is left empty between two full ones: its row is its own still.
        k->Text = i == 2 && !(longest && !latin) ? ""
                  : !longest                     ? "שכר טרחת עורך דין " + std::to_string(i)
                  : latin                        ? longText(40)
                  : i % 2  ? longText(200)
                           : longWord(200);
        k->Sum = longest ? kLargest / 64 : 12345.67 * i;  // a gain near the largest: the tax figures at their widest
        k->NDate = D(1 + i, 1 + i % 12, 2000 + i);
        k->b = static_cast<int16_t>(shape == Shape::ThreePurchasesSpread ? 1 + i % 3 : 1);
        d.s3.S3_NIKUIM.S3_N(i, k);
    }
    return d;
}

// The deal's printout shows what was typed, computed or not: every amount
// box at the largest it takes.
inline void largestAmounts(Deal& d) {
    d.s2.S2_S_SUM = d.s2.S2_B1_SUM = d.s2.S2_B_SUM = kLargest;
    if (d.s2.S2_B2_RATE != 0) d.s2.S2_B2_SUM = d.s2.S2_B3_SUM = kLargest;
    d.s3.S3_BLDG_SUM = d.s3.S3_MAS72_SUM = d.s3.S3_MAS3_SUM = kLargest;
    for (int i = 1; i <= d.s3.S3_NIKUIM.NikuyCnt(); ++i) {
        auto k = std::make_shared<betterment::Nikuy>(d.s3.S3_NIKUIM.S3_N(i));
        k->Sum = kLargest;
        d.s3.S3_NIKUIM.S3_N(i, k);
    }
}

}  // namespace qubrindeals
