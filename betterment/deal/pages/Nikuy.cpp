/*
 * Reads and writes a deal's numbered deductions. The getter returns a copy whose fields pass
 * through their text forms, `held` returns the stored object, and the setter grows the list to
 * fit.
 */
#include "betterment/deal/pages/Nikuy.h"

#include "betterment/deal/pages/mdlCommon.h"

namespace betterment {

Nikuy clsNikuim::S3_N(int i) const {
    if (i < 0 || i > NikuyCnt()) plat::raise(plat::ErrSubscript);
    Nikuy n;
    const auto& e = items_[static_cast<size_t>(i)];
    // Number 0 and any gap hold null, so they yield a default-built deduction.
    if (!e) return n;
    n = *e;
    n.Text = plat::trim(e->Text);
    n.NDate = mdlCommon::Str2Date(mdlCommon::FormatDate(e->NDate));
    n.Sum = mdlCommon::Str2Dbl(plat::generalNumber(e->Sum));
    n.b = mdlCommon::Str2Int(std::to_string(e->b));
    return n;
}

const Nikuy* clsNikuim::held(int i) const {
    return i >= 1 && static_cast<size_t>(i) < items_.size() ? items_[static_cast<size_t>(i)].get() : nullptr;
}

void clsNikuim::S3_N(int i, std::shared_ptr<Nikuy> n) {
    if (i < 1) plat::raise(plat::ErrSubscript);
    // Growing fills the new slots with null, which leaves gaps.
    if (static_cast<size_t>(i) >= items_.size()) items_.resize(static_cast<size_t>(i) + 1);
    items_[static_cast<size_t>(i)] = std::move(n);
}

}  // namespace betterment
