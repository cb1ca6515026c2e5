// links: betterment_calc lib_shared
// One betterment-tax computation of a three-purchase deal (an individual born
// in 1940, the first purchase on 01/01/1995, sold on 01/06/2007 with a spread
// over the years before the sale, section-39 deductions and depreciation), and
// one full grossing-up search of its sale value; both over the shipped tables
// database as the program reads it.
//
// The tables database "Madad.VLX" is taken from $VARNEL_TEST_DATA, else from
// the build's family folder beside the benchmark's folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "betterment/calc/ShevOutput.h"
#include "lib/mdlMadad.h"
#include "platform/sys/messages.h"

namespace {

using namespace betterment;
using plat::DateSerial;

std::filesystem::path familyFolder() {
    if (const char* d = std::getenv("VARNEL_TEST_DATA"); d && *d) return d;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "family";
}

struct ThreePurchases {
    IS2Data s2;
    IS3Data s3;
    IS4Data s4;
    ShevOutput out;

    ThreePurchases() {
        lib::mdlMadad::SetSharedFolder(familyFolder());
        s2.S2_S_SINGLE = true;
        s2.S2_S_OLD = 1940;  // the tables hold an older seller's rates for every spread year
        s2.S2_S_DATE = DateSerial(2007, 6, 1);
        s2.S2_S_SUM = 2400000;
        s2.S2_S_TTL = 2400000;
        s2.S2_S_RATE = 100;
        s2.S2_B1_DATE = DateSerial(1995, 1, 1), s2.S2_B1_SUM = 300000, s2.S2_B1_RATE = 50;
        s2.S2_B2_DATE = DateSerial(1998, 3, 15), s2.S2_B2_SUM = 250000, s2.S2_B2_RATE = 30;
        s2.S2_B3_DATE = DateSerial(2002, 9, 1), s2.S2_B3_SUM = 200000, s2.S2_B3_RATE = 20;
        s2.S2_B_SUM = 750000;
        s2.S2_PRISA = true;
        s2.S2_PRISA_SUM = 120000, s2.S2_PRISA_SUM_2 = 110000, s2.S2_PRISA_SUM_3 = 100000;
        s3.S3_BLDG_S_DATE = DateSerial(1996, 1, 1);
        s3.S3_BLDG_F_DATE = DateSerial(1997, 6, 1);
        s3.S3_BLDG_SUM = 150000;
        for (int k = 1; k <= 4; ++k) {
            auto n = std::make_shared<Nikuy>();
            n->Text = "שיפוץ " + std::to_string(k);
            n->Sum = 10000.0 * k;
            n->NDate = DateSerial(1999 + 2 * k, 5, 1);
            n->b = static_cast<int16_t>(k == 4 ? 0 : k);
            s3.S3_NIKUIM.S3_N(k, n);
        }
        s4.S4_M_L = true;
        for (int i = 1; i <= 3; ++i) s4.S4_PHAT_RATE(i) = 2;
        s4.S4_R_L = true;
        out.setDeal(s2, s3, s4);
        out.today = [] { return DateSerial(2024, 6, 1); };
    }
};

void BM_CalcIskaThreePurchases(benchmark::State& state) {
    ThreePurchases deal;
    deal.out.CalcIska();  // the tables opened, as after the program's start
    for (auto _ : state) {
        deal.out.CalcIska();
        benchmark::DoNotOptimize(deal.out.OP1().P1_MAS_4);
    }
}
BENCHMARK(BM_CalcIskaThreePurchases)->Unit(benchmark::kMicrosecond);

void BM_GilumMaleSearch(benchmark::State& state) {
    ThreePurchases deal;
    plat::sys::ScopedRecorder answers;  // the question answered No: the deal stays
    deal.out.CalcIska();
    for (auto _ : state) {
        answers->script(plat::sys::Answer::No);
        deal.out.GilumMale();
        benchmark::DoNotOptimize(deal.out.OP1().P1_MAS_4);
    }
}
BENCHMARK(BM_GilumMaleSearch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
