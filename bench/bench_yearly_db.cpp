// links: annual_pages
// Saving and opening one return, and reading the list of returns, in a yearly
// database that holds 10,000 returns.
//
// The template D2019.VLX.ZRV is taken from $VARNEL_TEST_DATA, else from the
// build's family folder beside this program's folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/pages/YearlyDb.h"
#include "platform/sys/messages.h"

namespace fs = std::filesystem;

namespace {

constexpr int kReturns = 10000;

fs::path templateFile() {
    if (const char* d = std::getenv("VARNEL_TEST_DATA")) return fs::path(d) / "D2019.VLX.ZRV";
    const fs::path self = fs::read_symlink("/proc/self/exe");
    return self.parent_path().parent_path() / "family" / "D2019.VLX.ZRV";
}

// A copy of the template filled with 10,000 returns, made once per run.
const fs::path& fullDatabase() {
    static const fs::path file = [] {
        const fs::path dir = fs::temp_directory_path() / ("bench_yearly_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path f = dir / "D2019.VLX";
        fs::copy_file(templateFile(), f);
        auto db = plat::db::Database::open(f);
        plat::db::Transaction t(db);
        for (int i = 0; i < kReturns; ++i) {
            const std::string id = std::to_string(100000000 + i);
            db.execute("INSERT INTO tblDetails (IDM, LastNameM, FirstNameM, N150, N170) VALUES (?, ?, ?, ?, ?)",
                       {plat::Variant(id), plat::Variant("משפחה " + std::to_string(i % 977)),
                        plat::Variant("שם " + std::to_string(i)), plat::Variant(int32_t{i}), plat::Variant(int32_t{7})});
            db.execute("INSERT INTO tblDetails1 (IDM, N067) VALUES (?, ?)", {plat::Variant(id), plat::Variant(int32_t{i})});
        }
        t.commit();
        std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("bench_yearly_" + std::to_string(::getpid()))); });
        return f;
    }();
    return file;
}

void BM_SaveReturn(benchmark::State& state) {
    plat::sys::ScopedRecorder messages;
    annual::NishumInput n{2019};
    n.setDBName(fullDatabase());
    n.OpenNishum("100005000");
    for (auto _ : state) {
        n.Yegia().N150 += 1;
        if (!n.SaveNishum()) state.SkipWithError("save failed");
        messages->clear();
    }
}
BENCHMARK(BM_SaveReturn)->Unit(benchmark::kMillisecond);

void BM_OpenReturn(benchmark::State& state) {
    annual::NishumInput n{2019};
    n.setDBName(fullDatabase());
    for (auto _ : state) {
        n.OpenNishum("100007777");
        benchmark::DoNotOptimize(n.Yegia().N150);
    }
}
BENCHMARK(BM_OpenReturn)->Unit(benchmark::kMillisecond);

void BM_ListReturns(benchmark::State& state) {
    const fs::path& f = fullDatabase();
    for (auto _ : state) {
        auto list = annual::yearlydb::List(f, state.range(0) != 0);
        benchmark::DoNotOptimize(list.data());
        if (list.size() != kReturns) state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_ListReturns)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
