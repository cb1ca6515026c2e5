// The warning of an estimated additional deduction: a warning icon, shown by
// every command that computes, the printing of the attachment to form 7002
// among them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "betterment/calc/ShevOutput.h"
#include "betterment/deal/pages/ShevInput.h"
#include "betterment/ui/frmPrint.h"
#include "lib/mdlScrMain.h"
#include "platform/print/recording.h"
#include "platform/sys/messages.h"
#include "tests/betterment_calc/fixture.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"

namespace betterment {
namespace {

using betterment::testing::D;
using plat::sys::Icon;

// An asset bought before 1/4/1973, depreciated from the purchase at 2 % a year
// with the mid-period rule and no additional deduction given: the computation
// estimates the deduction and warns once for the purchase.
struct EstimateNotice : ::testing::Test, testsupport::AppFirst {
    std::filesystem::path dir = testsupport::freshTempFolder("notice_");
    std::unique_ptr<ShevInput> input;
    testing::FakeTables tables;
    ShevOutput out;
    plat::sys::ScopedRecorder msgs;
    plat::print::RecordingJobs jobs;

    void SetUp() override {
        lib::setSharedFolder(dir);
        input = std::make_unique<ShevInput>(dir);
        IS2Data& s2 = input->IS2();
        s2.S2_ISKA_NAME = "מגרש";
        s2.S2_S_SINGLE = true;
        s2.S2_B1_DATE = D(1, 1, 1970);
        s2.S2_B1_SUM = 100000;
        s2.S2_B1_RATE = 100;
        s2.S2_B_SUM = 100000;
        s2.S2_S_DATE = D(1, 6, 2019);
        s2.S2_S_SUM = s2.S2_S_TTL = 2000000;
        s2.S2_S_RATE = 100;
        IS4Data& s4 = input->IS4();
        s4.S4_TIKUN12 = true;
        s4.S4_PHAT_RATE(1) = 2;
        out.setDeal(*input);
        tables.index[197312] = 500;  // known at 01/02/1974: the estimate's index
        out.setTables(&tables);
        out.today = [] { return D(1, 6, 2024); };
    }
    void TearDown() override {
        lib::setSharedFolder({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The warnings shown: each the estimate's, with the warning icon.
    int warnings() {
        int n = 0;
        for (const auto& m : msgs->shown()) {
            if (m.title != "ניכוי נוסף") continue;
            EXPECT_EQ(m.text, "ניכוי נוסף משוער מחושב על פי אומדן");
            EXPECT_EQ(m.icon, Icon::Warning);
            ++n;
        }
        return n;
    }
};

TEST_F(EstimateNotice, PrintingTheAttachmentWarnsOnce) {
    DealPrintActions(*input, out).DoPrintNispah();
    EXPECT_EQ(warnings(), 1);
    ASSERT_EQ(jobs.jobs().size(), 1u);
    EXPECT_EQ(jobs.jobs()[0]->endDocs, 1);
    EXPECT_GT(out.state().NikuyNosaf[1], 0);
}

TEST_F(EstimateNotice, CalculateAndPrintingTheResultsWarnWithTheWarningIcon) {
    const std::function<void()> commands[] = {[this] { out.DoCalc(0); }, [this] { out.PrintCalc(0); }};
    for (const auto& command : commands) {
        msgs->clear();
        command();
        EXPECT_EQ(warnings(), 1);
    }
}

}  // namespace
}  // namespace betterment
