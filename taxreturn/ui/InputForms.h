// The window side of the nine input pages: each page's form is a FormBase laid
// out on 9000 x 6000 twips from a table of controls, shown as the maximised,
// caption-less child of the main window while its page is on screen.
//
// A form file holds the form's table of controls and a builder that adds the
// table (and its tab order) to an InputForm; installInputForms registers the
// builders under the forms' names ("frmPratim"). makeInputPageForm finds the
// builder of a page's form, builds the form and wires it to its page:
//   - the user's clicks on option buttons, check boxes and lists go to
//     InputPage::OnClick (states set by the page raise nothing);
//   - leaving an entry box runs its field check (mdlFunction::CheckSum of an
//     amount box, CheckNumber of a count box, CheckDate of a date box;
//     FieldChecks.h); a box that passed goes to
//     InputPage::AfterCheck, and a refusal by either puts the focus back;
//   - before any action of the window (plat::ui::valuesStand) and before the
//     page is left, computed or saved (runFocusedCheck), the box with the
//     focus is checked the same way, as Tab would leave it: a refusal or a
//     warning keeps the page and the focus and stops the action. A value
//     warned of is then taken as typed: its text is not warned of again;
//   - every key press goes once to ReturnInput::FlipPage (Page Down/Up turn
//     the page; Enter walks the tab order).
#pragma once

#include <QPointer>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "lib/ui/WidgetPageForm.h"
#include "taxreturn/pages/PageKit.h"
#include "platform/ui/form.h"

class QAbstractButton;
class QWidget;

namespace taxreturn {

// The layout size of every input-page form, in twips.
inline constexpr int kInputFormWidth = 9000;
inline constexpr int kInputFormHeight = 6000;

// The field check a masked box runs on losing the focus. By default an amount
// box (format "#,##0") runs CheckSum, a count box (format "0") CheckNumber and
// a date box CheckDate.
enum class FieldCheck { Sum, Number, Date, Rate, None };

// An input page's form: the platform form base with the page it belongs to.
class InputForm : public plat::ui::FormBase {
    Q_OBJECT
public:
    InputForm(InputPage& page, std::string formName, QWidget* parent = nullptr);

    InputPage& page() const { return page_; }
    const std::string& formName() const { return formName_; }

    // Adds a table of controls (FormBase::build) and, when given, the tab order.
    void addTable(std::span<const plat::ui::ControlSpec> table,
                  const std::vector<std::string_view>& tabOrder = {});

    // A box whose check differs from the default of its kind (a rate box that
    // takes a count but is tested as an amount). Set by the form's builder.
    void setFieldCheck(std::string_view box, FieldCheck check);
    // The check of a masked box: its own, else the default of its kind.
    FieldCheck fieldCheck(const plat::ui::MaskedEdit& box) const;

    // A box as the form names it: the code label beside it and the caption of
    // its row ("שדה 158 - משכורת / שכ\"ע (לא כולל משמרות)"); "" when none.
    std::string fieldLabel(std::string_view box) const;

private:
    std::vector<plat::ui::ControlSpec> rows_;
    InputPage& page_;
    std::string formName_;
    std::map<std::string, FieldCheck, std::less<>> checks_;
};

// Limits typing in text boxes to a number of characters (a text set by the
// program is never cut).
void limitText(InputForm& form, std::initializer_list<std::pair<std::string_view, int>> limits);
// Breaks the caption of a check box or option button into lines at blanks,
// each line as wide as the button holds beside its mark (a button two rows
// high with a caption too long for one).
void wrapCaption(QAbstractButton* b);
// The captions of every check box and option button of a form in the system's
// highlight colour (the general-details page).
void highlightButtons(InputForm& form);
// Draws the frames of option groups without a border or caption.
void borderless(InputForm& form, std::initializer_list<std::string_view> frames);

// Adds a form's controls to a new InputForm.
using InputFormBuilder = std::function<void(InputForm& form)>;

// Registers the builder of a form by its name; a later registration replaces
// an earlier one.
void registerInputForm(const std::string& formName, InputFormBuilder builder);
// True when a builder is registered under the name.
bool hasInputForm(std::string_view formName);

// The form of a page from its builder, wired to the page; null when no builder
// is registered under the page's form name.
std::unique_ptr<PageForm> makeInputPageForm(InputPage& page);
// Builds an InputForm for a page and wires it, without the PageForm around it
// (the form is not shown). Null when the page's form has no builder.
InputForm* buildInputForm(InputPage& page, QWidget* parent = nullptr);

// The window that holds the page forms. The main window registers it; without
// a host a form is shown as a window of its own.
struct InputFormHost {
    // Shows the form as the maximised, caption-less child (takes ownership).
    std::function<void(QWidget* form)> showChild;
    // Takes the form off the screen and deletes it (later, not during the event).
    std::function<void(QWidget* form)> removeChild;
};
void setInputFormHost(InputFormHost host);

// Where a return program's page-1 form puts its two option groups: each
// frame and button by its left and width in twips, measured on the form (a
// button inside its frame).
struct PratimOptionPlaces {
    struct Place {
        int left, width;
    };
    Place fraSex, isMale, isFemale;
    Place fraStatus, isRavak, isNasuy, isAlman, isGarush;
};
// The annual return's places.
extern const PratimOptionPlaces kAnnualPratimPlaces;

// The form of page 1, personal details: the same in every return program but
// for the places of its option groups; the first with the annual return's.
void buildFrmPratim(InputForm& form);
void buildFrmPratim(InputForm& form, const PratimOptionPlaces& places);

// The builders of a return program's nine input forms: page 1's is the shared
// form at the annual return's places unless the program gives its own;
// pages 2 to 9 every return program lays out in its own form files.
struct ReturnPageBuilders {
    using Builder = void (*)(InputForm& form);
    Builder frmPratim = static_cast<Builder>(&buildFrmPratim);
    Builder frmYegia;
    Builder frmRechush;
    Builder frmPturot;
    Builder frmNikuim;
    Builder frmNekudot;
    Builder frmZikuim;
    Builder frmTashlumim;
    Builder frmKlaliim;
};
// Registers the program's builders of the nine pages under the forms' names,
// and makeInputPageForm as the pages' form factory. Called once at start-up.
void installInputForms(const ReturnPageBuilders& forms);

// The window-side PageForm of an input page (what makeInputPageForm returns).
class QtPageForm : public lib::ui::WidgetPageForm {
public:
    explicit QtPageForm(InputForm* form);
    ~QtPageForm() override;

    std::string text(std::string_view control) const override;
    void setText(std::string_view control, const std::string& text) override;
    void setFocus(std::string_view control) override;
    bool runFocusedCheck() override;
    void refuse(std::string_view control, const std::function<void()>& tell) override;
    std::string fieldLabel(std::string_view control) const override;
    void show() override;

    // The form (null once it is gone).
    InputForm* form() const { return form_.data(); }

protected:
    QWidget* control(std::string_view name) const override;

private:
    InputForm& f() const;
    QPointer<InputForm> form_;
    bool shown_ = false;
};

}  // namespace taxreturn
