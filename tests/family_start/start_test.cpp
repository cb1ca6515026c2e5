// The start of each program of the family, run from its own executable in a
// folder of its own, with a temporary folder of the test's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include <set>

#include "platform/sys/work_files.h"
#include "tests/support/print_failures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/work_file_left.h"

namespace {

namespace fs = std::filesystem;

struct Program {
    const char* name;
    const char* executable;  // in the build folder
};

const Program kPrograms[] = {
    {"Varnel19", "annual/Varnel19"}, {"Varnel18", "annual/Varnel18"}, {"Yaldor", "multiyear/Yaldor"},
    {"Qubrin", "betterment/Qubrin"}, {"Femtar10", "form6111/Femtar10"},
};

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under a folder (links not followed) with its bytes, and every
// folder and link with none.
std::map<std::string, std::string> treeOf(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), dir).string();
        out[name] = it->is_symlink() ? "link to " + fs::read_symlink(it->path()).string()
                    : it->is_regular_file() ? bytesOf(it->path())
                                            : std::string("folder");
    }
    return out;
}

void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The user the family's files are not of (the tests run as root).
constexpr uid_t kNobody = 65534;

// In a child about to start a program: the rest runs as user nobody.
void becomeNobody() {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(125);
}

// Starts the program in `folder`, with `temp` as its temporary folder, until
// its start has swept the temporary folder (it makes the mark it is given
// then), it ends by itself, or 20 seconds have passed; then ends it. Whether
// `done` held then. With `asNobody`, it runs as user nobody (its mark made in
// the temporary folder, where that user may write).
bool startUntil(const fs::path& executable, const fs::path& folder, const fs::path& temp,
                const std::function<bool()>& done, bool asNobody = false) {
    const fs::path mark = (asNobody ? temp : folder) / "started.mark";
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(30);  // a program that waits for the user ends by this time
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        if (asNobody) becomeNobody();
        ::setenv("TMPDIR", temp.c_str(), 1);
        ::setenv("HOME", folder.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder / ".config").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("VARNEL_START_MARK", mark.c_str(), 1);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(126);
        ::execl(executable.c_str(), executable.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool ended = false;
    while (!fs::exists(mark) && std::chrono::steady_clock::now() < until) {
        if (::waitpid(child, nullptr, WNOHANG) == child) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const bool held = done();
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return held;
}

// Copies that a program of the family, killed in the middle of a read, left in
// the temporary folder go at the next start of any program; those of a program
// that still runs stay, and so does every folder whose name only begins as
// theirs do or that holds anything else: the user's own, with what is in it.
TEST(FamilyStart, RemovesOnlyTheCopiesOfProgramsThatEnded) {
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string endedCopies = "varnel-read-" + std::to_string(ended) + "-1-";
    for (const auto& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const fs::path temp = testsupport::freshTempFolder("varnel-tmp-");
        const fs::path folder = testsupport::freshTempFolder("varnel-start-");
        // Left by readers that ended: named by the reader, or as the older
        // programs named them.
        const fs::path left = temp / (endedCopies + "Zz0001"), older = temp / "varnel-read-Zz0002";
        put(left / "copy.db", "copy");
        put(left / "copy.db-wal", "log");
        put(older / "copy.db", "copy");
        // The user's, and those of a reader that still runs.
        put(temp / ("varnel-read-" + std::to_string(::getpid()) + "-0-Zz0003") / "copy.db", "copy");
        put(temp / "varnel-read-mynotes" / "notes.txt", "x");
        put(temp / "varnel-read-backup-2019" / "copy.db", "the user's");
        put(temp / "varnel-read-1-1-mine" / "copy.db", "the user's");
        put(temp / (endedCopies + "Zz0004") / "copy.db", "copy");
        put(temp / (endedCopies + "Zz0004") / "notes.txt", "x");
        put(temp / "varnel-read-notes1" / "notes.txt", "x");
        put(temp / "varnel-read-Zz0005" / "copy.db-shm" / "kept.txt", "x");
        put(temp / "mine" / "copy.db", "the user's");
        fs::create_directory_symlink(temp / "mine", temp / "varnel-read-Zz0006");
        auto kept = treeOf(temp);
        for (auto it = kept.begin(); it != kept.end();)
            it = it->first.starts_with(left.filename().string()) || it->first.starts_with(older.filename().string())
                     ? kept.erase(it)
                     : std::next(it);

        EXPECT_TRUE(startUntil(fs::path(VARNEL_BUILD_DIR) / program.executable, folder, temp,
                               [&] { return !fs::exists(left) && !fs::exists(older); }))
            << "the copies of a reader that ended stayed";
        const auto now = treeOf(temp);
        for (const auto& [name, bytes] : kept) {
            const auto it = now.find(name);
            if (it == now.end()) ADD_FAILURE() << name << " went";
            else EXPECT_EQ(it->second, bytes) << name << " changed";
        }
        std::error_code ec;
        fs::remove_all(temp, ec);
        fs::remove_all(folder, ec);
        if (HasFailure()) return;  // one program's failure is enough to tell
    }
}

// A program in the middle of a print to the printer, with `temp` as its
// temporary folder: its process once it has printed a page (it waits there),
// or -1 when it did not get so far within 20 seconds.
pid_t printingProgram(const fs::path& temp, const std::string& printer) {
    const fs::path mark = temp.parent_path() / (temp.filename().string() + "-printing" + std::to_string(::time(nullptr)));
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        ::setenv("TMPDIR", temp.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(126);
        ::execl(VARNEL_PRINT_UNTIL_KILLED, VARNEL_PRINT_UNTIL_KILLED, printer.c_str(), mark.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(mark) && std::chrono::steady_clock::now() < until) {
        if (::waitpid(child, nullptr, WNOHANG) == child) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::error_code ec;
    const bool printing = fs::remove(mark, ec);
    if (!printing) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

// The printers' jobs' documents in a folder.
std::vector<fs::path> jobDocuments(const fs::path& temp) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(temp))
        if (e.path().filename().string().starts_with("varnel-print-") && e.is_regular_file()) out.push_back(e.path());
    return out;
}

// A program killed in the middle of a print to a printer left the document of
// its job (the taxpayer's pages) in the temporary folder: the next start of
// any program removes it. The document of a print still under way stays, and
// so does everything else: a name only like theirs, a link under their name,
// another user's file, a folder.
TEST(FamilyStart, RemovesWhatAPrintKilledHalfWayLeft) {
    testsupport::PrivatePrintServer server;
    if (!server.ok()) GTEST_SKIP() << server.why();
    for (const auto& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const fs::path temp = testsupport::freshTempFolder("varnel-tmp-");
        const fs::path folder = testsupport::freshTempFolder("varnel-start-");
        const pid_t killed = printingProgram(temp, testsupport::PrivatePrintServer::kTaking);
        ASSERT_GT(killed, 0) << "no print got under way";
        const std::vector<fs::path> left = jobDocuments(temp);
        ::kill(killed, SIGKILL);
        ::waitpid(killed, nullptr, 0);
        ASSERT_EQ(left.size(), 1u) << "the print under way has no document of its own";
        EXPECT_GT(fs::file_size(left[0]), 0u);
        const pid_t live = printingProgram(temp, testsupport::PrivatePrintServer::kTaking);
        ASSERT_GT(live, 0) << "no print got under way";

        put(temp / "varnel-print-notes.pdf", "the user's");
        put(temp / "varnel-print-Zz0001.pdf.txt", "the user's");
        put(temp / "mine.pdf", "the user's");
        fs::create_symlink(temp / "mine.pdf", temp / "varnel-print-Zz0002.pdf");
        put(temp / "varnel-print-Zz0003.pdf", "another user's");
        ASSERT_EQ(::chown((temp / "varnel-print-Zz0003.pdf").c_str(), 65534, 65534), 0);
        put(temp / "varnel-print-Zz0004.pdf" / "kept.txt", "x");
        auto kept = treeOf(temp);
        kept.erase(left[0].filename().string());

        EXPECT_TRUE(startUntil(fs::path(VARNEL_BUILD_DIR) / program.executable, folder, temp,
                               [&] { return !fs::exists(left[0]); }))
            << "the document of the killed print stayed";
        const auto now = treeOf(temp);
        for (const auto& [name, bytes] : kept) {
            const auto it = now.find(name);
            if (it == now.end()) ADD_FAILURE() << name << " went";
            else EXPECT_EQ(it->second, bytes) << name << " changed";
        }
        ::kill(live, SIGKILL);
        ::waitpid(live, nullptr, 0);
        std::error_code ec;
        fs::remove_all(temp, ec);
        fs::remove_all(folder, ec);
        if (HasFailure()) return;  // one program's failure is enough to tell
    }
}

// ---- what a repair or a tables install killed half-way leaves ----------------

// A family folder laid out in `dir` as the run command lays it out, with the
// user's name given; empty when it could not be laid out.
fs::path laidOutFamily(const fs::path& dir) {
    const fs::path family = dir / "family";
    const std::string command = std::string("bash '") + LAYOUT_SCRIPT + "' '" + VARNEL_BUILD_DIR + "' '" +
                                family.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    put(family / "USERZRVW.NAM", "בודק\n");
    return family;
}

// Each program where a family folder keeps it.
struct InFamily {
    const char* name;
    const char* folder;
    const char* executable;
};
const InFamily kInFamily[] = {{"Varnel19", "Varnel", "Varnel19"}, {"Femtar10", "FemtarME", "Femtar11"},
                              {"Qubrin", "Shevach", "Qubrin"},   {"Varnel18", "Varnel", "Varnel18"},
                              {"Yaldor", "Varnel", "Yaldor"}};

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        out.insert(it->path().filename().string());
    return out;
}

// Runs `argv` in `folder` and kills it (SIGKILL) `delay` after the first new
// entry appears in `watched` (the first file its work makes; with `counts`,
// the first new entry that it counts); a run that ends before is let end.
// Whether it was killed. With `fileSizeLimit`, a write of the program past that size of a
// file ends it there, as a kill would. `inChild` runs in the program's
// process before it starts (its user, its settings).
bool killedDuringItsWork(const std::vector<std::string>& argv, const fs::path& folder, const fs::path& watched,
                         std::chrono::milliseconds delay, rlim_t fileSizeLimit = 0,
                         const std::function<bool(const std::string&)>& counts = {},
                         const std::function<void()>& inChild = {}) {
    const std::set<std::string> before = namesIn(watched);
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        if (fileSizeLimit > 0) {
            const struct rlimit noCore{0, 0}, limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_DFL);
        }
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("QUBRIN_CAPTION_FILE", (folder.parent_path() / "caption.txt").c_str(), 1);
        if (inChild) inChild();
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(child, nullptr, WNOHANG) == child) return false;
        std::error_code ec;
        bool started = false;
        for (fs::directory_iterator it(watched, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            started = started || (!before.contains(name) && (!counts || counts(name)));
        }
        if (started) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // (One that ends by itself meanwhile, its work begun, counts as killed.)
    for (const auto killAt = std::chrono::steady_clock::now() + delay; std::chrono::steady_clock::now() < killAt;) {
        if (::waitpid(child, nullptr, WNOHANG) == child) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return true;
}

// The next start of program `p` of the family (until its start has swept).
void nextStart(const fs::path& family, const InFamily& p) {
    const fs::path temp = testsupport::freshTempFolder("varnel-tmp-"), mark = family / p.folder / "started.mark";
    std::error_code ec;
    fs::remove(mark, ec);
    startUntil(family / p.folder / p.executable, family / p.folder, temp, [] { return true; });
    fs::remove(mark, ec);
    fs::remove_all(temp, ec);
}

bool runSql(const fs::path& file, const std::string& sql) {
    sqlite3* h = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(h);
    return ok;
}

// Some 30 MB of rows added to a database, so that copying it takes a while.
const char* const kBulk =
    "CREATE TABLE bulk (x); INSERT INTO bulk SELECT randomblob(1000) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION "
    "ALL SELECT i + 1 FROM n WHERE i < 30000) SELECT i FROM n);";

// Whether the deal file reads whole.
bool whole(const fs::path& file) {
    sqlite3* h = nullptr;
    sqlite3_stmt* check = nullptr;
    const bool ok = sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                    sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
                    sqlite3_step(check) == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_close(h);
    return ok;
}

// A deal file laid out from `templateFile` at `file`, of some 30 MB (so that
// a copy of it takes a while), with an index fault that Qubrin's start mends.
bool faultyDeals(const fs::path& templateFile, const fs::path& file) {
    fs::copy_file(templateFile, file);
    return runSql(file, std::string(kBulk) +
                            "CREATE TABLE old_notes (note TEXT); INSERT INTO old_notes VALUES ('a'), ('b');"
                            "CREATE INDEX old_notes_note ON old_notes (note) WHERE note <> 'b';"
                            "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE INDEX "
                            "old_notes_note ON old_notes (note)' WHERE name = 'old_notes_note';");
}

// Qubrin's start mends a deal file with an index fault through a copy of its
// own; killed at several moments of that (the copy, its check, its write into
// the file), what it made is gone after the next start of any program of the
// family, and Qubrin's next start comes up on the deal file mended.
TEST(FamilyStart, WhatAKilledRepairLeftGoesAtTheNextStart) {
    const fs::path dir = testsupport::freshTempFolder("varnel-repair-");
    const fs::path family = laidOutFamily(dir);
    ASSERT_FALSE(family.empty());
    const fs::path shevach = family / "Shevach", deals = shevach / "Shevach.VLX", faulty = dir / "faulty.VLX";
    ASSERT_TRUE(faultyDeals(shevach / "Shevach.vlx.zrv", faulty)) << "no deal file with an index fault";
    ASSERT_FALSE(whole(faulty));
    std::set<std::string> kept = namesIn(shevach);
    kept.insert({"Shevach.VLX", "Shevach.VLX-journal"});  // the deal file, and its own journal
    const std::vector<std::string> qubrin{(shevach / "Qubrin").string()};
    int killed = 0, program = 0;
    for (const int delay : {0, 40, 100, 180, 280, 400, 600}) {
        SCOPED_TRACE("killed " + std::to_string(delay) + " ms into the repair");
        fs::remove(deals.string() + "-journal");
        fs::copy_file(faulty, deals, fs::copy_options::overwrite_existing);
        if (!killedDuringItsWork(qubrin, shevach, shevach, std::chrono::milliseconds(delay))) continue;
        ++killed;
        const InFamily& next = kInFamily[program++ % std::size(kInFamily)];
        SCOPED_TRACE(std::string("the next start: ") + next.name);
        nextStart(family, next);
        for (const std::string& name : namesIn(shevach)) EXPECT_TRUE(kept.contains(name)) << name << " was left";
        // Qubrin comes up on the deal file mended (a write cut short rolled back first).
        fs::remove(family / "caption.txt");
        EXPECT_FALSE(killedDuringItsWork(qubrin, shevach, dir / "no-such-folder", std::chrono::seconds(0)));
        EXPECT_TRUE(fs::exists(family / "caption.txt")) << "Qubrin did not come up";
        EXPECT_TRUE(whole(deals));
        EXPECT_FALSE(fs::exists(deals.string() + "-journal"));
        if (HasFailure()) break;
    }
    EXPECT_GE(killed, 3) << "too few runs were killed during the repair";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Qubrin's start on a deal file with an index fault, in a folder the user may
// not write, makes its mend's copy of the deals in the temporary folder.
// Killed there at several moments of the copy, what it made (a copy of the
// user's deals) is gone after the next start of any program of the family,
// by the same user; a work file of another user's stays.
TEST(FamilyStart, WhatAKilledRepairLeftInTheTemporaryFolderGoesAtTheNextStart) {
    const fs::path dir = testsupport::freshTempFolder("varnel-repair-elsewhere-");
    fs::permissions(dir, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    const fs::path family = laidOutFamily(dir);
    ASSERT_FALSE(family.empty());
    const fs::path shevach = family / "Shevach", deals = shevach / "Shevach.VLX", faulty = dir / "faulty.VLX";
    ASSERT_TRUE(faultyDeals(shevach / "Shevach.vlx.zrv", faulty)) << "no deal file with an index fault";
    // A temporary folder every user may write in, as the system's is.
    const fs::path temp = dir / "temp";
    fs::create_directory(temp);
    fs::permissions(temp, fs::perms::all | fs::perms::sticky_bit);
    // Another user's work file, left by a program of theirs that ended.
    const fs::path anothers = testsupport::workFileLeftByEndedProgram(temp, "Shevach.VLX");
    ASSERT_TRUE(fs::exists(anothers));
    // The copy of the deals the mend made as user nobody, and its companions.
    const auto nobodysIn = [&] {
        std::vector<std::string> out;
        struct stat st{};
        for (const std::string& name : namesIn(temp))
            if (::lstat((temp / name).c_str(), &st) == 0 && st.st_uid == kNobody &&
                name.find(".varnel-work.") != std::string::npos)
                out.push_back(name);
        return out;
    };
    const auto asNobody = [&] {
        becomeNobody();
        ::setenv("TMPDIR", temp.c_str(), 1);
    };
    const std::vector<std::string> qubrin{(shevach / "Qubrin").string()};
    int caught = 0;
    size_t program = 0;
    for (const int delay : {0, 40, 100, 180, 280, 400}) {
        SCOPED_TRACE("killed " + std::to_string(delay) + " ms into the copy");
        fs::remove(deals.string() + "-journal");
        fs::copy_file(faulty, deals, fs::copy_options::overwrite_existing);
        if (!killedDuringItsWork(qubrin, shevach, temp, std::chrono::milliseconds(delay), 0,
                                 [](const std::string& name) { return name.find(".varnel-work.") != std::string::npos; },
                                 asNobody))
            continue;
        if (!nobodysIn().empty()) ++caught;
        // The next start, of another program (Qubrin's own would try the mend again).
        if (kInFamily[program % std::size(kInFamily)].folder == std::string("Shevach")) ++program;
        const InFamily& next = kInFamily[program++ % std::size(kInFamily)];
        SCOPED_TRACE(std::string("the next start: ") + next.name);
        EXPECT_TRUE(startUntil(family / next.folder / next.executable, family / next.folder, temp,
                               [&] { return nobodysIn().empty(); }, true))
            << "left in the temporary folder: " << testing::PrintToString(nobodysIn());
        EXPECT_TRUE(fs::exists(anothers)) << "another user's work file went";
        std::error_code ec;
        fs::remove(temp / "started.mark", ec);
        if (HasFailure()) break;
    }
    EXPECT_GE(caught, 1) << "no run was killed while its copy was in the temporary folder";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The tables tool killed at several moments of an install (the copy it works
// on, its checks, the copy into the live tables): the file it worked on is
// gone after the next start of any program of the family.
TEST(FamilyStart, WhatAKilledTablesInstallLeftGoesAtTheNextStart) {
    const fs::path dir = testsupport::freshTempFolder("varnel-install-");
    const fs::path family = laidOutFamily(dir);
    ASSERT_FALSE(family.empty());
    const fs::path shipped = dir / "shipped.VLX";
    fs::copy_file(family / "Madad.VLX", shipped);
    ASSERT_TRUE(runSql(shipped, kBulk));
    std::set<std::string> kept = namesIn(family);
    kept.insert("Madad.VLX-journal");  // the live tables' own journal
    int killed = 0, program = 0;
    for (const int delay : {0, 10, 25, 50, 90, 150}) {
        SCOPED_TRACE("killed " + std::to_string(delay) + " ms into the install");
        if (!killedDuringItsWork({VARNEL_TABLES_TOOL, "install", shipped.string(), family.string()}, dir, family,
                                 std::chrono::milliseconds(delay)))
            continue;
        ++killed;
        const InFamily& next = kInFamily[program++ % std::size(kInFamily)];
        SCOPED_TRACE(std::string("the next start: ") + next.name);
        nextStart(family, next);
        for (const std::string& name : namesIn(family)) EXPECT_TRUE(kept.contains(name)) << name << " was left";
    }
    EXPECT_GE(killed, 3) << "too few runs were killed during the install";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// ---- a file written whole, killed before its rename ---------------------------

// Whether a name in a program folder is one of the files the programs keep
// there: a database, its journal or log, a database or journal set aside under
// a dated name, a carry's marker. Anything else that was not there before was
// left by a copy cut short.
bool keptInAProgramFolder(const std::string& name) {
    static const std::regex kept(
        R"(^[A-Za-z0-9]+(\.(VLX|vlx)(_[0-9]{8}_[0-9]{6}(_[0-9]+)?\.BAK)?(-journal|-wal|-shm)?|\.(don|DON))$)");
    return std::regex_match(name, kept);
}

// The folder as it was: every entry not in `names` removed.
void backTo(const fs::path& folder, const std::set<std::string>& names) {
    std::error_code ec;
    for (const std::string& name : namesIn(folder))
        if (!names.contains(name)) fs::remove_all(folder / name, ec);
}

// A program laying out its database from the template (Femtar10, Qubrin, and
// Yaldor its yearly databases of 2004 to 2017; Femtar10 also right after it
// set aside a journal left without its file) killed at several moments of the
// copy, and Yaldor's once the copy is whole and awaits the record of its
// carry before it takes the database's place: after the next start of another
// program of the family, nothing of the copy is left in the program's folder.
TEST(FamilyStart, WhatAKilledTemplateCopyLeftGoesAtTheNextStart) {
    const fs::path dir = testsupport::freshTempFolder("varnel-copy-");
    const fs::path family = laidOutFamily(dir);
    ASSERT_FALSE(family.empty());
    std::map<std::string, std::set<std::string>> laidOut;
    for (const char* folder : {"Varnel", "FemtarME", "Shevach"}) laidOut[folder] = namesIn(family / folder);
    // Templates large enough for their copy to take a while; Yaldor's of 2004
    // without the table that records a carry (the copy grows when it gets it,
    // once whole).
    ASSERT_TRUE(runSql(family / "Varnel/D2004SP1.VLX.ZRV", "DROP TABLE tblCarryForward;"));
    for (const char* tpl : {"FemtarME/Femtar10.VLX.ZRV", "Shevach/Shevach.vlx.zrv", "Varnel/D2004SP1.VLX.ZRV"})
        ASSERT_TRUE(runSql(family / tpl, kBulk)) << tpl;
    struct Door {
        const char* what;
        size_t program;  // in kInFamily
        std::string planted;  // put beside the missing database before each run
        const char* templateFile;
        bool wholeBeforeItsRename;  // killed there, by the first write that grows the copy
    };
    const Door doors[] = {
        {"Femtar10's template copy", 1, "", "Femtar10.VLX.ZRV", false},
        {"Femtar10's template copy after a set-aside", 1, "Femtar10.VLX-journal", "Femtar10.VLX.ZRV", false},
        {"Qubrin's template copy", 2, "", "Shevach.vlx.zrv", false},
        {"Yaldor's template copy", 4, "", "D2004SP1.VLX.ZRV", false},
        {"Yaldor's template copy, whole, before its rename", 4, "", "D2004SP1.VLX.ZRV", true},
    };
    size_t next = 0;
    for (const Door& door : doors) {
        SCOPED_TRACE(door.what);
        const InFamily& p = kInFamily[door.program];
        const fs::path folder = family / p.folder;
        const auto templateSize = fs::file_size(folder / door.templateFile);
        int caught = 0;
        for (const int delay : door.wholeBeforeItsRename ? std::vector<int>{20000} : std::vector<int>{0, 10, 40, 80}) {
            SCOPED_TRACE(door.wholeBeforeItsRename ? "killed once whole"
                                                   : "killed " + std::to_string(delay) + " ms into the copy");
            for (const auto& [name, names] : laidOut) backTo(family / name, names);
            // A journal whose header was never written, left without its file: set aside.
            if (!door.planted.empty()) put(folder / door.planted, std::string(1024, '\0'));
            // The clock runs from the file the copy writes (hidden beside the database).
            if (!killedDuringItsWork({(folder / p.executable).string()}, folder, folder,
                                     std::chrono::milliseconds(delay), door.wholeBeforeItsRename ? templateSize : 0,
                                     [](const std::string& name) { return name.starts_with("."); }))
                continue;
            for (const std::string& name : namesIn(folder)) {
                std::error_code ec;
                if (!laidOut[p.folder].contains(name) && !keptInAProgramFolder(name) &&
                    (!door.wholeBeforeItsRename || fs::file_size(folder / name, ec) >= templateSize)) {
                    ++caught;
                    break;
                }
            }
            // The next start, of another program (its own copy is not this one's).
            while (next % std::size(kInFamily) == door.program) ++next;
            const InFamily& start = kInFamily[next++ % std::size(kInFamily)];
            SCOPED_TRACE(std::string("the next start: ") + start.name);
            nextStart(family, start);
            for (const std::string& name : namesIn(folder))
                EXPECT_TRUE(laidOut[p.folder].contains(name) || keptInAProgramFolder(name)) << name << " was left";
            if (HasFailure()) break;
        }
        EXPECT_GE(caught, 1) << "no run was killed while its copy was under way";
        if (HasFailure()) break;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// ---- the folders the start sweeps --------------------------------------------

// A work file left in `folder` by a program that was killed: its path.
fs::path workFileLeftIn(const fs::path& folder) {
    fs::create_directories(folder);
    return testsupport::workFileLeftByEndedProgram(folder, "Shevach.VLX");
}

// The start sweeps work files out of the folders the family lays out only:
// the program's own, and where the family is laid out (the program's folder
// one of its program folders, under a folder that holds the shared tables)
// the family folder and its program folders. A file of the work files' shape
// beside the family folder, above it, in another folder of it or of a program
// folder stays; so does one beside or above the folder of a program started
// where nothing is laid out.
TEST(FamilyStart, TheSweepKeepsToTheFamilysFolders) {
    const fs::path dir = testsupport::freshTempFolder("varnel-sweep-");
    const fs::path family = laidOutFamily(dir);
    ASSERT_FALSE(family.empty());
    const fs::path home = dir / "home";
    struct Run {
        std::string what;
        fs::path executable, folder;
        std::vector<fs::path> swept, kept;
    };
    std::vector<Run> runs;
    for (const InFamily& p : kInFamily)
        runs.push_back({std::string(p.name) + " in the family folder", family / p.folder / p.executable,
                        family / p.folder,
                        {family, family / "Varnel", family / "FemtarME", family / "Shevach"},
                        {dir, dir / "other", family / "mine", family / "Varnel" / "old"}});
    runs.push_back({"Varnel19 two folders down in a home folder", fs::path(VARNEL_BUILD_DIR) / "annual/Varnel19",
                    home / "a" / "b", {home / "a" / "b"}, {home, home / "a", home / "a" / "c"}});
    runs.push_back({"Qubrin in a folder named as the family's, without the tables above it",
                    fs::path(VARNEL_BUILD_DIR) / "betterment/Qubrin", home / "x" / "Shevach", {home / "x" / "Shevach"},
                    {home / "x", home / "x" / "Varnel"}});
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        std::vector<fs::path> swept, kept;
        for (const fs::path& f : run.swept) swept.push_back(workFileLeftIn(f));
        for (const fs::path& f : run.kept) kept.push_back(workFileLeftIn(f));
        for (const fs::path& f : swept) ASSERT_TRUE(fs::exists(f));
        for (const fs::path& f : kept) ASSERT_TRUE(fs::exists(f));
        const fs::path temp = testsupport::freshTempFolder("varnel-tmp-");
        EXPECT_TRUE(startUntil(run.executable, run.folder, temp, [&] {
            for (const fs::path& f : swept)
                if (fs::exists(f)) return false;
            return true;
        })) << "a work file of the family's folders stayed";
        for (const fs::path& f : kept) EXPECT_TRUE(fs::exists(f)) << f << " went";
        std::error_code ec;
        for (const fs::path& f : kept) fs::remove(f, ec);
        fs::remove(run.folder / "started.mark", ec);
        fs::remove_all(temp, ec);
        if (HasFailure()) break;
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The sweep never follows a link into the folder it leads to: a link under
// the name of a program folder (the folder moved elsewhere, or beside the
// real one in another case) nor a link in the temporary folder, whether it
// leads to a folder or to a file, and whatever its name. What lies where
// they lead, in the work files' shape, stays; so does the link. The family's
// own folders are swept all the same.
TEST(FamilyStart, TheSweepFollowsNoLink) {
    const fs::path dir = testsupport::freshTempFolder("varnel-sweep-links-");
    const fs::path family = laidOutFamily(dir);
    ASSERT_FALSE(family.empty());
    std::vector<fs::path> kept, links;
    // Qubrin's and form 6111's folders moved elsewhere, a link under each name.
    for (const char* name : {"Shevach", "FemtarME"}) {
        const fs::path moved = dir / (std::string("moved-") + name);
        fs::rename(family / name, moved);
        fs::create_directory_symlink(moved, family / name);
        links.push_back(family / name);
        kept.push_back(workFileLeftIn(moved));
    }
    // A link named as the program folder in another case, beside it.
    fs::create_directory_symlink(dir / "other-varnel", family / "VARNEL");
    links.push_back(family / "VARNEL");
    kept.push_back(workFileLeftIn(dir / "other-varnel"));
    // In the temporary folder: a link to a folder, and a link in the work
    // files' shape to a work file elsewhere.
    const fs::path temp = testsupport::freshTempFolder("varnel-tmp-");
    fs::create_directory_symlink(dir / "linked-folder", temp / "linked-folder");
    links.push_back(temp / "linked-folder");
    kept.push_back(workFileLeftIn(dir / "linked-folder"));
    kept.push_back(workFileLeftIn(dir / "linked-file"));
    fs::create_symlink(kept.back(), temp / kept.back().filename());
    links.push_back(temp / kept.back().filename());
    const std::vector<fs::path> swept{workFileLeftIn(family), workFileLeftIn(family / "Varnel"),
                                      workFileLeftIn(temp)};
    for (const fs::path& f : kept) ASSERT_TRUE(fs::exists(f));
    EXPECT_TRUE(startUntil(family / "Varnel" / "Varnel19", family / "Varnel", temp, [&] {
        for (const fs::path& f : swept)
            if (fs::exists(f)) return false;
        return true;
    })) << "a work file of the family's folders stayed";
    for (const fs::path& f : kept) EXPECT_TRUE(fs::exists(f)) << f << " went";
    for (const fs::path& l : links) EXPECT_TRUE(fs::is_symlink(l)) << l << " went";
    std::error_code ec;
    fs::remove_all(temp, ec);
    fs::remove_all(dir, ec);
}

}  // namespace
