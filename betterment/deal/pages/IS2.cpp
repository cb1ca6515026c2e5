#include "betterment/deal/pages/IS2.h"

#include "betterment/deal/pages/ShevDb.h"
#include "betterment/deal/pages/ShevInput.h"
#include "betterment/deal/pages/mdlCommon.h"
#include "platform/sys/messages.h"

namespace betterment {

using lib::Ctl1;
using lib::field1;
using P = IS2Data;

const lib::RowTable<IS2Data>& IS2Data::table() {
    static const lib::RowTable<IS2Data> t{
        field1(&P::S2_ISKA_ID, "S2_ISKA_ID", Ctl1::Text, 0, 50),
        field1(&P::S2_ISKA_NAME, "S2_ISKA_NAME", Ctl1::Text, 0, 50),
        field1(&P::S2_GUSH, "S2_GUSH", Ctl1::Text, 0, 50),
        field1(&P::S2_HELKA, "S2_HELKA", Ctl1::Text, 0, 50),
        field1(&P::S2_TAT, "S2_TAT", Ctl1::Text, 0, 50),
        field1(&P::S2_S_NAME, "S2_S_NAME", Ctl1::Text, 0, 50),
        field1(&P::S2_S_ID, "S2_S_ID", Ctl1::Text, 0, 9),
        field1(&P::S2_S_OLD, "S2_S_OLD", Ctl1::None),  // shown as plain digits by the page
        field1(&P::S2_S_SINGLE, "S2_S_SINGLE", Ctl1::Option),
        field1(&P::S2_S_COMPANY, "S2_S_COMPANY", Ctl1::Option),
        field1(&P::S2_S_COMPANY_Other, "S2_S_COMPANY_Other", Ctl1::Option),
        field1(&P::S2_B_NAME, "S2_B_NAME", Ctl1::Text, 0, 50),
        field1(&P::S2_B_ID, "S2_B_ID", Ctl1::Text, 0, 9),
        field1(&P::S2_S_TTL, "S2_S_TTL", Ctl1::Number, 2),
        field1(&P::S2_S_RATE, "S2_S_RATE", Ctl1::Number, 3, 0, true),
        field1(&P::S2_S_SUM, "S2_S_SUM", Ctl1::Label, 2),
        field1(&P::S2_S_DATE, "S2_S_DATE", Ctl1::Date),
        field1(&P::S2_S_HAZARA, "S2_S_HAZARA", Ctl1::Option),
        field1(&P::S2_S_SHUMA, "S2_S_SHUMA", Ctl1::Option),
        field1(&P::S2_S_HAFKAA, "S2_S_HAFKAA", Ctl1::Option),
        field1(&P::S2_S_PATUR, "S2_S_PATUR", Ctl1::Option),
        field1(&P::S2_S_BNIA, "S2_S_BNIA", Ctl1::Option),
        field1(&P::S2_S_MUGAN, "S2_S_MUGAN", Ctl1::Option),
        field1(&P::S2_S_KAROV, "S2_S_KAROV", Ctl1::Option),
        field1(&P::S2_TAXRATE, "S2_TAXRATE", Ctl1::Number, 0),
        field1(&P::S2_YEHIDA, "S2_YEHIDA", Ctl1::Option),
        field1(&P::S2_PRISA, "S2_PRISA", Ctl1::Option),
        field1(&P::S2_PRISA_SUM, "S2_PRISA_SUM", Ctl1::Number, 2),
        field1(&P::S2_PRISA_SUM_2, "S2_PRISA_SUM_2", Ctl1::Number, 2),
        field1(&P::S2_PRISA_SUM_3, "S2_PRISA_SUM_3", Ctl1::Number, 2),
        field1(&P::S2_B1_DATE, "S2_B1_DATE", Ctl1::Date),
        field1(&P::S2_B1_SUM, "S2_B1_SUM", Ctl1::Number, 2),
        field1(&P::S2_B1_RATE, "S2_B1_RATE", Ctl1::Number, 1, 0, true),
        field1(&P::S2_B2_DATE, "S2_B2_DATE", Ctl1::Date),
        field1(&P::S2_B2_SUM, "S2_B2_SUM", Ctl1::Number, 2),
        field1(&P::S2_B2_RATE, "S2_B2_RATE", Ctl1::Number, 1, 0, true),
        field1(&P::S2_B3_DATE, "S2_B3_DATE", Ctl1::Date),
        field1(&P::S2_B3_SUM, "S2_B3_SUM", Ctl1::Number, 2),
        field1(&P::S2_B3_RATE, "S2_B3_RATE", Ctl1::Label, 1, 0, true),
        field1(&P::S2_B_SUM, "S2_B_SUM", Ctl1::Label, 2),
        field1(&P::S2_HORAAT_SHAA_2011, "S2_HORAAT_SHAA_2011", Ctl1::Option),
        field1(&P::S2_HORAAT_SHAA_KARKA, "S2_HORAAT_SHAA_KARKA", Ctl1::Option),
        field1(&P::S2_HORAAT_SHAA_PTOR, "S2_HORAAT_SHAA_PTOR", Ctl1::Option),
        field1(&P::S2_HS2014, "S2_HS2014", Ctl1::Option),
        field1(&P::S2_HS2014_YEHIDA, "S2_HS2014_YEHIDA", Ctl1::Option),
        field1(&P::S2_HS2014_NOSEFET, "S2_HS2014_NOSEFET", Ctl1::Option),
        field1(&P::S2_HS2016, "S2_HS2016", Ctl1::Option),
    };
    return t;
}

namespace {

// The text fields of page 1 as the form names them, for the message about a
// text too long for its column.
const char* fieldCaption(std::string_view column) {
    static const std::pair<const char*, const char*> captions[] = {
        {"S2_ISKA_ID", "מספר עיסקה"}, {"S2_ISKA_NAME", "שם עיסקה"}, {"S2_GUSH", "גוש"},
        {"S2_HELKA", "חלקה"},         {"S2_TAT", "תת חלקה"},        {"S2_S_NAME", "שם המוכר"},
        {"S2_S_ID", "ת.ז. המוכר"},    {"S2_B_NAME", "שם הקונה"},    {"S2_B_ID", "ת.ז. הקונה"},
    };
    for (const auto& [c, cap] : captions)
        if (column == c) return cap;
    return nullptr;
}

// A text longer than its column stops the write before any column is written,
// naming the field as the form shows it.
void checkTextLengths(const IS2Data& p) {
    for (const auto& f : IS2Data::table().fields()) {
        const auto* m = std::get_if<std::string IS2Data::*>(&f.member);
        if (!m || f.maxLen <= 0 || lib::row1::charCount(p.**m) <= static_cast<size_t>(f.maxLen)) continue;
        const char* cap = fieldCaption(f.name);
        throw plat::db::DbError(lib::row1::ErrFieldTooSmall, std::string("הטקסט בשדה \"") + (cap ? cap : f.name) +
                                                                 "\" ארוך מ-" + std::to_string(f.maxLen) + " תווים");
    }
}

}  // namespace

lib::Unreadable DB2Var(IS2Data& p, const lib::Row& rd) { return IS2Data::table().load(p, rd); }
void Var2DB(const IS2Data& p, lib::Row& rd) {
    checkTextLengths(p);
    IS2Data::table().store(p, rd);
    StoreDates(IS2Data::table(), p, rd);
}

void ShowPageWriteError(const std::exception& e) {
    plat::sys::msgBox("בעיה בשמירת עיסקה, אנא בדוק את הנתונים המוזנים\r\n" + ErrorLine(e), "שמירת עיסקה",
                      plat::sys::Icon::Critical);
}

void ReportPageWriteError(const std::exception& e) {
    // A failure of the file (read-only, full, busy, damaged) is no fault of the
    // figures entered: the save reports it as it reports any failure of the file.
    if (IsStorageFailure(e)) throw;
    ShowPageWriteError(e);
    throw PageWriteReported(e.what());
}

void IS2::Var2DB(lib::Row& rd) {
    try {
        betterment::Var2DB(*this, rd);
    } catch (const std::exception& e) {
        ReportPageWriteError(e);
    }
}

// The boxes follow the members, and the fields and frames that the check
// boxes enable follow the stored flags. Ticking Amendment 76 on a deal whose
// page 3 claims building rights warns and leaves the box unticked.
void IS2::Var2Map() {
    lib::PageForm* f = form();
    if (!f) return;
    const bool hs2014Was = f->checked("sS2_HS2014");
    table().toForm(*this, *f);
    f->setText("sS2_S_OLD", S2_S_OLD == 0 ? std::string() : std::to_string(S2_S_OLD));
    f->setEnabled("frmHoraatShaa2011", S2_HORAAT_SHAA_2011);
    f->setEnabled("frmHS2014", S2_HS2014);
    f->setEnabled("sS2_TAXRATE", !S2_YEHIDA);
    for (const char* n : {"sS2_PRISA_SUM", "sS2_PRISA_SUM_2", "sS2_PRISA_SUM_3"}) f->setEnabled(n, S2_PRISA);
    // The labels follow the boxes shown, as every read of the page derives them.
    try {
        showDerived(readForm(*f), *f);
    } catch (const std::exception&) {
    }
    if (S2_HS2014 && !hs2014Was) {
        ShevInput* in = gShevInput();
        if (in && in->IS4().S4_ZHUYOT) OnClick("sS2_HS2014");
    }
}

namespace derived {

namespace {
// A figure as its label or box shows it and gives it back; 0 when it cannot
// be shown (the label is emptied then).
double asShown(double v, int decimals) {
    try {
        return mdlCommon::Str2Dbl(mdlCommon::Dbl2Str(v, decimals, false));
    } catch (const std::exception&) {
        return 0;
    }
}
}  // namespace

double SaleValue(double assetValue, double partSold) { return asShown(assetValue * partSold / 100, 2); }

AssetAndSale AssetForSale(double sale, double partSold) {
    const double wanted = asShown(sale, 2);
    const double nearest = asShown(wanted * 100 / partSold, 2);
    // A part sold of at most 100 moves the sale value by at most an agora for
    // an agora of the asset value: one of the neighbours gives it.
    for (const double step : {0.0, -0.01, 0.01, -0.02, 0.02}) {
        const double asset = asShown(nearest + step, 2);
        if (SaleValue(asset, partSold) == wanted) return {asset, wanted};
    }
    return {nearest, SaleValue(nearest, partSold)};
}

double PurchaseTotal(double first, double second, double third) { return asShown(first + second + third, 2); }

double SecondShare(double first, double second) {
    return second == 0 && first > 0 && first < 100 ? asShown(100 - first, 1) : second;
}

double ThirdShare(double first, double second) { return first > 0 ? asShown(100 - first - second, 1) : 0; }

std::string BirthYear(const std::string& typed) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return typed.size() == 2 && digit(typed[0]) && digit(typed[1]) ? "19" + typed : typed;
}

}  // namespace derived

void DeriveFigures(IS2Data& p) {
    p.S2_S_SUM = derived::SaleValue(p.S2_S_TTL, p.S2_S_RATE);
    p.S2_B2_RATE = derived::SecondShare(p.S2_B1_RATE, p.S2_B2_RATE);
    p.S2_B3_RATE = derived::ThirdShare(p.S2_B1_RATE, p.S2_B2_RATE);
    p.S2_B_SUM = derived::PurchaseTotal(p.S2_B1_SUM, p.S2_B2_SUM, p.S2_B3_SUM);
}

IS2Data IS2::readForm(const lib::PageForm& f) const {
    IS2Data next = *this;
    table().fromForm(next, f);
    next.S2_S_OLD = mdlCommon::Str2Int(derived::BirthYear(f.text("sS2_S_OLD")));
    DeriveFigures(next);
    return next;
}

// A box the user types in is rewritten only when its figure changed, so that
// the box with the keyboard keeps its caret and selection otherwise.
void IS2::showDerived(const IS2Data& p, lib::PageForm& f) {
    f.setCaption("sS2_S_SUM", mdlCommon::Dbl2Str(p.S2_S_SUM, 2, false));
    f.setCaption("sS2_B_SUM", mdlCommon::Dbl2Str(p.S2_B_SUM, 2, false));
    f.setCaption("sS2_B3_RATE", mdlCommon::Dbl2Str(p.S2_B3_RATE, 1, false));
    if (mdlCommon::Str2Dbl(f.text("sS2_B2_RATE")) != p.S2_B2_RATE)
        f.setText("sS2_B2_RATE", mdlCommon::Dbl2Str(p.S2_B2_RATE, 1, false));
    const std::string year = p.S2_S_OLD == 0 ? std::string() : std::to_string(p.S2_S_OLD);
    if (mdlCommon::Str2Int(f.text("sS2_S_OLD")) != p.S2_S_OLD) f.setText("sS2_S_OLD", year);
}

// Every figure derived from boxes is derived from the boxes as they stand,
// never taken from a label as it was last shown.
void IS2::Map2Var() {
    lib::PageForm* f = form();
    if (!f) return;
    const IS2Data next = readForm(*f);
    static_cast<IS2Data&>(*this) = next;
    showDerived(next, *f);
}

void IS2::SetGilumSum() {
    lib::PageForm* f = form();
    if (!f) return;
    f->setCaption("sS2_S_SUM", mdlCommon::Dbl2Str(S2_S_SUM, 2, false));
    f->setText("sS2_S_TTL", mdlCommon::Dbl2Str(S2_S_TTL, 2, false));
    try {
        showDerived(readForm(*f), *f);
    } catch (const std::exception&) {
    }
}

}  // namespace betterment
