// links: multiyear_yeardb plat_db plat_sys plat_value
// The first start of the multi-year edition in a folder that holds every
// template and a 2004 database of 10,000 returns: every yearly database made,
// the taxpayers carried from 2004 to 2019, the upgrades of 2005 to 2009.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "multiyear/yeardb/YearDatabases.h"
#include "platform/db/db.h"
#include "platform/sys/files.h"

namespace fs = std::filesystem;

static fs::path shipped() {
    const char* env = std::getenv("VARNEL_TEST_DATA");
    if (env && *env) return env;
    // The build's family folder beside this program's folder.
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "family";
}

static void BM_FirstStart10000Returns(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "bench_yeardb";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (int y = 2004; y <= 2019; ++y) {
            const std::string n = y == 2004 ? "D2004SP1.VLX.ZRV" : "D" + std::to_string(y) + ".VLX.ZRV";
            fs::copy_file(shipped() / n, dir / n);
        }
        plat::sys::copyFile(dir / "D2004SP1.VLX.ZRV", dir / "D2004SP1.VLX");
        {
            auto d = plat::db::Database::open(dir / "D2004SP1.VLX");
            plat::db::Transaction t(d);
            for (int i = 0; i < 10000; ++i)
                d.execute("INSERT INTO tblDetails (IDM, LastNameM, FirstNameM, Address) VALUES (?, ?, ?, ?)",
                          {std::to_string(100000000 + i), "כהן", "דוד", "רחוב הרצל 1 תל אביב"});
            t.commit();
        }
        state.ResumeTiming();
        auto r = multiyear::prepareYearDatabases(dir);
        if (!r.problems.empty()) state.SkipWithError(r.problems.front().c_str());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_FirstStart10000Returns)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
