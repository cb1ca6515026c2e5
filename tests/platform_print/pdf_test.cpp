// The Qt back-end on the PDF file printer: a real document comes out, with the
// texts where the character-cell scale puts them.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/print/printer.h"
#include "platform/value/value.h"
#include "tests/support/gui_app.h"

namespace {

namespace fs = std::filesystem;
using namespace plat::print;


std::string run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput().toStdString();
}

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    return out;
}

// Points of A4 and of the 5 mm margins of the PDF printer; a column is 6 points.
constexpr double kPageWidthPt = 595.28;
constexpr double kMarginPt = 14.17;
constexpr double kColumnPt = 6;

class PdfPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ensureGuiApp();
        char tmpl[] = "/tmp/varnel-pdf-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        setPdfFolder(dir_);
        setCurrentPrinter(kPdfPrinterName);
    }
    void TearDown() override {
        setPdfFolder({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(PdfPrinter, IsAlwaysListedLastAndCanBeChosen) {
    const auto list = printers();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back().deviceName, kPdfPrinterName);
    EXPECT_TRUE(list.back().isPdf);
    EXPECT_EQ(list.back().port, dir_.string());
    EXPECT_TRUE(currentPrinter().isPdf);
}

TEST_F(PdfPrinter, WritesARealDocumentWithRightToLeftPositions) {
    auto job = openJob("report");
    // The page holds the programs' widest rule (to column 92) and a page of rows.
    EXPECT_GT(job->scaleWidth(), 92);
    EXPECT_GT(job->scaleHeight(), 60);
    job->setRightToLeft(true);
    job->setFontName("Miriam");
    job->setFontSize(10);
    job->printText(7, 1, "תאריך הדפסה");
    job->printText(7, 3, "1,234-");
    job->setRightToLeft(false);
    job->printText(10, 5, "Hello");
    job->line(3, 7, 90, 7, 3);
    job->newPage();
    EXPECT_EQ(job->page(), 2);
    job->printText(10, 1, "Second");
    job->endDoc();

    const fs::path pdf = lastPdfFile();
    ASSERT_EQ(pdf.parent_path(), dir_);
    EXPECT_EQ(filesIn(dir_).size(), 1u);  // no temporary file left beside it
    EXPECT_EQ(pdf.extension(), ".pdf");
    EXPECT_EQ(pdf.filename().string().rfind("report_", 0), 0u);
    std::ifstream in(pdf, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");

    const std::string info = run("pdfinfo", {QString::fromStdString(pdf.string())});
    EXPECT_TRUE(QString::fromStdString(info).contains(QRegularExpression("Pages:\\s+2\\n"))) << info;

    // Word boxes: a right-to-left text at column 7 ends 7 columns from the right
    // margin; the amount reads "-1,234" on paper; a left-to-right text at column
    // 10 starts 10 columns from the left margin.
    const QString bbox = QString::fromStdString(run("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"}));
    auto box = [&](const QString& word) {
        QRegularExpression re("xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(word) + "<");
        auto m = re.match(bbox);
        return m.hasMatch() ? std::pair{m.captured(1).toDouble(), m.captured(2).toDouble()} : std::pair{-1.0, -1.0};
    };
    const double rightOfCol7 = kPageWidthPt - kMarginPt - 7 * kColumnPt;
    EXPECT_NEAR(box("-1,234").second, rightOfCol7, 1.0) << bbox.toStdString();
    EXPECT_NEAR(box("Hello").first, kMarginPt + 10 * kColumnPt, 1.0);
    EXPECT_NE(bbox.indexOf("Second"), -1);
}

TEST_F(PdfPrinter, AnAbortedJobLeavesNoFile) {
    {
        auto job = openJob("aborted");
        job->printText(5, 5, "x");
        job->killDoc();
        EXPECT_FALSE(job->isOpen());
        EXPECT_THROW(job->printText(5, 6, "y"), plat::NumberedError);
    }
    { auto job = openJob("released"); job->printText(5, 5, "x"); }  // released unfinished
    EXPECT_TRUE(filesIn(dir_).empty());
}

TEST_F(PdfPrinter, FailsToOpenWithPrinterError) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> arrange;
    } cases[] = {
        {"missing folder", [](const fs::path& d) { setPdfFolder(d / "gone"); }},
        {"printer not installed", [](const fs::path&) { setCurrentPrinter("No Such Printer 9731"); }},
    };
    for (const auto& c : cases) {
        c.arrange(dir_);
        try {
            openJob("job");
            ADD_FAILURE() << c.what << ": opened";
        } catch (const plat::NumberedError& e) {
            EXPECT_EQ(e.number(), kPrinterError) << c.what;
            EXPECT_FALSE(e.description().empty());
        }
        setPdfFolder(dir_);
        setCurrentPrinter(kPdfPrinterName);
    }
}

TEST_F(PdfPrinter, JobNamesMakeSafeFileNames) {
    auto job = openJob("../a/b:c");
    job->endDoc();
    EXPECT_EQ(lastPdfFile().parent_path(), dir_);
    EXPECT_EQ(lastPdfFile().filename().string().rfind("_a_b_c_", 0), 0u) << lastPdfFile();
}

// A job name too long for a file keeps its document, after the last " - ",
// whole: the head is shortened, so that the files of one case read apart.
TEST_F(PdfPrinter, ALongJobNameKeepsItsDocumentWhole) {
    const std::string head(100, 'x');
    for (const std::string document : {"חישוב מס שבח", "פרטי העיסקה"}) {
        auto job = openJob(head + " - ab - " + document);
        job->endDoc();
        const std::string name = lastPdfFile().filename().string();
        EXPECT_EQ(name.rfind(std::string(40, 'x'), 0), 0u) << name;
        EXPECT_NE(name.find("\u2026 - " + document + "_"), std::string::npos) << name;
        EXPECT_LE(name.find(document + "_") + document.size(), 100u) << name;
    }
}

}  // namespace
