/*
 * Prepares and runs the TestReturn fixture. The constructor sets a default registered spouse: a
 * man with names and N020 on, which the tests treat as resident. totals() fills in the sum fields
 * that the input pages would otherwise keep up to date. compute() runs totals() and then the full
 * calculation. snapshot() writes every page out so a test can compare before and after.
 * fillFullCouple() loads a married couple with figures on every page. A test that sets page fields
 * and calls calc.CalcVarnel() directly skips totals(), so the TTL fields it reads keep their old
 * values.
 */
#include "tests/annual_calc/calc_fixture.h"

#include <sstream>

namespace annual::testing {

// The credit tests rely on these defaults: a case named "resident man" changes nothing here, and a
// non-resident case has to turn N020 off.
TestReturn::TestReturn() {
    pratim.FirstNameM = "ישראל";
    pratim.LastNameM = "כהן";
    pratim.isMale = true;
    nekudot.N020 = true;
}

void TestReturn::totals() {
    auto& y = yegia;
    // Eight exertion rows for each spouse. With fillFullCouple: 180,000 + 3,000 + 60,000 + 8,000 +
    // 2,000 + 1,000 + 1,500 + 2,500 = 258,000 for TTLM.
    y.TTLM = y.N150 + y.N250 + y.N158 + y.N068 + y.N258 + y.N358 + y.N120 + y.YegiaM;
    y.TTLF = y.N170 + y.N270 + y.N172 + y.N069 + y.N272 + y.N372 + y.N220 + y.YegiaF;
    auto& n = nekudot;
    // The sum is computed as int and narrowed to the field's int16_t; fillFullCouple's children (1
    // + 1 + 2) give 4.
    n.N260_TTL = static_cast<int16_t>(n.N260_1 + n.N260_2 + n.N260_3 + n.N260_4 + n.N260_5 + n.N260_6);
    auto& t = tashlumim;
    t.TTLM = t.N042M + t.N040M + t.N043M + t.N041M + t.OdfotM + t.MikdamotM + t.TashlumimM;
    t.TTLF = t.N042F + t.N040F + t.N043F + t.N041F + t.OdfotF + t.MikdamotF + t.TashlumimF;
    // The couple's total adds both spouses' totals and the joint rows. fillFullCouple gives TTLM
    // 33,500 (20,000 + 1,000 + 500 + 12,000), TTLF 15,300 and TTL 48,900 with the joint 100.
    t.TTL = t.TTLM + t.TTLF + t.N042 + t.N040 + t.N043 + t.N041 + t.Odfot + t.Mikdamot + t.Tashlumim_;
}

void TestReturn::compute() {
    // Must run before CalcVarnel, which reads the TTL fields this sets.
    totals();
    calc.CalcVarnel();
}

namespace {

// Writes one line per page: each value of the page's table snapshot followed by '|'.
template <class P>
void dump(std::ostream& os, const P& page) {
    for (const auto& v : P::table().snapshot(page)) {
        std::visit(
            [&](const auto& x) {
                // A Date is written as its serial number, so equal dates always print the same
                // way.
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, plat::Date>)
                    os << x.serial;
                else
                    os << x;
            },
            v);
        os << '|';
    }
    os << '\n';
}

}  // namespace

// The pages go out in a fixed order, one line each, so two snapshots of the same return compare
// line by line.
std::string TestReturn::snapshot() const {
    std::ostringstream os;
    dump(os, pratim);
    dump(os, yegia);
    dump(os, rechush);
    dump(os, pturot);
    dump(os, nikuim);
    dump(os, nekudot);
    dump(os, zikuim);
    dump(os, tashlumim);
    dump(os, klaliim);
    return os.str();
}

// Keeps the constructor's isMale and adds isNasuy, giving a married couple with the man as the
// registered spouse.
void TestReturn::fillFullCouple() {
    pratim.isNasuy = true;
    pratim.BirthDateM = plat::DateSerial(1965, 5, 10);
    pratim.BirthDateF = plat::DateSerial(1968, 3, 2);
    auto& y = yegia;
    y.N150 = 180000; y.N250 = 3000; y.N158 = 60000; y.N068 = 8000; y.N258 = 2000; y.N358 = 1000;
    y.N120 = 1500; y.YegiaM = 2500;
    y.N170 = 40000; y.N270 = 1000; y.N172 = 95000; y.N069 = 4000; y.N272 = 500; y.N372 = 700;
    y.N220 = 300; y.YegiaF = 1200;
    y.N059 = 6000; y.N159 = 1000; y.N367 = 2000; y.N167 = 1500;
    y.N201 = 12000; y.N202 = 800; y.N204 = 0; y.N205 = 900;
    y.N301 = 24000; y.N302 = 600; y.N304 = 0; y.N305 = 700;
    auto& r = rechush;
    r.N061 = 500; r.N060 = 700; r.N055 = 900; r.N053 = 1100; r.N214 = 1300; r.N211 = 1500;
    r.N212 = 1700; r.N213 = 1900; r.N314 = 2100; r.N311 = 2300; r.N312 = 2500; r.N313 = 2700;
    r.AcheretRate = 33; r.Acheret = 400; r.AcheretM = 3000; r.AcheretF = 2000;
    r.N078 = 900; r.N217 = 4000; r.N317 = 3500; r.N222 = 12000; r.N225 = 2000; r.N227 = 1000;
    r.N067 = 300; r.N228 = 1200; r.N328 = 800; r.N126 = 200; r.N226 = 2400; r.N326 = 1600;
    r.N141 = 300; r.N241 = 5000; r.N341 = 4000; r.N157 = 100; r.N257 = 900; r.N357 = 600;
    r.N142 = 100; r.N242 = 700; r.N342 = 500;
    auto& t = pturot;
    t.Reali = 3000; t.Reali25 = 2000; t.Infla = 1000; t.N256Revach = 800; t.N256Revach20 = 600;
    t.N256Revach25 = 400;
    auto& n = nikuim;
    n.N136 = 9000; n.N218 = 50000; n.N135 = 15000; n.N030 = 20000; n.N005 = 5000; n.N116 = 2000;
    n.N118 = 3000; n.N137 = 2500; n.N219 = 80000; n.N180 = 9000; n.N089 = 6000; n.N006 = 1000;
    n.N117 = 800; n.N119 = 900; n.N112 = 3000; n.N113 = 1200; n.N206 = 500; n.N207 = 400;
    n.N244 = 50000; n.N245 = 90000; n.N248 = 7000; n.N249 = 12000;
    auto& p = nekudot;
    p.N021 = true; p.N260_1 = 1; p.N260_2 = 1; p.N260_5 = 2; p.N023 = 1; p.N131 = 1;
    // The credit tests give 2 + 2/3 immigrant points for this arrival date in the 2019 tax year.
    p.OleDateF = plat::DateSerial(2018, 3, 15);
    p.N224 = plat::DateSerial(2018, 11, 10); p.N024 = 30;
    p.N181 = 1; p.N182 = 5;
    auto& z = zikuim;
    z.N036 = 6000; z.N045 = 4000; z.N132 = 30000; z.N037 = 2000; z.N143 = 500; z.AcherimM = 300;
    z.N081 = 3000; z.N086 = 2500; z.N232 = 1000; z.N237 = 1500; z.N144 = 200; z.AcherimF = 100;
    z.N268 = 1000; z.N269 = 800; z.N140 = 1200; z.N240 = 900;
    // Settlement fields as in the settlement-credit test: area number, months and rate for each
    // spouse.
    z.N093 = 1; z.N093Month = 12; z.N093Rate = 10; z.N193 = 2; z.N193Month = 6; z.N193Rate = 7;
    auto& a = tashlumim;
    a.N042M = 20000; a.N042F = 15000; a.N040M = 1000; a.N043M = 500; a.N043F = 300;
    a.MikdamotM = 12000; a.N042 = 100;
}

}  // namespace annual::testing
