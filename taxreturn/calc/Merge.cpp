/*
 * Merges paired members in three passes, keeping every figure before any addition, so an overflow
 * midway still leaves all of them restorable.
 */
#include "taxreturn/calc/Merge.h"

#include "taxreturn/calc/Arithmetic.h"

namespace taxreturn {

void MergeMembers(std::span<const MemberPair> pairs) {
    for (const MemberPair& p : pairs) {
        *p.keepInto = *p.into;
        if (p.keepFrom) *p.keepFrom = *p.from;
    }
    // Keepers are already written, so a raise here loses nothing.
    for (const MemberPair& p : pairs) *p.into = calc::add(*p.into, *p.from);
    for (const MemberPair& p : pairs)
        if (p.keepFrom) *p.from = 0;
}

void RestoreMembers(std::span<const MemberPair> pairs) {
    for (const MemberPair& p : pairs) {
        *p.into = *p.keepInto;
        if (p.keepFrom) *p.from = *p.keepFrom;
    }
}

}  // namespace taxreturn
