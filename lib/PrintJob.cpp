#include "lib/PrintJob.h"

#include "lib/NameScr.h"
#include "lib/PniaScr.h"
#include "lib/mdlScrMain.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"
#include "platform/value/value.h"
#include "platform/sys/path_text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <optional>

#ifndef VARNEL_MAKER_PHONE
#define VARNEL_MAKER_PHONE ""
#endif

namespace lib {

namespace {
// The size of the pages' texts; a title is printed larger.
constexpr double kBodyPrint = 10;
// The title of the family's print error box.
constexpr const char* kPrintErrorTitle = "שגיאת הדפסה";
}  // namespace

PrintJob::PrintJob(plat::print::JobOpener open)
    : open_(open ? std::move(open) : plat::print::JobOpener(plat::print::openJob)) {}

PrintJob::PrintJob(plat::print::Surface& surface) : surface_(&surface) {}

PrintJob::~PrintJob() = default;  // an open job of our own is aborted by its surface

plat::print::Surface& PrintJob::surface() {
    if (!surface_) {
        if (failed_ || !open_) plat::raise(plat::print::kPrinterError, "Printer error: no print job");
        owned_ = open_(jobName());
        surface_ = owned_.get();
        pagePending_ = false;
        pageDrawn_ = false;
        held_.clear();
        headingRow_.reset();
        keptRows_ = false;
    }
    return *surface_;
}

plat::print::Surface& PrintJob::Printer() { return surface(); }

std::string PrintJob::noPrinterMessage(const std::string& description) {
    return "לא נמצאה מדפסת,\nוודא שהמדפסת מחוברת ויש נייר להדפסה\nהודעת שגיאה: " + description;
}

namespace {
// Something under the cover letter's name that cannot be read as its text.
class CoverLetterUnreadable : public plat::NumberedError {
public:
    using NumberedError::NumberedError;
};
}  // namespace

std::string PrintJob::failureMessage(const std::exception& e, const std::string& description) {
    if (dynamic_cast<const plat::print::PrintServerError*>(&e) || dynamic_cast<const plat::print::PrintCauseError*>(&e) ||
        dynamic_cast<const CoverLetterUnreadable*>(&e))
        return description;
    return noPrinterMessage(description);
}

bool PrintJob::failsEveryDocument(const std::exception& e) {
    const auto* numbered = dynamic_cast<const plat::NumberedError*>(&e);
    return (numbered && numbered->number() == plat::print::kPrinterError) ||
           dynamic_cast<const CoverLetterUnreadable*>(&e);
}

std::string PrintJob::failureText(const std::exception& e, const std::string& description,
                                  const std::string& ownHeading) {
    return failsEveryDocument(e) ? failureMessage(e, description) : ownHeading + description;
}

void PrintJob::tellFailure(const std::exception& e, const std::string& text) {
    PrintRun* run = PrintRun::current();
    if (run && run->keep(e)) return;
    plat::sys::show(text, kPrintErrorTitle, plat::sys::Icon::Critical, plat::sys::Buttons::Ok);
}

void PrintJob::tellHeaderFailure(const std::exception& e) {
    const std::string text = failureMessage(e, plat::sys::describe(e));
    // Nothing of this job is printed: abandoned before the user is told.
    abandon();
    tellFailure(e, text);
}

// ---- a print command of several documents --------------------------------------

PrintRun::PrintRun() : outer_(current()) { current() = this; }

PrintRun::~PrintRun() { current() = outer_; }

PrintRun*& PrintRun::current() {
    static PrintRun* run = nullptr;
    return run;
}

bool PrintRun::keep(const std::exception& e) {
    if (!printing_ || !PrintJob::failsEveryDocument(e)) return false;
    if (cause_.empty()) cause_ = PrintJob::failureMessage(e, plat::sys::describe(e));
    if (dynamic_cast<const plat::print::PrintUnconfirmedError*>(&e)) unconfirmed_ = true;
    return true;
}

bool PrintRun::print(const std::string& name, const std::function<void()>& print,
                     const std::function<std::string(const std::exception&)>& told) {
    if (stopped()) {
        notPrinted_.push_back(name);
        return true;
    }
    printing_ = true;
    ended_ = unconfirmed_ = false;
    bool escaped = false;
    try {
        print();
    } catch (const std::exception& e) {
        escaped = true;
        PrintJob::tellFailure(e, told(e));
    }
    printing_ = false;
    (ended_ ? printed_ : unconfirmed_ ? unconfirmedDocs_ : notPrinted_).push_back(name);
    return !escaped;
}

std::string PrintRun::message() const {
    return cause_ + "\n\n" +
           printedAndNot("המסמכים", "לא הודפס אף מסמך", printed_, unconfirmedDocs_, notPrinted_);
}

void PrintRun::tell() const {
    if (stopped()) plat::sys::show(message(), kPrintErrorTitle, plat::sys::Icon::Critical, plat::sys::Buttons::Ok);
}

std::string printedAndNot(const std::string& items, const std::string& none, const std::vector<std::string>& printed,
                          const std::vector<std::string>& unconfirmed, const std::vector<std::string>& notPrinted) {
    const auto list = [](const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
        return out;
    };
    std::string text = printed.empty() ? none : items + " שהודפסו: " + list(printed);
    if (!unconfirmed.empty()) text += "\n" + items + " שהשרת לא אישר (ייתכן שיודפסו): " + list(unconfirmed);
    if (!notPrinted.empty()) text += "\n" + items + " שלא הודפסו: " + list(notPrinted);
    return text;
}

void PrintJob::abandon() {
    if (surface_ && surface_->isOpen()) {
        try {
            surface_->killDoc();
        } catch (...) {
        }
    }
    owned_.reset();
    surface_ = nullptr;
    failed_ = true;
    held_.clear();
    headingRow_.reset();
    keptRows_ = false;
    pagePending_ = false;
}

int PrintJob::Page() { return surface().page() + (pagePending_ ? 1 : 0); }

void PrintJob::startPage() {
    if (!pagePending_) return;
    pagePending_ = false;
    pageDrawn_ = false;
    surface().newPage();
}

void PrintJob::draw(const Held& h) {
    plat::print::Surface& p = surface();
    startPage();
    pageDrawn_ = true;
    if (!h.isText) {
        p.line(h.col, h.row, h.x2, h.y2, h.width);
        return;
    }
    const plat::print::Font font = p.font();
    const bool rtl = p.rightToLeft();
    p.setFont(h.font);
    p.setRightToLeft(h.rightToLeft);
    p.printText(h.col, h.row, h.text);
    p.setFont(font);
    p.setRightToLeft(rtl);
}

void PrintJob::release() {
    std::vector<Held> held;
    held.swap(held_);
    headingRow_.reset();
    keptRows_ = false;
    std::fill(keepStarts_.begin(), keepStarts_.end(), 0);
    for (const Held& h : held) draw(h);
}

namespace {
bool blankText(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }
}  // namespace

void PrintJob::beginKeep() {
    ++keepDepth_;
    keepStarts_.push_back(held_.size());
    // A Keep opened before the table's heads holds a block of the table,
    // its heads with it; one opened under them (a total and the rows it
    // closes, a document's last rows) is kept whole.
    if (keepDepth_ == 1) keptBlock_ = tables_.empty() || tables_.back().heads.empty();
}

void PrintJob::endKeep() {
    --keepDepth_;
    if (!keepStarts_.empty()) keepStarts_.pop_back();
    // The rows kept together are drawn; headings with nothing under them
    // in it go on waiting for their first row.
    if (keepDepth_ == 0 && keptRows_) release();
}

void PrintJob::beginTable() { tables_.emplace_back(); }

void PrintJob::endTable() {
    // The table ended with its page: its heads repeated on the next stand
    // over nothing of it.
    dropRepeatedHeads(static_cast<int>(tables_.size()) - 1);
    tables_.pop_back();
}

void PrintJob::beginHeads() {
    ++headingDepth_;
    if (!tables_.empty()) tables_.back().inHeads = true;
}

void PrintJob::endHeads() {
    --headingDepth_;
    if (!tables_.empty()) tables_.back().inHeads = false;
}

void PrintJob::noteForTable(Held& h, bool row) {
    if (tables_.empty()) return;
    TableState& t = tables_.back();
    if (t.inHeads) {
        h.headsOf = static_cast<int>(tables_.size()) - 1;
        const double top = h.isText ? h.row : std::min(h.row, h.y2);
        t.top = t.heads.empty() ? top : std::min(t.top, top);
        t.heads.push_back(h);
        return;
    }
    if (!row) return;
    // The first row of the table: its heads stand above it, as far above
    // it as they do (an outer table's heads by their own rows).
    for (TableState& o : tables_) {
        if (o.rowsBegun || o.heads.empty()) continue;
        o.rowsBegun = true;
        double bottom = o.top + 1;
        for (const Held& x : o.heads) bottom = std::max(bottom, x.isText ? x.row + 1 : std::max(x.row, x.y2));
        const double measured = h.rowOf - o.top;
        o.height = &o == &t && measured >= bottom - o.top - 1e-9 && measured <= bottom - o.top + 2 ? measured
                                                                                                : bottom - o.top;
    }
}

bool PrintJob::onlyRepeatedHeld() const {
    return !held_.empty() && std::all_of(held_.begin(), held_.end(), [](const Held& h) { return h.repeated; });
}

namespace {
template <class Items>
double topOf(const Items& items) {
    double top = std::numeric_limits<double>::infinity();
    for (const auto& h : items) top = std::min(top, h.isText ? h.row : std::min(h.row, h.y2));
    return top;
}
}  // namespace

void PrintJob::dropRepeatedHeads(int fromTable) {
    const auto ours = [fromTable](const Held& h) { return h.repeated && h.headsOf >= fromTable; };
    const auto first = std::find_if(held_.begin(), held_.end(), ours);
    if (first == held_.end()) return;
    // A row of the table under them: they stand above it.
    if (std::any_of(first, held_.end(), [](const Held& h) { return h.isText && !h.heading && !blankText(h.text); }))
        return;
    const size_t before = held_.size();
    held_.erase(std::remove_if(held_.begin(), held_.end(), ours), held_.end());
    const size_t gone = before - held_.size();
    for (size_t& k : keepStarts_) k = k > gone ? k - gone : 0;
    if (!held_.empty()) heldTop_ = topOf(held_);
}

size_t PrintJob::keepBreak() const {
    if (!keptBlock_ || tables_.empty() || tables_.back().heads.empty() || !tables_.back().rowsBegun) return 0;
    const double limit = surface_->scaleHeight() - 5;
    if (limit - heldTop_ <= kMostLeftEmpty + 1e-9) return 0;
    // A heading that waits for its first row, and its row, go over.
    size_t split = held_.size();
    while (split > 0) {
        const Held& h = held_[split - 1];
        if (!(h.heading || (headingRow_ && h.isText && std::abs(h.rowOf - *headingRow_) < 1e-6))) break;
        --split;
    }
    // A Keep within the one that breaks goes over whole.
    if (keepStarts_.size() >= 2) split = std::min(split, keepStarts_.back());
    // What stays holds a row of the table.
    const bool row = std::any_of(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(split), [](const Held& h) {
        return h.isText && !h.heading && !blankText(h.text);
    });
    return row ? split : 0;
}

void PrintJob::releaseFirst(size_t n) {
    std::vector<Held> first(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(n));
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(n));
    for (size_t& k : keepStarts_) k = k > n ? k - n : 0;
    keptRows_ = std::any_of(held_.begin(), held_.end(),
                            [](const Held& h) { return h.isText && !h.heading && !blankText(h.text); });
    if (std::none_of(held_.begin(), held_.end(), [](const Held& h) { return h.heading; })) headingRow_.reset();
    if (!held_.empty()) heldTop_ = topOf(held_);
    for (const Held& h : first) draw(h);
}

void PrintJob::printFoot() {
    plat::print::Surface& p = surface();
    // The page number in the plain face, whatever the page's last text used.
    const bool bold = p.bold(), underline = p.underline();
    p.setBold(false);
    p.setUnderline(false);
    const std::string foot = "- " + std::to_string(p.page()) + " -";
    const float col = (static_cast<float>(p.scaleWidth()) - static_cast<float>(p.textWidth(foot))) / 2;
    p.printText(col, static_cast<float>(p.scaleHeight()) - 2, foot);
    p.setBold(bold);
    p.setUnderline(underline);
}

double PrintJob::endPageAt(double row) {
    surface();
    if (keepDepth_ > 0 && keptRows_ && !pagePending_) {
        // What a Keep holds that stands at the top of its page already would
        // not fit on the next one either: it is drawn on this page, and breaks here.
        if (heldTop_ <= 2 + 1e-9)
            release();
        // A table's block that would leave too much of the page empty breaks
        // between its rows.
        else if (const size_t stays = keepBreak())
            releaseFirst(stays);
    }
    // A page that nothing has printed on yet is not ended: printing goes on
    // at its top.
    if (!pagePending_ && pageDrawn_) {
        printFoot();
        pagePending_ = true;
        endedAt_ = row;
    } else if (pagePending_) {
        // Ended again before anything printed: the rows that go on at the
        // top of the next page still follow the rows the ended page closed.
        endedAt_ += row - resumedAt_;
    }
    // The rows of a table go on under its heads, printed again at the top
    // (those of a table within a table under the outer table's heads).
    std::vector<Held> heads;
    double headsHeight = 0;
    if (std::none_of(held_.begin(), held_.end(), [](const Held& h) { return h.repeated; }))
        for (size_t level = 0; level < tables_.size(); ++level) {
            const TableState& t = tables_[level];
            if (!t.rowsBegun || t.heads.empty()) continue;
            // Heads that have not stood on a page yet go over as they wait.
            if (std::any_of(held_.begin(), held_.end(),
                            [&](const Held& h) { return h.headsOf == static_cast<int>(level); }))
                continue;
            const double by = 2 + headsHeight - t.top;
            for (Held h : t.heads) {
                h.row += by;
                h.rowOf += by;
                if (!h.isText) h.y2 += by;
                h.repeated = h.heading = true;
                heads.push_back(std::move(h));
            }
            headsHeight += t.height;
        }
    double next = 2 + headsHeight;
    if (!held_.empty()) {
        // The heading that waits for its first row goes with it to the next
        // page (under the heads of its table).
        const double shift = 2 + headsHeight - heldTop_;
        for (Held& h : held_) {
            h.row += shift;
            h.rowOf += shift;
            if (!h.isText) h.y2 += shift;
        }
        // Heads of a table whose first row has not come yet go with it.
        for (TableState& t : tables_)
            if (!t.rowsBegun) {
                t.top += shift;
                for (Held& h : t.heads) {
                    h.row += shift;
                    h.rowOf += shift;
                    if (!h.isText) h.y2 += shift;
                }
            }
        if (headingRow_) *headingRow_ += shift;
        rowY_ += static_cast<float>(shift);
        rowPage_ = Page();
        next = row + shift;
    }
    if (!heads.empty()) {
        for (size_t& k : keepStarts_)
            if (k > 0) k += heads.size();
        held_.insert(held_.begin(), heads.begin(), heads.end());
    }
    if (!held_.empty()) heldTop_ = 2;
    resumedAt_ = next;
    return next;
}

float PrintJob::EndSheet() {
    // A page already ended, with nothing printed on the next, is not ended again.
    if (!pagePending_) surface().pageEndedByTheDocument();
    return PrintEndPage(false);
}

float PrintJob::PrintEndPage(bool IsEndDoc) {
    if (!IsEndDoc) return static_cast<float>(endPageAt(CurrY));
    plat::print::Surface& p = surface();
    // A table's heads repeated over no row of it are not printed.
    dropRepeatedHeads();
    // Rules that were to open rows that never came open nothing: they do not
    // start a page of their own.
    if (pagePending_ && std::none_of(held_.begin(), held_.end(), [](const Held& h) {
            return h.isText && h.text.find_first_not_of(' ') != std::string::npos;
        }))
        held_.clear();
    // A heading with nothing under it stays where it was printed, and so does
    // what a Keep still holds.
    release();
    if (!pagePending_) printFoot();
    pagePending_ = false;
    p.endDoc();
    if (PrintRun* run = PrintRun::current(); run && run->printing_) run->ended_ = true;
    return 0;
}

void PrintJob::lineAt(double x1, double y1, double x2, double y2, int16_t width) {
    Held h;
    h.isText = false;
    h.col = x1;
    h.row = y1;
    h.x2 = x2;
    h.y2 = y2;
    h.width = width;
    h.heading = headingDepth_ > 0;
    h.rowOf = std::min(y1, y2);
    noteForTable(h, false);
    // The rules under a heading wait with it, and those of a Keep with it.
    // A table's heads repeated on a new page do not hold a rule: one printed
    // before a text of the page closes the rows above, as it would without.
    if (headingDepth_ > 0 || keepDepth_ > 0 || (!held_.empty() && !onlyRepeatedHeld())) {
        if (held_.empty()) heldTop_ = std::min(y1, y2);
        held_.push_back(h);
        return;
    }
    // A rule never starts a page: one drawn after the page ended, before any
    // text of the next, closes the rows above it (a total's rules) and stays
    // on their page, where it would have stood had the page gone on.
    if (pagePending_) {
        // Never down to the page's number.
        const double back = std::min(endedAt_ - resumedAt_, surface().scaleHeight() - kFootClear - std::max(y1, y2));
        h.row += back;
        h.y2 += back;
        surface().line(h.col, h.row, h.x2, h.y2, h.width);
        return;
    }
    draw(h);
}

void PrintJob::PrintLine(float X1, float Y1, float X2, float Y2, int16_t LineWidth) {
    plat::print::Surface& p = surface();
    const float sw = static_cast<float>(p.scaleWidth());
    lineAt(sw - X2, Y1, sw - X1, Y2, LineWidth);
}

void PrintJob::PrintTitleRule(float X1, float X2, int16_t LineWidth) {
    const float y = CurrY + kTitleRuleDrop;
    PrintLine(X1, y, X2, y, LineWidth);
}

void PrintJob::printAt(double col, double row, const std::string& text, bool isBold) {
    place(col, row, row, text, isBold);
}

void PrintJob::place(double col, double row, double rowOf, const std::string& text, bool isBold) {
    plat::print::Surface& p = surface();
    p.setBold(isBold);
    Held h;
    h.col = col;
    h.row = row;
    h.text = text;
    h.font = p.font();
    h.rightToLeft = p.rightToLeft();
    // A text underlined or larger than the page's print is a heading too. A
    // blank text is no row: it neither starts a page nor is the row a
    // heading waits for.
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    const bool heading = headingDepth_ > 0 || h.font.underline || h.font.size > kBodyPrint + 1e-9;
    // A text of the row of a heading that waits waits with it.
    const bool headingsRow = headingRow_ && std::abs(rowOf - *headingRow_) < 1e-6;
    h.heading = heading;
    h.rowOf = rowOf;
    noteForTable(h, !heading && !blank && !headingsRow);
    if (heading || headingsRow || keepDepth_ > 0 || (blank && (!held_.empty() || pagePending_))) {
        if (held_.empty()) heldTop_ = row;
        held_.push_back(std::move(h));
        if (heading && !blank) headingRow_ = rowOf;
        if (!heading && !blank && keepDepth_ > 0) keptRows_ = true;
    } else {
        // The first text under a heading: the heading stands above it on its page.
        release();
        draw(h);
    }
    rowStarted_ = true;
    rowY_ = static_cast<float>(row);
    rowPage_ = Page();
}

void PrintJob::PrintString(double CurrX, const std::string& StrLine, bool isBold) {
    printAt(static_cast<float>(CurrX), CurrY, StrLine, isBold);
}

void PrintJob::PrintCaption(double CurrX, const std::string& StrLine, bool isBold) {
    const Heading heading(*this);
    PrintString(CurrX, StrLine, isBold);
}

std::vector<std::string> PrintJob::columnLines(const std::string& text, bool isBold, double room) {
    plat::print::Surface& p = surface();
    p.setBold(isBold);
    return plat::print::wrappedLines(p, text, room);
}

double PrintJob::fitText(const std::string& text, bool isBold, double room) {
    plat::print::Surface& p = surface();
    p.setBold(isBold);
    const double size = p.fontSize();
    p.setFontSize(plat::print::fittingSize(p, text, room));
    return size;
}

void PrintJob::NextLine(float Lines) {
    CurrY += Lines + rowGrowth_;
    rowGrowth_ = 0;
    if (CurrY > static_cast<float>(surface().scaleHeight()) - 5) CurrY = PrintEndPage(false);
}

void PrintJob::KeepTogether(float Lines) {
    if (CurrY + Lines > static_cast<float>(surface().scaleHeight()) - 5) CurrY = PrintEndPage(false);
}

BoxFit fitInBox(plat::print::Surface& p, const std::string& text, double room, double rows) {
    BoxFit f;
    const double start = p.fontSize();
    const auto done = [&](double size, std::vector<std::string> lines, bool whole) {
        p.setFontSize(start);
        f.size = size;
        f.lines = std::move(lines);
        f.whole = whole;
        return f;
    };
    const double one = plat::print::fittingSize(p, text, room);
    p.setFontSize(one);
    if (p.textWidth(text) <= room) return done(one, {text}, true);
    // Not even the smallest print takes it in one line: over more lines, in
    // the largest size in which they all stand in the box.
    for (double size = start; size >= plat::print::kSmallestPrint - 1e-9; size -= 0.25) {
        p.setFontSize(size);
        std::vector<std::string> lines = plat::print::wrappedLines(p, text, room);
        if (static_cast<double>(lines.size()) * LineRows(size) <= rows + 1e-9) return done(size, std::move(lines), true);
    }
    p.setFontSize(plat::print::kSmallestPrint);
    return done(plat::print::kSmallestPrint, plat::print::wrappedLines(p, text, room), false);
}

int PrintJob::FittedRows(const std::string& StrLine, bool isBold, double room) {
    plat::print::Surface& p = surface();
    p.setBold(isBold);
    return std::max<int>(1, static_cast<int>(fitInBox(p, StrLine, room).lines.size()));
}

int PrintJob::printFittedAt(double col, double row, const std::string& text, bool isBold, double room) {
    plat::print::Surface& p = surface();
    p.setBold(isBold);
    // Smaller where it takes more than its room; where not even the smallest
    // print fits, it goes on under itself in its column, in the size of the row.
    const BoxFit f = fitInBox(p, text, room);
    const double size = p.fontSize();
    p.setFontSize(f.size);
    printLines(col, row, f.lines, isBold);
    p.setFontSize(size);
    return std::max<int>(1, static_cast<int>(f.lines.size()));
}

void PrintJob::PrintFitted(double CurrX, const std::string& StrLine, bool isBold, double room) {
    // A text that needs more lines makes its row grow, as PrintWrapped does.
    if (FittedRows(StrLine, isBold, room) > 1) {
        PrintWrapped(CurrX, StrLine, isBold, room);
        return;
    }
    printFittedAt(static_cast<float>(CurrX), CurrY, StrLine, isBold, room);
}

int PrintJob::WrappedRows(const std::string& StrLine, bool isBold, double room) {
    return std::max<int>(1, static_cast<int>(columnLines(StrLine, isBold, room).size()));
}

int PrintJob::PrintWrapped(double CurrX, const std::string& StrLine, bool isBold, double room) {
    plat::print::Surface& p = surface();
    p.setBold(isBold);
    if (p.textWidth(StrLine) <= room) {
        PrintString(CurrX, StrLine, isBold);
        return 1;
    }
    const std::vector<std::string> lines = columnLines(StrLine, isBold, room);
    // A row that begins with it and would grow past the foot of the page
    // starts the next page instead.
    const float last = CurrY + static_cast<float>(lines.size()) - 1;
    if (!(rowStarted_ && rowY_ == CurrY && rowPage_ == Page()) && last > static_cast<float>(p.scaleHeight()) - 4)
        CurrY = PrintEndPage(false);
    printLines(static_cast<float>(CurrX), CurrY, lines, isBold);
    const float growth = static_cast<float>(lines.size()) - 1;
    if (growth > rowGrowth_) rowGrowth_ = growth;
    return static_cast<int>(lines.size());
}

namespace {

// The blank, in columns, between two texts of one letterhead row.
constexpr double kApart = 1;
// The letterhead's texts run from column 7 to column 90.
constexpr double kHeadStart = 7;
constexpr double kHeadEnd = 90;
// The rows a line of the 13-point title takes.
constexpr double kTitleLine = 1.5;

// The cover letter's lines; none when there is no file of its name (nor a
// link to one). Anything else under the name that cannot be read as a text
// file (a folder, a pipe, a file that fails to read) fails the letterhead:
// a printout without the office's letter must not go out as if it were
// complete. A pipe is never opened (it would wait for a writer).
std::vector<std::string> coverLetter() {
    const std::filesystem::path path = PniaScr::filePath();
    const std::optional<std::filesystem::path> found = plat::sys::findNoCase(path);
    if (!found) return {};
    struct stat st{};
    const std::string name = plat::sys::isolatedPath(path.filename());
    // A link is taken for what it leads to; one that leads nowhere is no file.
    const bool looked = ::stat(found->c_str(), &st) == 0;
    if (!looked && (errno == ENOENT || errno == ENOTDIR)) return {};
    if (!looked || S_ISREG(st.st_mode)) {
        if (looked)
            if (std::optional<std::string> text = plat::sys::readText(*found)) return plat::sys::splitLines(*text);
        throw CoverLetterUnreadable(75, "לא ניתן לקרוא את קובץ מכתב הפנייה " + name + ". דבר לא הודפס");
    }
    const char* what = S_ISDIR(st.st_mode)                          ? "תיקייה"
                       : S_ISFIFO(st.st_mode)                       ? "צינור"
                       : S_ISSOCK(st.st_mode)                       ? "שקע תקשורת"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "התקן"
                                                                    : "רכיב שאינו קובץ";
    throw CoverLetterUnreadable(75, "לא ניתן לקרוא את מכתב הפנייה: במקום הקובץ " + name + " יש " + what +
                                        " בשם זה. דבר לא הודפס");
}

}  // namespace

double PrintJob::printLetterhead(const Letterhead& h) {
    plat::print::Surface& p = surface();
    setLetterheadFont(p);
    const float foot = static_cast<float>(p.scaleHeight()) - 5;
    double row = 1;
    // The next `rows` rows go to the next page when they would pass the foot.
    const auto keepOnPage = [&](double rows) {
        if (static_cast<float>(row + rows - 1) > foot) row = endPageAt(row);
    };
    // The text as it is where it fits its room, else its lines in the room.
    const auto linesOf = [&](const std::string& text, bool bold, double room) {
        p.setBold(bold);
        if (p.textWidth(text) <= room) return std::vector<std::string>{text};
        return columnLines(text, bold, room);
    };
    // A text from column 7 beside one that ends at column 90; the first goes
    // on over more lines in the room left of the second. Returns its lines.
    const auto beside = [&](const std::string& text, bool bold, const std::string& end) {
        p.setBold(false);
        const double endCol = kHeadEnd - p.textWidth(end);
        const std::vector<std::string> lines = linesOf(text, bold, endCol - kApart - kHeadStart);
        keepOnPage(static_cast<double>(lines.size()));
        printLines(kHeadStart, row, lines, bold);
        printAt(endCol, row, end, false);
        return static_cast<double>(lines.size());
    };

    row += beside(NameScr().UserName(), false, "תאריך הדפסה : " + plat::format(h.date, "dd/mm/yyyy")) - 1 + 1.5;
    row += beside(h.programLine, h.programBold, creditLine(makerPhone())) - 1 + 1.5;

    for (const std::string& line : coverLetter())
        for (const std::string& l : linesOf(line, false, kHeadEnd - kHeadStart)) {
            keepOnPage(1);
            printAt(kHeadStart, row, l, false);
            row += 1;
        }

    keepOnPage(1);
    PrintLine(5, static_cast<float>(row), 92, static_cast<float>(row), 3);
    row += 1;

    // The title is centred by its width in bold, whatever weight it prints in.
    p.setFontSize(13);
    p.setUnderline(true);
    const double width = p.scaleWidth();
    const std::vector<std::string> title = linesOf(h.title, true, width - 2 * kHeadStart);
    // The title ends the letterhead and opens the document: it stands two
    // rows above the document's first row, on that row's page.
    keepOnPage(1 + (static_cast<double>(title.size()) - 1) * kTitleLine + 2);
    {
        const Heading heading(*this);
        for (const std::string& l : title) {
            p.setBold(true);
            printAt((width - p.textWidth(l)) / 2, row, l, h.titleBold);
            row += kTitleLine;
        }
    }
    row -= kTitleLine;

    p.setFontSize(10);
    p.setUnderline(false);
    p.setBold(false);
    row += 2;
    if (static_cast<float>(row) > foot) row = endPageAt(row);
    return row;
}

const char* makerPhone() { return VARNEL_MAKER_PHONE; }

std::string creditLine(const std::string& phone) {
    const std::string maker = "הופק באמצעות ג.ט.ק.";
    const auto b = phone.find_first_not_of(' ');
    if (b == std::string::npos) return maker;
    const auto e = phone.find_last_not_of(' ');
    return maker + "  -  " + phone.substr(b, e - b + 1);
}

plat::Date printToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return plat::DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

void setLetterheadFont(plat::print::Surface& p) {
    p.setRightToLeft(true);
    p.setBold(false);
    p.setItalic(false);
    p.setUnderline(false);
    p.setFontName("Miriam");
    p.setCharset(177);
    p.setFontSize(10);
}

}  // namespace lib
