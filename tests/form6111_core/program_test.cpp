// Start-up from the command line, the look-up on a new file number, the
// caption, and a printed page on the recording back-end.
#include <gtest/gtest.h>

#include <QString>

#include "fixture.h"
#include "form6111/core/PageImage.h"
#include "platform/print/recording.h"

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
    EXPECT_NEAR(found[1].row, g.labelRect.top * kPrintScale / 240.0, 0.01);
    // Right-aligned in its box at size 2: its right edge just inside the box's
    // right edge, clear of the frame's line.
    const double right = (g.left + g.width) * kPrintScale / 120.0;
    EXPECT_NEAR(found[0].col + 9 * found[0].size / 10, right - 0.05, 0.01);
    EXPECT_NEAR(found[0].row, g.boxes[1].top * kPrintScale / 240.0, 0.01);
    EXPECT_EQ(rec.find("7220").size(), 1u);             // the line's code is drawn
    EXPECT_EQ(rec.find("1,234,567").front().page, 1);
    EXPECT_EQ(rec.find("0").size(), 7u);  // the digit labels of the file number 000000018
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

}  // namespace
}  // namespace form6111::test
