// The text of a printed PDF as pdftotext reads it back, with every blank and
// direction mark dropped, so that a line reads as one run whatever the glyph
// placing. A test program that uses it defines VARNEL_PDFTOTEXT (the program).
#pragma once

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QProcess>
#include <QString>

namespace testsupport {

inline std::string pdfText(const std::filesystem::path& file) {
    QProcess p;
    p.start(QStringLiteral(VARNEL_PDFTOTEXT), {QString::fromStdString(file.string()), QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    QString s = QString::fromUtf8(p.readAllStandardOutput());
    s.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return c.isSpace() || (u >= 0x202A && u <= 0x202E) || u == 0x200E || u == 0x200F;
    });
    return s.toStdString();
}

// The words of a PDF as pdftotext -bbox places them, in points from the
// paper's top left corner, and the page's size.
struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0, pageWidth = 0, pageHeight = 0;
    std::string text;
};

inline std::vector<PdfWord> pdfWords(const std::filesystem::path& file) {
    QProcess p;
    p.start(QStringLiteral(VARNEL_PDFTOTEXT),
            {QStringLiteral("-bbox"), QString::fromStdString(file.string()), QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    const std::string html = p.readAllStandardOutput().toStdString();
    std::vector<PdfWord> words;
    static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    int n = 0;
    double w = 0, h = 0;
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            ++n;
            w = std::stod(m[1]);
            h = std::stod(m[2]);
        } else if (std::regex_search(line, m, word)) {
            words.push_back({n, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), w, h, m[5]});
        }
    }
    return words;
}

}  // namespace testsupport
