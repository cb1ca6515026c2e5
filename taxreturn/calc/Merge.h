// Merging one spouse's lines into the other's for the modes that compute the
// couple, or part of its income, as one person; putting the typed figures back;
// and the guard of a pass that puts them back when the pass ends early.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "taxreturn/calc/Arithmetic.h"

namespace taxreturn {

// One merged line: `from` is added to `into`. The typed figure of `into` is
// kept in `keepInto`; `keepFrom`, when given, keeps that of `from`, which the
// merge then clears.
struct MemberPair {
    int32_t* into;
    int32_t* from;
    int32_t* keepInto;
    int32_t* keepFrom = nullptr;
};

// Keeps every figure first, then adds the lines in the table's order, then
// clears the lines that have a keeper. A sum beyond the range raises error 6
// with some lines added: the restore puts all of them back.
void MergeMembers(std::span<const MemberPair> pairs);

// Puts back every kept figure.
void RestoreMembers(std::span<const MemberPair> pairs);

// Puts merged input lines back when a pass ends before its own restore (an
// overflow), so the open return never keeps the couple's figures. `Owner`
// has RestoreYegia and RestoreRechush.
template <class Owner>
class MergeGuard {
public:
    explicit MergeGuard(Owner& c) : c_(c) {}
    ~MergeGuard() {
        if (rechush) c_.RestoreRechush();
        if (yegia) c_.RestoreYegia();
    }
    MergeGuard(const MergeGuard&) = delete;
    MergeGuard& operator=(const MergeGuard&) = delete;
    bool yegia = false;
    bool rechush = false;

private:
    Owner& c_;
};

// The lines of income from personal exertion on the income page, the same in
// every year of the return: salary, business, shift work and the rest, and
// the page's further exertion income. Each spouse's total:
template <class Yegia>
int32_t ExertionM(const Yegia& y) {
    return calc::sum({y.N150, y.N250, y.N158, y.N068, y.N258, y.N358, y.N120, y.YegiaM});
}
template <class Yegia>
int32_t ExertionF(const Yegia& y) {
    return calc::sum({y.N170, y.N270, y.N172, y.N069, y.N272, y.N372, y.N220, y.YegiaF});
}
// and the pairs of them that the merge of the exertion income adds into the
// registered spouse's, keeping and clearing the spouse's, then the program's
// further pairs of that merge.
template <class Yegia, class Copies, class... More>
std::array<MemberPair, 8 + sizeof...(More)> ExertionPairs(Yegia& y, Copies& c, More... more) {
    return {{
        {&y.N150, &y.N170, &c.N150, &c.N170},
        {&y.N250, &y.N270, &c.N250, &c.N270},
        {&y.N158, &y.N172, &c.N158, &c.N172},
        {&y.N068, &y.N069, &c.N068, &c.N069},
        {&y.N258, &y.N272, &c.N258, &c.N272},
        {&y.N358, &y.N372, &c.N358, &c.N372},
        {&y.N120, &y.N220, &c.N120, &c.N220},
        {&y.YegiaM, &y.YegiaF, &c.YegiaM, &c.YegiaF},
        MemberPair(more)...,
    }};
}

// The pairs of the property merge that every year of the return has: the
// deductions as self-employed (national insurance, research and development,
// oil, films) and the credits (life insurance, pension as an employee member,
// then the program's further credit pairs, then a family member in an
// institution, donations, donations in memory of a fallen soldier and the
// other credits); the program joins them to its own pairs of the merge.
template <class Nikuim, class Zikuim, class Copies, class... More>
std::array<MemberPair, 10 + sizeof...(More)> DeductionCreditPairs(Nikuim& n, Zikuim& z, Copies& c, More... more) {
    return {{
        {&n.N030, &n.N089, &c.N030},
        {&n.N005, &n.N006, &c.N005},
        {&n.N116, &n.N117, &c.N116},
        {&n.N118, &n.N119, &c.N118},
        {&z.N036, &z.N081, &c.N036},
        {&z.N045, &z.N086, &c.N045},
        MemberPair(more)...,
        {&z.N132, &z.N232, &c.N132},
        {&z.N037, &z.N237, &c.N037},
        {&z.N143, &z.N144, &c.N143},
        {&z.AcherimM, &z.AcherimF, &c.AcherimM},
    }};
}

// One table of pairs from several, in their order.
template <std::size_t... N>
std::array<MemberPair, (N + ...)> JoinPairs(const std::array<MemberPair, N>&... parts) {
    std::array<MemberPair, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
    return all;
}

// The head of a phase of a pass: the joint mode (3) merges the exertion
// income; the second phase of mode 4 merges it and the property income too.
template <class Owner>
void MergeForPhase(Owner& c, MergeGuard<Owner>& merged, int32_t mode, int32_t passNo) {
    if (mode == 3 || (mode == 4 && passNo == 2)) {
        merged.yegia = true;
        c.MergeYegia();
    }
    if (mode == 4 && passNo == 2) {
        merged.rechush = true;
        c.MergeRechush();
    }
}

// The end of a pass: in the separate modes (2 and 3) the spouse's own stage
// and credits after the registered spouse's credits; then the typed figures
// back and the final stage.
template <class Owner>
void EndPass(Owner& c, MergeGuard<Owner>& merged, int32_t mode) {
    if (mode == 2 || mode == 3) c.CalcHachnasaF();
    c.CalcZikuimM();
    if (mode == 2 || mode == 3) c.CalcZikuimF();
    if (merged.yegia) {
        merged.yegia = false;
        c.RestoreYegia();
    }
    if (merged.rechush) {
        merged.rechush = false;
        c.RestoreRechush();
    }
    c.CalcMas();
}

}  // namespace taxreturn
