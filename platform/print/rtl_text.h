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

}  // namespace plat::print
