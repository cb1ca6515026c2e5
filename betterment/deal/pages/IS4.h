// Input page 3 of a deal: depreciation of each purchase, the exemptions, losses
// set off, credits and payments, and the details of the purchase and sale tax.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "betterment/deal/pages/ShevPage.h"
#include "lib/PageTable.h"

namespace betterment {

struct IS4Data {
    bool S4_TIKUN12 = false, S4_PTOR_DIRA = false;
    plat::Date S4_KODEMET_DATE;
    double S4_KODEMET_SUM = 0;
    bool S4_ZHUYOT = false;
    double S4_DOMA = 0, S4_MIVNE = 0;
    int16_t S4_KAYEMET = 0, S4_MUTERET = 0, S4_TOSEFET = 0;
    double S4_HEFSED = 0;
    bool S4_HEFSED_R = false, S4_HEFSED_RI = false, S4_HEFSED_H = false;
    double S4_ZIKUY = 0, S4_TASHLUM = 0;
    bool S4_R_D = false, S4_R_D5 = false, S4_R_B = false, S4_R_H = false, S4_R_L = false, S4_KAROV = false,
         S4_R_05 = false, S4_R_P = false, S4_OLE = false, S4_SHIKUN = false;
    double S4_R_M = 0;
    bool S4_M_D = false, S4_M_M = false, S4_M_L = false;

    // Per purchase i = 1 to 3 (another index raises error 9).
    double& S4_PHAT_ALUT(int i) { return at(phatAlut_, i); }
    plat::Date& S4_PHAT_DATE(int i) { return at(phatDate_, i); }
    double& S4_PHAT_RATE(int i) { return at(phatRate_, i); }
    double& S4_PHAT_SUM(int i) { return at(phatSum_, i); }
    double& S4_NOSAF_SUM(int i) { return at(nosafSum_, i); }
    double S4_PHAT_ALUT(int i) const { return at(phatAlut_, i); }
    plat::Date S4_PHAT_DATE(int i) const { return at(phatDate_, i); }
    double S4_PHAT_RATE(int i) const { return at(phatRate_, i); }
    double S4_PHAT_SUM(int i) const { return at(phatSum_, i); }
    double S4_NOSAF_SUM(int i) const { return at(nosafSum_, i); }

    static const lib::RowTable<IS4Data>& table();
    // The column of a per-purchase value: the name for purchase 1, "_2", "_3" after it.
    static std::string column(const char* name, int i);

private:
    template <class T>
    static T& at(std::array<T, 3>& a, int i) {
        if (i < 1 || i > 3) plat::raise(plat::ErrSubscript);
        return a[static_cast<size_t>(i - 1)];
    }
    template <class T>
    static const T& at(const std::array<T, 3>& a, int i) {
        if (i < 1 || i > 3) plat::raise(plat::ErrSubscript);
        return a[static_cast<size_t>(i - 1)];
    }
    std::array<double, 3> phatAlut_{}, phatRate_{}, phatSum_{}, nosafSum_{};
    std::array<plat::Date, 3> phatDate_{};
};

// A stored value the page cannot hold leaves its member empty and is given back.
lib::Unreadable DB2Var(IS4Data& p, const lib::Row& rd);
// The control of a per-purchase value on the form: "sS4_PHAT_RATE(2)".
std::string IS4Control(const char* name, int i);
void Var2DB(const IS4Data& p, lib::Row& rd);

class IS4 : public ShevPage, public IS4Data {
public:
    IS4() : ShevPage(3, "frmS4") {}
    // A freshly loaded form starts with empty spare stores and no option pressed.
    void ShowScreen() override;
    void Map2Var() override;
    void Var2Map() override;
    lib::Unreadable DB2Var(lib::Row& rd) override { return betterment::DB2Var(*this, rd); }
    void Var2DB(lib::Row& rd) override;
    // Its section of the deal's input printout, on the running print job.
    void PrintScreen() override;

    // Click rules of the amendment-12, dwelling-exemption and building-rights
    // boxes, and the click that follows a press on the 0.5% or the exemption
    // option of the purchase tax.
    void OnClick(std::string_view control) override;
    // A press on the 0.5% or the exemption option: a press on the chosen one
    // clears it (the click then leaves neither chosen).
    void OptionPressed(std::string_view control);
    // A depreciation rate above 100 is refused on leaving.
    void AfterCheck(std::string_view control) override;
    // The user chose a tab of sstPahat: the focus goes to its first field.
    void OnTabClick(int tab);
    // True when purchase i of page 1 is dated on or before 31/03/1973.
    static bool BoughtBeforeApril1973(int i);

private:
    void tikun12Rule(lib::PageForm& f);
    void ptorDiraRule(lib::PageForm& f);
    void zhuyotRule(lib::PageForm& f);

    // The texts the dwelling exemption and the building rights keep while unticked.
    std::map<std::string, std::string, std::less<>> stores_;
    // What the click that follows a press on sS4_R_05 / sS4_R_P sets (none: no press).
    std::optional<bool> r05_, rP_;
};

}  // namespace betterment
