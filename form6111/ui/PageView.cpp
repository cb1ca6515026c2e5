#include "form6111/ui/PageView.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <cmath>
#include <utility>
#include <vector>

#include "form6111/core/PageImage.h"
#include "form6111/core/cRes.h"
#include "form6111/core/mdlFemtar.h"
#include "platform/print/rtl_text.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/ui.h"

namespace form6111 {

using plat::ui::qs;
using plat::ui::ss;

namespace {

QString sheet(const char* back, const char* fore) {
    return QString("QLineEdit { border: none; background: %1; color: %2; } QLineEdit:disabled { background: #f4f4f4; color: #606060; }")
        .arg(back, fore);
}

QRect pixels(const Rect& r) {
    using plat::ui::px;
    return QRect(px(r.left), px(r.top), std::max(1, px(r.width)), std::max(1, px(r.height)));
}

// No drawn text is made smaller than this by fitting.
constexpr double kSmallestPoints = 5.0;

Qt::Alignment alignOf(int a) {
    switch (a) {
    case 1: return Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    case 2: return Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter;
    default: return Qt::AlignHCenter | Qt::AlignVCenter;
    }
}

// A subtotal or total: a figure, laid out left to right in whatever the
// label is painted on (the window's right-to-left texts, a picture of the
// page), so that a minus stands before the digits as in the boxes above it.
class FigureLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setLayoutDirection(Qt::LeftToRight);
        drawFrame(&p);
        const int flags = int(QStyle::visualAlignment(Qt::LeftToRight, alignment())) | Qt::TextForceLeftToRight;
        style()->drawItemText(&p, plat::ui::labelTextRect(this), flags, palette(), isEnabled(), text(), foregroundRole());
    }
};

// The frames of the page's boxes and labels, drawn over the controls laid in
// them: a box covers the pixels its neighbour's frame runs on wherever the
// places of two boxes meet at a size, so the frames are drawn last, on top
// (and only here). The mouse goes through to the box under it.
class FrameLines : public QWidget {
public:
    FrameLines(int page, QWidget* parent) : QWidget(parent), page_(page) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    // The page at scale `s`: its frames' lines, each one pixel just outside
    // the place of its box, taken once for the scale.
    void setScale(double s) {
        lines_.clear();
        for (const auto& it : pageImage(page_, s))
            if (it.kind == DrawItem::Frame) lines_.push_back({pixels(it.rect).adjusted(-1, -1, 0, 0), it.colour});
        setGeometry(parentWidget()->rect());
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (const auto& [rect, colour] : lines_) {
            p.setPen(QColor::fromRgb(colour));
            p.drawRect(rect);
        }
    }

private:
    int page_;
    std::vector<std::pair<QRect, QRgb>> lines_;
};

// Whether a box is drawn in the focus colours.
constexpr const char* kFocusLook = "form6111_focus_look";

}  // namespace

void PageView::MarkFocused(QLineEdit* box) {
    drawEntered(box);
    plat::ui::selectWhenSettled(box);
}
void PageView::drawEntered(QLineEdit* box) {
    box->setStyleSheet(sheet("#c0c0ff", "#800000"));
    box->setProperty(kFocusLook, true);
}
void PageView::MarkNormal(QLineEdit* box) {
    box->setStyleSheet(sheet("#ffffff", "#0000c0"));
    box->setProperty(kFocusLook, false);
}
void PageView::MarkError(QLineEdit* box) {
    box->setStyleSheet(sheet("#ff0000", "#ffffff"));
    box->setProperty(kFocusLook, false);
}

PageView::PageView(Report& report, int n, QWidget* parent)
    : FormBase(kPageWidth, kPageHeight, parent), report_(report), page_(n) {
    const Page& pg = page(n);
    setObjectName(QString("Page%1").arg(n, 2, 10, QChar('0')));
    setLayoutDirection(pg.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    for (const auto& h : pg.header) {
        QLineEdit* b = newBox(h.name, h.rect, h.points, qs(h.font), h.bold);
        if (h.maxLength) b->setMaxLength(h.maxLength);
        b->setAlignment(alignOf(h.align == 0 ? 0 : h.align));
        b->setLayoutDirection(h.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        b->setProperty("numericKeys", h.numericKeys);
        if (h.rule != HeaderRule::Normal && h.rule != HeaderRule::KtovetEsek) showsFigure(b);
        headers_[b] = h.name;
        // A text box takes no more than prints whole in its place on the form.
        connect(b, &QLineEdit::textEdited, this, [this, b, &h](const QString& t) {
            const QString kept = h.maxLength > 0 ? t : printableEdit(b, h, qs(report_.text(h.name)), t);
            report_.setText(h.name, ss(kept));
            if (onChanged) onChanged();
        });
        setCheck(b, [this, name = h.name] { return leaveHeader(name); });
    }
    for (const auto& m : pg.marks) {
        for (size_t i = 0; i < m.options.size(); ++i) {
            auto* l = new QLabel(this);
            l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
            l->setStyleSheet("color: #0000c0; background: transparent;");
            l->setCursor(Qt::PointingHandCursor);
            l->setObjectName(qs(m.name + "(" + std::to_string(i) + ")"));
            place(l, {m.options[i].left, m.options[i].top, kMarkWidth, kMarkHeight}, 12, "Arial", true);
            l->installEventFilter(this);
            marks_[m.name].push_back(l);
        }
    }
    for (size_t g = 0; g < pg.groups.size(); ++g) {
        const Group& gr = pg.groups[g];
        for (size_t i = 0; i < gr.boxes.size(); ++i) {
            QLineEdit* b = newBox(gr.name + "(" + std::to_string(i) + ")", boxRect(gr, i),
                                  gr.points, "Arial", false);
            b->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
            b->setLayoutDirection(Qt::LeftToRight);
            b->setProperty("numericKeys", true);
            b->setProperty("code", qs(gr.boxes[i].code));
            showsFigure(b);
            const BoxRef ref{n, int(g), int(i)};
            amounts_[b] = ref;
            byCode_.emplace(gr.boxes[i].code, b);
            connect(b, &QLineEdit::textEdited, this, [this, ref](const QString& t) { edited(ref, t); });
            setCheck(b, [this, ref] { return leaveAmount(ref); });
        }
        if (gr.label != LabelKind::None) {
            auto* l = new FigureLabel(this);
            l->setObjectName(qs(gr.labelName));
            l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
            l->setLayoutDirection(Qt::LeftToRight);
            l->setStyleSheet("color: #c00000; background: white;");
            l->setMargin(1);  // the figure keeps a blank pixel inside the frame drawn round it
            place(l, gr.labelRect, gr.points, "Arial", false);
            labels_[gr.labelName] = l;
        }
    }
    for (const auto& t : pg.totals) {
        auto* l = new FigureLabel(this);
        l->setObjectName(qs(t.name));
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        l->setLayoutDirection(Qt::LeftToRight);
        l->setStyleSheet("color: #c00000; background: white;");
        l->setMargin(1);
        place(l, t.rect, n == 5 ? 15 : 15.75, "Arial", false);
        labels_[t.name] = l;
    }
    auto plain = [this](const Rect& r, double pts, const QString& family, const std::string& name) {
        auto* l = new QLabel(this);
        l->setObjectName(qs(name));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet("color: #0000c0; background: transparent;");
        place(l, r, pts, family, false);
        return l;
    };
    if (pg.digits)
        for (int i = 0; i < 9; ++i) digits_.push_back(plain(digitRect(i), 18, "Miriam Fixed", "lblTik(" + std::to_string(i) + ")"));
    if (pg.names) {
        shem_ = plain(shemRect(), 12, "David", "lblShem");
        mesayea_ = plain(mesayeaRect(), 12, "David", "lblMesayea");
    }
    setKeyDownHandler([this](int code, int shift) {
        if (onKey) onKey(code, shift);
    });
    frames_ = new FrameLines(n, this);
    PositionControls(1);
    refresh();
}

void PageView::place(QWidget* w, const Rect& r, double points, const QString& family, bool bold) {
    placed_.push_back({w, r, points, family, bold});
}

// A box showing a figure shows every digit of it and its sign, drawn
// smaller where the figure is too wide for the box at its size.
void PageView::showsFigure(QLineEdit* b) {
    figures_.push_back(b);
    connect(b, &QLineEdit::textChanged, b, [b] { plat::ui::fitBoxText(b); });
}

QLineEdit* PageView::newBox(const std::string& name, const Rect& r, double points, const QString& family, bool bold) {
    auto* b = new QLineEdit(this);
    b->setFrame(false);
    MarkNormal(b);
    addControl(name, b, r.left, r.top, r.width, r.height);
    place(b, r, points, family, bold);
    b->installEventFilter(this);
    return b;
}

// Every control at its layout size times the scale of the display size; a
// label whose text then does not fit its place is made smaller by the forms'
// fitting, which starts again from the new size.
void PageView::PositionControls(double s) {
    scale_ = s;
    for (const auto& p : placed_) {
        QFont f(p.family);
        f.setBold(p.bold);
        f.setPointSizeF(std::max(1.0, designPoints(p.widget)));
        // A new display size gives the label a new size to start from.
        plat::ui::setDesignFont(p.widget, f);
        p.widget->setGeometry(pixels(cRes::placeAt(p.design, s)));
    }
    for (QLineEdit* b : figures_) plat::ui::fitBoxText(b);
    // A mark's "X" stands inside the box drawn at the right end of its place.
    for (auto& [name, ls] : marks_)
        for (QLabel* l : ls) l->setIndent(std::max(1, plat::ui::px(60 * s)));
    const QRect whole = pixels(pageRect(s));
    setFixedSize(whole.size());
    if (isVisible()) plat::ui::fitLabels(this);
    static_cast<FrameLines*>(frames_)->setScale(s);
    update();
}

double PageView::designPoints(const QWidget* w) const {
    for (const auto& p : placed_)
        if (p.widget == w) return std::round(p.points * scale_ * 10000) / 10000;
    return 0;
}

QRect PageView::textPlace(const DrawItem& it) { return pixels(it.rect); }

QFont PageView::textFont(const DrawItem& it) {
    QFont f("Arial");
    f.setBold(it.bold);
    f.setPointSizeF(std::max(1.0, it.points));
    const QString t = qs(it.text);
    const int room = textPlace(it).width();
    while (QFontMetricsF(f).horizontalAdvance(t) > room && f.pointSizeF() > kSmallestPoints)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    return f;
}

int PageView::textFlags(const DrawItem& it) {
    const int align = int(alignOf(it.align == 0 ? 1 : it.align == 1 ? 2 : 0));
    return it.rightToLeft ? plat::print::rtlTextFlags(align) : align | Qt::TextForceLeftToRight;
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    for (const auto& it : pageImage(page_, scale_)) {
        const QRect r = pixels(it.rect);
        p.setPen(QColor::fromRgb(it.colour));
        switch (it.kind) {
        case DrawItem::Frame: break;  // drawn over the boxes by the frames' layer
        case DrawItem::Rule: p.drawLine(r.topLeft(), QPoint(r.left() + plat::ui::px(it.rect.width), r.top())); break;
        case DrawItem::Text:
            p.setFont(textFont(it));
            p.drawText(r.adjusted(0, -4, 0, 4), textFlags(it), qs(it.text));
            break;
        }
    }
}

// ---- the report's state on the page ------------------------------------------------

void PageView::refresh() {
    refreshing_ = true;
    for (auto& [b, ref] : amounts_) {
        // The box entered shows its bare digits (not one the keyboard went
        // to while the box left is being checked).
        const std::string& held = report_.box(ref);
        const QString t = qs(b->property(kFocusLook).toBool() ? AmountEnterText(held) : held);
        if (b->text() != t) showText(b, t);
    }
    for (auto& [b, name] : headers_) {
        const QString t = qs(report_.text(name));
        if (b->text() != t) showText(b, t);
        b->setEnabled(report_.enabled(name));
    }
    for (auto& [name, ls] : marks_) {
        for (size_t i = 0; i < ls.size(); ++i) {
            const bool on = name == "lblMezoraf" ? report_.flag(int(i)) : report_.mark(name) == int(i);
            ls[i]->setText(on ? "X" : "");
        }
    }
    refreshing_ = false;
    refreshLabels();
}

// A box not being typed in shows its text from its start, however long (the
// family's boxes keep to it: see showTextFromStart).
void PageView::showText(QLineEdit* b, const QString& t) { b->setText(t); }

void PageView::refreshLabels() {
    for (auto& [name, l] : labels_) {
        const QString t = qs(report_.label(page_, name));
        if (l->text() != t) l->setText(t);
    }
    const PageState& s = report_.page(page_);
    if (!digits_.empty()) {
        const auto d = ShowDigits(s.tik);
        for (size_t i = 0; i < digits_.size(); ++i) digits_[i]->setText(qs(d[i]));
    }
    if (shem_) shem_->setText(qs(s.shem));
    if (mesayea_) mesayea_->setText(qs(s.mesayea));
}

QLineEdit* PageView::amountBox(const BoxRef& b) const {
    for (const auto& [box, ref] : amounts_)
        if (ref == b) return box;
    return nullptr;
}
QLineEdit* PageView::amountBox(const std::string& code) const {
    const auto it = byCode_.find(code);
    return it == byCode_.end() ? nullptr : it->second;
}
QLineEdit* PageView::headerBox(const std::string& name) const {
    for (const auto& [box, n] : headers_)
        if (n == name) return box;
    return nullptr;
}
QLabel* PageView::labelOf(const std::string& name) const {
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}
QLabel* PageView::mark(const std::string& group, int i) const {
    const auto it = marks_.find(group);
    return it == marks_.end() || i < 0 || size_t(i) >= it->second.size() ? nullptr : it->second[size_t(i)];
}

void PageView::markError(QLineEdit* box, const std::string& message) {
    plat::ui::refuse(box, [&] {
        MarkError(box);
        MsgBoxRTL(message, plat::sys::Icon::Warning);
    });
}

// ---- entering and leaving boxes ----------------------------------------------------------

// Leaving a box takes its value from the report, which holds what the user
// typed (every edit goes there at once) or what the report was given since
// (an opened report, a number filled in): the box's own text may be older.
bool PageView::leaveAmount(const BoxRef& ref) {
    QLineEdit* b = amountBox(ref);
    const LeaveResult r = report_.leaveAmount(ref);
    if (onChanged) onChanged();
    if (!r.accepted) {
        markError(b, r.message);
        return false;
    }
    if (plat::ui::typingIn(b)) {
        // Checked where the keyboard stays (before a save, a print, the
        // list): still entered, with the digits the user goes on typing in.
        const QString t = qs(AmountEnterText(report_.box(ref)));
        if (b->text() != t) showText(b, t);
        drawEntered(b);
        return true;
    }
    showText(b, qs(report_.box(ref)));
    MarkNormal(b);
    // The page's last box left forward turns to the next page; Shift+Tab
    // goes back to the box before it.
    if (r.lastField && leftHow_ != Qt::BacktabFocusReason && onLastField)
        QTimer::singleShot(0, this, [this] { if (onLastField) onLastField(); });
    return true;
}

// Typing stops at the box's limit; a paste or a drop may bring more. The
// amount it brings (its separators dropped) is taken when it fits, and is
// refused whole otherwise, with the box's message: never cut to fit.
void PageView::edited(const BoxRef& ref, const QString& text) {
    std::string t = ss(text);
    if (t.size() > size_t(kAmountEditLength)) {
        QLineEdit* b = amountBox(ref);
        const std::string bare = AmountEnterText(t);
        if (bare.size() > size_t(kAmountEditLength)) {
            const std::string& code = report_.page(ref.page).spec->groups.at(size_t(ref.group)).boxes.at(size_t(ref.index)).code;
            std::string message = AmountRefusal(t, code);
            if (message.empty()) message = AmountTooLong(code);
            b->setText(qs(AmountEnterText(report_.box(ref))));
            MsgBoxRTL(message, plat::sys::Icon::Warning);
            return;
        }
        t = bare;
        b->setText(qs(t));
    }
    report_.box(ref) = t;
}

QString PageView::printableEdit(QLineEdit* b, const HeaderBox& h, const QString& before, const QString& after) {
    if (printsWhole(h.name, ss(after))) return after;
    // What the edit put in: the text between what it kept of the start and of the end.
    qsizetype head = 0, tail = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    // Nothing added (a text stored longer than its place takes loses some of it): kept.
    if (head + tail >= after.size()) return after;
    const QString start = after.left(head), end = after.right(tail), typed = after.mid(head, after.size() - head - tail);
    // As much of it as prints whole, never half a letter.
    const auto with = [&](qsizetype n) {
        if (n > 0 && n < typed.size() && typed[n - 1].isHighSurrogate()) --n;
        return typed.left(n);
    };
    qsizetype fits = 0, over = typed.size();
    while (over - fits > 1) {
        const qsizetype mid = (fits + over) / 2;
        (printsWhole(h.name, ss(start + with(mid) + end)) ? fits : over) = mid;
    }
    const QString added = with(fits);
    const QString kept = start + added + end;
    b->setText(kept);
    b->setCursorPosition(static_cast<int>(head + added.size()));
    QToolTip::showText(b->mapToGlobal(QPoint(0, b->height())), qs(fullBoxMessage(h.title)), b);
    return kept;
}

std::string PageView::fullBoxMessage(const std::string& title) {
    return "התיבה \"" + title + "\" מלאה: טקסט ארוך יותר לא יודפס במלואו בתוך התיבה שבטופס";
}

bool PageView::leaveHeader(const std::string& name) {
    QLineEdit* b = headerBox(name);
    const HeaderLeave r = report_.leaveHeader(name);
    if (onChanged) onChanged();
    const QString t = qs(report_.text(name));
    // Checked where the keyboard stays: the caret stays where the user left it.
    if (!plat::ui::typingIn(b) || b->text() != t) showText(b, t);
    if (!r.accepted) {
        markError(b, r.message);
        return false;
    }
    if (plat::ui::typingIn(b))
        drawEntered(b);
    else
        MarkNormal(b);
    return true;
}

// A key that goes into the box or moves its caret; not the keys that move
// the keyboard or scroll the page, nor a modifier alone.
bool PageView::typedIn(const QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: break;
    }
    if (k->modifiers() & Qt::AltModifier) return false;
    const QString t = k->text();
    return !t.isEmpty() && t[0].isPrint();
}

void PageView::bringIntoView(QLineEdit* b) {
    if (!onShowBox) return;
    for (const auto& p : placed_)
        if (p.widget == b) onShowBox(p.design.top * scale_, p.design.height * scale_);
}

void PageView::enterBox(QLineEdit* b) {
    // A box that kept the focus colours while a message or another window
    // had the keyboard, and that the focus does not come back to, is left.
    for (QLineEdit* other : findChildren<QLineEdit*>())
        if (other != b) focusLeft(other);
    if (amounts_.count(b)) b->setText(qs(AmountEnterText(report_.box(amounts_.at(b)))));
    MarkFocused(b);
    for (const auto& p : placed_)
        if (p.widget == b && onTopChanged) onTopChanged(p.design.top * scale_);
}

// A box the focus left without its leave being checked (the focus put back
// on a box whose value was refused, away from the one the user had clicked)
// looks as it did before it was entered: only the box with the focus has the
// focus colours. A box being left is checked after this and takes the look
// its check gives it.
void PageView::focusLeft(QLineEdit* b) {
    if (!b->property(kFocusLook).toBool()) return;
    MarkNormal(b);
    if (amounts_.count(b)) showText(b, qs(report_.box(amounts_.at(b))));
}

bool PageView::eventFilter(QObject* watched, QEvent* e) {
    if (auto* b = qobject_cast<QLineEdit*>(watched)) {
        if (e->type() == QEvent::FocusOut) leftHow_ = static_cast<QFocusEvent*>(e)->reason();
        if (e->type() == QEvent::KeyPress && typedIn(static_cast<QKeyEvent*>(e))) bringIntoView(b);
        if (e->type() == QEvent::KeyPress && b->property("numericKeys").toBool()) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
                leftHow_ = k->key() == Qt::Key_Backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason;
            // The groups with the Tab rule leave the box on the Tab itself: a
            // refused amount keeps the focus and spends the Tab; a group that
            // keeps the focus is entered again at once.
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && amounts_.count(b)) {
                const BoxRef ref = amounts_.at(b);
                const Group& g = page(page_).groups.at(size_t(ref.group));
                if (g.tabRule) {
                    if (!leaveAmount(ref)) return true;
                    if (g.tabReenters) {
                        enterBox(b);
                        return true;
                    }
                }
            }
            // Delete (whose text is the control character 127) erases as
            // Backspace does; only printable characters are weighed.
            const bool printable = t.size() == 1 && t[0].isPrint();
            if (printable && !NumericKey(t[0].unicode())) return true;
            // An amount box takes no more characters than its typing limit.
            if (printable && amounts_.count(b) &&
                b->text().size() - b->selectedText().size() >= kAmountEditLength)
                return true;
        }
    } else if (auto* l = qobject_cast<QLabel*>(watched); l && e->type() == QEvent::MouseButtonPress) {
        for (auto& [name, ls] : marks_)
            for (size_t i = 0; i < ls.size(); ++i)
                if (ls[i] == l) {
                    report_.clickMark(name, int(i));
                    refresh();
                    if (name == "lblSoftware" && report_.enabled("txtSoftwareCertificateNumber"))
                        headerBox("txtSoftwareCertificateNumber")->setFocus();
                    if (name == "lblIFRS" && report_.enabled("txtIFRSYear")) headerBox("txtIFRSYear")->setFocus();
                    return true;
                }
    }
    return FormBase::eventFilter(watched, e);
}

}  // namespace form6111
