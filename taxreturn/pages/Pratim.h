// Input page 1: personal details of the registered spouse and the spouse (section B).
#pragma once

#include <cstdint>
#include <string>

#include "taxreturn/pages/PageKit.h"
#include "platform/value/value.h"

namespace taxreturn {

class Pratim : public TablePage<Pratim> {
public:
    Pratim() : TablePage(1, "frmPratim") {}

    std::string IDM;  // identity number of the registered spouse; key of the return
    std::string LastNameM;
    std::string FirstNameM;
    std::string FatherNameM;
    plat::Date BirthDateM;
    std::string Address;
    std::string MailAddress;
    std::string PhoneH;
    std::string PhoneWM;
    std::string Fax;
    std::string ProfessionM;
    std::string BusinessNameM;
    std::string BusinessAddressM;
    std::string TikNikuimM;
    std::string TikMaamM;
    std::string BossNameM;
    bool isMale = false;
    bool isFemale = false;
    bool isRavak = false;
    bool isNasuy = false;
    bool isAlman = false;
    bool isGarush = false;
    std::string IDF;
    std::string LastNameF;
    std::string FirstNameF;
    std::string FatherNameF;
    plat::Date BirthDateF;
    std::string PhoneWF;
    std::string ProfessionF;
    std::string BusinessNameF;
    std::string BusinessAddressF;
    std::string TikNikuimF;
    std::string TikMaamF;
    std::string BossNameF;
    std::string SupportName;
    std::string SupportDealerNum;
    std::string SupportPhone;
    std::string SupportProfession;
    std::string SupportAddress;
    plat::Date VarnelDate;  // date of filing the return

    // The table's copy, then the family-status captions of the sex shown.
    void Var2Map() override;
    void PrintScreen() override;

    // The sex options set the family-status captions (masculine or feminine).
    void OnClick(std::string_view control) override;

    // The family status as printed: the sex word and the first status set.
    std::string StatusText() const;

    static const PageTable<Pratim>& table();
};

}  // namespace taxreturn
