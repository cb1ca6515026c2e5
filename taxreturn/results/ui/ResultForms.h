// What the forms of the result pages share: the link to the main window (small
// hooks it registers), the keys every result form answers, the form itself
// (controls placed from a table in twips, inside a scroll area so that a page
// taller than the window scrolls), the carrying out of a page's placing on its
// labels, and the screen of a page: the page object with its form while it is
// on screen.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "taxreturn/results/ResultRows.h"
#include "taxreturn/results/ResultYear.h"
#include "taxreturn/results/ReturnOutput.h"
#include "lib/ui/Guarded.h"
#include "lib/ui/ResultForm.h"
#include "platform/ui/form.h"
#include "platform/value/value.h"

namespace taxreturn {

// What the result forms need of the main window; registered by it at start-up.
// Without them a form shows as a window of its own and the keys that need the
// main window do nothing.
struct ResultWindowHooks {
    // Shows a result page's window as the maximised child of the main window
    // (which then owns it).
    std::function<void(QWidget* window)> showChild;
    // Takes such a window off the main window and deletes it later.
    std::function<void(QWidget* window)> removeChild;
    // Back to editing the return (the main window's mnuEditBack_Click): F2.
    std::function<void()> editBack;
    // Computes the interest and linkage of the balance to this date into
    // result page 1 (mdlCalc.CalcRibit on the open return).
    std::function<void(plat::Date date)> calcRibit;
};

// The result forms' link to the controller, the tax year and the main window.
class ResultUi {
public:
    // year: the program's tax year (its constants convert to the view).
    ResultUi(ReturnOutput& out, ResultYear year, ResultWindowHooks hooks = {})
        : out_(out), year_([year] { return year; }), hooks_(std::move(hooks)) {}
    // yearNow: the tax year of the open return, asked whenever a form is
    // filled (a program whose tax year is the open return's).
    ResultUi(ReturnOutput& out, std::function<ResultYear()> yearNow, ResultWindowHooks hooks = {})
        : out_(out), year_(std::move(yearNow)), hooks_(std::move(hooks)) {}

    ReturnOutput& out() const { return out_; }
    ResultYear year() const { return year_(); }
    const ResultWindowHooks& hooks() const { return hooks_; }

    // The keys of a result form (page 1 to 8): F2 back to editing, F11 page 8,
    // Escape page 1 (not on page 1 itself), any other key to FlipPage.
    void keyDown(int pageNo, int keyCode) const;

    // Shows a form's window, as a child of the main window when it is there.
    void show(QWidget* window) const;
    // Takes a form's window down; it is deleted after the current event, so a
    // form may unload itself from its own handler.
    void unload(QWidget* window) const;

    // Runs what an event of a result form starts: a run-time error is shown
    // and the program goes on.
    static void guarded(const std::function<void()>& action) { lib::ui::runReported(action); }

private:
    ReturnOutput& out_;
    std::function<ResultYear()> year_;
    ResultWindowHooks hooks_;
};

using lib::ui::DatePicker;
using lib::ui::ResultRule;
using lib::ui::ShowLabel;
namespace resultlook = lib::ui::resultlook;

// A result page's form of the return programs: the shared result form with
// the heads of the two spouses' columns.
class ResultForm : public lib::ui::ResultForm {
    Q_OBJECT
public:
    using lib::ui::ResultForm::ResultForm;

    // The heads of the two spouses' columns at this top: "Label35(0)" (the
    // registered spouse, 1515 wide) and "Label35(2)" (the spouse, 1020 wide),
    // dark red on grey, underlined when told.
    void addSpouseHeads(int top, int registeredLeft, int spouseLeft, bool underline);
};

// A result page with its form: the page's numbers, and its form while the page
// is on screen. Subclasses build the form and say how it is filled.
template <class Page>
class PageScreen : public Page {
public:
    PageScreen(std::shared_ptr<const ResultUi> ui, int pageNo) : ui_(std::move(ui)), pageNo_(pageNo) {}
    ~PageScreen() override {
        if (form_) ui_->unload(form_->window());
    }

    // Loads the form (unless it is loaded), fills it and shows it.
    void ShowScreen() override {
        const bool loading = !form_;
        if (loading) {
            form_ = build();
            const auto ui = ui_;
            const int pageNo = pageNo_;
            form_->setKeyDownHandler([ui, pageNo](int keyCode, int) { ui->keyDown(pageNo, keyCode); });
        }
        Var2Map();
        ui_->show(form_->window());
        // A freshly loaded form takes the keys, in its first box where it has
        // one (the interest date of the computation page), entered; a form
        // refilled in place keeps its focus.
        if (loading) {
            if (auto* box = qobject_cast<QLineEdit*>(form_->firstTabStop()))
                box->setFocus(Qt::OtherFocusReason);
            else
                form_->setFocus();
        }
    }
    void HideScreen() override {
        if (!form_) return;
        ResultForm* f = form_;
        form_ = nullptr;
        ui_->unload(f->window());
    }
    void Var2Map() override {
        if (!form_) return;
        form_->apply(layout());
        form_->fitContents();
    }

    // The loaded form; null while the page is not on screen.
    ResultForm* form() const { return form_; }
    const ResultUi& ui() const { return *ui_; }
    int pageNo() const { return pageNo_; }

protected:
    virtual ResultForm* build() = 0;
    virtual resultrows::Layout layout() const = 0;

private:
    std::shared_ptr<const ResultUi> ui_;
    int pageNo_;
    QPointer<ResultForm> form_;
};

}  // namespace taxreturn
