// The text of a printed PDF as pdftotext reads it back, with every blank and
// direction mark dropped, so that a line reads as one run whatever the glyph
// placing. A test program that uses it defines VARNEL_PDFTOTEXT (the program).
#pragma once

#include <filesystem>
#include <string>

#include <QProcess>
#include <QString>

namespace testsupport {

inline std::string pdfText(const std::filesystem::path& file) {
    QProcess p;
    p.start(QStringLiteral(VARNEL_PDFTOTEXT), {QString::fromStdString(file.string()), QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QString s = QString::fromUtf8(p.readAllStandardOutput());
    s.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return c.isSpace() || (u >= 0x202A && u <= 0x202E) || u == 0x200E || u == 0x200F;
    });
    return s.toStdString();
}

}  // namespace testsupport
