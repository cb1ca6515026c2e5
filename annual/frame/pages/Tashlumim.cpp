#include "annual/frame/pages/Tashlumim.h"

#include <array>
#include <limits>

#include "annual/frame/pages/NishumInput.h"
#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"

namespace annual {

namespace {
// The rows of the page: the boxes of each spouse and the joint label.
const std::array<const char*, 8> kRows{"N294", "N042", "N040", "N043", "N041", "Odfot", "Mikdamot", "Tashlumim"};
// The payments that enter the totals (the turnover does not).
const std::array<const char*, 7> kPayments{"N042", "N040", "N043", "N041", "Odfot", "Mikdamot", "Tashlumim"};

bool isItem77(std::string_view name) { return name == "N043M" || name == "N043F" || name == "N043"; }
}  // namespace

// Item 77 (tax withheld from interest) is on the form from the tax year 2003.
namespace {
bool hasItem77(const InputPage& p) {
    const NishumInput* n = returnOf(p);
    return !n || n->YearVarnel() > 2002;
}
}  // namespace

void Tashlumim::Var2Map() {
    PageForm* f = form();
    if (!f) return;
    const bool item77 = hasItem77(*this);
    for (const auto& fl : table().fields())
        if (item77 || !isItem77(fl.name)) table().toControl(*this, fl, *f);
    // The row of item 77: its caption, its code, the boxes and the joint label.
    for (const char* c : {"lblItem77", "lblCode043", "N043M", "N043F", "N043"}) f->setVisible(c, item77);
}

// The boxes are taken over and the joint column and the totals made again from
// the members, so that an amount typed and left with Page Down at once counts.
// A sum beyond the range of an amount refuses the page and changes nothing.
void Tashlumim::Map2Var() {
    PageForm* f = form();
    if (!f) return;
    const bool item77 = hasItem77(*this);
    const auto before = table().snapshot(*this);
    try {
        for (const auto& fl : table().fields())
            if (fl.ctl == Ctl::Amount && (item77 || !isItem77(fl.name))) table().fromControl(*this, fl, *f);
        MakeTotals();
    } catch (...) {
        table().restore(*this, before);
        throw;
    }
}

void Tashlumim::MakeTotals() {
    using M = int32_t Tashlumim::*;
    struct Triple {
        M m, f, joint;
    };
    const Triple rows[] = {
        {&Tashlumim::N294M, &Tashlumim::N294F, &Tashlumim::N294},
        {&Tashlumim::N042M, &Tashlumim::N042F, &Tashlumim::N042},
        {&Tashlumim::N040M, &Tashlumim::N040F, &Tashlumim::N040},
        {&Tashlumim::N043M, &Tashlumim::N043F, &Tashlumim::N043},
        {&Tashlumim::N041M, &Tashlumim::N041F, &Tashlumim::N041},
        {&Tashlumim::OdfotM, &Tashlumim::OdfotF, &Tashlumim::Odfot},
        {&Tashlumim::MikdamotM, &Tashlumim::MikdamotF, &Tashlumim::Mikdamot},
        {&Tashlumim::TashlumimM, &Tashlumim::TashlumimF, &Tashlumim::Tashlumim_},
    };
    int64_t joint[8];
    int64_t m = 0, fs = 0;
    for (size_t i = 0; i < 8; ++i) {
        joint[i] = int64_t{this->*rows[i].m} + this->*rows[i].f;
        if (i == 0) continue;  // the turnover is in no total
        m += this->*rows[i].m;
        fs += this->*rows[i].f;
    }
    const int64_t all = m + fs;
    const auto fits = [](int64_t v) {
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    };
    bool ok = fits(m) && fits(fs) && fits(all);
    for (int64_t j : joint) ok = ok && fits(j);
    if (!ok)
        throw PageRefused("סכום בעמודת סה\"כ חורג מהסכום המרבי, נא לתקן את הסכומים");
    for (size_t i = 0; i < 8; ++i) this->*rows[i].joint = static_cast<int32_t>(joint[i]);
    TTLM = static_cast<int32_t>(m);
    TTLF = static_cast<int32_t>(fs);
    TTL = static_cast<int32_t>(all);
}

bool Tashlumim::AfterCheck(std::string_view) {
    ShowTotals();
    return true;
}

void Tashlumim::ShowTotals() {
    PageForm* f = form();
    if (!f) return;
    const auto box = [&](const std::string& name) { return mdlFunction::Str2Long(f->text(name)); };
    try {
        for (const char* r : kRows) {
            const std::string row = r;
            f->setCaption(row, mdlFunction::FormatSum(plat::addL(box(row + "M"), box(row + "F"))));
        }
        int32_t m = 0, fs = 0, all = 0;
        for (const char* r : kPayments) m = plat::addL(m, box(std::string(r) + "M"));
        for (const char* r : kPayments) fs = plat::addL(fs, box(std::string(r) + "F"));
        for (const char* r : kPayments) all = plat::addL(all, box(std::string(r) + "M"));
        for (const char* r : kPayments) all = plat::addL(all, box(std::string(r) + "F"));
        f->setCaption("TTLM", mdlFunction::FormatSum(m));
        f->setCaption("TTLF", mdlFunction::FormatSum(fs));
        f->setCaption("TTL", mdlFunction::FormatSum(all));
    } catch (const plat::NumberedError&) {
        for (const char* r : kRows) f->setCaption(r, "");
        for (const char* t : {"TTLM", "TTLF", "TTL"}) f->setCaption(t, "");
    }
}

void Tashlumim::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    const auto at = [&](double col, const std::string& text, bool bold = false) { P.PrintString(col, text, bold); };

    Head(P, "טו. ניכוי במקור ותשלומים", "סעיפים 74-79");
    Underline(P, true);
    at(75, "סה\"כ", true);
    Underline(P, false);

    P.NextLine(1);
    at(7, "74. סך מחזור מעסק, השכרה,");
    at(35, Sum(N294M));
    at(55, Sum(N294F));
    EndingAt(P, 75, "294: ");
    at(75, Sum(N294));
    P.NextLine(1);
    at(7 + Width(P, "74. "), "ריבית ואחרות במס רגיל (ללא מע\"מ)");
    P.NextLine(1);
    // The payments' figures stand under their heads on every page, and the
    // last rows go over with their total.
    const PrintJob::Table table(P);
    {
        const PrintJob::Table::Heads heads(table);
        Underline(P, true);
        at(35, "מגיש הדו\"ח", true);
        at(55, "בן/בת הזוג", true);
        Underline(P, false);
    }

    const auto row = [&](double captionCol, const char* caption, int32_t m, int32_t f, const char* code, int32_t j) {
        P.NextLine(1);
        at(captionCol, caption);
        at(35, Sum(m));
        at(55, Sum(f));
        if (code) EndingAt(P, 75, code);
        at(75, Sum(j));
    };
    row(7, "75. ניכוי במקור משכר וקיצבאות", N042M, N042F, "042: ", N042);
    row(7, "76. ניכוי מהכנסות אחרות", N040M, N040F, "040: ", N040);
    if (hasItem77(*this)) row(7, "77. ניכוי במקור מריבית (סעיף 18,19)", N043M, N043F, "043: ", N043);
    const PrintJob::Keep closing(P);
    row(7, "78. מס שבח שנקבע בשומה (קרן)", N041M, N041F, "041: ", N041);
    row(7, "79. מקדמות עודפות חברה משפחתית", OdfotM, OdfotF, nullptr, Odfot);
    P.NextLine(1);
    P.PrintCaption(7 + Width(P, "79. "), "שולם ע\"ח", false);
    const double sub = 7 + Width(P, "79. שו");
    row(sub, "מקדמות", MikdamotM, MikdamotF, nullptr, Mikdamot);
    row(sub, "תשלומים (החזרים) נוספים", TashlumimM, TashlumimF, nullptr, Tashlumim_);

    // The sum rule stands under the last row, clear of its amounts.
    P.NextLine(1);
    Rule(P, 35, 45, 1);
    Rule(P, 55, 65, 1);
    Rule(P, 75, 85, 1);
    P.NextLine(0.5);
    at(7, "סה\"כ תשלומים ע\"ח המס", true);
    at(35, Sum(TTLM), true);
    at(55, Sum(TTLF), true);
    at(75, Sum(TTL), true);
}

}  // namespace annual
