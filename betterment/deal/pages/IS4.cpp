/*
 * Moves page 3 of a deal between its stored row and the form. Most members go through the field
 * table. Each of the three purchases has five values, read and written by hand; their columns are
 * named by IS4Data::column and their controls by IS4Control. DB2Var and Map2Var fill a copy and
 * assign it to the page only at the end, and the IS4 page reports write failures instead of
 * throwing them.
 */
#include "betterment/deal/pages/IS4.h"

#include "betterment/deal/pages/IS2.h"
#include "betterment/deal/pages/mdlCommon.h"

namespace betterment {

using lib::Ctl1;
using lib::field1;
using P = IS4Data;

const lib::RowTable<IS4Data>& IS4Data::table() {
    // Built once; it covers only the single-valued members, since the per-purchase arrays are
    // handled separately.
    static const lib::RowTable<IS4Data> t{
        field1(&P::S4_TIKUN12, "S4_TIKUN12", Ctl1::Option),
        field1(&P::S4_PTOR_DIRA, "S4_PTOR_DIRA", Ctl1::Option),
        field1(&P::S4_KODEMET_DATE, "S4_KODEMET_DATE", Ctl1::Date),
        field1(&P::S4_KODEMET_SUM, "S4_KODEMET_SUM", Ctl1::Number, 2),
        field1(&P::S4_ZHUYOT, "S4_ZHUYOT", Ctl1::Option),
        field1(&P::S4_DOMA, "S4_DOMA", Ctl1::Number, 2),
        field1(&P::S4_MIVNE, "S4_MIVNE", Ctl1::Number, 2),
        field1(&P::S4_KAYEMET, "S4_KAYEMET", Ctl1::Number, 0),
        field1(&P::S4_MUTERET, "S4_MUTERET", Ctl1::Number, 0),
        field1(&P::S4_TOSEFET, "S4_TOSEFET", Ctl1::Number, 0),
        field1(&P::S4_HEFSED, "S4_HEFSED", Ctl1::Number, 2),
        field1(&P::S4_HEFSED_R, "S4_HEFSED_R", Ctl1::Option),
        field1(&P::S4_HEFSED_RI, "S4_HEFSED_RI", Ctl1::Option),
        field1(&P::S4_HEFSED_H, "S4_HEFSED_H", Ctl1::Option),
        field1(&P::S4_ZIKUY, "S4_ZIKUY", Ctl1::Number, 2),
        field1(&P::S4_TASHLUM, "S4_TASHLUM", Ctl1::Number, 2),
        field1(&P::S4_R_D, "S4_R_D", Ctl1::Option),
        field1(&P::S4_R_D5, "S4_R_D5", Ctl1::Option),
        field1(&P::S4_R_B, "S4_R_B", Ctl1::Option),
        field1(&P::S4_R_H, "S4_R_H", Ctl1::Option),
        field1(&P::S4_R_L, "S4_R_L", Ctl1::Option),
        field1(&P::S4_KAROV, "S4_KAROV", Ctl1::Option),
        field1(&P::S4_R_05, "S4_R_05", Ctl1::Option),
        field1(&P::S4_R_P, "S4_R_P", Ctl1::Option),
        field1(&P::S4_OLE, "S4_OLE", Ctl1::Option),
        field1(&P::S4_SHIKUN, "S4_SHIKUN", Ctl1::Option),
        field1(&P::S4_R_M, "S4_R_M", Ctl1::Number, 2),
        field1(&P::S4_M_D, "S4_M_D", Ctl1::Option),
        field1(&P::S4_M_M, "S4_M_M", Ctl1::Option),
        field1(&P::S4_M_L, "S4_M_L", Ctl1::Option),
    };
    return t;
}

std::string IS4Data::column(const char* name, int i) {
    // Example: ("S4_PHAT_SUM", 1) gives "S4_PHAT_SUM", and ("S4_PHAT_SUM", 3) gives
    // "S4_PHAT_SUM_3".
    return i == 1 ? std::string(name) : std::string(name) + "_" + std::to_string(i);
}

namespace {
// Null and empty values both read as 0.
double dbl(const plat::Variant& v) { return (v.isNull() || v.isEmpty()) ? 0.0 : v.toDouble(); }
}  // namespace

lib::Unreadable DB2Var(IS4Data& p, const lib::Row& rd) {
    IS4Data next = p;
    lib::Unreadable unreadable;
    // Each value on its own: what cannot be read leaves its member empty and is given back.
    const auto read = [&](const std::string& column, auto& member, auto take) {
        // A database error is rethrown so the whole read fails; any other numbered error affects
        // only this member, which is reset to its default and named.
        try {
            member = take(rd.get(column));
        } catch (const plat::db::DbError&) {
            throw;
        } catch (const plat::NumberedError&) {
            member = {};
            unreadable.add(column);
        }
    };
    // Purchases 1 to 3 match the fixed arrays; any other index would raise ErrSubscript.
    for (int i = 1; i <= 3; ++i) {
        read(IS4Data::column("S4_PHAT_ALUT", i), next.S4_PHAT_ALUT(i), dbl);
        read(IS4Data::column("S4_PHAT_DATE", i), next.S4_PHAT_DATE(i), lib::detail::dbDate);
        read(IS4Data::column("S4_PHAT_RATE", i), next.S4_PHAT_RATE(i), dbl);
        read(IS4Data::column("S4_PHAT_SUM", i), next.S4_PHAT_SUM(i), dbl);
        read(IS4Data::column("S4_NOSAF_SUM", i), next.S4_NOSAF_SUM(i), dbl);
    }
    // The table's unreadable columns join those of the per-purchase reads.
    unreadable.add(IS4Data::table().load(next, rd));
    p = std::move(next);
    return unreadable;
}

void Var2DB(const IS4Data& p, lib::Row& rd) {
    for (int i = 1; i <= 3; ++i) {
        rd.set(IS4Data::column("S4_PHAT_ALUT", i), p.S4_PHAT_ALUT(i));
        rd.set(IS4Data::column("S4_PHAT_DATE", i), StoredDate(p.S4_PHAT_DATE(i)));
        // Passing through float keeps only single precision for the rate, so 12.3 is stored as the
        // float nearest 12.3, widened back to double.
        rd.set(IS4Data::column("S4_PHAT_RATE", i), static_cast<double>(static_cast<float>(p.S4_PHAT_RATE(i))));
        rd.set(IS4Data::column("S4_PHAT_SUM", i), p.S4_PHAT_SUM(i));
        rd.set(IS4Data::column("S4_NOSAF_SUM", i), p.S4_NOSAF_SUM(i));
    }
    IS4Data::table().store(p, rd);
    StoreDates(IS4Data::table(), p, rd);
}

void IS4::Var2DB(lib::Row& rd) {
    try {
        // Failures are reported, not passed on to the caller.
        betterment::Var2DB(*this, rd);
    } catch (const std::exception& e) {
        ReportPageWriteError(e);
    }
}

std::string IS4Control(const char* name, int i) { return std::string("s") + name + "(" + std::to_string(i) + ")"; }
namespace {
std::string ctl(const char* name, int i) { return IS4Control(name, i); }
}  // namespace

void IS4::Map2Var() {
    lib::PageForm* f = form();
    if (!f) return;
    // Works on a copy assigned at the end, so a box that does not convert leaves every member
    // unchanged.
    IS4Data next = *this;
    for (int i = 1; i <= 3; ++i) {
        // A box that does not convert is named by its column ("S4_PHAT_SUM_2").
        const auto read = [&](const char* name, const auto& convert) {
            const std::string column = IS4Data::column(name, i);
            // asField names a conversion error by the column, while the text is read from the
            // control.
            return lib::asField(column.c_str(), *f, [&] { return convert(f->text(ctl(name, i))); });
        };
        next.S4_PHAT_ALUT(i) = read("S4_PHAT_ALUT", mdlCommon::Str2Dbl);
        next.S4_PHAT_DATE(i) = read("S4_PHAT_DATE", mdlCommon::Str2Date);
        next.S4_PHAT_RATE(i) = read("S4_PHAT_RATE", mdlCommon::Str2Dbl);
        next.S4_PHAT_SUM(i) = read("S4_PHAT_SUM", mdlCommon::Str2Dbl);
        next.S4_NOSAF_SUM(i) = read("S4_NOSAF_SUM", mdlCommon::Str2Dbl);
    }
    table().fromForm(next, *f);
    // Only the IS4Data part is replaced; stores_ and the pending option presses are kept.
    static_cast<IS4Data&>(*this) = next;
}

}  // namespace betterment
