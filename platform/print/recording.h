// A print surface that prints nothing and keeps everything it was asked to
// print, so that tests state what a printout holds: every text with its page,
// row, column, font and colour, every line, and the calls to new page, end and abort.
//
// Its text width is a fixed function of the text: one column per character
// (Unicode code point) at 10 points, scaled by the font size, whatever the font
// name, bold or underline; so a text of 4 characters at 13 points is 5.2 columns
// wide. Its page is 95 columns by 66 rows unless told otherwise. A test that
// asks where the texts stand on paper gives it the paper's own measure
// (paperTextWidth of qt_printer.h) and the PDF page's size instead.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/print/printer.h"

namespace plat::print {

struct RecordedText {
    int page = 1;
    double row = 0;
    double col = 0;
    std::string text;
    double size = 10;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    std::string fontName;
    bool rightToLeft = false;
    unsigned colour = 0x000000;  // 0xRRGGBB
};

struct RecordedLine {
    int page = 1;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 1;
};

// Everything one job printed. Outlives the surface, so a test can look at a job
// that a controller opened, printed and released.
struct Recording {
    std::string jobName;
    std::vector<RecordedText> texts;
    std::vector<RecordedLine> lines;
    int newPages = 0;   // calls to newPage
    int endDocs = 0;    // calls to endDoc
    int killDocs = 0;   // aborts of the open job, including the abort on release
    std::set<int> endedByTheDocument;  // pages the document itself ended, whatever room was left
    int pages() const { return newPages + 1; }

    // The texts of one page, or those whose text equals `text`.
    std::vector<RecordedText> onPage(int page) const;
    std::vector<RecordedText> find(const std::string& text) const;
};

// The width of a text in a font, in columns.
using TextMeasure = std::function<double(const Font& font, std::string_view text)>;
// Where the ink of a text in a font stands below the top of its line, in rows.
using InkMeasure = std::function<Surface::Ink(const Font& font, std::string_view text)>;

class RecordingSurface : public Surface {
public:
    static constexpr double kDefaultWidth = 95;
    static constexpr double kDefaultHeight = 66;

    // `measure` empty: one column per character at 10 points; `ink` empty:
    // the surface's own estimate (Surface::textInk).
    explicit RecordingSurface(std::shared_ptr<Recording> rec = std::make_shared<Recording>(),
                              double scaleWidth = kDefaultWidth, double scaleHeight = kDefaultHeight,
                              TextMeasure measure = {}, InkMeasure ink = {});
    ~RecordingSurface() override;

    double scaleWidth() const override { return width_; }
    double scaleHeight() const override { return height_; }
    double textWidth(std::string_view text) const override;
    Ink textInk(std::string_view text) const override;
    void printText(double col, double row, std::string_view text) override;
    void line(double x1, double y1, double x2, double y2, int width) override;
    int page() const override { return page_; }
    void newPage() override;
    void pageEndedByTheDocument() override { rec_->endedByTheDocument.insert(page_); }
    void endDoc() override;
    void killDoc() override;
    bool isOpen() const override { return open_; }

    const Recording& recording() const { return *rec_; }
    std::shared_ptr<Recording> shared() const { return rec_; }

private:
    void requireOpen() const;

    std::shared_ptr<Recording> rec_;
    double width_;
    double height_;
    TextMeasure measure_;
    InkMeasure ink_;
    int page_ = 1;
    bool open_ = true;
};

// While it lives, every job opened through openJob is a RecordingSurface whose
// recording is kept here, in the order the jobs were opened. Puts the previous
// opener back when it ends. For tests.
class RecordingJobs {
public:
    explicit RecordingJobs(double scaleWidth = RecordingSurface::kDefaultWidth,
                           double scaleHeight = RecordingSurface::kDefaultHeight, TextMeasure measure = {},
                           InkMeasure ink = {});
    ~RecordingJobs();
    RecordingJobs(const RecordingJobs&) = delete;
    RecordingJobs& operator=(const RecordingJobs&) = delete;

    const std::vector<std::shared_ptr<Recording>>& jobs() const { return jobs_; }
    // The last job opened; only when one was.
    const Recording& last() const { return *jobs_.back(); }
    // From now on opening a job fails as with no printer (NumberedError 482 with this
    // description); an empty description lets jobs open again.
    void failOpening(std::string description = "Printer error");

private:
    std::vector<std::shared_ptr<Recording>> jobs_;
    std::string failure_;
    JobOpener previous_;
};

}  // namespace plat::print
