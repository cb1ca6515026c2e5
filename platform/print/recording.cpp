/*
 * Records what a printout holds instead of printing it. RecordingSurface appends each text and
 * line to a shared Recording, tagged with the current page, and counts its new-page, end and abort
 * calls; after endDoc or killDoc, any further printing raises. RecordingJobs installs a job opener
 * that gives each job a fresh Recording and a surface writing to it. It keeps every Recording in
 * opening order, so a job stays readable after its surface is released, and it restores the
 * previous opener when it ends.
 */
#include "platform/print/recording.h"

#include "platform/sys/files.h"
#include "platform/value/value.h"

namespace plat::print {

// Copies each recorded text on `page` in the order it was printed; a page with no text gives an
// empty vector.
std::vector<RecordedText> Recording::onPage(int page) const {
    std::vector<RecordedText> out;
    for (const auto& t : texts)
        if (t.page == page) out.push_back(t);
    return out;
}

std::vector<RecordedText> Recording::find(const std::string& text) const {
    std::vector<RecordedText> out;
    for (const auto& t : texts)
        if (t.text == text) out.push_back(t);
    return out;
}

// A null `rec` gets a fresh Recording, so rec_ is never null and recording() can always
// dereference it.
RecordingSurface::RecordingSurface(std::shared_ptr<Recording> rec, double scaleWidth, double scaleHeight,
                                   TextMeasure measure, InkMeasure ink)
    : rec_(rec ? std::move(rec) : std::make_shared<Recording>()),
      width_(scaleWidth),
      height_(scaleHeight),
      measure_(std::move(measure)),
      ink_(std::move(ink)) {}

RecordingSurface::~RecordingSurface() {
    // Releasing a surface whose job was neither ended nor aborted counts as one abort in killDocs.
    if (open_) killDoc();
}

void RecordingSurface::requireOpen() const {
    // The printing calls, newPage and endDoc check this first, so after endDoc or killDoc they
    // raise instead of adding to the recording.
    if (!open_) raise(kPrinterError, "Printer error: the document has ended");
}

double RecordingSurface::textWidth(std::string_view text) const {
    if (measure_) return measure_(font(), text);
    // For example, 4 characters at 13 points give 4 * 13 / 10 = 5.2 columns.
    return static_cast<double>(plat::sys::utf8Characters(text)) * fontSize() / 10.0;
}

Surface::Ink RecordingSurface::textInk(std::string_view text) const {
    return ink_ ? ink_(font(), text) : Surface::textInk(text);
}

void RecordingSurface::printText(double col, double row, std::string_view text) {
    requireOpen();
    const Font& f = font();
    // The font's attributes and the direction are copied when the call is made, so a later change
    // of font leaves this entry as it is.
    rec_->texts.push_back(RecordedText{page_, row, col, std::string(text), f.size, f.bold, f.underline, f.italic,
                                       f.name, rightToLeft(), f.colour});
}

void RecordingSurface::line(double x1, double y1, double x2, double y2, int width) {
    requireOpen();
    rec_->lines.push_back(RecordedLine{page_, x1, y1, x2, y2, width});
}

void RecordingSurface::newPage() {
    requireOpen();
    ++page_;
    ++rec_->newPages;
}

void RecordingSurface::endDoc() {
    requireOpen();
    open_ = false;
    ++rec_->endDocs;
}

void RecordingSurface::killDoc() {
    // A second abort, or an abort after endDoc, changes nothing, so killDocs grows by at most one
    // per surface.
    if (!open_) return;
    open_ = false;
    ++rec_->killDocs;
}

RecordingJobs::RecordingJobs(double scaleWidth, double scaleHeight, TextMeasure measure, InkMeasure ink) {
    // The opener captures `this`; the destructor puts `previous_` back, so no job is opened
    // through it once this object is gone.
    previous_ = setJobOpener([this, scaleWidth, scaleHeight, measure = std::move(measure),
                              ink = std::move(ink)](const std::string& jobName) -> std::unique_ptr<Surface> {
        // While failure_ is set, every open raises before a Recording is made, so a failed open
        // adds nothing to jobs_.
        if (!failure_.empty()) raise(kPrinterError, failure_);
        auto rec = std::make_shared<Recording>();
        rec->jobName = jobName;
        // The Recording is held here as well as by the surface, so it outlives a surface the
        // caller releases.
        jobs_.push_back(rec);
        return std::make_unique<RecordingSurface>(rec, scaleWidth, scaleHeight, measure, ink);
    });
}

RecordingJobs::~RecordingJobs() { setJobOpener(std::move(previous_)); }

void RecordingJobs::failOpening(std::string description) { failure_ = std::move(description); }

}  // namespace plat::print
