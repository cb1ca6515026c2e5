/*
 * Keeps the deductions grid as a list of shared Nikuy objects, ten display rows showing them from
 * the scroll offset on, and a scroll range taken from the list's length. Var2Map copies deductions
 * into the rows, and Map2Var copies the rows back into the deductions they show. setScrollValue
 * saves the rows before it moves them. The pull and push hooks run around the steps that read or
 * change the rows, so the window and the rows stay in step.
 */
#include "betterment/deal/pages/NikuimGrid.h"

#include <algorithm>

#include "betterment/deal/pages/DealBoxes.h"
#include "betterment/deal/pages/mdlCommon.h"
#include "lib/FieldText.h"
#include "lib/InputPage.h"

namespace betterment {

const std::vector<std::string>& ctlNikuimModel::Descriptions() {
    static const std::vector<std::string> d{"מס רכוש",  "שכ\"ט עו\"ד", "דמי תיווך", "אגרת רכישה",
                                            "דמי הסכמה", "מס השבחה",   "זכות חזקה", "מע\"מ לעוסק"};
    return d;
}

const std::vector<std::string>& ctlNikuimModel::Purchases() {
    static const std::vector<std::string> p{"כל הרכישות", "רכישה ראשונה", "רכישה שניה", "רכישה שלישית"};
    return p;
}

ctlNikuimModel::ctlNikuimModel() {
    // Each row starts with the suggested descriptions; CLEAR then sets up ten empty deductions.
    for (int r = 1; r <= kRows; ++r) row(r).list = Descriptions();
    CLEAR();
}

ctlNikuimModel::Row& ctlNikuimModel::row(int r) {
    // Only rows 1 to 10 exist; any other number raises ErrSubscript.
    if (r < 1 || r > kRows) plat::raise(plat::ErrSubscript);
    return rows_[static_cast<size_t>(r - 1)];
}
const ctlNikuimModel::Row& ctlNikuimModel::row(int r) const {
    if (r < 1 || r > kRows) plat::raise(plat::ErrSubscript);
    return rows_[static_cast<size_t>(r - 1)];
}

void ctlNikuimModel::pulled() const {
    if (pull) pull();
}
void ctlNikuimModel::pushed() const {
    if (push) push();
}

int16_t ctlNikuimModel::NikuyCnt() const {
    // Scans back from the last deduction; a date alone does not count, and a text of only spaces
    // counts as empty.
    for (int n = itemCount(); n >= 1; --n) {
        const Nikuy& d = *items_[static_cast<size_t>(n - 1)];
        if (!plat::trim(d.Text).empty() || d.Sum != 0) return static_cast<int16_t>(n);
    }
    return 0;
}

std::shared_ptr<Nikuy> ctlNikuimModel::S3_N(int i) const {
    if (i < 1 || i > itemCount()) plat::raise(5);
    return items_[static_cast<size_t>(i - 1)];
}

void ctlNikuimModel::S3_N(int i, std::shared_ptr<Nikuy> n) {
    if (i < 1) plat::raise(5);
    while (itemCount() < i) AddNikuy();
    items_[static_cast<size_t>(i - 1)] = n ? std::move(n) : std::make_shared<Nikuy>();
}

void ctlNikuimModel::emptyRow(Row& r) {
    r.text.clear();
    r.date = std::string(lib::EmptyDate);
    r.sum = mdlCommon::Dbl2Str(0, 2, false);
    r.b = 1;
}

void ctlNikuimModel::CLEAR() {
    items_.clear();
    // The scroll offset goes back to 0, and push runs once all ten rows are empty.
    scroll_ = 0;
    for (int r = 1; r <= kRows; ++r) {
        emptyRow(row(r));
        row(r).number = r;
        items_.push_back(std::make_shared<Nikuy>());
    }
    SetScrollMax();
    pushed();
}

void ctlNikuimModel::Var2Map(int pStart) {
    for (int r = 1; r <= kRows; ++r) {
        Row& w = row(r);
        w.number = r + pStart;
        // Rows past the last deduction show empty but keep their numbers: with 12 deductions and
        // pStart 5, rows 8 to 10 hold numbers 13 to 15 with nothing in them.
        if (w.number > itemCount()) {
            emptyRow(w);
            continue;
        }
        const Nikuy& d = *items_[static_cast<size_t>(w.number - 1)];
        w.text = d.Text;
        w.date = mdlCommon::FormatDate(d.NDate);
        w.sum = mdlCommon::Dbl2Str(d.Sum, 2, false);
        // A purchase outside 0 to 3 is shown clamped to that range.
        w.b = std::clamp<int>(d.b, 0, 3);
    }
    pushed();
}

void ctlNikuimModel::Map2Var() {
    pulled();
    // Every row is converted before any deduction changes.
    std::vector<std::pair<int, std::shared_ptr<Nikuy>>> taken;
    // Every row is converted first, so a box that fails leaves every deduction as it was.
    for (int r = 1; r <= kRows; ++r) {
        const Row& w = row(r);
        // A box that does not convert is named by its column and the deduction's number.
        const auto asField = [&w](const char* column, const auto& read) {
            try {
                return read();
            } catch (const plat::NumberedError& e) {
                throw lib::FieldError(e, DeductionField(column, w.number), {});
            }
        };
        auto d = std::make_shared<Nikuy>();
        d->Text = plat::trim(w.text);
        d->NDate = asField("S3_N_DATE", [&] { return mdlCommon::Str2Date(w.date); });
        d->Sum = asField("S3_N_SUM", [&] { return mdlCommon::Str2Dbl(w.sum); });
        d->b = mdlCommon::Str2Int(std::to_string(w.b));
        taken.emplace_back(w.number, std::move(d));
    }
    for (auto& [n, d] : taken)
        if (n >= 1 && n <= itemCount()) items_[static_cast<size_t>(n - 1)] = std::move(d);
}

void ctlNikuimModel::SetScrollMax() {
    // For example, 15 deductions give a range of 0 to 5, and ten or fewer give 0.
    scrollMax_ = std::max(0, itemCount() - kRows);
}

void ctlNikuimModel::setScrollValue(int v) {
    // Clamped first; moving to the current offset does nothing, so the rows are neither saved nor
    // shown again.
    v = std::clamp(v, 0, scrollMax_);
    if (v == scroll_) return;
    // The typed rows are saved under their current numbers before the rows are renumbered.
    Map2Var();
    scroll_ = v;
    Var2Map(v);
}

void ctlNikuimModel::AddNikuy() {
    items_.push_back(std::make_shared<Nikuy>());
    SetScrollMax();
}

void ctlNikuimModel::cmdAddNikuy_Click() {
    AddNikuy();
    // The rows move down by one, as far as the new scroll range allows.
    setScrollValue(scroll_ + 1);
}

void ctlNikuimModel::RemoveNikuy() {
    // With ten or fewer deductions none is removed: the highest row holding text, a date or a
    // nonzero sum is emptied in the row only, and row 1 is emptied when all the others are empty.
    if (itemCount() <= kRows) {
        pulled();
        int r = kRows;
        for (; r > 1; --r) {
            const Row& w = row(r);
            if (!w.text.empty() || (w.date != lib::EmptyDate && !plat::trim(w.date).empty()) ||
                w.sum != mdlCommon::Dbl2Str(0, 2, false))
                break;
        }
        emptyRow(row(r));
        pushed();
        return;
    }
    // With more than ten deductions, the last one is dropped whatever it holds.
    items_.pop_back();
    SetScrollMax();
}

void ctlNikuimModel::cmdRemoveNikuy_Click() {
    // Scrolling up by one first saves the typed rows through Map2Var.
    if (scroll_ > 0) setScrollValue(scroll_ - 1);
    RemoveNikuy();
}

void ctlNikuimModel::DescriptionLeft(int r) {
    pulled();
    Row& w = row(r);
    // An empty text adds nothing, a text already in the list is not added again, and push runs
    // only when the list grew.
    if (w.text.empty()) return;
    if (std::find(w.list.begin(), w.list.end(), w.text) == w.list.end()) {
        w.list.push_back(w.text);
        pushed();
    }
}

}  // namespace betterment
