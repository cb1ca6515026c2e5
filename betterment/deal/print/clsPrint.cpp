#include "betterment/deal/print/clsPrint.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>
#include <vector>

#include "lib/FieldText.h"
#include "lib/PageTable.h"
#include "lib/mdlScrMain.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"

namespace betterment {

std::string PrintAmount(double amount, int decimals) { return lib::row1::Dbl2StrSigned(amount, decimals); }

std::string PrintDate(plat::Date d) { return lib::row1::FormatDate(d); }

clsPrint::clsPrint(std::string dealName, plat::print::JobOpener open)
    : lib::PrintJob(std::move(open)), dealName_(std::move(dealName)) {}

clsPrint::clsPrint(plat::print::Surface& surface, std::string dealName)
    : lib::PrintJob(surface), dealName_(std::move(dealName)) {}

clsPrint::~clsPrint() = default;

void clsPrint::PrintLine(double X1, double Y1, double X2, double Y2, int16_t LineWidth) {
    const double sw = Printer().scaleWidth();
    lineAt(sw - X2, Y1, sw - X1, Y2, LineWidth);
}

void clsPrint::PrintString(double CurrX, const std::string& StrLine, bool isBold) { printAt(CurrX, CurrY, StrLine, isBold); }

void clsPrint::PrintCaption(double CurrX, const std::string& StrLine, bool isBold) {
    const Heading heading(*this);
    PrintString(CurrX, StrLine, isBold);
}

int clsPrint::PrintWrapped(double CurrX, const std::string& StrLine, bool isBold, double room) {
    const std::vector<std::string> lines = columnLines(StrLine, isBold, room);
    printLines(CurrX, CurrY, lines, isBold);
    return std::max<int>(1, static_cast<int>(lines.size()));
}

int clsPrint::PrintFitted(double CurrX, const std::string& StrLine, bool isBold, double room) {
    return printFittedAt(CurrX, CurrY, StrLine, isBold, room);
}

void clsPrint::NextLine(double Lines) {
    CurrY += Lines;
    if (static_cast<float>(CurrY) > static_cast<float>(Printer().scaleHeight() - 5)) CurrY = PrintEndPage(false);
}

void clsPrint::KeepTogether(double Lines) {
    if (static_cast<float>(CurrY + Lines) > static_cast<float>(Printer().scaleHeight() - 5)) CurrY = PrintEndPage(false);
}

void clsPrint::printHeaderSteps(const std::string& Header) {
    Letterhead h;
    h.date = clock_ ? clock_() : lib::printToday();
    h.programLine = "תדפיס מחישוב מס שבח (" + lib::mdlScrMain::GetVersion(true) + ")";
    // The title's width is measured in bold; it prints in regular weight.
    h.title = dealName_ + " - " + Header;
    CurrY = printLetterhead(h);
}

std::string clsPrint::jobName() const {
    // A quotation mark cannot stand in a file name: the Hebrew gershayim reads
    // the same ("נספח למש״ח").
    std::string document;
    for (char c : header_) document += c == '"' ? std::string("\u05F4") : std::string(1, c);
    if (document.empty()) return "Qubrin";
    const bool named = dealName_.find_first_not_of(' ') != std::string::npos;
    return named ? dealName_ + " - " + document : document;
}

double clsPrint::PrintHeader(const std::string& Header) {
    header_ = Header;
    try {
        clearFailure();
        printHeaderSteps(Header);
        return CurrY;
    } catch (const std::exception& e) {
        tellHeaderFailure(e);
    }
    return -999;
}

// ---- purchase-value table ----------------------------------------------------

void NikuyLines::add(NikuyLine row, const std::string& key) {
    rows_.push_back(std::move(row));
    if (!key.empty()) keys_[key] = rows_.size() - 1;
}

void NikuyLines::removeLast() {
    if (rows_.empty()) return;
    const size_t last = rows_.size() - 1;
    for (auto it = keys_.begin(); it != keys_.end();)
        it = it->second == last ? keys_.erase(it) : std::next(it);
    rows_.pop_back();
}

const NikuyLine& NikuyLines::item(const std::string& key) const {
    const auto it = keys_.find(key);
    if (it == keys_.end()) plat::raise(5);
    return rows_[it->second];
}

NikuyLines FillNikuim(const clsRechisha& R, int pRCS, bool isNispah, plat::Date saleDate, int rechishaCnt) {
    if (pRCS < 1 || pRCS > 3) plat::raise(plat::ErrSubscript);
    static const char* const kOrdinal[] = {"", "ראשונה", "שניה", "שלישית"};
    static const char* const kBalance[] = {"", " הראשונה", " השניה", " השלישית"};
    const std::string n = std::to_string(pRCS);
    auto sum = [](double v) { return PrintAmount(v, 2); };
    auto mdd = [](double v) { return PrintAmount(v, 1); };
    auto adj = [](double v) { return PrintAmount(v, 0); };
    auto row = [&](std::string text, double s, std::string date, double m, double sm, double sm93) {
        NikuyLine l;
        l.Text = std::move(text);
        l.Sum = sum(s);
        l.NDate = std::move(date);
        l.Mdd = mdd(m);
        l.SumM = adj(sm);
        l.SumM93 = adj(sm93);
        return l;
    };

    NikuyLines t;
    NikuyLine head;
    head.Text = isNispah ? "" : "פרטים";
    head.Sum = isNispah ? "אג.שקלים חדשים" : "שווי הרכישה";
    head.NDate = "תאריך";
    head.Mdd = saleDate >= plat::DateSerial(2011, 3, 31) ? "מדד ידוע" : "מדד";
    head.SumM = isNispah ? "" : "מתואמת";
    head.SumM93 = isNispah ? "" : "מתואמת 12/93";
    t.add(head, "Header");

    if (!isNispah) {
        NikuyLine s;
        s.Text = "מדד המכירה לתיאום";
        s.NDate = PrintDate(R.P2_S_DATE);
        s.Mdd = mdd(R.P2_S_MDD);
        s.SumM93 = R.MDD93;
        t.add(s);
    }

    std::string buy;
    if (!isNispah)
        buy = std::string("רכישה ") + kOrdinal[pRCS];
    else
        buy = rechishaCnt == 1 ? "2. שווי הרכישה" : "2. שווי רכישה " + n;
    NikuyLine b = row(buy, R.P2_B_SUM, PrintDate(R.P2_B_DATE), R.P2_B_MDD, R.P2_B_SUM_M, R.P2_B_SUM_M93);
    if (isNispah) {
        b.isNewNum = true;
        b.Comment = "(ללא ניכוי פחת)";
    }
    t.add(b);

    NikuyLine title;
    title.Text = isNispah ? "3. ניכויים עפ\"י ס' 39 לחוק:" : "ניכויים לפי סעיף 39:";
    if (isNispah) {
        title.isNewNum = true;
        title.Comment = "(יש לצרף קבלות/אסמכתאות בגין הניכויים)";
    }
    t.add(title, "Saif39");

    if (R.P2_BLDG_SUM != 0)
        t.add(row("בנין קרקע פנויה", R.P2_BLDG_SUM, PrintDate(R.P2_BLDG_DATE), R.P2_BLDG_MDD, R.P2_BLDG_SUM_M,
                  R.P2_BLDG_SUM_M93));
    if (R.P2_MAS72_SUM != 0)
        t.add(row("מס רכוש עד 3/72", R.P2_MAS72_SUM, PrintDate(R.P2_MAS72_DATE), R.P2_MAS72_MDD, R.P2_MAS72_SUM_M,
                  R.P2_MAS72_SUM_M9));
    if (R.P2_MAS3_SUM != 0)
        t.add(row("מ\"ר עד 85 [3 ש' למכר]", R.P2_MAS3_SUM, "ממוצע", R.P2_MAS3_MDD, R.P2_MAS3_SUM_M,
                  R.P2_MAS3_SUM_M93));
    if (R.P2_MHIRA_SUM != 0)
        t.add(row("מס מכירה", R.P2_MHIRA_SUM, PrintDate(R.P2_MHIRA_DATE), R.P2_MHIRA_MDD, R.P2_MHIRA_SUM_M,
                  R.P2_MHIRA_SUM_M93));
    for (int i = 1; i <= R.NikuyCnt(); ++i) {
        const Nikuy& d = R.P2_N(i);
        if (d.Text.empty() && d.Sum == 0) continue;
        t.add(row(d.Text, d.Sum, PrintDate(d.NDate), d.Mdd, d.SumM, d.SumM93));
    }
    // No amount under the section-39 title: the title goes.
    if (t.rows().back().Text == title.Text) t.removeLast();

    if (R.P2_PHAT_SUM != 0) {
        NikuyLine p = row(isNispah ? "4. פחת:" : "פחת ניתן לניכוי", R.P2_PHAT_SUM, PrintDate(R.P2_PHAT_DATE),
                          R.P2_PHAT_MDD, R.P2_PHAT_SUM_M, R.P2_PHAT_SUM_M93);
        p.isNewNum = isNispah;
        t.add(p);
    } else if (isNispah) {
        NikuyLine p;
        p.Text = "4. פחת:";
        p.isNewNum = true;
        t.add(p);
    }

    std::string bal;
    if (!isNispah)
        bal = std::string("יתרת שווי הרכישה") + (rechishaCnt > 1 ? kBalance[pRCS] : "");
    else
        bal = rechishaCnt == 1 ? "5. יתרת שווי הרכישה" : "5. יתרת שווי רכישה " + n;
    NikuyLine total;
    total.Text = bal;
    total.Sum = sum(R.P2_B_TTL_SUM);
    total.SumM = adj(R.P2_B_TTL_SUM_M);
    total.SumM93 = adj(R.P2_B_TTL_SUM_M93);
    total.isNewNum = isNispah;
    t.add(total, "Total");
    return t;
}

}  // namespace betterment
