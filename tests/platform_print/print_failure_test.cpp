// The printer's failures reach the program: a PDF file cut short by a full
// disk is not taken for a printout, and a print server that refuses a job is
// heard; one that does not answer is waited for a few seconds and told, one
// that is gone is told as the server. A printer's place is where its queue
// prints, a job's paper the paper its queue holds.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QGuiApplication>
#include <QProcess>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <thread>

#include "platform/print/printer.h"
#include "platform/sys/messages.h"
#include "platform/value/value.h"
#include "tests/support/print_failures.h"
#include "tests/support/gui_app.h"
#include "tests/support/pdf_text.h"

namespace {

namespace fs = std::filesystem;
using namespace plat::print;


// A document of some pages of text in several faces, larger than the small
// disk however few its pages.
void printPages(Surface& job, int pages) {
    job.setRightToLeft(true);
    const char* faces[] = {"Miriam", "David", "Frank Ruehl", "Nachlieli"};
    for (int p = 1; p <= pages; ++p) {
        for (int row = 2; row < 60; ++row) {
            job.setFontName(faces[row % 4]);
            job.setBold(row % 3 == 0);
            job.setItalic(row % 5 == 0);
            job.printText(5, row,
                          "שורה " + std::to_string(row) + " של עמוד " + std::to_string(p) +
                              " אבגדהוזחטיכלמנסעפצקרשת ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 1,234,567");
        }
        if (p < pages) job.newPage();
    }
}

// The description of the printer error the job raised, or "" when it ended well.
std::string jobFailure(const std::function<void(Surface&)>& print, const std::string& name = "חישוב") {
    try {
        auto job = openJob(name);
        print(*job);
        job->endDoc();
    } catch (const plat::NumberedError& e) {
        EXPECT_EQ(e.number(), kPrinterError);
        return e.description();
    }
    return {};
}

TEST(PrintFailures, APdfCutShortByAFullDiskIsNeitherKeptNorTold) {
    testsupport::ensureGuiApp();
    // Cut at its end (one page) and on its way (between pages).
    for (const int pages : {1, 40}) {
        SCOPED_TRACE(std::to_string(pages) + " pages");
        testsupport::SmallFullDisk disk;
        setPdfFolder(disk.folder());
        setCurrentPrinter(kPdfPrinterName);
        std::vector<fs::path> told;
        const PdfWrittenHook before = setPdfWrittenHook([&](const fs::path& f) { told.push_back(f); });
        const fs::path last = lastPdfFile();

        std::string failure;
        disk.print([&] { failure = jobFailure([&](Surface& job) { printPages(job, pages); }, "דוח שנתי - חישוב"); });
        setPdfWrittenHook(before);
        setPdfFolder({});

        // The file named (its folder left to right), the cause, nothing left.
        EXPECT_NE(failure.find("לא ניתן לכתוב את הקובץ \u2066" + disk.folder().string() + "/"), std::string::npos)
            << failure;
        EXPECT_NE(failure.find("הדיסק מלא"), std::string::npos) << failure;
        EXPECT_TRUE(told.empty());
        EXPECT_EQ(lastPdfFile(), last);
        EXPECT_EQ(testsupport::filesIn(disk.folder()), std::vector<fs::path>{});
    }
}

TEST(PrintFailures, AFolderThatCannotBeWrittenIsNamedWithItsCause) {
    testsupport::ensureGuiApp();
    // A disk mounted for reading only (the tests run as root, who may write
    // into any folder that is merely closed to others).
    const fs::path folder = testsupport::freshTempFolder("read_only_");
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV, "size=32k") != 0) {
        fs::remove(folder);
        GTEST_SKIP() << "no disk can be mounted here for reading only";
    }
    setPdfFolder(folder);
    setCurrentPrinter(kPdfPrinterName);
    const std::string failure = jobFailure([](Surface& job) { printPages(job, 1); });
    setPdfFolder({});
    ::umount2(folder.c_str(), MNT_DETACH);
    fs::remove(folder);
    EXPECT_NE(failure.find("לא ניתן לכתוב את הקובץ \u2066" + folder.string() + "/"), std::string::npos) << failure;
    EXPECT_NE(failure.find("הדיסק מוגן מפני כתיבה"), std::string::npos) << failure;
}

// A symbolic link planted in the PDF folder under the name the next printout
// takes, or under its ".part", whether it points nowhere or at a file of the
// user's elsewhere, is never opened nor written through: the printout takes
// the next free name, and the link and what it points at stay as they were.
TEST(PrintFailures, ALinkPlantedUnderThePrintoutsNameIsNeverWrittenThrough) {
    testsupport::ensureGuiApp();
    struct Case {
        const char* planted;  // after "<job>_<time>"
        bool targetThere;     // the link points at an existing file
    } cases[] = {{".pdf.part", false}, {".pdf", false}, {".pdf.part", true}};
    const auto bytesOf = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    setCurrentPrinter(kPdfPrinterName);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.planted) + (c.targetThere ? " to a file" : " to nothing"));
        const fs::path folder = testsupport::freshTempFolder("pdf_links_");
        const fs::path elsewhere = testsupport::freshTempFolder("elsewhere_");
        setPdfFolder(folder);
        // Under the names of this second and of the next few, and their "_2".
        std::map<fs::path, fs::path> links;
        const QDateTime now = QDateTime::currentDateTime();
        for (int s = 0; s < 6; ++s) {
            const std::string stem = "חישוב_" + now.addSecs(s).toString("yyyyMMdd-HHmmss").toStdString();
            for (const std::string& name : {stem + c.planted, stem + "_2" + c.planted}) {
                const fs::path target = elsewhere / (std::to_string(links.size()) + ".pdf");
                if (c.targetThere) std::ofstream(target) << "the user's";
                fs::create_symlink(target, folder / name);
                links[folder / name] = target;
            }
        }

        EXPECT_EQ(jobFailure([](Surface& job) { printPages(job, 1); }), "");

        for (const auto& [link, target] : links) {
            EXPECT_TRUE(fs::is_symlink(link) && fs::read_symlink(link) == target) << link << " changed";
            if (c.targetThere)
                EXPECT_EQ(bytesOf(target), "the user's") << target << " was written through " << link;
            else
                EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << target << " was written through " << link;
        }
        EXPECT_EQ(testsupport::filesIn(elsewhere).size(), c.targetThere ? links.size() : 0u);
        // The printout is there, whole, under a name of its own.
        int printouts = 0;
        for (const fs::path& f : testsupport::filesIn(folder)) {
            if (fs::is_symlink(f)) continue;
            ++printouts;
            EXPECT_EQ(f, lastPdfFile());
            EXPECT_TRUE(testsupport::readsAsPdf(f)) << f;
        }
        EXPECT_EQ(printouts, 1);
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::remove_all(elsewhere, ec);
    }
    setPdfFolder({});
}

TEST(PrintFailures, APrintServerThatRefusesTheJobIsHeard) {
    testsupport::ensureGuiApp();
    testsupport::PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();

    // Each queue's place is where it prints.
    bool listed = false;
    for (const PrinterInfo& p : printers())
        if (p.deviceName == testsupport::PrivatePrintServer::kRefusing) {
            listed = true;
            EXPECT_EQ(p.port, testsupport::PrivatePrintServer::refusingDevice());
        }
    EXPECT_TRUE(listed);

    setCurrentPrinter(testsupport::PrivatePrintServer::kRefusing);
    const std::string failure = jobFailure([](Surface& job) { printPages(job, 2); });
    EXPECT_NE(failure.find("המדפסת \"Refuser\" לא קיבלה את ההדפסה: המדפסת אינה מקבלת עבודות הדפסה"),
              std::string::npos)
        << failure;
    EXPECT_NE(failure.find("server-error-not-accepting-jobs"), std::string::npos) << failure;
    EXPECT_EQ(server.refusals(), 1);

    // A queue that takes jobs gets the document.
    setCurrentPrinter(testsupport::PrivatePrintServer::kTaking);
    EXPECT_EQ(jobFailure([](Surface& job) { printPages(job, 2); }), "");
    const auto queued = server.queuedDocuments();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_TRUE(testsupport::readsAsPdf(queued[0]));
    setCurrentPrinter(kPdfPrinterName);
}

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;

// The words of the waits told while `act` runs.
struct WaitsTold {
    WaitsTold() {
        before = plat::sys::AnswerWait::setHook(
            [this](const std::string& words, std::chrono::milliseconds) { told.push_back(words); });
    }
    ~WaitsTold() { plat::sys::AnswerWait::setHook(std::move(before)); }
    plat::sys::AnswerWait::Hook before;
    std::vector<std::string> told;
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The printer error a job raised, with whether it was the print server's
// fault; "" when the job ended well.
struct Failure {
    std::string text;
    bool server = false;
};
Failure jobFailureOf(const std::function<void(Surface&)>& print) {
    try {
        auto job = openJob("חישוב");
        print(*job);
        job->endDoc();
    } catch (const PrintServerError& e) {
        return {e.description(), true};
    } catch (const plat::NumberedError& e) {
        EXPECT_EQ(e.number(), kPrinterError);
        return {e.description(), false};
    }
    return {};
}

TEST(PrintServer, OneThatDoesNotAnswerIsToldWithinTheLimitAndNothingIsLeftToPrint) {
    testsupport::ensureGuiApp();
    testsupport::PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    const std::string address = "\u2066" + server.address() + "\u2069";
    setCurrentPrinter(testsupport::PrivatePrintServer::kTaking);
    {
        testsupport::PrivatePrintServer::Stopped stopped(server);
        WaitsTold waits;
        // The list and the look-up before a job: a few seconds each, told
        // as the server's, the wait naming the server.
        auto start = Clock::now();
        const MachinePrinters m = machinePrinters();
        EXPECT_LT(secondsSince(start), kServerAnswerLimit.count() + 3.0);
        EXPECT_EQ(m.serverFault, "שרת ההדפסה אינו עונה (לא ענה תוך 5 שניות)");
        ASSERT_EQ(m.printers.size(), 1u);
        EXPECT_EQ(m.printers[0].deviceName, kPdfPrinterName);
        EXPECT_EQ(m.current, -1) << "the printer chosen is not listed";
        ASSERT_FALSE(waits.told.empty());
        EXPECT_EQ(waits.told.back(), "ממתין לשרת ההדפסה " + address + "...");

        start = Clock::now();
        const Failure f = jobFailureOf([](Surface& job) { printPages(job, 1); });
        EXPECT_LT(secondsSince(start), kServerAnswerLimit.count() + 3.0);
        EXPECT_TRUE(f.server);
        EXPECT_EQ(f.text, "שגיאת מדפסת: לא ניתן להדפיס במדפסת \"Taker\": שרת ההדפסה " + address +
                              " אינו עונה (לא ענה תוך 5 שניות). דבר לא הודפס");

        // Within one print command the server is waited for once.
        {
            OneServerVerdict command;
            start = Clock::now();
            EXPECT_TRUE(jobFailureOf([](Surface& job) { printPages(job, 1); }).server);
            EXPECT_TRUE(jobFailureOf([](Surface& job) { printPages(job, 1); }).server);
            EXPECT_LT(secondsSince(start), kServerAnswerLimit.count() + 3.0);
        }

        // The PDF printer does not ask the server.
        const fs::path folder = testsupport::freshTempFolder("pdf_while_hung_");
        setPdfFolder(folder);
        setCurrentPrinter(kPdfPrinterName);
        start = Clock::now();
        EXPECT_EQ(jobFailureOf([](Surface& job) { printPages(job, 1); }).text, "");
        EXPECT_LT(secondsSince(start), 3.0);
        EXPECT_EQ(testsupport::filesIn(folder).size(), 1u);
        setPdfFolder({});
        fs::remove_all(folder);
        setCurrentPrinter(testsupport::PrivatePrintServer::kTaking);
    }

    // A job opened while the server answered, which stops before the job is
    // sent: told within the submission's limit, and nothing of it printed
    // when the server goes on.
    Failure f;
    const auto start = Clock::now();
    {
        auto job = openJob("חישוב");
        printPages(*job, 1);
        testsupport::PrivatePrintServer::Stopped stopped(server);
        try {
            job->endDoc();
        } catch (const PrintServerError& e) {
            f = {e.description(), true};
        }
    }
    EXPECT_LT(secondsSince(start), kServerJobLimit.count() + 5.0);
    EXPECT_TRUE(f.server);
    EXPECT_EQ(f.text, "שגיאת מדפסת: המדפסת \"Taker\" לא קיבלה את ההדפסה: שרת ההדפסה " + address +
                          " אינו עונה (לא ענה תוך 30 שניות). ההדפסה לא נשלחה");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(server.queuedDocuments().size(), 0u);

    // The server back: the list and the job as ever.
    EXPECT_EQ(machinePrinters().serverFault, "");
    EXPECT_EQ(jobFailureOf([](Surface& job) { printPages(job, 1); }).text, "");
    EXPECT_EQ(server.queuedDocuments().size(), 1u);
    setCurrentPrinter(kPdfPrinterName);
}

TEST(PrintServer, OneThatIsGoneIsToldAsTheServerNotAsAPrinterNotInstalled) {
    testsupport::ensureGuiApp();
    testsupport::PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    const std::string address = "\u2066" + server.address() + "\u2069";
    setCurrentPrinter(testsupport::PrivatePrintServer::kTaking);
    server.kill();
    const auto start = Clock::now();
    const MachinePrinters m = machinePrinters();
    EXPECT_EQ(m.serverFault, "שרת ההדפסה אינו זמין (אינו פועל)");
    EXPECT_EQ(m.current, -1);
    const Failure f = jobFailureOf([](Surface& job) { printPages(job, 1); });
    EXPECT_TRUE(f.server);
    EXPECT_EQ(f.text, "שגיאת מדפסת: לא ניתן להדפיס במדפסת \"Taker\": שרת ההדפסה " + address +
                          " אינו זמין (אינו פועל). דבר לא הודפס");
    EXPECT_LT(secondsSince(start), 2.0) << "a server that is gone is known at once";
    setCurrentPrinter(kPdfPrinterName);
}

// The page size of a PDF as poppler reads it ("612 x 792 pts (letter)").
std::string pageSizeOf(const fs::path& file) {
    const auto info = testsupport::pdfInfo(file);
    if (!info) return {};
    for (const QString& line : info->split('\n'))
        if (line.startsWith("Page size:")) return line.mid(10).trimmed().toStdString();
    return {};
}

// A page laid out as the family's printouts are, across A4's printable
// width: the user's name from column 7 beside the print date that ends at
// column 90, a rule from column 5 to 92 under them, a long line between
// columns 7 and 90, and the page's number at its foot.
void printLaidOutForA4(Surface& job) {
    job.setRightToLeft(true);
    job.setFontName("Miriam");
    job.setFontSize(10);
    const std::string date = "תאריך הדפסה : 16/12/2026";
    job.printText(7, 1, "OFFICE משרד רואי חשבון כהן");
    job.printText(90 - job.textWidth(date), 1, date);
    job.line(job.scaleWidth() - 92, 2, job.scaleWidth() - 5, 2, 3);
    std::string longLine;
    while (job.textWidth(longLine + "הכנסה END") <= 83) longLine += "הכנסה ";
    job.printText(7, 3, longLine + "END");
    job.printText(job.scaleWidth() / 2, job.scaleHeight() - 2, "- 1 -");
}

TEST(PrintServer, AJobIsPrintedOnThePaperItsQueueHolds) {
    testsupport::ensureGuiApp();
    testsupport::PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    using Server = testsupport::PrivatePrintServer;
    // The paper each queue holds and the page its jobs come out on: whole,
    // set smaller on a paper narrower than A4 (A5); refused, the paper named,
    // where the print would come out too small to read (a label).
    const struct {
        const char* queue;
        const char* media;  // as the queue states it
        const char* page;   // as the document's page reads; none: refused
        const char* refusal;
    } cases[] = {
        {Server::kLetter, "na_letter_8.5x11in", "612 x 792 pts (letter)", ""},
        {Server::kTaking, "", "595 x 842 pts (A4)", ""},
        {Server::kA5, "iso_a5_148x210mm", "420 x 595 pts (A5)", ""},
        {Server::kLabel, "oe_4x6-label_4x6in", nullptr,
         "שגיאת מדפסת: לא ניתן להדפיס במדפסת \"LabelTaker\": הנייר שלה, 4x6 (102\u00D7152 מ\"מ), קטן מדי לדפי "
         "ההדפסה (הם היו מוקטנים עד שלא ניתן לקרוא אותם). דבר לא הודפס"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queue);
        for (const PrinterInfo& p : printers())
            if (p.deviceName == c.queue) { EXPECT_EQ(p.paper, c.media); }
        setCurrentPrinter(c.queue);
        const size_t before = server.queuedDocuments().size();
        if (!c.page) {
            EXPECT_EQ(jobFailure(printLaidOutForA4), c.refusal);
            EXPECT_EQ(server.queuedDocuments().size(), before) << "nothing is sent";
            continue;
        }
        ASSERT_EQ(jobFailure(printLaidOutForA4), "");
        const auto queued = server.queuedDocuments();
        ASSERT_EQ(queued.size(), before + 1);
        fs::path newest;
        for (const auto& q : queued)
            if (newest.empty() || q.filename() > newest.filename()) newest = q;
        EXPECT_EQ(pageSizeOf(newest), c.page);
        // Every word on the paper, both ends of each line and the page's number
        // among them (the Latin words and figures: on a page set smaller the
        // reader takes Hebrew words apart into their letters).
        const auto words = testsupport::pdfWords(newest);
        std::string all;
        for (const auto& w : words) {
            all += w.text + " ";
            EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= w.pageWidth && w.yMax <= w.pageHeight)
                << "\"" << w.text << "\" at " << w.xMin << "," << w.yMin << " - " << w.xMax << "," << w.yMax
                << " off the paper of " << w.pageWidth << " x " << w.pageHeight;
        }
        for (const char* word : {"OFFICE", "16/12/2026", "END", "-1-"})
            EXPECT_NE(all.find(word), std::string::npos) << word << " is not on the paper:\n" << all;
    }
    setCurrentPrinter(kPdfPrinterName);
}

}  // namespace
