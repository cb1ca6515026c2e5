// Start-up from the command line, the look-up on a new file number, the
// caption, and a printed page on the recording back-end.
#include <algorithm>
#include <gtest/gtest.h>

#include <QString>

#include <cmath>

#include "fixture.h"
#include "form6111/core/PageImage.h"
#include "platform/print/recording.h"
#include "tests/support/print_layout.h"
#include "tests/support/qt_app.h"

namespace form6111::test {
namespace {

using Start = StoredReports;

void store(Program& p, Report& r, const std::string& tik, const std::string& tz, const std::string& amount) {
    p.ClearFields();
    r.setText("txtTZ", tz);
    r.setText("txtTik", tik);
    r.box(*r.find("1010")) = amount;
    r.leaveAmount(*r.find("1010"));
    ASSERT_EQ(p.SaveNishom(), SaveOutcome::Saved);
}

// The command line is taken only as the file-number box would take a number:
// nine digits at most (padded with zeros) with a good check digit. Anything
// else starts an empty report and says why.
TEST_F(Start, CommandLine) {
    store(*program_, *report_, "000000018", "000000018", "700");
    store(*program_, *report_, "000000026", "000000018", "900");
    const auto before = rows("SELECT COUNT(*) FROM tblFields");
    struct Case { std::vector<std::string> args; std::string tik; std::string amount; bool refused; };
    const std::vector<Case> cases{
        {{"000000018"}, "000000018", "700", false},
        {{" 000000018 "}, "000000018", "700", false},
        {{"18"}, "000000018", "700", false},                // as the box pads it
        {{"000000026"}, "000000026", "", false},           // stored with another identity number: not found
        {{}, "", "", false},
        {{"1' OR '1'='1"}, "", "", true},
        {{"12", "34"}, "", "", true},
        {{"000000019"}, "", "", true},                     // a wrong check digit
        {{"0000000018"}, "", "", true},                    // ten digits
        {{std::string(100000, '7')}, "", "", true},
        {{std::string("\xff\xfe") + "18"}, "", "", true},                  // not even text
    };
    for (const auto& c : cases) {
        messages_->clear();
        program_->Start(CommandLine(c.args));
        const std::string name = c.args.empty() ? "(none)" : c.args[0].substr(0, 20);
        EXPECT_EQ(report_->Tik(), c.tik) << name;
        EXPECT_EQ(shown("1010"), c.amount) << name;
        EXPECT_EQ(report_->page(7).tik, c.tik) << name;
        EXPECT_EQ(program_->Caption(), c.tik.empty() ? "טופס 6111 (1/10)" : "טופס 6111, תיק " + c.tik + " (1/10)") << name;
        EXPECT_FALSE(db_->Busy());
        ASSERT_EQ(messages_->shown().size(), c.refused ? 1u : 0u) << name;
        if (c.refused) {
            EXPECT_EQ(messages_->last().text, kBadCommandLine);
        }
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblFields"), before);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblDetails"), 2);
}

TEST_F(Start, TypedFileNumberOpensAReport) {
    store(*program_, *report_, "000000026", "000000018", "900");
    program_->Start("");
    report_->setText("txtTZ", "18");
    EXPECT_TRUE(report_->leaveHeader("txtTZ").accepted);
    EXPECT_EQ(report_->TZ(), "000000018");
    EXPECT_EQ(report_->Tik(), "000000018");  // a blank file number takes it
    EXPECT_EQ(report_->text("txtTikMaam"), "000000018");
    report_->setText("txtTik", "26");
    EXPECT_TRUE(report_->leaveHeader("txtTik").accepted);
    EXPECT_EQ(shown("1010"), "900");
    EXPECT_EQ(report_->label(4, "lblTTLRevHef"), "900");
    EXPECT_EQ(report_->page(2).tik, "000000026");

    report_->setText("txtTik", "19");
    const auto r = report_->leaveHeader("txtTik");
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.message, "מספר תיק אינו חוקי\nהזן מספר תיק כולל ספרת ביקורת");
    report_->setText("txtKtovetEsek", "הרצל 1");
    report_->leaveHeader("txtKtovetEsek");
    EXPECT_EQ(report_->text("txtKtovetChesh"), "הרצל 1");
}

TEST_F(Start, Caption) {
    program_->Start("");
    program_->CurrentPage = 3;
    EXPECT_EQ(program_->Caption(), "טופס 6111 (3/10)");
    report_->setText("txtShem", "כהן");
    report_->setText("txtTik", "000000018");
    EXPECT_EQ(program_->Caption(), "טופס 6111, כהן, תיק 000000018 (3/10)");
    EXPECT_EQ(report_->page(10).shem, "כהן");
}

// A page of the report printed on a recording surface.
plat::print::Recording printed(const Report& report, int page) {
    plat::print::RecordingJobs jobs;
    auto job = plat::print::openJob("6111");
    PrintPage(report, page, *job);
    return jobs.last();
}

TEST_F(Start, PrintedPageHoldsItsValuesAtTheirPlaces) {
    program_->Start("000000018");
    type("7220", "1234567");
    const auto rec = printed(*report_, 6);
    EXPECT_EQ(rec.endDocs, 1);
    const auto found = rec.find("1,234,567");
    ASSERT_EQ(found.size(), 2u);  // the box and its group's subtotal 7200
    const Group& g = page(6).groups[1];
    // Its line (1.15 of its size high) in the middle of its place's height.
    auto middle = [&](const Rect& r) { return (r.top + r.height / 2.0) * kPrintScale / 240.0 - found[0].size * 1.15 / 24; };
    EXPECT_NEAR(found[1].row, middle(g.labelRect), 0.01);
    // Right-aligned in its box at size 2: its right edge inside the box's
    // right edge, clear of the frame's line by 0.3 columns.
    const double right = (g.left + g.width) * kPrintScale / 120.0;
    EXPECT_NEAR(found[0].col + 9 * found[0].size / 10, right - 0.3, 0.01);
    EXPECT_NEAR(found[0].row, middle(boxRect(g, 1)), 0.01);
    EXPECT_EQ(rec.find("7220").size(), 1u);             // the line's code is drawn
    EXPECT_EQ(rec.find("1,234,567").front().page, 1);
    EXPECT_EQ(rec.find("0").size(), 7u);  // the digit labels of the file number 000000018
}

// A page printed on paper whose printable area is smaller than the page at
// its printed size (Letter, 5 mm from each edge) is printed whole, smaller,
// the frame and the texts inside the paper; on A4 it keeps its size.
TEST_F(Start, APagePrintedOnShorterPaperIsPrintedWholeSmaller) {
    program_->Start("000000018");
    type("7220", "1234567");
    const struct {
        const char* paper;
        double width, height;  // the printable area, columns and rows
        double scale;
    } papers[] = {{"Letter", 205.9 / 25.4 * 12, 269.4 / 25.4 * 6, 269.4 / 25.4 * 1440 / kPageHeight},
                  {"A4", 200.0 / 25.4 * 12, 287.0 / 25.4 * 6, kPrintScale}};
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.paper);
        plat::print::RecordingJobs jobs(paper.width, paper.height);
        PrintPage(*report_, 6, *plat::print::openJob("6111"));
        const auto rec = jobs.last();
        double right = 0, bottom = 0;
        for (const auto& l : rec.lines) {
            right = std::max({right, l.x1, l.x2});
            bottom = std::max({bottom, l.y1, l.y2});
        }
        EXPECT_LE(right, paper.width);
        EXPECT_LE(bottom, paper.height);
        // The frame's lower line where the page at its scale puts it.
        EXPECT_NEAR(bottom, std::lround((kPageHeight - 300) * paper.scale) / 240.0, 0.01);
        for (const auto& t : rec.texts) EXPECT_LE(t.row + t.size / 12, paper.height) << t.text;
        EXPECT_EQ(rec.find("1,234,567").size(), 2u);
    }
}

// Page 1's headings are Hebrew with a colon at their end: printed right to
// left, so the colon stands on their left, and at their places beside their
// first boxes; the amounts keep their own order.
TEST_F(Start, PrintedHeadingsReadRightToLeftAtTheirPlaces) {
    program_->Start("000000018");
    type("1010", "1234567");
    const auto rec = printed(*report_, 1);
    constexpr double pageWidth = plat::print::RecordingSurface::kDefaultWidth;
    for (const MarkGroup& m : page(1).marks) {
        const auto found = rec.find(m.title + ":");
        ASSERT_EQ(found.size(), 1u) << m.title;
        EXPECT_TRUE(found[0].rightToLeft) << m.title;
        // Counted from the right edge to its right end; its left end stands
        // just right of the group's first box.
        const double width = double(QString::fromStdString(found[0].text).size()) * found[0].size / 10;
        const double left = pageWidth - found[0].col - width;
        EXPECT_GT(left, (m.options.front().left + kMarkWidth) * kPrintScale / 120.0) << m.title;
        EXPECT_LT(left, (m.options.front().left + kMarkWidth + 200) * kPrintScale / 120.0) << m.title;
    }
    ASSERT_EQ(rec.find("1,234,567").size(), 2u);
    EXPECT_FALSE(rec.find("1,234,567")[0].rightToLeft);
}

// Every page of a report filled with the largest amounts its boxes take and
// the longest texts, printed on paper: no text within reach of a line of the
// page, the borders of its own box included, nor running off its place.
TEST_F(Start, PrintedTextsStandClearOfEveryBorderAndRule) {
    testsupport::ensureApp();
    program_->Start("123456782");
    for (const auto& h : page(1).header) {
        // Numbers at their lengths, texts as long as their boxes show whole.
        std::string v = h.numericKeys || h.maxLength ? std::string("123456782").substr(0, h.maxLength ? h.maxLength : 4)
                                                     : "כהן-אברהמי יהושע בן ציון ובניו";
        if (h.name == "txtTikNik") v = "12345675";
        if (h.name == "txtIFRSYear") v = "2023";
        if (h.name == "txtIFRSOption") v = "2";  // the option's number
        if (h.name == "txtTZ" || h.name == "txtTik") v = "123456782";
        report_->setText(h.name, v);
    }
    for (const auto& m : page(1).marks) {
        if (m.flagDetails.empty()) report_->clickMark(m.name, int(m.options.size()) - 1);
        else
            for (size_t i = 0; i < m.options.size(); ++i) report_->clickMark(m.name, int(i));
    }
    for (int p = 1; p <= kPageCount; ++p)
        for (size_t g = 0; g < report_->page(p).boxes.size(); ++g)
            for (size_t i = 0; i < report_->page(p).boxes[g].size(); ++i) {
                const BoxRef b{p, int(g), int(i)};
                report_->box(b) = "9999999999999";
                ASSERT_TRUE(report_->leaveAmount(b).accepted);
            }
    ASSERT_EQ(report_->box(*report_->find("9910")), "9,999,999,999,999");

    constexpr double kColumnPoints = 6, kRowPoints = 12;  // a column is 120 twips, a row 240
    constexpr double kClear = 1.5;                        // points between a text's ink and any line
    const auto [width, height] = plat::print::pdfPageCells();
    for (int n = 1; n <= kPageCount; ++n) {
        auto jobs = testsupport::recordOnPaper();
        auto job = plat::print::openJob("6111");
        PrintPage(*report_, n, *job);
        const plat::print::Recording& rec = jobs->last();
        std::vector<std::string> faults;
        for (const auto& t : rec.texts) {
            const testsupport::TextBox b = testsupport::textBox(t, width);
            if (!b.inked) continue;
            for (const auto& l : rec.lines) {
                // How far the line stands from the text's ink, in points.
                const double dx = std::max({0.0, std::min(l.x1, l.x2) - b.right, b.left - std::max(l.x1, l.x2)});
                const double dy = std::max({0.0, std::min(l.y1, l.y2) - b.bottom, b.top - std::max(l.y1, l.y2)});
                const double apart = std::hypot(dx * kColumnPoints, dy * kRowPoints);
                if (apart < kClear) {
                    char where[160];
                    std::snprintf(where, sizeof where, " %.2f pt from the line (%.2f, %.2f)-(%.2f, %.2f)", apart, l.x1,
                                  l.y1, l.x2, l.y2);
                    faults.push_back("\"" + t.text + "\"" + where);
                }
            }
        }
        EXPECT_EQ(faults, std::vector<std::string>{}) << "page " << n;
        EXPECT_EQ(testsupport::printLayoutFaults(rec, width, height), std::vector<std::string>{}) << "page " << n;
    }
}

}  // namespace
}  // namespace form6111::test
