// What the forms of the result pages share: the link to the main window (small
// hooks it registers), the keys every result form answers, the form itself
// (controls placed from a table in twips, inside a scroll area so that a page
// taller than the window scrolls), the carrying out of a page's placing on its
// labels, and the screen of a page: the page object with its form while it is
// on screen.
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "annual/frame/years/ConstVarnel.h"
#include "annual/results/pages/NishumOutput.h"
#include "annual/results/pages/ResultRows.h"
#include "platform/ui/form.h"
#include "platform/value/value.h"

class QCalendarWidget;

namespace annual {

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
    ResultUi(NishumOutput& out, const ConstVarnel& constants, ResultWindowHooks hooks = {})
        : out_(out), k_(constants), hooks_(std::move(hooks)) {}

    NishumOutput& out() const { return out_; }
    const ConstVarnel& constants() const { return k_; }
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
    static void guarded(const std::function<void()>& action);

private:
    NishumOutput& out_;
    ConstVarnel k_;
    ResultWindowHooks hooks_;
};

// A green rule under amount columns that the placing moves up and down.
class ResultRule : public QWidget {
    Q_OBJECT
public:
    ResultRule(QColor colour, QWidget* parent = nullptr);
    // The rule's Y in twips (Y1 and Y2 of the original line).
    int topTwips() const { return top_; }
    void setTopTwips(int top);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colour_;
    int top_ = 0;
};

// The drop-down button of a date box: a calendar that closes on a pick.
class DatePicker : public QToolButton {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
    // A date picked in the calendar (what its close-up reports).
    void pick(const QDate& date);

signals:
    void picked(const QDate& date);

private:
    void popup();
    QPointer<QCalendarWidget> calendar_;
};

// A result page's form. Controls are placed as the original right-to-left form
// shows them (left measured from the form's left edge); the form lives inside a
// scroll area, its window, which grows a scroll bar when the placed labels go
// below the form's design height.
class ResultForm : public plat::ui::FormBase {
    Q_OBJECT
public:
    // The design size of most result forms, in twips.
    static constexpr int kWidth = 9000, kHeight = 5715;

    explicit ResultForm(std::string_view formName, int widthTwips = kWidth, int heightTwips = kHeight);

    QScrollArea* window() const { return window_; }

    // A rule from x1 to x2 (twips) at the design top, of this width in pixels.
    ResultRule* addRule(std::string_view name, int x1, int x2, int top, int width, plat::ui::Colour colour);
    ResultRule* rule(std::string_view name) const;

    // The heads of the two spouses' columns at this top: "Label35(0)" (the
    // registered spouse, 1515 wide) and "Label35(2)" (the spouse, 1020 wide),
    // dark red on grey, underlined when told.
    void addSpouseHeads(int top, int registeredLeft, int spouseLeft, bool underline);

    // Carries out a page's placing: each step shows or hides a label, box or
    // rule, moves it to a new top and sets its text (ShowLabel).
    void apply(const results::Layout& steps);
    // The form's height: its design height, or more when placed labels lie
    // below it (the window then scrolls).
    void fitContents();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QScrollArea* window_;
};

// Places or hides one control as a result page does: shown, at `top` (twips)
// when given, with `text` as caption (box text for a date box) when given;
// hidden, its place and text stay.
void ShowLabel(QWidget* control, std::optional<int> top, bool visible, const std::optional<std::string>& text);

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
        // A freshly loaded form takes the keys; a form refilled in place keeps its focus.
        if (loading) form_->setFocus();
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
    virtual results::Layout layout() const = 0;

private:
    std::shared_ptr<const ResultUi> ui_;
    int pageNo_;
    QPointer<ResultForm> form_;
};

// ---- the look of the result forms ------------------------------------------------

namespace resultlook {
using plat::ui::Colour;
constexpr Colour Purple = 0x800080;    // row captions
constexpr Colour DarkRed = 0x800000;   // page and column heads
constexpr Colour Blue = 0x0000C0;      // totals
constexpr Colour Green = 0x008000;     // rules under amount columns
constexpr Colour HeadBack = 0xE0E0E0;  // the spouses' heads

// Every label: "MS Sans Serif" 8.25 points bold, right-aligned.
constexpr plat::ui::Look label(Colour fore = plat::ui::kDefault, bool underline = false,
                               Colour back = plat::ui::kDefault) {
    return plat::ui::Look{.bold = true,
                          .underline = underline,
                          .points = 8.25,
                          .font = "MS Sans Serif",
                          .fore = fore,
                          .back = back,
                          .align = plat::ui::Align::Right};
}
}  // namespace resultlook

}  // namespace annual
