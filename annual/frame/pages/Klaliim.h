// Input page 9: general details (section A).
#pragma once

#include <string>

#include "annual/frame/pages/PageKit.h"

namespace annual {

class Klaliim : public TablePage<Klaliim> {
public:
    Klaliim() : TablePage(9, "frmKlaliim") {}

    std::string Shuma;  // assessing office
    bool isMeAndBZ = false;
    bool isMe = false;
    bool isBZVarnelNifrad = false;
    bool isBZNoIncome = false;
    bool isTlutYes = false;
    bool isTlutNo = false;
    bool isBZOzer = false;
    bool isShotfut = false;
    bool isHul = false;
    bool isMevusas = false;
    std::string Tosefet;
    std::string Saif;
    bool isKfula = false;
    bool isHadZidi = false;
    bool isKupaYes = false;
    bool isKupaNo = false;
    bool isMemuhshav = false;
    bool isYadani = false;
    bool isHaklai = false;
    bool isPerekBet = false;
    bool isPerekGimel = false;
    bool isNoTeum = false;
    bool isFamily = false;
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
