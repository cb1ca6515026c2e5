// Merging the spouse's lines into the registered spouse's for the modes that
// compute the couple, or part of its income, as one person; and putting the
// typed figures back. The tables name the pairs of lines; the merge engine
// keeps, adds and restores them.
#include <array>

#include "annual/calc/calc_internal.h"
#include "taxreturn/calc/Merge.h"

namespace annual {

using taxreturn::MemberPair;

namespace {

// MergeYegia: the income from personal exertion and the insured income; the
// spouse's lines are kept and cleared.
std::array<MemberPair, 9> yegiaPairs(Yegia& y, Nikuim& n, MergeCopies& c) {
    return taxreturn::ExertionPairs(y, c, MemberPair{&n.N244, &n.N245, &c.N244, &c.N245});
}

// MergeRechush: the other regular income, the special-rate lines, the
// deductions and the credits; the spouse's lines stay as typed.
std::array<MemberPair, 28> rechushPairs(Yegia& y, Rechush& r, Nikuim& n, Zikuim& z,
                                        MergeCopies& c) {
    const std::array<MemberPair, 17> own = {{
        {&y.N201, &y.N301, &c.N201},
        {&y.N202, &y.N302, &c.N202},
        {&y.N204, &y.N304, &c.N204},
        {&y.N205, &y.N305, &c.N205},
        {&r.N217, &r.N317, &c.N217},
        {&r.N226, &r.N326, &c.N226},
        {&r.N242, &r.N342, &c.N242},
        {&r.N214, &r.N314, &c.N214},
        {&r.N211, &r.N311, &c.N211},
        {&r.N228, &r.N328, &c.N228},
        {&r.N257, &r.N357, &c.N257},
        {&r.N241, &r.N341, &c.N241},
        {&r.N212, &r.N312, &c.N212},
        {&r.N213, &r.N313, &c.N213},
        {&r.AcheretM, &r.AcheretF, &c.AcheretM},
        {&n.N112, &n.N113, &c.N112},
        {&n.N206, &n.N207, &c.N206},
    }};
    return taxreturn::JoinPairs(
        own, taxreturn::DeductionCreditPairs(n, z, c, MemberPair{&z.N268, &z.N269, &c.N268}));
}

}  // namespace

void mdlCalc::MergeYegia() {
    taxreturn::MergeMembers(yegiaPairs(c_.in.Yegia, c_.in.Nikuim, s_.copies));
}

void mdlCalc::MergeRechush() {
    taxreturn::MergeMembers(
        rechushPairs(c_.in.Yegia, c_.in.Rechush, c_.in.Nikuim, c_.in.Zikuim, s_.copies));
}

void mdlCalc::RestoreYegia() {
    taxreturn::RestoreMembers(yegiaPairs(c_.in.Yegia, c_.in.Nikuim, s_.copies));
}

void mdlCalc::RestoreRechush() {
    taxreturn::RestoreMembers(
        rechushPairs(c_.in.Yegia, c_.in.Rechush, c_.in.Nikuim, c_.in.Zikuim, s_.copies));
}

}  // namespace annual
