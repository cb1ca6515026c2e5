/*
 * Moves page 2 of a deal between its stored row, the tblNikuim deduction rows and the form. DB2Var
 * and Var2DB handle the scalar members through IS3Data's table, and handle the deductions through
 * the deal number held in the row. The IS3 page runs both on the open deal database. While its
 * form is shown, the page owns a ctlNikuimModel grid: Var2Map copies the deductions into it and
 * Map2Var reads them back. boxInSight turns a deduction's field into a grid row's box, scrolling
 * the grid first when that deduction is out of sight.
 */
#include "betterment/deal/pages/IS3.h"

#include <algorithm>
#include <cstdlib>

#include "betterment/deal/pages/DealBoxes.h"
#include "betterment/deal/pages/DealValues.h"
#include "betterment/deal/pages/IS2.h"
#include "betterment/deal/pages/mdlCommon.h"

namespace betterment {

using lib::Ctl1;
using lib::field1;
using P = IS3Data;

const lib::RowTable<IS3Data>& IS3Data::table() {
    // Built once on first call and shared by DB2Var, Var2DB, Var2Map and Map2Var; it covers only
    // the scalar members, since the deductions go through tblNikuim instead.
    static const lib::RowTable<IS3Data> t{
        field1(&P::S3_BLDG_S_DATE, "S3_BLDG_S_DATE", Ctl1::Date),
        field1(&P::S3_BLDG_F_DATE, "S3_BLDG_F_DATE", Ctl1::Date),
        field1(&P::S3_BLDG_SUM, "S3_BLDG_SUM", Ctl1::Number, 2),
        field1(&P::S3_MAS72_SUM, "S3_MAS72_SUM", Ctl1::Number, 2),
        field1(&P::S3_MAS3_SUM, "S3_MAS3_SUM", Ctl1::Number, 2),
    };
    return t;
}

lib::Unreadable DB2Var(IS3Data& p, const lib::Row& rd, plat::db::Database& db) {
    // Works on a copy, so p changes only when the whole read, the deductions query included,
    // returns without throwing.
    IS3Data next = p;
    lib::Unreadable unreadable = IS3Data::table().load(next, rd);
    // The deductions stored under the deal's number as its row holds it.
    const std::vector<StoredRow> rows =
        ReadStoredRows(db, "tblNikuim", DeductionRowColumns(), "WHERE S2_ISKA_ID = ? ORDER BY S3_N_NUM",
                       {plat::Variant(lib::detail::dbText(rd.get("S2_ISKA_ID")))});
    // The copy's deductions came from p; clearing them leaves only what the stored rows give.
    next.S3_NIKUIM.CLEAR();
    for (const StoredRow& row : rows) {
        const plat::Variant number = row.values.get("S3_N_NUM");
        // A row whose number cannot be read has no place in the list: it is
        // named by the number's box; a row without a number is no deduction.
        if (std::find(row.unreadable.begin(), row.unreadable.end(), "S3_N_NUM") != row.unreadable.end()) {
            unreadable.add("S3_N_NUM");
            continue;
        }
        // A null number is skipped without being reported as unreadable.
        if (number.isNull()) continue;
        const int num = number.toInt();
        // What else cannot be read is named by its box and the deduction's row.
        for (const std::string& column : row.unreadable) unreadable.add(DeductionField(column.c_str(), num));
        auto n = std::make_shared<Nikuy>();
        n->Text = lib::detail::dbText(row.values.get("S3_N_TEXT"));
        n->NDate = lib::detail::dbDate(row.values.get("S3_N_DATE"));
        // A null amount reads as 0 and a null purchase as 1, the same purchase a grid row starts
        // with.
        n->Sum = mdlCommon::Nz(row.values.get("S3_N_SUM"), plat::Variant(0.0)).toDouble();
        n->b = mdlCommon::Nz(row.values.get("S3_N_B"), plat::Variant(int16_t{1})).toInt();
        next.S3_NIKUIM.S3_N(num, std::move(n));
    }
    // Only now does p take the new values.
    p = std::move(next);
    return unreadable;
}

void Var2DB(const IS3Data& p, lib::Row& rd, plat::db::Database& db) {
    // The scalar members go into the row first; the deductions are inserted separately below.
    IS3Data::table().store(p, rd);
    StoreDates(IS3Data::table(), p, rd);
    const plat::Variant id = rd.get("S2_ISKA_ID");
    // Each written row keeps its index i as S3_N_NUM, so empty deductions skipped in between leave
    // gaps in the numbers that DB2Var reads back at the same places.
    for (int i = 1; i <= p.S3_NIKUIM.NikuyCnt(); ++i) {
        const Nikuy n = p.S3_NIKUIM.S3_N(i);
        // A deduction with no amount, no text and no date is not stored, even when its purchase is
        // not 1.
        if (n.Sum == 0 && n.Text.empty() && n.NDate.isNone()) continue;
        // A description over 200 by charCount aborts the write with ErrFieldTooSmall and names the
        // deduction's number.
        if (lib::row1::charCount(n.Text) > 200)
            throw plat::db::DbError(lib::row1::ErrFieldTooSmall, "תיאור ניכוי " + std::to_string(i) +
                                                                      " ארוך מ-200 תווים");
        db.execute("INSERT INTO tblNikuim (S2_ISKA_ID, S3_N_NUM, S3_N_TEXT, S3_N_DATE, S3_N_SUM, S3_N_B) "
                   "VALUES (?, ?, ?, ?, ?, ?)",
                   {id, plat::Variant(static_cast<int16_t>(i)), plat::Variant(n.Text),
                    StoredDate(n.NDate), plat::Variant(n.Sum), plat::Variant(n.b)});
    }
}

void IS3::Var2DB(lib::Row& rd) {
    try {
        // Any failure, such as an over-long description, goes to ReportPageWriteError instead of
        // leaving this method.
        betterment::Var2DB(*this, rd, OpenDealDatabase());
    } catch (const std::exception& e) {
        ReportPageWriteError(e);
    }
}

IS3::~IS3() = default;

void IS3::ShowScreen() {
    // The grid is made before the base shows the form, so code run while the form loads finds it;
    // if the page still is not shown afterwards, the grid is dropped again.
    if (!isShown()) grid_ = std::make_shared<ctlNikuimModel>();
    ShevPage::ShowScreen();
    if (!isShown()) grid_.reset();
}

void IS3::HideScreen() {
    ShevPage::HideScreen();
    // The grid is released only once the form is really gone.
    if (!isShown()) grid_.reset();
}

void IS3::Var2Map() {
    lib::PageForm* f = form();
    if (!f) return;
    table().toForm(*this, *f);
    // Without a grid, the scalar boxes are still filled.
    if (!grid_) return;
    grid_->CLEAR();
    // Each deduction goes in as a new copy, so grid edits leave the members untouched until
    // Map2Var.
    for (int i = 1; i <= S3_NIKUIM.NikuyCnt(); ++i) grid_->S3_N(i, std::make_shared<Nikuy>(S3_NIKUIM.S3_N(i)));
    // CLEAR set the scroll offset to 0, so the rows show deductions 1 to 10.
    grid_->Var2Map(0);
}

// The list ends at the last deduction with a description or an amount; empty
// deductions before it keep their numbers. A box that does not convert changes
// nothing.
void IS3::Map2Var() {
    lib::PageForm* f = form();
    if (!f) return;
    // Works on a copy, so a conversion error thrown by fromForm or by the grid leaves the members
    // unchanged.
    IS3Data next = *this;
    table().fromForm(next, *f);
    if (grid_) {
        grid_->Map2Var();
        next.S3_NIKUIM.CLEAR();
        for (int i = grid_->NikuyCnt(); i >= 1; --i) next.S3_NIKUIM.S3_N(i, grid_->S3_N(i));
    }
    // Only the IS3Data part is replaced; the page's own state and the grid are kept.
    static_cast<IS3Data&>(*this) = std::move(next);
}

std::string IS3::boxInSight(std::string_view field) {
    const std::string whole = ShevPage::boxInSight(field);
    const DealBox* box = FindDealBox(field);
    const auto open = field.find('(');
    // Only a field with a parenthesised number can name one deduction; anything else gets the
    // base's answer.
    if (!grid_ || !box || open == std::string_view::npos) return whole;
    const std::string_view column = box->column;
    const char* control = column == "S3_N_TEXT"   ? "sS3_N_TEXT"
                          : column == "S3_N_DATE" ? "sS3_N_DATE"
                          : column == "S3_N_SUM"  ? "sS3_N_SUM"
                          : column == "S3_N_B"    ? "sS3_N_RECHISHA"
                                                  : nullptr;
    // atoi reads the digits after '(' and stops at the next non-digit; no digits give 0, which the
    // next check refuses.
    const int number = std::atoi(std::string(field.substr(open + 1)).c_str());
    if (!control || number < 1 || number > grid_->itemCount()) return whole;
    constexpr int rows = ctlNikuimModel::kRows;
    // Example with ten rows: at scroll 5, deductions 6 to 15 show; number 3 scrolls to 2 and lands
    // in row 1, while number 20 scrolls to 10 and lands in row 10.
    if (number <= grid_->scrollValue() || number > grid_->scrollValue() + rows) {
        try {
            // setScrollValue first saves the typed rows through Map2Var, which throws on a box
            // that does not convert; then the base's box is given back.
            grid_->setScrollValue(number <= grid_->scrollValue() ? number - 1 : number - rows);
        } catch (const std::exception&) {
            return whole;
        }
    }
    const int row = number - grid_->scrollValue();
    // Checked again, since setScrollValue clamps to the scroll range and can leave the deduction
    // out of sight.
    if (row < 1 || row > rows) return whole;
    return std::string(control) + "(" + std::to_string(row) + ")";
}

}  // namespace betterment
