// links: annual_calc annual_results annual_pages annual_years lib_shared
// One computation of a full two-spouse return whose mode is chosen by
// computing it both jointly and separately, and one that takes three passes
// (joint, separate on property income, joint again); both on the shipped
// tables database as the program reads it.
#include <benchmark/benchmark.h>

#include "annual/calc/mdlCalc.h"
#include "bench/couple_return.h"

namespace {

using namespace annual;

struct Couple {
    Pratim pratim;
    Yegia yegia;
    Rechush rechush;
    Pturot pturot;
    Nikuim nikuim;
    Nekudot nekudot;
    Zikuim zikuim;
    Tashlumim tashlumim;
    Klaliim klaliim;
    ConstVarnel k{yearValues2019()};
    NishumOutput out;
    benchreturn::ShippedIndex index;
    mdlCalc calc{CalcContext{
        InputPages{pratim, yegia, rechush, pturot, nikuim, nekudot, zikuim, tashlumim, klaliim}, k,
        out, index, [] { return plat::DateSerial(2020, 6, 15); }, {}}};

    Couple() {
        pratim.isNasuy = true;
        pratim.BirthDateM = plat::DateSerial(1965, 5, 10);
        pratim.BirthDateF = plat::DateSerial(1968, 3, 2);
        auto& y = yegia;
        y.N150 = 150000; y.N250 = 3000; y.N158 = 60000; y.N068 = 8000; y.N258 = 2000;
        y.N170 = 12000; y.N172 = 30000; y.N069 = 1000; y.N272 = 500;
        y.N059 = 6000; y.N159 = 1000; y.N201 = 12000; y.N205 = 900; y.N301 = 2400; y.N305 = 700;
        y.TTLM = y.N150 + y.N250 + y.N158 + y.N068 + y.N258;
        y.TTLF = y.N170 + y.N172 + y.N069 + y.N272;
        auto& r = rechush;
        r.N061 = 500; r.N060 = 700; r.N213 = 1900; r.N214 = 1300; r.N211 = 1500; r.N212 = 1700;
        r.N311 = 2300; r.N313 = 2700; r.AcheretRate = 33; r.AcheretM = 3000; r.AcheretF = 2000;
        r.N217 = 4000; r.N317 = 3500; r.N222 = 12000; r.N241 = 5000; r.N341 = 4000;
        pturot.Reali = 3000; pturot.Infla = 1000; pturot.N256Revach = 800;
        auto& n = nikuim;
        n.N136 = 9000; n.N218 = 50000; n.N135 = 15000; n.N030 = 20000; n.N005 = 5000;
        n.N118 = 3000; n.N137 = 2500; n.N180 = 9000; n.N089 = 6000; n.N112 = 3000; n.N206 = 500;
        n.N244 = 50000; n.N245 = 30000; n.N248 = 7000; n.N249 = 12000;
        auto& p = nekudot;
        p.N020 = true; p.N021 = true; p.N260_1 = 1; p.N260_5 = 2; p.N260_TTL = 3; p.N023 = 1;
        p.OleDateF = plat::DateSerial(2018, 3, 15); p.N224 = plat::DateSerial(2018, 11, 10);
        p.N024 = 30; p.N181 = 1;
        auto& z = zikuim;
        z.N036 = 6000; z.N045 = 4000; z.N132 = 30000; z.N037 = 2000; z.N143 = 500;
        z.N081 = 3000; z.N086 = 2500; z.N237 = 1500; z.N268 = 1000; z.N140 = 1200;
        z.N093 = 1; z.N093Month = 12; z.N093Rate = 10;
        auto& t = tashlumim;
        t.N042M = 20000; t.N042F = 3000; t.MikdamotM = 12000;
        t.TTLM = 32000; t.TTLF = 3000; t.TTL = 35000;
    }
};

void BM_CalcVarnelChoosingTheMode(benchmark::State& state) {
    Couple c;
    for (auto _ : state) {
        c.calc.CalcVarnel();
        benchmark::DoNotOptimize(c.out.Main().MasLetashlumTTL);
    }
    state.counters["mode"] = c.calc.state().CalcMode;
}
BENCHMARK(BM_CalcVarnelChoosingTheMode);

// Dependent incomes with a little rent of the wife: joint, then separate on
// property income, and joint again as the cheaper.
void BM_CalcVarnelThreePasses(benchmark::State& state) {
    benchreturn::CoupleReturn c;
    auto& y = c.in.Yegia();
    c.in.Klaliim().isTlutYes = true;
    y.N150 = 100000;
    y.N172 = 30000;
    y.N201 = 0;
    y.N301 = 10000;
    y.TTLM = y.N150;
    y.TTLF = y.N172;
    c.in.Rechush().N217 = 0;
    for (auto _ : state) {
        c.calc.CalcVarnel();
        benchmark::DoNotOptimize(c.out.Main().MasLetashlumTTL);
    }
    const auto& s = c.calc.state();
    if (!(s.CalcMode == 4 && s.TaxDueFirst < s.TaxDueSecond)) state.SkipWithError("not three passes");
    state.counters["mode"] = s.CalcMode;
}
BENCHMARK(BM_CalcVarnelThreePasses);

}  // namespace

BENCHMARK_MAIN();
