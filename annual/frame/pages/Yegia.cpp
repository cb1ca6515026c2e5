/*
 * Moves the figures of page 2 between the form and the members, keeps the section-C totals, and
 * prints the page. Map2Var reads every amount box into a local array and adds each spouse's
 * section C in 64 bits through sum32. Only when both sums fit does it write any member. AfterCheck
 * refreshes the two total labels through ShowTotals, which works from the box texts alone. The
 * member arrays kSectionCM/kSectionCF and the name arrays kBoxesCM/kBoxesCF list the same eight
 * items in the same order, so Map2Var and ShowTotals add the same boxes.
 */
#include "annual/frame/pages/Yegia.h"

#include <array>
#include <cstdint>
#include <limits>

#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"

namespace annual {

namespace {
// Every row of this page is stored in the main details table.
constexpr Stored D = Stored::Details;
using M = int32_t Yegia::*;

// Section C by spouse, in the order of the totals.
constexpr std::array<M, 8> kSectionCM{&Yegia::N150, &Yegia::N250, &Yegia::N158, &Yegia::N068,
                                      &Yegia::N258, &Yegia::N358, &Yegia::N120, &Yegia::YegiaM};
// The spouse's entries pair by index with kSectionCM: entry 3 is N069 beside N068.
constexpr std::array<M, 8> kSectionCF{&Yegia::N170, &Yegia::N270, &Yegia::N172, &Yegia::N069,
                                      &Yegia::N272, &Yegia::N372, &Yegia::N220, &Yegia::YegiaF};
// These are the box names of the same eight items, in the order of kSectionCM, so that ShowTotals
// sums what Map2Var sums.
const std::array<const char*, 8> kBoxesCM{"N150", "N250", "N158", "N068", "N258", "N358", "N120", "YegiaM"};
const std::array<const char*, 8> kBoxesCF{"N170", "N270", "N172", "N069", "N272", "N372", "N220", "YegiaF"};

// The check is a linear search over the sixteen section-C names, so section-D boxes and the total
// boxes never start a refresh.
bool isSectionC(std::string_view control) {
    for (const char* c : kBoxesCM)
        if (control == c) return true;
    for (const char* c : kBoxesCF)
        if (control == c) return true;
    return false;
}

// The sum in 64 bits; nullopt beyond the range of an amount.
std::optional<int32_t> sum32(const std::array<int64_t, 8>& v) {
    // Each input fits 32 bits, so the 64-bit running sum cannot overflow before the check on the
    // next step.
    int64_t s = 0;
    for (int64_t x : v) {
        s += x;
        // The range is checked after every addition, not only at the end. For example, 2147483647,
        // then 1, then -5 gives nullopt at the second element, even though the final 2147483643
        // would fit.
        if (s > std::numeric_limits<int32_t>::max() || s < std::numeric_limits<int32_t>::min()) return std::nullopt;
    }
    return static_cast<int32_t>(s);
}
}  // namespace

const PageTable<Yegia>& Yegia::table() {
    using P = Yegia;
    static const PageTable<Yegia> t{
        field(&P::N150, "N150", D, Ctl::Amount),
        field(&P::N250, "N250", D, Ctl::Amount),
        field(&P::N158, "N158", D, Ctl::Amount),
        field(&P::N068, "N068", D, Ctl::Amount),
        field(&P::N258, "N258", D, Ctl::Amount),
        field(&P::N358, "N358", D, Ctl::Amount),
        field(&P::N120, "N120", D, Ctl::Amount),
        field(&P::YegiaM, "YegiaM", D, Ctl::Amount),
        field(&P::TTLM, "TTLM", D, Ctl::Total),
        field(&P::N170, "N170", D, Ctl::Amount),
        field(&P::N270, "N270", D, Ctl::Amount),
        field(&P::N172, "N172", D, Ctl::Amount),
        field(&P::N069, "N069", D, Ctl::Amount),
        field(&P::N272, "N272", D, Ctl::Amount),
        field(&P::N372, "N372", D, Ctl::Amount),
        field(&P::N220, "N220", D, Ctl::Amount),
        field(&P::YegiaF, "YegiaF", D, Ctl::Amount),
        field(&P::TTLF, "TTLF", D, Ctl::Total),
        field(&P::N059, "N059", D, Ctl::Amount),
        field(&P::N159, "N159", D, Ctl::Amount),
        field(&P::N367, "N367", D, Ctl::Amount),
        field(&P::N167, "N167", D, Ctl::Amount),
        field(&P::N201, "N201", D, Ctl::Amount),
        field(&P::N202, "N202", D, Ctl::Amount),
        field(&P::N204, "N204", D, Ctl::Amount),
        field(&P::N205, "N205", D, Ctl::Amount),
        field(&P::N301, "N301", D, Ctl::Amount),
        field(&P::N302, "N302", D, Ctl::Amount),
        field(&P::N304, "N304", D, Ctl::Amount),
        field(&P::N305, "N305", D, Ctl::Amount),
    };
    return t;
}

// The boxes are read and the totals made before any member changes, so that a
// box that is no amount or a total beyond the range of an amount leaves the
// page's figures as they were.
void Yegia::Map2Var() {
    PageForm* f = form();
    if (!f) return;
    const auto& fields = table().fields();
    // The 30 entries match the 30 rows of table() by index. Total rows are not read from the form
    // and stay 0 here.
    std::array<int32_t, 30> v{};
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].ctl == Ctl::Amount)
            v[i] = asField(fields[i].name, *f, [&] { return mdlFunction::Str2Long(f->text(fields[i].name)); });

    // valueOf finds the row whose member pointer matches m and returns its value read above. A
    // member with no row gives 0.
    auto valueOf = [&](M m) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (std::get<M>(fields[i].member) == m) return static_cast<int64_t>(v[i]);
        return int64_t{0};
    };
    std::array<int64_t, 8> cm{}, cf{};
    for (size_t i = 0; i < 8; ++i) {
        cm[i] = valueOf(kSectionCM[i]);
        cf[i] = valueOf(kSectionCF[i]);
    }
    const auto ttlm = sum32(cm);
    const auto ttlf = sum32(cf);
    // The check covers both spouses, and it runs before the loop below, so a refused page keeps
    // every old figure.
    if (!ttlm || !ttlf)
        throw PageRefused("סה\"כ ההכנסות מיגיעה אישית חורג מהסכום המרבי, נא לתקן את הסכומים");

    // Only amount rows are written; the two totals come from the checked sums.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].ctl == Ctl::Amount) this->*std::get<M>(fields[i].member) = v[i];
    TTLM = *ttlm;
    TTLF = *ttlf;
}

bool Yegia::AfterCheck(std::string_view control) {
    // The return is true for every control; only section-C boxes change the labels.
    if (isSectionC(control)) ShowTotals();
    return true;
}

void Yegia::ShowTotals() {
    PageForm* f = form();
    if (!f) return;
    try {
        std::array<int64_t, 8> cm{}, cf{};
        for (size_t i = 0; i < 8; ++i) {
            // A box that is not a number makes Str2Long raise. Like an overflow, that lands in the
            // handler below, which blanks both labels.
            cm[i] = mdlFunction::Str2Long(f->text(kBoxesCM[i]));
            cf[i] = mdlFunction::Str2Long(f->text(kBoxesCF[i]));
        }
        const auto ttlm = sum32(cm);
        const auto ttlf = sum32(cf);
        // The overflow is raised as the same error type, so one handler covers both failures.
        if (!ttlm || !ttlf) throw plat::NumberedError(plat::ErrOverflow, plat::errorDescription(plat::ErrOverflow));
        // FormatSum shows 0 as an empty label and puts the minus sign after the digits.
        f->setCaption("TTLM", mdlFunction::FormatSum(*ttlm));
        f->setCaption("TTLF", mdlFunction::FormatSum(*ttlf));
    } catch (const plat::NumberedError&) {
        f->setCaption("TTLM", "");
        f->setCaption("TTLF", "");
    }
}

void Yegia::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    // Every text on this page prints in plain weight.
    const auto at = [&](double col, const std::string& text) { P.PrintString(col, text, false); };

    Head(P, "ג. הכנסות מיגיעה אישית", "סעיפים 1-7");

    // The spouse columns are 35 and 60; PrintItem below uses the same two columns.
    SpouseHeads(P, 35, 60);
    P.NextLine(1);

    const SpousesItem rows[] = {
        {"1. מיגיעה אישית מעסק או ממשלח יד", "150", N150, "170", N170},
        {"2. תקבולי והחזרי ביטוח לאומי כעצמאי", "250", N250, "270", N270},
        {"3. משכורת / שכ\"ע (לא כולל משמרות)", "158", N158, "172", N172},
        {"4. עבודה במשמרות בתעשיה", "068", N068, "069", N069},
        {"5א. החלק החייב במס של קיצבאות", "258", N258, "272", N272},
        {"5ב. פריסת מענק פרישה משנים קודמות", "358", N358, "372", N372},
        {"6. הכנסה מנכס ששימש בעסקך 10 שנים", "120", N120, "220", N220},
    };
    for (const SpousesItem& r : rows) {
        PrintItem(P, r, 35, 60);
        P.NextLine(1);
    }

    // Item 7 and the total print their figures shifted right by the printed width of "120: ". The
    // rows above print that kind of code label before their figures.
    const double w = Width(P, "120: ");
    // The total goes over with the row it closes.
    P.KeepTogether(1.5);
    at(7, "7. הכנסות אחרות מיגיעה אישית");
    at(35 + w, Sum(YegiaM));
    at(60 + w, Sum(YegiaF));
    P.NextLine(1);

    // Each rule runs under one spouse's figures, from the shifted column to column 50 or 75, one
    // dot wide.
    P.PrintLine(static_cast<float>(35 + w), P.CurrY, 50, P.CurrY, 1);
    P.PrintLine(static_cast<float>(60 + w), P.CurrY, 75, P.CurrY, 1);
    P.NextLine(0.5);

    at(7, "סה\"כ הכנסות מיגיעה אישית");
    at(35 + w, Sum(TTLM));
    at(60 + w, Sum(TTLF));
    P.NextLine(3);

    Head(P, "ד. הכנסות מרכוש בשיעורי מס רגילים", "סעיפים 8-11");

    JointHeads(P, 30, 50, 70);

    const JointItem rowsD[] = {
        {"8. מנכס בית", "059", N059, "201", N201, "301", N301},
        {"9. מ\"חברת בית\"", "159", N159, "202", N202, "302", N302},
        {"10. מחברה משפחתית", "367", N367, "204", N204, "304", N304},
        {"11. רכוש אחר / ריבית", "167", N167, "205", N205, "305", N305},
    };
    // NextLine comes before every row except the first, so the page ends right after item 11 with
    // no blank line.
    bool first = true;
    for (const JointItem& r : rowsD) {
        if (!first) P.NextLine(1);
        first = false;
        PrintItem(P, r, 30, 50, 70);
    }
}

}  // namespace annual
