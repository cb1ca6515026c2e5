#include "betterment/results/pages/Nispah.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <vector>
#include <string>
#include <string_view>

#include "betterment/calc/ShevOutput.h"
#include "betterment/results/pages/PrintKit.h"
#include "lib/PrintJob.h"
#include "platform/sys/errors.h"
#include "platform/sys/files.h"
#include "platform/sys/messages.h"

namespace betterment {

namespace {

using plat::Date;
using plat::sys::Icon;

const char* const kPrintErrorTitle = "שגיאת הדפסה";

std::string amt(double v, int decimals) { return PrintAmount(v, decimals); }

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
std::string orLine(const std::string& s, const char* line) { return blank(s) ? line : s; }

int32_t days(Date a, Date b) { return plat::DateDiff('d', a, b); }

// One run of the attachment on a print job whose letterhead is printed.
class Attachment {
public:
    Attachment(clsPrint& prn, const NispahSource& src, const NispahValues& v)
        : prn_(prn), s2_(src.is2), out_(src.out), st_(src.st), v_(v) {}

    void print() {
        firstPage();
        const int cnt = st_.gRechishaCnt;
        for (PurchaseNo = 1; PurchaseNo <= cnt; ++PurchaseNo) {
            purchaseTable();
            sectionB();
        }
        footnotes();
        for (PurchaseNo = 1; PurchaseNo <= cnt; ++PurchaseNo) {
            gainContinued();
            if (s2_.S2_HS2014)
                transitionDayHelp();
            else
                startDayHelp();
        }
        if (s2_.S2_HS2014) {
            itemBlock("13. שבח ריאלי עד יום המעבר ", out_.OP3.P3_HS2014_Patur_Reali, "(סעיף 11 כפול 12.3)", false);
            itemBlock("14. יתרת השבח הריאלי לאחר יום המעבר ", out_.OP3.P3_HS2014_Hayav_Reali,
                      "(סעיף 11 פחות סעיף 13)", true);
            closeBox();
        }
        leadIntoSectionC();
        sectionC();
        sectionD();
        if (s2_.S2_PRISA) spreadPage();
        prn_.PrintEndPage(true);
    }

private:
    // ---- the printer and the page ------------------------------------------
    plat::print::Surface& P() { return prn_.Printer(); }
    double& Y() { return prn_.CurrY; }
    double SH() { return P().scaleHeight(); }
    void size(double points) { P().setFontSize(points); }
    void text(double x, const std::string& s, bool bold) { prn_.PrintString(x, s, bold); }
    // The text at its place, smaller where it would take more than `room`
    // columns, over more lines where even the smallest print does not fit;
    // the rows it takes.
    int fitted(double x, const std::string& s, bool bold, double room) { return prn_.PrintFitted(x, s, bold, room); }
    void rule(double a, double b, int pen) { prn_.PrintLine(a, Y(), b, Y(), static_cast<int16_t>(pen)); }
    // The rule that opens a box: it stands on the page of the box's first text.
    void openingRule(double a, double b, int pen) {
        const lib::PrintJob::Heading opens(prn_);
        rule(a, b, pen);
    }
    void ruleAt(double row, double a, double b, int pen) {
        prn_.PrintLine(a, row, b, row, static_cast<int16_t>(pen));
    }
    void vert(double x, double from) { prn_.PrintLine(x, from, x, Y(), 2); }
    void verts(const std::vector<double>& xs) {
        for (double x : xs) vert(x, TableTop);
    }
    void adv(double n) { prn_.NextLine(n); }
    void newPage() { Y() = prn_.PrintEndPage(false); }
    double width(const std::string& s) { return P().textWidth(s); }
    // The printed width of a caption, or of the number that begins one, at 10
    // points in bold, the weight captions print in: a text placed after it
    // (its explanation, a line indented under its words) starts clear of it.
    double titleWidth(const std::string& s) {
        plat::print::Surface& p = P();
        const double size0 = p.fontSize();
        const bool bold0 = p.bold();
        p.setFontSize(10);
        p.setBold(true);
        const double w = p.textWidth(s);
        p.setFontSize(size0);
        p.setBold(bold0);
        return w;
    }
    void centred(const std::string& s, bool bold) { text((P().scaleWidth() - width(s)) / 2, s, bold); }
    void centredIn(double l, double r, const std::string& s, bool bold) { text((l + r - width(s)) / 2, s, bold); }
    // True when advances of `h` rows from here stay above the foot margin.
    bool fits(double h) { return static_cast<float>(Y() + h) <= static_cast<float>(SH() - 5); }

    // Before a row of an open box from column 6 to 90, whose top rule or last
    // row rule lies 0.3 row above: when the row would pass the foot margin,
    // the box is closed over that rule, the page ends and the box opens again
    // at the top of the next page.
    void roomInBox(double rowHeight, const std::vector<double>& cols) {
        if (fits(rowHeight)) return;
        Y() -= 0.3;
        verts(cols);
        rule(6, 90, 2);
        newPage();
        openingRule(6, 90, 2);
        TableTop = Y();
        adv(0.3);
    }

    // ---- first page: addressee, titles, declaration, item 1 -----------------
    void firstPage() {
        size(10);
        {
            // The address heads the form: it waits with the titles under it
            // for the form's first line, and goes over with them.
            const lib::PrintJob::Heading address(prn_);
            prn_.PrintCaption(5, "אל:", false);
            adv(1);
            text(5, "מנהל מס שבח מקרקעין", false);
            adv(1);
            text(5, "אזור _____________", false);
        }
        adv(1);
        // The titles go over with the first line they head.
        std::optional<lib::PrintJob::Heading> titles(std::in_place, prn_);
        size(13);
        centred("ח י ש ו ב   מ ס   ש ב ח   מ ק ר ק ע י ן", true);
        adv(1.2);
        if (s2_.S2_HS2014) {
            size(13);
            centred("במכירת דירת מגורים מזכה חייבת בלינאריות חדשה", true);
            adv(1.1);
            size(10);
            centred("(ע\"פ הוראות סעיף 48א(ב2) לחוק)", false);
            adv(1.1);
        }
        size(12);
        centred("נ ת ו נ י ם   ל ש ו מ ה   ע צ מ י ת", true);
        size(10);
        adv(1.1);
        centred("נספח לטופס 7002 - הצהרה על מכירת זכות במקרקעין בהתאם לסעיף 73 לחוק מס שבח מקרקעין, התשכ\"ג - 1963",
                false);
        titles.reset();
        adv(1.5);
        // The indexes the computation took in place of ones not published yet,
        // under the titles and before any figure computed on them, as the
        // result pages name them: the filed attachment says which index the
        // sale's stands for.
        if (!out_.IndexNotice.empty()) {
            printkit::Notice(prn_, 5, out_.IndexNotice, P().scaleWidth() - 5);
            adv(0.5);
        }
        {
            // The declaration's first two lines stand together, so that the
            // titles never end a page over one line of it alone.
            const lib::PrintJob::Keep declaration(prn_);
            // A long name keeps the line on the page: it is printed smaller, or
            // goes on on the next line.
            adv(fitted(5,
                       "אני, שם: " + orLine(s2_.S2_S_NAME, "________________") + ", ת.ז.: " +
                           orLine(s2_.S2_S_ID, "___________") + ", כתובת:______________________________________,",
                       false, P().scaleWidth() - 2 * 5));
            text(5,
                 "מצרף בזה שומה עצמית מס שבח, כחלק בלתי נפרד מההצהרה ע\"פ סעיף 73 לחוק מס שבח מקרקעין, התשכ\"ג - 1963,",
                 false);
        }
        adv(1);
        const std::string deal = "בקשר למכירת זכות במקרקעין/פעולה באיגוד";
        text(5, deal, false);
        measured_ = width(deal);
        size(6);
        text(5 + measured_, "(1)", false);
        measured_ += width("(1)");
        size(10);
        // Long block and parcel numbers go on over further lines from the margin.
        const std::string where = ", בגוש " + orLine(s2_.S2_GUSH, "____") + ", חלקה " + orLine(s2_.S2_HELKA, "____") +
                                  ", תת חלקה " + orLine(s2_.S2_TAT, "____") + ", החלק הנמכר " +
                                  amt(s2_.S2_S_RATE, 3) + "%";
        const double lineEnd = P().scaleWidth() - 5;
        P().setBold(false);
        const std::vector<std::string> lines =
            plat::print::wrappedLines(P(), where, lineEnd - 5, lineEnd - (5 + measured_));
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) adv(1);
            text(i == 0 ? 5 + measured_ : 5, lines[i], false);
        }
        adv(1.5);
        // The title and the sale's box, its heads and its row, on one page.
        if (!fits(1 + 0.3 + 0.8 + 0.2 + 1)) newPage();
        size(11);
        text(5, "א. נתונים לחישוב המס", true);
        size(10);
        adv(1);

        // Item 1, the sale.
        TableTop = Y();
        rule(34, 90, 2);
        adv(0.3);
        text(35, "1.1 שווי המכירה", true);
        text(50, "יום המכירה", true);
        text(65, "מדד יום המכירה", true);
        text(78, "מדד 31.12.93", true);
        adv(0.8);
        rule(34, 90, 1);
        adv(0.2);
        text(7, "1. פרטי המכירה", true);
        text(35, amt(s2_.S2_S_SUM, 2), false);
        text(50, PrintDate(s2_.S2_S_DATE), false);
        text(65, amt(out_.OP2.P2_Rechisha(1).P2_S_MDD, 1), false);
        text(78, amt(st_.Madad93, 1), false);
        adv(1);
        rule(34, 90, 2);
        verts({34, 49, 64, 77, 90});
    }

    // ---- the purchase-value table (items 2 to 4) ------------------------------
    static constexpr double kTableHeads = 3.9;  // rows from the title rule to the first row
    // Columns of an adjusted column's cell the formula of its caption may take,
    // from its place half a column inside the cell to half a column before the next.
    static constexpr double kFormulaRoom = 13 - 0.5 - 0.5;

    void tableTitleRow(bool continued) {
        openingRule(6, 90, 2);
        TableTop = Y();
        adv(0.3);
        const std::string t1 = "חישוב יתרת שווי רכישה";
        formulaCol_ = ((continued ? 50 : 49) - width(t1)) / 2;
        text(formulaCol_, t1, true);
        measured_ = width(t1);
        size(6);
        text(formulaCol_ + measured_, "(2)", false);
        size(10);
        centredIn(43, 90, "חישוב יתרת שווי רכישה מתואמת", true);
        adv(1);
        rule(6, 90, 2);
        if (continued)
            verts({43, 90});
        else
            verts({6, 43, 90});
        TableTop = Y();
        adv(0.3);
    }

    void tableCaptions(bool continued) {
        size(10);
        const std::string details = "פרטים";
        text(((continued ? 36 : 35) - width(details)) / 2, details, true);
        centredIn(29, 43, "הסכום", true);
        centredIn(43, 64, "מדד בסיסי", true);
        adv(0.5);

        // The formula of each adjusted column stands in its cell of 13
        // columns: in 6 points, or smaller where the words and the fraction
        // would cross into the next cell.
        size(6);
        const std::string words = "סכום בש\"ח X ";
        const std::string sale = "מדד יום מכירה", y93 = "מדד 31.12.93";
        P().setBold(false);
        size(std::min(plat::print::fittingSize(P(), words + sale, kFormulaRoom),
                      plat::print::fittingSize(P(), words + y93, kFormulaRoom)));
        text(64.5, words, false);
        text(77.5, words, false);
        const double w0 = width(words);
        adv(-0.4);
        text(64.5 + w0, sale, false);
        text(77.5 + w0, y93, false);
        ruleAt(Y() + 0.7, 64.5 + w0, 64.5 + w0 + width(sale), 1);
        ruleAt(Y() + 0.7, 77.5 + w0, 77.5 + w0 + width(y93), 1);
        adv(0.8);
        text(64.5 + w0, "מדד בסיסי", false);
        text(77.5 + w0, "מדד בסיסי", false);
        size(10);
        adv(0.1);

        tableRowFields(HeaderRow, 7 + titleWidth("1. "), true);
        adv(1);
        rule(6, 90, 2);
        adv(0.3);
    }

    void tableRowFields(const NikuyLine& r, double textAt, bool bold) {
        text(textAt, r.Text, bold);
        text(30, r.Sum, bold);
        text(44, r.NDate, bold);
        text(54, r.Mdd, bold);
        text(65, r.SumM, bold);
        text(78, r.SumM93, bold);
    }

    void tableInnerRules() {
        vert(53, TableTop + 1.2);
        ruleAt(TableTop + 1.2, 43, 64, 2);
    }

    void purchaseTable() {
        const NikuyLines rows =
            FillNikuim(out_.OP2.P2_Rechisha(PurchaseNo), PurchaseNo, true, s2_.S2_S_DATE, st_.gRechishaCnt);
        // The heads start a page of their own rather than stand without a row.
        if (!fits(1 + kTableHeads + 1.6)) newPage();
        adv(1);
        HeaderRow = rows.item("Header");
        TotalRow = rows.item("Total");
        const NikuyLine* header = &rows.item("Header");
        const NikuyLine* total = &rows.item("Total");
        tableTitleRow(false);
        tableCaptions(false);

        // The text keeps clear of the amount's cell, which starts at 29;
        // where it takes more lines the row grows by them.
        const double numbered = 7, plain = 7 + titleWidth("1. ");
        const auto lineOf = [](const NikuyLine& r) { return r.isNewNum ? plat::sys::utf8Left(r.Text, 30) : plat::sys::utf8Left(r.Text, 27); };
        const auto roomOf = [&](const NikuyLine& r) { return 29 - 0.5 - (r.isNewNum ? numbered : plain); };
        const auto height = [&](const NikuyLine& r) {
            const int lines = prn_.FittedRows(lineOf(r), r.isNewNum, roomOf(r));
            return (r.Comment.empty() ? 1.3 : 1.75) + (lines - 1);
        };
        const std::vector<NikuyLine>& all = rows.rows();
        for (size_t k = 0; k < all.size(); ++k) {
            const NikuyLine& r = all[k];
            if (&r == header || &r == total) continue;
            const std::string line = lineOf(r);
            const double room = roomOf(r);
            const int lines = prn_.FittedRows(line, r.isNewNum, room);
            const double h = height(r);
            // The section-39 title opens the deductions: it goes over with the first.
            const bool opens = rows.has("Saif39") && &r == &rows.item("Saif39") && k + 1 < all.size() &&
                               &all[k + 1] != total;
            if (!fits(h + (opens ? height(all[k + 1]) : 0))) {
                // The part on this page is closed and the table goes on with
                // its heads on the next page.
                verts({29, 43});
                tableInnerRules();
                verts({64, 77, 90});
                newPage();
                tableTitleRow(true);
                tableCaptions(true);
            }
            fitted(r.isNewNum ? numbered : plain, line, r.isNewNum, room);
            text(30, r.Sum, false);
            text(44, r.NDate, false);
            text(54, r.Mdd, false);
            text(65, r.SumM, false);
            text(78, r.SumM93, false);
            adv(lines - 1);
            if (!r.Comment.empty()) {
                // The remark under the row's text, a point clear of it and of the rule below.
                adv(0.85);
                formulaCol_ = 7 + titleWidth("1. ");
                size(6);
                text(formulaCol_, r.Comment, false);
                size(10);
                adv(0.6);
            } else {
                adv(1);
            }
            rule(6, 90, 1);
            adv(0.3);
        }

        adv(-0.3);
        rule(6, 90, 2);
        verts({6, 29, 43});
        tableInnerRules();
        verts({64, 77, 90});
        adv(1);
    }

    // ---- section B: items 5 and 6 of a purchase ------------------------------
    void sectionB() {
        if (!fits(3.3)) newPage();
        // The footnotes stand on the page of the marks they explain: the
        // last purchase's box goes over with them.
        if (PurchaseNo == st_.gRechishaCnt) withNotes_.open();
        size(11);
        text(5, "ב. חישוב השבח", true);
        size(10);
        adv(1);
        rule(6, 90, 2);
        TableTop = Y();
        adv(0.3);
        text(7, TotalRow.Text, true);
        text(44, "6. יתרת שווי רכישה", true);
        size(7);
        text(65, "6.1 תיאום ליום המכירה", false);
        text(78, "6.2 תיאום ליום 31.12.93", false);
        size(10);
        adv(1);
        text(44 + titleWidth("1. "), "מתואמת", true);
        text(30, TotalRow.Sum, false);
        text(65, TotalRow.SumM, false);
        text(78, TotalRow.SumM93, false);
        formulaCol_ = 7 + titleWidth("1. ");
        size(8);
        text(formulaCol_, "(סעיף 2 ועוד 3 פחות 4)", false);
        size(10);
        adv(1);
        rule(6, 90, 2);
        verts({6, 29, 43, 64, 77, 90});
        adv(2);
    }

    void footnotes() {
        adv(1);
        size(6);
        text(7, "(1) מחק את הבלתי מתאים.", false);
        adv(0.5);
        text(7, "(2) רק בחישוב יתרת שווי הרכישה יש לציין גם אגורות.", false);
        size(10);
        withNotes_.close();
        Y() = prn_.EndSheet();
        rikuz_ = &out_.OP25.P3_Rikuz;
        caption_ = s2_.S2_HS2014 ? "חדש א2990" : "חדש 2990";
        text(90 - width(caption_), caption_, false);
    }

    // ---- section B continued: items 7 to 11 ------------------------------------
    // An item of a three-column box: caption, amount, the formula under it.
    // `withNext`: the rows of the items after it that must stand on its page
    // (an item that adds up or takes off those above it stands with them).
    void itemBlock(const std::string& caption, double value, const std::string& formula, bool last,
                   double withNext = 0) {
        roomInBox((last ? 1.0 : 1.3) + withNext, {6, 70, 90});
        caption_ = caption;
        text(7, caption_, true);
        text(71, amt(value, 0), false);
        adv(0.1);
        formulaCol_ = titleWidth(caption_) + 7 + 1;
        size(8);
        text(formulaCol_, formula, false);
        size(10);
        adv(0.9);
        if (!last) {
            rule(6, 90, 1);
            adv(0.3);
        }
    }

    void closeBox() {
        verts({6, 70, 90});
        rule(6, 90, 2);
        adv(1);
    }

    // Closes a three-column box and opens the next one under a double line
    // (on the next page when the new box could not hold its first row here).
    void closeBoxOpenNext(double firstRow) {
        verts({6, 70, 90});
        rule(6, 90, 2);
        if (fits(0.6 + firstRow))
            adv(0.3);
        else
            newPage();
        openingRule(6, 90, 2);
        TableTop = Y();
        adv(0.3);
    }

    void gainContinued() {
        std::string caption = "המשך חישוב השבח";
        if (st_.gRechishaCnt > 1) caption += " רכישה " + std::to_string(PurchaseNo);
        if (!fits(1 + 0.3 + 1.3)) newPage();
        text(7, caption, true);
        adv(1);
        rule(6, 90, 2);
        TableTop = Y();
        adv(0.3);
        const int i = PurchaseNo;
        itemBlock("7. פחת בתנאי אינפלציה ", st_.NikuyNosaf[i], "(לנכסים שנרכשו לפני 1.4.1973)", false);
        // Item 11 is item 8 less item 9: items 8 to 11 stand on one page.
        itemBlock("8. שבח מקרקעין ", rikuz_->P3_SHEVAH[i], "(סעיף 1.1 ועוד 7 פחות 5)", false, 1.3 + 1.3 + 1.0);
        itemBlock("9. סכום אינפלציוני ", rikuz_->P3_INFLA_B2[i], "(סעיף 6.1 פחות 5)", false);
        itemBlock("10. סכום אינפלציוני חייב ", rikuz_->P3_INFLA_B2_HAY[i], "(סעיף 6.2 פחות 5)", false);
        itemBlock("11. שבח ריאלי ", rikuz_->P3_REALI_B1[i], "(סעיף 8 פחות 9)", true);
        closeBoxOpenNext(1.3);
    }

    // ---- the linear-split help figures ------------------------------------------
    void helpRow(bool first, const std::string& caption, const std::string& value, bool last) {
        roomInBox(last ? 1.0 : 1.3, {6, 70, 90});
        const double at = first ? 7 : titleWidth("12. נתוני עזר: ") + 7;
        text(at, caption, true);
        text(71, value, false);
        adv(1);
        if (!last) {
            rule(6, 90, 1);
            adv(0.3);
        }
    }

    Date purchaseDate(int i) const {
        return i == 1 ? s2_.S2_B1_DATE : i == 2 ? s2_.S2_B2_DATE : s2_.S2_B3_DATE;
    }

    void startDayHelp() {
        const int i = PurchaseNo;
        const LinearDays d = LinearSplitDays(purchaseDate(i), s2_.S2_S_DATE);
        if (d.total == 0) plat::raise(plat::ErrDivByZero);
        const double r1 = static_cast<double>(d.before) / d.total;
        const double r2 = static_cast<double>(d.toChange) / d.total;
        const double r3 = static_cast<double>(d.after) / d.total;
        helpRow(true, "12. נתוני עזר: 12.1. מספר הימים שעברו מיום הרכישה ועד לתאריך 6.11.2001", amt(d.before, 0),
                false);
        helpRow(false, "12.2. מספר הימים שעברו מ 7.11.2001 ועד ל 31.12.2011", amt(d.toChange, 0), false);
        helpRow(false, "12.3. מספר הימים שעברו מיום הרכישה ועד ליום המכירה", amt(d.total, 0), false);
        helpRow(false, "12.4. היחס שבין סעיף 12.1 לסעיף 12.3", amt(r1, 2), false);
        helpRow(false, "12.5. היחס שבין סעיף 12.2 לסעיף 12.3", amt(r2, 2), true);
        // Item 14א is what is left of item 11 after items 13 and 14: their
        // box goes over whole rather than leave it alone on the next page.
        closeBoxOpenNext(1.3 + 1.3 + 1.0);
        const double reali = rikuz_->P3_REALI_B1[i];
        itemBlock("13. שבח ריאלי עד יום התחילה ", reali * r1, "(סעיף 11 כפול 12.4)", false);
        itemBlock("14. שבח ריאלי לאחר יום התחילה ועד למועד השינוי ", reali * r2, "(סעיף 11 כפול 12.5)", false);
        itemBlock("14א. יתרת השבח הריאלי לאחר מועד השינוי ", reali * r3, "(סעיף 11 פחות סעיף 13+14)", true);
        closeBox();
    }

    void transitionDayHelp() {
        const int i = PurchaseNo;
        const int32_t patur = out_.OP3.P3_HS2014_PaturDays[i], all = out_.OP3.P3_HS2014_Days[i];
        helpRow(true, "12. נתוני עזר: 12.1. מספר הימים שעברו מיום הרכישה ועד לתאריך 1.1.2014", amt(patur, 0),
                false);
        helpRow(false, "12.2. מספר הימים שעברו מיום הרכישה ועד ליום המכירה", amt(all, 0), false);
        if (all == 0) plat::raise(plat::ErrDivByZero);
        helpRow(false, "12.3. היחס שבין סעיף 12.1 לסעיף 12.2", amt(static_cast<double>(patur) / all, 5), true);
        // After the last purchase the box holds items 13 and 14, item 14
        // being item 11 less item 13: the two stand on one page.
        closeBoxOpenNext(i == st_.gRechishaCnt ? 1.3 + 1.0 : 1.3);
    }

    // ---- section C: the tax by period ---------------------------------------------
    static constexpr double kUpperBox = 4.4;  // the heads, the amount row and the closing rules

    void leadIntoSectionC() {
        if (!fits(0.3 + kUpperBox + 1.3)) newPage();
        openingRule(30, 90, 2);
        TableTop = Y();
        adv(0.3);
    }

    struct Column {
        double from, to, at;
        const char *head1, *head2, *head3, *ref;
    };

    void sectionC() {
        static const Column kA[] = {
            {30, 45, 31, "השבח הריאלי", "עד יום התחילה", nullptr, "(סעיף 13)"},
            {45, 60, 46, "השבח הריאלי", "לאחר יום התחילה", "ועד למועד השינוי", "(סעיף 14)"},
            {60, 75, 61, "יתרת השבח הריאלי", "לאחר מועד השינוי", nullptr, "(סעיף 14א)"},
            {75, 90, 76, "סכום אינפלציוני", "חייב", nullptr, "(סעיף 10)"},
        };
        static const Column kB[] = {
            {30, 50, 31, "השבח הריאלי", "עד יום המעבר", nullptr, "(סעיף 13)"},
            {50, 70, 51, "יתרת השבח הריאלי", "לאחר יום המעבר", nullptr, "(סעיף 14)"},
            {70, 90, 71, "סכום אינפלציוני", "חייב", nullptr, "(סעיף 10)"},
        };
        const bool b = s2_.S2_HS2014;
        const std::span<const Column> cols = b ? std::span<const Column>(kB) : std::span<const Column>(kA);

        size(11);
        text(5, "ג. סכום המס", true);
        size(10);
        for (const Column& c : cols) centredIn(c.from, c.to, c.head1, true);
        adv(0.8);
        for (const Column& c : cols) centredIn(c.from, c.to, c.head2, true);
        adv(0.8);
        if (!b) {
            for (const Column& c : cols)
                if (c.head3) centredIn(c.from, c.to, c.head3, true);
            adv(0.8);
        }
        size(8);
        for (const Column& c : cols) centredIn(c.from, c.to, c.ref, false);
        size(10);
        adv(0.75);  // the references' parentheses a point clear of the rule
        rule(30, 90, 1);
        adv(0.25);

        const auto& L = v_.LossSplit;
        const clsRikuz& z = *rikuz_;
        const OP3& p3 = out_.OP3;
        const OP1& p1 = out_.OP1;
        if (!b) {
            const double s = z.P3_REALI_NET_TTL() + z.P3_REALI_011107_TTL() + z.P3_REALI_120101_TTL();
            PeriodShare = {0, 0, 0};
            if (s != 0)
                PeriodShare = {static_cast<float>(z.P3_REALI_NET_TTL() / s),
                               static_cast<float>(z.P3_REALI_011107_TTL() / s),
                               static_cast<float>(z.P3_REALI_120101_TTL() / s)};
        }
        const double sh1 = PeriodShare[0], sh2 = PeriodShare[1], sh3 = PeriodShare[2];
        auto row = [&](std::initializer_list<std::string> values) {
            size_t k = 0;
            for (const std::string& v : values) {
                if (!v.empty()) text(cols[k].at, v, false);
                ++k;
            }
        };
        auto n = [](double v) { return amt(v, 0); };

        if (!b)
            row({n(z.P3_REALI_NET_TTL() + (L[2] + L[6]) * sh1), n(z.P3_REALI_011107_TTL() + (L[2] + L[6]) * sh2),
                 n(z.P3_REALI_120101_TTL() + (L[2] + L[6]) * sh3), n(z.P3_INFLA_B2_HAY_TTL())});
        else
            row({n(p3.P3_HS2014_Patur_Reali), n(p3.P3_HS2014_Hayav_Reali), n(z.P3_INFLA_B2_HAY_TTL())});
        adv(1);

        const std::vector<double> upper = b ? std::vector<double>{30, 50, 70, 90}
                                            : std::vector<double>{30, 45, 60, 75, 90};
        verts(upper);
        rule(30, 90, 2);
        adv(0.3);
        rule(6, 90, 2);
        TableTop = Y();
        adv(0.3);

        const std::vector<double> lower = b ? std::vector<double>{6, 30, 50, 70, 90}
                                            : std::vector<double>{6, 30, 45, 60, 75, 90};
        auto item = [&](const char* caption, std::initializer_list<std::string> values, double h) {
            roomInBox(h, lower);
            text(7, caption, true);
            row(values);
        };
        auto itemRuled = [&](const char* caption, std::initializer_list<std::string> values) {
            item(caption, values, 1.3);
            adv(1);
            rule(6, 90, 1);
            adv(0.3);
        };

        const std::string hanaha = n(p1.P1_HANAHA_RATE) + "%";
        if (!b) {
            itemRuled("15. סכום הפסד עסקי", {n(-L[2] * sh1), n(-L[2] * sh2), n(-L[2] * sh3), n(-L[0])});
            itemRuled("16. סכום הפסד הון", {n(-L[6] * sh1), n(-L[6] * sh2), n(-L[6] * sh3), n(-L[4])});
            itemRuled("17. יתרה לאחר קיזוז הפסד", {n(z.P3_REALI_NET_TTL()), n(z.P3_REALI_011107_TTL()),
                                                    n(z.P3_REALI_120101_TTL()),
                                                    n(z.P3_INFLA_B2_HAY_TTL() - (L[4] + L[0]))});
            roomInBox(1.3, lower);
            text(7, "18. שיעור המס", true);
            std::string rate;
            if (s2_.S2_PRISA) {
                rate = "פריסה - ראה טבלה ר\"ב";
            } else {
                rate = n(st_.ShiurShuli) + "%";
                if (s2_.S2_YEHIDA) rate += " (מס שולי)";
            }
            size(8);
            text(cols[0].at, rate, false);
            size(10);
            text(cols[1].at, amt(p3.P3_RATE_011107, 1) + "%", false);
            text(cols[2].at, amt(p3.P3_RATE_120101, 1) + "%", false);
            text(cols[3].at, n(10) + "%", false);
            adv(1);
            rule(6, 90, 1);
            adv(0.3);
            itemRuled("19. הנחה לרכישה בתקופה קובעת", {hanaha, hanaha, hanaha, hanaha});
            item("20. סכום המס",
                 {n(p3.P3_REALI_MAS - p3.P3_MAS_011107 - p3.P3_MAS_120101), n(p3.P3_MAS_011107),
                  n(p3.P3_MAS_120101), n(p1.P1_INFLA_MAS)},
                 1.6);
        } else {
            itemRuled("15. סכום הפסד עסקי", {"", n(-L[2]), n(-L[0])});
            itemRuled("16. סכום הפסד הון", {"", n(-L[6]), n(-L[4])});
            itemRuled("17. יתרה לאחר קיזוז הפסד", {n(p3.P3_HS2014_Patur_Reali),
                                                    n(p3.P3_HS2014_Hayav_Reali - (L[6] + L[2])),
                                                    n(z.P3_INFLA_B2_HAY_TTL() - (L[4] + L[0]))});
            itemRuled("18. שיעור המס", {"פטור", n(25) + "%", n(10) + "%"});
            itemRuled("19. הנחה לרכישה בתקופה קובעת", {hanaha, hanaha, hanaha});
            item("20. סכום המס", {"", n(p1.P1_REALI_MAS), n(p1.P1_INFLA_MAS)}, 1.6);
        }
        adv(0.8);
        formulaCol_ = titleWidth("20. ") + 7;
        size(8);
        text(formulaCol_, "(סעיף 17 כפול סעיף 18 כפול סעיף 19)", false);
        size(10);
        adv(0.8);
        verts(lower);
        rule(6, 90, 2);
        adv(1);
    }

    // ---- section D: the tax payable ----------------------------------------------------
    void payItem(const std::string& caption, const std::optional<double>& value, const std::string& formula,
                 bool boldValue) {
        caption_ = caption;
        text(7, caption_, true);
        if (value) text(71, amt(*value, 0), boldValue);
        adv(0.1);
        formulaCol_ = titleWidth(caption_) + 7 + 1;
        size(8);
        text(formulaCol_, formula, false);
        size(10);
    }

    void sectionD() {
        if (static_cast<float>(Y()) >= static_cast<float>(SH() - 16)) newPage();
        const OP1& p1 = out_.OP1;
        const double hafkaa = v_.HafkaaCredit;
        size(11);
        text(5, "ד. המס לתשלום", true);
        size(10);
        adv(1);
        rule(6, 90, 2);
        TableTop = Y();
        adv(0.3);
        auto ruled = [&] {
            adv(0.9);
            rule(6, 90, 1);
            adv(0.3);
        };
        payItem("21. סה\"כ מס השבח", p1.P1_MAS_1, "(סיכום שורת סכום המס סעיף 20)", false);
        ruled();
        payItem("22. זיכוי הפקעה", hafkaa, "(סעיף 21 כפול 50%)", false);
        ruled();
        caption_ = "23. זיכויים לפי אישור פ\"ש";
        text(7, caption_, true);
        text(71, amt(p1.P1_ZIKUY, 0), false);
        adv(1);
        rule(6, 90, 1);
        adv(0.3);
        payItem("24. יתרת המס לתשלום", p1.P1_MAS_1 + hafkaa + p1.P1_ZIKUY, "(סעיף 21 פחות סעיפים 22 ו/או 23)", false);
        ruled();
        std::optional<double> ceiling;
        if (st_.TikraRate > 0) ceiling = p1.P1_TIKRA_MAS + hafkaa + p1.P1_ZIKUY;
        payItem("25. תקרת המס ע\"פ סעיף 48א(ד)", ceiling, "(לרכישות לפני 1.4.1961)", false);
        adv(0.8);
        size(8);
        text(titleWidth("25. ") + 7, "[(סעיף 8 פחות הפסדים) כפול שיעור המס המוגבל]", false);
        size(10);
        adv(0.7);
        verts({6, 70, 90});
        rule(6, 90, 2);
        adv(0.3);
        rule(6, 90, 2);
        TableTop = Y();
        adv(0.3);
        std::string last = "26. המס לתשלום";
        if (s2_.S2_HORAAT_SHAA_2011) last += " לאחר פטור ע\"פ הוראת שעה 2011/12/13";
        payItem(last, p1.P1_MAS_4, "(הנמוך מבין סעיף 24 וסעיף 25)", true);
        adv(0.9);
        verts({6, 70, 90});
        rule(6, 90, 2);
        adv(2);

        caption_ = "הערות";
        text(7, caption_, true);
        adv(0.8);
        rule(titleWidth(caption_) + 7 + 1, 90, 1);
        for (int k = 0; k < 5; ++k) {
            adv(1);
            rule(7, 90, 1);
        }
        if (static_cast<float>(Y()) < static_cast<float>(SH() - 5)) Y() = SH() - 5;
        text(7, "תאריך _____/___/___", true);
        text(65, "חתימת המוכר/ת ____________", true);
    }

    // ---- the spread page ----------------------------------------------------------------
    void spreadPage() {
        const OP3& p3 = out_.OP3;
        auto money = [](double v) { return amt(v, 2); };
        newPage();
        size(11);
        text(5, "חישוב לפי פריסה", true);
        size(10);
        adv(1);
        prn_.PrintCaption(7, "המס על השבח הריאלי עד יום התחילה(6/11/01) יחושב לפי פיסקה (א) או (ב):", true);
        adv(1);
        prn_.PrintCaption(7, "א. חישוב לפי פריסה ליחיד - סעיף 48א (ה) (1) לחוק:", true);
        adv(1);
        const double indent = titleWidth("א. ") + 7;
        text(indent, "(1) השבח הריאלי", false);
        text(50, money(st_.ShevahPrisa) + " ש\"ח", false);
        adv(1);
        text(indent, "(2) תקופת הפריסה " + std::to_string(p3.P3_PRISA_YEARS) + " שנים", false);
        adv(1);
        text(indent, "(3) חלק השבח הריאלי לשנה (סעיף 1/2)", false);
        text(50, money(p3.P3_PRISA_ANUAL) + " ש\"ח", false);
        adv(1.5);

        rule(9, 87, 2);
        TableTop = Y();
        adv(0.3);
        static const double kCols[] = {10, 15, 30, 45, 60, 75};
        static const char* const kHeads[4][6] = {
            {"(4)", "(5)", "(6)", "(7)", "(8)", "(9)"},
            {"שנת", "הכנסה חייבת", "המס שהנישום", "ההכנסה בצירוף", "המס על ההכנסה", "הפרשי המסים"},
            {"המס", "קובעת", "חייב בו בהתחשב", "השבח הריאלי לשנה", "לפי ס. 7 בהתחשב", "(סעיף 8-9)"},
            {"", "", "בנקודות זיכוי בלבד", "(סעיפים 3+5)", "ביתרת נקודות זכוי", ""},
        };
        for (const auto& line : kHeads) {
            for (int c = 0; c < 6; ++c)
                if (*line[c]) text(kCols[c], line[c], true);
            adv(1);
        }
        rule(9, 87, 2);
        adv(0.3);
        for (int slot = 3; slot >= 1; --slot) {
            text(10, std::to_string(p3.P3_P_YEAR[slot]), false);
            text(15, money(p3.P3_PRISA_SUM[slot]), false);
            text(30, money(p3.P3_P_MAS[slot]), false);
            text(45, money(p3.P3_P_SUM_TTL[slot]), false);
            text(60, money(p3.P3_P_MAS_TTL[slot]), false);
            text(75, money(p3.P3_P_HEFRESH[slot]), false);
            adv(1);
        }
        rule(9, 87, 2);
        verts({9, 14, 29, 44, 59, 74, 87});
        TableTop = Y();
        adv(0.2);
        text(indent, "(10) סה\"כ הפרשי מסים", true);
        text(75, money(p3.P3_P_HEFRESH_TTL), true);
        adv(1);
        rule(74, 87, 2);
        verts({74, 87});
        adv(0.2);
        text(indent,
             "(11) סכום המס בפריסה בגין השנה שבה נבע הרווח (לפי שיעור שולי של " + amt(st_.ShiurShuliPrisa, 0) + "%)",
             false);
        text(75, money(p3.P3_CURRENT_MAS), false);
        adv(1);
        text(indent, "(12) סה\"כ המס עפ\"י פריסה (10+11)", true);
        text(75, money(st_.MasPrisaTTL), true);
        adv(1);
        text(7, "ב. חישוב ללא פריסה ליחיד/לחבר בני אדם (לפי שיעור שולי של " + amt(st_.ShiurShuli, 0) + "%)", false);
        text(75, money(st_.MasLeloPrisa), false);
    }

    clsPrint& prn_;
    // Holds the last purchase's box until the footnotes under it are printed.
    lib::PrintJob::Keep withNotes_{prn_, false};
    const IS2Data& s2_;
    const ShevResults& out_;
    const mdlFunctions& st_;
    NispahValues v_;

    double TableTop = 0;
    std::string caption_;
    double formulaCol_ = 0;
    double measured_ = 0;
    int PurchaseNo = 0;
    NikuyLine HeaderRow, TotalRow;
    const clsRikuz* rikuz_ = nullptr;
    std::array<float, 3> PeriodShare{};
};

}  // namespace

NispahValues NispahPreamble(const IS2Data& is2, const IS4Data& is4, const ShevResults& out) {
    NispahValues v;
    const std::array<double, 4> loss{out.OP3.P3_HEFSED_HAYAV, out.OP3.P3_HEFSED_INFLA, out.OP3.P3_HEFSED_REALI,
                                     out.OP1.P1_HEFSED};
    if (is4.S4_HEFSED_R || is4.S4_HEFSED_RI)
        for (size_t k = 0; k < 4; ++k) v.LossSplit[k] = loss[k];
    if (is4.S4_HEFSED_H)
        for (size_t k = 0; k < 4; ++k) {
            v.LossSplit[k + 4] = loss[k];
            v.LossSplit[k] = 0;
        }
    if (is2.S2_S_HAFKAA) v.HafkaaCredit = -out.OP1.P1_MAS_4;
    return v;
}

LinearDays LinearSplitDays(Date purchase, Date sale) {
    const Date start = plat::DateSerial(2001, 11, 7), change = plat::DateSerial(2012, 1, 1);
    auto earlierSale = [&](Date other) { return sale < other ? sale : other; };
    auto laterPurchase = [&](Date other) { return purchase > other ? purchase : other; };
    LinearDays d;
    d.total = days(purchase, sale);
    d.before = std::max<int32_t>(0, days(purchase, earlierSale(start)));
    d.toChange = std::max<int32_t>(0, days(laterPurchase(start), earlierSale(change)));
    d.after = std::max<int32_t>(0, days(laterPurchase(change), sale));
    return d;
}

bool DoPrintNispah(clsPrint& prn, const NispahSource& src) {
    NispahValues values;
    try {
        if (src.CalcIska) src.CalcIska();
        values = NispahPreamble(src.is2, src.is4, src.out);
    } catch (const CalcRefused& e) {
        TellRefusal(e, "נספח למש\"ח");
        return false;
    } catch (const std::exception& e) {
        plat::sys::msgBox("שגיאה בחישוב העיסקה:\r\n" + plat::sys::describe(e), kPrintErrorTitle, Icon::Critical);
        return false;
    }

    const double top = prn.PrintHeader("נספח למש\"ח");
    if (top < 0) return false;  // the letterhead has shown why
    try {
        prn.CurrY = top;
        Attachment(prn, src, values).print();
        return true;
    } catch (const std::exception& e) {
        prn.Abort();
        lib::PrintJob::tellFailure(e, lib::PrintJob::failureText(e, plat::sys::describe(e), "שגיאה בהדפסת הנספח:\r\n"));
        return false;
    }
}

}  // namespace betterment
