// A figure as the eye reads it off the screen: the pieces of ink a label
// draws, left to right, and whether a negative figure's minus stands first
// on the left of its digits.
#pragma once

#include <QImage>
#include <QLabel>
#include <QRect>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/form.h"

namespace testsupport {

// The pieces of ink of a label's text as drawn, left to right: a run of inked
// columns each, with its rows. The label is drawn four times as fine as on
// the screen, so that a minus stands clear of the digit beside it, and only
// the room the label lays its text out in is read, so that a frame round it
// is no ink.
inline std::vector<QRect> drawnGlyphs(QLabel* l) {
    constexpr int fine = 4;
    QImage whole(l->size() * fine, QImage::Format_ARGB32);
    whole.setDevicePixelRatio(fine);
    whole.fill(l->palette().color(l->backgroundRole()));
    l->render(&whole);
    const QRect room = plat::ui::labelTextRect(l);
    const QImage img = whole.copy(QRect(room.topLeft() * fine, room.size() * fine));
    if (img.isNull()) return {};
    const QColor back = img.pixelColor(img.width() / 2, 0);
    std::vector<QRect> out;
    for (int x = 0; x < img.width(); ++x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue()) > 200) {
                if (top < 0) top = y;
                bottom = y;
            }
        }
        if (top < 0) continue;
        if (!out.empty() && out.back().right() == x - 1)
            out.back() = out.back().united(QRect(x, top, 1, bottom - top + 1));
        else
            out.push_back(QRect(x, top, 1, bottom - top + 1));
    }
    return out;
}

// Whether a text is a negative figure, its minus written at either end.
inline bool negativeFigure(const QString& text) {
    static const QRegularExpression figure(QStringLiteral("^\\s*(-\\d[\\d,]*(\\.\\d+)?|\\d[\\d,]*(\\.\\d+)?-)\\s*$"));
    return figure.match(text).hasMatch();
}

// Empty when the label's figure is drawn with its minus first on the left: a
// low, short stroke at the left end of the ink, a digit at the right end; else
// what is wrong.
inline std::string minusNotOnTheLeft(QLabel* l) {
    const auto glyphs = drawnGlyphs(l);
    const std::string what = l->objectName().toStdString() + " \"" + l->text().toStdString() + "\"";
    if (glyphs.size() < 2) return what + " draws no figure";
    if (glyphs.front().height() * 3 >= glyphs.back().height())
        return what + " does not begin with its minus on the left";
    return {};
}

}  // namespace testsupport
