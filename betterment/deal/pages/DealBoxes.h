// The boxes of a deal's input pages as the user knows them: the page (and
// page 3's tab) that shows a stored column, the words of its caption and what
// kind of figure it holds. This one list names a box in every message about a
// stored or typed value (one that could not be read, one that a save or the
// computation refuses), and it is the list of boxes a save checks.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace betterment {

// What a box holds, for the rules of its figure.
enum class BoxRole {
    Other,         // a text, a flag, a date, a year or a count of its own rules
    Amount,        // an amount that cannot be below 0 (a price, cost, deduction, value, area)
    SignedAmount,  // an amount that may be below 0 (an income, a credit, a payment)
    Rate,          // a percentage
};

struct DealBox {
    const char* column;   // the stored column; a deduction's or a purchase's without its row or purchase
    int page;             // 1 to 3
    int tab;              // the tab of page 3 that shows it, -1 for none
    const char* caption;  // as the form shows it
    BoxRole role;
};

// Every box of the deal's pages, in the order of the pages' tables. The
// depreciation columns (S4_PHAT_*, S4_NOSAF_SUM) stand once for the three
// purchases, the deduction columns (S3_N_*) once for every row of the list.
std::span<const DealBox> DealBoxList();

// The box of a field: a column ("S2_S_DATE"), a purchase's column
// ("S4_PHAT_SUM_2") or a deduction's column with its row ("S3_N_DATE(2)");
// null for a column no page shows.
const DealBox* FindDealBox(std::string_view field);

// The caption of a field's box with its purchase and its row:
// "חישוב פחת בגין רכישה שניה - סכום", "ניכויים אחרים, שורה 2 - סכום"; "" for none.
std::string DealBoxCaption(std::string_view field);

// "דף 1, שדה \"תאריך המכירה\"" for the column S2_S_DATE; a deduction's column
// is named with its row's number ("S3_N_DATE(2)"); "" for a column no page
// shows.
std::string DealBoxName(std::string_view field);

// The control that shows a field on its page's form: "sS2_S_TTL",
// "sS4_PHAT_SUM(2)", and the deductions grid "sS3_NIKUIM" for a deduction's.
std::string DealBoxControl(std::string_view field);

// The field a deduction's column is given back as: "S3_N_DATE(2)".
std::string DeductionField(const char* column, int row);

}  // namespace betterment
