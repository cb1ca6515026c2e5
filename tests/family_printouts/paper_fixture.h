// Printouts recorded on the PDF printer's page with its measure of texts, in a
// shared folder of their own, and checked as the reader of the paper sees them;
// and the betterment-tax program's three documents of a deal, printed as its
// menus print them.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "betterment/calc/ShevOutput.h"
#include "betterment/deal/pages/ShevPrint.h"
#include "betterment/results/pages/Nispah.h"
#include "betterment/results/pages/ResultScreen.h"
#include "lib/mdlScrMain.h"
#include "platform/print/qt_printer.h"
#include "platform/sys/messages.h"
#include "tests/betterment_calc/fixture.h"
#include "tests/support/print_layout.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace papertest {

// The first `n` characters of `words` said over and over.
inline std::string repeatedTo(const std::string& words, size_t n) {
    std::u32string all;
    for (const std::u32string w = QString::fromStdString(words).toStdU32String(); all.size() < n;) all += w;
    return QString::fromStdU32String(all.substr(0, n)).toStdString();
}

// Every character of `text` but its blanks stands in the job in that order,
// over however many lines and texts the printout took for it.
inline bool printedWhole(const plat::print::Recording& r, const std::string& text) {
    const auto bare = [](const std::string& s) {
        std::string b;
        for (char c : s)
            if (c != ' ') b += c;
        return b;
    };
    std::string all;
    for (const auto& t : r.texts) all += t.text;
    return bare(all).find(bare(text)) != std::string::npos;
}

// The letterhead at its longest, as the name and cover-letter screens store
// it: a user's name of 150 characters (all the name screen takes) and a cover
// letter of 70 lines, the first a paragraph of 400 characters.
struct LongestLetterhead {
    std::string name;
    std::vector<std::string> letter;

    explicit LongestLetterhead(const std::filesystem::path& shared)
        : name(repeatedTo("משרד רואי חשבון כהן-אברהמי ושות' ", 150)) {
        letter.push_back(repeatedTo("לכבוד פקיד השומה, מצורף בזה הדוח לשנת המס ונבקש לטפל בו בהקדם האפשרי. ", 400));
        for (int i = 2; i <= 70; ++i) letter.push_back("שורה " + std::to_string(i) + " של מכתב הפנייה");
        std::ofstream(shared / "USERZRVW.NAM", std::ios::binary) << name << "\r\n";
        std::ofstream pnia(shared / "PNIA.TXT", std::ios::binary);
        for (const std::string& l : letter) pnia << l << "\r\n";
    }
    // Every text of it is on the paper whole.
    ::testing::AssertionResult printedIn(const plat::print::Recording& r) const {
        if (!printedWhole(r, name)) return ::testing::AssertionFailure() << "the user's name is not whole";
        for (size_t i = 0; i < letter.size(); ++i)
            if (!printedWhole(r, letter[i])) return ::testing::AssertionFailure() << "cover-letter line " << i + 1 << " is not whole";
        return ::testing::AssertionSuccess();
    }
};

class OnPaper : public ::testing::Test {
protected:
    // `folder`: the start of the name of the shared folder made for the test.
    explicit OnPaper(std::string folder) : folder_(std::move(folder)) {}

    void SetUp() override {
        testsupport::ensureApp();
        dir_ = testsupport::freshTempFolder(folder_);
        lib::setSharedFolder(dir_);
        lib::setAppVersion({20, 1, 0, 1});
        jobs_ = testsupport::recordOnPaper();
    }
    void TearDown() override {
        jobs_.reset();
        lib::setSharedFolder({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Every job printed since the last check reads well on paper; each holds at least `minPages` pages.
    void expectReadable(const std::string& what, int minPages = 1) {
        ASSERT_GT(jobs_->jobs().size(), checked_) << what << ": nothing printed";
        for (; checked_ < jobs_->jobs().size(); ++checked_) {
            const plat::print::Recording& r = *jobs_->jobs()[checked_];
            EXPECT_GE(r.pages(), minPages) << what;
            expectJobReadable(r, what);
        }
    }
    // The one job printed since the last check reads well on paper.
    void expectOneReadable(const std::string& what) {
        ASSERT_EQ(jobs_->jobs().size(), checked_ + 1) << what << ": one job expected";
        expectJobReadable(*jobs_->jobs()[checked_++], what);
    }
    const plat::print::Recording& last() const { return *jobs_->jobs().back(); }

    std::filesystem::path dir_;
    plat::sys::ScopedRecorder msgs_;
    std::unique_ptr<plat::print::RecordingJobs> jobs_;
    size_t checked_ = 0;

private:
    static void expectJobReadable(const plat::print::Recording& r, const std::string& what) {
        const auto [w, h] = plat::print::pdfPageCells();
        EXPECT_FALSE(r.texts.empty()) << what;
        const auto faults = testsupport::printLayoutFaults(r, w, h);
        EXPECT_TRUE(faults.empty()) << what << " (" << r.jobName << "), " << faults.size() << " faults:\n"
                                    << testsupport::joined(faults);
    }
    std::string folder_;
};

// The deal's own printout, its three input pages one after the other.
inline ::testing::AssertionResult printDeal(betterment::testing::Deal& d) {
    betterment::clsPrint prn(d.s2.S2_ISKA_NAME);
    betterment::DealPrinterScope scope(prn);
    if (prn.PrintHeader("פרטי העיסקה") < 0) return ::testing::AssertionFailure() << "the deal's heading was refused";
    prn.NextLine(1);
    betterment::PrintIS2(d.s2, prn);
    prn.NextLine(2.5);
    betterment::PrintIS3(d.s3, prn);
    prn.NextLine(2.5);
    betterment::PrintIS4(d.s4, prn);
    prn.PrintEndPage(true);
    return ::testing::AssertionSuccess();
}

// `out` holds the deal's result pages as the program computes them on 1 June 2024, ready to print.
inline void resultsOf(betterment::testing::Deal& d, betterment::ShevOutput& out) {
    out.setDeal(d.s2, d.s3, d.s4);
    out.setTables(&d.fake);
    out.today = [] { return betterment::testing::D(1, 6, 2024); };
    betterment::InstallResultPages(out);
}

// The attachment to form 7002 of the deal, computed; false where it was not printed.
inline bool printAttachment(betterment::testing::Deal& d) {
    d.compute();
    betterment::clsPrint prn(d.s2.S2_ISKA_NAME);
    return betterment::DoPrintNispah(prn, betterment::NispahSource{d.s2, d.s4, d.out, d.st, [&] { d.compute(); }});
}

}  // namespace papertest
