// The result controller of the 1999-2003 returns: the return programs' result
// controller with this program's six pages (2 to 7) in their slots beside the
// shared summary (1) and national-insurance (8) pages. The computation reaches
// the pages through the typed properties; screens and printing drive them
// through the slot table (`page`, 1 to 8) as OutputScreen.
#pragma once

#include <memory>

#include "multiyear/results/CHachnasot.h"
#include "multiyear/results/CHishuv.h"
#include "multiyear/results/CMeyuchad.h"
#include "multiyear/results/CNikuim.h"
#include "multiyear/results/CTashlumim.h"
#include "multiyear/results/CZikuim.h"
#include "taxreturn/results/ReturnOutput.h"
#include "taxreturn/results/ResultYear.h"

namespace multiyear {

class NishumOutput : public taxreturn::ReturnOutput {
public:
    // Creates the eight pages, in page order. years: what the pages read of the
    // tax year a printout is made for (the value of a credit point, the
    // national-insurance rates); the year constants of 1999 to 2003 unless told
    // (results::constantsYear).
    explicit NishumOutput(taxreturn::ResultYears years = {});

    using taxreturn::ReturnOutput::BL;
    using taxreturn::ReturnOutput::Main;
    CHachnasot& Hachnasot() { return *hachnasot_; }
    CNikuim& Nikuim() { return *nikuim_; }
    CHishuv& Hishuv() { return *hishuv_; }
    CMeyuchad& Meyuchad() { return *meyuchad_; }
    CZikuim& Zikuim() { return *zikuim_; }
    CTashlumim& Tashlumim() { return *tashlumim_; }
    const CHachnasot& Hachnasot() const { return *hachnasot_; }
    const CNikuim& Nikuim() const { return *nikuim_; }
    const CHishuv& Hishuv() const { return *hishuv_; }
    const CMeyuchad& Meyuchad() const { return *meyuchad_; }
    const CZikuim& Zikuim() const { return *zikuim_; }
    const CTashlumim& Tashlumim() const { return *tashlumim_; }

    // Setters: put another object of the page's class (a subclass with a
    // form, say) into its slot. A null pointer is refused (VbError 91).
    void setHachnasot(std::unique_ptr<CHachnasot> p) { hachnasot_ = put(2, std::move(p)); }
    void setNikuim(std::unique_ptr<CNikuim> p) { nikuim_ = put(3, std::move(p)); }
    void setHishuv(std::unique_ptr<CHishuv> p) { hishuv_ = put(4, std::move(p)); }
    void setMeyuchad(std::unique_ptr<CMeyuchad> p) { meyuchad_ = put(5, std::move(p)); }
    void setZikuim(std::unique_ptr<CZikuim> p);
    void setTashlumim(std::unique_ptr<CTashlumim> p) { tashlumim_ = put(7, std::move(p)); }

    // What the pages read of a tax year.
    const taxreturn::ResultYears& years() const { return years_; }

    // ClearCalc of pages 1..8, and then what ClearCalc keeps (page 7's copy of
    // the payments, page 5's totals): no page shows a half-done pass.
    void ClearAll() override;

private:
    template <class Page>
    Page* put(int pageNo, std::unique_ptr<Page> p) {
        Page* raw = p.get();
        setPage(pageNo, std::move(p));
        return raw;
    }

    taxreturn::ResultYears years_;
    CHachnasot* hachnasot_ = nullptr;
    CNikuim* nikuim_ = nullptr;
    CHishuv* hishuv_ = nullptr;
    CMeyuchad* meyuchad_ = nullptr;
    CZikuim* zikuim_ = nullptr;
    CTashlumim* tashlumim_ = nullptr;
};

}  // namespace multiyear
