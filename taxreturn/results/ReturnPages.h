// The result controller of a return program with its own six pages (2 to 7)
// in their slots beside the shared summary (1) and national-insurance (8)
// pages. The computation reaches the pages through the typed properties;
// screens and printing drive them through the slot table (`page`, 1 to 8) as
// OutputScreen.
#pragma once

#include <memory>
#include <utility>

#include "taxreturn/results/ReturnOutput.h"
#include "taxreturn/results/ResultYear.h"

namespace taxreturn {

template <class HachnasotPage, class NikuimPage, class HishuvPage, class MeyuchadPage, class ZikuimPage,
          class TashlumimPage>
class ReturnPages : public ReturnOutput {
public:
    // Creates the eight pages, in page order.
    explicit ReturnPages(ResultYears years) : ReturnOutput(std::move(years)) {
        setHachnasot(std::make_unique<HachnasotPage>());
        setNikuim(std::make_unique<NikuimPage>());
        setHishuv(std::make_unique<HishuvPage>());
        setMeyuchad(std::make_unique<MeyuchadPage>());
        setZikuim(std::make_unique<ZikuimPage>());
        setTashlumim(std::make_unique<TashlumimPage>());
    }

    using ReturnOutput::BL;
    using ReturnOutput::Main;
    HachnasotPage& Hachnasot() { return *hachnasot_; }
    NikuimPage& Nikuim() { return *nikuim_; }
    HishuvPage& Hishuv() { return *hishuv_; }
    MeyuchadPage& Meyuchad() { return *meyuchad_; }
    ZikuimPage& Zikuim() { return *zikuim_; }
    TashlumimPage& Tashlumim() { return *tashlumim_; }
    const HachnasotPage& Hachnasot() const { return *hachnasot_; }
    const NikuimPage& Nikuim() const { return *nikuim_; }
    const HishuvPage& Hishuv() const { return *hishuv_; }
    const MeyuchadPage& Meyuchad() const { return *meyuchad_; }
    const ZikuimPage& Zikuim() const { return *zikuim_; }
    const TashlumimPage& Tashlumim() const { return *tashlumim_; }

    // Setters: put another object of the page's class (a subclass with a
    // form, say) into its slot. A null pointer is refused (NumberedError 91).
    void setHachnasot(std::unique_ptr<HachnasotPage> p) { hachnasot_ = put(2, std::move(p)); }
    void setNikuim(std::unique_ptr<NikuimPage> p) { nikuim_ = put(3, std::move(p)); }
    void setHishuv(std::unique_ptr<HishuvPage> p) { hishuv_ = put(4, std::move(p)); }
    void setMeyuchad(std::unique_ptr<MeyuchadPage> p) { meyuchad_ = put(5, std::move(p)); }
    void setZikuim(std::unique_ptr<ZikuimPage> p) { zikuim_ = put(6, std::move(p)); }
    void setTashlumim(std::unique_ptr<TashlumimPage> p) { tashlumim_ = put(7, std::move(p)); }

private:
    template <class Page>
    Page* put(int pageNo, std::unique_ptr<Page> p) {
        Page* raw = p.get();
        setPage(pageNo, std::move(p));
        return raw;
    }

    HachnasotPage* hachnasot_ = nullptr;
    NikuimPage* nikuim_ = nullptr;
    HishuvPage* hishuv_ = nullptr;
    MeyuchadPage* meyuchad_ = nullptr;
    ZikuimPage* zikuim_ = nullptr;
    TashlumimPage* tashlumim_ = nullptr;
};

}  // namespace taxreturn
