// Input page 9: general details (section א): the assessing office, whose income
// the return covers, and the answers on the spouses and the main business.
#pragma once

#include <cstdint>
#include <string>

#include "multiyear/frame/YearPage.h"
#include "taxreturn/pages/PageMembers.h"

namespace multiyear {

class Klaliim : public YearPage<Klaliim>, public taxreturn::KlaliimMembers {
public:
    Klaliim() : YearPage(9, "frmKlaliim") {}

    bool isHesderHaklai = false;
    bool isMasik = false;
    bool isMasikBZ = false;
    bool isMezuman = false;
    bool isMiztaber = false;

    void PrintScreen() override;

    static const YearTable<Klaliim>& table();
};

}  // namespace multiyear
