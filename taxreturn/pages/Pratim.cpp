/*
 * Holds the personal details of both spouses. Its table binds each member to a control and a
 * stored column. Var2Map fills the form from the members, and OnClick reacts to the sex options;
 * both switch the family-status captions between masculine and feminine. PrintScreen prints the
 * section and keeps each multi-line row on one page. It does this by measuring the wrapped texts
 * with WrapRows before printing them with WrapBefore at the same columns.
 */
#include "taxreturn/pages/Pratim.h"

#include <algorithm>
#include <array>

#include "taxreturn/pages/PagePrint.h"
#include "taxreturn/pages/mdlFunction.h"

namespace taxreturn {

namespace {
// Every field of this page is stored under Stored::Details.
constexpr Stored D = Stored::Details;
// The left end of the section's rules: no text goes beyond it.
constexpr double kRight = 90.5;

// The family-status options and their captions: masculine, feminine.
struct Status {
    // StatusText reads this through this->*flag, so the order of kStatus decides which set flag is
    // shown.
    bool Pratim::*flag;
    const char* control;
    const char* male;
    const char* female;
};
const std::array<Status, 4> kStatus{{
    {&Pratim::isRavak, "isRavak", "רווק", "רווקה"},
    {&Pratim::isNasuy, "isNasuy", "נשוי", "נשואה"},
    {&Pratim::isAlman, "isAlman", "אלמן", "אלמנה"},
    {&Pratim::isGarush, "isGarush", "גרוש/פרוד", "גרושה/פרודה"},
}};

// Sets each option's caption by its control name, so these names must match the controls in the
// table.
void setStatusCaptions(PageForm& f, bool female) {
    for (const Status& s : kStatus) f.setCaption(s.control, female ? s.female : s.male);
}
}  // namespace

const PageTable<Pratim>& Pratim::table() {
    using P = Pratim;
    // Built once on first call and shared by every page. Each row names a member, its column and
    // its kind of control.
    static const PageTable<Pratim> t{
        field(&P::IDM, "IDM", D, Ctl::Text),
        field(&P::LastNameM, "LastNameM", D, Ctl::Text),
        field(&P::FirstNameM, "FirstNameM", D, Ctl::Text),
        field(&P::FatherNameM, "FatherNameM", D, Ctl::Text),
        field(&P::BirthDateM, "BirthDateM", D, Ctl::Date),
        field(&P::Address, "Address", D, Ctl::Text),
        field(&P::MailAddress, "MailAddress", D, Ctl::Text),
        field(&P::PhoneH, "PhoneH", D, Ctl::Text),
        field(&P::PhoneWM, "PhoneWM", D, Ctl::Text),
        field(&P::Fax, "Fax", D, Ctl::Text),
        field(&P::ProfessionM, "ProfessionM", D, Ctl::Text),
        field(&P::BusinessNameM, "BusinessNameM", D, Ctl::Text),
        field(&P::BusinessAddressM, "BusinessAddressM", D, Ctl::Text),
        field(&P::TikNikuimM, "TikNikuimM", D, Ctl::Text),
        field(&P::TikMaamM, "TikMaamM", D, Ctl::Text),
        field(&P::BossNameM, "BossNameM", D, Ctl::Text),
        field(&P::isMale, "isMale", D, Ctl::Option),
        field(&P::isFemale, "isFemale", D, Ctl::Option),
        field(&P::isRavak, "isRavak", D, Ctl::Option),
        field(&P::isNasuy, "isNasuy", D, Ctl::Option),
        field(&P::isAlman, "isAlman", D, Ctl::Option),
        field(&P::isGarush, "isGarush", D, Ctl::Option),
        field(&P::IDF, "IDF", D, Ctl::Text),
        field(&P::LastNameF, "LastNameF", D, Ctl::Text),
        field(&P::FirstNameF, "FirstNameF", D, Ctl::Text),
        field(&P::FatherNameF, "FatherNameF", D, Ctl::Text),
        field(&P::BirthDateF, "BirthDateF", D, Ctl::Date),
        field(&P::PhoneWF, "PhoneWF", D, Ctl::Text),
        field(&P::ProfessionF, "ProfessionF", D, Ctl::Text),
        field(&P::BusinessNameF, "BusinessNameF", D, Ctl::Text),
        field(&P::BusinessAddressF, "BusinessAddressF", D, Ctl::Text),
        field(&P::TikNikuimF, "TikNikuimF", D, Ctl::Text),
        field(&P::TikMaamF, "TikMaamF", D, Ctl::Text),
        field(&P::BossNameF, "BossNameF", D, Ctl::Text),
        field(&P::SupportName, "SupportName", D, Ctl::Text),
        field(&P::SupportDealerNum, "SupportDealerNum", D, Ctl::Text),
        field(&P::SupportPhone, "SupportPhone", D, Ctl::Text),
        field(&P::SupportProfession, "SupportProfession", D, Ctl::Text),
        field(&P::SupportAddress, "SupportAddress", D, Ctl::Text),
        field(&P::VarnelDate, "VarnelDate", D, Ctl::Date),
    };
    return t;
}

void Pratim::Var2Map() {
    PageForm* f = form();
    if (!f) return;
    // With neither sex set, the status captions are left as the form had them.
    table().toForm(*this, *f);
    // The family-status captions follow the sex shown (the later option wins,
    // as on the form, where setting one option clears the other).
    if (isFemale)
        setStatusCaptions(*f, true);
    else if (isMale)
        setStatusCaptions(*f, false);
}

// Only the two sex options act here. A click on either switches the captions at once, as Var2Map
// would for that sex.
void Pratim::OnClick(std::string_view control) {
    PageForm* f = form();
    if (!f) return;
    if (control == "isMale")
        setStatusCaptions(*f, false);
    else if (control == "isFemale")
        setStatusCaptions(*f, true);
}

// Gives the sex word with its trailing space, then the caption of the first status set, in kStatus
// order. The feminine caption is used only when isFemale is set. Example: isFemale with isNasuy
// gives "נקבה נשואה". With nothing set, the text is empty.
std::string Pratim::StatusText() const {
    std::string s = isMale ? "זכר " : isFemale ? "נקבה " : "";
    for (const Status& st : kStatus) {
        if (this->*st.flag) {
            s += isFemale ? st.female : st.male;
            break;
        }
    }
    return s;
}

void Pratim::PrintScreen() {
    using namespace pageprint;
    PrintJob& P = printer();
    const auto at = [&](double col, const std::string& text) { P.PrintString(col, text, false); };

    // An empty range prints nothing beside the title.
    Head(P, "ב. פרטים אישיים", "");

    SpouseHeads(P, 17, 60);
    P.NextLine(1);

    // A name keeps its column: a longer one goes on under itself.
    const auto name = [&](double col, const std::string& text, double next) { WrapBefore(P, col, text, next); };
    // Must measure with the same columns and limits as the name calls below. Otherwise KeepRow
    // reserves the wrong height and a row may split over two pages.
    const auto nameRows = [&](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
        return std::max({WrapRows(P, 15, a, 30), WrapRows(P, 40, b, 50), WrapRows(P, 55, c, 70),
                         WrapRows(P, 77, d, kRight)});
    };
    KeepRow(P, nameRows(IDM, LastNameM, IDF, LastNameF));
    at(7, "ת.ז.:");
    name(15, IDM, 30);
    at(30, "שם משפחה:");
    name(40, LastNameM, 50);
    at(50, "ת.ז.:");
    name(55, IDF, 70);
    at(70, "משפחה:");
    name(77, LastNameF, kRight);
    P.NextLine(1);

    KeepRow(P, nameRows(FirstNameM, FatherNameM, FirstNameF, FatherNameF));
    at(7, "שם פרטי:");
    name(15, FirstNameM, 30);
    at(30, "שם האב:");
    name(40, FatherNameM, 50);
    at(50, "פרטי:");
    name(55, FirstNameF, 70);
    at(70, "שם האב:");
    name(77, FatherNameF, kRight);
    P.NextLine(1);

    // The caption is as long as its column: it keeps clear of the date.
    FitBefore(P, 7, "תאריך לידה:", 15);
    at(15, mdlFunction::FormatDate(BirthDateM));
    at(50, "לידה:");
    at(55, mdlFunction::FormatDate(BirthDateF));
    P.NextLine(1);

    Rule(P, 7, 90, 1);
    P.NextLine(0.5);

    // An address goes on under itself over the width of the page.
    WrapBefore(P, 7, "כתובת לדואר: " + MailAddress, kRight);
    P.NextLine(1);
    WrapBefore(P, 7, "כתובת מגורים: " + Address, kRight);
    P.NextLine(1);

    at(7, "טלפונים:");
    // A number keeps its column and gets smaller where it would run into the
    // caption of the next one.
    const std::string work = "עבודה: ", fax = "פקס: ";
    EndingAt(P, 20, "בית: ");
    // The home number's room ends where the work caption begins; that caption is right-aligned at
    // 32.
    FitBefore(P, 20, PhoneH, 32 - Width(P, work));
    EndingAt(P, 32, work);
    FitBefore(P, 32, PhoneWM, 50);
    EndingAt(P, 60, work);
    // The same rule holds for the spouse's work number, against the fax caption that ends at 72.
    FitBefore(P, 60, PhoneWF, 72 - Width(P, fax));
    EndingAt(P, 72, fax);
    at(72, Fax);
    P.NextLine(1);

    // Each spouse's text keeps its column: a longer one goes on under itself.
    const auto spouses = [&](const std::string& caption, const std::string& m, const std::string& f) {
        // Reserves the taller of the two wrapped texts before either is printed.
        KeepRow(P, std::max(WrapRows(P, 20, m, 60), WrapRows(P, 60, f, kRight)));
        at(7, caption);
        WrapBefore(P, 20, m, 60);
        WrapBefore(P, 60, f, kRight);
        P.NextLine(1);
    };
    spouses("עיסוק עיקרי:", ProfessionM, ProfessionF);
    spouses("שם העסק:", BusinessNameM, BusinessNameF);
    spouses("כתובת העסק:", BusinessAddressM, BusinessAddressF);

    // File numbers are printed without wrapping or fitting, each after a caption that ends at its
    // column.
    at(7, "מספר תיק:");
    EndingAt(P, 20, "ניכויים: ");
    at(20, TikNikuimM);
    EndingAt(P, 40, "מע\"מ: ");
    at(40, TikMaamM);
    EndingAt(P, 60, "ניכויים: ");
    at(60, TikNikuimF);
    EndingAt(P, 80, "מע\"מ: ");
    at(80, TikMaamF);
    P.NextLine(1);

    spouses("שם המעביד:", BossNameM, BossNameF);

    at(7, "מצב משפחתי: ");
    at(20, StatusText());
    // Two lines down leave a blank line before the next section.
    P.NextLine(2);

    {
        // The section's caption and its rule stand on the page of its first row.
        const PrintJob::Heading heading(P);
        P.PrintString(7, "פרטי הגשה והמסייע", true);
        P.NextLine(1);
        Rule(P, 7, 90, 2);
    }
    P.NextLine(0.5);

    const std::string filed = "תאריך הגשת הדו\"ח:";
    const std::string support =
        "שם המסייע: " + SupportName + "   " + "מס' עוסק: " + SupportDealerNum + "   " + "טלפון: " + SupportPhone;
    // Only the support text can wrap here; the caption takes one line.
    KeepRow(P, WrapRows(P, 25, support, kRight));
    // The date stands under the caption, on the next row.
    P.PrintCaption(7, filed, false);
    WrapBefore(P, 25, support, kRight);
    P.NextLine(1);

    const std::string date = mdlFunction::FormatDate(VarnelDate);
    const std::string profession = "מקצוע: " + SupportProfession + "   " + "כתובת: " + SupportAddress;
    KeepRow(P, WrapRows(P, 25, profession, kRight));
    // The date is right-aligned under the caption, so it ends where the caption ends. Example: a
    // caption 12 columns wide and a date 6 wide give column 13, ending at 19.
    at(7 + Width(P, filed) - Width(P, date), date);
    WrapBefore(P, 25, profession, kRight);
}

}  // namespace taxreturn
