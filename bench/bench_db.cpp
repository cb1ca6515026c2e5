// links: plat_db
// The database layer under load: 10,000 rows written in one transaction, and
// the same rows read back through a record set, fields by name; the open of a
// large file beside which a save cut short left its journal, against the same
// open without one.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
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

// A large file (its size in MiB) and, when `withJournal`, the journal a save
// of a third of its pages left when it was killed before its commit; kept as
// they are, to be put back before each open. The file is made by the family's
// saves: it carries an identity, as the journal's copy of its first page does.
struct LargeFile {
    fs::path file, keptFile, keptJournal;
    LargeFile(int mib, bool withJournal) : file(benchFile(withJournal ? "journal" : "plain")) {
        keptFile = file.string() + ".kept";
        keptJournal = file.string() + ".kept-journal";
        fs::remove(file);
        {
            Database db = Database::create(file);
            Transaction tr(db);
            db.execute("CREATE TABLE big (x BLOB)");
            db.execute("INSERT INTO big SELECT randomblob(1000) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                       "SELECT i + 1 FROM n WHERE i < ?) SELECT i FROM n)",
                       {int32_t(mib) * 1024});
            tr.commit();
        }
        if (withJournal) {
            const pid_t child = ::fork();
            if (child == 0) {
                try {
                    Database db = Database::open(file);
                    db.beginTransaction();
                    db.execute("UPDATE big SET x = randomblob(1000) WHERE rowid % 3 = 0");
                    ::_exit(0);  // killed before the commit
                } catch (...) {
                }
                ::_exit(1);
            }
            ::waitpid(child, nullptr, 0);
            fs::copy_file(file.string() + "-journal", keptJournal, fs::copy_options::overwrite_existing);
        }
        fs::copy_file(file, keptFile, fs::copy_options::overwrite_existing);
    }
    ~LargeFile() {
        for (const fs::path& p : {file, keptFile, keptJournal, fs::path(file.string() + "-journal")}) fs::remove(p);
    }
    void putBack() const {
        fs::copy_file(keptFile, file, fs::copy_options::overwrite_existing);
        if (!keptJournal.empty() && fs::exists(keptJournal))
            fs::copy_file(keptJournal, file.string() + "-journal", fs::copy_options::overwrite_existing);
    }
};

// A start on a large file: the open (which rolls back a journal left beside
// it) and the first read.
void startOn(benchmark::State& state, bool withJournal) {
    const LargeFile large(static_cast<int>(state.range(0)), withJournal);
    for (auto _ : state) {
        state.PauseTiming();
        large.putBack();
        state.ResumeTiming();
        Database db = Database::open(large.file);
        benchmark::DoNotOptimize(db.scalar("SELECT length(x) FROM big WHERE rowid = 1"));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024 * 1024);
}

void BM_StartOnALargeFileWithItsOwnJournal(benchmark::State& state) { startOn(state, true); }
void BM_StartOnALargeFileWithoutAJournal(benchmark::State& state) { startOn(state, false); }
BENCHMARK(BM_StartOnALargeFileWithItsOwnJournal)->Arg(256)->Arg(1024)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartOnALargeFileWithoutAJournal)->Arg(256)->Arg(1024)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
