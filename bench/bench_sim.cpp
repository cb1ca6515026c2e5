// links: annual_calc lib_shared
// A what-if search for the business income that gives a wanted balance: up to
// a hundred computations of a whole return, then the typed return again.
#include <benchmark/benchmark.h>

#include "bench/couple_return.h"

namespace {

void BM_SearchIncomeForWantedBalance(benchmark::State& state) {
    benchreturn::CoupleReturn r;
    annual::mdlCalc& calc = r.calc;
    for (auto _ : state) {
        calc.SimSum = 15000;
        calc.SimMasMagia();
        benchmark::DoNotOptimize(calc.SimSum);
    }
    if (calc.SimResult != annual::mdlCalc::SimOutcome::Found) state.SkipWithError("no answer");
}
BENCHMARK(BM_SearchIncomeForWantedBalance)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
