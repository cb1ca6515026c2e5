#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <cups/cups.h>

#include <map>
#include <optional>
#include <system_error>

#include "platform/print/printer.h"
#include "platform/print/qt_printer.h"
#include "platform/value/value.h"

namespace plat::print {

namespace fs = std::filesystem;

namespace {

struct State {
    std::optional<std::string> current;
    fs::path pdfFolder;
    fs::path lastPdf;
    JobOpener opener;
    PdfWrittenHook pdfWritten;
};

State& state() {
    static State s;
    return s;
}

bool haveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Where each queue of the print server prints: its device's address (the
// port the printer is attached to), else the queue's own address.
std::map<std::string, std::string> queuePorts() {
    std::map<std::string, std::string> out;
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.instance) continue;
        const char* port = cupsGetOption("device-uri", d.num_options, d.options);
        if (!port || !*port) port = cupsGetOption("printer-uri-supported", d.num_options, d.options);
        if (port && *port) out[d.name] = port;
    }
    cupsFreeDests(n, dests);
    return out;
}

PrinterInfo fromQt(const QPrinterInfo& p, const std::map<std::string, std::string>& ports) {
    PrinterInfo info;
    info.deviceName = p.printerName().toStdString();
    const auto port = ports.find(info.deviceName);
    info.port = port != ports.end() ? port->second : p.location().toStdString();
    return info;
}

PrinterInfo pdfPrinter() { return PrinterInfo{kPdfPrinterName, pdfFolder().string(), true}; }

}  // namespace

namespace detail {
void noteFinishedPdf(const fs::path& file) {
    state().lastPdf = file;
    if (state().pdfWritten) state().pdfWritten(file);
}
}  // namespace detail

std::vector<PrinterInfo> printers() {
    std::vector<PrinterInfo> out;
    if (haveGui()) {
        const auto ports = queuePorts();
        for (const QPrinterInfo& p : QPrinterInfo::availablePrinters()) out.push_back(fromQt(p, ports));
    }
    out.push_back(pdfPrinter());
    return out;
}

PrinterInfo currentPrinter() {
    if (const auto& name = state().current) {
        // With equal names the last one counts, as in the print dialogs' lists.
        std::optional<PrinterInfo> found;
        for (const auto& p : printers())
            if (p.deviceName == *name) found = p;
        return found ? *found : PrinterInfo{*name, {}, false};
    }
    if (haveGui()) {
        const QPrinterInfo def = QPrinterInfo::defaultPrinter();
        if (!def.isNull()) return fromQt(def, queuePorts());
    }
    return pdfPrinter();
}

void setCurrentPrinter(const std::string& deviceName) { state().current = deviceName; }

void setPdfFolder(const fs::path& folder) { state().pdfFolder = folder; }

namespace {
fs::path homeFolder() {
    const QString home = QDir::homePath();
    std::error_code ec;
    return home.isEmpty() ? fs::current_path(ec) : fs::path(home.toStdString());
}
}  // namespace

fs::path pdfFolder() {
    if (!state().pdfFolder.empty()) return state().pdfFolder;
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return docs.isEmpty() ? homeFolder() : fs::path(docs.toStdString());
}

fs::path readyPdfFolder() {
    const fs::path folder = pdfFolder();
    if (!state().pdfFolder.empty()) return folder;  // a folder set by the caller is used as it is
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return folder;
    fs::create_directories(folder, ec);
    if (fs::is_directory(folder, ec)) return folder;
    return homeFolder();
}

PdfWrittenHook setPdfWrittenHook(PdfWrittenHook hook) {
    PdfWrittenHook previous = std::move(state().pdfWritten);
    state().pdfWritten = std::move(hook);
    return previous;
}

fs::path lastPdfFile() { return state().lastPdf; }

Surface::Ink Surface::textInk(std::string_view) const {
    const double em = fontSize() / 12;  // a row is 12 points
    return {0.15 * em, 1.0 * em};
}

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
    size_t n = 1;
    while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// A word too long for its room, cut between characters into pieces that each
// fit the room of the line it stands on (`roomOf(i)` for the i-th piece; at
// least one character a piece).
template <class RoomOf>
std::vector<std::string> brokenWord(Surface& p, const std::string& word, const RoomOf& roomOf) {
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

std::unique_ptr<Surface> openJob(const std::string& jobName) {
    if (state().opener) {
        auto job = state().opener(jobName);
        if (!job) raise(kPrinterError, "Printer error");
        return job;
    }
    return std::make_unique<QtSurface>(currentPrinter(), jobName);
}

JobOpener setJobOpener(JobOpener opener) {
    JobOpener previous = std::move(state().opener);
    state().opener = std::move(opener);
    return previous;
}

}  // namespace plat::print
