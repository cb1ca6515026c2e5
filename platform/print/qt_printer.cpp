#include "platform/print/qt_printer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QColor>
#include <QPen>
#include <QBuffer>
#include <QRawFont>

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/print/print_server.h"
#include "platform/print/rtl_text.h"
#include "platform/sys/errors.h"
#include "platform/sys/path_text.h"
#include "platform/value/value.h"

namespace plat::print {

namespace fs = std::filesystem;
using plat::sys::isolatedPath;

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kColumnTwips = 120;
constexpr double kRowTwips = 240;
constexpr double kDotsPerInch = 300;  // the unit of a line's width

QString toQ(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

using server::printerError;

// The printer was found and the job cannot be printed on it: told by its cause.
[[noreturn]] void causeError(const std::string& why) { throw PrintCauseError(kPrinterError, "שגיאת מדפסת: " + why); }

// The system's error says the disk had no room for the file (or for a file
// as large: told the same, for the user frees room either way).
bool noRoomFor(int err) { return plat::sys::isNoRoom(err) || err == EFBIG; }

// What kept a file from being written, from the system's error number.
std::string writeFault(int err) {
    if (noRoomFor(err)) return plat::sys::noRoomText({});
    switch (err) {
    case EROFS: return "הדיסק מוגן מפני כתיבה";
    case EACCES:
    case EPERM: return "אין הרשאה לכתוב בתיקייה";
    default: return "שגיאת קריאה או כתיבה בדיסק";
    }
}

// Skips blanks and line ends from `at`.
size_t skipBlanks(std::string_view b, size_t at) {
    while (at < b.size() && std::isspace(static_cast<unsigned char>(b[at]))) ++at;
    return at;
}

// The whole number written at `at` (moved past it); nothing where none is.
std::optional<size_t> numberAt(std::string_view b, size_t& at) {
    const size_t from = at;
    size_t n = 0;
    while (at < b.size() && std::isdigit(static_cast<unsigned char>(b[at])) && at - from < 12)
        n = n * 10 + static_cast<size_t>(b[at++] - '0');
    if (at == from) return std::nullopt;
    return n;
}

// True when the bytes are a whole PDF document as the PDF printer writes it:
// its header, the end-of-file mark, the cross-reference table where the
// trailer says it is, and every object the table lists at the place it gives.
// A document cut short anywhere (a disk that filled up half way) fails.
bool wholePdf(std::string_view b) {
    if (!b.starts_with("%PDF-")) return false;
    size_t end = b.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(b[end - 1]))) --end;
    if (end < 5 || b.substr(end - 5, 5) != "%%EOF") return false;
    const size_t startxref = b.rfind("startxref", end);
    if (startxref == std::string_view::npos) return false;
    size_t at = skipBlanks(b, startxref + 9);
    const auto table = numberAt(b, at);
    if (!table || *table >= startxref || b.substr(*table, 4) != "xref") return false;
    at = *table + 4;
    size_t objects = 0;
    for (;;) {
        at = skipBlanks(b, at);
        if (b.substr(at, 7) == "trailer") break;
        const auto first = numberAt(b, at);
        at = skipBlanks(b, at);
        const auto count = numberAt(b, at);
        if (!first || !count) return false;
        for (size_t i = 0; i < *count; ++i) {
            at = skipBlanks(b, at);
            const auto offset = numberAt(b, at);
            at = skipBlanks(b, at);
            const auto generation = numberAt(b, at);
            at = skipBlanks(b, at);
            if (!offset || !generation || at >= b.size()) return false;
            const char kind = b[at++];
            if (kind == 'f') continue;
            if (kind != 'n') return false;
            const std::string head = std::to_string(*first + i) + " " + std::to_string(*generation) + " obj";
            if (*offset >= startxref || b.substr(*offset, head.size()) != head) return false;
            ++objects;
        }
    }
    return objects > 0;
}

// What the user is told of the PDF file `file` not written for the system's
// error `err` (0: not known, `unknown` says what was seen): a disk without
// room in the family's one text for it, naming the file with its folder
// once; else the file and the cause.
std::string notWritten(const fs::path& file, int err, const std::string& unknown = {}) {
    if (noRoomFor(err)) return plat::sys::noRoomText(file, /*withFolder=*/true);
    const std::string cause = err != 0 ? writeFault(err) : unknown;
    return "לא ניתן לכתוב את הקובץ " + isolatedPath(file) + (cause.empty() ? std::string() : ": " + cause);
}

// Why a file came out cut short: the error that writing more to its end
// gives (the disk still full), or 0 when it takes more now.
int whyCut(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return errno;
    const std::vector<char> block(size_t{1} << 16, '\n');
    int err = 0;
    for (int i = 0; i < 64 && err == 0;) {
        if (::write(fd, block.data(), block.size()) >= 0)
            ++i;
        else if (errno != EINTR)
            err = errno;
    }
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    ::close(fd);
    return err;
}

// The file a job wrote, made sure of on the disk (flushed to it, then read
// back whole): nothing when it is a whole PDF, else why it is not (the
// system's error, 0 for a file cut short by no error that shows now).
std::optional<int> faultOfWritten(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    std::string bytes;
    std::vector<char> block(size_t{1} << 16);
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int err = errno;
            ::close(fd);
            return err;
        }
        if (got == 0) break;
        bytes.append(block.data(), static_cast<size_t>(got));
    }
    ::close(fd);
    if (wholePdf(bytes)) return std::nullopt;
    return whyCut(file);
}
// A file that did not read back whole, for no error that shows now.
constexpr const char* kNotWhole = "הקובץ לא נכתב במלואו";

// Why a file cannot be made where the job was to write it: the system's
// error, 0 when it can be made now.
int whyNotMade(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    ::close(fd);
    ::unlink(file.c_str());
    return 0;
}

// A file of its own in the system's temporary folder for a printer's job.
JobFile printerTempFile() {
    JobFile file = JobFile::inTemporaryFolder();
    if (!file.made())
        causeError("לא ניתן להכין את ההדפסה בתיקייה " + isolatedPath(jobFileFolder()) + ": " +
                     writeFault(file.error()));
    return file;
}

// Cuts UTF-8 text to at most `max` bytes without splitting a character.
std::string cutUtf8(const std::string& s, size_t max) {
    if (s.size() <= max) return s;
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

std::string safeFileStem(const std::string& job) {
    std::string out;
    for (unsigned char c : job) {
        const bool bad = c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) !=
                                                      std::string_view::npos;
        out += bad ? '_' : static_cast<char>(c);
    }
    while (!out.empty() && (out.front() == '.' || out.front() == ' ')) out.erase(out.begin());
    // A name too long for a file keeps its tail, the document after the last
    // " - " ("<case> - <document>"), whole and shortens its head, so that the
    // files of one case still read apart.
    constexpr size_t kLongest = 100;
    const std::string cutMark = "\u2026";
    const size_t dash = out.rfind(" - ");
    if (out.size() > kLongest && dash != std::string::npos && dash > 0 &&
        out.size() - dash + cutMark.size() < kLongest / 2) {
        std::string head = cutUtf8(out.substr(0, dash), kLongest - (out.size() - dash) - cutMark.size());
        while (!head.empty() && head.back() == ' ') head.pop_back();
        out = head + cutMark + out.substr(dash);
    }
    out = cutUtf8(out, kLongest);
    return out.empty() ? std::string("print") : out;
}

// The font of the print surface on a device.
QFont printFont(const Font& font, const QPaintDevice* device) {
    QFont f(resolveFontFamily(font.name), -1);
    f.setPointSizeF(font.size > 0 ? font.size : 10);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return QFont(f, device);
}

// The font, or where it lacks a letter of the text (a Hebrew face without
// Latin letters), a proportional face that has them all, so that one string
// prints in one face and size and is measured in the face that prints it.
QFont coveringFont(const QFont& font, const QString& text, const QPaintDevice* device) {
    // The face itself, not the faces Qt would borrow missing letters from:
    // a line is printed in one face, its Latin letters and digits included.
    const auto covers = [&](const QFont& f) {
        const QRawFont face = QRawFont::fromFont(f, QFontDatabase::Hebrew);
        if (!face.isValid()) return false;
        for (const char32_t c : text.toUcs4())
            if (c > ' ' && !face.supportsCharacter(static_cast<uint>(c))) return false;
        return true;
    };
    if (covers(font)) return font;
    // Never a typewriter face: its letters are as wide as its blanks and the
    // line reads as typed. The plain sans-serif Hebrew faces nearest to the
    // family's first, then any other face with Hebrew letters.
    static const QStringList kNearest = {QStringLiteral("Simple CLM"), QStringLiteral("Nachlieli CLM"),
                                         QStringLiteral("DejaVu Sans")};
    const QString family = font.family();
    const QStringList hebrew = QFontDatabase::families(QFontDatabase::Hebrew);
    QStringList candidates;
    for (const QString& f : kNearest)
        if (hebrew.contains(f)) candidates << f;
    for (const QString& f : hebrew)
        if (!candidates.contains(f)) candidates << f;
    for (const QString& f : candidates) {
        if (f == family || QFontDatabase::isFixedPitch(f)) continue;
        QFont other(font);
        other.setFamilies({f});
        other = QFont(other, device);
        if (QFontInfo(other).fixedPitch() || !covers(other)) continue;
        return other;
    }
    return font;
}

// The paper of that standard name ("na_letter_8.5x11in", or an older name
// such as "Letter"); A4 where the name is none or unknown.
QPageSize paperNamed(const std::string& name) {
    const pwg_media_t* media = nullptr;
    if (!name.empty()) {
        media = pwgMediaForPWG(name.c_str());
        if (!media) media = pwgMediaForLegacy(name.c_str());
        if (!media) media = pwgMediaForPPD(name.c_str());
    }
    if (!media || media->width <= 0 || media->length <= 0) return QPageSize(QPageSize::A4);
    // Sizes in hundredths of a millimetre; a standard size is known by its measure.
    return QPageSize(QSizeF(media->width / 100.0, media->length / 100.0), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch);
}

// The paper of that standard name in the user's words: its common name where
// it has one ("A5", "4x6"), else its standard name, and its measure in
// millimetres ("A5 (148×210 מ\"מ)").
std::string paperWords(const std::string& name) {
    const pwg_media_t* media = nullptr;
    if (!name.empty()) {
        media = pwgMediaForPWG(name.c_str());
        if (!media) media = pwgMediaForLegacy(name.c_str());
        if (!media) media = pwgMediaForPPD(name.c_str());
    }
    if (!media) return name.empty() ? std::string("A4") : name;
    const std::string common = media->ppd && *media->ppd ? media->ppd : name;
    const auto mm = [](int hundredths) { return std::to_string((hundredths + 50) / 100); };
    // Width by height, read left to right inside the Hebrew sentence.
    return common + " (" + plat::sys::isolatedLeftToRight(mm(media->width) + "×" + mm(media->length)) + " מ\"מ)";
}

constexpr double kPdfMarginMm = 5;
constexpr int kPdfDpi = 1200;
// The least scale a page is drawn at: the body's 10 points no smaller than
// the smallest print a reader can read.
constexpr double kSmallestFit = kSmallestPrint / 10;

// The page of a job on the paper: upright, 5 mm from each edge.
QPageLayout pageOn(const QPageSize& paper) {
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                       QPageLayout::Millimeter);
}

// The page of a job drawn as PDF.
void setUpPdfPage(QPdfWriter& pdf, const QPageSize& paper = QPageSize(QPageSize::A4)) {
    pdf.setResolution(kPdfDpi);
    pdf.setPageLayout(pageOn(paper));
}

// The room the family's printouts are laid out in, in millimetres: across
// A4's printable width (their columns and rules reach its left edge), and
// down a page at least as tall as Letter's printable height (they break their
// pages at the foot of any taller page).
constexpr double kLayoutWidthMm = 210 - 2 * kPdfMarginMm;
constexpr double kLayoutHeightMm = 279.4 - 2 * kPdfMarginMm;

// How much smaller than its layout a page is drawn on paper with that
// printable area (millimetres): 1 on a paper that holds the layout, else the
// scale that fits the layout's width and least height on it, so that a
// narrower or shorter paper gets the whole page smaller, never cut.
double paperFit(double widthMm, double heightMm) {
    const double fit = std::min({1.0, widthMm / kLayoutWidthMm, heightMm / kLayoutHeightMm});
    // Letter itself, measured to a hair less than its standard size, is not set smaller.
    return fit > 0.999 ? 1.0 : fit;
}

// A PDF page that is never drawn on, for measures.
QPdfWriter& measuringPrinter() {
    static QPdfWriter* pdf = [] {
        static QBuffer nowhere;
        auto* p = new QPdfWriter(&nowhere);
        setUpPdfPage(*p);
        return p;
    }();
    return *pdf;
}

}  // namespace

PaperText paperText(const Font& font, std::string_view text) {
    QPdfWriter& printer = measuringPrinter();
    const QString s = toQ(text);
    const QFont f = coveringFont(printFont(font, &printer), s, &printer);
    const QFontMetricsF fm(f, &printer);
    const double colPx = printer.logicalDpiX() * kColumnTwips / kTwipsPerInch;
    const double rowPx = printer.logicalDpiY() * kRowTwips / kTwipsPerInch;
    PaperText out;
    out.width = fm.horizontalAdvance(s) / colPx;
    const QRectF ink = fm.tightBoundingRect(s);  // from the baseline
    if (!ink.isEmpty()) {
        out.inkTop = (fm.ascent() + ink.top()) / rowPx;
        out.inkBottom = (fm.ascent() + ink.bottom()) / rowPx;
    }
    return out;
}

double paperTextWidth(const Font& font, std::string_view text) { return paperText(font, text).width; }

std::pair<double, double> pdfPageCells() {
    QPdfWriter& printer = measuringPrinter();
    const double colPx = printer.logicalDpiX() * kColumnTwips / kTwipsPerInch;
    const double rowPx = printer.logicalDpiY() * kRowTwips / kTwipsPerInch;
    return {printer.width() / colPx, printer.height() / rowPx};
}

std::pair<double, double> paperPageCells(const std::string& paper) {
    // As a job's PDF writer measures it: whole dots at its resolution.
    const QPageLayout layout = pageOn(paperNamed(paper));
    const QRectF room = layout.paintRect(QPageLayout::Millimeter);
    const QRect dots = layout.paintRectPixels(kPdfDpi);
    const double fit = paperFit(room.width(), room.height());
    return {dots.width() / fit / (kPdfDpi * kColumnTwips / kTwipsPerInch),
            dots.height() / fit / (kPdfDpi * kRowTwips / kTwipsPerInch)};
}

QString resolveFontFamily(const std::string& name) {
    // A face the program stands another in for on its windows (a missing
    // "Arial") prints in that stand-in too, so that paper shows what the screen does.
    for (const QString& f : QFont::substitutes(toQ(name)))
        if (QFontDatabase::hasFamily(f)) return f;
    static std::map<std::string, QString> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const QStringList families = QFontDatabase::families();
    auto installed = [&](const QString& f) -> QString {
        for (const QString& have : families)
            if (have.compare(f, Qt::CaseInsensitive) == 0) return have;
        // A face with a name in the system's language is listed under that
        // name (Miriam CLM as "מרים" under a Hebrew locale); its other names
        // still find it.
        if (QFontDatabase::hasFamily(f)) return f;
        return {};
    };
    QString found = installed(toQ(name));
    if (found.isEmpty()) found = installed(toQ(name + " CLM"));
    if (found.isEmpty()) {
        // The face the system matches for the name, as a window shows it, where
        // it writes Hebrew ("Miriam Fixed" is the fixed-pitch Miriam).
        const QString matched = QFontInfo(QFont(toQ(name))).family();
        if (!matched.isEmpty() && QFontDatabase::writingSystems(matched).contains(QFontDatabase::Hebrew))
            found = installed(matched);
    }
    if (found.isEmpty()) found = installed(QStringLiteral("Miriam CLM"));
    if (found.isEmpty()) {
        for (const QString& f : families)
            if (QFontDatabase::writingSystems(f).contains(QFontDatabase::Hebrew)) {
                found = f;
                break;
            }
    }
    if (found.isEmpty()) found = toQ(name);
    cache[name] = found;
    return found;
}

fs::path pdfFileFor(const fs::path& folder, const std::string& jobName) {
    const std::string stem =
        safeFileStem(jobName) + "_" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    fs::path p = folder / (stem + ".pdf");
    std::error_code ec;
    const auto taken = [&](const fs::path& f) { return fs::exists(fs::symlink_status(f, ec)); };
    for (int n = 2; taken(p) || taken(p.string() + ".part"); ++n)
        p = folder / (stem + "_" + std::to_string(n) + ".pdf");
    return p;
}

QtSurface::QtSurface(const PrinterInfo& info, const std::string& jobName) : title_(jobName) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        printerError("ההדפסה אינה זמינה בתוכנה זו");
    // The paper the printer holds (the PDF printer's: A4, unless told).
    const QPageSize paper = paperNamed(info.paper);
    // A paper so small that the page drawn on it would be too small to read
    // is refused before anything is drawn or sent.
    const QRectF room = pageOn(paper).paintRect(QPageLayout::Millimeter);
    if (paperFit(room.width(), room.height()) < kSmallestFit)
        causeError("לא ניתן להדפיס במדפסת \"" + info.deviceName + "\": הנייר שלה, " + paperWords(info.paper) +
                     ", קטן מדי לדפי ההדפסה (הם היו מוקטנים עד שלא ניתן לקרוא אותם). דבר לא הודפס");
    if (info.isPdf) {
        const fs::path folder = readyPdfFolder();
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) causeError("התיקייה " + isolatedPath(folder) + " אינה קיימת");
        // The ".part" is made new: a name something took meanwhile (a file,
        // a link planted there) is passed over for the next one.
        for (int tries = 0; tries < 100; ++tries) {
            final_ = pdfFileFor(folder, jobName);
            drawn_ = JobFile::madeNew(final_.string() + ".part");
            if (drawn_.made() || drawn_.error() != EEXIST) break;
        }
        if (!drawn_.made()) causeError(notWritten(final_, drawn_.error()));
    } else {
        // The job is drawn into a PDF of the paper the queue holds and sent
        // to the print server at its end, which answers whether it takes it.
        queue_ = info.deviceName;
        drawn_ = printerTempFile();
    }
    // Drawn through the job's own handle of the file it made, never by a name
    // something else could have taken meanwhile.
    writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(drawn_.drawnThrough()));
    writer_->setTitle(toQ(jobName));
    setUpPdfPage(*writer_, paper);
    if (!painter_.begin(writer_.get())) {
        drawn_.remove();
        if (info.isPdf) causeError(notWritten(final_, whyNotMade(drawn_.path()), "הקובץ לא נפתח לכתיבה"));
        printerError("לא ניתן לפתוח את המדפסת \"" + info.deviceName + "\"");
    }
    open_ = true;
    fit_ = paperFit(room.width(), room.height());
    fitPage();
    painter_.setPen(QPen(Qt::black));
    fontChanged();
}

void QtSurface::fitPage() {
    // The page is drawn in the layout's room and set smaller on the paper.
    painter_.resetTransform();
    if (fit_ < 1) painter_.scale(fit_, fit_);
}

QtSurface::~QtSurface() {
    try {
        if (open_) killDoc();
    } catch (...) {
    }
}

double QtSurface::cellWidthPx() const { return writer_->logicalDpiX() * kColumnTwips / kTwipsPerInch; }
double QtSurface::cellHeightPx() const { return writer_->logicalDpiY() * kRowTwips / kTwipsPerInch; }

double QtSurface::scaleWidth() const { return writer_->width() / fit_ / cellWidthPx(); }
double QtSurface::scaleHeight() const { return writer_->height() / fit_ / cellHeightPx(); }

void QtSurface::fontChanged() {
    qfont_ = printFont(font(), writer_.get());
    if (painter_.isActive()) painter_.setFont(qfont_);
}

void QtSurface::requireOpen() const {
    if (!open_) printerError("ההדפסה כבר הסתיימה");
}

double QtSurface::textWidth(std::string_view text) const {
    const QString s = toQ(text);
    QFontMetricsF fm(coveringFont(qfont_, s, writer_.get()), writer_.get());
    return fm.horizontalAdvance(s) / cellWidthPx();
}

Surface::Ink QtSurface::textInk(std::string_view text) const {
    const QString s = toQ(text);
    const QFontMetricsF fm(coveringFont(qfont_, s, writer_.get()), writer_.get());
    const QRectF ink = fm.tightBoundingRect(s);  // from the baseline
    if (ink.isEmpty()) return {};
    return {(fm.ascent() + ink.top()) / cellHeightPx(), (fm.ascent() + ink.bottom()) / cellHeightPx()};
}

void QtSurface::printText(double col, double row, std::string_view text) {
    requireOpen();
    const QString s = toQ(text);
    const QFont font = coveringFont(qfont_, s, writer_.get());
    const QFontMetricsF fm(font, writer_.get());
    const double w = fm.horizontalAdvance(s);
    const double y = row * cellHeightPx();
    const double x = rightToLeft() ? scaleWidth() * cellWidthPx() - col * cellWidthPx() - w : col * cellWidthPx();
    painter_.setLayoutDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter_.setFont(font);
    painter_.setPen(QPen(QColor::fromRgb(colour() & 0xFFFFFF)));
    const int align = Qt::AlignAbsolute | Qt::AlignTop | (rightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    const int flags = align | Qt::TextDontClip | Qt::TextSingleLine;
    if (rightToLeft())
        drawRtlText(painter_, QRectF(x, y, w, fm.height()), flags, s);
    else
        painter_.drawText(QRectF(x, y, w, fm.height()), flags, s);
}

void QtSurface::line(double x1, double y1, double x2, double y2, int width) {
    requireOpen();
    QPen pen(Qt::black);
    pen.setWidthF((width < 1 ? 1 : width) * writer_->logicalDpiX() / kDotsPerInch);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    painter_.drawLine(QPointF(x1 * cellWidthPx(), y1 * cellHeightPx()),
                      QPointF(x2 * cellWidthPx(), y2 * cellHeightPx()));
    painter_.setPen(QPen(Qt::black));
}

void QtSurface::newPage() {
    requireOpen();
    if (!writer_->newPage()) {
        // The document could not be written on (its disk full): said with its
        // file and the cause; the job is abandoned and its file removed.
        const int err = whyCut(drawn_.path());
        killDoc();
        causeError(!final_.empty() ? notWritten(final_, err)
                                   : "לא ניתן לפתוח עמוד חדש" + (err != 0 ? ": " + writeFault(err) : std::string()));
    }
    ++page_;
    fitPage();
}

void QtSurface::endDoc() {
    requireOpen();
    open_ = false;
    const bool ok = painter_.end();
    std::error_code ec;
    // The document the job drew, removed whatever becomes of the job.
    struct Drawn {
        JobFile& file;
        ~Drawn() { file.remove(); }
    } drawn{drawn_};
    const bool toFile = !final_.empty();
    // Qt's PDF writer does not tell of a write that failed: a file is taken
    // only when it reads back whole from the disk.
    const auto fault = faultOfWritten(drawn_.path());
    if (!ok || fault) {
        const int err = fault.value_or(0);
        const std::string unknown = fault ? kNotWhole : "";
        if (toFile) causeError(notWritten(final_, err, unknown));
        const std::string cause = err != 0 ? writeFault(err) : unknown;
        causeError("לא ניתן להכין את ההדפסה למדפסת \"" + queue_ + "\"" + (cause.empty() ? "" : ": " + cause));
    }
    if (!toFile) {
        try {
            server::submit(queue_, drawn_.path(), title_);
        } catch (const PrintServerError&) {
            throw;
        } catch (const NumberedError& e) {
            // The queue answered and did not take the job: its reason.
            throw PrintCauseError(e.number(), e.description());
        }
        return;
    }
    fs::rename(drawn_.path(), final_, ec);
    if (ec) causeError("לא ניתן לכתוב את הקובץ " + isolatedPath(final_));
    drawn_.keep();
    detail::noteFinishedPdf(final_);
}

void QtSurface::killDoc() {
    if (!open_) return;
    open_ = false;
    if (painter_.isActive()) painter_.end();
    drawn_.remove();
}

}  // namespace plat::print
