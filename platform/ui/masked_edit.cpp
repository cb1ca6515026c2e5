#include "platform/ui/masked_edit.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/box_focus.h"
#include "platform/ui/form.h"
#include "platform/ui/ui.h"
#include "platform/value/value.h"

namespace plat::ui {

namespace {

constexpr int kNoLimit = 32767;

bool isDateFormat(const QString& fmt) {
    return fmt.contains(QLatin1String("dd"), Qt::CaseInsensitive) ||
           fmt.contains(QLatin1String("yy"), Qt::CaseInsensitive) ||
           fmt.contains(QLatin1String("mm/"), Qt::CaseInsensitive);
}

// The pages' mask characters (as the page tables write them) in Qt's input-mask language.
QString toQtMask(const QString& mask) {
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");
    QString out;
    for (int i = 0; i < mask.size(); ++i) {
        QChar c = mask[i];
        switch (c.unicode()) {
        case '#':
        case '9': out += QChar('0'); break;
        case '?': out += QChar('a'); break;
        case 'A':
        case 'a': out += QChar('n'); break;
        case '&':
        case 'C': out += QChar('x'); break;
        case '>':
        case '<': out += c; break;
        case '\\':
            if (i + 1 < mask.size()) {
                ++i;
                if (special.contains(mask[i])) out += QChar('\\');
                out += mask[i];
            }
            break;
        default:
            if (special.contains(c)) out += QChar('\\');
            out += c;
        }
    }
    return out;
}

// Positions of the mask that the user fills (not literals).
std::vector<bool> placeholders(const QString& mask) {
    std::vector<bool> v;
    for (int i = 0; i < mask.size(); ++i) {
        QChar c = mask[i];
        if (c == '>' || c == '<') continue;
        if (c == '\\') {
            ++i;
            v.push_back(false);
            continue;
        }
        v.push_back(QStringLiteral("#9?Aa&C").contains(c));
    }
    return v;
}

}  // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) {
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (mask_.isEmpty()) raw_ = t;
        emit boxChanged();
    });
    connect(this, &QLineEdit::textChanged, this, [this] { fitText(); });
    showTextFromStart(this);
}

MaskedEdit::MaskedEdit(Kind kind, QWidget* parent) : MaskedEdit(parent) { setKind(kind); }

void MaskedEdit::setKind(Kind kind) {
    kind_ = kind;
    switch (kind) {
    case Kind::Plain:
        format_.clear();
        prompt_ = QChar('_');
        limit_ = 0;
        setMask({});
        break;
    case Kind::Amount:
        format_ = QStringLiteral("#,##0");
        prompt_ = QChar('_');
        limit_ = 12;
        setMask({});
        break;
    case Kind::Count:
    case Kind::Rate:
        format_ = QStringLiteral("0");
        prompt_ = QChar('_');
        limit_ = 2;
        setMask({});
        break;
    case Kind::Date:
        format_ = QStringLiteral("dd/mm/yyyy");
        prompt_ = QChar(' ');
        limit_ = 10;
        setMask(QStringLiteral("##/##/####"));
        break;
    }
}

void MaskedEdit::setMask(const QString& mask) {
    QString keep = mask_.isEmpty() ? raw_ : QString();
    mask_ = mask;
    applyMask();
    setBoxText(mask_.isEmpty() ? keep : QString());
}

void MaskedEdit::setFormat(const QString& fmt) {
    format_ = fmt;
    if (!editing_ && mask_.isEmpty()) showText(raw_);
}

void MaskedEdit::setPromptChar(QChar c) {
    prompt_ = c;
    if (!mask_.isEmpty()) {
        QString keep = displayText();
        applyMask();
        QLineEdit::setText(keep);
    }
}

void MaskedEdit::setLimit(int n) {
    limit_ = n < 0 ? 0 : n;
    applyLimit();
}

void MaskedEdit::applyMask() {
    if (mask_.isEmpty())
        setInputMask({});
    else
        setInputMask(toQtMask(mask_) + QChar(';') + prompt_);
    applyLimit();
}

void MaskedEdit::applyLimit() {
    if (!mask_.isEmpty()) return;  // the mask fixes the length
    int n = kNoLimit;
    if (editing_ && limit_ > 0) n = std::max<int>(limit_, static_cast<int>(raw_.size()));
    setMaxLength(n);
}

void MaskedEdit::showText(const QString& t) {
    if (QLineEdit::text() != t) QLineEdit::setText(t);
}

QString MaskedEdit::rawText() const { return mask_.isEmpty() ? raw_ : displayText(); }

QString MaskedEdit::boxText() const {
    if (!mask_.isEmpty()) return displayText();
    return editing_ ? raw_ : QLineEdit::text();
}

void MaskedEdit::setBoxText(const QString& text) {
    if (!mask_.isEmpty()) {
        QLineEdit::setText(text);
        setCursorPosition(0);
        return;
    }
    raw_ = text;
    applyLimit();
    showText(text);
}

QString MaskedEdit::formattedText() const { return applyFormat(rawText(), format_); }

QString MaskedEdit::clipText() const {
    QString raw = rawText();
    if (mask_.isEmpty()) return raw;
    auto places = placeholders(mask_);
    QString out;
    for (int i = 0; i < raw.size(); ++i)
        if (static_cast<std::size_t>(i) < places.size() && places[static_cast<std::size_t>(i)] && raw[i] != prompt_)
            out += raw[i];
    return out;
}

QString MaskedEdit::applyFormat(const QString& text, const QString& fmt) {
    if (fmt.isEmpty() || text.trimmed().isEmpty()) return text;
    const std::string t = text.toStdString();
    const std::string f = fmt.toStdString();
    try {
        if (isDateFormat(fmt)) {
            if (auto d = plat::parseDate(t)) return QString::fromStdString(plat::format(*d, f));
        } else if (auto v = plat::parseNumber(t)) {
            return QString::fromStdString(plat::format(*v, f));
        }
    } catch (const std::exception&) {
        // a text the format cannot show stays as it is
    }
    return text;
}

bool MaskedEdit::isHeldDate(std::string_view text) {
    const auto d = plat::parseDate(text);
    if (!d) return false;
    const int y = plat::Year(*d);
    return y >= kFirstYear && y <= kLastYear;
}

void MaskedEdit::caretWithinTyped() {
    if (mask_.isEmpty() || hasSelectedText()) return;
    const auto places = placeholders(mask_);
    const QString shown = displayText();
    const int n = std::min<int>(static_cast<int>(places.size()), static_cast<int>(shown.size()));
    // The first place to type after the last place filled (the first place
    // of all in an empty box).
    int next = 0;
    for (int i = 0; i < n; ++i)
        if (places[static_cast<std::size_t>(i)] && shown[i] != prompt_) next = i + 1;
    while (next < n && !places[static_cast<std::size_t>(next)]) ++next;
    if (cursorPosition() > next) setCursorPosition(next);
}

void MaskedEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && !(e->modifiers() & Qt::ShiftModifier)) caretWithinTyped();
}

void MaskedEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    // A double click selects a word; in an empty box there is none to take.
    if (e->button() == Qt::LeftButton && clipText().isEmpty()) {
        deselect();
        caretWithinTyped();
    }
}

void MaskedEdit::fitText() {
    if (fitting_) return;
    const QVariant kept = property(kDesignPointsProperty);
    const double design = kept.isValid() ? kept.toDouble() : font().pointSizeF();
    if (design <= 0) return;  // a face sized in pixels is left as it is
    const QString shown = displayText();
    const QFont f = largestFitting(font(), design, [&](const QFont& at) { return boxTextFits(this, at, shown, !mask_.isEmpty()); });
    const bool smaller = f.pointSizeF() < design - 1e-9;
    fitting_ = true;
    setProperty(kDesignPointsProperty, smaller ? QVariant(design) : QVariant());
    if (f != font()) setFont(f);
    fitting_ = false;
    drawnAt_ = smaller ? f.pointSizeF() : 0;
}

void MaskedEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    // A face given to the box from outside is its new size, unless it keeps
    // the size the fitting drew it at (a face its window handed down).
    if (e->type() == QEvent::FontChange && !fitting_) {
        if (drawnAt_ <= 0 || std::abs(font().pointSizeF() - drawnAt_) > 1e-9) {
            setProperty(kDesignPointsProperty, QVariant());
            drawnAt_ = 0;
        }
        fitText();
    } else if (e->type() == QEvent::StyleChange) {
        fitText();
    }
}

void MaskedEdit::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    fitText();
}

void MaskedEdit::focusInEvent(QFocusEvent* e) {
    const bool entering = !editing_;
    if (entering) {
        editing_ = true;
        if (mask_.isEmpty()) {
            // A text selected as the box was entered while its window was
            // not the active one (the keyboard put back after a refusal)
            // stays selected when the window takes the keyboard; a whole
            // text selected in its display format ("3,000,000,000") is the
            // whole text as typed.
            const QString before = QLineEdit::text();
            const int start = selectionStart(), length = selectionLength();
            applyLimit();
            showText(raw_);
            if (length > 0 && length == before.size())
                selectAll();
            else if (length > 0 && QLineEdit::text() == before)
                setSelection(start, length);
        }
    }
    // A masked box entered while its window was not the active one (the
    // keyboard put back after a refusal) keeps its whole text selected as the
    // window takes the keyboard, as a box without a mask does.
    const bool keptWhole = e->reason() == Qt::ActiveWindowFocusReason && !mask_.isEmpty() && hasSelectedText() &&
                           selectedText() == displayText();
    QLineEdit::focusInEvent(e);
    // Typing into a masked box starts at its first place, unless a click chose one.
    if (entering && !mask_.isEmpty() && e->reason() != Qt::MouseFocusReason && !keptWhole) {
        deselect();
        setCursorPosition(0);
    }
}

void MaskedEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    switch (e->reason()) {
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::MenuBarFocusReason: return;  // the box keeps the focus in the form
    default: break;
    }
    editing_ = false;
    if (mask_.isEmpty()) {
        applyLimit();
        showText(applyFormat(raw_, format_));
    }
}

}  // namespace plat::ui
