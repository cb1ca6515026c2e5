/*
 * Keeps the program's printer choice, PDF folder, PDF hook and test opener in one shared State,
 * and answers every printer question from a fresh call to server::queues(), with the PDF printer
 * appended after the queues. openJob turns the choice into a QtSurface on a queue or on the PDF
 * printer, or defers to the opener set for tests. fittingSize and wrappedLines measure text on any
 * Surface through textWidth and its current font size.
 */
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#include <map>
#include <optional>
#include <system_error>

#include "platform/print/printer.h"
#include "platform/print/print_server.h"
#include "platform/print/qt_printer.h"
#include "platform/value/value.h"

namespace plat::print {

namespace fs = std::filesystem;

namespace {

// An unset `current` means no printer was chosen (forgetCurrentPrinter resets it); an empty
// `pdfFolder` means the default folder; an empty `opener` means the real printers.
struct State {
    std::optional<std::string> current;
    fs::path pdfFolder;
    fs::path lastPdf;
    JobOpener opener;
    PdfWrittenHook pdfWritten;
};

// Built on first use and shared by every call in this file.
State& state() {
    static State s;
    return s;
}

// Its paper is left empty, which the header reads as A4; its port is the current pdfFolder().
PrinterInfo pdfPrinter() { return PrinterInfo{kPdfPrinterName, pdfFolder().string(), true, {}}; }

}  // namespace

namespace detail {
// lastPdf is stored before the hook runs, so a hook that calls lastPdfFile() already sees this
// file.
void noteFinishedPdf(const fs::path& file) {
    state().lastPdf = file;
    if (state().pdfWritten) state().pdfWritten(file);
}
}  // namespace detail

// Example: queues A and B, default B, no printer chosen, no fault: printers are [A, B, PDF] and
// current is 1. With a Silent or Refused fault and no choice, the name stays empty and current
// stays -1.
MachinePrinters machinePrinters() {
    MachinePrinters out;
    server::Queues q = server::queues();
    out.printers = std::move(q.queues);
    out.printers.push_back(pdfPrinter());
    out.serverFault = q.shortWhy;
    // The printer chosen, else the system's default; a machine without a
    // running print server has none but the PDF printer. A server that does
    // not answer leaves the default unknown.
    std::string name;
    // A chosen name is looked up even when the server failed; when that name is not listed,
    // current stays -1.
    if (state().current)
        name = *state().current;
    else if (q.fault == server::Fault::None || q.fault == server::Fault::Gone)
        name = q.defaultQueue.empty() ? std::string(kPdfPrinterName) : q.defaultQueue;
    // With equal names the last one counts, as in the print dialogs' lists.
    for (size_t i = 0; i < out.printers.size(); ++i)
        if (out.printers[i].deviceName == name) out.current = static_cast<int>(i);
    return out;
}

std::vector<PrinterInfo> printers() { return machinePrinters().printers; }

// The listed entry is returned when found. Otherwise only the chosen name is returned, with no
// port, so a caller still sees it; this name is empty when nothing was chosen and the server's
// default is unknown.
PrinterInfo currentPrinter() {
    const MachinePrinters m = machinePrinters();
    if (m.current >= 0) return m.printers[static_cast<size_t>(m.current)];
    return PrinterInfo{state().current.value_or(std::string()), {}, false, {}};
}

void setCurrentPrinter(const std::string& deviceName) { state().current = deviceName; }

void forgetCurrentPrinter() { state().current.reset(); }

void setPdfFolder(const fs::path& folder) { state().pdfFolder = folder; }

namespace {
// When Qt knows no home, the current directory is used; if that fails too, the error is dropped
// and the path is empty.
fs::path homeFolder() {
    const QString home = QDir::homePath();
    std::error_code ec;
    return home.isEmpty() ? fs::current_path(ec) : fs::path(home.toStdString());
}
}  // namespace

// This only names the folder; readyPdfFolder is the one that creates it.
fs::path pdfFolder() {
    if (!state().pdfFolder.empty()) return state().pdfFolder;
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? homeFolder() : fs::path(docs.toStdString());
}

// Only the default documents folder is created; when it still is not a directory after creation,
// the home folder stands in for it.
fs::path readyPdfFolder() {
    const fs::path folder = pdfFolder();
    if (!state().pdfFolder.empty()) return folder;  // a folder set by the caller is used as it is
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return folder;
    fs::create_directories(folder, ec);
    if (fs::is_directory(folder, ec)) return folder;
    return homeFolder();
}

// Swaps in the new hook and hands back the old one, so a caller can put it back later.
PdfWrittenHook setPdfWrittenHook(PdfWrittenHook hook) {
    PdfWrittenHook previous = std::move(state().pdfWritten);
    state().pdfWritten = std::move(hook);
    return previous;
}

fs::path lastPdfFile() { return state().lastPdf; }

// With no measurement, the ink is reckoned from the size, at 12 points a row: a 10-point font
// gives em 0.833, so ink from 0.125 to 0.833 rows.
Surface::Ink Surface::textInk(std::string_view) const {
    const double em = fontSize() / 12;  // a row is 12 points
    return {0.15 * em, 1.0 * em};
}

// The font is stepped down to measure each size and always restored before returning. The result
// is the first size that fits, or the last size reached before `smallest`, which may still not
// fit.
double fittingSize(Surface& p, std::string_view text, double room, double smallest) {
    const double size = p.fontSize();
    double fit = size;
    while (fit - 0.25 >= smallest && p.textWidth(text) > room) {
        fit -= 0.25;
        p.setFontSize(fit);
    }
    p.setFontSize(size);
    return fit;
}

namespace {

// The length of the UTF-8 character that starts at `at`.
size_t charLength(std::string_view text, size_t at) {
    // Counts the bytes after `at` that have the 10xxxxxx form of a UTF-8 continuation byte.
    size_t n = 1;
    while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// A word too long for its room, cut between characters into pieces that each
// fit the room of the line it stands on (`roomOf(i)` for the i-th piece; at
// least one character a piece).
template <class RoomOf>
std::vector<std::string> brokenWord(Surface& p, const std::string& word, const RoomOf& roomOf) {
    // The first character of a piece is taken whatever its width, so a piece is never empty.
    // roomOf gets the piece's own index, which is the line it will stand on.
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t at = 0; at < word.size();) {
        const size_t n = charLength(word, at);
        const std::string longer = piece + word.substr(at, n);
        if (!piece.empty() && p.textWidth(longer) > roomOf(pieces.size())) {
            pieces.push_back(piece);
            piece = word.substr(at, n);
        } else {
            piece = longer;
        }
        at += n;
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

}  // namespace

// Words are split only at spaces, so runs of blanks collapse to one. Each line is measured against
// the room of the index it will take, lines.size().
std::vector<std::string> wrappedLines(Surface& p, std::string_view text, double room, double firstRoom) {
    const auto roomOf = [&](size_t line) { return line == 0 && firstRoom >= 0 ? firstRoom : room; };
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string word(text.substr(start, end - start));
        const std::string longer = line.empty() ? word : line + " " + word;
        if (p.textWidth(longer) <= roomOf(lines.size())) {
            line = longer;
        } else {
            if (!line.empty()) lines.push_back(line);
            line = word;
            // A word that is too wide even alone on its new line is broken. Its last piece stays
            // as the open line, so the next word may still join it.
            if (p.textWidth(word) > roomOf(lines.size())) {
                const size_t first = lines.size();
                auto pieces = brokenWord(p, word, [&](size_t i) { return roomOf(first + i); });
                line = pieces.back();
                pieces.pop_back();
                lines.insert(lines.end(), pieces.begin(), pieces.end());
            }
        }
        at = end;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Example: opener unset, PDF not chosen, server Gone, nothing chosen: the job goes to the PDF
// printer. Gone with a choice, or Silent or Refused, raises PrintServerError; its ending depends
// on earlierMayPrint.
std::unique_ptr<Surface> openJob(const std::string& jobName) {
    if (state().opener) {
        auto job = state().opener(jobName);
        if (!job) raise(kPrinterError, "Printer error");
        return job;
    }
    const std::string chosen = state().current.value_or(std::string());
    if (chosen == kPdfPrinterName) return std::make_unique<QtSurface>(pdfPrinter(), jobName);
    const server::Queues q = server::queues();
    if (q.fault != server::Fault::None) {
        // A machine without a running print server prints to PDF files; a
        // printer chosen on it, or a server that does not answer, is told.
        if (chosen.empty() && q.fault == server::Fault::Gone) return std::make_unique<QtSurface>(pdfPrinter(), jobName);
        throw PrintServerError(kPrinterError, "שגיאת מדפסת: " +
                                                  (chosen.empty() ? std::string("לא ניתן להדפיס: ")
                                                                  : "לא ניתן להדפיס במדפסת \"" + chosen + "\": ") +
                                                  q.why + (q.earlierMayPrint ? ". מסמך זה לא הודפס" : ". דבר לא הודפס"));
    }
    // With equal names the last queue wins, as in machinePrinters. printerError never returns, so
    // `queue` is set below it.
    const std::string name = chosen.empty() ? q.defaultQueue : chosen;
    if (name.empty()) return std::make_unique<QtSurface>(pdfPrinter(), jobName);
    const PrinterInfo* queue = nullptr;
    for (const PrinterInfo& p : q.queues)
        if (p.deviceName == name) queue = &p;
    if (!queue) server::printerError("המדפסת \"" + name + "\" אינה מותקנת");
    return std::make_unique<QtSurface>(*queue, jobName);
}

JobOpener setJobOpener(JobOpener opener) {
    JobOpener previous = std::move(state().opener);
    state().opener = std::move(opener);
    return previous;
}

}  // namespace plat::print
