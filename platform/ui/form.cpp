#include "platform/ui/form.h"
#include "platform/sys/errors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QFontMetricsF>
#include <cmath>
#include <QImage>
#include <algorithm>

#include "platform/print/rtl_text.h"
#include "platform/ui/box_focus.h"

#include "platform/sys/messages.h"
#include "platform/value/value.h"

namespace plat::ui {

// ---- rule ------------------------------------------------------------------------

RuleLine::RuleLine(QPoint from, QPoint to, QColor colour, int width, QWidget* parent)
    : QWidget(parent), from_(from), to_(to), colour_(colour), width_(std::max(1, width)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    const int pad = width_;
    QRect r = QRect(from_, to_).normalized().adjusted(-pad, -pad, pad, pad);
    setGeometry(r);
}

void RuleLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(colour_, width_, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from_ - pos(), to_ - pos());
}

// ---- label -----------------------------------------------------------------------

// The rectangle a label lays its text out in: its contents less its margin,
// and less the indent of a framed label on the sides it is aligned to.
QRect labelTextRect(const QLabel* l) {
    QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const Qt::Alignment align = QStyle::visualAlignment(Qt::RightToLeft, l->alignment());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth()) indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
    if (indent > 0) {
        if (align & Qt::AlignLeft) r.setLeft(r.left() + indent);
        if (align & Qt::AlignRight) r.setRight(r.right() - indent);
        if (align & Qt::AlignTop) r.setTop(r.top() + indent);
        if (align & Qt::AlignBottom) r.setBottom(r.bottom() - indent);
    }
    return r;
}

namespace {

// The text flags and the text a label draws in its rectangle, in a font.
int textFlags(const QLabel* l) {
    const Qt::Alignment align = QStyle::visualAlignment(Qt::RightToLeft, l->alignment());
    return plat::print::rtlTextFlags(static_cast<int>(align) | (l->wordWrap() ? static_cast<int>(Qt::TextWordWrap) : 0));
}
QString drawnText(const QLabel* l, const QFont& f, const QRect& r) {
    return l->wordWrap() ? plat::print::wrappedText(l->text(), f, r.height()) : l->text();
}

}  // namespace

void Label::paintEvent(QPaintEvent* e) {
    const QString t = text();
    const bool plainText = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(t));
    const bool shortcut = buddy() && t.contains(QLatin1Char('&'));
    if (layoutDirection() != Qt::RightToLeft || t.isEmpty() || !plainText || shortcut ||
        focusPolicy() != Qt::NoFocus ||
        (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) ||
        testAttribute(Qt::WA_StyleSheet)) {
        QLabel::paintEvent(e);
        return;
    }
    // As the label lays out plain text, with the base direction of the window
    // instead of the one its first strong letter suggests.
    QPainter p(this);
    drawFrame(&p);
    const QRect r = labelTextRect(this);
    style()->drawItemText(&p, r, textFlags(this), palette(), isEnabled(), drawnText(this, font(), r), foregroundRole());
}

// ---- fitting -----------------------------------------------------------------------

namespace {

constexpr const char* kDesignPoints = kDesignPointsProperty;
constexpr const char* kTextInset = "plat_text_inset";  // left, top, right, bottom as a QRect's

bool isEditBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// A pixel covered less than this (of 255) is no ink the eye sees.
constexpr int kInk = 64;

// Whether a label's text, drawn as the label draws it (wrapped, right to left,
// aligned) in the font, puts all its ink inside the label's text rectangle.
// Measured on the drawn pixels rather than the advances: a right-aligned
// Hebrew line's advances end a pixel past its room while its letters end
// inside.
bool textFits(const QLabel* l, const QFont& f) {
    const QRect room = labelTextRect(l);
    if (room.width() <= 0 || room.height() <= 0) return false;
    constexpr int pad = 48;  // room for the ink of a text that does not fit
    QImage img(room.width() + 2 * pad, room.height() + 2 * pad, QImage::Format_Alpha8);
    img.setDotsPerMeterX(qRound(l->logicalDpiX() / 0.0254));
    img.setDotsPerMeterY(qRound(l->logicalDpiY() / 0.0254));
    img.fill(0);
    {
        QPainter p(&img);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(QPoint(pad, pad), room.size()), textFlags(l) | Qt::TextDontClip, drawnText(l, f, room));
    }
    const QRect inside(QPoint(pad, pad), room.size());
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        const bool within = y >= inside.top() && y <= inside.bottom();
        for (int x = 0; x < img.width(); ++x)
            if (line[x] > kInk && !(within && x >= inside.left() && x <= inside.right())) return false;
    }
    return true;
}

// A caption at its design size when it fits there; else at the largest size,
// a step at a time below it, at which it fits (or at the smallest). The
// design size is kept on the caption once it has been made smaller.
template <class Fits>
void fitCaption(QWidget* w, const Fits& fits) {
    QFont f = w->font();
    QVariant design = w->property(kDesignPoints);
    if (!design.isValid()) {
        if (fits(f)) return;
        design = f.pointSizeF();
        w->setProperty(kDesignPoints, design);
    }
    f = largestFitting(f, design.toDouble(), fits);
    if (f != w->font()) w->setFont(f);
}

// Where a label's text stands in its parent, as aligned in its place: as wide
// as its longest line, as high as its letters (without their descent).
QRect textSpan(const QLabel* l) {
    const QRect room = labelTextRect(l).translated(l->pos());
    int width = 0;
    const QStringList lines = l->text().split(QLatin1Char('\n'));
    for (const QString& line : lines) width = std::max(width, l->fontMetrics().horizontalAdvance(line));
    width = std::min(width, room.width());
    const Qt::Alignment align = QStyle::visualAlignment(Qt::RightToLeft, l->alignment());
    const int height = std::min(room.height(), l->fontMetrics().ascent() * static_cast<int>(lines.size()));
    QRect r(0, room.top(), width, height);
    if (align & Qt::AlignVCenter) r.moveTop(room.top() + (room.height() - height) / 2);
    if (align & Qt::AlignBottom) r.moveBottom(room.bottom());
    if (align & Qt::AlignLeft)
        r.moveLeft(room.left());
    else if (align & Qt::AlignHCenter)
        r.moveLeft(room.left() + (room.width() - width) / 2);
    else
        r.moveRight(room.right());
    return r;
}

constexpr int kClear = 3;  // pixels between a text and an edit box

// The part of a label's place clear of the edit boxes and the texts of
// other labels beside it, as margins of its place.
QMargins clearMargins(const QLabel* l) {
    // The part of its place clear of the edit boxes beside it.
    QMargins clear;
    if (QWidget* parent = l->parentWidget()) {
        const QRect place = l->geometry();
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!isEditBox(w) || !w->isVisibleTo(parent)) continue;
            const QRect box = w->geometry();
            const int beside = std::min(place.bottom(), box.bottom()) - std::max(place.top(), box.top());
            if (beside < 4 || !place.adjusted(-kClear, 0, kClear, 0).intersects(box) || box.contains(place)) continue;
            if (box.center().x() < place.center().x())
                clear.setLeft(std::max(clear.left(), box.right() + 1 + kClear - place.left()));
            else
                clear.setRight(std::max(clear.right(), place.right() + 1 + kClear - box.left()));
        }
    }
    // Two labels whose places run into each other share the stretch they
    // both cover: each keeps its text to its own half of it.
    if (QWidget* parent = l->parentWidget()) {
        const QRect place = l->geometry();
        for (QLabel* other : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (other == l || !other->isVisibleTo(parent) || other->text().trimmed().isEmpty()) continue;
            const QRect them = other->geometry();
            const int beside = std::min(place.bottom(), them.bottom()) - std::max(place.top(), them.top());
            // A figure set within a caption's stretch (between its brackets) is placed there on purpose.
            const bool within = (them.left() >= place.left() && them.right() <= place.right()) ||
                                (place.left() >= them.left() && place.right() <= them.right());
            if (beside < 4 || !place.intersects(them) || within) continue;
            if (!textSpan(l).intersects(textSpan(other))) continue;  // their texts stand apart as they are
            const int shared = std::min(place.right(), them.right()) - std::max(place.left(), them.left()) + 1;
            if (them.center().x() < place.center().x())
                clear.setLeft(std::max(clear.left(), shared - shared / 2));
            else
                clear.setRight(std::max(clear.right(), shared / 2));
        }
    }
    if (clear.left() + clear.right() >= l->width()) clear = {};
    return clear;
}

// The inset a label keeps its text at (setTextInset), none by default.
QMargins textInset(const QLabel* l) {
    const QVariant v = l->property(kTextInset);
    if (!v.isValid()) return {};
    const QRect r = v.toRect();
    return {r.left(), r.top(), r.right(), r.bottom()};
}

}  // namespace

void fitLabel(QLabel* l) {
    // A bordered label (a total) draws its frame around its contents: its
    // margins are the frame's and stay so, whatever text it shows; its text
    // is fitted inside the frame.
    if (l->frameWidth() == 0) {
        const QMargins clear = clearMargins(l), inset = textInset(l);
        const QMargins m(std::max(clear.left(), inset.left()), std::max(clear.top(), inset.top()),
                         std::max(clear.right(), inset.right()), std::max(clear.bottom(), inset.bottom()));
        if (l->contentsMargins() != m) l->setContentsMargins(m);
    }

    fitCaption(l, [l](const QFont& f) { return textFits(l, f); });
}

namespace {

// A check box or option button whose caption is wider than the room beside
// its mark: the caption made smaller until it fits.
void fitButton(QAbstractButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    const QRect room =
        b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b);
    const auto fits = [&](const QFont& f) {
        const QRect need = QFontMetrics(f).boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft, b->text());
        return need.width() <= room.width() && need.height() <= b->height();
    };
    fitCaption(b, fits);
}

}  // namespace

int boxTextRoom(const QLineEdit* box) {
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->contentsRect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (box->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    const QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).marginsRemoved(box->textMargins());
    // A line edit keeps two pixels blank on each side.
    constexpr int kLineEditMargin = 2;
    return r.width() - 2 * kLineEditMargin;
}

bool boxTextFits(const QLineEdit* box, const QFont& f, const QString& text, bool fromFirstPlace) {
    const QFontMetrics fm(f);
    const int bearings =
        fromFirstPlace ? 0 : std::max(0, -fm.minLeftBearing()) + std::max(0, -fm.minRightBearing());
    // The cursor takes a pixel, and one more is kept beside it.
    constexpr int kCursor = 2;
    return fm.horizontalAdvance(text) + bearings + kCursor <= boxTextRoom(box);
}

void fitBoxText(QLineEdit* box) {
    const QString text = box->displayText();
    const bool fromFirstPlace = !box->inputMask().isEmpty();
    fitCaption(box, [&](const QFont& f) { return boxTextFits(box, f, text, fromFirstPlace); });
}

void fitLabels(QWidget* form) {
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->isVisibleTo(form) && !l->text().isEmpty() && l->pixmap().isNull() && l->textFormat() != Qt::RichText)
            fitLabel(l);
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
        if ((qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) && b->isVisibleTo(form) && !b->text().isEmpty())
            fitButton(b);
}

void setTextInset(QLabel* label, QMargins inset) {
    label->setProperty(kTextInset, QRect(QPoint(inset.left(), inset.top()), QPoint(inset.right(), inset.bottom())));
    if (label->frameWidth() == 0) label->setContentsMargins(inset);
}

double designPoints(const QWidget* caption) {
    const QVariant design = caption->property(kDesignPoints);
    return design.isValid() ? design.toDouble() : caption->font().pointSizeF();
}

void setDesignFont(QWidget* caption, const QFont& font) {
    caption->setProperty(kDesignPoints, QVariant());
    caption->setFont(font);
}

// ---- placing -----------------------------------------------------------------------

FormBase::FormBase(int widthTwips, int heightTwips, QWidget* parent, Placement placement)
    : QWidget(parent), design_(px(widthTwips), px(heightTwips)), placement_(placement) {
    setLayoutDirection(Qt::RightToLeft);
    setFocusPolicy(Qt::ClickFocus);  // not a stop of its own tab order
    resize(design_);
}

FormBase::~FormBase() {
    // The boxes going with the form draw nothing as the keyboard leaves them.
    for (QLineEdit* box : findChildren<QLineEdit*>()) stopFollowing(box);
}

void FormBase::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    fitLabels(this);
    // Every form of the family: the first control of the tab order that can take
    // the focus has it when the form shows, unless one was chosen already.
    QWidget* fw = focusWidget();
    if (fw && fw != this && isAncestorOf(fw)) return;
    if (QWidget* w = firstTabStop()) w->setFocus(Qt::OtherFocusReason);
}

QWidget* FormBase::firstTabStop() const {
    for (QWidget* w : tabOrder())
        if (isTabStop(w)) return w;
    return nullptr;
}

QRect FormBase::place(int left, int top, int width, int height, const QWidget* container) const {
    int x = left;
    if (placement_ == Placement::Mirrored) {
        int outer = container ? twips(container->width()) : twips(design_.width());
        x = outer - left - width;
    }
    return QRect(px(x), px(top), px(width), px(height));
}

namespace {

Qt::Alignment qalign(Align a) {
    switch (a) {
    case Align::Left: return Qt::AlignLeft | Qt::AlignAbsolute;
    case Align::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    case Align::Centre: return Qt::AlignHCenter;
    case Align::Default: break;
    }
    return Qt::AlignLeading;
}

void applyLook(QWidget* w, const Look& look, QPalette::ColorRole foreRole) {
    if (look.bold || look.underline || look.points > 0 || !look.font.empty()) {
        QFont f = w->font();
        if (!look.font.empty()) f.setFamilies({QString::fromUtf8(look.font.data(), static_cast<qsizetype>(look.font.size()))});
        if (look.points > 0) f.setPointSizeF(look.points);
        f.setBold(look.bold);
        f.setUnderline(look.underline);
        w->setFont(f);
    }
    if (look.back == kWindowBackground) {
        w->setBackgroundRole(QPalette::Base);
        w->setAutoFillBackground(true);
    }
    if (look.fore != kDefault || (look.back != kDefault && look.back != kWindowBackground)) {
        QPalette pal = w->palette();
        if (look.fore != kDefault) pal.setColor(foreRole, qcolour(look.fore));
        if (look.back != kDefault && look.back != kWindowBackground) {
            pal.setColor(QPalette::Window, qcolour(look.back));
            pal.setColor(QPalette::Base, qcolour(look.back));
            w->setAutoFillBackground(true);
        }
        w->setPalette(pal);
    }
}

QString qtext(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

QWidget* FormBase::add(const ControlSpec& row) {
    QWidget* parent = this;
    if (!row.container.empty()) parent = frame(row.container);
    const QString caption = qtext(row.caption);
    QWidget* w = nullptr;

    switch (row.kind) {
    case Ctl::Label: {
        auto* l = new Label(caption, parent);
        l->setWordWrap(true);
        l->setAlignment(qalign(row.look.align) | Qt::AlignTop);
        if (row.look.border) {
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l->setLineWidth(1);
        }
        applyLook(l, row.look, QPalette::WindowText);
        w = l;
        break;
    }
    case Ctl::Amount:
    case Ctl::Count:
    case Ctl::Rate:
    case Ctl::Date:
    case Ctl::Masked: {
        auto kind = row.kind == Ctl::Amount ? MaskedEdit::Kind::Amount
                    : row.kind == Ctl::Count ? MaskedEdit::Kind::Count
                    : row.kind == Ctl::Rate  ? MaskedEdit::Kind::Rate
                    : row.kind == Ctl::Date  ? MaskedEdit::Kind::Date
                                              : MaskedEdit::Kind::Plain;
        auto* e = new MaskedEdit(kind, parent);
        applyLook(e, row.look, QPalette::Text);
        w = e;
        break;
    }
    case Ctl::Text: {
        auto* e = new QLineEdit(caption, parent);
        if (row.look.align != Align::Default) e->setAlignment(qalign(row.look.align) | Qt::AlignVCenter);
        applyLook(e, row.look, QPalette::Text);
        w = e;
        break;
    }
    case Ctl::Check: {
        auto* c = new QCheckBox(caption, parent);
        applyLook(c, row.look, QPalette::WindowText);
        w = c;
        break;
    }
    case Ctl::Combo: {
        auto* c = new QComboBox(parent);
        applyLook(c, row.look, QPalette::Text);
        w = c;
        break;
    }
    case Ctl::Option: {
        auto* o = new QRadioButton(caption, parent);
        applyLook(o, row.look, QPalette::WindowText);
        w = o;
        break;
    }
    case Ctl::Frame: {
        auto* g = new QGroupBox(caption, parent);
        applyLook(g, row.look, QPalette::WindowText);
        w = g;
        break;
    }
    case Ctl::Button: {
        auto* b = new QPushButton(caption, parent);
        b->setAutoDefault(false);
        applyLook(b, row.look, QPalette::ButtonText);
        w = b;
        break;
    }
    case Ctl::Line: {
        QRect r = place(row.left, row.top, row.width, row.height, parent == this ? nullptr : parent);
        // A mirrored rule keeps its ends; only its box is reflected.
        QPoint from(r.left(), r.top()), to(r.left() + r.width(), r.top() + r.height());
        QColor c = row.look.fore != kDefault ? qcolour(row.look.fore) : palette().color(QPalette::WindowText);
        w = new RuleLine(from, to, c, row.look.lineWidth, parent);
        break;
    }
    }

    if (row.kind != Ctl::Line)
        w->setGeometry(place(row.left, row.top, row.width, row.height, parent == this ? nullptr : parent));
    const std::string name(row.name);
    w->setObjectName(QString::fromStdString(name));
    if (!name.empty()) byName_[name] = w;
    order_.push_back(w);
    watch(w);
    return w;
}

void FormBase::build(std::span<const ControlSpec> table) {
    for (const auto& row : table) add(row);
}

void FormBase::addControl(std::string_view name, QWidget* w, int left, int top, int width, int height,
                          std::string_view container) {
    QWidget* parent = container.empty() ? static_cast<QWidget*>(this) : frame(container);
    w->setParent(parent);
    w->setGeometry(place(left, top, width, height, parent == this ? nullptr : parent));
    w->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    byName_[std::string(name)] = w;
    order_.push_back(w);
    watch(w);
}

void FormBase::watch(QWidget* w) {
    w->installEventFilter(this);
    for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(this);
    // Every text box of a form shows its text from its start while not typed
    // in, and is entered by the family's rule.
    QList<QLineEdit*> boxes = w->findChildren<QLineEdit*>();
    if (auto* box = qobject_cast<QLineEdit*>(w)) boxes.push_back(box);
    for (QLineEdit* box : boxes) {
        showTextFromStart(box);
        followEntering(
            box, [this, box](Qt::FocusReason how) { boxEntered(box, how); }, [this, box] { boxLeft(box); });
    }
}

void FormBase::boxEntered(QLineEdit* box, Qt::FocusReason how) {
    if (how == Qt::MouseFocusReason) return;
    // A refused value is selected whole, in a masked box too: the first key
    // typed replaces it.
    if (box->inputMask().isEmpty() || enteringAfterRefusal(box)) return selectWhenSettled(box);
    QTimer::singleShot(0, box, [box] {
        if (!typingIn(box)) return;
        box->deselect();
        box->setCursorPosition(0);
    });
}

// ---- lookup --------------------------------------------------------------------------

QWidget* FormBase::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

QWidget* FormBase::control(std::string_view name) const {
    if (QWidget* w = find(name)) return w;
    throw plat::NumberedError(424, "Object required: " + std::string(name));
}

template <class T>
T* FormBase::typed(std::string_view name, const char* kind) const {
    QWidget* w = control(name);
    if (auto* t = qobject_cast<T*>(w)) return t;
    throw plat::NumberedError(13, "Type mismatch: " + std::string(name) + " is not a " + kind);
}

QLabel* FormBase::label(std::string_view n) const { return typed<QLabel>(n, "label"); }
MaskedEdit* FormBase::edit(std::string_view n) const { return typed<MaskedEdit>(n, "masked edit box"); }
QLineEdit* FormBase::textBox(std::string_view n) const { return typed<QLineEdit>(n, "text box"); }
QCheckBox* FormBase::checkBox(std::string_view n) const { return typed<QCheckBox>(n, "check box"); }
QComboBox* FormBase::combo(std::string_view n) const { return typed<QComboBox>(n, "combo box"); }
QRadioButton* FormBase::option(std::string_view n) const { return typed<QRadioButton>(n, "option button"); }
QGroupBox* FormBase::frame(std::string_view n) const { return typed<QGroupBox>(n, "frame"); }
QPushButton* FormBase::button(std::string_view n) const { return typed<QPushButton>(n, "command button"); }
RuleLine* FormBase::line(std::string_view n) const {
    QWidget* w = control(n);
    if (auto* l = dynamic_cast<RuleLine*>(w)) return l;
    throw plat::NumberedError(13, "Type mismatch: " + std::string(n) + " is not a line");
}

std::string FormBase::nameOf(const QWidget* w) const {
    for (const auto& [name, c] : byName_)
        if (c == w) return name;
    return {};
}

QWidget* FormBase::controlOf(QObject* o) const {
    for (QObject* p = o; p && p != this; p = p->parent()) {
        auto* w = qobject_cast<QWidget*>(p);
        if (w && std::find(order_.begin(), order_.end(), w) != order_.end()) return w;
    }
    return nullptr;
}

QWidget* FormBase::keyboardControl() const {
    if (QWidget* c = controlOf(QApplication::focusWidget())) return c;
    return controlOf(focusWidget());
}

// ---- tab order -----------------------------------------------------------------------

void FormBase::setTabOrder(const std::vector<std::string_view>& names) {
    tab_.clear();
    for (auto n : names) tab_.push_back(control(n));
    for (QWidget* w : order_)
        if (std::find(tab_.begin(), tab_.end(), w) == tab_.end()) tab_.push_back(w);
    QWidget* prev = nullptr;
    for (QWidget* w : tab_) {
        if (w->focusPolicy() & Qt::TabFocus) {
            if (prev) QWidget::setTabOrder(prev, w);
            prev = w;
        }
    }
}

std::vector<QWidget*> FormBase::tabOrder() const {
    const auto& all = tab_.empty() ? order_ : tab_;
    std::vector<QWidget*> out;
    for (QWidget* w : all)
        if (w->focusPolicy() & Qt::TabFocus) out.push_back(w);
    return out;
}

bool FormBase::isTabStop(QWidget* w) const {
    if (!w->isVisibleTo(const_cast<FormBase*>(this)) || !w->isEnabled()) return false;
    if (!(w->focusPolicy() & Qt::TabFocus)) return false;
    if (auto* r = qobject_cast<QRadioButton*>(w); r && r->autoExclusive() && !r->isChecked()) {
        // Only the chosen option of a group is a stop; none chosen: the first of the group.
        for (QRadioButton* s : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (s->isChecked() && s->autoExclusive()) return false;
        for (QWidget* o : tabOrder())
            if (auto* s = qobject_cast<QRadioButton*>(o); s && s->parentWidget() == r->parentWidget())
                return s == r;
    }
    return true;
}

void FormBase::focusNext(bool forward) {
    auto stops = tabOrder();
    if (stops.empty()) return;
    QWidget* current = keyboardControl();
    const auto n = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t at = -1;
    if (auto it = std::find(stops.begin(), stops.end(), current); it != stops.end()) at = it - stops.begin();
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        std::ptrdiff_t i = at < 0 ? (forward ? step - 1 : n - step) : ((at + (forward ? step : -step)) % n + n) % n;
        QWidget* w = stops[static_cast<std::size_t>(i)];
        if (isTabStop(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// ---- keys ----------------------------------------------------------------------------

int FormBase::keyCode(int k) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 48 + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int FormBase::shiftMask(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

void FormBase::postKeyDown(int qtKey, Qt::KeyboardModifiers m) {
    if (!keyDown_) return;
    const int code = keyCode(qtKey);
    if (code == 0) return;
    const int shift = shiftMask(m);
    // After the key event is done, and outside this form's own events: the
    // handler may take the form down.
    QPointer<FormBase> self(this);
    QMetaObject::invokeMethod(
        qApp,
        [self, code, shift] {
            if (!self || !self->keyDown_) return;
            KeyHandler h = self->keyDown_;  // the form and its handler may go
            h(code, shift);
        },
        Qt::QueuedConnection);
}

void FormBase::keyPressEvent(QKeyEvent* e) {
    // Reached when no control has the focus, or a control passed the key on;
    // a key from a control was already handed over by the filter.
    if (controlOf(QApplication::focusWidget())) {
        e->ignore();
        return;
    }
    postKeyDown(e->key(), e->modifiers());
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: focusNext(true); return;
    case Qt::Key_Backtab: focusNext(false); return;
    default: QWidget::keyPressEvent(e);
    }
}

bool FormBase::eventFilter(QObject* watched, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // A key of an open list is the list's own.
        if (!controlOf(watched) || inOpenList(watched)) break;
        postKeyDown(k->key(), k->modifiers());
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* b = qobject_cast<QPushButton*>(watched)) {
                b->click();
                return true;
            }
            focusNext(true);
            return true;
        case Qt::Key_Tab:
            if (k->modifiers() & Qt::ControlModifier) break;
            focusNext(true);
            return true;
        case Qt::Key_Backtab:
            if (k->modifiers() & Qt::ControlModifier) break;
            focusNext(false);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return true;
        default: break;
        }
        break;
    }
    case QEvent::FocusOut: {
        auto* f = static_cast<QFocusEvent*>(e);
        QWidget* c = controlOf(watched);
        if (!c || !checks_.count(c) || suspended_ || checking_ || restoring_) break;
        if (f->reason() == Qt::PopupFocusReason || f->reason() == Qt::ActiveWindowFocusReason ||
            f->reason() == Qt::MenuBarFocusReason)
            break;
        // Checked once the focus has settled on the next control.
        QPointer<QWidget> box(c);
        QPointer<FormBase> self(this);
        checkOnLeaving(c, [self, box] {
            if (!self || !box || self->suspended_ || self->checking_ || !self->isVisible()) return true;
            return self->checkOrGoBack(box);
        });
        break;
    }
    case QEvent::LayoutRequest:
        // A label of a frame took a new text.
        if (qobject_cast<QGroupBox*>(watched)) fitLabels(this);
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, e);
}

bool FormBase::event(QEvent* e) {
    // A label took a new text (a page's total, a caption the page changes).
    if (e->type() == QEvent::LayoutRequest && isVisible()) fitLabels(this);
    return QWidget::event(e);
}

// ---- checks --------------------------------------------------------------------------

void FormBase::setCheck(std::string_view name, Check check) { setCheck(control(name), std::move(check)); }

void FormBase::setCheck(QWidget* c, Check check) {
    const bool checked = static_cast<bool>(check);
    if (checked)
        checks_[c] = std::move(check);
    else
        checks_.erase(c);
    // Before an action of the window the box with the keyboard is checked as
    // it is on leaving it.
    if (!checked) return checkBeforeActions(c, {});
    QPointer<FormBase> self(this);
    QPointer<QWidget> box(c);
    checkBeforeActions(c, [self, box] {
        if (!self || !box || self->suspended_ || self->checking_ || self->restoring_ || !self->isVisible()) return true;
        return self->checkOrGoBack(box);
    });
}

bool FormBase::runCheck(QWidget* c) {
    auto it = checks_.find(c);
    if (it == checks_.end()) return true;
    Check check = it->second;  // the check may replace itself
    checking_ = true;
    bool ok = false;
    try {
        ok = check();
    } catch (const plat::NumberedError& err) {
        plat::sys::show(std::to_string(err.number()) + ": " + plat::sys::describe(err), {}, plat::sys::Icon::Critical);
    } catch (const std::exception& err) {
        plat::sys::show(err.what(), {}, plat::sys::Icon::Critical);
    }
    checking_ = false;
    return ok;
}

bool FormBase::checkOrGoBack(QWidget* c) {
    // The check's message may take the form or the control away.
    const QPointer<FormBase> self(this);
    const QPointer<QWidget> box(c);
    if (runCheck(c)) return true;
    if (self && box) {
        restoring_ = true;
        box->setFocus(Qt::OtherFocusReason);
        restoring_ = false;
    }
    return false;
}

bool FormBase::checkFocused() {
    if (checking_) return true;
    QWidget* c = keyboardControl();
    if (!c || !checks_.count(c)) return true;
    return plat::ui::checkBox(c, [this, c] { return checkOrGoBack(c); });
}

}  // namespace plat::ui
