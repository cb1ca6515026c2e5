// How a path shown inside a right-to-left text reads on the screen: the text
// laid out as the programs' labels and message boxes lay it out (right to
// left, line by line), and the ink of each of its characters found on the
// drawn pixels, so that the order the eye meets the path's characters in is
// read from where they stand, not from the string.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// For one line of text laid out right to left in the font: the indexes of its
// characters that leave ink, in the order they stand from left to right.
inline std::vector<int> inkFromLeft(const QString& line, const QFont& font) {
    std::vector<std::pair<int, int>> found;  // left edge of the ink, index
    for (int i = 0; i < line.size(); ++i) {
        if (line[i].isSpace()) continue;
        QTextLayout layout(line, font);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        // Only the character itself leaves ink.
        QTextCharFormat clear, ink;
        clear.setForeground(Qt::transparent);
        ink.setForeground(Qt::black);
        QList<QTextLayout::FormatRange> formats;
        if (i > 0) formats.append({0, i, clear});
        formats.append({i, 1, ink});
        if (i + 1 < line.size()) formats.append({i + 1, int(line.size()) - i - 1, clear});
        layout.setFormats(formats);
        layout.beginLayout();
        QTextLine l = layout.createLine();
        l.setLineWidth(100000);
        layout.endLayout();
        const int width = int(l.naturalTextWidth()) + 40;
        QImage img(width, int(l.height()) + 4, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            layout.draw(&p, QPointF(20, 0));
        }
        int left = -1;
        for (int y = 0; y < img.height() && left != 0; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 160 && (left < 0 || x < left)) {
                    left = x;
                    break;
                }
        if (left >= 0) found.push_back({left, i});
    }
    std::stable_sort(found.begin(), found.end());
    std::vector<int> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

// The path's characters as the eye meets them when it reads left to right:
// its pieces that hold Hebrew read right to left, so they are given as the
// screen shows them (turned round, their numbers left to right). Blanks, which leave no ink, left out.
inline QString pathAsSeen(const QString& path) {
    QString out, piece;
    const auto flush = [&] {
        bool hebrew = false;
        for (const QChar c : piece) hebrew = hebrew || c.direction() == QChar::DirR;
        if (hebrew) {
            // Turned round, but a number in it still reads left to right.
            std::reverse(piece.begin(), piece.end());
            for (qsizetype i = 0; i < piece.size();) {
                qsizetype j = i;
                while (j < piece.size() && piece[j].isDigit()) ++j;
                std::reverse(piece.begin() + i, piece.begin() + j);
                i = j > i ? j : i + 1;
            }
        }
        out += piece;
        piece.clear();
    };
    for (const QChar c : path) {
        if (c.isSpace()) continue;
        if (c == u'/' || c == u'_' || c == u'.') {
            flush();
            out += c;
        } else {
            piece += c;
        }
    }
    flush();
    return out;
}

// What is wrong with how a text shows a path (empty when nothing is): read
// line by line from the top and each line from the left, the characters
// inside its left-to-right isolates must give the path as pathAsSeen gives
// it, and a path broken over lines must have those lines to itself (beyond
// the signs that close the sentence before it or open the one after).
inline std::string pathReadingFault(const QString& shown, const QString& path, const QFont& font) {
    QString seen;
    int pathLines = 0;
    bool sharesALine = false;
    for (const QString& line : shown.split(QLatin1Char('\n'))) {
        // Which characters stand inside an isolate of a path.
        std::vector<bool> inPath(size_t(line.size()), false);
        int depth = 0;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c == QChar(0x2066) || c == QChar(0x2067) || c == QChar(0x2068)) ++depth;
            else if (c == QChar(0x2069)) depth = std::max(0, depth - 1);
            else inPath[size_t(i)] = depth > 0;
        }
        bool holdsPath = false, holdsOther = false;
        for (const int i : inkFromLeft(line, font)) {
            if (inPath[size_t(i)]) {
                seen += line[i];
                holdsPath = true;
            } else if (!QStringLiteral(":.,()\"'").contains(line[i])) {
                holdsOther = true;
            }
        }
        if (holdsPath) ++pathLines;
        sharesALine = sharesALine || (holdsPath && holdsOther);
    }
    const QString want = pathAsSeen(path);
    if (!seen.contains(want))
        return "the path reads \"" + seen.toStdString() + "\" instead of \"" + want.toStdString() + "\" in:\n" +
               shown.toStdString();
    if (pathLines > 1 && sharesALine)
        return "a line of the path broken over " + std::to_string(pathLines) +
               " lines holds other words too:\n" + shown.toStdString();
    return {};
}

}  // namespace testsupport
