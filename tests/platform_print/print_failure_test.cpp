// The printer's failures reach the program: a PDF file cut short by a full
// disk is not taken for a printout, and a print server that refuses a job is
// heard. A printer's place is where its queue prints.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <filesystem>
#include <functional>

#include "platform/print/printer.h"
#include "platform/value/value.h"
#include "tests/support/print_failures.h"
#include "tests/support/gui_app.h"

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
