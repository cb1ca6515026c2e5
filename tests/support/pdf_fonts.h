// The face a text was set in on a PDF page, read back with pdftohtml: whether
// a printed line came out bold, as the reader of the paper sees it.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct PdfTextFace {
    std::string family;  // the embedded font's name, as "MiriamCLM-Bold"
    int size = 0;        // in pixels of pdftohtml's page
    bool bold = false;   // the face is a bold one
};

// The face of the first text on the document's pages that reads `text`
// (blanks and direction marks aside). pdftohtml may give a Hebrew line letter
// by letter: the pieces of one line are read right to left. nullopt when no
// line holds the text or the tool fails; bold only when every letter is.
inline std::optional<PdfTextFace> pdfTextFace(const std::filesystem::path& pdf, const std::string& text) {
    QProcess xml;
    xml.start("pdftohtml", {"-xml", "-i", "-stdout", QString::fromStdString(pdf.string())});
    if (!xml.waitForFinished(60000) || xml.exitCode() != 0) return std::nullopt;
    const QString out = QString::fromUtf8(xml.readAllStandardOutput());
    auto squeeze = [](QString s) {
        s.remove(QRegularExpression("<[^>]*>"));
        s.remove(QRegularExpression(QStringLiteral("[\\s\u200E\u200F\u202A-\u202E]")));
        return s;
    };
    const QString wanted = squeeze(QString::fromStdString(text));
    const QRegularExpression pageRe(R"re(<page number="\d+"(.*?)</page>)re",
                                    QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression specRe(R"re(<fontspec id="(\d+)" size="(\d+)" family="([^"]*)")re");
    const QRegularExpression textRe(R"re(<text top="(\d+)" left="(\d+)"[^>]* font="(\d+)">(.*)</text>)re");
    std::map<QString, PdfTextFace> faces;  // font ids run on across the pages
    for (auto pages = pageRe.globalMatch(out); pages.hasNext();) {
        const QString page = pages.next().captured(1);
        for (auto it = specRe.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            faces[m.captured(1)] = {m.captured(3).toStdString(), m.captured(2).toInt(),
                                    m.captured(3).contains("Bold", Qt::CaseInsensitive)};
        }
        struct Piece {
            int left;
            QString text, font;
            bool b;
        };
        std::map<int, std::vector<Piece>> lines;  // by top
        for (auto it = textRe.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            lines[m.captured(1).toInt()].push_back(
                {m.captured(2).toInt(), squeeze(m.captured(4)), m.captured(3), m.captured(4).contains("<b>")});
        }
        for (auto& [top, pieces] : lines) {
            std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.left > b.left; });
            QString line;
            std::vector<size_t> owner;  // the piece of each character of the line
            for (size_t i = 0; i < pieces.size(); ++i) {
                line += pieces[i].text;
                owner.insert(owner.end(), static_cast<size_t>(pieces[i].text.size()), i);
            }
            const auto at = line.indexOf(wanted);
            if (at < 0 || wanted.isEmpty()) continue;
            std::optional<PdfTextFace> face;
            bool bold = true;
            for (auto c = at; c < at + wanted.size(); ++c) {
                const Piece& p = pieces[owner[static_cast<size_t>(c)]];
                auto f = faces.find(p.font);
                if (f == faces.end()) return std::nullopt;
                if (!face) face = f->second;
                bold = bold && (f->second.bold || p.b);
            }
            face->bold = bold;
            return face;
        }
    }
    return std::nullopt;
}

}  // namespace testsupport
