// links: multiyear_calc multiyear_frame multiyear_results lib_shared
// The computation of a 1999-2003 return: one CalcVarnel of a couple of 2003
// whose incomes send it through the chooser (a joint and a separate pass, and
// the joint again when cheaper), and the what-if search for the business income
// that gives a wanted balance, on the shipped tables database.
#include <benchmark/benchmark.h>

#include "bench/couple_return.h"
#include "multiyear/calc/mdlCalc.h"

namespace {

struct ShippedIndex : taxreturn::MadadTableIndex {
    ShippedIndex() { lib::mdlMadad::SetSharedFolder(benchreturn::familyFolder()); }
};

// The year's constants are chosen before the pages are made (they read the year).
struct Year2003 {
    Year2003() { multiyear::setConstants(multiyear::makeConstants(2003)); }
};

struct Couple2003 : Year2003 {
    multiyear::NishumInput in;
    multiyear::NishumOutput out;
    ShippedIndex index;
    multiyear::mdlCalc calc{multiyear::CalcContext{multiyear::InputPages::of(in), *multiyear::gIConst, out, index,
                                                   [] { return plat::DateSerial(2004, 6, 30); }, {}}};

    void fill() {
        in.Pratim().isNasuy = true;
        in.Nekudot().N020 = true;
        in.Nekudot().N027 = 2;
        auto& y = in.Yegia();
        y.N150 = 180000;
        y.N172 = 40000;
        y.TTLM = y.N150;
        y.TTLF = y.N172;
        in.Rechush().N201 = 24000;
        in.Rechush().N217 = 12000;
        in.Nikuim().N035 = 9000;
        in.Nikuim().N030 = 9000;
        in.Zikuim().N036 = 3000;
        in.Zikuim().N037 = 2500;
        in.Tashlumim().MikdamotM = 25000;
        in.Tashlumim().N042F = 9000;
        in.Tashlumim().TTLM = 25000;
        in.Tashlumim().TTLF = 9000;
        in.Tashlumim().TTL = 34000;
    }
};

void BM_CalcVarnelCouple2003(benchmark::State& state) {
    Couple2003 r;
    r.fill();
    for (auto _ : state) {
        r.calc.CalcVarnel();
        benchmark::DoNotOptimize(r.out.Main().MasLetashlumTTL);
    }
}
BENCHMARK(BM_CalcVarnelCouple2003)->Unit(benchmark::kMicrosecond);

void BM_SearchIncomeForWantedBalance2003(benchmark::State& state) {
    Couple2003 r;
    r.fill();
    for (auto _ : state) {
        r.calc.SimSum = 15000;
        r.calc.SimMasMagia();
        benchmark::DoNotOptimize(r.calc.SimSum);
    }
    if (r.calc.SimResult != multiyear::mdlCalc::SimOutcome::Found) state.SkipWithError("no answer");
}
BENCHMARK(BM_SearchIncomeForWantedBalance2003)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
