// Merging one spouse's lines into the other's for the modes that compute the
// couple, or part of its income, as one person; putting the typed figures back;
// and the guard of a pass that puts them back when the pass ends early.
#pragma once

#include <cstdint>
#include <span>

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

}  // namespace taxreturn
