// The result controller: moving between the pages, the printout of the pages
// and its failures, on the recording print back-end.
#include <gtest/gtest.h>

#include <fstream>

#include "betterment/calc/ShevOutput.h"
#include "lib/mdlMadad.h"
#include "lib/mdlScrMain.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"
#include "tests/betterment_calc/fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace betterment;
using namespace betterment::testing;
using plat::print::RecordingSurface;

// A page that logs what the controller asks of it.
struct SpyPage : ShevOutput::Page {
    int no;
    std::vector<std::string>& log;
    std::function<void(clsPrint&)> print;
    SpyPage(int n, std::vector<std::string>& l) : no(n), log(l) {}
    void ShowScreen() override { log.push_back("show" + std::to_string(no)); }
    void HideScreen() override { log.push_back("hide" + std::to_string(no)); }
    void PrintScreen(clsPrint& P) override {
        log.push_back("print" + std::to_string(no));
        if (print) print(P);
    }
};

struct Controller : ::testing::Test {
    Deal d{D(1, 1, 2005), 100000, D(1, 6, 2012), 300000};
    ShevOutput out;
    std::vector<std::string> log;
    std::vector<int> pressed;
    std::array<SpyPage*, 6> spy{};
    std::vector<std::unique_ptr<RecordingSurface>> surfaces;  // one a printout
    plat::sys::ScopedRecorder msgs;
    const plat::print::Recording& recording() const { return surfaces.back()->recording(); }

    void SetUp() override {
        lib::setSharedFolder("/nonexistent-folder");  // no cover letter
        out.setDeal(d.s2, d.s3, d.s4);
        out.setTables(&d.fake);
        out.today = [] { return D(1, 6, 2024); };
        for (int i = 1; i <= 5; ++i) {
            auto p = std::make_unique<SpyPage>(i, log);
            spy[static_cast<size_t>(i)] = p.get();
            out.setPage(i, std::move(p));
        }
        out.pressPageButton = [this](int n) { pressed.push_back(n); };
        out.openPrint = [this](const std::string& name) {
            surfaces.push_back(std::make_unique<RecordingSurface>());
            return std::make_unique<clsPrint>(*surfaces.back(), name);
        };
    }
    void TearDown() override { lib::setSharedFolder({}); }
    void purchases(int n) {
        d.s2.S2_B2_RATE = n > 1 ? 50 : 0;
        d.s2.S2_B2_DATE = D(1, 1, 2006);
        ASSERT_TRUE(out.DoCalc(0));
        ASSERT_EQ(out.gRechishaCnt(), n);
    }
    std::vector<std::string> printed() const {
        std::vector<std::string> p;
        for (const auto& s : log)
            if (s.rfind("print", 0) == 0) p.push_back(s);
        return p;
    }
};

TEST_F(Controller, PageKeysSkipTheRealGainPageOfOnePurchaseAndNeverWrap) {
    purchases(1);
    out.GoPage(2);
    out.FlipPage(kKeyPageDown);
    EXPECT_EQ(out.CurrentPage(), 4);
    out.FlipPage(kKeyPageUp);
    EXPECT_EQ(out.CurrentPage(), 2);
    out.GoPage(5);
    out.FlipPage(kKeyPageDown);
    EXPECT_EQ(out.CurrentPage(), 5);
    out.GoPage(1);
    log.clear();
    out.FlipPage(kKeyPageUp);
    out.FlipPage(13);
    EXPECT_EQ(out.CurrentPage(), 1);
    EXPECT_TRUE(log.empty());

    purchases(2);
    std::vector<int> seen{out.CurrentPage()};
    for (int k = 0; k < 5; ++k) {
        out.FlipPage(kKeyPageDown);
        seen.push_back(out.CurrentPage());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 5}));
    EXPECT_EQ(pressed.back(), 5);
}

TEST_F(Controller, GoPageHidesShowsAndPressesTheButton) {
    out.GoPage(3);  // the first time hides page 1, never shown: nothing happens in it
    out.GoPage(3);  // the page shown again is reloaded
    out.GoPage(-1);
    EXPECT_EQ(log, (std::vector<std::string>{"hide1", "show3", "hide3", "show3", "hide3"}));
    EXPECT_EQ(pressed, (std::vector<int>{3, 3, -1}));
    EXPECT_EQ(out.CurrentPage(), -1);
    EXPECT_THROW(out.GoPage(6), plat::NumberedError);
}

TEST_F(Controller, PrintoutOfOnePurchaseLeavesOutTheRealGainPage) {
    purchases(1);
    out.PrintCalc(0);
    EXPECT_EQ(printed(), (std::vector<std::string>{"print1", "print2", "print4", "print5"}));
    EXPECT_EQ(recording().endDocs, 1);
    EXPECT_EQ(recording().find(" - חישוב מס שבח").size(), 1u);
    EXPECT_EQ(out.DPrinter(), nullptr);
    EXPECT_TRUE(msgs->shown().empty());
    log.clear();
    purchases(3 - 1);
    out.PrintCalc(0);
    EXPECT_EQ(printed(), (std::vector<std::string>{"print1", "print2", "print3", "print4", "print5"}));
}

TEST_F(Controller, NoPageIsBrokenBeforeByACountOfRowsLeft) {
    purchases(2);
    // However few rows a page leaves, the page after goes on after the gap:
    // its sections' titles and heads go over with their first rows, and
    // each result with the rows it closes, where the page ends.
    struct {
        int before;  // the page printed before the gap
        double gap, rows;
    } cases[] = {{2, 3, 18}, {3, 3, 10}, {4, 5, 12}, {3, 3, 5.5}, {4, 5, 5.5}};
    for (auto c : cases) {
        for (double beyond : {0.0, 0.5}) {
            RecordingSurface s;
            out.openPrint = [&s](const std::string& name) { return std::make_unique<clsPrint>(s, name); };
            const double H = s.scaleHeight();
            int pageAfter = 0;
            // The page prints a row (the letterhead's title stands above the
            // first one) and ends at the row given.
            spy[static_cast<size_t>(c.before)]->print = [&](clsPrint& P) {
                P.PrintString(5, "שורה", false);
                P.CurrY = H - c.rows - c.gap + beyond;
            };
            spy[static_cast<size_t>(c.before + 1)]->print = [&](clsPrint& P) {
                pageAfter = P.Page();
                EXPECT_EQ(P.CurrY, H - c.rows + beyond);
            };
            out.PrintCalc(0);
            EXPECT_EQ(pageAfter, 1) << c.before << " " << beyond;
            spy[static_cast<size_t>(c.before)]->print = nullptr;
            spy[static_cast<size_t>(c.before + 1)]->print = nullptr;
        }
    }
}

TEST_F(Controller, PurchaseTaxAlonePrintsItsHeaderAndKeepsThePageShown) {
    purchases(1);
    out.GoPage(2);
    log.clear();
    out.PrintMasRechisha();
    EXPECT_EQ(printed(), (std::vector<std::string>{"print5"}));
    EXPECT_EQ(recording().find(" - חישוב מס רכישה").size(), 1u);
    EXPECT_EQ(out.CurrentPage(), 2);
    // Hidden results: all pages print, the current page stays -1.
    out.GoPage(-1);
    log.clear();
    out.PrintCalc(0);
    EXPECT_EQ(printed().size(), 4u);
    EXPECT_EQ(out.CurrentPage(), -1);
}

TEST_F(Controller, FailuresAbortTheJobWithTheirOwnWording) {
    purchases(1);
    // A refused computation: its own text, nothing printed.
    d.s2.S2_B1_DATE = D(1, 1, 2013);
    out.PrintCalc(0);
    ASSERT_EQ(msgs->shown().size(), 1u);
    EXPECT_EQ(msgs->last().title, "שגיאת הדפסה");
    EXPECT_NE(msgs->last().text.find("תאריך \"רכישה ראשונה\""), std::string::npos);
    EXPECT_EQ(msgs->last().text.find("S2_"), std::string::npos);
    EXPECT_EQ(msgs->last().text.find("לא נמצאה מדפסת"), std::string::npos);
    EXPECT_TRUE(printed().empty());
    d.s2.S2_B1_DATE = D(1, 1, 2005);

    // A fault of a page: aborted, its own wording.
    msgs->clear();
    spy[2]->print = [](clsPrint&) { plat::raise(plat::ErrDivByZero, "Division by zero"); };
    out.PrintCalc(0);
    ASSERT_EQ(msgs->shown().size(), 1u);
    EXPECT_EQ(msgs->last().text, "התדפיס הופסק.\nהודעת שגיאה: חלוקה באפס");
    EXPECT_EQ(msgs->last().text.find("לא נמצאה מדפסת"), std::string::npos);
    EXPECT_EQ(recording().endDocs, 0);
    EXPECT_EQ(out.DPrinter(), nullptr);
    spy[2]->print = nullptr;

    // The printer failing: the no-printer wording.
    msgs->clear();
    plat::print::RecordingJobs jobs;
    jobs.failOpening("no printer");
    out.openPrint = nullptr;
    out.PrintCalc(0);
    ASSERT_EQ(msgs->shown().size(), 1u);
    EXPECT_NE(msgs->last().text.find("לא נמצאה מדפסת"), std::string::npos);
}

// A damaged tables file: the computation and its printout are refused in the
// family's words for the fault, naming the file, as every program tells a
// file it cannot use (never the database library's English text).
TEST_F(Controller, ADamagedTablesFileIsToldInTheFamilysWordsNamingIt) {
    const char* family = std::getenv("VARNEL_TEST_DATA");
    if (!family || !*family) GTEST_SKIP() << "VARNEL_TEST_DATA is not set";
    const std::filesystem::path folder = testsupport::freshTempFolder("varnel-damaged-tables-");
    const std::filesystem::path tables = folder / "Madad.VLX";
    const struct {
        const char* what;
        std::function<void()> damage;
        std::string fault;
    } cases[] = {
        {"a text under the tables' name", [&] { std::ofstream(tables, std::ios::binary) << std::string(4096, 'x'); },
         "הקובץ אינו מסד נתונים תקין"},
        {"the tables with their list of tables damaged",
         [&] {
             std::filesystem::copy_file(std::filesystem::path(family) / "Madad.VLX", tables);
             std::fstream f(tables, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(100);  // the first page's own header, after the file's
             f.write("\x07\x07\x07\x07\x07\x07\x07\x07", 8);
         },
         "מסד הנתונים פגום"},
    };
    purchases(1);
    lib::mdlMadad::SetSharedFolder(folder);
    out.setTables(nullptr);  // the program's own tables, read from the file
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(tables);
        c.damage();
        msgs->clear();
        EXPECT_FALSE(out.DoCalc(0));
        ASSERT_EQ(msgs->shown().size(), 1u);
        EXPECT_EQ(msgs->last().text, "החישוב לא בוצע.\nהודעת שגיאה: Madad.VLX: " + c.fault);
        msgs->clear();
        out.PrintCalc(0);
        ASSERT_EQ(msgs->shown().size(), 1u);
        EXPECT_EQ(msgs->last().text, "התדפיס הופסק.\nהודעת שגיאה: Madad.VLX: " + c.fault);
        EXPECT_TRUE(printed().empty());
    }
    lib::mdlMadad::SetSharedFolder("..");
    std::filesystem::remove_all(folder);
}

}  // namespace
