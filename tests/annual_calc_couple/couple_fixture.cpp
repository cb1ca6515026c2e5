#include "tests/annual_calc_couple/couple_fixture.h"

namespace annual::coupletest {

namespace {
const YearValues& valuesOf(int32_t year) { return year == 2018 ? yearValues2018() : yearValues2019(); }
}  // namespace

Return::Return(int32_t year) : k(valuesOf(year)) {}

void Return::singleMan() {
    pratim.FirstNameM = "ישראל";
    pratim.LastNameM = "כהן";
    pratim.isMale = true;
    pratim.isRavak = true;
    nekudot.N020 = true;
}

void Return::coupleHusbandRegistered() {
    pratim.FirstNameM = "ישראל";
    pratim.LastNameM = "כהן";
    pratim.isMale = true;
    pratim.isNasuy = true;
    nekudot.N020 = true;
}

void Return::coupleWifeRegistered() {
    pratim.FirstNameM = "שרה";
    pratim.LastNameM = "כהן";
    pratim.isFemale = true;
    pratim.isNasuy = true;
    nekudot.N020 = true;
}

void Return::compute() {
    auto& y = yegia;
    y.TTLM = y.N150 + y.N250 + y.N158 + y.N068 + y.N258 + y.N358 + y.N120 + y.YegiaM;
    y.TTLF = y.N170 + y.N270 + y.N172 + y.N069 + y.N272 + y.N372 + y.N220 + y.YegiaF;
    auto& n = nekudot;
    n.N260_TTL = static_cast<int16_t>(n.N260_1 + n.N260_2 + n.N260_3 + n.N260_4 + n.N260_5 + n.N260_6);
    calc.CalcVarnel();
}

Figures figuresOf(Return& r) {
    const auto& m = r.out.Main();
    const auto& n = r.out.Nikuim();
    return {r.calc.state().CalcMode, m.MasBrutoM, m.MasBrutoF, m.MasMagiaM, m.MasMagiaF,
            n.TTLM1, n.TTLM3, n.TTLM2, n.TTLM0, n.TTLF1, n.TTLF3, n.TTLF2, n.TTLF0};
}

std::ostream& operator<<(std::ostream& os, const Figures& f) {
    return os << "{mode " << f.mode << ", before credits " << f.brutoM << "/" << f.brutoF << ", due "
              << f.dueM << "/" << f.dueF << ", page 3 M " << f.ttlm1 << "=" << f.ttlm3 << "+" << f.ttlm2
              << "+" << f.ttlm0 << ", F " << f.ttlf1 << "=" << f.ttlf3 << "+" << f.ttlf2 << "+" << f.ttlf0
              << "}";
}

}  // namespace annual::coupletest
