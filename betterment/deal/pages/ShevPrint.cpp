#include "betterment/deal/pages/ShevPrint.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "betterment/deal/pages/mdlCommon.h"
#include "platform/sys/files.h"

namespace betterment {

namespace {

clsPrint*& current() {
    static clsPrint* p = nullptr;
    return p;
}

std::string amt(double v, int decimals = 2) { return mdlCommon::Dbl2StrSigned(v, decimals); }
std::string dt(plat::Date d) { return mdlCommon::FormatDate(d); }

// A rule from column `from` to column 90 on the current row, width 3.
void rule(clsPrint& prn, double from) { prn.PrintLine(from, prn.CurrY, 90, prn.CurrY, 3); }

// Where the lines of the printout end, as its rules do.
constexpr double kLineEnd = 90;

// A caption and its value from column `col`, with half a column of blank
// before the column `end` where the next one stands. A value too long for
// that goes on under itself over more rows. Returns the rows taken.
int cell(clsPrint& prn, double col, const std::string& caption, const std::string& value, double end) {
    plat::print::Surface& s = prn.Printer();
    s.setBold(false);
    const double room = end - 0.5 - col;
    const std::string whole = caption + value;
    if (s.textWidth(whole) <= room) {
        if (!whole.empty()) prn.PrintString(col, whole, false);
        return 1;
    }
    double at = col;
    if (!caption.empty()) {
        prn.PrintString(col, caption, false);
        at += s.textWidth(caption);
    }
    return prn.PrintWrapped(at, value, false, col + room - at);
}

// A title and the rule under it stand on the page of the first row under them.
void title(clsPrint& prn, const std::string& text) {
    const lib::PrintJob::Heading heading(prn);
    plat::print::Surface& s = prn.Printer();
    s.setFontSize(s.fontSize() + 2);
    prn.PrintString(5, text, true);
    s.setFontSize(s.fontSize() - 2);
}

// The rule under a title, clear of the letters that reach below the line
// in its larger size, and the row under it.
void titleRule(clsPrint& prn) {
    prn.NextLine(1.1);
    rule(prn, 5);
    prn.NextLine(0.4);
}

}  // namespace

clsPrint* DealPrinter() { return current(); }
DealPrinterScope::DealPrinterScope(clsPrint& p) : previous_(current()) { current() = &p; }
DealPrinterScope::~DealPrinterScope() { current() = previous_; }

void PrintIS2(const IS2Data& p, clsPrint& prn) {
    title(prn, "פרטי המכירה והרכישה");
    titleRule(prn);
    {
        const int rows = std::max(cell(prn, 5, "מספר עיסקה: ", p.S2_ISKA_ID, 40),
                                  cell(prn, 40, "שם עיסקה: ", p.S2_ISKA_NAME, kLineEnd));
        prn.NextLine(rows);
    }
    {
        const int rows = std::max({cell(prn, 5, "גוש: ", p.S2_GUSH, 35), cell(prn, 35, "חלקה: ", p.S2_HELKA, 65),
                                   cell(prn, 65, "תת חלקה: ", p.S2_TAT, kLineEnd)});
        prn.NextLine(rows + 1);
    }

    {
        const lib::PrintJob::Heading heading(prn);
        prn.PrintString(7, "פרטי מכירה", true);
        prn.NextLine(1);
        rule(prn, 7);
    }
    prn.NextLine(0.5);
    {
        prn.PrintString(7, "שם המוכר:", false);
        const char* kind = p.S2_S_SINGLE          ? "יחיד"
                           : p.S2_S_COMPANY       ? "חברה שהכנסתה מעסק"
                           : p.S2_S_COMPANY_Other ? "חברה אחרת"
                                                  : "";
        const std::string born = p.S2_S_OLD == 0 ? std::string() : std::to_string(p.S2_S_OLD);
        const int rows = std::max({cell(prn, 20, "", p.S2_S_NAME, 42), cell(prn, 42, "ת.ז.: ", p.S2_S_ID, 60),
                                   cell(prn, 60, "שנת לידה: ", born, *kind ? 80 : kLineEnd),
                                   *kind ? cell(prn, 80, "", kind, kLineEnd) : 1});
        prn.NextLine(rows);
    }
    {
        prn.PrintString(7, "שם הקונה:", false);
        const int rows = std::max(cell(prn, 20, "", p.S2_B_NAME, 42), cell(prn, 42, "ת.ז.: ", p.S2_B_ID, 60));
        prn.NextLine(rows - 1);
    }
    prn.NextLine(1);
    prn.PrintString(7, "שווי הנכס:", false);
    prn.PrintString(20, amt(p.S2_S_TTL), false);
    prn.PrintString(42, "החלק הנמכר: " + amt(p.S2_S_RATE, 3) + "%", false);
    prn.PrintString(66, "שווי המכירה: " + amt(p.S2_S_SUM), false);
    prn.NextLine(1);
    prn.PrintString(7, "תאריך המכירה:", false);
    prn.PrintString(20, dt(p.S2_S_DATE), false);
    prn.PrintString(42, p.S2_S_HAZARA ? "הצהרה" : "שומה עצמית", false);
    if (p.S2_S_HAFKAA) prn.PrintString(63, kHafkaaCaption, false);
    if (p.S2_S_PATUR) prn.PrintString(p.S2_S_HAFKAA ? 77 : 63, "מכירה בפטור", false);
    if (p.S2_S_BNIA) {
        prn.NextLine(1);
        prn.PrintString(7, "מקרקעין שנרכשו לא לבניה/בפטור/בחילוף/מקרוב/ממלאי 48א(ד1)", false);
    } else if ((p.S2_S_MUGAN || p.S2_S_KAROV) && (p.S2_S_HAFKAA || p.S2_S_PATUR)) {
        // The sale-date row is taken at those columns: a row of their own.
        prn.NextLine(1);
    }
    double karovCol = 70;
    if (p.S2_S_MUGAN) {
        const std::string mugan = "מכירה לדייר מוגן";
        prn.PrintString(63, mugan, false);
        karovCol = std::max(karovCol, 63 + std::ceil(prn.Printer().textWidth(mugan)) + 1);
    }
    if (p.S2_S_KAROV) prn.PrintString(karovCol, "מכירה לקרוב", false);
    if (p.S2_HORAAT_SHAA_2011) {
        prn.NextLine(1);
        const char* c = p.S2_HORAAT_SHAA_KARKA ? "קרקע לבניית דירות מגורים"
                        : p.S2_HORAAT_SHAA_PTOR ? "פטור לדירת מגורים נוספת" : "";
        prn.PrintString(7, *c ? std::string("הוראת שעה 2011/12/13: ") + c : "הוראת שעה 2011/12/13", true);
    }
    if (p.S2_HS2014) {
        prn.NextLine(1);
        const char* c = p.S2_HS2014_YEHIDA ? "דירה יחידה" : p.S2_HS2014_NOSEFET ? "דירה נוספת" : "";
        prn.PrintString(7, *c ? std::string("תיקון 76 – דירות מגורים מ-2014: ") + c : "תיקון 76 – דירות מגורים מ-2014",
                        true);
    }
    if (p.S2_HS2016) {
        prn.NextLine(1);
        prn.PrintString(7, "הוראת שעה 2016/17/18 - קרקע לבניית דירות מגורים", true);
    }
    if (p.S2_TAXRATE != 0) {
        prn.NextLine(1);
        prn.PrintString(7, "מס על שבח ריאלי באישור מנהל מס שבח: " + amt(p.S2_TAXRATE) + "%", false);
    } else if (p.S2_YEHIDA) {
        prn.NextLine(1);
        prn.PrintString(7, "חישוב כהכנסה יחידה", false);
    }
    if (p.S2_PRISA) {
        prn.NextLine(1);
        // The caption goes over with the two years on the row under it.
        prn.PrintCaption(7, "חישוב בפריסה - הכנסה שנתית ב-3 שנים שקדמו לשנת המכירה :", false);
        prn.PrintString(60, "בשנה לפני המכירה : " + amt(p.S2_PRISA_SUM), false);
        prn.NextLine(1);
        prn.PrintString(10, "בשנה לפני 2 שנים מהמכירה : " + amt(p.S2_PRISA_SUM_2), false);
        prn.PrintString(60, "בשנה לפני 3 שנים מהמכירה : " + amt(p.S2_PRISA_SUM_3), false);
    }

    prn.NextLine(2);
    // The purchases' rows are read under their heads: the table stands on
    // one page, its total with it.
    const lib::PrintJob::Keep purchases(prn);
    {
        const lib::PrintJob::Heading heading(prn);
        prn.PrintString(7, "פרטי רכישה", true);
        prn.NextLine(1);
        rule(prn, 7);
        prn.NextLine(0.5);
        prn.Printer().setUnderline(true);
        prn.PrintString(25, "תאריך", true);
        prn.PrintString(45, "שווי", true);
        prn.PrintString(65, "חלק נרכש", true);
        prn.Printer().setUnderline(false);
    }
    prn.NextLine(1);
    const char* names[] = {"רכישה ראשונה: ", "רכישה שניה: ", "רכישה שלישית: "};
    const plat::Date dates[] = {p.S2_B1_DATE, p.S2_B2_DATE, p.S2_B3_DATE};
    const double sums[] = {p.S2_B1_SUM, p.S2_B2_SUM, p.S2_B3_SUM};
    const double rates[] = {p.S2_B1_RATE, p.S2_B2_RATE, p.S2_B3_RATE};
    for (int i = 0; i < 3; ++i) {
        prn.PrintString(7, names[i], false);
        prn.PrintString(25, dt(dates[i]), false);
        prn.PrintString(45, amt(sums[i]), false);
        prn.PrintString(65, amt(rates[i]) + "%", false);
        prn.NextLine(1);
    }
    prn.PrintString(7, "סך הכל: ", false);
    prn.PrintString(45, amt(p.S2_B_SUM), false);
    prn.PrintString(65, "100.00%", false);
}

void PrintIS3(const IS3Data& p, clsPrint& prn) {
    plat::print::Surface& s = prn.Printer();
    // The title is a heading: it goes over with the section's first row.
    title(prn, "ניכויים לפי סעיף 39");
    prn.NextLine(2);
    rule(prn, 5);
    prn.NextLine(0.5);
    prn.PrintString(5, "בנין חדש על קרקע פנויה -     תחילת בניה: " + dt(p.S3_BLDG_S_DATE) + "   גמר: " + dt(p.S3_BLDG_F_DATE),
                    false);
    const std::string bldg = "סכום הבניה: ";
    prn.PrintString(80 - s.textWidth(bldg), bldg + amt(p.S3_BLDG_SUM), false);
    prn.NextLine(1);
    prn.PrintString(5, "מס רכוש -     מהרכישה עד 3/72: " + amt(p.S3_MAS72_SUM), false);
    const std::string mas3 = "מ 4/72 עד 12/85 (עד 3 שנים למכר): ";
    prn.PrintString(80 - s.textWidth(mas3), mas3 + amt(p.S3_MAS3_SUM), false);
    prn.NextLine(2);
    {
        const lib::PrintJob::Heading heading(prn);
        prn.PrintString(7, "ניכויים אחרים", true);
    }
    prn.NextLine(1);
    rule(prn, 7);
    prn.NextLine(0.5);
    prn.PrintString(7, "השבחות, זכות חזקה, אגרת רכישה, דמי תיווך, שכ\"ט עו\"ד, דמי הסכמה, מס השבחה, מע\"מ (לעוסק) וכו',",
                    false);
    prn.NextLine(1);
    prn.PrintString(7, "מס רכוש מ 1/86 (לרשום תאריך 30/6 לתשלומי כל שנה) (ב 3 שנים אחרונות)", false);
    prn.NextLine(1.5);

    std::vector<Nikuy> rows;
    for (int i = 1; i <= p.S3_NIKUIM.NikuyCnt(); ++i) {
        Nikuy d = p.S3_NIKUIM.S3_N(i);
        if (!d.Text.empty() || d.Sum != 0) rows.push_back(std::move(d));
    }
    const int n = static_cast<int>(rows.size());
    const int h = static_cast<int>(std::nearbyint(n / 2.0));  // halves to the even neighbour
    // Cut to its first 15 characters; a cut text of wide letters is set
    // smaller to keep clear of the date, and goes on under itself where even
    // the smallest print does not fit.
    constexpr double kTextRoom = 13 - 0.5;
    std::vector<int> taken;
    for (int k = 0; k < n; ++k) taken.push_back(prn.FittedRows(plat::sys::utf8Left(rows[k].Text, 15), false, kTextRoom));
    // The two blocks stand side by side, the first block's k-th deduction
    // beside the second's, a row each: where the page ends, both go on at
    // the top of the next page under their heads. The table goes over whole
    // where that leaves the page's foot nearly as it is, else it breaks
    // between its rows (lib::PrintJob::Keep).
    auto heads = [&](double c) {
        s.setUnderline(true);
        prn.PrintString(c, "פרטי ניכוי", true);
        prn.PrintString(c + 13, "תאריך", true);
        prn.PrintString(c + 23, "סכום", true);
        prn.PrintString(c + 34, "רכישה", true);
        s.setUnderline(false);
    };
    auto cell = [&](double c, const Nikuy& d) {
        prn.PrintFitted(c, plat::sys::utf8Left(d.Text, 15), false, kTextRoom);
        prn.PrintString(c + 13, dt(d.NDate), false);
        prn.PrintString(c + 23, amt(d.Sum), false);
        prn.PrintString(c + 34, d.b == 1 ? "ראשונה" : d.b == 2 ? "שניה" : d.b == 3 ? "שלישית" : "כולן", false);
    };
    if (n == 0) {
        // No deduction: the heads alone, as the page shows them.
        const lib::PrintJob::Heading headsAlone(prn);
        heads(7);
        return;
    }
    const lib::PrintJob::Table table(prn);
    const lib::PrintJob::Keep block(prn);
    {
        const lib::PrintJob::Table::Heads headsOfBoth(table);
        heads(7);
        heads(51);
    }
    const int pairs = std::max(h, n - h);
    // The table's last two rows stand together: none opens a page alone.
    lib::PrintJob::Keep last(prn, false);
    for (int k = 0; k < pairs; ++k) {
        if (k == std::max(0, pairs - 2)) last.open();
        const bool first = k < h, second = h + k < n;
        const int lines = std::max(first ? taken[static_cast<size_t>(k)] : 1,
                                   second ? taken[static_cast<size_t>(h + k)] : 1);
        prn.NextLine(1);
        // A row whose texts go on under themselves stands on one page.
        if (lines > 1) prn.KeepTogether(static_cast<double>(lines - 1));
        if (first) cell(7, rows[static_cast<size_t>(k)]);
        if (second) cell(51, rows[static_cast<size_t>(h + k)]);
        prn.CurrY += lines - 1;
    }
    // The section goes on from the second block's last row: a first block
    // longer by one deduction (an odd count) stands beside the blank before
    // the next title.
    if (h > n - h && n - h > 0) prn.CurrY -= 1;
}

void PrintIS4(const IS4Data& p, clsPrint& prn) {
    plat::print::Surface& s = prn.Printer();
    // The sections after the table go on under it when it stands on page 2
    // or began there (a table that went over whole to page 3), else on a
    // page of their own.
    const int began = prn.Page();
    lib::PrintJob::Keep depreciation(prn);
    title(prn, "פחת וניכוי נוסף");
    titleRule(prn);
    {
        // The purchases' rows are read under these heads: the table stands on one page.
        const lib::PrintJob::Heading heading(prn);
        s.setUnderline(true);
        prn.PrintString(5, "עלות להפחתה", true);
        prn.PrintString(25, "תאריך התחלה", true);
        prn.PrintString(40, "שיעור", true);
        prn.PrintString(55, "סכום", true);
        prn.PrintString(70, "ניכוי נוסף", true);
        s.setUnderline(false);
    }
    for (int i = 1; i <= 3; ++i) {
        prn.NextLine(1);
        prn.PrintString(5, "רכישה " + std::to_string(i) + " : " + amt(p.S4_PHAT_ALUT(i)), false);
        prn.PrintString(25, dt(p.S4_PHAT_DATE(i)), false);
        prn.PrintString(40, amt(p.S4_PHAT_RATE(i)) + "%", false);
        prn.PrintString(55, amt(p.S4_PHAT_SUM(i)), false);
        if (p.S4_TIKUN12) prn.PrintString(70, amt(p.S4_NOSAF_SUM(i)), false);
    }
    depreciation.close();
    prn.NextLine(1);
    if (began == 2 || prn.Page() == 2)
        prn.NextLine(2.5);
    else
        prn.CurrY = prn.EndSheet();

    // A section's title and its rule stand on the page of its first row.
    auto section = [&](double col, const std::string& text) {
        const lib::PrintJob::Heading heading(prn);
        prn.PrintString(col, text, true);
        prn.NextLine(1);
        rule(prn, col);
    };
    section(5, "פטורים, מס רכישה ומכירה");
    prn.NextLine(1);
    section(7, "זכאות לפטור דירת מגורים (הוראת שעה)");
    prn.NextLine(0.5);
    prn.PrintString(7, "תאריך מכירת דירה קודמת בפטור (עד 12 בחודשים): " + dt(p.S4_KODEMET_DATE) + std::string(10, ' ') +
                           "סכום: " + amt(p.S4_KODEMET_SUM),
                    false);
    prn.NextLine(2);
    section(7, "דירה שמכירה מושפע מזכויות בניה (הלכת בטאט)");
    prn.NextLine(0.5);
    prn.PrintString(7, "ערך דירה דומה ללא זכויות: " + amt(p.S4_DOMA) + std::string(15, ' ') + "ערך מבנה ללא קרקע: " +
                           amt(p.S4_MIVNE),
                    false);
    prn.NextLine(1);
    prn.PrintString(7, "שטח ריצפה:    קיימת: " + std::to_string(p.S4_KAYEMET) + std::string(7, ' ') + "מותרת: " +
                           std::to_string(p.S4_MUTERET) + std::string(7, ' ') + "תוספת: " +
                           std::to_string(p.S4_TOSEFET) + "%",
                    false);
    prn.NextLine(2);
    // The deal's last three sections end the printout: they stand on one
    // page, so that no last page holds only the sale's few lines.
    const lib::PrintJob::Keep tail(prn);
    section(7, "קיזוז הפסדים, זיכויים ותשלומים");
    prn.NextLine(0.5);
    const char* loss = p.S4_HEFSED_R ? "עיסקי (משבח ריאלי בלבד)" : p.S4_HEFSED_RI ? "עיסקי (ריאלי ואינפלציוני)"
                       : p.S4_HEFSED_H ? "הפסד הון ריאלי" : "";
    prn.PrintString(7, "קיזוז הפסדים: " + amt(p.S4_HEFSED) + std::string(5, ' ') + loss, false);
    prn.NextLine(1);
    prn.PrintString(7, "זיכויים על פי פקודת מס הכנסה (לא נכללו בדו\"ח): " + amt(p.S4_ZIKUY), false);
    prn.NextLine(1);
    prn.PrintString(7, "תשלומים על חשבון מס שבח: " + amt(p.S4_TASHLUM), false);
    prn.NextLine(2);
    section(7, "פרטים למס רכישה");
    prn.NextLine(0.5);
    std::string line;
    auto part = [&](const char* t) {
        if (*t) line += std::string(t) + std::string(7, ' ');
    };
    part(p.S4_R_D ? "דירת יחיד" : p.S4_R_D5 ? "דירת מגורים אחרת" : p.S4_R_B ? "בנין אחר" : p.S4_R_H ? "משק חקלאי"
         : p.S4_R_L ? "מקרקעין אחרים" : "");
    part(p.S4_R_05 ? "חייב במס רכישה בשיעור 0.5%" : p.S4_R_P ? "פטור ממס רכישה" : "");
    part(p.S4_KAROV ? "מתנה לקרוב" : "");
    part(p.S4_OLE ? "מכירה לעולה" : "");
    part(p.S4_SHIKUN ? "מכירה לזכאי משרד השיכון" : "");
    prn.PrintString(7, line, false);
    prn.NextLine(1);
    prn.PrintString(7, "קיזוז מע\"מ (לעוסק) בסך: " + amt(p.S4_R_M), false);
    prn.NextLine(2);
    section(7, "פרטים למס מכירה");
    prn.NextLine(0.5);
    const char* sale = p.S4_M_D ? "דירת מגורים מזכה/פטור" : p.S4_M_M ? "דירה מלאי עיסקי/עידוד השקעות הון"
                       : p.S4_M_L ? "מקרקעין אחרים" : "";
    prn.PrintString(7, *sale ? std::string(sale) + std::string(7, ' ') : std::string(), false);
}

}  // namespace betterment

namespace betterment {

void IS2::PrintScreen() {
    if (clsPrint* p = DealPrinter()) PrintIS2(*this, *p);
}
void IS3::PrintScreen() {
    if (clsPrint* p = DealPrinter()) PrintIS3(*this, *p);
}
void IS4::PrintScreen() {
    if (clsPrint* p = DealPrinter()) PrintIS4(*this, *p);
}

}  // namespace betterment
