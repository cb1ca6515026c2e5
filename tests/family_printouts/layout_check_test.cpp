// The check of a printout on paper, on printouts made by hand: each kind of
// fault is found, and a printout that reads well has none.
#include <gtest/gtest.h>

#include "tests/support/page_flow.h"
#include "tests/support/print_layout.h"
#include "tests/support/qt_app.h"

namespace {

using plat::print::Recording;
using plat::print::RecordingSurface;

struct LayoutCheck : ::testing::Test {
    void SetUp() override {
        testsupport::ensureApp();
        const auto [w, h] = plat::print::pdfPageCells();
        width = w;
        height = h;
        surface = std::make_unique<RecordingSurface>(std::make_shared<Recording>(), w, h,
                                                     plat::print::paperTextWidth);
        surface->setRightToLeft(true);
    }
    std::vector<std::string> faults() {
        return testsupport::printLayoutFaults(surface->recording(), width, height);
    }
    void text(double col, double row, const std::string& s, double size = 10) {
        surface->setFontSize(size);
        surface->printText(col, row, s);
    }
    // A text of a page made by hand.
    struct Text {
        double row;  // below 0: from the page's foot (-4 the last row a text may take)
        double col;
        std::string text;
        double size = 10;
        bool bold = false;
        bool underline = false;
    };
    using Page = std::vector<Text>;
    // The faults of the run of the pages laid out afresh, each numbered at its foot.
    std::vector<std::string> flowFaults(const std::vector<Page>& pages) {
        SetUp();
        for (size_t p = 0; p < pages.size(); ++p) {
            if (p > 0) surface->newPage();
            for (const Text& t : pages[p]) {
                surface->setUnderline(t.underline);
                surface->setBold(t.bold);
                text(t.col, t.row < 0 ? height + t.row : t.row, t.text, t.size);
            }
            surface->setUnderline(false);
            surface->setBold(false);
            text(45, height - 2, "- " + std::to_string(p + 1) + " -");
        }
        return testsupport::pageFlowFaults(surface->recording(), height, {});
    }
    // Pages made by hand, and what the judge must find on them.
    struct Case {
        const char* what;
        std::vector<Page> pages;
        const char* fault;  // words of the fault found; none: nothing found
    };
    template <size_t N>
    void expectJudged(const Case (&cases)[N]) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const auto faults = flowFaults(c.pages);
            if (c.fault)
                EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                                        [&](const std::string& f) { return f.find(c.fault) != f.npos; }))
                    << testsupport::joined(faults);
            else
                EXPECT_EQ(faults, std::vector<std::string>{});
        }
    }
    double width = 0, height = 0;
    std::unique_ptr<RecordingSurface> surface;
};

TEST_F(LayoutCheck, EachKindOfFaultIsFound) {
    const std::string caption = "54. הנצחת חייל";
    text(7, 10, caption);
    text(7, 12, "תשלום");
    text(17, 12, "1,000");  // clear of the text before it
    text(7, 11, caption);
    text(7 + surface->textWidth(caption) - 1, 11, "1,000");  // runs into the caption
    text(90, 14, "טקסט שיוצא מן הדף");                      // runs off the left edge
    text(40, 16, "1,234,567");
    surface->line(width - 45, 16.3, width - 45, 17, 1);     // a cell's side through the amount
    text(7, 18, "תאריך לידה:");
    text(7 + surface->textWidth("תאריך לידה:") + 0.1, 18, "28/11/1971");  // touches the caption
    text(70, 20, "בן/בת הזוג 182: 1 - תואר 1 / הוראה");    // ends in the left margin
    text(2, 22, "1,000");                                   // starts in the right margin
    text(7, 24, "ניכויים לפי סעיף 39");
    text(7, 24.6, "שכר טרחת עורך דין");                     // half a line under it: less than a point apart
    text(40, 26, "2,147,483,647.99");
    surface->line(width - 48, 26.8, width - 38, 26.8, 1);   // a sum rule within a point of the figure
    text(7, 28, "הערה בגופן זעיר", 5);                       // below 6 points
    text(5, height - 8, "6. תשלומים על חשבון המס", 12);     // a heading ...
    surface->newPage();                                     // ... with its table on the next page
    text(7, 2, "64. ניכוי במקור");
    const auto found = faults();
    ASSERT_EQ(found.size(), 10u) << testsupport::joined(found);
    const char* expected[][2] = {
        {"runs into \"1,000\" (row 11", ""},
        {"leaves the page", ""},
        {"\"1,234,567\"", "crossed by the rule"},
        {"\"תאריך לידה:\" (row 18", "touches \"28/11/1971\""},
        {"\"בן/בת הזוג 182", "runs into the side margin"},
        {"\"1,000\" (row 22", "runs into the side margin"},
        {"\"ניכויים לפי סעיף 39\"", "touches \"שכר טרחת עורך דין\""},
        {"\"2,147,483,647.99\"", "touches the rule"},
        {"\"הערה בגופן זעיר\"", "is drawn below 6 pt"},
        {"is the last thing on the page", ""},
    };
    for (size_t i = 0; i < found.size(); ++i)
        for (const char* part : expected[i]) EXPECT_NE(found[i].find(part), std::string::npos) << found[i];
}

TEST_F(LayoutCheck, APrintoutThatReadsWellHasNoFault) {
    text(5, 10, "6. תשלומים על חשבון המס", 12);
    surface->line(width - 90, 11.2, width - 5, 11.2, 3);  // the title's rule under it, clear of its letters' tails
    text(7, 11.5, "64. ניכוי במקור");
    text(40, 11.5, "15,000");
    surface->line(width - 50, 12.5, width - 40, 12.5, 1);  // a sum rule under the amount
    text(40, 13, "15,000");
    // A note's mark stands against the words it marks.
    const std::string words = "בקשר למכירת זכות במקרקעין";
    text(5, 14.5, words);
    text(5 + surface->textWidth(words), 14.5, "(1)", 6);
    text(45, height - 2, "- 1 -");
    surface->newPage();
    text(5, 2, "7. הערות", 12);  // a heading on the last page may end it
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// A label left alone at a page's foot with what it introduces on the next
// (its rows, its detail, its value), and the heads of a row of figures that
// opens the next, are found by their shape, whatever their words; each block
// of a row is judged on its own. The rows that look like one but are not (an
// item whose values are empty, a sibling, the end of a text broken over
// lines, a labelled value, a note, the line before a heading, a label's
// value, a question with its answers, a row of figures with its caption)
// are let be.
TEST_F(LayoutCheck, ACaptionAloneAtAPagesFootIsFoundByItsShape) {
    struct Text {
        double col;
        std::string text;
        double size = 10;
        bool underline = false;
        bool bold = false;
    };
    struct Case {
        const char* what;
        std::vector<Text> above, last, next;  // the page's last two rows and the next page's first
        bool found;
    };
    // A first line that fills its row: the text under it at its column goes on from it.
    std::string full = "כתובת לדואר:";
    while (surface->textWidth(full) < 80) full += " כהן-אברהמי";
    const Case cases[] = {
        {"rows set in under it", {{7, "49. תשלום מזונות"}, {50, "028: x"}}, {{7, "50. ילדים סמוכים:"}},
         {{9.5, "מספר ילדים"}, {50, "127: 2"}}, true},
        {"its figures on the next row at its column", {{9.5, "אחוז ההנחה"}, {30, "%7"}},
         {{9.5, "סכומי זיכויים אחרים"}}, {{9.5, "פרוט: שכירות"}, {43, "1,000"}}, true},
        {"a colon, then what it names", {}, {{5, "אל:"}}, {{5, "מנהל מס שבח מקרקעין"}}, true},
        {"in the second block, beside the first block's row", {},
         {{7, "34. סה\"כ הכנסות חו\"ל"}, {35, "1,000"}, {49, "40. פרטים נוספים:"}},
         {{7, "35. לפי סעיף 9(5)"}, {35, "2,000"}, {50, "א. ערך מלאי"}, {70, "097: 5"}}, true},
        {"an item whose values are empty", {}, {{7, "77. ניכוי במקור"}, {40, ""}},
         {{7, "78. מס שבח"}, {40, "1,000"}}, false},
        {"a sibling without figures", {}, {{7, "x הנני בעל זכויות"}}, {{7, "x קיימת פעולה"}}, false},
        {"the end of a text broken over lines", {{7, full}}, {{7, "כהן-אברהמי"}},
         {{7, "טלפונים:"}, {20, "03-6543210"}}, false},
        {"a labelled value", {}, {{7, "כתובת מגורים: רחוב הנביאים"}}, {{7, "טלפונים:"}, {20, "03-6543210"}},
         false},
        {"the line before a heading", {}, {{9.5, "ריבית ואחרות"}}, {{35, "מגיש הדו\"ח", 10, true}}, false},
        {"a note in smaller print", {}, {{7, "(1) רק בחישוב יתרת שווי הרכישה", 8}}, {{7, "המשך"}, {83, "1"}},
         false},
        {"a row of the first block under which the second block's caption went over", {},
         {{7, "x אני / בן/בת זוגי שותפים בשותפות"}}, {{47, "דו\"ח תיאום אינפלציוני"}}, false},
        {"a line of a paragraph, a note's mark on the next", {}, {{5, "מצרף בזה שומה עצמית"}},
         {{5, "בקשר למכירת זכות"}, {33.6, "(1)", 6}, {34.5, ", בגוש 30072"}}, false},
        {"an answer's second line, set in by its mark", {}, {{7, "x מצ\"ב טופס"}, {50, "x ניהלתי משק חקלאי -"}},
         {{50.85, "מצ\"ב דו\"ח משק חקלאי"}}, false},
        // Each block of a row on its own.
        {"its detail set in under it, another item's label beside it", {},
         {{7, "38. מקורות אחרים (פרט)"}, {50, "ב. הפסד מנכס בית"}, {70, "179: 5"}},
         {{9, "שכירות חנות ברחוב הרצל"}, {35, "1,000"}, {50, "ג. הפסד הון"}, {70, "166: 6"}}, true},
        {"its value under it, a labelled item beside it", {},
         {{7, "תאריך הגשת הדו\"ח:"}, {25, "שם המסייע: שמואל רוזנבלום"}},
         {{12.5, "28/05/2019"}, {25, "מקצוע: מהנדס תוכנה"}}, true},
        {"the heads of its figures on its row", {{7, "57. תשלום מזונות"}, {50, "028: x"}},
         {{7, "58. ילדים סמוכים:"}, {55, "נולד"}, {60, "2-1"}, {65, "3"}}, {{55, "8"}, {60, "2"}, {65, "3"}}, true},
        {"rows of figures without a caption, read under heads on the page before", {},
         {{10, "25,200"}, {20, "10.00%"}, {30, "2,520"}}, {{10, "25,320"}, {20, "18.00%"}, {30, "4,558"}}, true},
        {"a total without a caption, the row it closes on the page before", {},
         {{7, "24. סכום אינפלציוני"}, {55, "277,778"}, {75, "27,778"}}, {{55, "3,961,734"}, {75, "1,015,623,565"}},
         true},
        {"the value of a label that ends in a colon, in the spouse's column", {},
         {{7, "כתובת העסק:"}, {20, "דרך מנחם בגין"}, {60, "דרך מנחם בגין"}},
         {{7, "מספר תיק:"}, {14.8, "ניכויים: "}, {20, "945678123"}, {54.8, "ניכויים: "}, {60, "945678123"}}, false},
        {"a question with its answers in bold beside it", {},
         {{7, "הדו\"ח על: "}, {14.2, "x הכנסותי והכנסות בן/בת זוגי", 10, false, true}},
         {{7, "x בן/בת זוגי מגיש/ה דו\"ח בנפרד", 10, false, true}}, false},
        {"a text of the next row set in under it that leaves its block", {},
         {{42, "ת.ז.: 034567891"}, {60, "שנת לידה: "}, {80, "יחיד"}},
         {{7, "שווי הנכס:"}, {20, "7,850,000.00"}, {42, "החלק הנמכר: 100.000%"}, {66, "שווי המכירה: 7,850,000.00"}},
         false},
        {"a row of figures with its own caption", {}, {{7, "18. ריבית פקדון"}, {55, "511,112"}, {75, "51,111"}},
         {{7, "19. ריבית פקדון"}, {55, "537,038"}, {75, "80,556"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const auto row = [&](const std::vector<Text>& texts, double at) {
            for (const Text& t : texts) {
                surface->setUnderline(t.underline);
                surface->setBold(t.bold);
                text(t.col, at, t.text, t.size);
            }
            surface->setUnderline(false);
            surface->setBold(false);
        };
        row(c.above, height - 7);
        row(c.last, height - 6);
        text(45, height - 2, "- 1 -");
        surface->newPage();
        row(c.next, 2);
        text(7, 3, "שורה");
        text(45, height - 2, "- 2 -");
        const auto faults = testsupport::pageFlowFaults(surface->recording(), height, {});
        const bool found = std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
            return f.find("ends in the caption") != f.npos || f.find("ends in the heads") != f.npos;
        });
        EXPECT_EQ(found, c.found) << testsupport::joined(faults);
    }
}



// A page break read by what each page holds, whatever its words: the rows of
// a table on a page without the heads they are read under, a table's last
// row alone on a page, a title or the first line of an address ending its
// block with what it opens on the next page, a page of notes alone or of a
// title alone, a third of a page left empty for a part that would have
// stood in it. Their look-alikes (heads
// repeated over the rows, rows of figures under no heads, values read by
// their labels or their boxes' codes, a title followed on its page, a long
// list parted, a page of a form left short before a page that would not fit
// in it, a last page of a line of text) are let be.
TEST_F(LayoutCheck, APageBreakIsJudgedByWhatEachPageHolds) {
    // The column that sets a text's middle at the page's middle.
    const auto centred = [&](const std::string& text, double size, bool bold) {
        surface->setFontSize(size);
        surface->setBold(bold);
        const double col = 47 - surface->textWidth(text) / 2;
        surface->setFontSize(10);
        surface->setBold(false);
        return col;
    };
    // Rows `from` to `to`, one a row, a caption and the figures at `cols`.
    const auto rowsOfFigures = [&](double from, double to, std::vector<double> cols) {
        Page rows;
        for (double r = from < 0 ? height + from : from; r <= (to < 0 ? height + to : to); ++r) {
            rows.push_back({r, 7, "64. ניכוי במקור משכר"});
            for (double c : cols) rows.push_back({r, c, "108,642"});
        }
        return rows;
    };
    const auto with = [](Page a, const Page& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Page niHeads{{-9, 35, "הכנסה", 10, true, true}, {-9, 47, "דמי ביטוח", 10, true, true}};
    const std::string title1 = "ח י ש ו ב   מ ס   ש ב ח   מ ק ר ק ע י ן",
                      title2 = "במכירת דירת מגורים מזכה חייבת בלינאריות חדשה",
                      note = "(ע\"פ הוראות סעיף 48א(ב2) לחוק)", title3 = "נ ת ו נ י ם   ל ש ו מ ה";
    const Page full = rowsOfFigures(2, -12, {});
    // A box's code before its value: where the value stands.
    surface->setFontSize(10);
    const double coded = surface->textWidth("054: "), item = surface->textWidth("25. ");
    const Page taxHeads{{-6, 50, "שבח", 10, true, true}, {-6, 70, "מס", 10, true, true}};
    const Page taxHeadsAgain{{2, 50, "שבח", 10, true, true}, {2, 70, "מס", 10, true, true}};
    const Page twoTitles{{-6, 5, "פירוט 2 - שבח ריאלי", 12, true}, {-6, 50, "חישוב המס על שבח ריאלי", 12, true},
                         {-5, 5, "סה\"כ שבח"}, {-5, 35, "37,998.30"}, {-5, 50, "סכום השבח", 10, true, true},
                         {-5, 63, "שיעור המס", 10, true, true}, {-5, 75, "סכום המס", 10, true, true},
                         {-4, 5, "פחות - סכום אינפלציוני"}, {-4, 35, "1,500.00"}};
    const Page twoBlocksHeads{{0, 7, "פרטי ניכוי", 10, true, true}, {0, 20, "סכום", 10, true, true},
                              {0, 51, "פרטי ניכוי", 10, true, true}, {0, 64, "סכום", 10, true, true}};
    // The two blocks' heads and rows from row `at` on.
    const auto twoBlocks = [&](double at) {
        Page p;
        for (const Text& t : twoBlocksHeads) p.push_back({at, t.col, t.text, t.size, t.bold, t.underline});
        for (int r = 1; r <= 6; ++r) {
            p.push_back({at + r, 7, "שכר טרחה " + std::to_string(r)});
            p.push_back({at + r, 20, std::to_string(r) + ",234.50"});
            p.push_back({at + r, 51, "שכר טרחה " + std::to_string(r + 6)});
            p.push_back({at + r, 64, std::to_string(r + 6) + ",234.50"});
        }
        return p;
    };
    const Case cases[] = {
        {"a balance opening a page under its heads repeated, the rows it closes on the page before",
         {with(full, with(taxHeads, {{-5, 5, "מס שבח מגיע"}, {-5, 70, "100,000.00"},
                                     {-4, 5, "תשלומים על חשבון"}, {-4, 70, "30,000.00"}})),
          with(taxHeadsAgain, {{3, 5, "יתרה לתשלום"}, {3, 70, "70,000.00"}, {4.5, 7, "תמורה נטו - שווי המכירה"},
                               {4.5, 70, "1,230,000.00"}})},
         "closing the rows of page 1"},
        {"a total opening a page, the rows it adds up on the page before",
         {with(full, with(taxHeads, {{-5, 5, "שבח ריאלי נטו"}, {-5, 50, "12,000.00"}, {-5, 70, "3,000.00"},
                                     {-4, 5, "סכום אינפלציוני"}, {-4, 50, "2,000.00"}, {-4, 70, "200.00"}})),
          with(taxHeadsAgain, {{3, 7, "סה\"כ שבח ומס"}, {3, 50, "14,000.00"}, {3, 70, "3,200.00"},
                               {4, 5, "תיקרת מס"}, {4, 50, "1,000.00"}, {4, 70, "500.00"}})},
         "closing the rows of page 1"},
        {"bare totals opening a page, their columns named by the codes of the rows on the page before",
         {with(full, {{-5, 7, "24. מספר טופסי רווח הון"}, {-5, 30, "054: 2"}, {-5, 50, "254: 2"}, {-5, 70, "354: 2"},
                      {-4, 7, "25. סה\"כ סכום המכירות"}, {-4, 30, "056: 417,025"}}),
          {{2, 7 + item, "סה\"כ רווח הון ושבח ריאלי"}, {2, 30 + coded, "121,605"}, {2, 50 + coded, "125,926"},
           {2, 70 + coded, "130,247"}, {3, 7 + item, "סה\"כ סכום אינפלציוני"}, {3, 30 + coded, "21,605"},
           {3, 50 + coded, "25,926"}, {3, 70 + coded, "30,247"}, {6, 5, "ט. פרטים נוספים", 12, true}, {7, 7, "33. שורה"}}},
         "not repeated above it"},
        {"a title and its heads at a page's foot with no row of theirs, the block going on on the next",
         {with(full, twoTitles),
          with({{2, 50, "סכום השבח", 10, true, true}, {2, 63, "שיעור המס", 10, true, true}, {2, 75, "סכום המס", 10, true, true}},
               {{3, 7, "שבח ריאלי נטו"}, {3, 35, "36,498.30"}, {4, 50, "36,498.30"}, {4, 63, "25%"}, {4, 75, "9,124.58"}})},
         "ends its block in the title \"חישוב המס על שבח ריאלי\""},
        {"a table of two blocks opening a page at the height it had on the page before",
         {full, twoBlocks(40)},
         "empty rows"},
        {"an address whole at the page's foot, the title it heads opening the next",
         {with(full, {{-6, 5, "אל:"}, {-5, 5, "מנהל מס שבח מקרקעין"}, {-4, 5, "אזור _____________"}}),
          {{2, centred(title1, 13, true), title1, 13, true}, {3, 5, "אני, שם:"}, {4, 5, "מצרף בזה"},
           {5, 5, "בקשר למכירת"}, {6, 5, "בגוש 30072"}}},
         "apart from the title"},
        {"rows of figures opening a page, their heads at the foot of the one before",
         {with(niHeads, rowsOfFigures(-8, -4, {35, 47})), rowsOfFigures(2, 4, {35, 47})},
         "not repeated above it"},
        {"a total without its caption opening a page, its table's heads beside another block's figures",
         {{{-8, 5, "סה\"כ שבח"}, {-8, 35, "37,998.30-"}, {-8, 50, "סכום השבח", 10, true, true},
           {-8, 63, "שיעור המס", 10, true, true}, {-8, 75, "סכום המס", 10, true, true}, {-7, 5, "שבח ריאלי"},
           {-7, 35, "0.00"}, {-6, 50, "1,000.00"}, {-6, 63, "25%"}, {-6, 75, "250.00"}},
          {{2, 50, "0.00"}, {2, 75, "0.00"}, {5, 5, "פירוט 3 - סכום אינפלציוני", 10, true}}},
         "not repeated above it"},
        {"a table's total opening a page alone under its heads repeated",
         {with(niHeads, rowsOfFigures(-8, -4, {35, 47})),
          {{2, 35, "הכנסה", 10, true, true}, {2, 47, "דמי ביטוח", 10, true, true}, {3, 10, "סה\"כ", 10, true},
           {3, 35, "48,902", 10, true}, {3, 47, "2,919", 10, true}, {6, 5, "7. הערות", 12, true}, {7, 7, "הערה"}}},
         "the last row of a table alone"},
        {"a title and its subtitle ending their block, another block's item under its own title",
         {with(full, {{-5, 5, "ט. הכנסות מחו\"ל", 12, true}, {-5, 40.6, "סעיף 34", 10, true},
                      {-5, 48, "יא. פרטים נוספים", 12, true}, {-5, 81, "סעיפים 40-41", 10, true},
                      {-4, 7, "34. סה\"כ הכנסות חו\"ל"}, {-4, 35, "143,210"}}),
          {{2, 49, "40. פרטים נוספים:"}, {3, 5, "י. הכנסות פטורות", 12, true}, {3, 50, "א. ערך מלאי"},
           {3, 70, "097: 177,778"}, {4, 7, "35. לפי סעיף 9(5)"}}},
         "ends its block in the title \"יא. פרטים נוספים\""},
        {"a title block of three lines, the last a note under it in the body's print",
         {with(full, {{-7, centred(title1, 13, true), title1, 13, true},
                      {-5.8, centred(title2, 13, true), title2, 13, true}, {-4.7, centred(note, 10, false), note}}),
          {{2, centred(title3, 12, true), title3, 12, true}, {3, 5, "אני, שם: אברהם יהושע בן-אליעזר"}}},
         "ends its block in the title"},
        {"an address parted after its first line",
         {with(full, {{-5, 5, "אל:"}, {-4, 5, "מנהל מס שבח מקרקעין"}}),
          {{2, 5, "אזור _____________"}, {3, centred(title1, 13, true), title1, 13, true}, {5, 5, "אני, שם:"}}},
         "parts the block of \"אל:\""},
        {"a page of notes alone",
         {full, {{3, 7, "(1) מחק את הבלתי מתאים.", 6}, {3.5, 7, "(2) רק בחישוב יתרת שווי הרכישה יש לציין גם אגורות.", 6}},
          rowsOfFigures(2, 30, {})},
         "holds only the notes"},
        {"a last page holding only a title", {full, {{2, 7, "8. פרטים למס מכירה", 12, true}}}, "holds only the title"},
        {"a part moved whole, leaving more than a third of the page empty",
         {rowsOfFigures(2, 30, {40}), rowsOfFigures(2, 22, {40})},
         "rows empty"},
        // Their look-alikes.
        {"the heads repeated over the rows on the new page",
         {with(niHeads, rowsOfFigures(-8, -4, {35, 47})),
          with({{2, 35, "הכנסה", 10, true, true}, {2, 47, "דמי ביטוח", 10, true, true}}, rowsOfFigures(3, 8, {35, 47}))},
         nullptr},
        {"a table's last rows with its total opening a page under its heads repeated",
         {with(niHeads, rowsOfFigures(-8, -4, {35, 47})),
          with(with({{2, 35, "הכנסה", 10, true, true}, {2, 47, "דמי ביטוח", 10, true, true}}, rowsOfFigures(3, 4, {35, 47})),
               {{5, 10, "סה\"כ", 10, true}, {5, 35, "48,902", 10, true}, {5, 47, "2,919", 10, true}})},
         nullptr},
        {"rows of figures under a title and no heads, an earlier table's heads above the title",
         {with(with({{10, 35, "הכנסה", 10, true, true}, {10, 47, "דמי ביטוח", 10, true, true}},
                    rowsOfFigures(11, 12, {35, 47})),
               with({{14, 5, "3. חישוב המס על ההכנסה החייבת בשיעורים מיוחדים", 12, true}}, rowsOfFigures(15, -4, {35, 47}))),
          rowsOfFigures(2, 8, {35, 47})},
         nullptr},
        {"values after their labels' colons under another label's values",
         {with(full, {{-4, 7, "כתובת העסק:"}, {-4, 20, "דרך מנחם בגין 132"}, {-4, 60, "דרך מנחם בגין 132"}}),
          {{2, 7, "מספר תיק:"}, {2, 14.8, "ניכויים: "}, {2, 20, "945678123"}, {2, 54.8, "ניכויים: "}, {2, 60, "945678123"},
           {3, 7, "טלפון:"}, {3, 20, "03-6543210"}}},
         nullptr},
        {"values with their boxes' codes under the partners' heads on the page before",
         {with(full, {{-5, 40, "\"בן הזוג הרשום\"", 10, true}, {-5, 55, "בן/בת הזוג", 10, true},
                      {-4, 7, "מספר ילדים"}, {-4, 40, "028: 2"}, {-4, 55, "127: 2"}}),
          {{2, 7, "אחוז ההנחה"}, {2, 40, "039: 2"}, {2, 55, "083: 3"}, {3, 7, "נקודות זיכוי"}, {3, 40, "020: 4"}}},
         nullptr},
        {"a title followed by its first item at the page's foot",
         {with(full, {{-5, 48, "יא. פרטים נוספים", 12, true}, {-4, 50, "א. ערך מלאי 31/12"}, {-4, 70, "097: 177,778"}}),
          {{2, 50, "ב. רווח גולמי"}, {2, 70, "195: 182,099"}, {3, 7, "35. לפי סעיף 9(5)"}, {4, 7, "36. קצבאות"},
           {5, 7, "37. שכ\"ד"}, {6, 7, "38. אחר"}}},
         nullptr},
        {"an address with the title it heads and the form's first line at the page's foot",
         {with(rowsOfFigures(2, -16, {}), {{-10, 5, "אל:"}, {-9, 5, "מנהל מס שבח מקרקעין"}, {-8, 5, "אזור _____________"},
                                           {-6, centred(title1, 13, true), title1, 13, true}, {-4, 5, "אני, שם: אברהם יהושע בן-אליעזר"}}),
          {{2, 5, "מצרף בזה"}, {3, 5, "בקשר למכירת"}, {4, 5, "בגוש 30072"}}},
         nullptr},
        {"a balance opening a page with the payments it closes",
         {with(full, with(taxHeads, {{-5, 5, "מס שבח מגיע"}, {-5, 70, "100,000.00"}})),
          with(taxHeadsAgain, {{3, 5, "תשלומים על חשבון"}, {3, 70, "30,000.00"}, {4, 5, "יתרה לתשלום"},
                               {4, 70, "70,000.00"}})},
         nullptr},
        {"totals each after its caption under a row of codes on the page before",
         {with(full, {{-4, 7, "32. סה\"כ סכום המכירות"}, {-4, 30, "056: 417,025"}, {-4, 50, "33. מכירת ני\"ע"},
                      {-4, 70, "256: 1,000"}}),
          {{2, 7 + item, "רווח הון ריאלי עד 31/12/02"}, {2, 30 + coded, "121,605"}, {2, 50 + item, "רווח מני\"ע (15%)"},
           {2, 70 + coded, "125,926"}}},
         nullptr},
        {"a title and its heads at a page's foot over its first row",
         {with(rowsOfFigures(2, -13, {}), [&] {
              Page p;
              for (const Text& t : twoTitles) p.push_back({t.row - 1, t.col, t.text, t.size, t.bold, t.underline});
              return with(p, {{-4, 50, "36,498.30"}, {-4, 63, "25%"}, {-4, 75, "9,124.58"}});
          }()),
          with({{2, 50, "סכום השבח", 10, true, true}, {2, 63, "שיעור המס", 10, true, true}, {2, 75, "סכום המס", 10, true, true}},
               {{3, 50, "1,500.00"}, {3, 63, "47%"}, {3, 75, "705.00"}, {4, 50, "2,500.00"}, {4, 63, "50%"},
                {4, 75, "1,250.00"}})},
         nullptr},
        {"a table of two blocks going on at the next page's top under their heads",
         {with(rowsOfFigures(2, -12, {}), twoBlocks(-10)), twoBlocks(2)},
         nullptr},
        {"a long list parted after many of its lines",
         {with(full, {{-11, 5, "הערות:"}, {-10, 5, "הערה א"}, {-9, 5, "הערה ב"}, {-8, 5, "הערה ג"}, {-7, 5, "הערה ד"},
                      {-6, 5, "הערה ה"}, {-5, 5, "הערה ו"}, {-4, 5, "הערה ז"}}),
          {{2, 5, "הערה ט"}, {3, 5, "הערה י"}, {4, 5, "הערה יא"}, {5, 5, "הערה יב"}, {6, 5, "הערה יג"}}},
         nullptr},
        {"a page left short before a page that would not stand in its room",
         {rowsOfFigures(2, 30, {40}), rowsOfFigures(2, -4, {40})},
         nullptr},
        {"a last page holding the last row of a full page's text", {full, {{2, 7, "שורה אחרונה של ההודעה"}}}, nullptr},
    };
    expectJudged(cases);
}

// A row or a block that closes a list stands with what it closes (an item
// figured from the items above it, a net row under the row it nets with
// nothing taken off), a formula's line with the line of its result, and no
// section goes over whole, by a count of rows left, from a page where all
// of it would have stood. Each shape and its look-alike.
TEST_F(LayoutCheck, AResultStandsWithWhatItIsFiguredFrom) {
    const auto rows = [&](double from, double to) {
        Page p;
        for (double r = from < 0 ? height + from : from; r <= (to < 0 ? height + to : to); ++r) {
            p.push_back({r, 7, "שורה של הפרק"});
            p.push_back({r, 40, "1,234"});
        }
        return p;
    };
    const auto with = [](Page a, const Page& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const auto item = [](double row, const std::string& caption, const std::string& value,
                         const std::string& formula) {
        Page p{{row, 7, caption, 10, true}, {row, 71, value}};
        if (!formula.empty()) p.push_back({row + 0.1, 50, formula, 8});
        return p;
    };
    const Page eleven = with(item(-11, "11. שבח ריאלי ", "1,000,000", "(סעיף 8 פחות 9)"),
                             item(-9, "12. נתוני עזר: 12.5. היחס שבין סעיף 12.2 לסעיף 12.3", "0.68", ""));
    const Page thirteen = item(-7, "13. שבח ריאלי עד יום התחילה ", "123,380", "(סעיף 11 כפול 12.4)");
    const Page fourteen = item(-5.7, "14. שבח ריאלי לאחר יום התחילה ועד למועד השינוי ", "676,583", "(סעיף 11 כפול 12.5)");
    const auto rest = [&](double at) {
        return with(item(at, "14א. יתרת השבח הריאלי לאחר מועד השינוי ", "200,037", "(סעיף 11 פחות סעיף 13+14)"),
                    with({{at + 3, 5, "ג. סכום המס", 11, true}}, rows(at + 4, at + 8)));
    };
    const auto shifted = [](Page p, double to) {
        for (Text& t : p) t.row = to + (t.row + 7);  // 13's row (-7) to `to`
        return p;
    };
    const Page heads{{-8, 50, "סכום השבח", 10, true, true}, {-8, 63, "שיעור המס", 10, true, true},
                     {-8, 75, "סכום המס", 10, true, true}};
    const Page headsAgain{{2, 50, "סכום השבח", 10, true, true}, {2, 63, "שיעור המס", 10, true, true},
                          {2, 75, "סכום המס", 10, true, true}};
    const Page gain{{-7, 5, "סה\"כ שבח"}, {-7, 35, "15,000,000.00"},
                    {-6, 5, "פחות - סכום אינפלציוני (ראה להלן)"}, {-6, 35, "327,682.01"},
                    {-5, 7, "שבח ריאלי"}, {-5, 35, "14,672,317.99"},
                    {-4, 5, "קיזוז הפסד"}, {-4, 35, "0.00"}};
    const Page net{{3, 7, "שבח ריאלי נטו"}, {3, 35, "14,672,317.99"}, {4, 50, "14,672,317.99"},
                   {4, 75, "3,668,079.50"}, {5, 50, "14,672,317.99"}, {5, 75, "3,668,079.50"}};
    const std::string formula = "מבנה 1,100,000.00 + קרקע 6,750,000.00 X מ\"ר קיים 120.00 / מ\"ר מותר 250.00 + 10% =";
    const std::string result = "ערך מחושב 4,490,000.00   שווי דירה דומה 3,300,000.00   ; פטור (הגבוה * 2) 1,000,000.00";
    const std::string title = "פטור לדירה שמחירה מושפע מזכויות בניה";
    // A section of `n` rows under its title in `size`, from row `at`.
    const auto section = [&](double at, const std::string& name, double size, int n) {
        return with({{at, 5, name, size, true}}, rows(at + 1, at + n));
    };
    const Case cases[] = {
        {"an item that is item 11 less items 13 and 14 opening a page, those items on the page before",
         {with(rows(2, -13), with(eleven, with(thirteen, fourteen))), rest(2.3)},
         "closes items all on page 1"},
        {"a net row opening a page under its heads repeated, the row it nets and the loss of 0.00 on the page before",
         {with(rows(2, -10), with(heads, gain)), with(headsAgain, net)},
         "closing the rows of page 1"},
        {"a formula's line ending a page, the line of its result opening the next",
         {with(rows(2, -8), {{-6, 5, title, 12, true}, {-5, 5, formula}}), with({{2, 5, result}}, rows(4, 10))},
         "ends in the formula"},
        {"a section moved whole by a count of rows left, from a page where all of it would have stood",
         {rows(2, -20), with(section(2, "חישוב סכום אינפלציוני", 11, 6), section(10, "פירוט 2 - שבח ריאלי", 12, 20))},
         "would stand in them"},
        // Their look-alikes.
        {"items 13, 14 and 14א opening a page together, item 11 and the help figures on the page before",
         {with(rows(2, -13), eleven), with(shifted(with(thirteen, fourteen), 2.3), rest(4.9))},
         nullptr},
        {"a figure equal to the one two rows over it across a zero, under a caption of its own",
         {with(rows(2, -10), with(heads, {{-5, 7, "סכום אינפלציוני חייב"}, {-5, 35, "14,672,317.99"},
                                           {-4, 5, "קיזוז הפסד"}, {-4, 35, "0.00"}})),
          with(headsAgain, {{3, 7, "מס שבח"}, {3, 35, "14,672,317.99"}, {4, 5, "תשלומים"}, {4, 35, "1,000.00"}})},
         nullptr},
        {"a bracket's row ending a page: its formula's result on its own row",
         {with(rows(2, -8), {{-5, 7, "שבח ריאלי"}, {-5, 35, "3,000.00"}, {-5, 50, "1,000.00"}, {-5, 63, "X"},
                             {-5, 64.5, "47.0% ="}, {-5, 75, "470.00"}}),
          {{2, 7, "קיזוז הפסד"}, {2, 35, "0.00"}, {2, 50, "2,000.00"}, {2, 63, "X"}, {2, 64.5, "25.0% ="},
           {2, 75, "500.00"}, {3, 7, "שבח ריאלי נטו"}, {3, 35, "3,000.00"}, {3, 50, "0.00"}, {3, 75, "0.00"},
           {5, 7, "שורה אחרונה"}}},
         nullptr},
        {"a formula's title, line and result together at the next page's top",
         {rows(2, -6), with({{2, 5, title, 12, true}, {3, 5, formula}, {4, 5, result}}, rows(6, 10))},
         nullptr},
        {"the last sections, of one rank, going over together where they would not all stand",
         {rows(2, -20), with(section(2, "קיזוז הפסדים, זיכויים ותשלומים", 11, 4),
                             with(section(8, "פרטים למס רכישה", 11, 4), section(14, "פרטים למס מכירה", 11, 3)))},
         nullptr},
    };
    expectJudged(cases);
}

}  // namespace
