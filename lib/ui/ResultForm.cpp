/*
 * Gives the result pages their shared behaviour: keys routed to callbacks, the showing and
 * unloading of a form's window, thin coloured rules placed by twips, a calendar popup built on
 * first use, and the ResultForm itself. A ResultForm is the widget inside its own QScrollArea.
 * apply places the controls step by step and then fits the label captions. Each resize of the
 * scroll area reaches the form's event filter, and fitContents then works out the form's height
 * again, so a scroll bar appears only when what is shown is taller than the room.
 */
#include "lib/ui/ResultForm.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>

#include "lib/ui/Guarded.h"
#include "platform/ui/masked_edit.h"
#include "platform/value/value.h"

namespace lib::ui {

namespace {
constexpr int kF2 = 113;
constexpr int kF11 = 122;
constexpr int kEscape = 27;
}  // namespace

// ---- keys and the main window ------------------------------------------------------

void resultKeyDown(int pageNo, int keyCode, const ResultKeyActions& a) {
    runReported([&] {
        switch (keyCode) {
        case kF2:
            if (a.editBack) a.editBack();
            return;
        // goPage is called without a check, so it must be set for F11 and Escape; F11 goes to
        // f11Page even when already there.
        case kF11: a.goPage(a.f11Page); return;
        case kEscape:
            // Escape on page 1 breaks out of the switch and reaches flipPage like any other key;
            // on any other page it goes to page 1 and stops there.
            if (pageNo != 1) {
                a.goPage(1);
                return;
            }
            break;
        default: break;
        }
        // The key code is passed on narrowed to int16_t.
        a.flipPage(static_cast<int16_t>(keyCode));
    });
}

void showResultWindow(QWidget* window, const std::function<void(QWidget*)>& showChild) {
    if (showChild) {
        // When showChild is given and the window already has a parent, nothing is done.
        if (!window->parentWidget()) showChild(window);
        return;
    }
    window->show();
}

void unloadResultWindow(QWidget* window, const std::function<void(QWidget*)>& removeChild) {
    if (!window) return;
    // A window without a parent is hidden and deleted even when removeChild is given.
    if (removeChild && window->parentWidget()) {
        removeChild(window);
        return;
    }
    window->hide();
    // deleteLater and not delete, so a handler of the window itself can unload it and still return
    // through its own code.
    window->deleteLater();
}

// ---- rules and the date picker ----------------------------------------------------

ResultRule::ResultRule(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
    // Mouse events pass through to whatever lies under the rule and it never takes focus, so a
    // rule drawn over labels does not block them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ResultRule::setTopTwips(int top) {
    // top_ keeps the twips value, so topTwips reads back exactly what was set; the widget moves by
    // the converted pixels and keeps its x.
    top_ = top;
    move(x(), plat::ui::px(top));
}

void ResultRule::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colour_);
}

DatePicker::DatePicker(QWidget* parent) : QToolButton(parent) {
    setArrowType(Qt::DownArrow);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, &DatePicker::popup);
}

void DatePicker::popup() {
    // The calendar is made on the first click and then reused; QPointer turns null if it is
    // deleted, so it would be made again.
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setLayoutDirection(Qt::RightToLeft);
        connect(calendar_, &QCalendarWidget::clicked, this, &DatePicker::pick);
        connect(calendar_, &QCalendarWidget::activated, this, &DatePicker::pick);
    }
    // Each opening starts on today's date, not on the last pick.
    calendar_->setSelectedDate(QDate::currentDate());
    // Placed just under the button, in global coordinates, because a Qt::Popup is a top-level
    // window.
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
}

void DatePicker::pick(const QDate& date) {
    if (calendar_) calendar_->hide();
    emit picked(date);
}

// ---- the form ----------------------------------------------------------------------------

ResultForm::ResultForm(std::string_view formName, int widthTwips, int heightTwips)
    : FormBase(widthTwips, heightTwips), window_(new QScrollArea) {
    // formName need not end in a null, so its size is passed explicitly.
    setObjectName(QString::fromUtf8(formName.data(), static_cast<qsizetype>(formName.size())));
    window_->setObjectName(objectName());
    window_->setLayoutDirection(Qt::RightToLeft);
    window_->setFocusPolicy(Qt::NoFocus);
    window_->setFrameShape(QFrame::NoFrame);
    // Not widget-resizable: the form keeps the size fitContents gives it, and the area scrolls
    // when that is taller than the viewport.
    window_->setWidgetResizable(false);
    window_->setWidget(this);  // the window owns the form from here on
    // Because the form filters the area's events, each resize of the area reaches eventFilter and
    // fits the form again.
    window_->installEventFilter(this);  // its room decides whether the form scrolls
}

ResultRule* ResultForm::addRule(std::string_view name, int x1, int x2, int top, int width, plat::ui::Colour colour) {
    auto* r = new ResultRule(plat::ui::qcolour(colour), this);
    // Either end may come first: x1 3000, x2 1000 gives left 1000 and width 2000 twips.
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    // The width argument is in pixels and becomes the rule's height, at least 1 pixel, converted
    // to twips for addControl.
    addControl(name, r, left, top, right - left, plat::ui::twips(std::max(1, width)));
    // Records the design top in top_, which the constructor left at 0.
    r->setTopTwips(top);
    return r;
}

ResultRule* ResultForm::rule(std::string_view name) const {
    if (auto* r = qobject_cast<ResultRule*>(control(name))) return r;
    // A control that is not a ResultRule, or a null one, throws numbered error 13 naming it.
    throw plat::NumberedError(13, "Type mismatch: " + std::string(name) + " is not a line");
}

void ShowLabel(QWidget* control, std::optional<int> top, bool visible, const std::optional<std::string>& text) {
    // A hidden control keeps its place and text; top and text are not used.
    if (!visible) {
        control->hide();
        return;
    }
    if (top) {
        // A rule moves through setTopTwips so its stored top stays current; other controls are
        // moved in pixels only.
        if (auto* r = qobject_cast<ResultRule*>(control))
            r->setTopTwips(*top);
        else
            control->move(control->x(), plat::ui::px(*top));
    }
    if (text) {
        // Text goes only to a QLabel or a MaskedEdit; any other control keeps its text but is
        // still moved and shown.
        if (auto* l = qobject_cast<QLabel*>(control))
            l->setText(QString::fromStdString(*text));
        else if (auto* e = qobject_cast<plat::ui::MaskedEdit*>(control))
            e->setText8(*text);
    }
    control->show();
}

void ResultForm::apply(const Layout& steps) {
    for (const LabelOp& s : steps) ShowLabel(control(s.name), s.top, s.visible, s.text);
    // Runs after every step, so the captions are fitted with their final text.
    plat::ui::fitLabels(this);
}

void ResultForm::fitContents() {
    // As high as its design, or as what it shows with a margin under the last
    // row when that is more; but a page that fits its window neither scrolls
    // for its design height nor for the margin.
    int bottom = 0;
    // Only direct children that are visible within the form count; bottom is one past the lowest
    // pixel row, so a label at y 300 with height 20 gives 320.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(this)) bottom = std::max(bottom, w->geometry().bottom() + 1);
    const int room = window_->maximumViewportSize().height();
    // The height wanted is the larger of the design height and the content plus a 120-twip margin.
    int height = std::max(designSize().height(), bottom + plat::ui::px(120));
    // Taking the margin as 8 px: design 400, bottom 300, room 350 gives max(400, 308) = 400, then
    // max(300, min(400, 350)) = 350, so no scroll bar.
    if (bottom <= room) height = std::max(bottom, std::min(height, room));
    // The width always returns to the design width, and resize runs only when the height differs.
    if (height != this->height()) resize(designSize().width(), height);
}

bool ResultForm::eventFilter(QObject* watched, QEvent* e) {
    // A resize of the scroll area, not of the form, brings the fitting; the event still goes on to
    // FormBase's filter.
    if (watched == window_ && e->type() == QEvent::Resize) fitContents();
    return FormBase::eventFilter(watched, e);
}

void ResultForm::keyPressEvent(QKeyEvent* e) {
    // Whatever the base handler did with the event, it is then marked accepted for the two page
    // keys.
    FormBase::keyPressEvent(e);
    // Page Up and Page Down move between the pages: the scroll area must not
    // take them as well.
    if (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) e->accept();
}

}  // namespace lib::ui
