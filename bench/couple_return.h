// The return the print and what-if benchmarks work on: a married couple of
// the 2019 build, both working, with special-rate income, deductions, credits
// and payments, on the shipped tables database (as the program reads it) and
// a fixed today (30/06/2020).
//
// The tables database "Madad.VLX" is taken from $VARNEL_TEST_DATA, else from
// the build's family folder beside the benchmark's folder.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "annual/calc/mdlCalc.h"
#include "annual/frame/pages/NishumInput.h"
#include "lib/mdlMadad.h"

namespace benchreturn {

// The folder of the shipped databases.
inline std::filesystem::path familyFolder() {
    if (const char* d = std::getenv("VARNEL_TEST_DATA"); d && *d) return d;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "family";
}

// The index of the shipped tables database, as the program's computations use it.
struct ShippedIndex : annual::MadadTableIndex {
    ShippedIndex() { lib::mdlMadad::SetSharedFolder(familyFolder()); }
};

struct CoupleReturn {
    annual::NishumInput in{2019};
    annual::NishumOutput out;
    annual::ConstVarnel k{annual::yearValues2019()};
    ShippedIndex index;
    annual::mdlCalc calc{annual::CalcContext{annual::InputPages::of(in), k, out, index,
                                             [] { return plat::DateSerial(2020, 6, 30); }, {}}};

    CoupleReturn() {
        in.Pratim().isNasuy = true;
        in.Nekudot().N020 = true;
        in.Nekudot().N260_5 = 2;
        in.Nekudot().MakeTotal();
        auto& y = in.Yegia();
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
    }
    CoupleReturn(const CoupleReturn&) = delete;
    CoupleReturn& operator=(const CoupleReturn&) = delete;
};

}  // namespace benchreturn
