// The base of the programs' forms: controls placed from a table of rows in
// twips, looked up by name, with the form seeing every key first.
//
// Placement. A row gives the control's left, top, width and height in twips as
// the right-to-left form shows it on the screen: left is measured
// from the form's left edge, so the item captions that read first stand at the
// larger lefts and the registered spouse's column stands to the right of the
// spouse's. Such rows are placed as given (Placement::AsGiven, the default); the
// form's right-to-left direction then only governs text, alignment and the
// inner behaviour of the controls. A table measured from the right edge instead
// is placed with Placement::Mirrored: x = design width - left - width (inside a
// frame, the frame's width).
//
// Keys. Every key pressed on the form or any of its controls goes, once, to the
// key-down handler with the family's key code and shift mask (Page Down 34,
// Page Up 33, F2 113, ...); the handler runs after the key event has finished,
// so it may take the form down. Enter and Tab move to the next control in tab
// order (Shift+Tab to the previous); Page Up and Page Down go to the handler
// only (a list box does not move on them); other keys go on to the control.
//
// Checks. A control can have a check that runs when the focus leaves it for
// another control of the form (not when a menu, a message box or another window
// takes the keyboard). The check shows its own message; when it fails, the
// focus goes back to the control. Entering the boxes and checking them on
// leaving follow the family's rule (box_focus.h): the box the focus went to is
// entered once the check has let the value stand. While a check is running no other check
// starts, and putting the focus back runs no check of the control it leaves.
#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/masked_edit.h"
#include "platform/ui/ui.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plat::ui {

enum class Ctl {
    Label,
    Amount,   // masked edit box: amount
    Count,    // masked edit box: small count
    Rate,     // masked edit box: a percentage of a whole, in whole percent
    Date,     // masked edit box: date
    Masked,   // masked edit box without presets
    Text,     // plain text box
    Check,    // check box
    Combo,    // drop-down list
    Option,   // option button (grouped by its frame, or by the form)
    Frame,    // frame with a caption; holds controls that name it as container
    Button,   // command button
    Line,     // a rule from (left, top) to (left + width, top + height)
};

enum class Align { Default, Left, Right, Centre };

struct Look {
    bool bold = false;
    bool underline = false;
    double points = 0;             // font size; 0 keeps the form's
    std::string_view font = {};    // font family; empty keeps the form's
    Colour fore = kDefault;        // text or line colour
    Colour back = kDefault;        // background
    Align align = Align::Default;  // labels and text: the form's reading direction by default
    bool border = false;           // labels: a sunken single border
    int lineWidth = 1;             // lines: pixels
};

// The look of the input-page forms.
namespace looks {
constexpr Look title{.bold = true, .fore = colour::Blue, .back = colour::LightGrey};
constexpr Look range{.bold = true, .fore = colour::Teal};
constexpr Look head{.bold = true, .underline = true, .fore = colour::Purple};
constexpr Look caption{.fore = colour::DarkBlue, .align = Align::Right};
constexpr Look code{.bold = true, .points = 8.25, .font = "MS Sans Serif", .fore = colour::DarkRed};
constexpr Look rule{.fore = colour::DarkRed};
// A total computed on the page stands on the window background, like the boxes it sums.
constexpr Look total{.back = kWindowBackground, .align = Align::Right, .border = true};
}  // namespace looks

struct ControlSpec {
    std::string_view name;
    Ctl kind = Ctl::Label;
    int left = 0, top = 0, width = 0, height = 0;  // twips
    std::string_view caption = {};
    Look look = {};
    std::string_view container = {};  // the frame holding it; then positions are inside the frame
};

// A rule drawn across its rectangle.
class RuleLine : public QWidget {
public:
    RuleLine(QPoint from, QPoint to, QColor colour, int width, QWidget* parent);
    QPoint from() const { return from_; }
    QPoint to() const { return to_; }
    QColor colour() const { return colour_; }
    int lineWidth() const { return width_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPoint from_, to_;  // in the parent's pixels
    QColor colour_;
    int width_;
};

// A label of the forms. In a right-to-left window its text is laid out with a
// right-to-left base direction whatever letter it starts with (the rule the
// print surface follows too): a lone ")" closing a caption faces the text it
// closes, and "150:" keeps its colon on the left. Rich text, selectable text
// and mnemonics are laid out as any label's.
class Label : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Fits the shown labels of a form to their places. A label whose place runs
// over an edit box beside it (or touches it) keeps its place, as the form's
// table gives it; its text is laid out in the part clear of the box. A text
// whose ink, drawn at its design size, does not fit the room it has is drawn
// at the largest size, in quarter points, at which it does (as the printed
// attachment fits its column heads), and at its design size again once it
// fits there. Run when a form shows and after a page puts new texts on it.
void fitLabels(QWidget* form);
// The same for one label, after its text changed (a figure the page wrote).
void fitLabel(QLabel* label);
// Fits the text of an edit box showing a figure to the room the box shows it
// in, as fitLabels fits a caption: at its design size when it shows whole
// there, else at the largest size, in quarter points, at which every digit
// and the sign are seen (down to the captions' smallest size). Run whenever
// the box takes a new text or a new size.
void fitBoxText(QLineEdit* box);
// The width in pixels an edit box lays its text out in: its contents less the
// blank it keeps on each side.
int boxTextRoom(const QLineEdit* box);
// Whether a text, drawn in the font, stands whole in an edit box as the box
// lays it out. A box showing its text from its first place (a masked one: the
// caret stands there when it is not being typed into) needs room for the
// advance and the cursor; another one aligns its text only when it fits with
// the widest bearings of the face beside it, and scrolls it to the caret
// otherwise, which can cut the first digit.
bool boxTextFits(const QLineEdit* box, const QFont& f, const QString& text, bool fromFirstPlace = false);
// The font at the largest size, a step at a time down from `design` points,
// at which `fits` holds (or at the smallest size).
template <class Fits>
QFont largestFitting(QFont f, double design, const Fits& fits) {
    f.setPointSizeF(design);
    while (!fits(f) && f.pointSizeF() - kFitStep >= kSmallestPoints - 1e-9) f.setPointSizeF(f.pointSizeF() - kFitStep);
    return f;
}
// The size a caption (a label, check box or option button) is drawn at when
// it fits: its font's size before fitLabels made it smaller.
double designPoints(const QWidget* caption);
// Gives a caption a new design size (its font), forgetting how fitLabels made
// it smaller at the one before.
void setDesignFont(QWidget* caption, const QFont& font);
// Keeps a label's text `inset` pixels inside its place, at least, on each
// side, whatever the fitting clears for the boxes and labels beside it: an
// opaque label that stands on a rule (a title band, an item range, a head)
// keeps its text clear of where the rule comes out from under it.
void setTextInset(QLabel* label, QMargins inset);
// The rectangle a label lays its text out in: its contents less its margin,
// and less the indent of a framed label on the sides it is aligned to.
QRect labelTextRect(const QLabel* label);

class FormBase : public QWidget {
    Q_OBJECT
public:
    enum class Placement { AsGiven, Mirrored };
    using KeyHandler = std::function<void(int keyCode, int shift)>;
    using Check = std::function<bool()>;

    FormBase(int widthTwips, int heightTwips, QWidget* parent = nullptr,
             Placement placement = Placement::AsGiven);
    ~FormBase() override;

    // Adds the controls of a table in order. Focusable controls join the tab
    // order in the order of the table unless setTabOrder says otherwise.
    void build(std::span<const ControlSpec> table);
    QWidget* add(const ControlSpec& row);
    // Adds a control made elsewhere (a grid, a custom box) under a name.
    void addControl(std::string_view name, QWidget* w, int left, int top, int width, int height,
                    std::string_view container = {});

    // Lookup by name; a name the form does not have raises NumberedError 424.
    QWidget* control(std::string_view name) const;
    QWidget* find(std::string_view name) const;  // nullptr when none
    bool has(std::string_view name) const { return find(name) != nullptr; }
    QLabel* label(std::string_view name) const;
    MaskedEdit* edit(std::string_view name) const;
    QLineEdit* textBox(std::string_view name) const;
    QCheckBox* checkBox(std::string_view name) const;
    QComboBox* combo(std::string_view name) const;
    QRadioButton* option(std::string_view name) const;
    QGroupBox* frame(std::string_view name) const;
    QPushButton* button(std::string_view name) const;
    RuleLine* line(std::string_view name) const;
    std::string nameOf(const QWidget* w) const;  // the control's name, or "" for none

    // Tab order by names; controls left out follow in table order.
    void setTabOrder(const std::vector<std::string_view>& names);
    std::vector<QWidget*> tabOrder() const;
    // The first control of the tab order that can take the keyboard now (shown
    // and enabled); null when none can.
    QWidget* firstTabStop() const;
    // Moves the focus to the next (previous) control that can take it, wrapping round.
    void focusNext(bool forward = true);
    // The control of the form that has the keyboard, or keeps it while the
    // form's window is not the active one; null when none has.
    QWidget* keyboardControl() const;

    void setKeyDownHandler(KeyHandler h) { keyDown_ = std::move(h); }

    void setCheck(std::string_view name, Check check);
    void setCheck(QWidget* control, Check check);
    // Runs the check of the control that has the focus now (before leaving the
    // page, computing or saving). False when it fails; the focus stays there.
    bool checkFocused();
    // No checks while suspended (set while the page is being taken down).
    void setChecksSuspended(bool on) { suspended_ = on; }
    bool checksSuspended() const { return suspended_; }
    bool checking() const { return checking_; }

    QSize designSize() const { return design_; }
    // A rectangle of twips in the form's pixels, as this form places it.
    QRect place(int left, int top, int width, int height, const QWidget* container = nullptr) const;

    // The family's key code of a key (0 for keys it has none for) and its
    // shift mask (1 Shift, 2 Ctrl, 4 Alt).
    static int keyCode(int qtKey);
    static int shiftMask(Qt::KeyboardModifiers m);

protected:
    // A box of the form entered (the keyboard put in it, not only given back
    // to it): its text selected as a box reached by Tab shows it (a masked
    // box: the caret at its first place; a masked box whose value was
    // refused: its whole text selected); a click leaves the caret where it
    // put it. A form with a look of its own for an entered box draws it here.
    virtual void boxEntered(QLineEdit* box, Qt::FocusReason how);
    // The box entered before is left (the keyboard went elsewhere).
    virtual void boxLeft(QLineEdit*) {}

    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void watch(QWidget* w);
    QWidget* controlOf(QObject* o) const;  // the registered control holding o
    bool isTabStop(QWidget* w) const;
    void postKeyDown(int qtKey, Qt::KeyboardModifiers m);
    bool runCheck(QWidget* control);
    // Runs the control's check; where it refuses, the focus goes back to the
    // control, and no check runs for the control it leaves.
    bool checkOrGoBack(QWidget* control);
    template <class T> T* typed(std::string_view name, const char* kind) const;

    QSize design_;
    Placement placement_;
    std::map<std::string, QWidget*, std::less<>> byName_;
    std::vector<QWidget*> order_;  // table order
    std::vector<QWidget*> tab_;    // explicit tab order, if set
    std::map<QWidget*, Check> checks_;
    KeyHandler keyDown_;
    bool suspended_ = false;
    bool checking_ = false;
    bool restoring_ = false;
};

}  // namespace plat::ui
