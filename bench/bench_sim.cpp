// links: annual_calc
// A what-if search for the business income that gives a wanted balance: up to
// a hundred computations of a whole return, then the typed return again.
#include <benchmark/benchmark.h>

#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"

namespace {

class FlatIndex : public annual::IndexSource {
public:
    double GetMadad(plat::Date) override { return 100; }
};

void BM_SearchIncomeForWantedBalance(benchmark::State& state) {
    annual::NishumInput in(2019);
    annual::NishumOutput out;
    annual::ConstVarnel k(annual::yearValues2019());
    FlatIndex index;
    annual::mdlCalc calc(annual::CalcContext{annual::InputPages::of(in), k, out, index,
                                             [] { return plat::DateSerial(2020, 6, 30); }, {}});
    // A married couple, both working, with deductions, credits and payments.
    auto& y = in.Yegia();
    in.Pratim().isNasuy = true;
    in.Nekudot().N020 = true;
    in.Nekudot().N260_5 = 2;
    in.Nekudot().MakeTotal();
    y.N150 = 180000;
    y.N172 = 95000;
    y.N201 = 24000;
    y.TTLM = y.N150;
    y.TTLF = y.N172;
    in.Rechush().N217 = 12000;
    in.Nikuim().N135 = 15000;
    in.Nikuim().N030 = 9000;
    in.Zikuim().N036 = 3000;
    in.Zikuim().N037 = 2500;
    in.Tashlumim().MikdamotM = 25000;
    in.Tashlumim().N042F = 9000;
    in.Tashlumim().TTLM = 25000;
    in.Tashlumim().TTLF = 9000;
    in.Tashlumim().TTL = 34000;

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
