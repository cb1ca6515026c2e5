// The result controller: moving between the pages and printing them as one job.
#include <gtest/gtest.h>

#include <filesystem>

#include "taxreturn/print/clsPrint.h"
#include "annual/results/pages/NishumOutput.h"
#include "lib/mdlScrMain.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"

namespace {

using namespace annual;
namespace fs = std::filesystem;

// Shared by the fixture and all eight spies: calls keeps "show N", "hide N" and "print N" in the
// order the controller asked for them, out lets a spy check the controller's printer, and failOn
// stays 0 (no page fails) unless a test sets a page number from 1 to 8.
struct Log {
    std::vector<std::string> calls;
    NishumOutput* out = nullptr;
    int failOn = 0;  // the page whose print fails
};

// A page of the controller that records what it is asked to do.
template <class Page>
class Spy : public Page {
public:
    // The page number is kept as text: it names the entry in the log and, through std::stoi, is
    // compared with failOn.
    Spy(std::shared_ptr<Log> log, int pageNo) : log_(std::move(log)), n_(std::to_string(pageNo)) {}
    void ShowScreen() override { log_->calls.push_back("show " + n_); }
    void HideScreen() override { log_->calls.push_back("hide " + n_); }
    // The call is logged before the failure check, so a failing page still shows up in prints().
    // The controller must expose the job it passed as DPrinter() while a page prints.
    void PrintScreen(clsPrint& P) override {
        log_->calls.push_back("print " + n_);
        EXPECT_EQ(log_->out->DPrinter(), &P);
        // Thrown before the page writes anything, so the job holds only the pages before it.
        if (log_->failOn == std::stoi(n_)) throw plat::NumberedError(482, "Printer error: out of paper");
        // One line per page at column 7, so the printing tests can find each page's row by its
        // text.
        P.PrintString(7, "page " + n_, false);
    }

private:
    std::shared_ptr<Log> log_;
    std::string n_;
};

// Replaces the controller's eight pages with spies numbered 1 to 8 and fixes the heading, so
// moving and printing can be checked without real figures.
class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the spies are installed, since their PrintScreen reads it.
        log_->out = &out_;
        out_.setMain(std::make_unique<Spy<CMain>>(log_, 1));
        out_.setHachnasot(std::make_unique<Spy<CHachnasot>>(log_, 2));
        out_.setNikuim(std::make_unique<Spy<CNikuim>>(log_, 3));
        out_.setHishuv(std::make_unique<Spy<CHishuv>>(log_, 4));
        out_.setMeyuchad(std::make_unique<Spy<CMeyuchad>>(log_, 5));
        out_.setZikuim(std::make_unique<Spy<CZikuim>>(log_, 6));
        out_.setTashlumim(std::make_unique<Spy<CTashlumim>>(log_, 7));
        out_.setBL(std::make_unique<Spy<CBL>>(log_, 8));
        out_.setPrintHeading([] { return clsPrint::Heading{"ישראל", "ישראלי", 2019}; });
    }
    std::vector<std::string>& calls() { return log_->calls; }

    std::shared_ptr<Log> log_ = std::make_shared<Log>();
    NishumOutput out_;
};

// A fresh controller is on page 1 with no printer; each page's values are compared through their
// values base only, so the default values must equal a default-built one.
TEST(ControllerStart, PageOneAndZeros) {
    NishumOutput out;
    EXPECT_EQ(out.CurrentPage(), 1);
    EXPECT_EQ(out.DPrinter(), nullptr);
    EXPECT_EQ(static_cast<CMainValues&>(out.Main()), CMainValues{});
    EXPECT_EQ(static_cast<CMeyuchadValues&>(out.Meyuchad()), CMeyuchadValues{});
}

// start is the page the controller goes to first, keys are fed one by one to FlipPage, and end and
// calls are the page and the hide/show entries expected afterwards.
struct Flip {
    int start;
    std::vector<int16_t> keys;
    int end;
    std::vector<std::string> calls;
};

class Flipping : public Controller, public ::testing::WithParamInterface<Flip> {};

TEST_P(Flipping, MovesOnePageWithoutWrapping) {
    const Flip& f = GetParam();
    out_.GoPage(static_cast<int16_t>(f.start));
    // Cleared so that only what the flips caused is compared.
    calls().clear();
    for (int16_t k : f.keys) out_.FlipPage(k);
    EXPECT_EQ(out_.CurrentPage(), f.end);
    EXPECT_EQ(calls(), f.calls);
}

// Key 34 moves one page on and 33 one page back; 34 on page 8 or 33 on page 1 does nothing at all
// (no hide or show), other keys are ignored, and eight presses of 34 from page 1 stop at page 8
// after seven moves.
INSTANTIATE_TEST_SUITE_P(
    Keys, Flipping,
    ::testing::Values(Flip{1, {34}, 2, {"hide 1", "show 2"}}, Flip{3, {33}, 2, {"hide 3", "show 2"}},
                      Flip{8, {34}, 8, {}}, Flip{1, {33}, 1, {}}, Flip{4, {13, 27, 35, 113}, 4, {}},
                      Flip{1, {34, 34, 34, 34, 34, 34, 34, 34}, 8,
                           {"hide 1", "show 2", "hide 2", "show 3", "hide 3", "show 4", "hide 4", "show 5", "hide 5",
                            "show 6", "hide 6", "show 7", "hide 7", "show 8"}}));

// Going to the page already shown still hides it and shows it again.
TEST_F(Controller, GoPageReloadsThePageOnScreen) {
    out_.GoPage(3);
    calls().clear();
    out_.GoPage(3);
    EXPECT_EQ(calls(), (std::vector<std::string>{"hide 3", "show 3"}));
}

// 0 and 9 fall outside pages 1 to 8: each throws error number 9 before any page is hidden, and
// page 2 stays current.
TEST_F(Controller, GoPageToNoPageLeavesTheCurrentOne) {
    out_.GoPage(2);
    calls().clear();
    for (int16_t bad : {0, 9}) {
        try {
            out_.GoPage(bad);
            ADD_FAILURE() << bad;
        } catch (const plat::NumberedError& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(out_.CurrentPage(), 2);
}

TEST_F(Controller, ShowAndHideTheCurrentPage) {
    out_.GoPage(5);
    calls().clear();
    out_.HideScreen();
    out_.ShowScreen();
    EXPECT_EQ(calls(), (std::vector<std::string>{"hide 5", "show 5"}));
}

// ---- printing ------------------------------------------------------------------------------

class Printing : public Controller {
protected:
    // The temporary folder becomes the shared folder; ASSERT_NE inside SetUp only ends SetUp, so a
    // failing mkdtemp still lets the test body run.
    void SetUp() override {
        Controller::SetUp();
        char tmpl[] = "/tmp/varnel-results-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        lib::setSharedFolder(dir_);  // no user name and no cover letter
    }
    void TearDown() override {
        // Reset before the folder is removed; the error_code keeps a failed removal from throwing
        // in TearDown.
        lib::setSharedFolder({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::vector<std::string> prints() {
        std::vector<std::string> p;
        for (const auto& c : calls())
            if (c.rfind("print ", 0) == 0) p.push_back(c);
        return p;
    }
    // -1 is not a row, so a text missing from the last job fails any row comparison.
    double rowOf(const std::string& text) {
        auto found = jobs_.last().find(text);
        return found.empty() ? -1 : found.front().row;
    }

    fs::path dir_;
    plat::print::RecordingJobs jobs_;
    plat::sys::ScopedRecorder messages_;
};

// Page 4 being current does not matter: a full print asks pages 1 to 7 in order and never page 8.
TEST_F(Printing, TheComputationIsPagesOneToSevenAsOneDocument) {
    out_.GoPage(4);
    EXPECT_TRUE(out_.PrintNishum(false, false));
    EXPECT_EQ(prints(), (std::vector<std::string>{"print 1", "print 2", "print 3", "print 4", "print 5", "print 6",
                                                  "print 7"}));
    ASSERT_EQ(jobs_.jobs().size(), 1u);
    const auto& rec = jobs_.last();
    EXPECT_EQ(rec.endDocs, 1);
    EXPECT_EQ(rec.killDocs, 0);
    EXPECT_EQ(rec.find("ישראל ישראלי").size(), 1u);  // the letterhead names the taxpayer
    // The letterhead ends at row 7; one line, then the pages 3 lines apart.
    EXPECT_EQ(rowOf("page 1"), 8);
    // Each page prints one line, and consecutive pages start 3 rows apart: page 7 is at 8 + 6 × 3
    // = 26.
    EXPECT_EQ(rowOf("page 2"), 11);
    EXPECT_EQ(rowOf("page 7"), 26);
    // The printer is cleared once the job ends.
    EXPECT_EQ(out_.DPrinter(), nullptr);
    EXPECT_TRUE(messages_->shown().empty());
}

struct Which {
    bool currPage, pBL;
    std::vector<std::string> prints;
};

class PrintChoice : public Printing, public ::testing::WithParamInterface<Which> {};

// With page 3 current, currPage prints page 3 alone even when pBL is set; pBL alone prints page 8.
// Either way the one page starts at row 8, right after the letterhead.
TEST_P(PrintChoice, PrintsTheChosenPagesOnly) {
    out_.GoPage(3);
    calls().clear();
    EXPECT_TRUE(out_.PrintNishum(GetParam().currPage, GetParam().pBL));
    EXPECT_EQ(prints(), GetParam().prints);
    EXPECT_EQ(jobs_.last().endDocs, 1);
    EXPECT_EQ(rowOf(GetParam().prints.front() == "print 3" ? "page 3" : "page 8"), 8);
}

INSTANTIATE_TEST_SUITE_P(Choices, PrintChoice,
                         ::testing::Values(Which{true, false, {"print 3"}}, Which{true, true, {"print 3"}},
                                           Which{false, true, {"print 8"}}));

// When the job cannot be opened no page is asked to print and no job is recorded; the user sees
// one print-error message.
TEST_F(Printing, NoLetterheadNoPrintout) {
    jobs_.failOpening("Printer error: no printer installed");
    EXPECT_FALSE(out_.PrintNishum(false, false));
    EXPECT_TRUE(prints().empty());
    EXPECT_TRUE(jobs_.jobs().empty());  // nothing was opened, so nothing ended
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last().title, "שגיאת הדפסה");
    EXPECT_EQ(out_.DPrinter(), nullptr);
}

// Page 3 throws: pages 1 to 3 were asked, the job is killed once and never ended, one message
// carries the printer error, and the printer is cleared.
TEST_F(Printing, AFailingPageAbortsTheJobOnce) {
    log_->failOn = 3;
    EXPECT_FALSE(out_.PrintNishum(false, false));
    EXPECT_EQ(prints(), (std::vector<std::string>{"print 1", "print 2", "print 3"}));
    const auto& rec = jobs_.last();
    EXPECT_EQ(rec.endDocs, 0);
    EXPECT_EQ(rec.killDocs, 1);
    ASSERT_EQ(messages_->shown().size(), 1u);
    EXPECT_EQ(messages_->last().title, "שגיאת הדפסה");
    EXPECT_NE(messages_->last().text.find("שגיאת מדפסת"), std::string::npos);
    EXPECT_EQ(out_.DPrinter(), nullptr);

    // The program goes on: the next print job is whole.
    log_->failOn = 0;
    // The failure leaves no state behind: printing the current page afterwards ends its job
    // normally.
    EXPECT_TRUE(out_.PrintNishum(true, false));
    EXPECT_EQ(jobs_.last().endDocs, 1);
}

// The real pages on one printout: a page with nothing to say leaves no gap.
TEST(PrintedComputation, EmptyPagesLeaveNoGap) {
    char tmpl[] = "/tmp/varnel-results-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    lib::setSharedFolder(tmpl);
    plat::print::RecordingJobs jobs;
    plat::sys::ScopedRecorder messages;

    NishumOutput out;
    out.setPrintHeading([] { return clsPrint::Heading{"", "", 2019}; });
    // Only page 4's figures are set, so pages 1 to 3 carry no figures.
    out.Hishuv().MSUM_1 = 50000;
    out.Hishuv().MMAS_1 = 5000;
    out.Hishuv().MSUM_TTL = 50000;
    out.Hishuv().MMAS_TTL = 5000;
    ASSERT_TRUE(out.PrintNishum(false, false));

    const auto& rec = jobs.last();
    auto rowOf = [&](const std::string& t) {
        auto f = rec.find(t);
        return f.empty() ? -1.0 : f.front().row;
    };
    // Page 1 ends on the rule of its last row; pages 2 and 3 print nothing.
    const double lastOfPage1 = rowOf("יתרה לתשלום ליום   /  /    ");
    // With page 1's last row at R, its rule is at R + 1 and page 4 starts 3 rows later at R + 4;
    // pages 2 and 3 add no rows.
    EXPECT_EQ(rowOf("3. מס מגיע על הכנסות בשיעור רגיל"), lastOfPage1 + 1 + 3);
    // Page 2 prints nothing, not even its heading.
    EXPECT_TRUE(rec.find("1. הכנסות בשיעורי מס רגילים").empty());
    EXPECT_EQ(rec.endDocs, 1);
    lib::setSharedFolder({});
    fs::remove_all(tmpl);
}

}  // namespace
