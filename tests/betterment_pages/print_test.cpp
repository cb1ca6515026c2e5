#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>

#include <sys/stat.h>

#include <unistd.h>

#include "betterment/deal/pages/ShevPrint.h"
#include "betterment/deal/pages/mdlCommon.h"
#include "betterment/deal/print/clsPrint.h"
#include "lib/mdlScrMain.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"
#include "tests/support/temp_folder.h"

namespace betterment {
namespace {

namespace fs = std::filesystem;
using plat::DateSerial;
using plat::print::Recording;
using plat::print::RecordingSurface;

// A file that not even root may read (the system's, written only).
constexpr const char* kUnreadable = "/proc/sys/vm/drop_caches";

class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::freshTempFolder("shevprint_");
        lib::setSharedFolder(dir_);
        lib::setAppVersion({20, 1, 0, 1});
    }
    void TearDown() override {
        lib::setSharedFolder({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    plat::print::RecordedText one(const Recording& r, const std::string& text) {
        const auto v = r.find(text);
        EXPECT_EQ(v.size(), 1u) << text;
        return v.empty() ? plat::print::RecordedText{} : v.front();
    }
    fs::path dir_;
    plat::sys::ScopedRecorder msgs_;
};

TEST_F(Engine, LetterheadRowsWithAndWithoutCoverLetter) {
    {
        RecordingSurface s;
        clsPrint p(s, "");
        EXPECT_EQ(p.PrintHeader("פרטי העיסקה"), 7);
        // The title stands above the document's first row.
        p.PrintString(5, "שורה", false);
        const auto t = one(s.recording(), " - פרטי העיסקה");
        EXPECT_EQ(t.row, 5);
        EXPECT_FALSE(t.bold);
        EXPECT_TRUE(t.underline);
        EXPECT_EQ(t.size, 13);
        ASSERT_EQ(s.recording().lines.size(), 1u);
        EXPECT_EQ(s.recording().lines[0].y1, 4);
    }
    std::ofstream(dir_ / "PNIA.TXT") << "one\r\ntwo\r\nthree\r\n";
    RecordingSurface s;
    clsPrint p(s, "דירה");
    EXPECT_EQ(p.PrintHeader("פרטי העיסקה"), 10);
    p.PrintString(5, "שורה", false);
    EXPECT_EQ(one(s.recording(), "two").row, 5);
    EXPECT_EQ(s.recording().lines.at(0).y1, 7);
    EXPECT_EQ(one(s.recording(), "דירה - פרטי העיסקה").row, 8);
}

// Something under the cover letter's name that cannot be read as its text
// (a folder, a pipe, a link to a file that fails to read: what not even root
// reads) fails the letterhead, told as the cover letter's, not as a printer
// not found; the printout does not go out without it. Within one print
// command it stops the command and is told once, after it.
TEST_F(Engine, UnreadableCoverLetterFailsTheLetterheadAndIsToldOnce) {
    const std::string instead = "לא ניתן לקרוא את מכתב הפנייה: במקום הקובץ \u2066PNIA.TXT\u2069 יש ";
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string told;
    } cases[] = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, instead + "תיקייה בשם זה. דבר לא הודפס"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         instead + "צינור בשם זה. דבר לא הודפס"},
        {"a link to a file no one may read", [](const fs::path& f) { fs::create_symlink(kUnreadable, f); },
         "לא ניתן לקרוא את קובץ מכתב הפנייה \u2066PNIA.TXT\u2069. דבר לא הודפס"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.told.find("קובץ מכתב") != std::string::npos && std::ifstream(kUnreadable).is_open()) continue;
        const fs::path f = dir_ / "PNIA.TXT";
        c.make(f);
        msgs_->clear();
        {
            lib::PrintRun command;
            int tried = 0;
            for (const char* document : {"ראשון", "שני"})
                command.print(
                    document,
                    [&] {
                        ++tried;
                        RecordingSurface s;
                        clsPrint p(s, "x");
                        EXPECT_EQ(p.PrintHeader("h"), -999);
                        EXPECT_TRUE(s.recording().find(" - h").empty());
                    },
                    [](const std::exception& e) { return std::string(e.what()); });
            EXPECT_EQ(tried, 1) << "a document tried after the cover letter failed the first";
            EXPECT_TRUE(msgs_->shown().empty()) << "told before the print command was over";
            command.tell();
        }
        ASSERT_EQ(msgs_->shown().size(), 1u);
        EXPECT_EQ(msgs_->shown()[0].title, "שגיאת הדפסה");
        EXPECT_EQ(msgs_->shown()[0].text, c.told + "\n\nלא הודפס אף מסמך\nהמסמכים שלא הודפסו: ראשון, שני");
        // Printed alone, outside a print command, it is told at once.
        RecordingSurface s;
        clsPrint p(s, "x");
        EXPECT_EQ(p.PrintHeader("h"), -999);
        EXPECT_EQ(msgs_->shown().size(), 2u);
        fs::remove(f);
    }
}

// A page is started only when something prints on it: a page ended before
// anything printed on it is not ended again, and a document ended then ends
// with the page before it, so that no page holds nothing but its number.
TEST_F(Engine, NextLineBreaksOnlyPastTheFootAndEndPageNumbers) {
    RecordingSurface s;  // 66 rows
    clsPrint p(s, "x");
    p.PrintString(5, "first", false);
    p.CurrY = 60;
    p.NextLine(1);  // 61 = ScaleHeight - 5 stays
    EXPECT_EQ(p.CurrY, 61);
    EXPECT_EQ(p.Page(), 1);
    p.NextLine(0.5);
    EXPECT_EQ(p.CurrY, 2);
    EXPECT_EQ(p.Page(), 2);
    EXPECT_EQ(one(s.recording(), "- 1 -").row, 64);
    p.CurrY = p.PrintEndPage(false);
    EXPECT_EQ(p.Page(), 2);
    p.PrintString(5, "second", false);
    EXPECT_EQ(one(s.recording(), "second").page, 2);
    p.CurrY = 60;
    p.NextLine(2);
    EXPECT_EQ(p.Page(), 3);
    EXPECT_EQ(p.PrintEndPage(true), 0);
    EXPECT_EQ(s.recording().pages(), 2);
    EXPECT_EQ(one(s.recording(), "- 2 -").page, 2);
    EXPECT_TRUE(s.recording().find("- 3 -").empty());
    EXPECT_EQ(s.recording().endDocs, 1);
}

// A heading (a section's title and its rule, a table's underlined head, a
// title printed larger) goes to the next page with its first row when they
// do not fit together; one whose first row fits stays.
TEST_F(Engine, AHeadingGoesToTheNextPageWithItsFirstRow) {
    for (double top : {59.0, 60.0}) {
        SCOPED_TRACE(top);
        RecordingSurface s;  // 66 rows: the foot margin starts below row 61
        clsPrint p(s, "x");
        p.PrintString(5, "body", false);
        p.CurrY = top;
        {
            const lib::PrintJob::Heading heading(p);
            p.PrintString(5, "section", true);
            p.NextLine(1);
            p.PrintLine(5, p.CurrY, 90, p.CurrY, 3);
        }
        p.Printer().setUnderline(true);
        p.PrintString(20, "head", true);
        p.Printer().setUnderline(false);
        p.NextLine(1);
        p.PrintString(20, "row", false);
        p.PrintEndPage(true);
        const auto& r = s.recording();
        if (top == 59) {
            EXPECT_EQ(r.pages(), 1);
            EXPECT_EQ(one(r, "section").row, 59);
            EXPECT_EQ(one(r, "row").row, 61);
            continue;
        }
        // Moved as it stood, from row 2 of the next page.
        EXPECT_EQ(r.pages(), 2);
        for (const char* t : {"section", "head", "row"}) EXPECT_EQ(one(r, t).page, 2) << t;
        EXPECT_EQ(one(r, "section").row, 2);
        EXPECT_EQ(one(r, "head").row, 3);
        EXPECT_EQ(one(r, "row").row, 4);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0].page, 2);
        EXPECT_EQ(r.lines[0].y1, 3);
        EXPECT_EQ(r.onPage(1).size(), 2u);  // the body and the page's number
    }
    // A title printed larger is a heading of itself.
    RecordingSurface s;
    clsPrint p(s, "x");
    p.CurrY = 61;
    p.Printer().setFontSize(12);
    p.PrintString(5, "title", true);
    p.Printer().setFontSize(10);
    p.NextLine(1.5);
    p.PrintString(5, "row", false);
    p.PrintEndPage(true);
    EXPECT_EQ(s.recording().pages(), 1);  // nothing else: page 1 holds it all
    EXPECT_EQ(one(s.recording(), "title").row, 2);
    EXPECT_EQ(one(s.recording(), "row").row, 3.5);
}

// A text twice as wide as its room at the smallest print goes on over two
// lines, and says so: the row under it is not printed over it.
TEST_F(Engine, AFittedTextTwiceItsRoomAtTheSmallestPrintTakesTwoRows) {
    RecordingSurface s;  // a character is a column at 10 points: 0.6 of one at 6
    clsPrint p(s, "x");
    p.Printer().setFontSize(plat::print::kSmallestPrint);
    p.CurrY = 10;
    const std::string text = "abcdefghi abcdefghi";  // 11.4 columns
    EXPECT_EQ(p.FittedRows(text, false, 6), 2);
    EXPECT_EQ(p.PrintFitted(5, text, false, 6), 2);
    const auto lines = s.recording().find("abcdefghi");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].row, 10);
    EXPECT_EQ(lines[1].row, 11);
    EXPECT_EQ(p.PrintFitted(5, "abcdefghi", false, 6), 1);
}

// Lines that must stand together (a heading and the first rows of its table)
// start the next page when they would pass the foot; lines that fit stay.
TEST_F(Engine, KeepTogetherBreaksOnlyWhenTheLinesWouldPassTheFoot) {
    RecordingSurface s;  // 66 rows: the foot margin starts below row 61
    clsPrint p(s, "x");
    p.PrintString(5, "body", false);
    p.CurrY = 57.5;
    p.KeepTogether(3.5);
    EXPECT_EQ(p.CurrY, 57.5);
    EXPECT_EQ(p.Page(), 1);
    p.CurrY = 58;
    p.KeepTogether(3.5);
    EXPECT_EQ(p.CurrY, 2);
    EXPECT_EQ(p.Page(), 2);
    EXPECT_EQ(one(s.recording(), "- 1 -").row, 64);
}

TEST_F(Engine, HeaderWithoutPrinterShowsTheMessageAndStops) {
    plat::print::RecordingJobs jobs;
    jobs.failOpening("no printer");
    clsPrint p("x");
    EXPECT_EQ(p.PrintHeader("h"), -999);
    ASSERT_EQ(msgs_->shown().size(), 1u);
    EXPECT_NE(msgs_->shown()[0].text.find("לא נמצאה מדפסת"), std::string::npos);
}

TEST(FillNikuim, HeadsRowsAndWordings) {
    clsRechisha empty;
    // The index head follows the sale date.
    EXPECT_EQ(FillNikuim(empty, 1, false, DateSerial(2011, 3, 30), 1).item("Header").Mdd, "מדד");
    EXPECT_EQ(FillNikuim(empty, 1, false, DateSerial(2011, 3, 31), 1).item("Header").Mdd, "מדד ידוע");

    // An unfilled record: heads, sale index, purchase, balance.
    const NikuyLines s = FillNikuim(empty, 1, false, {}, 1);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_FALSE(s.has("Saif39"));
    const NikuyLine& buy = s[2];
    EXPECT_EQ(buy.Text, "רכישה ראשונה");
    EXPECT_EQ(buy.Sum, "0.00");
    EXPECT_EQ(buy.NDate, "  /  /    ");
    EXPECT_EQ(buy.Mdd, "0.0");
    EXPECT_EQ(buy.SumM, "0");
    EXPECT_EQ(buy.SumM93, "0");
    EXPECT_EQ(s[1].SumM93, "");
    EXPECT_EQ(s.item("Total").Text, "יתרת שווי הרכישה");

    // The attachment of the second of two purchases.
    const NikuyLines a = FillNikuim(empty, 2, true, {}, 2);
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[1].Text, "2. שווי רכישה 2");
    EXPECT_EQ(a[2].Text, "4. פחת:");
    EXPECT_EQ(a[2].Sum, "");
    EXPECT_EQ(a[3].Text, "5. יתרת שווי רכישה 2");
    EXPECT_EQ(FillNikuim(empty, 2, false, {}, 2).item("Total").Text, "יתרת שווי הרכישה השניה");

    // Deductions: an empty one is left out, one with a text alone prints 0.00.
    clsRechisha r;
    r.P2_N(1, Nikuy{});
    Nikuy d;
    d.Text = "שכר טרחה";
    r.P2_N(2, d);
    r.P2_PHAT_SUM = -500;
    const NikuyLines w = FillNikuim(r, 1, false, {}, 1);
    ASSERT_TRUE(w.has("Saif39"));
    EXPECT_EQ(w[4].Text, "שכר טרחה");
    EXPECT_EQ(w[4].Sum, "0.00");
    EXPECT_EQ(w[5].Sum, "500.00-");
    EXPECT_THROW(FillNikuim(r, 4, false, {}, 1), plat::NumberedError);
}

// ---- the deal's printout ----

class DealPrint : public Engine {};

TEST_F(DealPrint, PageThreeAloneBreaksAfterTheDepreciationTable) {
    RecordingSurface s;
    clsPrint p(s, "x");
    p.PrintHeader("פרטי העיסקה");
    p.NextLine(1);
    PrintIS4(IS4Data{}, p);
    EXPECT_EQ(one(s.recording(), "פטורים, מס רכישה ומכירה").page, 2);
    EXPECT_EQ(one(s.recording(), "פטורים, מס רכישה ומכירה").row, 2);
}

TEST_F(DealPrint, PageThreeOnTheSecondSheetFollowsAfterAGap) {
    RecordingSurface s;
    clsPrint p(s, "x");
    p.PrintString(5, "page one", false);
    p.PrintEndPage(false);
    p.CurrY = 10;
    PrintIS4(IS4Data{}, p);
    // Title, heads at 11.5, three rows, one more, then 2.5.
    EXPECT_EQ(one(s.recording(), "פטורים, מס רכישה ומכירה").row, 11.5 + 3 + 1 + 2.5);
    EXPECT_EQ(s.recording().pages(), 2);
}

TEST_F(DealPrint, PageOneAlwaysPrintsThreePurchasesAndNoOverlaps) {
    RecordingSurface s;
    clsPrint p(s, "x");
    p.CurrY = 8;
    IS2Data d;
    d.S2_S_HAFKAA = d.S2_S_PATUR = d.S2_S_MUGAN = d.S2_S_KAROV = true;
    d.S2_HS2014 = true;  // no option chosen: the label alone
    PrintIS2(d, p);
    const Recording& r = s.recording();
    EXPECT_EQ(r.find("0.00%").size(), 3u);
    EXPECT_EQ(one(r, "100.00%").row, one(r, "סך הכל: ").row);
    const auto mugan = one(r, "מכירה לדייר מוגן");
    const auto karov = one(r, "מכירה לקרוב");
    EXPECT_GT(mugan.row, one(r, kHafkaaCaption).row);
    EXPECT_EQ(mugan.row, karov.row);
    EXPECT_GE(karov.col, mugan.col + s.textWidth("מכירה לדייר מוגן"));
    EXPECT_EQ(r.find("תיקון 76 – דירות מגורים מ-2014").size(), 1u);
}

// The property's value stands on the row after the buyer's, or after the last
// line a long buyer's name took.
TEST_F(DealPrint, PropertyValueFollowsTheBuyersLastLine) {
    const struct {
        std::string buyer;
        double below;
    } cases[] = {{"שמואל כהן", 1}, {std::string(50, 'x'), 3}};  // 50 of 21.5 columns: three lines
    for (const auto& c : cases) {
        RecordingSurface s;
        clsPrint p(s, "x");
        p.CurrY = 8;
        IS2Data d;
        d.S2_S_NAME = "אברהם לוי";
        d.S2_B_NAME = c.buyer;
        PrintIS2(d, p);
        EXPECT_EQ(one(s.recording(), "שווי הנכס:").row, one(s.recording(), "שם הקונה:").row + c.below) << c.buyer;
    }
}

TEST_F(DealPrint, DeductionBlocks) {
    struct Case {
        int n;
        int first, second;
    } cases[] = {{1, 0, 1}, {4, 2, 2}, {5, 2, 3}};
    for (const Case& c : cases) {
        RecordingSurface s;
        clsPrint p(s, "x");
        p.CurrY = 10;
        IS3Data d;
        for (int i = 1; i <= c.n; ++i) {
            auto k = std::make_shared<Nikuy>();
            k->Text = "ניכוי ארוך מאוד מעל חמש עשרה";
            k->Sum = i;
            d.S3_NIKUIM.S3_N(i, k);
        }
        PrintIS3(d, p);
        const auto heads = s.recording().find("פרטי ניכוי");
        ASSERT_EQ(heads.size(), 2u) << c.n;
        EXPECT_EQ(heads[0].col, 7);
        EXPECT_EQ(heads[1].col, 51);
        EXPECT_EQ(heads[0].row, heads[1].row);
        int a = 0, b = 0;
        for (const auto& t : s.recording().texts)
            if (t.text == "ניכוי ארוך מאוד") ++(t.col == 7 ? a : b);
        EXPECT_EQ(a, c.first) << c.n;
        EXPECT_EQ(b, c.second) << c.n;
    }
}

// The deductions' two blocks stand side by side on every page: a table
// that does not fit the rest of the page breaks between its rows (moving it
// whole would leave much of the page empty), both blocks going on at the top
// of the next page under their heads; none starts at the height it had on
// the page before.
TEST_F(DealPrint, DeductionTableNotFittingGoesOnUnderItsHeadsOnTheNextPage) {
    RecordingSurface s;
    clsPrint p(s, "x");
    p.CurrY = 45;
    IS3Data d;
    for (int i = 1; i <= 20; ++i) {
        auto k = std::make_shared<Nikuy>();
        k->Sum = 1000 + i;
        d.S3_NIKUIM.S3_N(i, k);
    }
    PrintIS3(d, p);
    p.PrintEndPage(true);
    const Recording& r = s.recording();
    ASSERT_EQ(r.pages(), 2);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        double first = 1e9;
        for (const auto& t : r.texts)
            if (t.page == page && (t.text == "ראשונה" || t.text == "שניה" || t.text == "שלישית")) first = std::min(first, t.row);
        ASSERT_LT(first, 1e9);
        int heads = 0;
        for (const auto& t : r.find("פרטי ניכוי"))
            if (t.page == page) {
                ++heads;
                EXPECT_EQ(t.row, first - 1);
            }
        EXPECT_EQ(heads, 2);
        if (page == 2) {
            EXPECT_EQ(first, 3);
        }
    }
    // Deduction k of the first block beside deduction 10 + k of the second.
    for (int k = 1; k <= 10; ++k) {
        const auto a = r.find(mdlCommon::Dbl2StrSigned(1000.0 + k, 2)), b = r.find(mdlCommon::Dbl2StrSigned(1010.0 + k, 2));
        ASSERT_EQ(a.size(), 1u) << k;
        ASSERT_EQ(b.size(), 1u) << k;
        EXPECT_EQ(a[0].page, b[0].page) << k;
        EXPECT_EQ(a[0].row, b[0].row) << k;
        EXPECT_LT(a[0].col, b[0].col) << k;
    }
}

}  // namespace
}  // namespace betterment
