// The start of each program of the family on its own file while another
// program holds it: the user is told the file is busy, never that it is
// read-only, and is never offered to set it aside.
#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "annual/frame/ui/MDIMain.h"
#include "annual/frame/years/ConstVarnel.h"
#include "betterment/deal/pages/ShevDb.h"
#include "betterment/ui/frmWelcome.h"
#include "form6111/core/Program.h"
#include "form6111/core/cDB.h"
#include "form6111/core/Report.h"
#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/StartYear.h"
#include "multiyear/frame/ui/YaldorProgram.h"
#include "platform/db/db.h"
#include "platform/sys/messages.h"
#include "platform/sys/path_text.h"
#include "taxreturn/ui/MDIMain.h"
#include "tests/support/busy_file.h"
#include "tests/support/foreign_files.h"
#include "tests/support/qt_app.h"
#include "tests/support/stray_journals.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

fs::path shipped() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

// A program of the family as it starts on its own file: the folder it works
// in (under the family folder), its file, the table of its cases and the
// column of their key, how the file is first made, and its start, true when
// it went on.
struct Program {
    const char* name;
    const char* folder;
    std::string file;
    const char* mainTable;
    const char* keyColumn;
    std::function<void(const fs::path& dir)> layOut;
    std::function<bool(const fs::path& dir)> start;
};

// A return program's start: its main window's load; false when the user
// chose not to wait for the file.
bool loaded(const std::function<void()>& load) {
    try {
        load();
        return true;
    } catch (const std::exception& e) {
        EXPECT_TRUE(plat::db::isBusy(e)) << e.what();
        return false;
    }
}

bool annualStart(int year) {
    static const annual::ConstVarnel y2019(annual::yearValues2019()), y2018(annual::yearValues2018());
    annual::MDIMain window(year == 2019 ? y2019 : y2018);
    return loaded([&] { window.Load(); });
}

const std::vector<Program>& programs() {
    static const std::vector<Program> p{
        {"Varnel19", "Varnel", "D2019.VLX", "tblDetails", "IDM",
         [](const fs::path& dir) { fs::copy_file(shipped() / "D2019.VLX.ZRV", dir / "D2019.VLX"); },
         [](const fs::path&) { return annualStart(2019); }},
        {"Varnel18", "Varnel", "D2018.VLX", "tblDetails", "IDM",
         [](const fs::path& dir) { fs::copy_file(shipped() / "D2018.VLX.ZRV", dir / "D2018.VLX"); },
         [](const fs::path&) { return annualStart(2018); }},
        {"Yaldor", "Varnel", multiyear::DBName(2002), "tblDetails", "IDM",
         [](const fs::path& dir) {
             multiyear::programSettings();
             fs::copy_file(shipped() / (multiyear::DBName(2002) + ".ZRV"), dir / multiyear::DBName(2002));
         },
         [](const fs::path&) {
             multiyear::startYearHere(multiyear::chooseYear("2002"));
             taxreturn::MDIMain window(std::make_unique<multiyear::YaldorProgram>(), multiyear::gDBName);
             const bool went = loaded([&] { window.Load(); });
             multiyear::gDBName.clear();
             return went;
         }},
        {"Qubrin", "Shevach", betterment::kDealDbName, "tblMainDetails", "S2_ISKA_ID",
         [](const fs::path& dir) {
             fs::copy_file(shipped() / betterment::kDealTemplateName, dir / betterment::kDealTemplateName);
             betterment::PrepareDealDatabase(dir);
         },
         [](const fs::path& dir) {
             // A start that fails ends the program: here it only says so.
             const auto end = std::exchange(betterment::frmWelcome::endProgram(), [] {});
             bool went = false;
             {
                 betterment::frmWelcome w(dir);
                 w.detTimer->stop();
                 went = w.detTimer_Timer();
             }
             betterment::frmWelcome::endProgram() = end;
             return went;
         }},
        {"Femtar10", "FemtarME", form6111::cDB::kDBName, "tblDetails", "TZ",
         [](const fs::path& dir) {
             fs::copy_file(shipped() / "Femtar10.VLX.ZRV", dir / "Femtar10.VLX.ZRV");
             form6111::cDB laidOut(dir);
         },
         [](const fs::path& dir) {
             // Started with a report's number, as the return programs start it.
             auto db = form6111::OpenStorage(dir, "Femtar11");
             if (!db) return false;
             form6111::cTTLS ttls;
             form6111::Report report(ttls);
             form6111::Program program(report, *db);
             program.Start("000000018");
             return true;
         }},
    };
    return p;
}

// A family folder made fresh, with the shared tables, the user's name and the
// program's folder, which is the current folder while it lives.
class FamilyFolder {
public:
    explicit FamilyFolder(const char* program)
        : previous_(fs::current_path()), family_(testsupport::freshTempFolder("family-busy-")),
          program_(family_ / program) {
        fs::create_directories(program_);
        fs::copy_file(shipped() / "Madad.VLX", family_ / "Madad.VLX");
        std::ofstream(family_ / "USERZRVW.NAM") << "בודק\n";
        fs::current_path(program_);
    }
    ~FamilyFolder() {
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(family_, ec);
    }
    FamilyFolder(const FamilyFolder&) = delete;
    FamilyFolder& operator=(const FamilyFolder&) = delete;
    const fs::path& program() const { return program_; }

private:
    fs::path previous_, family_, program_;
};

int64_t cases(const fs::path& file, const char* table) {
    return plat::db::Database::openForReading(file)
        .scalar("SELECT count(*) FROM " + plat::db::quoteIdent(table))
        .toLong();
}

// Each program started on its own file, whose save was cut short (its
// journal to be rolled back), while another program holds a read of the file
// (in the moment it opens the file, before it rolls the journal back itself).
// The start waits for the file, telling the wait from its first moment and
// naming the file, then asks "try again?" naming the file: never "read only",
// and Femtar10 never offers to set the file aside. A Yes after the other
// program let go rolls the journal back and opens every case.
TEST(FamilyBusyStart, AFileHeldByAReaderBesideItsJournalIsToldAsBusyAndOpensAfterTheWait) {
    testsupport::ensureApp();
    const std::chrono::milliseconds waitFor(600);
    testsupport::BusyWait wait(waitFor);
    for (const Program& p : programs()) {
        SCOPED_TRACE(p.name);
        const FamilyFolder family(p.folder);
        const fs::path dir = family.program(), file = dir / p.file;
        p.layOut(dir);
        {
            auto d = plat::db::Database::open(file);
            for (const char* key : {"000000018", "000000026", "000000034"})
                d.execute("INSERT INTO " + plat::db::quoteIdent(p.mainTable) + " (" +
                              plat::db::quoteIdent(p.keyColumn) + ") VALUES (?)",
                          {plat::Variant(key)});
        }
        const int64_t before = cases(file, p.mainTable);
        ASSERT_GE(before, 3);
        testsupport::cutShortSave(file, testsupport::aSaveOfManyPages(p.mainTable));
        ASSERT_TRUE(fs::exists(file.string() + "-journal"));

        testsupport::FileWaits waits;
        auto answers = std::make_shared<testsupport::BusyAnswers>();
        auto other = std::make_unique<testsupport::HeldByAChild>(file, std::chrono::seconds(20),
                                                                 testsupport::HeldByAChild::How::ReadLock);
        ASSERT_TRUE(other->held());
        answers->release = [&] { other->release(); };
        const auto previous = plat::sys::setMessages(answers);
        const bool went = p.start(dir);
        plat::sys::setMessages(previous);
        other->release();  // gone in any case: a start that never asked has not let it go

        EXPECT_TRUE(went);
        EXPECT_TRUE(waits.toldFromTheStartFor(p.file, waitFor / 2));
        EXPECT_EQ(answers->shown.empty() ? std::string("(nothing asked)") : answers->shown[0].text,
                  plat::db::busyQuestion(file));
        for (const auto& m : answers->shown) {
            EXPECT_EQ(m.text.find("לקריאה בלבד"), std::string::npos) << m.text;
            EXPECT_EQ(m.text.find("בצד"), std::string::npos) << m.text;
        }
        EXPECT_EQ(answers->shown.size(), 1u);
        // Every case there, the save cut short undone, the file where it was.
        EXPECT_FALSE(fs::exists(file.string() + "-journal"));
        EXPECT_EQ(cases(file, p.mainTable), before);
        EXPECT_FALSE(plat::db::Database::openForReading(file).hasTable("cut_short"));
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_FALSE(e.path().filename().string().ends_with(".BAK")) << e.path() << " set aside";
    }
}

}  // namespace
