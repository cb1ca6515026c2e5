// Each spouse's incomes not from personal exertion: the regular-rate lines of
// page 2 go to result page 2, the special-rate lines and the capital gains to
// the working sums. The couple's joint column goes to one spouse (RechushToF).
#include "annual/calc/calc_internal.h"

namespace annual {

void mdlCalc::SumHachnasotM() {
    auto& y = c_.in.Yegia;
    auto& r = c_.in.Rechush;
    auto& ch = c_.out.Hachnasot();
    auto& s = s_;
    ch.N201 = y.N201;
    ch.N202 = y.N202;
    ch.N204 = y.N204;
    ch.N205 = y.N205;
    s.Sum214 = r.N214;
    s.Sum211 = r.N211;
    s.Sum228 = r.N228;
    s.Sum257 = r.N257;
    s.Sum241 = r.N241;
    s.Sum212 = r.N212;
    s.Sum213 = r.N213;
    s.Sum217 = r.N217;
    s.Sum226 = r.N226;
    s.Sum242 = r.N242;
    s.Sum222 = r.N222;
    s.Sum225 = r.N225;
    s.Sum227 = r.N227;
    s.SumAcheretM = r.AcheretM;
}

void mdlCalc::SumHachnasotF() {
    auto& y = c_.in.Yegia;
    auto& r = c_.in.Rechush;
    auto& ch = c_.out.Hachnasot();
    auto& s = s_;
    ch.N301 = y.N301;
    ch.N302 = y.N302;
    ch.N304 = y.N304;
    ch.N305 = y.N305;
    s.Sum314 = r.N314;
    s.Sum311 = r.N311;
    s.Sum328 = r.N328;
    s.Sum357 = r.N357;
    s.Sum341 = r.N341;
    s.Sum312 = r.N312;
    s.Sum313 = r.N313;
    s.Sum317 = r.N317;
    s.Sum326 = r.N326;
    s.Sum342 = r.N342;
    s.SumAcheretF = r.AcheretF;
}

namespace {

// The joint column into one spouse's lines; rows 22 to 24 have none.
void addJoint(const Yegia& y, const Rechush& r, const Pturot& t, SpouseSide& v) {
    v.chN201 = add(v.chN201, y.N059);
    v.chN202 = add(v.chN202, y.N159);
    v.chN204 = add(v.chN204, y.N367);
    v.chN205 = add(v.chN205, y.N167);
    v.Sum214 = add(v.Sum214, r.N061);
    v.Sum211 = sum({v.Sum211, r.N060, t.N256Revach});
    v.Sum228 = sum({v.Sum228, r.N067, t.N256Revach20});
    v.Sum257 = sum({v.Sum257, r.N157, t.N256Revach25});
    v.Sum241 = add(v.Sum241, r.N141);
    v.Sum212 = sum({v.Sum212, r.N055, t.Reali25});
    v.Sum213 = add(v.Sum213, r.N053);
    v.Sum217 = add(v.Sum217, r.N078);
    v.Sum226 = add(v.Sum226, r.N126);
    v.Sum242 = add(v.Sum242, r.N142);
    v.SumAcheret = add(v.SumAcheret, r.Acheret);
    v.chReali = t.Reali;
    v.SumInfla = t.Infla;
}

}  // namespace

void mdlCalc::AddRechushM() {
    SpouseSide v = sideM();
    addJoint(c_.in.Yegia, c_.in.Rechush, c_.in.Pturot, v);
}

void mdlCalc::AddRechushF() {
    SpouseSide v = sideF();
    addJoint(c_.in.Yegia, c_.in.Rechush, c_.in.Pturot, v);
}

}  // namespace annual
