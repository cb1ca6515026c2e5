// links: plat_db
// The database layer under load: 10,000 rows written in one transaction, and
// the same rows read back through a record set, fields by name.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/db/db.h"

namespace {

namespace fs = std::filesystem;
using plat::Variant;
using plat::db::Database;
using plat::db::Transaction;

constexpr int kRows = 10000;

fs::path benchFile(const char* name) {
    return fs::temp_directory_path() / ("varnel_bench_" + std::to_string(::getpid()) + "_" + name + ".vlx");
}

Database freshDatabase(const fs::path& file) {
    fs::remove(file);
    Database db = Database::create(file);
    db.execute(
        "CREATE TABLE tblDetails (IDM TEXT PRIMARY KEY, Name TEXT, N150 LONG, N170 LONG, Rate DOUBLE, "
        "Born DATE, Married BOOLEAN)");
    return db;
}

void insertRows(Database& db) {
    Transaction tr(db);
    for (int i = 0; i < kRows; ++i) {
        db.execute("INSERT INTO tblDetails VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {std::to_string(100000000 + i), "ישראל ישראלי", int32_t(i * 7), int32_t(i % 1000), 0.35,
                    plat::Date(29000.0 + i % 5000), i % 2 == 0});
    }
    tr.commit();
}

void BM_Insert10000InOneTransaction(benchmark::State& state) {
    const fs::path file = benchFile("insert");
    for (auto _ : state) {
        state.PauseTiming();
        Database db = freshDatabase(file);
        state.ResumeTiming();
        insertRows(db);
    }
    fs::remove(file);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Insert10000InOneTransaction)->Unit(benchmark::kMillisecond);

void BM_Read10000ThroughRecordset(benchmark::State& state) {
    const fs::path file = benchFile("read");
    Database db = freshDatabase(file);
    insertRows(db);
    for (auto _ : state) {
        int64_t sum = 0;
        plat::db::Recordset rs = db.openRecordset("SELECT * FROM tblDetails ORDER BY IDM");
        for (; !rs.eof(); rs.moveNext()) {
            sum += rs.get("N150").toLong() + rs.get("n170").toLong();
            benchmark::DoNotOptimize(rs.get("Name"));
            benchmark::DoNotOptimize(rs.get("Born"));
        }
        benchmark::DoNotOptimize(sum);
    }
    db.close();
    fs::remove(file);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Read10000ThroughRecordset)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
