#include "fixture.h"

#include <QApplication>

namespace results2test {

void ensureApp() {
    if (qApp) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_annual_results2";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the process ends
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void Return::totals() {
    auto& g = y();
    g.TTLM = g.N150 + g.N250 + g.N158 + g.N068 + g.N258 + g.N358 + g.N120 + g.YegiaM;
    g.TTLF = g.N170 + g.N270 + g.N172 + g.N069 + g.N272 + g.N372 + g.N220 + g.YegiaF;
    in.Nekudot().MakeTotal();
    auto& a = in.Tashlumim();
    a.TTLM = a.N042M + a.N040M + a.N043M + a.N041M + a.OdfotM + a.MikdamotM + a.TashlumimM;
    a.TTLF = a.N042F + a.N040F + a.N043F + a.N041F + a.OdfotF + a.MikdamotF + a.TashlumimF;
    a.TTL = a.TTLM + a.TTLF + a.N042 + a.N040 + a.N043 + a.N041 + a.Odfot + a.Mikdamot + a.Tashlumim_;
}

void Return::singleBusiness() {
    in.Pratim().FirstNameM = "דוד";
    in.Pratim().LastNameM = "לוי";
    in.Pratim().isRavak = true;
    in.Nekudot().N020 = true;
    y().N150 = 100000;
    in.Tashlumim().MikdamotM = 10000;
    totals();
}

Return::Return() {
    out.setPrintHeading([this] {
        return annual::clsPrint::Heading{in.Pratim().FirstNameM, in.Pratim().LastNameM, in.YearVarnel()};
    });
}

AsProgram::AsProgram(Return& r, bool editing) : saved_(annual::program()) {
    annual::Program& p = annual::program();
    p.gConstVarnel = &r.k;
    p.gNishumInput = &r.in;
    p.gNishumOutput = &r.out;
    p.gCalc = &r.calc;
    annual::setFrameHooks({[editing] { return editing; }, {}});
}

AsProgram::~AsProgram() {
    annual::program() = saved_;
    annual::setFrameHooks({});
}

}  // namespace results2test
