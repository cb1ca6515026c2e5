// What a window shows, checked as the eye sees it: every text a form draws
// stands whole inside its own control and the frame that holds it (a figure
// in an edit box too, all its digits and its sign), comes no
// closer than 3 pixels to another text and covers no edit box; no rule comes
// closer than 3 pixels to a text; a caption drawn
// smaller than its design size would not fit at that size, and equal captions
// of a form are drawn alike. Texts are measured by their ink, drawn as the form
// draws them (aligned, wrapped and right to left, in the control's font).
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/print/rtl_text.h"
#include "platform/ui/form.h"

namespace testsupport {

using plat::ui::labelTextRect;

// The ink of a label's text: the pixels its text covers when drawn as the
// label draws it (aligned and wrapped in its box, right to left), but without
// the box's clipping, in the label's own coordinates. Line boxes of
// neighbouring rows may touch; the glyphs must not. The ink comes in pieces
// apart by more than a few blank columns.
inline std::vector<QRect> inkPiecesOf(const QLabel* l, const QFont& font) {
    constexpr int pad = 300;
    QImage img(l->width() + 2 * pad, l->height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.translate(pad, pad);
        p.setFont(font);
        p.setPen(Qt::black);
        const Qt::Alignment align = QStyle::visualAlignment(Qt::RightToLeft, l->alignment());
        const int flags = static_cast<int>(align) | Qt::TextDontClip | (l->wordWrap() ? static_cast<int>(Qt::TextWordWrap) : 0);
        plat::print::drawRtlText(p, QRectF(labelTextRect(l)), flags,
                                 l->wordWrap() ? plat::print::wrappedText(l->text(), font, labelTextRect(l).height())
                                               : l->text());
    }
    // The inked columns, as runs; a blank of more than kGap columns parts two
    // pieces (the blanks a caption leaves for a figure between its brackets).
    constexpr int kGap = 8;
    std::vector<QRect> pieces;
    int runLeft = -1, lastInked = -1, top = img.height(), bottom = -1;
    auto close = [&] {
        if (runLeft >= 0) pieces.push_back(QRect(QPoint(runLeft - pad, top - pad), QPoint(lastInked - pad, bottom - pad)));
        runLeft = -1, top = img.height(), bottom = -1;
    };
    for (int x = 0; x < img.width(); ++x) {
        int colTop = -1, colBottom = -1;
        for (int y = 0; y < img.height(); ++y)
            if (qAlpha(img.pixel(x, y)) > 64) {
                if (colTop < 0) colTop = y;
                colBottom = y;
            }
        if (colTop < 0) continue;
        if (runLeft >= 0 && x - lastInked > kGap) close();
        if (runLeft < 0) runLeft = x;
        lastInked = x;
        top = std::min(top, colTop), bottom = std::max(bottom, colBottom);
    }
    close();
    return pieces;
}

inline std::vector<QRect> inkPiecesOf(const QLabel* l) { return inkPiecesOf(l, l->font()); }

// The ink of a label's text as one rectangle (null when it draws nothing).
inline QRect inkOf(const QLabel* l) {
    QRect all;
    for (const QRect& r : inkPiecesOf(l)) all |= r;
    return all;
}

// The text of a check box or option button as its style lays it out: beside
// the mark, from the mark's side, at most as wide as its contents allow; the
// second rectangle is the room it has.
inline std::pair<QRect, QRect> buttonTextOf(const QAbstractButton* b, const QFont& font) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
    const QRect room = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                                  &opt, b);
    const QFontMetrics fm(font);
    const QRect need = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, b->text());
    QRect r(0, 0, need.width(), need.height());
    // Right to left: the text starts at the contents' right edge.
    if (b->layoutDirection() == Qt::RightToLeft)
        r.moveTopRight(QPoint(room.right(), room.center().y() - need.height() / 2));
    else
        r.moveTopLeft(QPoint(room.left(), room.center().y() - need.height() / 2));
    return {r, room};
}
inline std::pair<QRect, QRect> buttonTextOf(const QAbstractButton* b) { return buttonTextOf(b, b->font()); }

// A rule of a form: a line drawn across the form, of the family's forms or of
// the result pages.
inline bool isRule(const QWidget* w) {
    return dynamic_cast<const plat::ui::RuleLine*>(w) || w->inherits("lib::ui::ResultRule");
}

// The part of a rule the eye sees on the form: its pixels that a control
// stacked above it does not cover, in the form's coordinates.
inline std::vector<QRect> visibleRule(QWidget* form, QWidget* rule) {
    const QImage with = form->grab().toImage();
    rule->setVisible(false);
    const QImage without = form->grab().toImage();
    rule->setVisible(true);
    // Runs of changed pixels, row by row.
    std::vector<QRect> out;
    const QRect span = QRect(rule->mapTo(form, QPoint(0, 0)), rule->size()).intersected(form->rect());
    for (int y = span.top(); y <= span.bottom(); ++y)
        for (int x = span.left(); x <= span.right(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) continue;
            const int left = x;
            while (x + 1 <= span.right() && with.pixel(x + 1, y) != without.pixel(x + 1, y)) ++x;
            out.push_back(QRect(QPoint(left, y), QPoint(x, y)));
        }
    return out;
}

inline std::string pointsText(double points) {
    std::ostringstream s;
    s << points;
    return s.str();
}

// The width an edit box lays its text out in: its contents less its text
// margins and the blank it keeps on each side of the text.
inline int editTextRoom(const QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->contentsRect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (e->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    opt.features = QStyleOptionFrame::None;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    return r.width() - 2 * 2;
}

// The width of the pixels a line of text inks in a font (0 for none).
inline int inkWidth(const QString& text, const QFont& font) {
    const QFontMetrics fm(font);
    constexpr int pad = 40;
    QImage img(fm.horizontalAdvance(text) + 2 * pad, fm.height() + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(pad, pad + fm.ascent()), text);
    }
    int left = -1, right = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qAlpha(img.pixel(x, y)) > 64) {
                if (left < 0) left = x;
                right = x;
                break;
            }
    return left < 0 ? 0 : right - left + 1;
}

// A figure as a box or a label shows it: digits with their separators, a
// sign, a date's strokes.
inline bool isFigure(const QString& text) {
    static const QRegularExpression figure(QStringLiteral("^[-+(]?[0-9.,/ ]*[0-9][0-9.,/ ]*[-)%]?$"));
    return figure.match(text.trimmed()).hasMatch();
}

// The figure an edit box shows stands whole in it: its ink is no wider than
// the room the box lays its text out in; a figure drawn smaller than the
// box's size would not fit at that size.
inline std::vector<std::string> editFigureFaults(const QLineEdit* e) {
    const QString shown = e->displayText();
    if (!isFigure(shown)) return {};
    std::vector<std::string> out;
    // A box inside a control of the form (an entry field's line) goes by the control's name.
    QString named = e->objectName();
    for (const QWidget* p = e->parentWidget(); named.isEmpty() && p; p = p->parentWidget()) named = p->objectName();
    const std::string name = named.toStdString() + " \"" + shown.toStdString() + "\"";
    const int room = editTextRoom(e), ink = inkWidth(shown, e->font());
    if (ink > room)
        out.push_back(name + " is wider than its box (" + std::to_string(ink) + " in " + std::to_string(room) + ")");
    const double design = plat::ui::designPoints(e);
    if (e->font().pointSizeF() < design - 0.01) {
        QFont f = e->font();
        f.setPointSizeF(design);
        // Whether the box shows the text whole at its size: a masked box from
        // its first place, another one without scrolling it, which it does
        // unless the text fits with the face's widest bearings beside it.
        const QFontMetrics fm(f);
        const int bearings = e->inputMask().isEmpty()
                                 ? std::max(0, -fm.minLeftBearing()) + std::max(0, -fm.minRightBearing())
                                 : 0;
        if (fm.horizontalAdvance(shown) + bearings + 2 <= room)
            out.push_back(name + " is drawn at " + pointsText(e->font().pointSizeF()) +
                          " pt though it fits at its " + pointsText(design) + " pt");
    }
    return out;
}

inline bool isEditBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

// A text a form paints itself (not a control's): where its ink falls and the
// place it was given, in the form's coordinates.
struct DrawnText {
    std::string name;
    QRect ink, room;
};

// Every shown text of a form is drawn whole inside its own control and inside
// the frame that holds it; no two texts cover each other, and no text covers
// an edit box (nor comes within a pixel of its border). Each fault is one line
// naming the control, its text and what it runs into. `drawn` adds the texts
// the form paints itself.
inline std::vector<std::string> layoutFaults(QWidget* form, const std::vector<DrawnText>& drawn = {}) {
    std::vector<std::string> out;
    struct Placed {
        std::string name;
        const QWidget* widget;
        QRect onForm;
        std::vector<QRect> pieces{};  // on the form; the one rectangle when empty
    };
    std::vector<Placed> texts, boxes;
    auto describe = [](const QWidget* w, const QString& text) {
        return w->objectName().toStdString() + " \"" + text.toStdString() + "\"";
    };
    auto inFrame = [&](const QWidget* w, const QRect& ink, const std::string& name) {
        for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
            if (!qobject_cast<QGroupBox*>(p)) continue;
            if (!p->rect().contains(ink.translated(w->mapTo(p, QPoint(0, 0)))))
                out.push_back(name + " leaves the frame " + p->objectName().toStdString());
            break;
        }
    };
    for (const QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form)) continue;
        if (isEditBox(w)) {
            // A box inside another control (the line of a combo box) is that control's.
            bool inner = false;
            for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget()) inner = inner || isEditBox(p);
            if (!inner) boxes.push_back({w->objectName().toStdString(), w, QRect(w->mapTo(form, QPoint(0, 0)), w->size())});
            if (const auto* e = qobject_cast<const QLineEdit*>(w); e && !qobject_cast<QComboBox*>(e->parentWidget()))
                for (std::string& f : editFigureFaults(e)) out.push_back(std::move(f));
            continue;
        }
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->text().trimmed().isEmpty() || !l->pixmap().isNull()) continue;
            const std::vector<QRect> pieces = inkPiecesOf(l);
            QRect r;
            for (const QRect& p : pieces) r |= p;
            if (r.isNull()) continue;
            const std::string name = describe(l, l->text());
            if (!l->rect().contains(r))
                out.push_back(name + " is cut by its box (" + std::to_string(r.width()) + "x" +
                              std::to_string(r.height()) + " in " + std::to_string(l->width()) + "x" +
                              std::to_string(l->height()) + ")");
            inFrame(l, r, name);
            const QPoint at = l->mapTo(form, QPoint(0, 0));
            std::vector<QRect> onForm;
            for (const QRect& p : pieces) onForm.push_back(p.translated(at));
            texts.push_back({name, l, r.translated(at), onForm});
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w);
                   b && (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))) {
            if (b->text().trimmed().isEmpty()) continue;
            const auto [r, room] = buttonTextOf(b);
            const std::string name = describe(b, b->text());
            if (r.width() > room.width() || r.height() > b->height()) out.push_back(name + " is cut by its box");
            inFrame(b, r, name);
            texts.push_back({name, b, r.translated(b->mapTo(form, QPoint(0, 0))), {}});
        }
    }
    for (const DrawnText& d : drawn) {
        if (!d.room.contains(d.ink)) out.push_back(d.name + " is wider than its place");
        texts.push_back({d.name, form, d.ink, {}});
    }
    auto piecesOf = [](const Placed& t) { return t.pieces.empty() ? std::vector<QRect>{t.onForm} : t.pieces; };
    // Two texts, or a text and a rule, closer than this many pixels read as one.
    constexpr int kApart = 3;
    auto meet = [](const std::vector<QRect>& a, const std::vector<QRect>& b, int margin) {
        for (const QRect& x : a)
            for (const QRect& y : b)
                if (x.adjusted(-margin, -margin, margin, margin).intersects(y)) return true;
        return false;
    };
    // Whether a text drawn in these pieces meets another text or an edit box.
    auto meetsAnother = [&](const Placed& t, const std::vector<QRect>& pieces) {
        for (const Placed& other : texts)
            if (&other != &t && meet(pieces, piecesOf(other), kApart)) return true;
        for (const Placed& box : boxes)
            if (meet(pieces, {box.onForm}, 1) && !box.widget->isAncestorOf(t.widget)) return true;
        return false;
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (meet(piecesOf(texts[i]), piecesOf(texts[j]), kApart))
                out.push_back(texts[i].name + " meets " + texts[j].name);
        for (const Placed& box : boxes)
            if (meet(piecesOf(texts[i]), {box.onForm}, 1) && !box.widget->isAncestorOf(texts[i].widget))
                out.push_back(texts[i].name + " runs into the box " + box.name);
    }

    // No rule runs through a text.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!isRule(w) || !w->isVisibleTo(form)) continue;
        const std::vector<QRect> rule = visibleRule(form, w);
        for (const Placed& t : texts)
            if (t.widget != form && meet(piecesOf(t), rule, kApart))
                out.push_back("a rule " + w->objectName().toStdString() + " meets " + t.name);
    }

    // A caption drawn smaller than its design size does not fit at that size:
    // its ink would leave its room or meet another text or an edit box.
    // Equal captions in rooms of one width are drawn at one size.
    std::map<std::tuple<std::string, std::string, double, int>, std::vector<double>> sizes;
    for (const Placed& t : texts) {
        if (t.widget == form) continue;
        const double design = plat::ui::designPoints(t.widget);
        const double drawn = t.widget->font().pointSizeF();
        const bool isLabel = qobject_cast<const QLabel*>(t.widget) != nullptr;
        const QString text = isLabel ? static_cast<const QLabel*>(t.widget)->text()
                                     : static_cast<const QAbstractButton*>(t.widget)->text();
        const int room = isLabel ? labelTextRect(static_cast<const QLabel*>(t.widget)).width() : t.widget->width();
        sizes[{t.widget->metaObject()->className(), text.toStdString(), design, room}].push_back(drawn);
        if (drawn >= design - 0.01) continue;
        QFont f = t.widget->font();
        f.setPointSizeF(design);
        const QPoint at = t.widget->mapTo(form, QPoint(0, 0));
        bool fits = true;
        std::vector<QRect> pieces;
        if (isLabel) {
            const auto* l = static_cast<const QLabel*>(t.widget);
            QRect all;
            for (const QRect& p : inkPiecesOf(l, f)) {
                all |= p;
                pieces.push_back(p.translated(at));
            }
            fits = labelTextRect(l).contains(all);
        } else {
            const auto [r, room] = buttonTextOf(static_cast<const QAbstractButton*>(t.widget), f);
            fits = r.width() <= room.width() && r.height() <= t.widget->height();
            pieces.push_back(r.translated(at));
        }
        if (fits && !meetsAnother(t, pieces))
            out.push_back(t.name + " is drawn at " + pointsText(drawn) + " pt though it fits at its " +
                          pointsText(design) + " pt");
    }
    for (const auto& [caption, drawn] : sizes) {
        const auto [least, most] = std::minmax_element(drawn.begin(), drawn.end());
        if (*most - *least > 0.01)
            out.push_back("the captions \"" + std::get<1>(caption) + "\" are drawn at " + pointsText(*least) +
                          " and " + pointsText(*most) + " pt");
    }
    return out;
}

}  // namespace testsupport
