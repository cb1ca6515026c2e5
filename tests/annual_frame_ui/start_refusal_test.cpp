// The start of the annual programs on a yearly database that is not their own:
// the start is refused with the run-time message in Hebrew, naming the file,
// and the file and its folder are left as they were.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "annual/frame/ui/MDIMain.h"
#include "annual/frame/years/ConstVarnel.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "platform/ui/ui.h"
#include "tests/support/busy_file.h"
#include "tests/support/foreign_files.h"
#include "tests/support/stray_journals.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_folder.h"
#include "tests/support/waits_told.h"
#include "platform/sys/path_text.h"

namespace {

namespace fs = std::filesystem;

fs::path shippedData() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

// A family folder made fresh in the temporary folder, with the shared tables
// and the annual programs' folder, which is the current folder while it
// lives. It goes with it, and the current folder is put back.
class FamilyFolder {
public:
    explicit FamilyFolder(const std::string& prefix)
        : previous_(fs::current_path()), family_(testsupport::freshTempFolder(prefix)), program_(family_ / "Varnel") {
        fs::create_directories(program_);
        fs::copy_file(shippedData() / "Madad.VLX", family_ / "Madad.VLX");
        fs::current_path(program_);
    }
    ~FamilyFolder() {
        fs::current_path(previous_);
        fs::remove_all(family_);
    }
    FamilyFolder(const FamilyFolder&) = delete;
    FamilyFolder& operator=(const FamilyFolder&) = delete;
    const fs::path& program() const { return program_; }

private:
    fs::path previous_, family_, program_;
};

// Starts the program of year `k` in a family folder whose yearly file `make`
// lays out; the start must be refused, leaving the program's folder as it was.
// Gives what the program shows before it ends.
std::string refusedStart(const annual::ConstVarnel& k, const std::function<void(const fs::path& file)>& make) {
    const std::string name = "D" + std::to_string(k.YEARVARNEL()) + ".VLX";
    const FamilyFolder folder("varnel-start-");
    const fs::path& program = folder.program();
    make(program / name);
    const auto before = testsupport::folderBytes(program);
    std::string text;
    {
        plat::sys::ScopedRecorder messages;
        annual::MDIMain window(k);
        try {
            window.Load();
            ADD_FAILURE() << "the start went on";
        } catch (const std::exception& e) {
            text = annual::runTimeErrorText(e);
        }
    }
    testsupport::expectFolderAsBefore(program, before);
    return text;
}

const std::vector<annual::ConstVarnel>& years() {
    static const std::vector<annual::ConstVarnel> k{annual::ConstVarnel(annual::yearValues2019()),
                                                    annual::ConstVarnel(annual::yearValues2018())};
    return k;
}

TEST(AnnualStart, AFileThatIsNotTheProgramsOwnIsRefusedAsItStands) {
    testsupport::ensureApp();
    for (const annual::ConstVarnel& k : years()) {
        const std::string name = "D" + std::to_string(k.YEARVARNEL()) + ".VLX";
        for (const auto& foreign : testsupport::foreignFiles()) {
            SCOPED_TRACE(name + ": " + foreign.name);
            const std::string text = refusedStart(k, [&](const fs::path& file) {
                foreign.make(file, {shippedData() / (name + ".ZRV"), "tblDetails"});
            });
            EXPECT_NE(text.find(name + ": "), std::string::npos) << text;
            EXPECT_FALSE(plat::sys::hasLatinWord(testsupport::withoutNames(text, name))) << text;
        }
    }
}

// A yearly file that lacks a table or a column of the layout, or is damaged:
// the message shown names the file and what it lacks.
TEST(AnnualStart, ARefusalNamesTheFileAndWhatItLacks) {
    testsupport::ensureApp();
    for (const annual::ConstVarnel& k : years()) {
        const std::string name = "D" + std::to_string(k.YEARVARNEL()) + ".VLX";
        for (const auto& faulty :
             testsupport::faultyFiles({shippedData() / (name + ".ZRV"), "tblDetails"}, "tblDetails1", "N150")) {
            SCOPED_TRACE(name + ": " + faulty.name);
            const std::string text = refusedStart(k, faulty.make);
            EXPECT_NE(text.find(name + ": " + faulty.named), std::string::npos) << text;
        }
    }
}

// The user's own yearly database, and beside it another database's log, or
// each kind of journal: the file's own journal (a save cut short) is rolled
// back and the start goes on with every return; any other is named and the
// start refused, the file, the log and the folder left as they were; a log's
// shared memory that no open reads is left alone.
TEST(AnnualStart, OnlyTheFilesOwnJournalIsPlayedAndAnyOtherLogIsNamed) {
    testsupport::ensureApp();
    std::vector<testsupport::JournalCase> cases = testsupport::journalCases();
    cases.push_back({"another database's log",
                     [](const fs::path& file, const testsupport::OwnFile&) { testsupport::putAStrayLog(file); },
                     testsupport::JournalCase::Refused, "-wal"});
    // The betterment-tax program's deal file, saved to a count one less than
    // the yearly file's, and its journal of a save cut short.
    cases.push_back({"the journal of a deal file whose count is one less",
                     [](const fs::path& file, const testsupport::OwnFile&) {
                         const fs::path deals = file.parent_path() / "Shevach.VLX";
                         fs::copy_file(shippedData() / "Shevach.vlx.zrv", deals, fs::copy_options::overwrite_existing);
                         testsupport::journal_detail::saveOnce(file);
                         testsupport::journal_detail::journalOfAnotherFileOneCountBehind(file, deals, "tblMainDetails");
                     },
                     testsupport::JournalCase::Refused});
    for (const annual::ConstVarnel& k : years()) {
        const std::string name = "D" + std::to_string(k.YEARVARNEL()) + ".VLX";
        const testsupport::OwnFile own{shippedData() / (name + ".ZRV"), "tblDetails"};
        const auto make = [&](const testsupport::JournalCase& c, const fs::path& file) {
            fs::copy_file(own.templateFile, file);
            c.make(file, own);
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(name + ": " + c.name);
            if (c.outcome == testsupport::JournalCase::Refused) {
                std::string beside;
                const std::string text = refusedStart(k, [&](const fs::path& file) {
                    make(c, file);
                    // The program names its file as it opens it (by its name in
                    // its folder); a journal beside a file a link leads to, by
                    // where it lies.
                    beside = fs::is_symlink(file) ? testsupport::besideFile(file, c.suffix).string()
                                                  : fs::path(file.string() + c.suffix).filename().string();
                });
                EXPECT_NE(text.find(beside), std::string::npos) << text;
                continue;
            }
            const FamilyFolder folder("varnel-start-");
            const fs::path file = folder.program() / name;
            make(c, file);
            const fs::path beside = testsupport::besideFile(file, c.suffix);
            const std::string besideBytes = testsupport::bytesOfFile(beside);
            {
                const auto around = testsupport::surroundings(c);
                plat::sys::ScopedRecorder messages;
                annual::MDIMain window(k);
                EXPECT_NO_THROW(window.Load());
                EXPECT_TRUE(messages->shown().empty()) << messages->last().text;
            }
            auto d = plat::db::Database::openForReading(file);
            EXPECT_EQ(d.scalar("SELECT count(*) FROM tblDetails").toLong(),
                      plat::db::Database::openAsItStands(own.templateFile).scalar("SELECT count(*) FROM tblDetails").toLong());
            EXPECT_FALSE(d.hasTable("cut_short"));
            if (c.outcome == testsupport::JournalCase::RolledBack)
                EXPECT_FALSE(fs::exists(beside));
            else
                EXPECT_TRUE(testsupport::bytesOfFile(beside) == besideBytes);
        }
    }
}

// A pipe or a folder under the yearly file's name: the start is refused at
// once (it waits for nothing), naming it as what it is, and it is left as it
// is.
TEST(AnnualStart, WhatIsNoFileUnderTheNameIsNamed) {
    testsupport::ensureApp();
    for (const annual::ConstVarnel& k : years()) {
        const std::string name = "D" + std::to_string(k.YEARVARNEL()) + ".VLX";
        for (const auto& [what, make] : std::vector<std::pair<std::string, std::function<void(const fs::path&)>>>{
                 {"צינור", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
                 {"תיקייה", [](const fs::path& f) { fs::create_directory(f); }}}) {
            SCOPED_TRACE(name + ": " + what);
            const testsupport::WaitsTold<plat::sys::FileWait> waits;
            const std::string text = refusedStart(k, make);
            EXPECT_NE(text.find("במקום קובץ הנתונים " + name + " יש " + what + " בשם זה"), std::string::npos) << text;
            EXPECT_EQ(waits.waits(), 0) << "the start waited for it as for a file another program holds";
        }
    }
}

// A folder holding the yearly file under two spellings of its name: the start
// names both and the one the program works in, and goes on with that one.
TEST(AnnualStart, TwoSpellingsOfTheYearlyFileAreNamedAtTheStart) {
    testsupport::ensureApp();
    for (const annual::ConstVarnel& k : years()) {
        const std::string name = "D" + std::to_string(k.YEARVARNEL()) + ".VLX";
        const std::string lower = "d" + std::to_string(k.YEARVARNEL()) + ".vlx";
        SCOPED_TRACE(name);
        const FamilyFolder folder("varnel-start-");
        const fs::path& program = folder.program();
        fs::copy_file(shippedData() / (name + ".ZRV"), program / name);
        fs::copy_file(shippedData() / (name + ".ZRV"), program / lower);
        {
            plat::sys::ScopedRecorder messages;
            annual::MDIMain window(k);
            EXPECT_NO_THROW(window.Load());
            ASSERT_EQ(messages->shown().size(), 1u);
            EXPECT_EQ(messages->last().title, "סולרן");
            EXPECT_EQ(messages->last().icon, plat::sys::Icon::Warning);
            const std::string& text = messages->last().text;
            EXPECT_NE(text.find(plat::sys::isolatedPath(name) + "\n" + plat::sys::isolatedPath(lower) + "\n"), std::string::npos) << text;
            EXPECT_NE(text.find("התוכנה משתמשת בקובץ " + plat::sys::isolatedPath(name) + "."), std::string::npos) << text;
            // The folder is named as the user finds it, from the top.
            EXPECT_NE(text.find("בתיקייה " + plat::sys::isolatedPath(fs::absolute(program).lexically_normal()) + " יש"), std::string::npos)
                << text;
        }
    }
}

// Another program holding the yearly file all through the start's wait: the
// wait is told from its first moment, naming the file, until the word shows;
// then the question names the file, and declining ends the start.
TEST(AnnualStart, AFileHeldByAnotherProgramIsNamedFromTheStartOfTheWait) {
    testsupport::ensureApp();
    const std::chrono::milliseconds notice(plat::ui::kFileWaitNoticeAfterMs);
    testsupport::BusyWait wait(notice + std::chrono::milliseconds(500));
    for (const auto& k : years()) {
        const std::string name = "D" + std::to_string(k.YEARVARNEL()) + ".VLX";
        SCOPED_TRACE(name);
        const FamilyFolder folder("varnel-held-");
        const fs::path& program = folder.program();
        fs::copy_file(shippedData() / (name + ".ZRV"), program / name);
        testsupport::FileWaits waits;
        auto answers = std::make_shared<testsupport::BusyAnswers>();
        auto before = plat::sys::setMessages(answers);
        {
            testsupport::HeldByAChild other(program / name);
            ASSERT_TRUE(other.held());
            annual::MDIMain window(k);
            try {
                window.Load();
                ADD_FAILURE() << "the start went on";
            } catch (const std::exception& e) {
                EXPECT_TRUE(plat::db::isBusy(e)) << e.what();
            }
        }
        plat::sys::setMessages(before);
        ASSERT_EQ(answers->shown.size(), 1u);
        EXPECT_EQ(answers->shown[0].text, "קובץ הנתונים " + plat::sys::isolatedPath(name) + " תפוס על ידי תוכנה אחרת. לנסות שוב?");
        EXPECT_TRUE(waits.toldFromTheStartFor(name, notice));
    }
}

}  // namespace
