/*
 * Toolbar icons made by painting shapes onto a 32 by 32 transparent pixmap. drawnIcon sets up the
 * painter with antialiasing, and each named icon supplies only its drawing steps as a lambda whose
 * coordinates are pixels of that pixmap.
 */
#include "lib/ui/DrawnIcons.h"

#include <QFont>
#include <QPixmap>
#include <QPolygonF>

namespace lib::ui {

QIcon drawnIcon(const std::function<void(QPainter&)>& draw) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
    return QIcon(pm);
}

QIcon tableIcon() {
    return drawnIcon([](QPainter& p) {
        p.setPen(QPen(QColor(0x20, 0x60, 0x20), 2));
        p.setBrush(Qt::white);
        // The frame spans x 4 to 28 and y 5 to 27. Rules at 11, 16.5 and 22 split it into four
        // bands about 5.5 pixels high, and the line at x 14 makes two columns.
        p.drawRect(QRectF(4, 5, 24, 22));
        for (double y : {11.0, 16.5, 22.0}) p.drawLine(QPointF(4, y), QPointF(28, y));
        p.drawLine(QPointF(14, 5), QPointF(14, 27));
    });
}

QIcon calculatorIcon() {
    return drawnIcon([](QPainter& p) {
        const QColor ink(0x30, 0x30, 0x30);
        p.setPen(QPen(ink, 2));
        p.setBrush(QColor(0xE8, 0xE8, 0xE0));
        p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0xB8, 0xD8, 0xB0));
        p.drawRect(QRectF(9, 6, 14, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The keys are 3-pixel squares on a 5-pixel horizontal and 4.5-pixel vertical pitch from
        // (9.5, 15). The last row ends at y 27, inside the body, which ends at y 29.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) p.drawRect(QRectF(9.5 + col * 5, 15 + row * 4.5, 3, 3));
    });
}

QIcon pageIcon(const QString& number, const QColor& colour) {
    // The lambda runs inside drawnIcon before this function returns, so capturing number and
    // colour by reference is enough.
    return drawnIcon([&](QPainter& p) {
        const QPolygonF sheet({QPointF(6, 2), QPointF(20, 2), QPointF(27, 9), QPointF(27, 30), QPointF(6, 30)});
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
        p.setBrush(Qt::white);
        p.drawPolygon(sheet);
        // The fold goes from the cut corner at (20, 2) down to (20, 9) and across to (27, 9),
        // closing the slanted edge of the sheet into a triangle.
        p.drawPolyline(QPolygonF({QPointF(20, 2), QPointF(20, 9), QPointF(27, 9)}));
        QFont f("Arial");
        f.setPixelSize(17);
        f.setBold(true);
        p.setFont(f);
        p.setPen(colour);
        // The number is centred in the 21-pixel square below the fold.
        p.drawText(QRectF(6, 9, 21, 21), Qt::AlignCenter, number);
    });
}

}  // namespace lib::ui
