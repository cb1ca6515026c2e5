// The deductions grid of page 2 (sS3_NIKUIM) without its window: the
// deductions numbered from 1 (at least ten after CLEAR), the ten rows that show
// ten of them from the scroll offset on, the scroll range, and the add and
// remove buttons. The window shows the rows and hands what is typed back through
// the two hooks, so every rule here is tested without a window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "betterment/deal/records/Rechisha.h"

namespace betterment {

class ctlNikuimModel {
public:
    static constexpr int kRows = 10;

    // One row of the grid as its boxes hold it.
    struct Row {
        int number = 0;                 // lblNikuyNum: the deduction shown
        std::string text;               // sS3_N_TEXT
        std::string date;               // sS3_N_DATE, as typed ("  /  /    " when empty)
        std::string sum;                // sS3_N_SUM, as typed ("" for 0)
        int b = 1;                      // sS3_N_RECHISHA: list position, the purchase
        std::vector<std::string> list;  // the row's suggested descriptions
    };

    // The suggested descriptions every row's list starts with.
    static const std::vector<std::string>& Descriptions();
    // The purchase list: position 0 all purchases, 1 to 3 each purchase.
    static const std::vector<std::string>& Purchases();

    ctlNikuimModel();

    // The number of the last deduction that has a description or an amount (0 when none).
    int16_t NikuyCnt() const;
    // Deduction i itself (1 to the item count; another index raises error 5).
    std::shared_ptr<Nikuy> S3_N(int i) const;
    // Deduction i becomes the object given; the list grows to i when needed.
    void S3_N(int i, std::shared_ptr<Nikuy> n);
    // Ten empty deductions shown in the rows 1 to 10; the scroll range 0 to 0.
    void CLEAR();
    // The ten rows into the deductions whose numbers they show.
    void Map2Var();
    // The rows show the deductions pStart + 1 to pStart + 10.
    void Var2Map(int pStart);

    int itemCount() const { return static_cast<int>(items_.size()); }
    int scrollValue() const { return scroll_; }
    int scrollMax() const { return scrollMax_; }
    // The scroll bar moved: the rows are kept under their numbers, then show from v on.
    void setScrollValue(int v);

    // "הוסף ניכוי": a new deduction at the end, the rows moving down by one.
    void cmdAddNikuy_Click();
    // "הסר ניכוי": the last deduction removed (more than ten), or else the
    // lowest row holding anything emptied.
    void cmdRemoveNikuy_Click();
    // A description left: a text its row's list lacks joins that list.
    void DescriptionLeft(int r);

    // Row r (1 to 10).
    Row& row(int r);
    const Row& row(int r) const;

    // The window takes what is typed into the rows before a rule reads them
    // (pull), and shows the rows again after a rule changed them (push).
    std::function<void()> pull;
    std::function<void()> push;

private:
    void AddNikuy();
    void RemoveNikuy();
    void SetScrollMax();
    void emptyRow(Row& r);
    void pulled() const;
    void pushed() const;

    std::vector<std::shared_ptr<Nikuy>> items_;  // deduction n at n - 1
    std::array<Row, kRows> rows_;
    int scroll_ = 0;
    int scrollMax_ = 0;
};

}  // namespace betterment
