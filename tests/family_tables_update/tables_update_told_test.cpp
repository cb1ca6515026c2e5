// The tables update wherever a program of the family runs it (the start
// screens' button, the menu entries), as the user meets it: no download
// address, a site that refuses the connection, a file that is not a tables
// database, a full disk, a cancelled download and a good update. A failure is
// told as a failure, by its cause, with the month of the tables still in force;
// a cancel says nothing; only new tables are told as an update. The tables
// file keeps its bytes whenever no new tables came into force.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "annual/frame/ui/MDIMain.h"
#include "annual/frame/years/ConstVarnel.h"
#include "betterment/deal/pages/ShevDb.h"
#include "betterment/ui/MDIMain.h"
#include "betterment/ui/frmWelcome.h"
#include "lib/MadadTable.h"
#include "multiyear/frame/ui/frmWelcome.h"
#include "platform/db/db.h"
#include "platform/sys/messages.h"
#include "tests/support/full_disk.h"
#include "tests/support/qt_app.h"
#include "tests/support/tables_server.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Failure = lib::MadadTable::UpdateFailure;
using plat::sys::Icon;

fs::path shipped() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    return env && *env ? fs::path(env) : fs::path(VARNEL_TEST_DATA_DEFAULT);
}

std::string bytesOf(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string lockMonth(const fs::path& tables) {
    return plat::db::Database::open(tables, true).scalar("SELECT LockMonth FROM LockMadad").toString();
}

// "202605" as the programs show it: "05/2026".
std::string shownMonth(const std::string& key) { return key.substr(4, 2) + "/" + key.substr(0, 4); }

std::string monthAfter(const std::string& key) {
    int year = std::stoi(key.substr(0, 4)), month = std::stoi(key.substr(4, 2)) + 1;
    if (month > 12) month = 1, ++year;
    return std::to_string(year) + (month < 10 ? "0" : "") + std::to_string(month);
}

// The shipped tables with the month after their locked month published and locked.
std::string newerTables() {
    const fs::path aside = testsupport::freshTempFolder("varnel-told-tables-");
    const fs::path file = aside / "Madad.vlx";
    fs::copy_file(shipped() / "Madad.VLX", file);
    {
        auto db = plat::db::Database::open(file);
        const std::string lock = lockMonth(file), next = monthAfter(lock);
        db.execute("DELETE FROM Madad WHERE Month = ?", {plat::Variant(next)});
        db.execute(
            "INSERT INTO Madad (Month, Basis51, Basis, Madad, Show_month, MEKADEM) SELECT ?, Basis51 * 1.002, Basis, "
            "Madad, ?, MEKADEM FROM Madad WHERE Month = ?",
            {plat::Variant(next), plat::Variant(shownMonth(next)), plat::Variant(lock)});
        db.execute("UPDATE LockMadad SET LockMonth = ?", {plat::Variant(next)});
    }
    std::string bytes = bytesOf(file);
    fs::remove_all(aside);
    return bytes;
}

std::string lastTold(plat::sys::MessageRecorder& r) { return r.shown().empty() ? "nothing told" : r.last().text; }

// The names in the family folder, but for what the full disk put there.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("filler", 0) != 0) out.insert(name);
    }
    return out;
}

// The user's way to the update in one program, on the program's folder (the
// current folder, under the family folder): `open` lays out the program's own
// files and opens its window, and gives the user's action, which returns what
// the window shows of the month after it (nothing for a menu entry). The
// window goes with the action.
using Press = std::function<std::string()>;
struct Program {
    const char* name;
    const char* folder;
    std::function<Press(const fs::path& dir)> open;
};

enum class Kind { NoAddress, Refused, NotTables, FullDisk, Cancelled, Good };

struct Case {
    const char* what;
    Kind kind;
    Failure told;  // None: told as new tables in force; Cancelled: nothing told
};

const Case kCases[] = {
    {"no download address", Kind::NoAddress, Failure::NoAddress},
    {"the site refuses the connection", Kind::Refused, Failure::Download},
    {"the site sends a file that is not a tables database", Kind::NotTables, Failure::NotTablesDatabase},
    {"the family folder's disk is full", Kind::FullDisk, Failure::NoRoom},
    {"the download cancelled", Kind::Cancelled, Failure::Cancelled},
    {"a good update", Kind::Good, Failure::None},
};

// Cancel on the download's progress dialog, pressed as the user does once it shows.
struct CancelWhenShown {
    QTimer look;
    CancelWhenShown() {
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
                    if (auto* cancel = d->findChild<QPushButton*>()) cancel->click();
        });
        look.start();
    }
};

void runCases(const Program& p) {
    testsupport::ensureApp();
    const std::string inForce = lockMonth(shipped() / "Madad.VLX");
    const std::string fresh = newerTables();
    const fs::path previous = fs::current_path();
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(p.name) + ": " + c.what);
        const fs::path family = testsupport::freshTempFolder("varnel-told-"), dir = family / p.folder,
                       live = family / "Madad.VLX";
        {
            std::optional<testsupport::FullDisk> disk;
            if (c.kind == Kind::FullDisk) {
                disk.emplace(family, "4m");
                if (!disk->mounted()) {
                    std::cout << "[  SKIPPED ] " << c.what << ": " << disk->why() << "\n";
                    disk.reset();
                    fs::remove_all(family);
                    continue;
                }
            }
            fs::create_directories(dir);
            fs::copy_file(shipped() / "Madad.VLX", live);
            std::ofstream(family / "USERZRVW.NAM") << "בודק\n";
            fs::current_path(dir);

            std::optional<testsupport::TinyHttpServer> server;
            if (c.kind == Kind::NotTables) server.emplace(200, std::string(50000, 'x'));
            if (c.kind == Kind::FullDisk || c.kind == Kind::Good) server.emplace(200, fresh);
            if (c.kind == Kind::Cancelled) server.emplace(200, std::string(), /*silent=*/true);
            const std::string address = c.kind == Kind::NoAddress ? std::string()
                                        : c.kind == Kind::Refused ? testsupport::refusedAddress()
                                                                  : server->address();
            if (address.empty())
                ::unsetenv("VARNEL_TABLES_URL");
            else
                ::setenv("VARNEL_TABLES_URL", address.c_str(), 1);

            plat::sys::ScopedRecorder messages;
            std::string monthShown;
            {
                Press press = p.open(dir);
                messages->clear();
                if (disk) disk->fill();
                const std::string before = bytesOf(live);
                const std::set<std::string> names = namesIn(family);
                std::optional<CancelWhenShown> cancel;
                if (c.kind == Kind::Cancelled) cancel.emplace();
                monthShown = press();
                if (c.told != Failure::None) {
                    EXPECT_TRUE(bytesOf(live) == before) << "the tables file was changed";
                    EXPECT_EQ(namesIn(family), names) << "something was left in the family folder";
                }
            }
            testsupport::settle();
            ::unsetenv("VARNEL_TABLES_URL");

            const std::string nowInForce = shownMonth(lockMonth(live));
            if (c.told == Failure::Cancelled) {
                EXPECT_TRUE(messages->shown().empty()) << lastTold(*messages);
            } else if (messages->shown().size() != 1u) {
                ADD_FAILURE() << messages->shown().size() << " messages, the last: " << lastTold(*messages);
            } else {
                const plat::sys::Message& m = messages->last();
                EXPECT_TRUE(m.title == "עדכון מדדים") << m.title;
                if (c.told == Failure::None) {
                    EXPECT_EQ(nowInForce, shownMonth(monthAfter(inForce)));
                    const std::string expected = "טבלאות מדדים וסכומים מעודכנות לחודש " + nowInForce;
                    EXPECT_TRUE(m.text == expected) << "told: " << m.text << "\nexpected: " << expected;
                    EXPECT_EQ(m.icon, Icon::Information);
                } else {
                    const std::string expected = "עדכון הטבלאות נכשל: " + lib::MadadTable::FailureText(c.told) +
                                                 ".\nהטבלאות שבשימוש מעודכנות לחודש " + shownMonth(inForce);
                    EXPECT_TRUE(m.text == expected) << "told: " << m.text << "\nexpected: " << expected;
                    EXPECT_EQ(m.icon, Icon::Warning);
                }
            }
            if (c.told != Failure::None) {
                EXPECT_EQ(nowInForce, shownMonth(inForce));
            }
            if (!monthShown.empty()) {
                EXPECT_TRUE(monthShown == "מדדים מעודכנים לחודש " + nowInForce) << "the screen shows: " << monthShown;
            }
            fs::current_path(previous);
        }
        std::error_code ec;
        fs::remove_all(family, ec);
    }
    fs::current_path(previous);
}

// A start screen's update button, pressed with the mouse.
std::string pressUpdate(lib::ui::StartScreen& screen) {
    QTest::mousePress(screen.cmdUpdateMadad, Qt::LeftButton);
    testsupport::settle();
    return screen.lblMadadDate->text().toStdString();
}

TEST(TablesUpdateTold, QubrinStartScreen) {
    betterment::frmWelcome::endProgram() = [] { ADD_FAILURE() << "the start ended the program"; };
    runCases({"Qubrin", "Shevach", [](const fs::path& dir) -> Press {
                  fs::copy_file(shipped() / betterment::kDealTemplateName, dir / betterment::kDealTemplateName);
                  betterment::PrepareDealDatabase(dir);
                  auto screen = std::make_shared<betterment::frmWelcome>(dir);
                  screen->detTimer->stop();
                  screen->Form_Load();
                  return [screen] { return pressUpdate(*screen); };
              }});
}

TEST(TablesUpdateTold, YaldorStartScreen) {
    runCases({"Yaldor", "Varnel", [](const fs::path& dir) -> Press {
                  auto screen = std::make_shared<multiyear::frmWelcome>(dir);
                  screen->Form_Load();
                  return [screen] { return pressUpdate(*screen); };
              }});
}

// The menu entry "עדכון טבלאות מאתר ג.ט.ק." of a main window, triggered.
template <class Window>
Press menuEntryOf(std::shared_ptr<Window> window) {
    return [window] {
        window->entry("mnuUpdateTables")->trigger();
        testsupport::settle();
        return std::string();
    };
}

TEST(TablesUpdateTold, Varnel19And18Menu) {
    for (const annual::YearValues* year : {&annual::yearValues2019(), &annual::yearValues2018()}) {
        const auto constants = std::make_shared<annual::ConstVarnel>(*year);
        const std::string name = "Varnel" + std::to_string(constants->YEARVARNEL() % 100),
                          file = "D" + std::to_string(constants->YEARVARNEL()) + ".VLX";
        runCases({name.c_str(), "Varnel", [constants, file](const fs::path& dir) -> Press {
                      fs::copy_file(shipped() / (file + ".ZRV"), dir / file);
                      auto window = std::make_shared<annual::MDIMain>(*constants);
                      window->Load();
                      EXPECT_TRUE(testsupport::showActive(window.get()));
                      return menuEntryOf(window);
                  }});
    }
}

TEST(TablesUpdateTold, QubrinMenu) {
    runCases({"Qubrin", "Shevach", [](const fs::path& dir) -> Press {
                  fs::copy_file(shipped() / betterment::kDealTemplateName, dir / betterment::kDealTemplateName);
                  betterment::PrepareDealDatabase(dir);
                  auto window = std::make_shared<betterment::MDIMain>(dir);
                  window->Form_Load();
                  EXPECT_TRUE(testsupport::showActive(window.get()));
                  return menuEntryOf(window);
              }});
}

}  // namespace
