#include "platform/ui/free_room.h"

#include <QFontMetrics>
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

// Where a label's text is drawn in its parent: aligned in the room its box
// gives it, one line.
QRect drawnText(const QLabel* l) {
    const QRect room = labelTextRect(l).translated(l->pos());
    const int width = std::min(room.width(), QFontMetrics(l->font()).horizontalAdvance(l->text()) + 1);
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

}  // namespace

FreeStretch freeStretchBeside(const QWidget* control, int gap) {
    const QWidget* parent = control->parentWidget();
    const QRect g = control->geometry();
    if (!parent) return {g.left(), g.right()};
    FreeStretch s{0, parent->width() - 1};
    for (const QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == control || !w->isVisibleTo(parent)) continue;
        QRect r = w->geometry();
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->text().trimmed().isEmpty() && l->pixmap().isNull() && l->frameWidth() == 0) continue;
            if (!l->text().trimmed().isEmpty() && l->pixmap().isNull()) r = drawnText(l);
        }
        if (!sameRow(g, r)) continue;
        if (r.right() < g.left()) s.first = std::max(s.first, r.right() + 1 + gap);
        if (r.left() > g.right()) s.last = std::min(s.last, r.left() - 1 - gap);
    }
    s.first = std::min(s.first, g.left());
    s.last = std::max(s.last, g.right());
    return s;
}

QRect widenedIntoFreeRoom(const QWidget* control, int wanted, int gap) {
    const QRect g = control->geometry();
    const FreeStretch s = freeStretchBeside(control, gap);
    int more = std::max(0, wanted - g.width());
    const int right = std::min(s.last, g.right() + more);
    more -= right - g.right();
    const int left = std::max(s.first, g.left() - more);
    return QRect(QPoint(left, g.top()), QPoint(right, g.bottom()));
}

}  // namespace plat::ui
