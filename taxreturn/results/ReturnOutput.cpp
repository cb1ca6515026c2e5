/*
 * Keeps the eight result pages in their slots. The constructor creates pages 1 and 8 and gives
 * page 8 the year lookup. The setters replace a slot and refuse null. `page` maps a number from 1
 * to 8 onto a filled slot and raises an error otherwise.
 */
#include "taxreturn/results/ReturnOutput.h"

#include "platform/value/value.h"

namespace taxreturn {

namespace {

template <class T>
void put(std::unique_ptr<T>& slot, std::unique_ptr<T> p) {
    // The check comes before the move, so a null argument leaves the slot's current page in place.
    if (!p) plat::raise(91, "Object variable or With block variable not set");
    slot = std::move(p);
}

}  // namespace

ReturnOutput::ReturnOutput(ResultYears years)
    : years_(std::move(years)), main_(std::make_unique<CMain>()), bl_(std::make_unique<CBL>()) {
    bl_->setYears(years_);
}

ReturnOutput::~ReturnOutput() { releasePages(); }

void ReturnOutput::releasePages() {
    // Released in page order.
    main_.reset();
    for (auto& p : middle_) p.reset();
    bl_.reset();
}

void ReturnOutput::setMain(std::unique_ptr<CMain> p) { put(main_, std::move(p)); }

void ReturnOutput::setBL(std::unique_ptr<CBL> p) {
    put(bl_, std::move(p));
    // A replacement page 8 is given the year lookup again, because the new object was made without
    // it.
    bl_->setYears(years_);
}

void ReturnOutput::setPage(int pageNo, std::unique_ptr<OutputScreen> p) {
    if (pageNo < 2 || pageNo > 7) plat::raise(plat::ErrSubscript);
    put(middle_[pageNo - 2], std::move(p));
}

OutputScreen& ReturnOutput::page(int pageNo) {
    if (pageNo == 1 && main_) return *main_;
    if (pageNo == 8 && bl_) return *bl_;
    if (pageNo >= 2 && pageNo <= 7 && middle_[pageNo - 2]) return *middle_[pageNo - 2];
    plat::raise(plat::ErrSubscript);
}

void ReturnOutput::ClearCalc() {
    for (int n = 1; n <= 8; ++n) page(n).ClearCalc();
}

void ReturnOutput::ClearAll() { ClearCalc(); }

}  // namespace taxreturn
