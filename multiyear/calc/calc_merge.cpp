// Merging the spouse's lines into the registered spouse's for the modes that
// compute the couple, or part of its income, as one person; putting the typed
// figures back; and each spouse's property income of the pass, with the
// couple's undivided items for the one who gets them.
#include <array>

#include "multiyear/calc/calc_internal.h"
#include "taxreturn/calc/Merge.h"

namespace multiyear {

using taxreturn::MemberPair;

namespace {

// MergeYegia: the income from personal exertion and line 44; the spouse's
// lines are kept and cleared.
std::array<MemberPair, 9> yegiaPairs(Yegia& y, Nikuim& n, MergeCopies& c) {
    return taxreturn::ExertionPairs(y, c, MemberPair{&n.N016, &n.N017, &c.N016, &c.N017});
}

// MergeRechush: property income, capital gain, deductions of lines 40 to 43
// and the credit amounts; the spouse's lines stay as typed.
std::array<MemberPair, 25> rechushPairs(Rechush& r, Pturot& t, Nikuim& n, Zikuim& z, MergeCopies& c) {
    // Each entry holds the registered spouse's line, the spouse's line and a copy of the
    // registered spouse's line only. The spouse's line needs no copy, since it is left as typed.
    const std::array<MemberPair, 15> own = {{
        {&r.N201, &r.N301, &c.N201},
        {&r.N202, &r.N302, &c.N202},
        {&r.N204, &r.N304, &c.N204},
        {&r.N205, &r.N305, &c.N205},
        {&r.N215, &r.N315, &c.N215},
        {&r.N208, &r.N308, &c.N208},
        {&r.N216, &r.N316, &c.N216},
        {&r.N217, &r.N317, &c.N217},
        {&r.N210, &r.N310, &c.N210},
        {&r.N214, &r.N314, &c.N214},
        {&r.N211, &r.N311, &c.N211},
        {&r.N212, &r.N312, &c.N212},
        {&r.N213, &r.N313, &c.N213},
        {&r.AcheretM, &r.AcheretF, &c.AcheretM},
        {&t.RealiM, &t.RealiF, &c.RealiM},
    }};
    return taxreturn::JoinPairs(own, taxreturn::DeductionCreditPairs(n, z, c));
}

}  // namespace

// Merge and Restore build the same pair list over s_.copies, so Restore puts back exactly what the
// matching Merge saved.
void mdlCalc::MergeYegia() { taxreturn::MergeMembers(yegiaPairs(c_.in.Yegia, c_.in.Nikuim, s_.copies)); }

void mdlCalc::RestoreYegia() { taxreturn::RestoreMembers(yegiaPairs(c_.in.Yegia, c_.in.Nikuim, s_.copies)); }

void mdlCalc::MergeRechush() {
    taxreturn::MergeMembers(rechushPairs(c_.in.Rechush, c_.in.Pturot, c_.in.Nikuim, c_.in.Zikuim, s_.copies));
}

void mdlCalc::RestoreRechush() {
    taxreturn::RestoreMembers(rechushPairs(c_.in.Rechush, c_.in.Pturot, c_.in.Nikuim, c_.in.Zikuim, s_.copies));
}

void mdlCalc::SumHachnasotM() {
    const auto& r = c_.in.Rechush;
    const auto& t = c_.in.Pturot;
    auto& ch = c_.out.Hachnasot();
    auto& s = s_;
    ch.N201 = r.N201;
    ch.N202 = r.N202;
    ch.N204 = r.N204;
    ch.N205 = r.N205;
    s.SumN215 = r.N215;
    s.SumN210 = r.N210;
    s.SumN214 = r.N214;
    s.SumN208 = r.N208;
    s.SumN216 = r.N216;
    s.SumN217 = r.N217;
    s.SumN222 = r.N222;
    s.SumN225 = r.N225;
    s.SumN227 = r.N227;
    s.SumN256 = t.N256;
    s.SumN211 = r.N211;
    s.SumN212 = r.N212;
    s.SumN213 = r.N213;
    s.SumAcheretM = r.AcheretM;
    ch.RealiM = t.RealiM;
    s.SumInflaM = t.InflaM;
}

void mdlCalc::SumHachnasotF() {
    const auto& r = c_.in.Rechush;
    const auto& t = c_.in.Pturot;
    auto& ch = c_.out.Hachnasot();
    auto& s = s_;
    ch.N301 = r.N301;
    ch.N302 = r.N302;
    ch.N304 = r.N304;
    ch.N305 = r.N305;
    s.SumN315 = r.N315;
    s.SumN310 = r.N310;
    s.SumN314 = r.N314;
    s.SumN308 = r.N308;
    s.SumN316 = r.N316;
    s.SumN317 = r.N317;
    s.SumN311 = r.N311;
    s.SumN312 = r.N312;
    s.SumN313 = r.N313;
    s.SumAcheretF = r.AcheretF;
    ch.RealiF = t.RealiF;
    s.SumInflaF = t.InflaF;
}

namespace {

// The couple's undivided items added to one spouse's lines.
template <class Ch>
void addJoint(const Rechush& r, const Pturot& t, Ch& N201, Ch& N202, Ch& N204, Ch& N205, Ch& N215,
              Ch& N210, Ch& N214, Ch& N208, Ch& N216, Ch& N217, Ch& N211, Ch& N212, Ch& N213,
              Ch& Acheret, Ch& Reali, Ch& Infla) {
    // Each undivided line goes to one of this spouse's lines, by the same grouping choiceTotals
    // uses. N059, N159, N367, N167 and Reali go to the regular-rate lines, and the rest go to the
    // special-rate ones. With N201 at 4,000 and N059 at 1,000, N201 becomes 5,000.
    N201 = add(N201, r.N059);
    N202 = add(N202, r.N159);
    N204 = add(N204, r.N367);
    N205 = add(N205, r.N167);
    N215 = add(N215, r.N165);
    N210 = add(N210, r.N065);
    N214 = add(N214, r.N061);
    N208 = add(N208, r.N074);
    N216 = add(N216, r.N076);
    N217 = add(N217, r.N078);
    N211 = add(N211, r.N060);
    N212 = add(N212, r.N055);
    N213 = add(N213, r.N053);
    Acheret = add(Acheret, r.Acheret);
    Reali = add(Reali, t.Reali);
    Infla = add(Infla, t.Infla);
}

}  // namespace

// CalcByMode calls this unless RechushToF is set, and CalcHachnasaF calls AddRechushF only when it
// is. In a phase, the items are therefore added to one spouse.
void mdlCalc::AddRechushM() {
    auto& ch = c_.out.Hachnasot();
    auto& s = s_;
    addJoint(c_.in.Rechush, c_.in.Pturot, ch.N201, ch.N202, ch.N204, ch.N205, s.SumN215, s.SumN210,
             s.SumN214, s.SumN208, s.SumN216, s.SumN217, s.SumN211, s.SumN212, s.SumN213, s.SumAcheretM,
             ch.RealiM, s.SumInflaM);
}

void mdlCalc::AddRechushF() {
    auto& ch = c_.out.Hachnasot();
    auto& s = s_;
    addJoint(c_.in.Rechush, c_.in.Pturot, ch.N301, ch.N302, ch.N304, ch.N305, s.SumN315, s.SumN310,
             s.SumN314, s.SumN308, s.SumN316, s.SumN317, s.SumN311, s.SumN312, s.SumN313, s.SumAcheretF,
             ch.RealiF, s.SumInflaF);
}

mdlCalc::Side mdlCalc::sideM() {
    auto& s = s_;
    auto& y = c_.in.Yegia;
    auto& n = c_.in.Nikuim;
    auto& ch = c_.out.Hachnasot();
    auto& h = c_.out.Hishuv();
    // The aggregate follows the member order of Side, so a new member must go in the same place in
    // both sideM and sideF. Side holds only references, so it must not outlive the values it was
    // built from.
    return Side{true, s.M, s.YegiaTTLM,
                ch.N201, ch.N202, ch.N204, ch.N205, ch.RealiM, ch.N210A, ch.N213A, ch.N214A, ch.AcheretMB1,
                s.SumN210, s.SumN211, s.SumN212, s.SumN213, s.SumN214, s.SumN215, s.SumN208, s.SumN216,
                s.SumN217, s.SumAcheretM, s.SumInflaM,
                y.N150, y.N158, y.N068, n.N136, n.N218, n.N031, n.N035, n.N135, n.N030, n.N005, n.N116,
                n.N118, n.N016, c_.in.Pratim.BirthDateM,
                {&h.MSUM_1, &h.MSUM_2, &h.MSUM_2A, &h.MSUM_2B, &h.MSUM_3, &h.MSUM_4, &h.MSUM_4A, &h.MSUM_5}};
}

mdlCalc::Side mdlCalc::sideF() {
    auto& s = s_;
    auto& y = c_.in.Yegia;
    auto& n = c_.in.Nikuim;
    auto& ch = c_.out.Hachnasot();
    auto& h = c_.out.Hishuv();
    // The spouse's fields are bound to the registered spouse's member names. chN210A refers to
    // ch.N310A, SumN215 to s.SumN315, N136 to n.N137, and SUM to the FSUM brackets.
    return Side{false, s.F, s.YegiaTTLF,
                ch.N301, ch.N302, ch.N304, ch.N305, ch.RealiF, ch.N310A, ch.N313A, ch.N314A, ch.AcheretFB1,
                s.SumN310, s.SumN311, s.SumN312, s.SumN313, s.SumN314, s.SumN315, s.SumN308, s.SumN316,
                s.SumN317, s.SumAcheretF, s.SumInflaF,
                y.N170, y.N172, y.N069, n.N137, n.N219, n.N084, n.N080, n.N180, n.N089, n.N006, n.N117,
                n.N119, n.N017, c_.in.Pratim.BirthDateF,
                {&h.FSUM_1, &h.FSUM_2, &h.FSUM_2A, &h.FSUM_2B, &h.FSUM_3, &h.FSUM_4, &h.FSUM_4A, &h.FSUM_5}};
}

}  // namespace multiyear
