// The Qt back-end of the print surface: a PDF drawn with a QPainter, for any
// installed printer (sent to the print server at its end) and for the PDF
// file printer. It never looks for the system's printers itself (Qt's
// printers ask the print server with no limit on the wait). Needs a
// QGuiApplication.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/print/job_file.h"
#include "platform/print/printer.h"

namespace plat::print {

class QtSurface : public Surface {
public:
    // Opens the job on the printer (for the PDF printer, a file in pdfFolder()).
    // Raises plat::NumberedError 482 when it cannot be opened. The pages are
    // laid out on A4's printable width and at least Letter's printable height;
    // on a paper narrower or shorter than that (A5) each page is set smaller
    // to fit it whole, and a paper on which the body's print would come out
    // smaller than the smallest print (a label) is refused, naming the paper,
    // before anything is drawn or sent.
    QtSurface(const PrinterInfo& printer, const std::string& jobName);
    ~QtSurface() override;

    double scaleWidth() const override;
    double scaleHeight() const override;
    double textWidth(std::string_view text) const override;
    Ink textInk(std::string_view text) const override;
    void printText(double col, double row, std::string_view text) override;
    void line(double x1, double y1, double x2, double y2, int width) override;
    int page() const override { return page_; }
    void newPage() override;
    void endDoc() override;
    void killDoc() override;
    bool isOpen() const override { return open_; }

    // For callers that paint on the page themselves (a picture of a form): the
    // painter works in device pixels of the printable area of the layout's
    // page (scaleWidth and scaleHeight cells), set smaller on a paper too
    // small for it.
    QPainter& painter() { return painter_; }
    QPagedPaintDevice& device() { return *writer_; }
    // Device pixels of one column and one row.
    double cellWidthPx() const;
    double cellHeightPx() const;
    // The PDF file the job writes when it ends (empty for a printer).
    const std::filesystem::path& outputFile() const { return final_; }

protected:
    void fontChanged() override;

private:
    void requireOpen() const;
    // Sets the painter to draw the layout's page at the paper's scale.
    void fitPage();

    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    std::string title_;
    QFont qfont_;
    std::filesystem::path final_;
    // The file the job draws into, held while the job lives: the PDF file's
    // ".part", or for a printer a PDF in the temporary folder that goes to
    // the print server at the end.
    JobFile drawn_;
    std::string queue_;  // the printer's queue (empty for the PDF printer)
    int page_ = 1;
    bool open_ = false;
    // How much smaller than its layout the page is set on the paper: 1 on A4,
    // Letter and larger papers; less on a narrower or shorter one (A5).
    double fit_ = 1;
};

// ---- the paper's measure, for tests that ask where texts stand on paper ----

// Where a text sets in a font on the PDF printer, in cells of the standard
// scale: its advance (what textWidth gives) and the rows its ink takes below
// the top of its line. Needs a QGuiApplication.
struct PaperText {
    double width = 0;
    double inkTop = 0;
    double inkBottom = 0;
};
PaperText paperText(const Font& font, std::string_view text);
double paperTextWidth(const Font& font, std::string_view text);
// The printable area of the PDF printer's page, in cells (width, height).
std::pair<double, double> pdfPageCells();
// The page a job lays out on a printer's paper of that standard name (as
// PrinterInfo::paper gives it; empty: A4), in cells: the paper's printable
// area, or the larger layout set smaller on a paper too small for it.
std::pair<double, double> paperPageCells(const std::string& paper);

// The installed family for a font name: the stand-in the program set for it
// (QFont substitutions), the name itself, its "CLM" face, the face the system
// matches for it where that writes Hebrew, else "Miriam CLM", else any
// installed family that writes Hebrew.
QString resolveFontFamily(const std::string& name);

// "<job>_<yyyymmdd-hhmmss>.pdf" in the folder, made safe as a file name and not
// taken yet (no entry of the name nor of its ".part", a link included).
std::filesystem::path pdfFileFor(const std::filesystem::path& folder, const std::string& jobName);

namespace detail {
// Remembers the file of a finished PDF job for lastPdfFile().
void noteFinishedPdf(const std::filesystem::path& file);
}  // namespace detail

}  // namespace plat::print
