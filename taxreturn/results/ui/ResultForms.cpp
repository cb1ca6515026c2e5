/*
 * Passes the result forms' key presses to the shared result-key handler, with page moves sent to
 * the controller and F2 to the main window's hook; showing and unloading a form's window go
 * through the main window's child hooks, and the spouse column heads are placed on a form.
 */
#include "taxreturn/results/ui/ResultForms.h"

namespace taxreturn {

namespace {
// F11 jumps here: page 8, the national-insurance estimate.
constexpr int16_t kBLPage = 8;
}  // namespace

// ---- the link to the main window ----------------------------------------------------

void ResultUi::keyDown(int pageNo, int keyCode) const {
    // Page moves go through the controller, while F2 goes through the main window's hook.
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
    // Both heads share this one look, so they differ only in place, width and caption.
    const auto head = resultlook::label(resultlook::DarkRed, underline, resultlook::HeadBack);
    add(plat::ui::ControlSpec{"Label35(0)", plat::ui::Ctl::Label, registeredLeft, top, 1515, 195,
                              resultrows::kRegisteredHead, head});
    add(plat::ui::ControlSpec{"Label35(2)", plat::ui::Ctl::Label, spouseLeft, top, 1020, 195, resultrows::kSpouseHead,
                              head});
}

}  // namespace taxreturn
