#include "platform/ui/free_room.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "platform/ui/form.h"

namespace plat::ui {

namespace {

// Two rectangles sharing fewer pixel rows than this stand on different rows.
constexpr int kSameRow = 4;

bool sameRow(const QRect& a, const QRect& b) {
    return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1 >= kSameRow;
}

// Where a label's text stands in its parent, one line aligned in the room its
// box gives it: as drawn now (no wider than that room), or whole at its
// design size.
QRect textSpan(const QLabel* l, bool whole) {
    const QRect room = labelTextRect(l).translated(l->pos());
    QFont f = l->font();
    if (whole) f.setPointSizeF(designPoints(l));
    int width = QFontMetrics(f).horizontalAdvance(l->text()) + 1;
    if (!whole) width = std::min(room.width(), width);
    const Qt::Alignment a = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    QRect r(0, l->y(), width, l->height());
    if (a & Qt::AlignRight)
        r.moveRight(room.right());
    else if (a & Qt::AlignHCenter)
        r.moveLeft(room.left() + (room.width() - width) / 2);
    else
        r.moveLeft(room.left());
    return r;
}

// The control at `g` grown by up to `right` pixels to the right and `left`
// to the left, within the stretch.
QRect grownWithin(const QRect& g, const FreeStretch& s, int right, int left) {
    return QRect(QPoint(std::max(s.first, g.left() - left), g.top()),
                 QPoint(std::min(s.last, g.right() + right), g.bottom()));
}

}  // namespace

FreeStretch freeStretchBeside(const QWidget* control, const FreeRoomRule& rule) {
    const QWidget* parent = control->parentWidget();
    const QRect g = control->geometry();
    if (!parent) return {g.left(), g.right()};
    const int edge = qobject_cast<const QGroupBox*>(parent) ? rule.gap : 0;
    FreeStretch s{edge, parent->width() - 1 - edge};
    for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == control || !w->isVisibleTo(parent)) continue;
        QRect r = w->geometry();
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->text().trimmed().isEmpty() && l->pixmap().isNull() && l->frameWidth() == 0) continue;
            if (!l->text().trimmed().isEmpty() && l->pixmap().isNull()) r = textSpan(l, rule.wholeTexts);
        }
        if (!sameRow(g, r)) continue;
        if (r.right() < g.left()) s.first = std::max(s.first, r.right() + 1 + rule.gap);
        if (r.left() > g.right()) s.last = std::min(s.last, r.left() - 1 - rule.gap);
    }
    s.first = std::min(s.first, g.left());
    s.last = std::max(s.last, g.right());
    return s;
}

QRect widenedIntoFreeRoom(const QWidget* control, int wanted, int gap) {
    const QRect g = control->geometry();
    const FreeStretch s = freeStretchBeside(control, {.gap = gap});
    const int more = std::max(0, wanted - g.width());
    const int right = std::min(s.last, g.right() + more) - g.right();
    return grownWithin(g, s, right, more - right);
}

QRect grownFromItsAlignment(const QLabel* label, int more, const FreeRoomRule& rule) {
    const QRect g = label->geometry();
    if (more <= 0) return g;
    const FreeStretch s = freeStretchBeside(label, rule);
    const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (a & Qt::AlignRight) return grownWithin(g, s, 0, more);
    if (a & Qt::AlignHCenter) return grownWithin(g, s, (more + 1) / 2, (more + 1) / 2);
    return grownWithin(g, s, more, 0);
}

}  // namespace plat::ui
