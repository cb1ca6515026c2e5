// Input page 2 of a deal: the building on vacant land, the property tax and
// the list of other section-39 deductions (the rows of tblNikuim).
#pragma once

#include <memory>

#include "betterment/deal/pages/NikuimGrid.h"
#include "betterment/deal/pages/Nikuy.h"
#include "betterment/deal/pages/ShevPage.h"
#include "lib/PageTable.h"

namespace betterment {

struct IS3Data {
    plat::Date S3_BLDG_S_DATE, S3_BLDG_F_DATE;
    double S3_BLDG_SUM = 0, S3_MAS72_SUM = 0, S3_MAS3_SUM = 0;
    clsNikuim S3_NIKUIM;

    static const lib::RowTable<IS3Data>& table();
};

// Row -> members, the deductions read from `db` (by the row's deal number, in
// number order); members -> row, each deduction with a text, an amount or a
// date appended to tblNikuim on `db` under the row's deal number.
// A stored value the page cannot hold is given back (a deduction's as
// DeductionField names it).
lib::Unreadable DB2Var(IS3Data& p, const lib::Row& rd, plat::db::Database& db);
void Var2DB(const IS3Data& p, lib::Row& rd, plat::db::Database& db);

class IS3 : public ShevPage, public IS3Data {
public:
    IS3() : ShevPage(2, "frmS3") {}
    ~IS3() override;
    // The deductions grid lives as long as the form: made before it, gone with it.
    void ShowScreen() override;
    void HideScreen() override;
    // The grid sS3_NIKUIM while the form is loaded (null otherwise).
    ctlNikuimModel* grid() const { return grid_.get(); }
    // The window's grid shares it, as it may outlast the page's hold by an event.
    std::shared_ptr<ctlNikuimModel> sharedGrid() const { return grid_; }
    void Map2Var() override;
    void Var2Map() override;
    // A deduction's box is its row's box in the grid, the rows scrolled to
    // show the deduction when it is not in sight.
    std::string boxInSight(std::string_view field) override;
    // On the program's open deal database.
    lib::Unreadable DB2Var(lib::Row& rd) override { return betterment::DB2Var(*this, rd, OpenDealDatabase()); }
    void Var2DB(lib::Row& rd) override;
    // Its section of the deal's input printout, on the running print job.
    void PrintScreen() override;

private:
    std::shared_ptr<ctlNikuimModel> grid_;
};

}  // namespace betterment
