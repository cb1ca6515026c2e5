/*
 * Links the result forms to the controller and the main window, draws the spouses' column heads
 * and installs the screens of pages 1 to 5. Key handling goes to the shared result-key routine
 * with callbacks into the controller's GoPage and FlipPage. Showing and unloading a window go
 * through the main window's hooks.
 */
#include "annual/results/ui/ResultForms.h"

#include "annual/results/ui/ResultScreens.h"


namespace annual {

namespace {
constexpr int16_t kBLPage = 8;
}  // namespace

// ---- the link to the main window ----------------------------------------------------

void ResultUi::keyDown(int pageNo, int keyCode) const {
    // F2 calls the main window's editBack hook and F11 goes to kBLPage; every other page move goes
    // back into the controller through GoPage or FlipPage.
    lib::ui::resultKeyDown(pageNo, keyCode,
                           {.goPage = [this](int16_t page) { out_.GoPage(page); },
                            .flipPage = [this](int16_t key) { out_.FlipPage(key); },
                            .editBack = hooks_.editBack,
                            .f11Page = kBLPage});
}

void ResultUi::show(QWidget* window) const { lib::ui::showResultWindow(window, hooks_.showChild); }

void ResultUi::unload(QWidget* window) const { lib::ui::unloadResultWindow(window, hooks_.removeChild); }

// ---- the form ----------------------------------------------------------------------------

void ResultForm::addSpouseHeads(int top, int registeredLeft, int spouseLeft, bool underline) {
    const auto head = resultlook::label(resultlook::DarkRed, underline, resultlook::HeadBack);
    add(plat::ui::ControlSpec{"Label35(0)", plat::ui::Ctl::Label, registeredLeft, top, 1515, 195,
                              results::kRegisteredHead, head});
    add(plat::ui::ControlSpec{"Label35(2)", plat::ui::Ctl::Label, spouseLeft, top, 1020, 195, results::kSpouseHead,
                              head});
}

// ---- the screens of pages 1 to 5 ----------------------------------------------------

void installResultScreens1to5(NishumOutput& out, std::shared_ptr<const ResultUi> ui) {
    // Each screen shares the one ResultUi, and the new screens start with zeroed numbers, so this
    // must run before any computation fills the pages.
    out.setMain(std::make_unique<CMainScreen>(ui));
    out.setHachnasot(std::make_unique<CHachnasotScreen>(ui));
    out.setNikuim(std::make_unique<CNikuimScreen>(ui));
    out.setHishuv(std::make_unique<CHishuvScreen>(ui));
    out.setMeyuchad(std::make_unique<CMeyuchadScreen>(ui));
}

}  // namespace annual
