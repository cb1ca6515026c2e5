/*
 * Builds the ten pages of form 6111 as fixed tables. Each page function fills a Page with its
 * title, its direction, its groups of amount boxes with their total labels and its separate
 * totals; page 1 also gets its header text boxes and option marks. group and total place their
 * rectangles from a shared Layout of a box column and a label column, and spread spaces a group's
 * rows evenly between two tops. allPages builds all ten once, on its first call, and keeps them.
 * page is the checked lookup by number, and the remaining functions give fixed rectangles for the
 * file-number digits and the name lines and the order of the detail columns.
 */
#include "form6111/core/PageTables.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace form6111 {
namespace {

// Rows spread evenly from the first Top to the last.
std::vector<Box> spread(std::vector<std::string> codes, int first, int last) {
    // One Box per code in the given order; the codes are taken by value and moved into the boxes,
    // and an empty list gives no rows.
    std::vector<Box> out;
    const auto n = codes.size();
    for (size_t i = 0; i < n; ++i) {
        // Linear steps from first to last, rounded to whole twips; a single code stands at first.
        // For example, page 2's 19 codes from 1110 to 8760 step by 7650 / 18 = 425, giving 1110,
        // 1535, 1960, … 8760.
        const double t = n > 1 ? first + (last - first) * double(i) / double(n - 1) : first;
        out.push_back({std::move(codes[i]), int(std::lround(t))});
    }
    return out;
}

// Rows whose tops are listed one by one, for groups whose spacing is not even (page 1).
std::vector<Box> rows(std::vector<std::pair<std::string, int>> list) {
    std::vector<Box> out;
    for (auto& [c, t] : list) out.push_back({c, t});
    return out;
}

// Where a page's amount boxes stand (left, width and height of the box column), where its labels
// stand (the label column), and the point size of the amounts.
struct Layout {
    int boxLeft, boxWidth, boxHeight;
    int labelLeft, labelWidth, labelHeight;
    double points;
};

// A group takes its column from the layout and only its label's top from the caller. registers is
// true unless given, and the label kind is left at the Group default; page 5 sets it afterwards.
Group group(const Layout& l, std::string name, std::string title, std::vector<Box> boxes,
            std::string labelName, std::string labelCode, int labelTop, bool registers = true) {
    Group g;
    g.name = std::move(name);
    g.title = std::move(title);
    g.boxes = std::move(boxes);
    g.left = l.boxLeft;
    g.width = l.boxWidth;
    g.height = l.boxHeight;
    g.points = l.points;
    g.labelName = std::move(labelName);
    g.labelCode = std::move(labelCode);
    g.labelRect = {l.labelLeft, labelTop, l.labelWidth, l.labelHeight};
    g.registers = registers;
    return g;
}

// A negative left or height keeps the layout's label column or label height; any other value
// overrides it. afterGroup is stored exactly as given, and page 5 passes -1.
Total total(const Layout& l, std::string name, std::string code, std::string title, int top, int afterGroup,
            bool registers, int left = -1, int height = -1) {
    Total t;
    t.name = std::move(name);
    t.code = std::move(code);
    t.title = std::move(title);
    t.rect = {left < 0 ? l.labelLeft : left, top, l.labelWidth, height < 0 ? l.labelHeight : height};
    t.registers = registers;
    t.afterGroup = afterGroup;
    return t;
}

Page page1() {
    Page p;
    p.number = 1;
    p.title = "נתוני רווח והפסד";
    p.rightToLeft = true;
    p.digits = false;
    // The label column is five twips further right and five narrower than the box column, so both
    // end at 7950 (4450 + 3500 = 4455 + 3495).
    const Layout l{4450, 3500, 375, 4455, 3495, 375, 15.75};
    p.groups.push_back(group(l, "txtHachMech", "הכנסות",
                             rows({{"1010", 9780}, {"1015", 10260}, {"1020", 10725}, {"1025", 11205},
                                   {"1030", 11655}, {"1040", 12135}, {"1050", 12600}, {"1090", 13050}}),
                             "lblTTLHachMech", "1000", 13530));
    p.groups.push_back(group(l, "txtAlutMech", "עלות המכירות",
                             rows({{"1305", 14460}, {"1310", 14940}, {"1320", 15405}, {"1330", 15885},
                                   {"1340", 16335}, {"1350", 16800}, {"1360", 17280}, {"1370", 17745},
                                   {"1390", 18210}, {"1400", 18675}, {"1450", 19155}}),
                             "lblTTLAlutMech", "1300", 19620));
    // Like every later page with groups, the last group gets tabRule and lastGroup holds its
    // index; page 10 alone gives -1.
    p.groups[1].tabRule = true;
    p.lastGroup = 1;

    using R = HeaderRule;
    const std::string david = "David", miriam = "Miriam Fixed";
    // Each row starts with the box's name, its detail column, its title, its rect, its face and
    // its size; the detail column is the one detailColumns lists.
    p.header = {
        {"txtShem", "Shem", "שם", {7200, 2985, 6255, 350}, david, 15.75, false, 0, false, R::Normal, true, 0},
        {"txtTeur", "Teur", "תיאור", {750, 2985, 6255, 350}, david, 15.75, false, 0, false, R::Normal, true, 0},
        {"txtTZ", "TZ", "ת.ז.", {10350, 3705, 3105, 370}, miriam, 15.75, true, 9, true, R::TZ, true, 0},
        {"txtTik", "Tik", "תיק", {7200, 3705, 3045, 370}, miriam, 15.75, true, 9, true, R::Tik, false, 0},
        {"txtTikMaam", "TikMaam", "תיק מע\"מ", {3960, 3705, 3015, 370}, miriam, 15.75, true, 9, true, R::TikMaam, true, 0},
        {"txtTikNik", "TikNik", "תיק ניכויים", {1140, 3705, 2655, 370}, miriam, 15.75, true, 8, true, R::TikNik, false, 2},
        {"txtKtovetEsek", "KtovetEsek", "כתובת העסק", {7200, 4410, 6255, 350}, david, 15.75, false, 0, false, R::KtovetEsek, true, 0},
        {"txtKtovetChesh", "KtovetChesh", "כתובת נוספת", {810, 4410, 6165, 350}, david, 15.75, false, 0, false, R::Normal, true, 0},
        {"txtSoftwareCertificateNumber", "SoftwareCertificateNumber", "מס' תעודה", {4575, 6225, 2600, 285}, david, 14.25, false, 0, false, R::Normal, true, 1, true},
        // The year's four digits and the option's one are seen whole at every size.
        {"txtIFRSYear", "IFRSYear", "שנה", {5520, 7125, 800, 285}, david, 14.25, false, 0, true, R::Numeric, true, 1, true},
        {"txtIFRSOption", "IFRSOption", "חלופה", {3655, 7125, 400, 285}, david, 14.25, false, 0, true, R::Numeric, true, 1, true},
        {"txtAnafKalkali", "AnafKalkali", "ענף כלכלי", {880, 7470, 1050, 370}, miriam, 15.75, true, 4, false, R::Numeric, true, 0},
        {"txtShemMesayea", "ShemMesayea", "שם המסייע", {7020, 8565, 6435, 350}, david, 15.75, false, 0, false, R::Normal, true, 0},
        {"txtMiktzoaMesayea", "MiktzoaMesayea", "מקצוע", {3960, 8565, 2925, 350}, david, 15.75, false, 0, false, R::Normal, true, 0},
        {"txtMsOsekMesayea", "MsOsekMesayea", "מס' עוסק", {810, 8565, 3015, 370}, miriam, 15.75, true, 9, false, R::Numeric, true, 0},
    };
    // Each mark holds its label name, its detail column, its heading and its options (left, top,
    // caption), then a list of flag details. lblMezoraf has an empty column and three flag
    // details, so pageWithValues reads its options through report.flag by index instead of
    // report.mark.
    p.marks = {
        {"lblSugEsek", "SugEsek", "סוג העסק",
         {{10200, 4860, "תעשייתי"}, {8220, 4860, "מסחרי"}, {6360, 4860, "נותני שירותים"},
          {3690, 4860, "דיווח כולל יותר מעסק אחד"}}, {}},
        {"lblShitatDiv", "ShitatDiv", "שיטת הדיווח",
         {{10905, 5310, "מזומן"}, {9390, 5310, "מצטבר"}, {7800, 5295, "שיטה אחרת"}}, {}},
        {"lblShitatChesh", "ShitatChesh", "שיטת החשבונאות", {{2940, 5310, "חד צידית"}, {1095, 5310, "כפולה"}}, {}},
        {"lblHanChesh", "HanChesh", "הנהלת החשבונות", {{8445, 5760, "ידני"}, {7035, 5760, "ממוחשב"}}, {}},
        {"lblSoftware", "Software", "תוכנה", {{10050, 6180, "ידני"}, {9060, 6180, "ממוחשב"}}, {}},
        {"lblShutaf", "Shutaf", "שותפויות", {{6585, 6630, "מפורטים"}, {2850, 6630, "כלולים"}}, {}},
        {"lblIFRS", "IFRS", "IFRS", {{9000, 7080, "חלופה 1"}, {7755, 7080, "חלופה 2"}}, {}},
        {"lblMezoraf", "", "מצורפים",
         {{10575, 7545, "רווח והפסד"}, {8175, 7545, "התאמה"}, {5640, 7545, "מאזן"}},
         {"RevachHefsed", "Hataama", "Maazan"}},
    };
    return p;
}

Page page2() {
    Page p;
    p.number = 2;
    p.title = "נתוני רווח והפסד";
    p.rightToLeft = true;
    // Same columns as page 1. The 19 rows of each group are spread, not listed, and group 1's
    // label is made 15 twips lower below.
    const Layout l{4450, 3500, 375, 4455, 3495, 375, 15.75};
    p.groups.push_back(group(l, "txtAlutItz", "עלות הייצור",
                             spread({"2005", "2010", "2015", "2020", "2025", "2030", "2035", "2040", "2045", "2050",
                                     "2055", "2060", "2065", "2070", "2075", "2080", "2085", "2090", "2095"},
                                    1110, 8760),
                             "lblTTLAlutItz", "2000", 9180));
    p.groups.push_back(group(l, "txtHotzMech", "הוצאות מכירה",
                             spread({"3010", "3015", "3020", "3025", "3030", "3040", "3045", "3050", "3055", "3060",
                                     "3065", "3070", "3075", "3080", "3085", "3090", "3100", "3120", "3190"},
                                    10725, 19150),
                             "lblTTLHotzMech", "3000", 19635));
    // Group 1's label is 360 twips high instead of the layout's 375.
    p.groups[1].labelRect.height = 360;
    p.groups[1].tabRule = true;
    p.lastGroup = 1;
    return p;
}

Page page3() {
    Page p;
    p.number = 3;
    p.title = "נתוני רווח והפסד";
    p.rightToLeft = true;
    // A narrower box column: the boxes end at 7900, the labels at 7860 (4605 + 3255).
    const Layout l{4600, 3300, 375, 4605, 3255, 375, 15.75};
    p.groups.push_back(group(l, "txtHotzHan", "הוצאות הנהלה וכלליות",
                             spread({"3510", "3515", "3520", "3530", "3535", "3540", "3545", "3550", "3555", "3560",
                                     "3565", "3570", "3575", "3580", "3590", "3595", "3600", "3610", "3620", "3625",
                                     "3630", "3640", "3650", "3660", "3665", "3680", "3685", "3690"},
                                    1080, 12555),
                             "lblTTLHotzHan", "3500", 13000));
    // Only the first group's label moves right, to end at 7920.
    p.groups[0].labelRect.left = 4665;
    p.groups.push_back(group(l, "txtHotzMimun", "הוצאות מימון", spread({"5010", "5020", "5030", "5040", "5090"}, 14580, 16270),
                             "lblTTLHotzMimun", "5000", 16710));
    p.groups.push_back(group(l, "txtHachMimun", "הכנסות מימון", spread({"5110", "5120", "5130", "5190"}, 18195, 19450),
                             "lblTTLHachMimun", "5100", 19900));
    p.groups[2].tabRule = true;
    p.lastGroup = 2;
    return p;
}

Page page4() {
    Page p;
    p.number = 4;
    p.title = "נתוני רווח והפסד";
    p.rightToLeft = true;
    p.names = true;
    // names makes pageImage draw the name and preparer's-name lines on this page, and makes
    // pageWithValues print the two names there.
    const Layout l{4550, 3300, 375, 4545, 3300, 375, 15.75};
    p.groups.push_back(group(l, "txtHachAcher", "הכנסות אחרות",
                             spread({"5210", "5220", "5230", "5235", "5240", "5250", "5260", "5290"}, 1080, 4065),
                             "lblTTLHachAcher", "5200", 4485));
    p.groups.push_back(group(l, "txtHotzAcher", "הוצאות אחרות", spread({"5310", "5320", "5330", "5390"}, 5820, 7080),
                             "lblTTLHotzAcher", "5300", 7515));
    // A spread with first equal to last and one code gives a single row at that top, 8865.
    p.groups.push_back(group(l, "txtRevHefMesh", "סעיף 5500", spread({"5510"}, 8865, 8865), "lblTTLRevHefMesh", "5500", 9300));
    p.groups.push_back(group(l, "txtMisimHach", "מסים על ההכנסה", spread({"5610", "5620", "5630"}, 11715, 12585),
                             "lblTTLMisimHach", "5600", 13005));
    p.groups.push_back(group(l, "txtYeudRev", "סעיף 5700", spread({"5710"}, 14340, 14340), "lblTTLYeudRev", "5700", 14760));
    p.groups.push_back(group(l, "txtRevHefAcv", "סעיף 5800", spread({"5810"}, 16095, 16095), "lblTTLRevHefAcv", "5800", 16515));
    p.groups[5].tabRule = true;
    p.lastGroup = 5;
    // The profit total stands at 10350, between group 2's label at 9300 and group 3's first row at
    // 11715; 2 is passed as afterGroup.
    p.totals.push_back(total(l, "lblTTLRevHef", "6666", "רווח (הפסד)", 10350, 2, true));
    return p;
}

Page page5() {
    Page p;
    p.number = 5;
    p.title = "דוח התאמה למס";
    p.rightToLeft = false;
    p.names = true;
    // Page 5 is smaller than the others: boxes 345 high, labels 315, amounts at 15 points.
    const Layout l{4600, 3300, 345, 4605, 3300, 315, 15};
    // Turns a group's label into a Chain label of the given height and clears registers. The
    // height passed here replaces the layout's 315 where it differs.
    auto chain = [&](Group g, int labelHeight) {
        g.label = LabelKind::Chain;
        g.labelRect.height = labelHeight;
        g.registers = false;
        return g;
    };
    // The opening total takes the label column but is 345 high, a box's height, not a label's 315.
    p.totals.push_back(total(l, "lblRevHef", "100", "רווח (הפסד) מדוח רווח והפסד", 1155, -1, false, -1, 345));
    p.groups.push_back(chain(group(l, "txtIFRSOption2", "סעיף 103", spread({"103"}, 2115, 2115), "lblTTLIFRSOption2", "104", 2505), 315));
    Group nid = chain(group(l, "txtHataamotNid", "התאמות",
                            spread({"110", "120", "130", "140", "150", "160", "170", "180", "190", "200", "300", "310",
                                    "320", "330", "350", "360"},
                                   3450, 9135),
                            "lblTTLHataamotNid", "370", 9525),
                      315);
    // chain cleared registers, so this group's flag is set back only after chain has run; setting
    // it earlier would be undone.
    nid.registers = true;
    p.groups.push_back(nid);
    p.groups.push_back(chain(group(l, "txtIFRSOption3", "סעיף 383", spread({"383"}, 10635, 10635), "lblTTLLifneyYisumHor", "400", 11325), 345));
    p.groups.push_back(chain(group(l, "txtYisumHor", "התאמות נוספות", spread({"430", "480", "490"}, 12315, 13065), "lblTTLYisumHor", "500", 13515), 345));
    // This group has no label: its label names are empty, its label top is 0 and registers is
    // false. Setting LabelKind::None makes pageImage and pageWithValues skip its label rect.
    Group nos = group(l, "txtNetunimNos", "נתונים נוספים", spread({"510", "520", "530", "540", "550", "570"}, 14490, 16365), "", "", 0, false);
    nos.label = LabelKind::None;
    nos.recalcOnLeave = false;
    nos.boxes.back().left = 4605;  // line 570 stands a little right of the column
    nos.tabRule = true;
    p.groups.push_back(nos);
    p.groups[0].tabRule = true;
    p.groups[2].tabRule = true;
    // Counts all five groups, including the unlabelled one.
    p.lastGroup = 4;
    return p;
}

// The balance pages (6 to 10) share one layout: boxes end at 7900 and labels at 7905.
Layout balanceLayout() { return {4600, 3300, 375, 4605, 3300, 375, 15.75}; }

Page page6() {
    Page p;
    p.number = 6;
    p.title = "מאזן - נכסים";
    const Layout l = balanceLayout();
    p.groups.push_back(group(l, "txtMezoman", "מזומנים", spread({"7110", "7120", "7150"}, 2430, 3270), "lblTTLMezoman", "7100", 3690));
    p.groups.push_back(group(l, "txtNiarotErech", "ניירות ערך", spread({"7210", "7220", "7230", "7240", "7290"}, 5235, 6945),
                             "lblTTLNiarotErech", "7200", 7365));
    p.groups.push_back(group(l, "txtLakohot", "לקוחות", spread({"7310", "7320", "7330", "7350", "7360", "7380", "7390"}, 8910, 11445),
                             "lblTTLLakohot", "7300", 11865));
    p.groups.push_back(group(l, "txtChayavim", "חייבים",
                             spread({"7410", "7420", "7430", "7440", "7450", "7460", "7470", "7490"}, 13350, 16380),
                             "lblTTLChayavim", "7400", 16800));
    p.groups.push_back(group(l, "txtMisimKatzar", "סעיף 7600", spread({"7610", "7620", "7690"}, 18330, 19185),
                             "lblTTLMisimKatzar", "7600", 19605));
    p.groups[4].tabRule = true;
    p.lastGroup = 4;
    return p;
}

Page page7() {
    Page p;
    p.number = 7;
    p.title = "מאזן - נכסים";
    const Layout l = balanceLayout();
    p.groups.push_back(group(l, "txtHalvaotKatzar", "הלוואות לזמן קצר", spread({"7710", "7720"}, 1245, 1665),
                             "lblTTLHalvaotKatzar", "7700", 2085));
    p.groups.push_back(group(l, "txtMelay", "מלאי",
                             spread({"7805", "7810", "7815", "7820", "7825", "7830", "7840", "7850", "7860", "7870", "7890"},
                                    3525, 7785),
                             "lblTTLMelay", "7800", 8205));
    p.groups.push_back(group(l, "txtRehcushKavua", "רכוש קבוע",
                             spread({"8010", "8020", "8030", "8040", "8050", "8060", "8080", "8090", "8110", "8120",
                                     "8130", "8140", "8150", "8160", "8180", "8190"},
                                    10155, 16545),
                             "lblTTLRehcushKavua", "8000", 16965));
    p.groups.push_back(group(l, "txtHotzAroch", "סעיף 8200", spread({"8210", "8220", "8290"}, 18405, 19245), "lblTTLHotzAroch", "8200", 19665));
    p.groups[3].labelRect.height = 390;
    p.groups[3].tabRule = true;
    p.lastGroup = 3;
    p.totals.push_back(total(l, "lblTTLRechushSotef", "7000", "רכוש שוטף", 8745, 1, true));
    return p;
}

Page page8() {
    Page p;
    p.number = 8;
    p.title = "מאזן - נכסים";
    const Layout l = balanceLayout();
    p.groups.push_back(group(l, "txtHashkaotMuchzak", "השקעות מוחזקות", spread({"8310", "8320", "8330", "8340", "8350"}, 1110, 2790),
                             "lblTTLHashkaotMuchzak", "8300", 3210));
    p.groups.push_back(group(l, "txtHashkaotAcher", "השקעות אחרות",
                             spread({"8410", "8420", "8440", "8450", "8460", "8490"}, 4755, 6885), "lblTTLHashkaotAcher", "8400", 7365));
    p.groups.push_back(group(l, "txtMisimAroch", "סעיף 8500", spread({"8510", "8520", "8590"}, 8940, 9780), "lblTTLMisimAroch", "8500", 10200));
    p.groups.push_back(group(l, "txtHotzNid", "סעיף 8600", spread({"8610", "8620", "8630", "8690"}, 11790, 13065), "lblTTLHotzNid", "8600", 13485));
    p.groups[3].tabRule = true;
    p.lastGroup = 3;
    // Passes 4600, the box column's left, instead of the label column's 4605, keeping the layout's
    // width and height.
    p.totals.push_back(total(l, "lblTTLNechasim", "8888", "סה\"כ נכסים", 14710, 3, false, 4600));
    return p;
}

Page page9() {
    Page p;
    p.number = 9;
    p.title = "מאזן - התחייבויות והון";
    const Layout l = balanceLayout();
    p.groups.push_back(group(l, "txtBankKatzar", "אשראי בנקאי לזמן קצר",
                             spread({"9110", "9120", "9130", "9140", "9150", "9190"}, 1995, 4110), "lblTTLBankKatzar", "9100", 4515));
    p.groups.push_back(group(l, "txtSapakim", "ספקים", spread({"9210", "9220", "9230", "9290"}, 6060, 7320), "lblTTLSapakim", "9200", 7740));
    p.groups.push_back(group(l, "txtZakaim", "זכאים",
                             spread({"9310", "9320", "9330", "9340", "9350", "9360", "9370", "9410", "9420", "9430", "9435",
                                     "9440", "9450", "9460", "9470", "9480", "9490"},
                                    9285, 16080),
                             "lblTTLZakaim", "9400", 16500));
    p.groups.push_back(group(l, "txtAtudaKatzar", "סעיף 9500", spread({"9510", "9520", "9530"}, 18030, 18885), "lblTTLAtudaKatzar", "9500", 19305));
    p.groups[3].tabRule = true;
    p.lastGroup = 3;
    // Stands at 19885, below group 3's label at 19305, and also starts at the box column's left.
    p.totals.push_back(total(l, "lblTTLHitchavutShotef", "9000", "התחייבויות שוטפות", 19885, 3, true, 4600));
    return p;
}

Page page10() {
    Page p;
    p.number = 10;
    p.title = "מאזן - התחייבויות והון";
    p.names = true;
    const Layout l = balanceLayout();
    p.groups.push_back(group(l, "txtHitchavutAroch", "התחייבויות לזמן ארוך",
                             spread({"9610", "9620", "9630", "9640", "9650", "9660", "9670", "9690"}, 1080, 4065),
                             "lblTTLHitchavutAroch", "9600", 4485));
    p.groups.push_back(group(l, "txtHitchavutSium", "סעיף 9700", spread({"9710", "9720", "9790"}, 6120, 7125), "lblTTLHitchavutSium", "9700", 7545));
    p.groups.push_back(group(l, "txtAtudaAroch", "סעיף 9800", spread({"9810", "9820", "9890"}, 9105, 9945), "lblTTLAtudaAroch", "9800", 10380));
    p.groups.push_back(group(l, "txtHon", "הון", spread({"9910", "9920", "9930", "9940", "9950", "9980"}, 11925, 14040), "lblTTLHon", "9900", 14475));
    p.groups[3].tabRule = true;  // in its own form: the box stays in its editing state
    p.groups[3].tabReenters = true;
    // Unlike the other pages, lastGroup is -1 even though group 3 carries tabRule.
    p.lastGroup = -1;
    p.totals.push_back(total(l, "lblTTLHitchavut", "9999", "סה\"כ התחייבויות והון", 15675, 3, false));
    return p;
}

// Built on the first call and kept for the program's life. The list order puts page n at index n -
// 1, which page relies on.
const std::array<Page, kPageCount>& allPages() {
    static const std::array<Page, kPageCount> pages{page1(), page2(), page3(), page4(), page5(),
                                                   page6(), page7(), page8(), page9(), page10()};
    return pages;
}

}  // namespace

const Page& page(int number) {
    // Pages are numbered from 1, so 0 or kPageCount + 1 throws instead of indexing outside the
    // array.
    if (number < 1 || number > kPageCount) throw std::out_of_range("form-6111 page");
    return allPages()[size_t(number - 1)];
}

// Counts only the boxes of every group on every page; group labels and separate totals are not
// included.
int amountBoxCount() {
    int n = 0;
    for (const auto& p : allPages())
        for (const auto& g : p.groups) n += int(g.boxes.size());
    return n;
}

// i is a digit index from 0 to 8; the nine lefts are not evenly spaced (steps of 350 or 360).
Rect digitRect(int i) {
    static constexpr int lefts[9] = {700, 1050, 1400, 1750, 2110, 2470, 2820, 3170, 3520};
    return {lefts[i], 1440, 375, 375};
}
// Spans the nine digits, from 700 to 3520 + 375 = 3895, so it is 3195 wide. It is 300 high and
// starts at 1440 - 420 = 1020, above the digits.
Rect tikCaptionRect() {
    const Rect first = digitRect(0), last = digitRect(8);
    return {first.left, first.top - 420, last.left + last.width - first.left, 300};
}
// The name lines run from the page's left margin, so that the longest names
// page 1 takes stand on them whole at every display size.
Rect shemRect() { return {600, 18120, 9000, 375}; }
// The preparer's line is 1560 twips below the name line, with the same left and width.
Rect mesayeaRect() { return {600, 19680, 9000, 375}; }

// The detail columns in order. Every header box column, every mark column and every flag detail of
// page 1 appears once; lblMezoraf's empty column does not.
const std::vector<std::string>& detailColumns() {
    static const std::vector<std::string> cols{
        "Shem", "Teur", "TZ", "Tik", "TikMaam", "TikNik", "KtovetEsek", "KtovetChesh", "AnafKalkali",
        "SugEsek", "ShitatDiv", "ShitatChesh", "HanChesh", "Software", "SoftwareCertificateNumber",
        "Shutaf", "IFRS", "IFRSYear", "IFRSOption", "RevachHefsed", "Hataama", "Maazan",
        "ShemMesayea", "MiktzoaMesayea", "MsOsekMesayea"};
    return cols;
}

}  // namespace form6111
