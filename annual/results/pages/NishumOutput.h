// The result controller of the annual return: owns the eight result pages and
// clears them before every computation pass. The computation reaches the pages
// through the typed properties; screens and printing drive them through the
// page table (`page`, 1 to 8) as OutputScreen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "taxreturn/print/clsPrint.h"
#include "annual/results/pages/CBL.h"
#include "annual/results/pages/CHachnasot.h"
#include "annual/results/pages/CHishuv.h"
#include "annual/results/pages/CMain.h"
#include "annual/results/pages/CMeyuchad.h"
#include "annual/results/pages/CNikuim.h"
#include "annual/results/pages/CTashlumim.h"
#include "annual/results/pages/CZikuim.h"
#include "annual/results/pages/OutputScreen.h"

namespace annual {

class NishumOutput {
public:
    // Creates the eight pages, in page order.
    NishumOutput();
    ~NishumOutput();
    NishumOutput(const NishumOutput&) = delete;
    NishumOutput& operator=(const NishumOutput&) = delete;

    // Typed properties: the page object of each slot.
    CMain& Main() { return *main_; }
    CHachnasot& Hachnasot() { return *hachnasot_; }
    CNikuim& Nikuim() { return *nikuim_; }
    CHishuv& Hishuv() { return *hishuv_; }
    CMeyuchad& Meyuchad() { return *meyuchad_; }
    CZikuim& Zikuim() { return *zikuim_; }
    CTashlumim& Tashlumim() { return *tashlumim_; }
    CBL& BL() { return *bl_; }
    const CMain& Main() const { return *main_; }
    const CHachnasot& Hachnasot() const { return *hachnasot_; }
    const CNikuim& Nikuim() const { return *nikuim_; }
    const CHishuv& Hishuv() const { return *hishuv_; }
    const CMeyuchad& Meyuchad() const { return *meyuchad_; }
    const CZikuim& Zikuim() const { return *zikuim_; }
    const CTashlumim& Tashlumim() const { return *tashlumim_; }
    const CBL& BL() const { return *bl_; }

    // Setters: put another object of the page's class (a subclass with a
    // form, say) into its slot. A null pointer is refused (VbError 91).
    void setMain(std::unique_ptr<CMain> p);
    void setHachnasot(std::unique_ptr<CHachnasot> p);
    void setNikuim(std::unique_ptr<CNikuim> p);
    void setHishuv(std::unique_ptr<CHishuv> p);
    void setMeyuchad(std::unique_ptr<CMeyuchad> p);
    void setZikuim(std::unique_ptr<CZikuim> p);
    void setTashlumim(std::unique_ptr<CTashlumim> p);
    void setBL(std::unique_ptr<CBL> p);

    // The page of slot 1..8 as OutputScreen; another number raises VbError 9.
    OutputScreen& page(int pageNo);

    // ClearCalc of pages 1..8 in order (page 7 keeps its copy of the payments,
    // page 5 its totals).
    void ClearCalc();
    // Every number of every page back to 0, page 7 and the totals of page 5
    // included: what a failed computation leaves, so that no page shows a
    // half-done pass.
    void ClearAll();

    // ---- screens and printing (NishumOutputNav.cpp) ----
    // The print engine of the running PrintNishum; null outside it.
    clsPrint* DPrinter() const { return printer_; }
    // ShowScreen / HideScreen of the current page.
    void ShowScreen();
    void HideScreen();
    // Prints the current page alone (CurrPage), page 8 alone (pBL) or pages 1
    // to 7, with the letterhead and one end of document, as one print job.
    // A failure of a page or of the printer aborts the job and is shown once;
    // false then, and when the letterhead could not be printed.
    bool PrintNishum(bool CurrPage, bool pBL);
    // Page Down (34) the next page, Page Up (33) the previous one, no wrap;
    // other key codes do nothing.
    void FlipPage(int16_t KeyCode);
    // Hides the current page and shows page PageNo (1 to 8; another number
    // raises VbError 9 and leaves the current page as it was).
    void GoPage(int16_t PageNo);
    // The page on screen, or last on screen: 1 at creation.
    int16_t CurrentPage() const { return current_; }
    // What the letterhead of a printout names: the taxpayer and the tax year.
    void setPrintHeading(std::function<clsPrint::Heading()> heading) { heading_ = std::move(heading); }

private:
    int16_t current_ = 1;
    clsPrint* printer_ = nullptr;
    std::function<clsPrint::Heading()> heading_;

    std::unique_ptr<CMain> main_;
    std::unique_ptr<CHachnasot> hachnasot_;
    std::unique_ptr<CNikuim> nikuim_;
    std::unique_ptr<CHishuv> hishuv_;
    std::unique_ptr<CMeyuchad> meyuchad_;
    std::unique_ptr<CZikuim> zikuim_;
    std::unique_ptr<CTashlumim> tashlumim_;
    std::unique_ptr<CBL> bl_;
};

}  // namespace annual
