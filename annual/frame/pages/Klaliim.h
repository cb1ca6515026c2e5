// Input page 9: general details (section A).
#pragma once

#include <string>

#include "annual/frame/pages/PageKit.h"
#include "taxreturn/pages/PageMembers.h"

namespace annual {

class Klaliim : public TablePage<Klaliim>, public taxreturn::KlaliimMembers {
public:
    Klaliim() : TablePage(9, "frmKlaliim") {}

    // Stored in tblDetails1.
    bool isHechzerMas = false;
    bool isBakashaNifrad = false;
    bool isKerenHishtalmut = false;
    bool isYozerBenemanut = false;
    bool isNeheneBenemanut = false;
    bool isIverOrNeche = false;
    bool isShlitaNischar = false;
    bool isZchuyotLoNischar = false;
    bool isPeulaTichnunHayav = false;
    bool isIskaotZdadimHul = false;

    // The table's copy with at most one option of each group set.
    void Var2Map() override;
    void PrintScreen() override;

    static const PageTable<Klaliim>& table();
};

}  // namespace annual
