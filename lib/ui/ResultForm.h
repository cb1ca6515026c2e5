// What the result forms of every program share: the form itself (controls
// placed from a table in twips, inside a scroll area so that a page taller than
// the window scrolls), its rules and date picker, the carrying out of a page's
// placing on its labels, the keys a result form answers and the showing of its
// window as a child of the main window.
#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lib/ResultLayout.h"
#include "platform/ui/form.h"

class QCalendarWidget;

namespace lib::ui {

// A green rule under amount columns that the placing moves up and down.
class ResultRule : public QWidget {
    Q_OBJECT
public:
    ResultRule(QColor colour, QWidget* parent = nullptr);
    // The rule's Y in twips (Y1 and Y2 of the line in the form's table).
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

// A result page's form. Controls are placed as the right-to-left form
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

    // Carries out a page's placing: each step shows or hides a label, box or
    // rule, moves it to a new top and sets its text (ShowLabel).
    void apply(const Layout& steps);
    // The form's height: its design height, or more when placed labels lie
    // below it (the window then scrolls); less when its design height alone
    // would make the window scroll, what it shows fitting the window. Fitted
    // again whenever the window changes size.
    void fitContents();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QScrollArea* window_;
};

// Places or hides one control as a result page does: shown, at `top` (twips)
// when given, with `text` as caption (box text for a date box) when given;
// hidden, its place and text stay.
void ShowLabel(QWidget* control, std::optional<int> top, bool visible, const std::optional<std::string>& text);

// What the keys of a result form do to the result controller and the main window.
struct ResultKeyActions {
    std::function<void(int16_t page)> goPage;
    std::function<void(int16_t keyCode)> flipPage;
    std::function<void()> editBack;  // back to editing the return; none: F2 does nothing
    int16_t f11Page = 0;             // the page F11 goes to
};

// The keys of a result form on page `pageNo`: F2 back to editing, F11 the
// page of F11, Escape page 1 (not on page 1 itself), any other key to the
// controller's FlipPage. A run-time error is shown and the program goes on.
void resultKeyDown(int pageNo, int keyCode, const ResultKeyActions& actions);

// Shows a form's window: through `showChild` (as a child of the main window)
// when the main window is there and the window is not yet its child, else as a
// window of its own.
void showResultWindow(QWidget* window, const std::function<void(QWidget*)>& showChild);
// Takes a form's window down; it is deleted after the current event, so a form
// may unload itself from its own handler.
void unloadResultWindow(QWidget* window, const std::function<void(QWidget*)>& removeChild);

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

}  // namespace lib::ui
