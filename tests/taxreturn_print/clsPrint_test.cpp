#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "taxreturn/print/clsPrint.h"
#include "lib/mdlScrMain.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"
#include "platform/value/value.h"
#include "tests/support/gui_app.h"

namespace {

namespace fs = std::filesystem;
using taxreturn::clsPrint;
using plat::print::RecordedText;
using plat::print::Recording;
using plat::print::RecordingJobs;
using plat::print::RecordingSurface;

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A shared folder of its own, a fixed date and version, recorded jobs and messages.
class Letterhead : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/varnel-head-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        lib::setSharedFolder(dir_);
        lib::setAppVersion({20, 1, 0, 1});
    }
    void TearDown() override {
        lib::setSharedFolder({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The one text printed at that row, or a failure.
    static RecordedText at(const Recording& r, double row, const std::string& text) {
        for (const auto& t : r.texts)
            if (t.row == row && t.text == text) return t;
        ADD_FAILURE() << "no \"" << text << "\" at row " << row;
        return {};
    }

    fs::path dir_;
    RecordingJobs jobs_;  // 95 columns by 66 rows; a character is one column at 10 points
    plat::sys::ScopedRecorder messages_;
};

plat::Date march5() { return plat::DateSerial(2020, 3, 5); }

TEST_F(Letterhead, WithoutCoverLetterTakesRowsOneToFiveAndReturnsSeven) {
    writeFile(dir_ / "USERZRVW.NAM", "  משרד רו\"ח  \r\n");
    clsPrint p({"  ישראל", "ישראלי ", 2019});
    p.setClock(march5);
    EXPECT_EQ(p.PrintHeader(""), 7.0f);
    EXPECT_EQ(p.CurrY, 7.0f);
    // The name stands above the document's first row.
    p.PrintString(7, "שורה", false);

    const Recording& r = jobs_.last();
    EXPECT_EQ(r.jobName, "Varnel19");
    ASSERT_EQ(r.texts.size(), 6u);

    const auto user = at(r, 1, "משרד רו\"ח");
    EXPECT_EQ(user.col, 7);
    EXPECT_FALSE(user.bold);
    EXPECT_EQ(user.fontName, "Miriam");
    EXPECT_EQ(user.size, 10);
    EXPECT_TRUE(user.rightToLeft);

    const std::string date = "תאריך הדפסה : 05/03/2020";  // 24 characters: ends at column 90
    EXPECT_EQ(at(r, 1, date).col, 90 - 24);

    const auto program = at(r, 2.5, "תדפיס מסולרן 2019 (V20.1)");
    EXPECT_EQ(program.col, 7);
    EXPECT_TRUE(program.bold);

    const std::string credit = taxreturn::creditLine(taxreturn::makerPhone());
    const auto creditText = at(r, 2.5, credit);
    EXPECT_FLOAT_EQ(creditText.col, 90 - static_cast<float>(plat::print::RecordingSurface().textWidth(credit)));
    EXPECT_FALSE(creditText.bold);

    ASSERT_EQ(r.lines.size(), 1u);  // the rule from column 5 to 92, mirrored onto the page
    EXPECT_EQ(r.lines[0].x1, 95 - 92);
    EXPECT_EQ(r.lines[0].x2, 95 - 5);
    EXPECT_EQ(r.lines[0].y1, 4);
    EXPECT_EQ(r.lines[0].y2, 4);
    EXPECT_EQ(r.lines[0].width, 3);

    const auto name = at(r, 5, "ישראל ישראלי");  // trimmed; 12 characters at 13 points
    EXPECT_FLOAT_EQ(name.col, (95 - 12 * 1.3f) / 2);
    EXPECT_EQ(name.size, 13);
    EXPECT_TRUE(name.bold);
    EXPECT_TRUE(name.underline);

    // The pages go on in the plain 10-point font.
    p.PrintString(7, "x", false);
    EXPECT_EQ(r.texts.back().size, 10);
    EXPECT_FALSE(r.texts.back().underline);
    EXPECT_TRUE(messages_->shown().empty());
}

TEST(LetterheadCredit, NamesTheMakerAndATelephoneOnlyWhenOneIsGiven) {
    const struct {
        const char* phone;
        const char* line;
    } cases[] = {
        {"", "הופק באמצעות ג.ט.ק."},
        {"   ", "הופק באמצעות ג.ט.ק."},
        {"03-5551234", "הופק באמצעות ג.ט.ק.  -  03-5551234"},
    };
    for (const auto& c : cases) EXPECT_EQ(taxreturn::creditLine(c.phone), c.line) << '"' << c.phone << '"';
    // The build's own letterhead never shows the placeholder number.
    EXPECT_EQ(taxreturn::creditLine(taxreturn::makerPhone()).find("0000000"), std::string::npos);
}

TEST_F(Letterhead, CoverLetterLinesTakeARowEachBeforeTheRule) {
    writeFile(dir_ / "pnia.txt", "לכבוד\r\n\r\n  שורה שלישית \r\n");  // name in another case
    clsPrint p({"", "", 2019});
    p.setClock(march5);
    EXPECT_EQ(p.PrintHeader(""), 10.0f);
    p.PrintString(7, "שורה", false);

    const Recording& r = jobs_.last();
    EXPECT_EQ(at(r, 4, "לכבוד").col, 7);
    at(r, 5, "");                     // an empty line keeps its row
    at(r, 6, "  שורה שלישית ");       // neither trimmed nor wrapped
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].y1, 7);
    // A taxpayer without names: an empty centred line on row 8, and 10 comes back.
    EXPECT_FLOAT_EQ(at(r, 8, "").col, 95 / 2.0f);
    EXPECT_EQ(at(r, 1, "").col, 7);  // no user name entered
}

// No text of the letterhead is cut or printed over: the user's name goes on
// over more lines left of the print date, a long cover-letter line over more
// lines between the margins, and a letter taller than the page goes on to the
// next, clear of the page number.
TEST_F(Letterhead, LongTextsGoOnOverLinesAndPages) {
    const std::string name(150, 'n');  // 58 columns left of the date: rows 1 to 3
    std::string letter = std::string(400, 'a') + "\r\n";  // 83 columns: rows 6 to 10
    for (int i = 2; i <= 70; ++i) letter += "line " + std::to_string(i) + "\r\n";
    writeFile(dir_ / "USERZRVW.NAM", name + "\r\n");
    writeFile(dir_ / "PNIA.TXT", letter);
    RecordingSurface s;
    clsPrint p(s, {"ישראל", "ישראלי", 2019});
    p.setClock(march5);
    // Lines 2 to 52 fill rows 11 to 61 of the first page; 53 to 70 go on at
    // row 2 of the second, the rule under them on row 20, the name on 21.
    EXPECT_EQ(p.PrintHeader(""), 23.0f);
    p.PrintString(7, "שורה", false);
    const Recording& r = s.recording();

    std::string printedName;
    for (double row : {1, 2, 3}) {
        const auto part = std::find_if(r.texts.begin(), r.texts.end(), [&](const RecordedText& t) {
            return t.row == row && t.col == 7 && t.text.find('n') != std::string::npos;
        });
        ASSERT_NE(part, r.texts.end()) << row;
        EXPECT_LE(part->col + s.textWidth(part->text), 90 - 24 - 1) << row;  // clear of the date
        printedName += part->text;
    }
    EXPECT_EQ(printedName, name);
    EXPECT_EQ(at(r, 4.5, "תדפיס מסולרן 2019 (V20.1)").page, 1);
    EXPECT_EQ(at(r, 10, std::string(400 - 4 * 83, 'a')).col, 7);
    EXPECT_EQ(at(r, 61, "line 52").page, 1);
    const RecordedText next = at(r, 2, "line 53");
    EXPECT_EQ(next.page, 2);
    EXPECT_EQ(at(r, 19, "line 70").page, 2);
    for (const RecordedText& t : r.texts)
        if (t.page == 1 && t.text != "- 1 -") {
            EXPECT_LE(t.row, 61) << t.text;
        }
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].page, 2);
    EXPECT_EQ(r.lines[0].y1, 20);
    EXPECT_EQ(at(r, 21, "ישראל ישראלי").page, 2);
}

TEST_F(Letterhead, NoPrinterIsReportedOnceAndNothingIsPrinted) {
    jobs_.failOpening("Printer error: the printer \"HP\" is not installed");  // the system's English words
    clsPrint p({"a", "b", 2019});
    EXPECT_EQ(p.PrintHeader(""), -999.0f);
    EXPECT_TRUE(jobs_.jobs().empty());
    ASSERT_EQ(messages_->shown().size(), 1u);
    const auto& m = messages_->last();
    EXPECT_EQ(m.title, "שגיאת הדפסה");
    EXPECT_EQ(m.icon, plat::sys::Icon::Critical);
    EXPECT_EQ(m.buttons, plat::sys::Buttons::Ok);
    EXPECT_EQ(m.text,
              "לא נמצאה מדפסת,\nוודא שהמדפסת מחוברת ויש נייר להדפסה\n"
              "הודעת שגיאה: שגיאת מדפסת");
    // A caller that goes on anyway gets an error, not a crash.
    EXPECT_THROW(p.PrintString(7, "x", false), plat::NumberedError);
}

// A printer that fails half way through the letterhead.
class FailingSurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    void line(double, double, double, double, int) override { plat::raise(482, "Printer error: out of paper"); }
};

TEST_F(Letterhead, AFailureAfterOpeningAbortsTheJob) {
    auto rec = std::make_shared<Recording>();
    clsPrint p({"a", "b", 2019}, [rec](const std::string&) { return std::make_unique<FailingSurface>(rec); });
    EXPECT_EQ(p.PrintHeader(""), -999.0f);
    EXPECT_EQ(rec->killDocs, 1);
    EXPECT_EQ(rec->endDocs, 0);
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_NE(messages_->last().text.find("שגיאת מדפסת"), std::string::npos);
}

TEST_F(Letterhead, NextLineBreaksOnlyBeyondFiveRowsAboveTheFoot) {
    RecordingSurface s;  // 66 rows: the break comes past row 61
    clsPrint p(s, {"a", "b", 2019});
    p.setClock(march5);
    ASSERT_EQ(p.PrintHeader(""), 7.0f);
    p.PrintString(7, "שורה", false);
    p.CurrY = 60;
    p.NextLine(1);
    EXPECT_EQ(p.CurrY, 61.0f);
    EXPECT_EQ(p.Page(), 1);

    p.NextLine(0.5f);
    EXPECT_EQ(p.CurrY, 2.0f);
    EXPECT_EQ(p.Page(), 2);
    const auto foot = s.recording().find("- 1 -");
    ASSERT_EQ(foot.size(), 1u);
    EXPECT_EQ(foot[0].page, 1);
    EXPECT_EQ(foot[0].row, 64);
    EXPECT_EQ(foot[0].col, (95 - 5) / 2.0);
    EXPECT_TRUE(s.recording().find("תאריך הדפסה : 05/03/2020")[0].page == 1);  // no letterhead again

    p.PrintString(7, "next", false);
    EXPECT_EQ(s.recording().texts.back().row, 2);
    EXPECT_EQ(s.recording().texts.back().page, 2);

    // The last page carries its number too, and the document ends.
    EXPECT_EQ(p.PrintEndPage(true), 0.0f);
    const auto last = s.recording().find("- 2 -");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].page, 2);
    EXPECT_EQ(s.recording().endDocs, 1);
    EXPECT_EQ(s.recording().newPages, 1);
}

// The rules under a total printed after the page ended stay under the total,
// on its page: no page is started by rules alone, and a document that ends
// there has no page more.
TEST_F(Letterhead, ATotalsRulesStayOnItsPage) {
    RecordingSurface s;  // 66 rows: the break comes past row 61
    clsPrint p(s, {"a", "b", 2019});
    p.setClock(march5);
    ASSERT_EQ(p.PrintHeader(""), 7.0f);
    p.PrintString(7, "שורה", false);
    p.CurrY = 61;
    p.PrintString(10, "סה\"כ", true);
    p.NextLine(1);
    ASSERT_EQ(p.CurrY, 2.0f);
    p.PrintLine(40, p.CurrY, 50, p.CurrY, 2);
    p.PrintEndPage(true);
    const Recording& r = s.recording();
    EXPECT_EQ(r.pages(), 1);
    ASSERT_EQ(r.lines.size(), 2u);  // the letterhead's and the total's
    EXPECT_EQ(r.lines[1].page, 1);
    EXPECT_EQ(r.lines[1].y1, 62);

    // A document that goes on: its next text starts the page, the rule is not on it.
    RecordingSurface s2;
    clsPrint q(s2, {"a", "b", 2019});
    ASSERT_EQ(q.PrintHeader(""), 7.0f);
    q.PrintString(7, "שורה", false);
    q.CurrY = 61;
    q.PrintString(10, "סה\"כ", true);
    q.NextLine(1);
    q.PrintLine(40, q.CurrY, 50, q.CurrY, 2);
    q.NextLine(3);
    q.PrintString(7, "המשך", false);
    q.PrintEndPage(true);
    EXPECT_EQ(s2.recording().lines.back().page, 1);
    EXPECT_EQ(at(s2.recording(), 5, "המשך").page, 2);
}

// The letterhead's title goes over with the document's first row when the
// page ends between them.
TEST_F(Letterhead, TheNameGoesOverWithTheFirstRow) {
    RecordingSurface s;
    clsPrint p(s, {"ישראל", "ישראלי", 2019});
    p.setClock(march5);
    ASSERT_EQ(p.PrintHeader(""), 7.0f);
    p.KeepTogether(60);  // the first section wants more than the page has left
    p.PrintString(7, "שורה", false);
    p.PrintEndPage(true);
    const Recording& r = s.recording();
    const RecordedText name = at(r, 2, "ישראל ישראלי");
    EXPECT_EQ(name.page, 2);
    EXPECT_EQ(at(r, 4, "שורה").page, 2);
}

// A caption that introduces the row under it goes over with that row when
// the page ends between them, and all of its row with it: the heads of a
// table beside it, another item in the row's other block, a text of the row
// that goes on under itself. The same row printed without a caption stays.
TEST_F(Letterhead, ACaptionsRowGoesOverWithTheRowUnderIt) {
    for (const bool caption : {true, false}) {
        SCOPED_TRACE(caption);
        RecordingSurface s;  // 66 rows: the break comes past row 61
        clsPrint p(s, {});
        p.PrintString(7, "body", false);
        p.CurrY = 61;
        if (caption)
            p.PrintCaption(7, "label", false);
        else
            p.PrintString(7, "label", false);
        p.PrintString(50, "beside", false);
        EXPECT_EQ(p.PrintWrapped(70, "abcd efgh", false, 5), 2);
        p.NextLine(1);
        p.PrintString(9, "detail", false);
        p.PrintEndPage(true);
        const Recording& r = s.recording();
        const auto where = [&](const std::string& text) {
            const auto found = r.find(text);
            return found.size() == 1 ? std::pair{found[0].page, found[0].row} : std::pair{0, 0.0};
        };
        using Place = std::pair<int, double>;
        EXPECT_EQ(where("body"), (Place{1, 0}));
        if (caption) {
            for (const char* t : {"label", "beside", "abcd"}) EXPECT_EQ(where(t), (Place{2, 2})) << t;
            EXPECT_EQ(where("efgh"), (Place{2, 3}));
            EXPECT_EQ(where("detail"), (Place{2, 4}));
        } else {
            for (const char* t : {"label", "beside", "abcd"}) EXPECT_EQ(where(t), (Place{1, 61})) << t;
            EXPECT_EQ(where("efgh"), (Place{1, 62}));
            EXPECT_EQ(where("detail"), (Place{2, 2}));
        }
    }
}

// What a Keep holds stands on one page: where the page ends inside it, all
// of it (its rules, and the heading that waits for it) goes to the next
// page; what fits stays where it was printed; what would not fit even on a
// page of its own breaks as its rows come, and nothing of it is lost.
TEST_F(Letterhead, WhatAKeepHoldsStandsOnOnePage) {
    const auto table = [](clsPrint& p, int rows) {
        p.Printer().setUnderline(true);
        p.PrintString(10, "head", true);
        p.Printer().setUnderline(false);
        p.NextLine(1);
        const clsPrint::Keep keep(p);
        for (int i = 1; i <= rows; ++i) {
            p.PrintString(10, "row " + std::to_string(i), false);
            p.NextLine(1);
        }
        p.PrintLine(10, p.CurrY, 20, p.CurrY, 1);
        p.NextLine(0.5);
        p.PrintString(10, "total", true);
    };
    struct Case {
        const char* what;
        float top;
        int rows;
        int headPage;
        double headRow;
    };
    const Case cases[] = {
        {"fits", 50, 3, 1, 50},
        {"the page ends among its rows", 59, 3, 2, 2},
        {"only its total would go over", 57, 3, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s;  // 66 rows: the break comes past row 61
        clsPrint p(s, {});
        p.PrintString(7, "body", false);
        p.CurrY = c.top;
        table(p, c.rows);
        p.PrintEndPage(true);
        const Recording& r = s.recording();
        ASSERT_EQ(r.find("head").size(), 1u);
        EXPECT_EQ(r.find("head")[0].page, c.headPage);
        EXPECT_EQ(r.find("head")[0].row, c.headRow);
        // Its rows, its rule and its total under the head, as printed.
        for (int i = 1; i <= c.rows; ++i) {
            const auto row = r.find("row " + std::to_string(i));
            ASSERT_EQ(row.size(), 1u);
            EXPECT_EQ(row[0].page, c.headPage);
            EXPECT_EQ(row[0].row, c.headRow + i);
        }
        EXPECT_EQ(r.find("total")[0].page, c.headPage);
        EXPECT_EQ(r.find("total")[0].row, c.headRow + c.rows + 1.5);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0].page, c.headPage);
        EXPECT_EQ(r.lines[0].y1, c.headRow + c.rows + 1);
        EXPECT_EQ(r.find("body")[0].page, 1);
    }

    // Taller than a page: it breaks where the page ends.
    RecordingSurface s;
    clsPrint p(s, {});
    p.CurrY = 2;
    table(p, 70);
    p.PrintEndPage(true);
    const Recording& r = s.recording();
    EXPECT_EQ(r.pages(), 2);
    for (int i = 1; i <= 70; ++i) EXPECT_EQ(r.find("row " + std::to_string(i)).size(), 1u) << i;
    for (const auto& t : r.texts)
        if (t.text.rfind("- ", 0) != 0) {
            EXPECT_LE(t.row, 61) << t.text;
        }
    EXPECT_EQ(r.find("row 59")[0].page, 1);
    EXPECT_EQ(r.find("row 60")[0].page, 2);
}

// A table of figures read under its heads, printed as a return's pages print
// one: a caption, two rows of heads (the spouses' names, then the columns
// underlined), `rows` rows, a rule and a total kept with the last rows (up to
// kTail). `block` keeps the whole table together as the bracket tables do.
constexpr int kTail = 4;
void printTable(clsPrint& p, int rows, bool block = false) {
    const clsPrint::Table table(p);
    std::optional<clsPrint::Keep> whole;
    if (block) whole.emplace(p);
    p.PrintCaption(7, "caption", true);
    p.NextLine(1);
    {
        const clsPrint::Table::Heads heads(table);
        p.PrintString(40, "registered", true);
        p.PrintString(68, "spouse", true);
        p.NextLine(1);
        p.Printer().setUnderline(true);
        p.PrintString(35, "income", true);
        p.PrintString(63, "income", true);
        p.Printer().setUnderline(false);
        p.NextLine(1);
    }
    clsPrint::Keep closing(p, false);
    for (int i = 1; i <= rows; ++i) {
        if (i == std::max(1, rows - kTail + 1)) closing.open();
        p.PrintString(10, "row " + std::to_string(i), false);
        p.PrintString(35, std::to_string(i * 100), false);
        p.NextLine(1);
    }
    p.PrintLine(35, p.CurrY, 45, p.CurrY, 1);
    p.NextLine(0.5);
    p.PrintString(10, "total", true);
    closing.close();
    p.NextLine(1);
}

// Where each text of a recording stands, read as a reader turns the pages:
// every page that holds a row of the table has the heads on the two rows
// right above its first row, and the heads stand nowhere else.
std::string headsFaults(const Recording& r, int rows) {
    std::string faults;
    std::map<int, double> firstRow;
    for (int i = 1; i <= rows; ++i) {
        const auto found = r.find("row " + std::to_string(i));
        if (found.size() != 1) {
            faults += "row " + std::to_string(i) + " printed " + std::to_string(found.size()) + " times; ";
            continue;
        }
        auto [it, fresh] = firstRow.emplace(found[0].page, found[0].row);
        if (!fresh) it->second = std::min(it->second, found[0].row);
    }
    std::map<int, std::vector<double>> heads;
    for (const auto& t : r.texts)
        if (t.text == "registered" || (t.text == "income" && t.col == 35)) heads[t.page].push_back(t.row);
    for (const auto& [page, top] : firstRow) {
        const std::vector<double> want{top - 2, top - 1};
        auto got = heads[page];
        std::sort(got.begin(), got.end());
        if (got != want) faults += "page " + std::to_string(page) + " has no heads right above its first row; ";
    }
    for (const auto& [page, rowsAt] : heads)
        if (!firstRow.count(page)) faults += "heads alone on page " + std::to_string(page) + "; ";
    return faults;
}

// The rows of a table that goes on over page breaks stand under its heads on
// every page, wherever the page ends among them, and its total never opens a
// page without the last rows it closes (kept with it, they go over whole:
// a Keep begun among a table's rows never breaks); where the table ends with
// its page, its heads do not stand over nothing on the next.
TEST_F(Letterhead, ATablesHeadsStandOverItsRowsOnEveryPage) {
    for (int top = 40; top <= 61; ++top) {
        for (const int rows : {3, 25, 130}) {
            SCOPED_TRACE("top " + std::to_string(top) + ", " + std::to_string(rows) + " rows");
            RecordingSurface s;  // 66 rows: the break comes past row 61
            clsPrint p(s, {});
            p.PrintString(7, "body", false);
            p.CurrY = static_cast<float>(top);
            printTable(p, rows);
            p.PrintString(7, "after", false);
            p.PrintEndPage(true);
            const Recording& r = s.recording();
            EXPECT_EQ(headsFaults(r, rows), "");
            const auto total = r.find("total");
            const auto last = r.find("row " + std::to_string(rows));
            ASSERT_EQ(total.size(), 1u);
            ASSERT_EQ(last.size(), 1u);
            EXPECT_EQ(total[0].page, last[0].page);
            EXPECT_EQ(total[0].row, last[0].row + 1.5);
            // The last rows go over with it: no page holds only a few of them.
            const auto tailFirst = r.find("row " + std::to_string(std::max(1, rows - kTail + 1)));
            ASSERT_EQ(tailFirst.size(), 1u);
            EXPECT_EQ(tailFirst[0].page, total[0].page);
            // The total's rule stands between them.
            EXPECT_TRUE(std::any_of(r.lines.begin(), r.lines.end(), [&](const auto& l) {
                return l.page == total[0].page && l.y1 == last[0].row + 1;
            }));
            EXPECT_EQ(r.find("caption").size(), 1u);
            for (const auto& t : r.texts) {
                if (t.text.rfind("- ", 0) != 0) {
                    EXPECT_LE(t.row, 61) << t.text << " on page " << t.page;
                }
            }
        }
    }
}

// A rule printed right after the page ended among a table's rows, before
// any text of the next page, closes the rows above it: it stays on their
// page, where it would have stood, although the table's heads wait to be
// printed again at the top of the next.
TEST_F(Letterhead, ARuleUnderTheRowsAtAPagesFootStaysWithThemWhileTheirHeadsWait) {
    RecordingSurface s;  // 66 rows: the break comes past row 61
    clsPrint p(s, {});
    p.PrintString(7, "body", false);
    p.CurrY = 57;
    {
        const clsPrint::Table table(p);
        {
            const clsPrint::Table::Heads heads(table);
            p.Printer().setUnderline(true);
            p.PrintString(35, "income", true);
            p.Printer().setUnderline(false);
            p.NextLine(1);
        }
        for (int i = 1; i <= 4; ++i) {
            p.PrintString(10, "row " + std::to_string(i), false);
            p.PrintString(35, std::to_string(i * 100), false);
            p.NextLine(1);
        }
        ASSERT_LT(p.CurrY, 10);  // the page ended after row 4
        p.PrintLine(35, p.CurrY, 45, p.CurrY, 1);
    }
    p.NextLine(2);
    p.PrintString(7, "after", false);
    p.PrintEndPage(true);
    const Recording& r = s.recording();
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].page, 1);
    EXPECT_EQ(r.lines[0].y1, 62);
    ASSERT_EQ(r.find("after").size(), 1u);
    EXPECT_EQ(r.find("after")[0].page, 2);
    // The heads stand over no row on the next page.
    EXPECT_EQ(r.find("income").size(), 1u);
}

// A block of a table kept on one page (a bracket table with its total) that
// does not fit where it begins goes over whole only when that leaves at most
// a few rows empty; a taller one breaks between its rows, its heads repeated
// above the rows that go on, the total still with its last row.
TEST_F(Letterhead, ATableBlockThatWouldLeaveMuchOfThePageEmptyBreaksBetweenItsRows) {
    struct Case {
        const char* what;
        float top;
        int rows;
        int captionPage;  // where the block begins
    };
    const Case cases[] = {
        {"fits", 40, 15, 1},
        {"a few rows left: goes over whole", 56, 10, 2},
        {"much of the page left: breaks", 36, 30, 1},
        {"taller than a page: breaks", 20, 90, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface s;
        clsPrint p(s, {});
        p.PrintString(7, "body", false);
        p.CurrY = c.top;
        printTable(p, c.rows, true);
        p.PrintEndPage(true);
        const Recording& r = s.recording();
        EXPECT_EQ(headsFaults(r, c.rows), "");
        ASSERT_EQ(r.find("caption").size(), 1u);
        EXPECT_EQ(r.find("caption")[0].page, c.captionPage);
        // No more than a few rows left empty above the foot of page 1.
        double lowest = 0;
        for (const auto& t : r.texts)
            if (t.page == 1 && t.text.rfind("- ", 0) != 0) lowest = std::max(lowest, t.row);
        if (c.captionPage == 1 && r.pages() > 1) {
            EXPECT_GE(lowest, 61 - clsPrint::kMostLeftEmpty) << lowest;
        }
        const auto total = r.find("total");
        const auto last = r.find("row " + std::to_string(c.rows));
        ASSERT_EQ(total.size(), 1u);
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(total[0].page, last[0].page);
        for (const auto& t : r.texts) {
            if (t.text.rfind("- ", 0) != 0) {
                EXPECT_LE(t.row, 61) << t.text << " on page " << t.page;
            }
        }
    }
}

// A text longer than its column goes on in the column on the next lines: the
// row grows, and the next line starts under its last line. One that fits, or
// fits a little smaller, keeps its row.
TEST_F(Letterhead, ATextTooLongForItsColumnGoesOnUnderItself) {
    RecordingSurface s;  // a character is a column at 10 points
    clsPrint p(s, {});
    p.CurrY = 10;
    EXPECT_EQ(p.PrintWrapped(40, "abcd efgh ijklmnopqrst", false, 8), 4);
    p.PrintFitted(15, "short name", false, 12);
    p.PrintFitted(55, "eleven char", false, 10);      // fits at 9 points
    p.PrintFitted(70, "much too long words", false, 8);  // would be below 6 points
    EXPECT_EQ(p.CurrY, 10.0f);
    p.NextLine(1);
    EXPECT_EQ(p.CurrY, 14.0f);  // under the fourth line of the longest text
    const auto texts = s.recording().texts;
    const auto at = [&](double col) {
        std::vector<std::pair<double, std::string>> out;
        for (const auto& t : texts)
            if (t.col == col) out.emplace_back(t.row, t.text);
        return out;
    };
    using Lines = std::vector<std::pair<double, std::string>>;
    EXPECT_EQ(at(40), (Lines{{10, "abcd"}, {11, "efgh"}, {12, "ijklmnop"}, {13, "qrst"}}));
    EXPECT_EQ(at(15), (Lines{{10, "short name"}}));
    EXPECT_EQ(at(55), (Lines{{10, "eleven char"}}));
    EXPECT_EQ(s.recording().find("eleven char")[0].size, 9);
    EXPECT_EQ(at(70), (Lines{{10, "much too"}, {11, "long"}, {12, "words"}}));
    EXPECT_EQ(s.recording().find("long")[0].size, 10);
    // A row of texts that fit moves on by one line.
    p.PrintWrapped(40, "fits", false, 8);
    p.NextLine(1);
    EXPECT_EQ(p.CurrY, 15.0f);
    // A row that would grow past the foot of the page starts the next page.
    p.CurrY = 60;
    EXPECT_EQ(p.PrintWrapped(40, "abcd efgh ijklmnopqrst", false, 8), 4);
    EXPECT_EQ(s.recording().find("abcd").back().page, 2);
    EXPECT_EQ(s.recording().find("abcd").back().row, 2);
    p.NextLine(1);
    EXPECT_EQ(p.CurrY, 6.0f);
}

TEST_F(Letterhead, PrintLineMirrorsColumnsFromTheRightEdge) {
    RecordingSurface s(std::make_shared<Recording>(), 100, 66);
    clsPrint p(s, {});
    p.PrintLine(7, 10, 7, 20, 1);  // a vertical rule at column 7
    p.PrintLine(5, 3, 90, 3, 2);
    ASSERT_EQ(s.recording().lines.size(), 2u);
    const auto& v = s.recording().lines[0];
    EXPECT_EQ(v.x1, 93);
    EXPECT_EQ(v.x2, 93);
    EXPECT_EQ(v.y1, 10);
    EXPECT_EQ(v.y2, 20);
    const auto& h = s.recording().lines[1];
    EXPECT_EQ(h.x1, 10);
    EXPECT_EQ(h.x2, 95);
    EXPECT_EQ(h.width, 2);
}

// ---- the real PDF printer ----------------------------------------------------


std::string withoutBidiMarks(std::string s) {
    for (const char* mark : {"\u202A", "\u202B", "\u202C", "\u200E", "\u200F"})
        for (size_t at; (at = s.find(mark)) != std::string::npos;) s.erase(at, std::string(mark).size());
    return s;
}

TEST(LetterheadPdf, HoldsTheHebrewLetterhead) {
    testsupport::ensureGuiApp();
    char tmpl[] = "/tmp/varnel-headpdf-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    fs::create_directory(dir / "out");
    writeFile(dir / "USERZRVW.NAM", "\xEE\xF9\xF8\xE3 \xEB\xE4\xEF\r\n");  // "משרד כהן" in Windows-1255
    lib::setSharedFolder(dir);
    lib::setAppVersion({20, 1, 0, 1});
    plat::print::setPdfFolder(dir / "out");
    plat::print::setCurrentPrinter(plat::print::kPdfPrinterName);
    plat::sys::ScopedRecorder messages;
    {
        clsPrint p({"ישראל", "ישראלי", 2019});
        p.setClock(march5);
        ASSERT_EQ(p.PrintHeader(""), 7.0f);
        p.PrintEndPage(true);
    }
    EXPECT_TRUE(messages->shown().empty());
    const fs::path pdf = plat::print::lastPdfFile();
    ASSERT_EQ(pdf.parent_path(), dir / "out");
    QProcess tool;
    tool.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const std::string text = withoutBidiMarks(tool.readAllStandardOutput().toStdString());
    for (const char* expected : {"משרד כהן", "תאריך הדפסה", "05/03/2020", "תדפיס מסולרן", "V20.1",
                                 "הופק באמצעות", "ישראל ישראלי"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
    // The program line with its version, "תדפיס מסולרן 2019 (V20.1)", in one face
    // and size: no letter of it borrowed from another face.
    QProcess xml;
    xml.start("pdftohtml", {"-xml", "-i", "-stdout", QString::fromStdString(pdf.string())});
    ASSERT_TRUE(xml.waitForFinished(30000));
    const QString page = QString::fromUtf8(xml.readAllStandardOutput());
    struct Piece {
        int top, left;
        QString font, text;
    };
    std::vector<Piece> pieces;
    const QRegularExpression textRe(R"re(<text top="(\d+)" left="(\d+)"[^>]* font="(\d+)">(.*)</text>)re");
    for (auto it = textRe.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        pieces.push_back({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3),
                          QString(m.captured(4)).remove(QRegularExpression("<[^>]*>"))});
    }
    const auto version = std::find_if(pieces.begin(), pieces.end(), [](const Piece& p) { return p.text.contains("20.1"); });
    ASSERT_NE(version, pieces.end()) << page.toStdString();
    const int pageWidth = QRegularExpression(R"re(<page [^>]*width="(\d+)")re").match(page).captured(1).toInt();
    std::set<QString> fonts;
    QString line;
    for (const Piece& p : pieces)
        if (std::abs(p.top - version->top) <= 4 && p.left > pageWidth / 2) {
            fonts.insert(p.font);
            line += p.text;
        }
    EXPECT_TRUE(line.contains('V') && line.contains("2019")) << line.toStdString();
    EXPECT_EQ(fonts.size(), 1u) << line.toStdString() << "\n" << page.toStdString();
    std::string squeezed = text;  // the page number, whatever spacing the extraction keeps
    std::erase(squeezed, ' ');
    EXPECT_NE(squeezed.find("-1-"), std::string::npos) << text;

    lib::setSharedFolder({});
    plat::print::setPdfFolder({});
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
