// The one rule of layout for text, shared by the forms on screen and the print
// surface: every label, caption and printed string is laid out with a
// right-to-left base direction, so that the neutral signs at its ends
// (brackets, colons, full stops, a number standing alone) fall where a Hebrew
// reader expects them, and a bracket is mirrored to face its text.
#pragma once

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include "platform/sys/path_text.h"

namespace plat::print {

// The text flags of QPainter::drawText with the base direction right to left.
inline int rtlTextFlags(int flags) {
    return (flags & ~Qt::TextForceLeftToRight) | Qt::TextForceRightToLeft;
}

// Draws a text with a right-to-left base direction.
inline void drawRtlText(QPainter& p, const QRectF& r, int flags, const QString& text) {
    p.drawText(r, rtlTextFlags(flags), text);
}

// The text a word-wrapped label of several lines draws: a run of several
// blanks inside it is where the form's designer broke the line (the blanks
// filled the first line in the face the form was drawn in), and is drawn as a
// line break. In a label of one line the blanks stay (a gap for a figure).
inline QString wrappedText(const QString& text, const QFont& font, qreal height) {
    if (height < 2 * QFontMetricsF(font).lineSpacing()) return text;
    static const QRegularExpression blanks(QStringLiteral(" {3,}"));
    return QString(text).replace(blanks, QStringLiteral("\n"));
}

// A figure's minus stands on the left of its digits, where it is read first,
// as in the boxes and on paper, whichever end of the string it is written at
// ("1,234-" as the pages write an amount, "-1,234.00" as the deal's results
// do) and whichever base direction lays it out. Given a text and the direction
// it is laid out in, returns the string that draws so: a negative figure with
// its minus moved to the end that stands on the left (the end of a right-to-
// left string, the start of a left-to-right one); any other text as it is.
inline QString figureWithMinusOnTheLeft(const QString& text, Qt::LayoutDirection direction) {
    static const QRegularExpression figure(QStringLiteral("^(\\s*)(-?)(\\d[\\d,]*(?:\\.\\d+)?)(-?)(\\s*)$"));
    const QRegularExpressionMatch m = figure.match(text);
    if (!m.hasMatch() || m.capturedLength(2) + m.capturedLength(4) != 1) return text;
    const QString digits = m.captured(3);
    const QString sign = QStringLiteral("-");
    return m.captured(1) + (direction == Qt::RightToLeft ? digits + sign : sign + digits) + m.captured(5);
}

// The base direction drawText lays a text out in with these flags.
inline Qt::LayoutDirection drawnDirection(int flags, const QPainter* painter) {
    if (flags & Qt::TextForceRightToLeft) return Qt::RightToLeft;
    if (flags & Qt::TextForceLeftToRight) return Qt::LeftToRight;
    return painter ? painter->layoutDirection() : Qt::LeftToRight;
}

// A path shown in a message or on a page: the family's one rule, kept with
// the files (plat::sys::isolatedPath).
using plat::sys::isolatedPath;

}  // namespace plat::print
