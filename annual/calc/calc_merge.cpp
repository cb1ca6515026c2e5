// Merging the spouse's lines into the registered spouse's for the modes that
// compute the couple, or part of its income, as one person; and putting the
// typed figures back.
#include "annual/calc/calc_internal.h"

namespace annual {

using calc::add;

void mdlCalc::MergeYegia() {
    auto& y = c_.in.Yegia;
    auto& n = c_.in.Nikuim;
    auto& c = s_.copies;
    // The copies of all eighteen lines first.
    c.N150 = y.N150; c.N250 = y.N250; c.N158 = y.N158; c.N068 = y.N068; c.N258 = y.N258;
    c.N358 = y.N358; c.N120 = y.N120; c.YegiaM = y.YegiaM; c.N244 = n.N244;
    c.N170 = y.N170; c.N270 = y.N270; c.N172 = y.N172; c.N069 = y.N069; c.N272 = y.N272;
    c.N372 = y.N372; c.N220 = y.N220; c.YegiaF = y.YegiaF; c.N245 = n.N245;

    y.N150 = add(y.N150, y.N170);
    y.N250 = add(y.N250, y.N270);
    y.N158 = add(y.N158, y.N172);
    y.N068 = add(y.N068, y.N069);
    y.N258 = add(y.N258, y.N272);
    y.N358 = add(y.N358, y.N372);
    y.N120 = add(y.N120, y.N220);
    y.YegiaM = add(y.YegiaM, y.YegiaF);
    n.N244 = add(n.N244, n.N245);

    y.N170 = y.N270 = y.N172 = y.N069 = y.N272 = y.N372 = y.N220 = y.YegiaF = 0;
    n.N245 = 0;
}

void mdlCalc::MergeRechush() {
    auto& y = c_.in.Yegia;
    auto& r = c_.in.Rechush;
    auto& n = c_.in.Nikuim;
    auto& z = c_.in.Zikuim;
    auto& c = s_.copies;
    c.N201 = y.N201; c.N202 = y.N202; c.N204 = y.N204; c.N205 = y.N205;
    c.N217 = r.N217; c.N226 = r.N226; c.N242 = r.N242; c.N214 = r.N214; c.N211 = r.N211;
    c.N228 = r.N228; c.N257 = r.N257; c.N241 = r.N241; c.N212 = r.N212; c.N213 = r.N213;
    c.AcheretM = r.AcheretM;
    c.N112 = n.N112; c.N206 = n.N206; c.N030 = n.N030; c.N005 = n.N005; c.N116 = n.N116;
    c.N118 = n.N118;
    c.N036 = z.N036; c.N045 = z.N045; c.N268 = z.N268; c.N132 = z.N132; c.N037 = z.N037;
    c.N143 = z.N143; c.AcherimM = z.AcherimM;

    y.N201 = add(y.N201, y.N301);
    y.N202 = add(y.N202, y.N302);
    y.N204 = add(y.N204, y.N304);
    y.N205 = add(y.N205, y.N305);
    r.N217 = add(r.N217, r.N317);
    r.N226 = add(r.N226, r.N326);
    r.N242 = add(r.N242, r.N342);
    r.N214 = add(r.N214, r.N314);
    r.N211 = add(r.N211, r.N311);
    r.N228 = add(r.N228, r.N328);
    r.N257 = add(r.N257, r.N357);
    r.N241 = add(r.N241, r.N341);
    r.N212 = add(r.N212, r.N312);
    r.N213 = add(r.N213, r.N313);
    r.AcheretM = add(r.AcheretM, r.AcheretF);
    n.N112 = add(n.N112, n.N113);
    n.N206 = add(n.N206, n.N207);
    n.N030 = add(n.N030, n.N089);
    n.N005 = add(n.N005, n.N006);
    n.N116 = add(n.N116, n.N117);
    n.N118 = add(n.N118, n.N119);
    z.N036 = add(z.N036, z.N081);
    z.N045 = add(z.N045, z.N086);
    z.N268 = add(z.N268, z.N269);
    z.N132 = add(z.N132, z.N232);
    z.N037 = add(z.N037, z.N237);
    z.N143 = add(z.N143, z.N144);
    z.AcherimM = add(z.AcherimM, z.AcherimF);
}

void mdlCalc::RestoreYegia() {
    auto& y = c_.in.Yegia;
    auto& n = c_.in.Nikuim;
    const auto& c = s_.copies;
    y.N150 = c.N150; y.N250 = c.N250; y.N158 = c.N158; y.N068 = c.N068; y.N258 = c.N258;
    y.N358 = c.N358; y.N120 = c.N120; y.YegiaM = c.YegiaM; n.N244 = c.N244;
    y.N170 = c.N170; y.N270 = c.N270; y.N172 = c.N172; y.N069 = c.N069; y.N272 = c.N272;
    y.N372 = c.N372; y.N220 = c.N220; y.YegiaF = c.YegiaF; n.N245 = c.N245;
}

void mdlCalc::RestoreRechush() {
    auto& y = c_.in.Yegia;
    auto& r = c_.in.Rechush;
    auto& n = c_.in.Nikuim;
    auto& z = c_.in.Zikuim;
    const auto& c = s_.copies;
    y.N201 = c.N201; y.N202 = c.N202; y.N204 = c.N204; y.N205 = c.N205;
    r.N217 = c.N217; r.N226 = c.N226; r.N242 = c.N242; r.N214 = c.N214; r.N211 = c.N211;
    r.N228 = c.N228; r.N257 = c.N257; r.N241 = c.N241; r.N212 = c.N212; r.N213 = c.N213;
    r.AcheretM = c.AcheretM;
    n.N112 = c.N112; n.N206 = c.N206; n.N030 = c.N030; n.N005 = c.N005; n.N116 = c.N116;
    n.N118 = c.N118;
    z.N036 = c.N036; z.N045 = c.N045; z.N268 = c.N268; z.N132 = c.N132; z.N037 = c.N037;
    z.N143 = c.N143; z.AcherimM = c.AcherimM;
}

}  // namespace annual
