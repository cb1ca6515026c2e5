#include "betterment/deal/ui/zrvControls.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/ui/mdlControls.h"
#include "platform/sys/messages.h"
#include "platform/ui/box_focus.h"

namespace betterment {

namespace {

plat::sys::Icon iconOf(int style) {
    switch (style & 0x70) {
    case 0x10: return plat::sys::Icon::Critical;
    case 0x20: return plat::sys::Icon::Question;
    case 0x30: return plat::sys::Icon::Warning;
    case 0x40: return plat::sys::Icon::Information;
    default: return plat::sys::Icon::None;
    }
}

// A field entered: typed in the keyboard layout of its text, in the focus
// colours, with its text selected.
void drawEntered(QLineEdit* box, int layout) {
    mdlControls::SetKeyboardLayout(layout);
    mdlControls::MarkControl(box, 1);
    plat::ui::selectWhenSettled(box);
}

// A refused field: red while the message is up, then entered again.
void refuseField(QLineEdit* box, const std::string& msg, const std::string& header, int style) {
    plat::ui::refuse(box, [&] {
        mdlControls::MarkControl(box, 2);
        plat::sys::show(msg, header, iconOf(style));
    });
}

}  // namespace

bool FieldKey(QWidget* field, QKeyEvent* k) {
    if (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown) {
        const int code = k->key() == Qt::Key_PageUp ? 33 : 34;
        QTimer::singleShot(0, [code] {
            if (ShevInput* s = gShevInput()) s->FlipPage(code);
        });
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (QWidget* w = field->nextInFocusChain()) {
            QWidget* next = field;
            for (int i = 0; i < 200 && w && w != field; ++i, w = w->nextInFocusChain()) {
                if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() && w != field &&
                    !field->isAncestorOf(w)) {
                    next = w;
                    break;
                }
            }
            next->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    return false;
}

namespace {

// A focus move that runs the field's check: to another control of the window.
bool checksOnLeave(const QFocusEvent* f) {
    return f->reason() == Qt::TabFocusReason || f->reason() == Qt::BacktabFocusReason ||
           f->reason() == Qt::MouseFocusReason || f->reason() == Qt::OtherFocusReason;
}

// Before an action, a field with the keyboard is left as Tab leaves it: its
// check, then (told by checkedBeforeAction) the page's rule of leaving it.
template <class Field>
bool checkForAction(Field* field, bool inCheck) {
    if (inCheck || !field->isVisible() || !field->isEnabled()) return true;
    if (!field->check()) return false;
    emit field->checkedBeforeAction();
    return true;
}

}  // namespace

// ---- zrvMask -----------------------------------------------------------------

zrvMask::zrvMask(QWidget* parent) : QWidget(parent), msk(new plat::ui::MaskedEdit(this)) {
    setLayoutDirection(Qt::RightToLeft);
    setFocusProxy(msk);
    msk->installEventFilter(this);
    plat::ui::followEntering(msk, [this](Qt::FocusReason) { drawEntered(msk, 1); }, [this] { Mark(0); });
    plat::ui::checkBeforeActions(msk, [this] { return checkForAction(this, inCheck_); });
    applyFormat();
}

// The field going draws nothing as the keyboard leaves it.
zrvMask::~zrvMask() { plat::ui::stopFollowing(msk); }

void zrvMask::applyFormat() {
    if (inputType_ == Numeric) {
        QString fmt = "#,##0";
        if (scale_ > 0) fmt += "." + QString(scale_, '0');
        msk->setMask({});
        msk->setFormat(fmt);
        msk->setPromptChar('_');
        msk->setLimit(0);
    } else {
        msk->setFormat("dd/mm/yyyy");
        msk->setPromptChar(' ');
        msk->setMask("##/##/####");
        msk->setLimit(10);
    }
}

void zrvMask::setInputType(int t) {
    if (t != Numeric && t != Date) {
        plat::sys::msgBox("Input type for zrvMask can be Numeric or Date", "Zorv controls", plat::sys::Icon::Warning);
        return;
    }
    inputType_ = t;
    applyFormat();
    if (t == Numeric) msk->setBoxText({});
}

void zrvMask::setNumericScale(int s) {
    scale_ = s < 0 ? 0 : s;
    if (inputType_ == Numeric) applyFormat();
}

void zrvMask::Mark(int kind) { mdlControls::MarkControl(msk, kind); }

// A valid field is drawn in its normal colours, unless the user is typing in
// it (its value read before a computation): it stays entered.
void zrvMask::markValid() {
    if (!plat::ui::typingIn(msk)) Mark(0);
}

void zrvMask::MarkWithMSG(const std::string& msg, const std::string& header, int style) {
    refuseField(msk, msg, header, style);
}

bool zrvMask::check() {
    // The text as typed: the display format must not turn a figure its box
    // refuses (-0.01 or 100.01 in a box of one decimal) into one it takes
    // before it is tested.
    const QString text = msk->rawText();
    if (text.trimmed().isEmpty()) {
        markValid();
        return true;
    }
    const std::string t = text.toStdString();
    std::string msg;
    QString shown = text;
    if (inputType_ == Numeric) {
        const auto v = plat::parseNumber(t);
        // A percentage holds from none to the whole.
        const std::string rate = v && !rateBox_.empty() ? RateRefusal(rateBox_, *v) : std::string();
        if (!v)
            msg = "מספר לא תקין. נא להזין ספרות";
        else if (!rate.empty())
            msg = rate;
        else if (scale_ == 0 && (*v > 2147483647.0 || *v < -2147483648.0 || plat::CLng(*v) != *v))
            msg = "מספר לא תקין. נא להזין מספר שלם";
        else if (scale_ > 0 && !WithinAmountBound(*v))  // it would not come back as typed
            msg = AmountTooLargeText(caption_);
        else
            shown = QString::fromStdString(plat::format(*v, msk->format().toStdString()));
    } else if (text != "  /  /    ") {
        // A deal's dates lie within 1900 to 2099, purchases of 1948 and
        // earlier included; a year beyond is a date typed into the wrong places.
        if (!plat::ui::MaskedEdit::isHeldDate(t)) msg = "תאריך לא תקין. נא להזין תאריך בתקין בצורה (DD/MM/YYYY)";
    }
    if (!msg.empty()) {
        inCheck_ = true;
        MarkWithMSG(msg, "נתון שגוי", kWarnStyle);
        inCheck_ = false;
        return false;
    }
    if (shown != text) msk->setBoxText(shown);
    markValid();
    return true;
}

plat::Variant zrvMask::Value() {
    if (!check()) return plat::Variant(int16_t{0});
    const std::string t = msk->boxText().toStdString();
    if (inputType_ == Numeric && !plat::trim(t).empty()) return plat::Variant(*plat::parseNumber(t));
    if (inputType_ == Date && t != "  /  /    " && !plat::trim(t).empty())
        if (auto d = plat::parseDate(t)) return plat::Variant(*d);
    return plat::Variant(int16_t{0});
}

bool zrvMask::eventFilter(QObject* o, QEvent* e) {
    if (o == msk) {
        if (e->type() == QEvent::FocusOut && !inCheck_ && checksOnLeave(static_cast<QFocusEvent*>(e))) {
            // A box of a form being taken down (its page left) checks nothing.
            plat::ui::checkOnLeaving(msk, [this] {
                if (inCheck_ || !isVisible()) return true;
                if (!check()) return false;
                emit left();
                return true;
            });
        } else if (e->type() == QEvent::KeyPress && FieldKey(this, static_cast<QKeyEvent*>(e))) {
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void zrvMask::resizeEvent(QResizeEvent*) { msk->setGeometry(0, 0, width(), height()); }

// ---- zrvText -----------------------------------------------------------------

zrvText::zrvText(QWidget* parent) : QWidget(parent), txt(new QLineEdit(this)) {
    setFocusProxy(txt);
    txt->installEventFilter(this);
    plat::ui::followEntering(txt, [this](Qt::FocusReason) { drawEntered(txt, layout_); }, [this] { Mark(0); });
    plat::ui::checkBeforeActions(txt, [this] { return checkForAction(this, inCheck_); });
    plat::ui::showTextFromStart(txt);
    setAlignment(AlignRight);
    setLanguageLayout(0);
}

zrvText::~zrvText() { plat::ui::stopFollowing(txt); }

// Left and right are the box's own sides, whatever its reading direction.
void zrvText::setAlignment(int a) {
    alignment_ = a;
    const Qt::Alignment h = a == AlignLeft     ? Qt::AlignLeft | Qt::AlignAbsolute
                            : a == AlignCenter ? Qt::Alignment(Qt::AlignHCenter)
                                               : Qt::AlignRight | Qt::AlignAbsolute;
    txt->setAlignment(h | Qt::AlignVCenter);
}

void zrvText::setInputType(int t) {
    if (t != Text && t != Numeric) {
        plat::sys::msgBox("Input type for zrvText can be Text or Numeric", "Zorv controls", plat::sys::Icon::Warning);
        return;
    }
    inputType_ = t;
}

void zrvText::setLanguageLayout(int l) {
    layout_ = l;
    const auto dir = l == 0 ? Qt::RightToLeft : Qt::LeftToRight;
    setLayoutDirection(dir);
    txt->setLayoutDirection(dir);
}

void zrvText::Mark(int kind) { mdlControls::MarkControl(txt, kind); }

void zrvText::MarkWithMSG(const std::string& msg, const std::string& header, int style) {
    refuseField(txt, msg, header, style);
}

bool zrvText::check() {
    const std::string t = txt->text().toStdString();
    if (plat::trim(t).empty() || inputType_ == Text || plat::parseNumber(t)) {
        if (!plat::ui::typingIn(txt)) Mark(0);
        return true;
    }
    inCheck_ = true;
    MarkWithMSG("ערך לא תקין, נא להזין ספרות בלבד", "נתון שגוי", kWarnStyle);
    inCheck_ = false;
    return false;
}

bool zrvText::eventFilter(QObject* o, QEvent* e) {
    if (o == txt) {
        if (e->type() == QEvent::FocusOut && !inCheck_ && checksOnLeave(static_cast<QFocusEvent*>(e))) {
            // A box of a form being taken down (its page left) checks nothing.
            plat::ui::checkOnLeaving(txt, [this] {
                if (inCheck_ || !isVisible()) return true;
                if (!check()) return false;
                emit left();
                return true;
            });
        } else if (e->type() == QEvent::KeyPress && FieldKey(this, static_cast<QKeyEvent*>(e))) {
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void zrvText::resizeEvent(QResizeEvent*) { txt->setGeometry(0, 0, width(), height()); }

}  // namespace betterment
