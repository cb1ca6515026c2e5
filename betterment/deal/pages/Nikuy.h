// A deal's section-39 deductions: one deduction (Nikuy), one printed row of a
// purchase-value table (NikuyLine) and the deal's list (clsNikuim), numbered
// from 1 with gaps where a number has no deduction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "betterment/deal/records/Rechisha.h"
#include "platform/value/value.h"

namespace betterment {

class clsNikuim {
public:
    clsNikuim() { CLEAR(); }
    // The highest number of the list.
    int16_t NikuyCnt() const { return static_cast<int16_t>(items_.size() - 1); }
    // A copy of deduction i (0 to NikuyCnt, else error 9): an empty number gives
    // a deduction with purchase 1; the text is trimmed and the date, amount and
    // purchase pass through their text forms.
    Nikuy S3_N(int i) const;
    // Deduction i becomes the object given; the list grows to i when needed.
    void S3_N(int i, std::shared_ptr<Nikuy> n);
    // Deduction i as the list holds it, before any passage through its text
    // forms (null for an empty number or one beyond the list).
    const Nikuy* held(int i) const;
    void CLEAR() { items_.assign(1, nullptr); }

private:
    std::vector<std::shared_ptr<Nikuy>> items_;  // index 0 never used
};

}  // namespace betterment
