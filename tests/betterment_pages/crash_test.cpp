// A save cut short: a process saving deals over and over is killed at random
// moments. After each kill the start accepts the file as it is (the journal
// the save left is rolled back, never taken for damage), the next save
// succeeds, the file's pages are sound, and the last save that completed is
// there.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include "betterment/deal/pages/ShevInput.h"
#include "platform/sys/files.h"
#include "tests/betterment_pages/fixture.h"

namespace betterment::test {
namespace {

using plat::DateSerial;

class SaveCutShort : public DealFolder {
protected:
    fs::path counter() const { return dir_ / "last-save.txt"; }
    // The number of the last save that completed, as the saver wrote it down.
    long lastCompleted() const {
        long n = -1;
        std::ifstream(counter()) >> n;
        return n;
    }
    void noteCompleted(long n) const {
        const fs::path tmp = dir_ / "last-save.tmp";
        std::ofstream(tmp) << n;
        fs::rename(tmp, counter());
    }
    // Saves deal K under the name n, with a deduction of amount n per purchase.
    static bool save(ShevInput& in, long n) {
        IS2Data& a = in.IS2();
        a.S2_ISKA_ID = "K";
        a.S2_ISKA_NAME = std::to_string(n);
        a.S2_S_DATE = DateSerial(2019, 5, 1);
        a.S2_S_RATE = 100;
        a.S2_B1_DATE = DateSerial(2010, 1, 1);
        a.S2_B1_RATE = 100;
        for (int i = 1; i <= 12; ++i) {
            auto d = std::make_shared<Nikuy>();
            d->Text = "ניכוי " + std::to_string(i) + " של שמירה " + std::to_string(n);
            d->Sum = static_cast<double>(n);
            in.IS3().S3_NIKUIM.S3_N(i, d);
        }
        return in.SaveIska();
    }
    // The saving process: saves from `from` on until it is killed.
    [[noreturn]] void saver(long from) {
        plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());
        ShevInput in(dir_);
        if (!in.LoadIska("K")) _exit(2);
        for (long n = from;; ++n) {
            if (!save(in, n)) _exit(3);
            noteCompleted(n);
            plat::sys::setMessages(std::make_shared<plat::sys::MessageRecorder>());  // keeps no messages
        }
    }
};

TEST_F(SaveCutShort, AKilledSaveLeavesAFileTheStartAcceptsWithTheLastSave) {
    prepare();
    {
        ShevInput in(dir_);
        ASSERT_TRUE(in.NewIska());
        ASSERT_TRUE(save(in, 0));
        noteCompleted(0);
    }
    std::mt19937 rng(20261214);
    std::uniform_int_distribution<int> wait(0, 30000);
    const fs::path file = *plat::sys::findNoCase(dir_ / kDealDbName);
    const fs::path journal = file.string() + "-journal";
    int journalsLeft = 0;
    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const long from = lastCompleted() + 1;
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) saver(from);
        // Once the saver is at it (its first save done), a moment at random.
        for (int ms = 0; lastCompleted() < from && ms < 20000; ++ms)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(wait(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << WEXITSTATUS(status);
        if (fs::exists(journal)) ++journalsLeft;

        const long done = lastCompleted();
        rec_->clear();
        ASSERT_NO_THROW(PrepareDealDatabase(dir_));
        EXPECT_EQ(db().scalar("PRAGMA integrity_check").toString(), "ok");
        ShevInput in(dir_);
        ASSERT_TRUE(in.LoadIska("K"));
        // The last completed save, or the one after it when the kill came
        // between its commit and its note.
        const long stored = std::stol(in.IS2().S2_ISKA_NAME);
        EXPECT_TRUE(stored == done || stored == done + 1) << stored << " after " << done;
        EXPECT_EQ(in.IS3().S3_NIKUIM.S3_N(12).Sum, static_cast<double>(stored));
        ASSERT_TRUE(save(in, stored + 1));
        noteCompleted(stored + 1);
        EXPECT_EQ(count("SELECT count(*) FROM tblNikuim WHERE S2_ISKA_ID = 'K'"), 12);
    }
    // Nothing was repaired or set aside: the file stayed the one saved into.
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find("Shevach.VLX_"), std::string::npos) << e.path();
    RecordProperty("kills_during_a_save", journalsLeft);
    EXPECT_GT(journalsLeft, 0);  // some kills came in the middle of a save
}

// Another program saving over and over: the start's check of the file and
// every open of a deal wait for its saves and succeed, without a message.
TEST_F(SaveCutShort, OpensWhileAnotherProgramSavesWaitForIt) {
    prepare();
    {
        ShevInput in(dir_);
        ASSERT_TRUE(in.NewIska());
        ASSERT_TRUE(save(in, 0));
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) saver(1);
    int failed = 0;
    for (int i = 0; i < 10; ++i) {
        rec_->clear();
        try {
            PrepareDealDatabase(dir_);
        } catch (const std::exception& e) {
            ++failed;
            ADD_FAILURE() << "start " << i << ": " << e.what();
        }
        ShevInput in(dir_);
        if (in.OpenIska("K") != plat::db::Lookup::Found) ++failed;
        for (const auto& m : rec_->shown()) ADD_FAILURE() << "open " << i << ": " << m.text;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << WEXITSTATUS(status);
}

}  // namespace
}  // namespace betterment::test
