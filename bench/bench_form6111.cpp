// links: form6111_core plat_ui
// The form-6111 program's heavy paths: the totals pass over the ten pages after
// one box is left, saving and opening a report with all 265 boxes filled among
// 10,000 stored reports, and reading the list of those reports.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "form6111/core/Program.h"
#include "form6111/core/Report.h"
#include "form6111/core/cDB.h"
#include "platform/db/db.h"
#include "platform/sys/messages.h"
#include "platform/ui/record_grid.h"

namespace fs = std::filesystem;
using namespace form6111;

namespace {

constexpr int kReports = 10000;

// Builds the shared database once per process, because the static is set on the first call, so
// both database benchmarks reuse the same 10,000 reports. The folder name holds the process id so
// separate runs don't share it. Leftovers are removed first.
fs::path benchFolder() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("bench_form6111_" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        auto db = plat::db::Database::create(d / "Femtar10.VLX");
        db.executeScript(R"(
CREATE TABLE tblDetails (Shem TEXT, Teur TEXT, TZ TEXT, Tik TEXT, TikMaam TEXT, TikNik TEXT, KtovetEsek TEXT,
  KtovetChesh TEXT, AnafKalkali TEXT, SugEsek SMALLINT DEFAULT 0, ShitatDiv SMALLINT DEFAULT 0,
  ShitatChesh SMALLINT DEFAULT 0, HanChesh SMALLINT DEFAULT 0, Software SMALLINT DEFAULT 0,
  SoftwareCertificateNumber TEXT, Shutaf SMALLINT DEFAULT 0, IFRS SMALLINT DEFAULT 0, IFRSYear TEXT, IFRSOption TEXT,
  RevachHefsed BOOLEAN DEFAULT 0, Hataama BOOLEAN DEFAULT 0, Maazan BOOLEAN DEFAULT 0, ShemMesayea TEXT,
  MiktzoaMesayea TEXT, MsOsekMesayea TEXT);
CREATE TABLE tblFields (Tik TEXT, TZ TEXT, ID TEXT, Value DOUBLE);
CREATE INDEX tblDetailsKey ON tblDetails (Tik, TZ);
CREATE INDEX tblFieldsKey ON tblFields (Tik, TZ);)");
        // Collects every box code of every page into a VALUES list such as ('a'),('b'), where only
        // the first entry has no leading comma.
        std::string codes;
        for (int n = 1; n <= kPageCount; ++n)
            for (const auto& g : page(n).groups)
                for (const auto& b : g.boxes) codes += (codes.empty() ? "('" : ",('") + b.code + "')";
        // Both bulk inserts run inside one transaction, so the filling commits once.
        db.beginTransaction();
        // The recursive CTE yields i = 1..kReports. Tik and TZ are i zero-padded to nine digits,
        // so i = 5000 becomes "000005000", the key the save-and-load benchmark uses.
        db.executeScript("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < " +
                         std::to_string(kReports) +
                         ") INSERT INTO tblDetails (Shem, TZ, Tik) SELECT 'נישום ' || (i * 7919 % 10007), "
                         "printf('%09d', i), printf('%09d', i) FROM r;");
        // Cross-joins the numbers with the codes, so each report gets one tblFields row per box
        // code, holding Value = i.
        db.executeScript("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < " +
                         std::to_string(kReports) + "), c(code) AS (VALUES " + codes +
                         ") INSERT INTO tblFields SELECT printf('%09d', i), printf('%09d', i), code, i FROM r, c;");
        db.commit();
        return d;
    }();
    return dir;
}

// Puts "1,000" in every box of every page, then runs CalcSubTTLS page by page, so the totals exist
// before any timing starts.
void fillAll(Report& r) {
    for (int n = 1; n <= kPageCount; ++n) {
        auto& s = r.page(n);
        for (auto& g : s.boxes)
            for (auto& b : g) b = "1,000";
    }
    for (int n = 1; n <= kPageCount; ++n) r.CalcSubTTLS(n);
}

void BM_TotalsPassAfterOneBox(benchmark::State& state) {
    cTTLS ttls;
    Report r(ttls);
    fillAll(r);
    // The box is looked up once, outside the loop. Each pass writes "1001" when i is odd and
    // "1000" when even, so every leaveAmount sees a changed value.
    const BoxRef box = *r.find("2005");
    int i = 0;
    for (auto _ : state) {
        r.box(box) = std::to_string(1000 + (++i % 2));
        benchmark::DoNotOptimize(r.leaveAmount(box));
    }
}
BENCHMARK(BM_TotalsPassAfterOneBox);

void BM_SaveAndLoadFullReport(benchmark::State& state) {
    plat::sys::ScopedRecorder quiet;
    cDB db(benchFolder());
    cTTLS ttls;
    Report r(ttls);
    Program p(r, db);
    // After clearing, the report takes the same TZ and Tik as seeded report 5000.
    p.ClearFields();
    r.setText("txtTZ", "000005000");
    r.setText("txtTik", "000005000");
    fillAll(r);
    for (auto _ : state) {
        // A failed save or open marks the run as errored, but the loop keeps going.
        if (p.SaveNishom() != SaveOutcome::Saved) state.SkipWithError("save failed");
        if (!p.Open("000005000", "000005000")) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_SaveAndLoadFullReport)->Unit(benchmark::kMillisecond);

void BM_ListOf10000(benchmark::State& state) {
    cDB db(benchFolder());
    auto conn = db.open(true);
    plat::ui::RecordModel model(conn, {{"TZ", "ת.ז.", {}, true}, {"Tik", "מס' תיק", {}, true}, {"Shem", "שם", {}, true}});
    for (auto _ : state) {
        // Sets the query again on each pass, so rowCount comes from a fresh read sorted by Shem.
        model.setQuery("SELECT Shem, Tik, TZ FROM tblDetails ORDER BY Shem");
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_ListOf10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
