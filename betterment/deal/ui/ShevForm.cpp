/*
 * Builds the Qt form of a deal input page and the view that the page's rules act through. ShevForm
 * makes each control, records it by name and in the order it was made, and sends leaving, clicks
 * and presses back to its ShevPage, but only while live() shows it is still the page's current
 * form. finish() must run after all controls exist: it sets the tab order from the making order
 * and installs the form as event filter on every child that is not inside a zrvMask or zrvText.
 * QtShevForm wraps the form in a scroll area, reads and writes controls by name for the page, and
 * shows or removes that area on the host window.
 */
#include "betterment/deal/ui/ShevForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>

#include "betterment/deal/pages/PageRules.h"
#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/ui/mdlControls.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/form.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/mdi_window.h"

namespace betterment {

namespace {
QString q(const char* s) { return QString::fromUtf8(s); }
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

constexpr int kFieldHeight = 22;

// True when w or any of its ancestors is a zrvMask or zrvText, so watch() leaves the inner parts
// of those fields unfiltered.
bool insideField(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<zrvMask*>(p) || qobject_cast<zrvText*>(p)) return true;
    return false;
}

// Typing in the deal's forms: every key goes to the deal's page turning.
void flipLater(int code) {
    // The flip runs from the event loop after the key event has returned; if gShevInput() is null
    // by then, nothing happens.
    QTimer::singleShot(0, [code] {
        if (ShevInput* s = gShevInput()) s->FlipPage(code);
    });
}
}  // namespace

// The form takes focus only by a click, never by Tab, so tabbing moves between its controls.
ShevForm::ShevForm(ShevPage& page, const char* caption, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName(q(page.formName()));
    setWindowTitle(q(caption));
    setLayoutDirection(Qt::RightToLeft);
    QFont f("Tahoma");
    f.setPointSizeF(9.75);
    setFont(f);
    setFocusPolicy(Qt::ClickFocus);
}

// A second control under the same name replaces the first in byName_, but both stay in order_ and
// both still take part in the tab order and in focusFirst().
void ShevForm::add(std::string_view name, QWidget* w) {
    w->setObjectName(q(name));
    byName_[std::string(name)] = w;
    order_.push_back(w);
}

// Null when no control has that name; byName_ compares with std::less<>, so a string_view is
// looked up without building a std::string.
QWidget* ShevForm::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Leaving the box and the check before an action both run leaveRule; typing erases the page's
// remembered text for the box, so its rule may warn again. The name is copied into n because the
// lambdas outlive the call.
zrvText* ShevForm::text(const char* name, int inputType, int width) {
    auto* t = new zrvText;
    t->setInputType(inputType);
    t->setLanguageLayout(0);
    t->setFixedSize(width, kFieldHeight);
    add(name, t);
    const std::string n = name;
    connect(t, &zrvText::left, this, [this, n] { leaveRule(n, Leaving::Truly); });
    connect(t, &zrvText::checkedBeforeAction, this, [this, n] { leaveRule(n, Leaving::BeforeAction); });
    connect(t->txt, &QLineEdit::textEdited, this, [this, n] { page_.ruledTexts().erase(n); });
    return t;
}

zrvMask* ShevForm::mask(const char* name, int inputType, int scale, int width) {
    auto* m = new zrvMask;
    m->setInputType(inputType);
    if (inputType == zrvMask::Numeric) m->setNumericScale(scale);
    m->setCaption(BoxCaption(name));
    m->setRateBox(IsRateBox(name) ? name : "");
    // Default widths: a Date box is 90; otherwise scale 0 or 1 gives 60 and any larger scale gives
    // 110, so the default scale 2 gives 110.
    if (width == 0) width = inputType == zrvMask::Date ? 90 : scale <= 1 ? 60 : 110;
    m->setFixedSize(width, kFieldHeight);
    add(name, m);
    const std::string n = name;
    connect(m, &zrvMask::left, this, [this, n] { leaveRule(n, Leaving::Truly); });
    connect(m, &zrvMask::checkedBeforeAction, this, [this, n] { leaveRule(n, Leaving::BeforeAction); });
    connect(m->msk, &QLineEdit::textEdited, this, [this, n] { page_.ruledTexts().erase(n); });
    return m;
}

// The box's text as the rule last ran on it is remembered by the page until
// the user types in the box: a warning the rule gave for that text is not
// given again, whether the box was left or an action came first, nor after
// the page was shown again (the figures it derives are derived each time).
void ShevForm::leaveRule(const std::string& name, Leaving how) {
    // Once this form is no longer the page's form, leaving a box runs no rule.
    if (!live()) return;
    const auto textOf = [this, &name] { return view_->text(name); };
    auto& ruled = page_.ruledTexts();
    auto it = ruled.find(name);
    // warned is true only when the rule already ran on exactly this text and the user has not
    // typed since.
    const bool warned = it != ruled.end() && it->second == textOf();
    // AfterCheck may take the form down; self turns null if it does, so the form is not touched
    // afterwards.
    QPointer<ShevForm> self(this);
    {
        // The scope holds how and warned only while AfterCheck runs and ends at the closing brace.
        const LeavingScope scope(how, warned);
        page_.AfterCheck(name);
    }
    // The text is read after the rule, so a text the rule itself wrote is the one remembered.
    if (self && live()) page_.ruledTexts()[name] = textOf();
}

QLabel* ShevForm::value(const char* name, int width) {
    auto* l = new QLabel;
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedSize(width, kFieldHeight);
    add(name, l);
    return l;
}

// Only a user's click reaches the page, and only while the form is live.
QCheckBox* ShevForm::check(const char* name, const char* caption) {
    auto* c = new QCheckBox(q(caption));
    add(name, c);
    const std::string n = name;
    connect(c, &QCheckBox::clicked, this, [this, n] {
        if (live()) page_.OnClick(n);
    });
    return c;
}

QRadioButton* ShevForm::option(const char* name, const char* caption) {
    auto* r = new QRadioButton(q(caption));
    add(name, r);
    const std::string n = name;
    connect(r, &QRadioButton::clicked, this, [this, n] {
        if (live()) page_.OnClick(n);
    });
    return r;
}

QGroupBox* ShevForm::frame(const char* name, const char* caption) {
    auto* g = new QGroupBox(q(caption));
    add(name, g);
    return g;
}

QLabel* ShevForm::caption(const char* text) {
    auto* l = new QLabel(q(text));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Ignored when no control has that name; a second call for the same control replaces the first
// handler. Only controls that finish() watched reach eventFilter, where handlers run.
void ShevForm::onPress(std::string_view name, std::function<void()> f) {
    if (QWidget* w = find(name)) press_[w] = std::move(f);
}

// isVisibleTo lets this work before the form is on screen; if no control qualifies, the focus
// stays where it is.
void ShevForm::focusFirst() {
    for (QWidget* w : order_) {
        QWidget* target = w->focusProxy() ? w->focusProxy() : w;
        if ((target->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            target->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void ShevForm::watch(QWidget* w) {
    if (!insideField(w)) w->installEventFilter(this);
}

void ShevForm::finish() {
    QWidget* prev = nullptr;
    for (QWidget* w : order_) {
        // Controls that take no Tab focus and have no focus proxy are left out of the chain. Each
        // remaining control follows the previous one, so order_ becomes the tab order.
        if (!(w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) continue;
        if (prev) QWidget::setTabOrder(prev, w);
        prev = w;
    }
    // Only the children that exist now are watched; a control added after finish() gets no filter.
    for (QWidget* w : findChildren<QWidget*>()) watch(w);
}

bool ShevForm::eventFilter(QObject* o, QEvent* e) {
    // The handler runs before the control sees the press, and the press still goes on to the
    // control.
    if (e->type() == QEvent::MouseButtonPress) {
        auto it = press_.find(o);
        if (it != press_.end()) it->second();
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Space && !k->isAutoRepeat()) {
            auto it = press_.find(o);
            if (it != press_.end()) it->second();
        }
        // FieldKey may take the key; returning true stops it from reaching the control.
        if (auto* w = qobject_cast<QWidget*>(o); w && FieldKey(w, k)) return true;
    }
    return QWidget::eventFilter(o, e);
}

void ShevForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Each text at the largest size, up to its own, at which it fits its place.
    plat::ui::fitLabels(this);
}

void ShevForm::keyPressEvent(QKeyEvent* e) {
    // PageUp and PageDown go to the page turning as the codes 33 and 34; every other key takes
    // QWidget's default handling.
    if (e->key() == Qt::Key_PageUp) return flipLater(33);
    if (e->key() == Qt::Key_PageDown) return flipLater(34);
    QWidget::keyPressEvent(e);
}

void addRow(QGridLayout* g, int row, std::initializer_list<QWidget*> cells) {
    int col = 0;
    for (QWidget* w : cells) {
        // A null cell leaves its column empty but still uses up the index: {a, nullptr, b} puts a
        // in column 0 and b in column 2.
        if (w) g->addWidget(w, row, col);
        ++col;
    }
}

// ---- the page's view ------------------------------------------------------------------

QtShevForm::QtShevForm(ShevForm* form, plat::ui::MdiWindow* host) : form_(form), host_(host) {
    // Registering as the form's view is what lets live() become true once the page takes this view
    // as its form.
    form->setView(this);
    auto* area = new QScrollArea;
    area->setObjectName(form->objectName());
    area->setWindowTitle(form->windowTitle());
    area->setLayoutDirection(Qt::RightToLeft);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(form);
    // The form sees the keys first, also where the scroll area would take them.
    area->installEventFilter(form);
    // The viewport is filtered too, since it receives the mouse and wheel events inside the area.
    area->viewport()->installEventFilter(form);
    outer_ = area;
}

QtShevForm::~QtShevForm() {
    if (form_) form_->setView(nullptr);  // the form being taken down reaches the page no more
    if (!outer_) return;
    // An area that was shown is removed by the host; otherwise it is hidden and deleted from the
    // event loop, and the form goes with it as its child.
    if (host_ && shown_) {
        host_->removePage(outer_);
    } else {
        outer_->hide();
        outer_->deleteLater();
    }
}

QWidget* QtShevForm::control(std::string_view name) const {
    QWidget* w = form_ ? form_->find(name) : nullptr;
    // Error 424 when the form is gone or no control has that name.
    if (!w) throw plat::NumberedError(424, "Object required: " + std::string(name));
    return w;
}

std::string QtShevForm::text(std::string_view c) const {
    QWidget* w = control(c);
    if (auto* m = qobject_cast<zrvMask*>(w)) return m->Text();
    if (auto* t = qobject_cast<zrvText*>(w)) return t->text();
    if (auto* m = qobject_cast<plat::ui::MaskedEdit*>(w)) return m->text8();
    if (auto* b = qobject_cast<QComboBox*>(w)) return b->currentText().toStdString();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
    // Error 438 for any other kind of control, such as a check box.
    throw plat::NumberedError(438, "Object doesn't support this property or method: " + std::string(c));
}

void QtShevForm::setText(std::string_view c, const std::string& t) {
    QWidget* w = control(c);
    if (auto* m = qobject_cast<zrvMask*>(w)) return m->setText(t);
    if (auto* x = qobject_cast<zrvText*>(w)) return x->setText(t);
    if (auto* m = qobject_cast<plat::ui::MaskedEdit*>(w)) return m->setText8(t);
    if (auto* b = qobject_cast<QComboBox*>(w)) return b->setCurrentText(QString::fromStdString(t));
    if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(QString::fromStdString(t));
        // The label's text size is fitted to its place again after every change.
        return plat::ui::fitLabel(l);
    }
    throw plat::NumberedError(438, "Object doesn't support this property or method: " + std::string(c));
}

void QtShevForm::setEnabled(std::string_view c, bool enabled) {
    QWidget* w = control(c);
    if (auto* m = qobject_cast<zrvMask*>(w)) return m->setEnabled(enabled);
    if (auto* t = qobject_cast<zrvText*>(w)) return t->setEnabled(enabled);
    w->setEnabled(enabled);
}

void QtShevForm::setFocus(std::string_view c) {
    QWidget* w = control(c);
    // A disabled control is left without focus, silently.
    if (w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// The check of a box left that still waits, then of the box with the
// keyboard, as before any action of the window.
bool QtShevForm::runFocusedCheck() { return !form_ || plat::ui::valuesStand(form_->window()); }

void QtShevForm::show() {
    if (!outer_) return;
    // Only the first show goes through the host's showPage; later shows, or a view without a host,
    // just show the area.
    if (host_ && !shown_) {
        host_->showPage(outer_);
    } else {
        outer_->show();
    }
    // As the form opens, the first field of its tab order has the focus
    // (unless the page's rules put it elsewhere).
    if (!shown_ && form_) {
        QWidget* fw = QApplication::focusWidget();
        if (!fw || !form_->isAncestorOf(fw)) form_->focusFirst();
    }
    shown_ = true;
}

ShevForm* buildShevForm(ShevPage& page) {
    auto* f = new ShevForm(page, "");
    // Pages 1 to 3 get the builders of FrmS2 to FrmS4; any other number gives an empty form, which
    // is still finished.
    switch (page.pageNo()) {
    case 1: buildFrmS2(*f); break;
    case 2: buildFrmS3(*f); break;
    case 3: buildFrmS4(*f); break;
    default: break;
    }
    f->finish();
    return f;
}

std::unique_ptr<lib::PageForm> makeShevForm(ShevPage& page, plat::ui::MdiWindow* host) {
    return std::make_unique<QtShevForm>(buildShevForm(page), host);
}

void installShevForms(plat::ui::MdiWindow& host) {
    // The factory holds the window through a QPointer, so once the window is gone views get a null
    // host and show as windows of their own.
    QPointer<plat::ui::MdiWindow> h(&host);
    setShevFormFactory([h](ShevPage& page) { return makeShevForm(page, h.data()); });
}

}  // namespace betterment
