// links: annual_program annual_years
// Saving and opening one return, and the list of returns as the list screen
// shows it, in a yearly database that holds 10,000 returns written through the
// program's own save path. The save is reported beside SQLite's own durable
// delete and insert of the same two rows on the same file; both wait for the
// disk, so compare them run in turns under the same load:
//   bench_yearly_db --benchmark_filter='Save|Sqlite' --benchmark_repetitions=10
//                   --benchmark_enable_random_interleaving=true   (one command line)
//
// The template D2019.VLX.ZRV is taken from $VARNEL_TEST_DATA, else from the
// build's family folder beside this program's folder.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/pages/YearlyDb.h"
#include "taxreturn/ui/frmVarnelList.h"
#include "platform/sys/messages.h"
#include "platform/ui/record_grid.h"

namespace fs = std::filesystem;

namespace {

constexpr int kReturns = 10000;
const char* const kSavedId = "100005000";

fs::path templateFile() {
    if (const char* d = std::getenv("VARNEL_TEST_DATA")) return fs::path(d) / "D2019.VLX.ZRV";
    const fs::path self = fs::read_symlink("/proc/self/exe");
    return self.parent_path().parent_path() / "family" / "D2019.VLX.ZRV";
}

fs::path benchFolder() { return fs::temp_directory_path() / ("bench_yearly_" + std::to_string(::getpid())); }

// A copy of the template filled with 10,000 returns, made once per run: each
// return's rows are written by the pages as a save writes them (all in one
// transaction, so that the filling does not take 10,000 disk flushes).
const fs::path& fullDatabase() {
    static const fs::path file = [] {
        const fs::path dir = benchFolder();
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path f = dir / "D2019.VLX";
        fs::copy_file(templateFile(), f);
        annual::NishumInput n{2019};
        n.setDBName(f);
        n.OpenNishum(annual::yearlydb::kTemplateId);
        auto db = plat::db::Database::open(f);
        plat::db::Transaction t(db);
        const auto details = std::make_shared<annual::yearlydb::TableColumns>(db, "tblDetails");
        const auto details1 = std::make_shared<annual::yearlydb::TableColumns>(db, "tblDetails1");
        for (int i = 0; i < kReturns; ++i) {
            const std::string id = std::to_string(100000000 + i);
            n.Pratim().IDM = id;
            n.Pratim().LastNameM = "משפחה " + std::to_string(i % 977);
            n.Pratim().FirstNameM = "שם " + std::to_string(i);
            n.Yegia().N150 = i;
            n.Yegia().N170 = 7;
            annual::yearlydb::NewRow rd(db, details);
            annual::yearlydb::NewRow rd1(db, details1);
            rd1.set("IDM", plat::Variant(id));
            for (int p = 1; p <= 9; ++p) n.Page(p).Var2DB(rd, rd1);
            rd.insert();
            rd1.insert();
        }
        t.commit();
        std::atexit([] { fs::remove_all(benchFolder()); });
        return f;
    }();
    return file;
}

void BM_SaveReturn(benchmark::State& state) {
    plat::sys::ScopedRecorder messages;
    annual::NishumInput n{2019};
    n.setDBName(fullDatabase());
    n.OpenNishum(kSavedId);
    for (auto _ : state) {
        n.Yegia().N150 += 1;
        if (!n.SaveNishum()) state.SkipWithError("save failed");
        messages->clear();
    }
}
BENCHMARK(BM_SaveReturn)->Unit(benchmark::kMillisecond);

// SQLite alone: the return's two rows deleted and inserted again in one
// durable transaction, through statements prepared once on an open connection.
void BM_SqliteDurableDeleteAndInsert(benchmark::State& state) {
    sqlite3* db = nullptr;
    if (sqlite3_open(fullDatabase().c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    sqlite3_busy_timeout(db, 5000);
    struct Table {
        const char* name;
        std::vector<sqlite3_value*> row;
        sqlite3_stmt* del = nullptr;
        sqlite3_stmt* ins = nullptr;
    } tables[] = {{"tblDetails", {}}, {"tblDetails1", {}}};
    for (auto& t : tables) {
        sqlite3_stmt* sel = nullptr;
        sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + t.name + " WHERE IDM = ?").c_str(), -1, &sel, nullptr);
        sqlite3_bind_text(sel, 1, kSavedId, -1, SQLITE_STATIC);
        std::string marks;
        if (sqlite3_step(sel) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(sel); ++c) {
                t.row.push_back(sqlite3_value_dup(sqlite3_column_value(sel, c)));
                marks += c ? ",?" : "?";
            }
        }
        sqlite3_finalize(sel);
        sqlite3_prepare_v2(db, (std::string("DELETE FROM ") + t.name + " WHERE IDM = ?").c_str(), -1, &t.del, nullptr);
        sqlite3_prepare_v2(db, (std::string("INSERT INTO ") + t.name + " VALUES (" + marks + ")").c_str(), -1, &t.ins,
                           nullptr);
    }
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (auto& t : tables) {
            sqlite3_bind_text(t.del, 1, kSavedId, -1, SQLITE_STATIC);
            sqlite3_step(t.del);
            sqlite3_reset(t.del);
        }
        for (auto& t : tables) {
            for (size_t c = 0; c < t.row.size(); ++c) sqlite3_bind_value(t.ins, static_cast<int>(c + 1), t.row[c]);
            if (sqlite3_step(t.ins) != SQLITE_DONE) state.SkipWithError("insert failed");
            sqlite3_reset(t.ins);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
    }
    for (auto& t : tables) {
        for (auto* v : t.row) sqlite3_value_free(v);
        sqlite3_finalize(t.del);
        sqlite3_finalize(t.ins);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteDurableDeleteAndInsert)->Unit(benchmark::kMillisecond);

void BM_OpenReturn(benchmark::State& state) {
    annual::NishumInput n{2019};
    n.setDBName(fullDatabase());
    for (auto _ : state) {
        n.OpenNishum("100007777");
        benchmark::DoNotOptimize(n.Yegia().N150);
    }
}
BENCHMARK(BM_OpenReturn)->Unit(benchmark::kMillisecond);

// The list screen's query read into its model, by name (1) or by identity number (0).
void BM_ListQueryAndModel(benchmark::State& state) {
    auto db = annual::yearlydb::Open(fullDatabase());
    plat::ui::RecordModel model(db, {{"dID", QStringLiteral("ת.ז"), ""}, {"dName", QStringLiteral("שם"), ""}});
    const char* sql = state.range(0) ? "SELECT dID, dName FROM tblNames ORDER BY dName"
                                     : "SELECT dID, dName FROM tblNames ORDER BY dID";
    for (auto _ : state) {
        model.setQuery(sql);
        if (model.rowCount() != kReturns) state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_ListQueryAndModel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The list screen as the user opens it: built, read and painted.
void BM_ListScreenShownAndPainted(benchmark::State& state) {
    annual::NishumInput n{2019};
    n.setDBName(fullDatabase());
    for (auto _ : state) {
        annual::frmVarnelList screen(n, 2019, {});
        screen.show();
        benchmark::DoNotOptimize(screen.grab());
        if (screen.model()->rowCount() != kReturns) state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_ListScreenShownAndPainted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
