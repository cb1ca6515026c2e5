// Input page 9: general details (section A).
#pragma once

#include <string>

#include "annual/frame/pages/PageTable.h"

namespace annual {

class Klaliim : public InputPage {
public:
    Klaliim() : InputPage(9, "frmKlaliim") {}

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

    void Map2Var() override;
    void Var2Map() override;
    void DB2Var(Row& rd, Row& rd1) override;
    void Var2DB(Row& rd, Row& rd1) override;
    void PrintScreen() override;

    static const PageTable<Klaliim>& table();
};

}  // namespace annual
