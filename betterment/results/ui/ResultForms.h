// The five result forms of the betterment tax, built from tables of controls
// on the family's result form (a scroll area with the form's keys): frmP1 the
// summary, frmP2 the purchase values on three tabs, frmP25 the real gain of
// each purchase, frmP3 the tax on the real gain, frmP4 the purchase tax. A
// form computes nothing: it carries out the placing steps of its result page.
// F2 (with any modifier) returns to editing; any other key goes to the result
// controller, which turns the page on Page Up and Page Down only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "betterment/results/pages/ResultScreen.h"
#include "betterment/results/ui/ResultControls.h"
#include "lib/ui/ResultForm.h"

class QGroupBox;
class QTabWidget;

namespace betterment {

// Where a frame draws its title, in the frame's own pixels.
QRect groupBoxTitle(const QGroupBox* box);

// What the result forms need of the program's main window and controller.
struct ResultFormHooks {
    std::function<void()> editBack;               // back to editing the deal (F2)
    std::function<void(int16_t keyCode)> flipPage;  // the result controller's FlipPage
    std::function<void(QWidget*)> showChild;      // shown as a child of the main window
    std::function<void(QWidget*)> removeChild;
};

class ShevResultForm : public lib::ui::ResultForm {
    Q_OBJECT
public:
    static constexpr int kWidth = 11085, kHeight = 7095;
    ShevResultForm(std::string_view formName, const char* caption, const ResultFormHooks& hooks);

    // Carries out the page's steps in order: labels, rules and frames by
    // name; "<frame>.Height" sets a frame's height.
    void applySteps(const lib::Layout& steps);

protected:
    // A step this form handles itself (its composite controls); false: a
    // step on a named control of the form.
    virtual bool applyOwn(const lib::LabelOp& step) {
        (void)step;
        return false;
    }
    // After the last step.
    virtual void afterSteps() {}
    // The labels of the form's notices, broken into lines to be read whole.
    std::vector<std::string> notices_;
};

class frmP1 : public ShevResultForm {
public:
    explicit frmP1(const ResultFormHooks& hooks);

protected:
    void afterSteps() override;
};

class frmP2 : public ShevResultForm {
public:
    explicit frmP2(const ResultFormHooks& hooks);
    QTabWidget* tabs() const { return tabs_; }
    ctlRechisha* sP2_Rechisha(int i) const { return rechisha_.at(static_cast<size_t>(i - 1)); }
    // Fills the control of each purchase from its record.
    void fill(const OP2& records);

protected:
    bool applyOwn(const lib::LabelOp& step) override;

private:
    QTabWidget* tabs_;
    std::array<ctlRechisha*, 3> rechisha_{};
};

class frmP25 : public ShevResultForm {
public:
    explicit frmP25(const ResultFormHooks& hooks);
    ctlRikuz* sP3_Rikuz() const { return rikuz_; }

protected:
    bool applyOwn(const lib::LabelOp& step) override;
    void afterSteps() override;

private:
    ctlRikuz* rikuz_;
    lib::Layout pending_;
};

class frmP3 : public ShevResultForm {
public:
    explicit frmP3(const ResultFormHooks& hooks);
};

class frmP4 : public ShevResultForm {
public:
    explicit frmP4(const ResultFormHooks& hooks);

protected:
    void afterSteps() override;
};

// The program's result forms: the form of the page shown, loaded, filled and
// shown by the result pages, unloaded when the page is left.
class ShevResultWindows : public ResultForms {
public:
    ShevResultWindows(ShevOutput& out, ResultFormHooks hooks);
    ~ShevResultWindows() override;

    void show(int pageNo, const lib::Layout& steps) override;
    void hide(int pageNo) override;
    int selectedTab() const override;

    // The form loaded, and its page; null and 0 when none.
    ShevResultForm* current() const;
    int currentPage() const { return page_; }

private:
    ShevOutput& out_;
    ResultFormHooks hooks_;
    QPointer<ShevResultForm> form_;
    int page_ = 0;
};

}  // namespace betterment
