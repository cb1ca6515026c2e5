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
#include <sstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

#include "platform/print/printer.h"
#include "platform/sys/messages.h"
#include "platform/value/value.h"
#include "tests/support/print_failures.h"
#include "tests/support/waits_told.h"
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

        // The family's one text for a full disk, naming the file once (its
        // folder left to right); nothing left.
        const std::string named = "אין די מקום בדיסק לקובץ \u2066" + disk.folder().string() + "/";
        EXPECT_TRUE(failure.starts_with("שגיאת מדפסת: " + named)) << failure;
        EXPECT_EQ(failure.find(".pdf"), failure.rfind(".pdf")) << failure;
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

    // Each job is listed under its document's title and a mark of its own; a
    // title longer than a job's name may be is cut at the start of a letter.
    std::string hebrewTitle;
    for (int i = 0; i < 150; ++i) hebrewTitle += "א";
    const std::vector<std::string> titles{"חישוב", "חישוב", std::string(300, 'x'), hebrewTitle};
    for (size_t i = 1; i < titles.size(); ++i)
        EXPECT_EQ(jobFailure([](Surface& job) { printPages(job, 1); }, titles[i]), "") << titles[i];
    std::vector<std::string> names;
    for (const auto& j : server.jobsThatPrint()) names.push_back(j.title);
    ASSERT_EQ(names.size(), titles.size());
    for (const std::string& name : names) {
        const size_t mark = name.rfind(" #");
        ASSERT_NE(mark, std::string::npos) << name;
        EXPECT_EQ(name.size() - mark, 14u) << name;
        const std::string title = name.substr(0, mark);
        EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [&](const std::string& t) {
            return t == title || (t.starts_with(title) && title.size() >= 240);
        })) << name;
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    }
    setCurrentPrinter(kPdfPrinterName);
}

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;

// The waits for the print server told while one lives.
using WaitsTold = testsupport::WaitsTold<plat::sys::AnswerWait>;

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
        // The list and the look-up before a job: given up at the program's
        // limit (the fault says so), told as the server's, the wait naming
        // the server.
        const MachinePrinters m = machinePrinters();
        EXPECT_EQ(m.serverFault, "שרת ההדפסה אינו עונה (לא ענה תוך 5 שניות)");
        ASSERT_EQ(m.printers.size(), 1u);
        EXPECT_EQ(m.printers[0].deviceName, kPdfPrinterName);
        EXPECT_EQ(m.current, -1) << "the printer chosen is not listed";
        ASSERT_FALSE(waits.told().empty());
        EXPECT_EQ(waits.told().back(), "ממתין לשרת ההדפסה " + address + "...");

        const Failure f = jobFailureOf([](Surface& job) { printPages(job, 1); });
        EXPECT_TRUE(f.server);
        EXPECT_EQ(f.text, "שגיאת מדפסת: לא ניתן להדפיס במדפסת \"Taker\": שרת ההדפסה " + address +
                              " אינו עונה (לא ענה תוך 5 שניות). דבר לא הודפס");

        // Within one print command the server is waited for once.
        {
            OneServerVerdict command;
            WaitsTold inCommand;
            EXPECT_TRUE(jobFailureOf([](Surface& job) { printPages(job, 1); }).server);
            EXPECT_TRUE(jobFailureOf([](Surface& job) { printPages(job, 1); }).server);
            EXPECT_EQ(inCommand.waits(), 1) << "the server was waited for again in the same command";
        }

        // The PDF printer does not ask the server.
        const fs::path folder = testsupport::freshTempFolder("pdf_while_hung_");
        setPdfFolder(folder);
        setCurrentPrinter(kPdfPrinterName);
        {
            WaitsTold pdf;
            EXPECT_EQ(jobFailureOf([](Surface& job) { printPages(job, 1); }).text, "");
            EXPECT_EQ(pdf.told(), std::vector<std::string>{}) << "the PDF printer waited for the server";
        }
        EXPECT_EQ(testsupport::filesIn(folder).size(), 1u);
        setPdfFolder({});
        fs::remove_all(folder);
        setCurrentPrinter(testsupport::PrivatePrintServer::kTaking);
    }
    setCurrentPrinter(kPdfPrinterName);
}

// A job opened while the server answered, which stops before the job is
// sent: told at the submission's limit, and nothing of it printed when the
// server goes on. (A test of its own: it waits out that limit.)
TEST(PrintServer, OneThatStopsBeforeTheJobIsSentIsToldAndNothingIsLeftToPrint) {
    testsupport::ensureGuiApp();
    testsupport::PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    const std::string address = "\u2066" + server.address() + "\u2069";
    setCurrentPrinter(testsupport::PrivatePrintServer::kTaking);
    Failure f;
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
    EXPECT_TRUE(f.server);
    EXPECT_EQ(f.text, "שגיאת מדפסת: המדפסת \"Taker\" לא קיבלה את ההדפסה: שרת ההדפסה " + address +
                          " אינו עונה (לא ענה תוך 30 שניות). ההדפסה לא נשלחה");

    // The server back: the list and the job as ever; once the server answers
    // again, nothing of the job given up is there to print, and the job after
    // it is the one document queued.
    EXPECT_EQ(machinePrinters().serverFault, "");
    EXPECT_EQ(server.queuedDocuments().size(), 0u);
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
    // Known at once: told as gone (not as a server that does not answer,
    // which is told at the end of the wait for it).
    const MachinePrinters m = machinePrinters();
    EXPECT_EQ(m.serverFault, "שרת ההדפסה אינו זמין (אינו פועל)");
    EXPECT_EQ(m.current, -1);
    const Failure f = jobFailureOf([](Surface& job) { printPages(job, 1); });
    EXPECT_TRUE(f.server);
    EXPECT_EQ(f.text, "שגיאת מדפסת: לא ניתן להדפיס במדפסת \"Taker\": שרת ההדפסה " + address +
                          " אינו זמין (אינו פועל). דבר לא הודפס");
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
         "שגיאת מדפסת: לא ניתן להדפיס במדפסת \"LabelTaker\": הנייר שלה, 4x6 (\u2066102\u00D7152\u2069 מ\"מ), קטן מדי לדפי "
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

namespace {

using Clock = std::chrono::steady_clock;

// How long a test waits for the server or the program to do what it watches
// for, in seconds: far more than any of them takes on a busy machine.
constexpr double kPatience = 60;

// Waits until `done` holds, `seconds` at most; whether it did.
bool within(double seconds, const std::function<bool()>& done) {
    const auto until = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!done()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

std::string noteText(const fs::path& note) {
    std::ifstream in(note);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The server hangs before it answered for the job (and makes it when it goes
// on), at the document or at the job's release; the print is told within the
// limit as what it is, and when the server goes on it prints exactly what the
// user was told may print: the job told not sent is cancelled as soon as the
// server answers again (found by its name when its number was never told),
// whether or not the note of held jobs can be written (its folder cannot be
// made; a link stands in its place, which is never written through); the
// job whose release was not answered is left to print.
struct GivenUpCase {
    const char* name;
    ipp_op_t stopAt;
    enum Note { Writable, UnderAFile, ALink } note;
    const char* told;  // after the printer's name
    bool prints;       // once the server goes on
};

const std::vector<GivenUpCase>& givenUpCases() {
    static const std::vector<GivenUpCase> cases = {
        {"at the job's creation", IPP_OP_CREATE_JOB, GivenUpCase::Writable, "\" לא קיבלה את ההדפסה: שרת ההדפסה ", false},
        {"at the document", IPP_OP_SEND_DOCUMENT, GivenUpCase::Writable, "\" לא קיבלה את ההדפסה: שרת ההדפסה ", false},
        {"at the document, no note", IPP_OP_SEND_DOCUMENT, GivenUpCase::UnderAFile, "\" לא קיבלה את ההדפסה: שרת ההדפסה ",
         false},
        {"at the document, a link for a note", IPP_OP_SEND_DOCUMENT, GivenUpCase::ALink,
         "\" לא קיבלה את ההדפסה: שרת ההדפסה ", false},
        {"at the release", IPP_OP_RELEASE_JOB, GivenUpCase::Writable, "\" לא אישרה את ההדפסה: שרת ההדפסה ", true},
    };
    return cases;
}

// Each case waits out the program's limit for the server: a test for each.
struct JobGivenUp : testing::TestWithParam<size_t> {};

TEST_P(JobGivenUp, AJobGivenUpIsNeverPrintedWhenTheServerWakes) {
    testsupport::ensureGuiApp();
    {
        const GivenUpCase& c = givenUpCases().at(GetParam());
        SCOPED_TRACE(c.name);
        testsupport::PrivatePrintServer server;
        if (!server.ok()) GTEST_SKIP() << server.why();
        // A note where no file can be: under a plain file.
        const fs::path blocked = testsupport::freshTempFolder("no_note_") / "plain";
        std::ofstream(blocked) << "not a folder";
        if (c.note == GivenUpCase::UnderAFile) server::setHeldJobsNote(blocked / "varnel" / "held-print-jobs");
        if (c.note == GivenUpCase::ALink) {
            fs::create_directories(server.heldJobsNote().parent_path());
            fs::create_symlink(blocked, server.heldJobsNote());
        }
        const fs::path note = server::heldJobsNote();
        setCurrentPrinter(testsupport::PrivatePrintServer::kTaking);
        testsupport::StopAtRequest relay(server, c.stopAt);
        ASSERT_TRUE(relay.ok());
        const std::string address = "\u2066" + relay.address() + "\u2069";

        Failure f, next;
        {
            // One print command of two documents: the second is told at once,
            // and "nothing was printed" only where nothing may print.
            OneServerVerdict command;
            f = jobFailureOf([](Surface& job) { printPages(job, 1); });
            next = jobFailureOf([](Surface& job) { printPages(job, 1); });
        }
        EXPECT_TRUE(next.server);
        EXPECT_EQ(next.text, "שגיאת מדפסת: לא ניתן להדפיס במדפסת \"Taker\": שרת ההדפסה " + address +
                                 " אינו עונה (לא ענה תוך 30 שניות). " +
                                 (c.prints ? "מסמך זה לא הודפס" : "דבר לא הודפס"));
        EXPECT_TRUE(relay.stopped());
        EXPECT_TRUE(f.server);
        const std::string cause = address + " אינו עונה (לא ענה תוך 30 שניות). ";
        EXPECT_EQ(f.text, "שגיאת מדפסת: המדפסת \"Taker" + std::string(c.told) + cause +
                              (c.prints ? "ייתכן שההדפסה תודפס כשהשרת ישוב לענות" : "ההדפסה לא נשלחה"));
        // The job told not sent is in the note while the server is away.
        if (c.note == GivenUpCase::Writable) {
            EXPECT_EQ(noteText(note).find("\tTaker\t") != std::string::npos, !c.prints);
        }

        server.resume();
        // The server reads what it was sent and answers: the job told not
        // sent is cancelled, the other prints (the queue is paused: it waits).
        EXPECT_TRUE(within(kPatience, [&] {
            const auto jobs = server.jobs();
            return jobs.size() == 1 && jobs[0].state != IPP_JSTATE_HELD &&
                   (c.prints ? jobs[0].state == IPP_JSTATE_PENDING : jobs[0].state == IPP_JSTATE_CANCELED);
        })) << (server.jobs().empty() ? -1 : static_cast<int>(server.jobs()[0].state));
        if (c.note != GivenUpCase::ALink) {
            EXPECT_TRUE(within(kPatience, [&] { return noteText(note).empty(); })) << noteText(note);
        }
        server::setHeldJobsNote(server.heldJobsNote());
        if (c.note == GivenUpCase::ALink) {
            EXPECT_TRUE(fs::is_symlink(note));
            std::ifstream in(blocked);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a folder");
        }
        fs::remove_all(blocked.parent_path());
    }
    setCurrentPrinter(kPdfPrinterName);
}

INSTANTIATE_TEST_SUITE_P(EachStop, JobGivenUp, testing::Range<size_t>(0, givenUpCases().size()));

// A job held for good on the server, with no document yet, as a program of
// the family leaves it when the server stops before the document (or the user
// with `lp -H indefinite`): made by `user` on `queue` under `name`.
int heldJob(const testsupport::PrivatePrintServer& server, const std::string& name,
            const char* queue = testsupport::PrivatePrintServer::kTaking, const std::string& user = cupsUser()) {
    http_t* http = httpConnect2(server.address().c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 5000,
                                nullptr);
    if (!http) return 0;
    const std::string resource = std::string("/printers/") + queue;
    ipp_t* r = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, ("ipp://localhost" + resource).c_str());
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, user.c_str());
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, name.c_str());
    ippAddString(r, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");
    ipp_t* answer = cupsDoRequest(http, r, resource.c_str());
    ipp_attribute_t* id = answer ? ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER) : nullptr;
    const int job = id ? ippGetInteger(id, 0) : 0;
    ippDelete(answer);
    httpClose(http);
    return job;
}

// The job is let go to print, as its owner does.
bool releaseJob(const testsupport::PrivatePrintServer& server, int job) {
    http_t* http = httpConnect2(server.address().c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 5000,
                                nullptr);
    if (!http) return false;
    ipp_t* r = ippNewRequest(IPP_OP_RELEASE_JOB);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/printers/Taker");
    ippAddInteger(r, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippDelete(cupsDoRequest(http, r, "/printers/Taker"));
    httpClose(http);
    return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
}

// This machine as the note names it: the system's mark and the machine's name.
std::string thisMachine() {
    std::string id;
    std::ifstream("/etc/machine-id") >> id;
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return id + "@" + host;
}

// A line of the note of held jobs: when the job was asked for, the program,
// the server's port, the job's number (0: its creation was not answered), its
// queue, server, machine, owner and name.
struct Noted {
    long long madeAt = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    long long pid = 0;
    int job = 0;
    std::string server;
    std::string name;
    std::string machine = thisMachine();
    std::string user = cupsUser();
    std::string queue = "Taker";

    std::string line() const {
        return std::to_string(madeAt) + "\t" + std::to_string(pid) + "\t0\t" + std::to_string(job) + "\t" + queue +
               "\t" + server + "\t" + machine + "\t" + user + "\t" + name + "\n";
    }
};

// A program that has ended.
pid_t endedProgram() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// At a program's start, the jobs that ended programs of this machine left held
// are cancelled in the background as soon as their server answers, each only
// while the server still holds it for good and it is the job noted (its
// number, or its name when its creation went unanswered, its queue, owner and
// time); a job whose creation went unanswered is looked for a while, as the
// server may still make it (and cancelled when it makes it seconds later). Any other job is left alone and its note let go;
// a job of a program still running, or noted on another machine, is left to
// it; a server that does not come back holds nothing up and keeps its notes;
// a note older than 14 days is let go unfollowed.
TEST(PrintServer, JobsLeftHeldByEndedProgramsAreCancelledAtTheNextStart) {
    testsupport::PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    using Server = testsupport::PrivatePrintServer;
    const pid_t ended = endedProgram();
    const std::string nowhere = (testsupport::freshTempFolder("no_server_") / "s").string();
    const struct Case {
        const char* what;
        enum Job { None, Held, Released } job;  // on the server
        const char* queue;                      // the job's
        const char* owner;                      // the job's; none: the user
        bool sameName;                          // the job is under the noted name
        bool numberNoted;                       // false: its creation was not answered
        enum By { Ended, Running, AnotherMachine } by;
        int daysOld;
        bool serverThere;
        bool cancelled;
        bool noteKept;
        int madeLater = 0;  // seconds after the start, when the server makes the job then
    } cases[] = {
        {"a job of an ended program", Case::Held, Server::kTaking, nullptr, true, true, Case::Ended, 0, true, true,
         false},
        {"a job whose creation was not answered, by its name", Case::Held, Server::kTaking, nullptr, true, false,
         Case::Ended, 0, true, true, false},
        {"a job whose creation never reached the server, looked for a while", Case::None, Server::kTaking, nullptr,
         true, false, Case::Ended, 0, true, false, false},
        {"a job whose creation was not answered, made by the server after the first look", Case::Held,
         Server::kTaking, nullptr, true, false, Case::Ended, 0, true, true, false, 3},
        {"a job of a running program", Case::Held, Server::kTaking, nullptr, true, true, Case::Running, 0, true,
         false, true},
        {"the server restarted: the user's own job under the number", Case::Held, Server::kTaking, nullptr, false,
         true, Case::Ended, 0, true, false, false},
        {"another user's job under the number", Case::Held, Server::kTaking, "someone", true, true, Case::Ended, 0,
         true, false, false},
        {"the user's job on another queue under the number", Case::Held, Server::kLetter, nullptr, true, true,
         Case::Ended, 0, true, false, false},
        {"a note of another machine sharing the home folder", Case::Held, Server::kTaking, nullptr, true, true,
         Case::AnotherMachine, 0, true, false, true},
        {"a job already released", Case::Released, Server::kTaking, nullptr, true, true, Case::Ended, 0, true, false,
         false},
        {"a job already gone", Case::None, Server::kTaking, nullptr, true, true, Case::Ended, 0, true, false, false},
        {"a note of 15 days, its job under the number", Case::Held, Server::kTaking, nullptr, true, true, Case::Ended,
         15, true, false, false},
        {"a server that is not there", Case::None, Server::kTaking, nullptr, true, true, Case::Ended, 0, false, false,
         true},
        {"a note of 15 days of a server that is not there", Case::None, Server::kTaking, nullptr, true, true,
         Case::Ended, 15, false, false, false},
    };
    std::string text, kept;
    std::map<int, const Case*> jobs;
    std::vector<std::pair<const Case*, std::string>> later;  // made after the start, under the name
    int n = 0;
    for (const Case& c : cases) {
        Noted h;
        h.name = "חישוב #" + std::to_string(++n) + "f00d";
        h.pid = c.by == Case::Running ? ::getppid() : ended;
        if (c.by == Case::AnotherMachine) h.machine = "0123456789abcdef@elsewhere";
        h.madeAt -= c.daysOld * 86400LL;
        h.server = c.serverThere ? server.address() : nowhere;
        h.job = 9000 + n;
        if (c.madeLater > 0) {
            later.emplace_back(&c, h.name);
        } else if (c.job != Case::None) {
            h.job = heldJob(server, c.sameName ? h.name : "מכתב", c.queue, c.owner ? c.owner : cupsUser());
            ASSERT_GT(h.job, 0) << c.what;
            if (c.job == Case::Released) {
                ASSERT_TRUE(releaseJob(server, h.job)) << c.what;
            }
            jobs[h.job] = &c;
        }
        if (!c.numberNoted) h.job = 0;
        text += h.line();
        if (c.noteKept) kept += h.line();
    }
    const fs::path note = server::heldJobsNote();
    fs::create_directories(note.parent_path());
    std::ofstream(note) << text << "a line of nothing\n";

    // The start waits for no server: called while the server hangs, it
    // returns having waited for nothing (a wait on this thread would be told
    // here); the canceller goes on by itself once the server goes on.
    const auto start = Clock::now();
    {
        testsupport::PrivatePrintServer::Stopped stopped(server);
        const WaitsTold waits;
        server::cancelJobsLeftHeld();
        EXPECT_EQ(waits.toldHere(), 0) << "the start waited for the server";
    }
    // The server makes a job whose creation it did not answer as it reads
    // what it was sent: a moment after the canceller first looked for it.
    for (const auto& [c, name] : later) {
        std::this_thread::sleep_until(start + std::chrono::seconds(c->madeLater));
        const int job = heldJob(server, name, c->queue, c->owner ? c->owner : cupsUser());
        ASSERT_GT(job, 0) << c->what;
        jobs[job] = c;
    }
    EXPECT_TRUE(within(kPatience, [&] { return noteText(note) == kept; })) << noteText(note);
    for (const auto& j : server.jobs()) {
        const Case& c = *jobs.at(j.id);
        EXPECT_EQ(j.user, c.owner ? c.owner : cupsUser()) << c.what;
        EXPECT_EQ(j.state, c.cancelled                   ? IPP_JSTATE_CANCELED
                           : c.job == Case::Released ? IPP_JSTATE_PENDING
                                                     : IPP_JSTATE_HELD)
            << c.what;
    }
}

// The notes of the held jobs as if the program that made them had ended.
void asIfEnded(const fs::path& note) {
    const std::string pid = std::to_string(endedProgram());
    std::istringstream in(noteText(note));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const size_t from = line.find('\t') + 1, to = line.find('\t', from);
        out += line.substr(0, from) + pid + line.substr(to) + "\n";
    }
    std::ofstream(note) << out;
}

// Another program holds the note of held jobs past the wait as the job is
// about to be released, so that its line cannot be crossed off: the job is
// released all the same and told printed, and nothing cancels it afterwards,
// not even the next start once this program has ended.
TEST(PrintServer, AJobToldPrintedIsNeverCancelledThoughItsNoteCouldNotBeCrossedOff) {
    testsupport::ensureGuiApp();
    testsupport::PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    const fs::path note = server::heldJobsNote();
    setCurrentPrinter(testsupport::PrivatePrintServer::kTaking);
    std::atomic<int> lock = -1;
    testsupport::StopAtRequest relay(server, IPP_OP_SEND_DOCUMENT, [&] {
        const int fd = ::open(note.c_str(), O_RDONLY | O_CLOEXEC);
        ::flock(fd, LOCK_SH);
        lock = fd;
    });
    ASSERT_TRUE(relay.ok());
    EXPECT_EQ(jobFailureOf([](Surface& job) { printPages(job, 1); }).text, "");
    ASSERT_TRUE(relay.stopped());
    ASSERT_GE(lock, 0);
    ::close(lock);
    ASSERT_NE(noteText(note), "") << "the job was crossed off";
    asIfEnded(note);

    server::cancelJobsLeftHeld();
    EXPECT_TRUE(within(kPatience, [&] { return noteText(note).empty(); })) << noteText(note);
    const auto jobs = server.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_PENDING) << "the paused queue keeps it to print";
    setCurrentPrinter(kPdfPrinterName);
}

}  // namespace
