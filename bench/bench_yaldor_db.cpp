// links: multiyear_frame
// Opening and saving one return of the multi-year edition (tax year 2003) in
// its one-row database holding 10,000 returns written through the program's
// own save path. The template D2003.VLX.ZRV is taken from $VARNEL_TEST_DATA,
// else from the build's family folder beside this program's folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "multiyear/frame/NishumInput.h"
#include "multiyear/frame/YearConstants.h"
#include "platform/sys/messages.h"

namespace fs = std::filesystem;

namespace {

constexpr int kReturns = 10000;
const char* const kSavedId = "200005000";

fs::path templateFile() {
    if (const char* d = std::getenv("VARNEL_TEST_DATA")) return fs::path(d) / "D2003.VLX.ZRV";
    const fs::path self = fs::read_symlink("/proc/self/exe");
    return self.parent_path().parent_path() / "family" / "D2003.VLX.ZRV";
}

// A copy of the template filled with 10,000 returns, each written by the pages
// as a save writes it (in one transaction, so that filling takes one flush).
const fs::path& fullDatabase() {
    static const fs::path file = [] {
        multiyear::programSettings();
        multiyear::setConstants(multiyear::makeConstants(2003));
        const fs::path dir = fs::temp_directory_path() / ("bench_yaldor_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path f = dir / "D2003.VLX";
        fs::copy_file(templateFile(), f);
        std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("bench_yaldor_" + std::to_string(::getpid()))); });
        multiyear::gDBName = f.string();
        multiyear::NishumInput n;
        n.OpenNishum("NewInit");
        auto db = plat::db::Database::open(f);
        plat::db::Transaction t(db);
        const auto details = std::make_shared<taxreturn::yearlydb::TableColumns>(db, "tblDetails");
        lib::MapRow none;
        for (int i = 0; i < kReturns; ++i) {
            n.Pratim().IDM = std::to_string(200000000 + i);
            n.Pratim().LastNameM = "נישום " + std::to_string(i);
            n.Yegia().N150 = 1000 + i;
            taxreturn::yearlydb::NewRow rd(db, details);
            rd.set("IDM", plat::Variant(n.Pratim().IDM));
            for (int p = 1; p <= 9; ++p) n.Page(p).Var2DB(rd, none);
            rd.insert();
        }
        t.commit();
        return f;
    }();
    return file;
}

void OpenReturn(benchmark::State& state) {
    plat::sys::ScopedRecorder messages;
    fullDatabase();
    multiyear::NishumInput n;
    for (auto _ : state) {
        n.OpenNishum(kSavedId);
        benchmark::DoNotOptimize(n.Yegia().N150);
    }
}
BENCHMARK(OpenReturn)->Unit(benchmark::kMillisecond);

void SaveReturn(benchmark::State& state) {
    plat::sys::ScopedRecorder messages;
    fullDatabase();
    multiyear::NishumInput n;
    n.OpenNishum(kSavedId);
    for (auto _ : state) {
        ++n.Yegia().N150;
        if (!n.SaveNishum()) state.SkipWithError("the save failed");
    }
}
BENCHMARK(SaveReturn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
