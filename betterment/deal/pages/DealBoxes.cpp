/*
 * Holds one table of every box on the deal's pages, with its page, page 3's tab, caption and role,
 * and turns a field name into the words and controls that point the user at that box. Every lookup
 * first takes the field apart into its column, its purchase and its deduction row, then scans the
 * table for that column. The caption, the page-and-field name and the form control are all built
 * from those parts, so a purchase or row suffix must be stripped before any table match. A field
 * whose column is not in the table gets an empty caption and name.
 */
#include "betterment/deal/pages/DealBoxes.h"

#include <cstdlib>

namespace betterment {

namespace {

// In the order of the pages' tables.
constexpr DealBox kBoxes[] = {
    {"S2_ISKA_ID", 1, -1, "מספר עיסקה", BoxRole::Other},
    {"S2_ISKA_NAME", 1, -1, "שם עיסקה", BoxRole::Other},
    {"S2_GUSH", 1, -1, "גוש", BoxRole::Other},
    {"S2_HELKA", 1, -1, "חלקה", BoxRole::Other},
    {"S2_TAT", 1, -1, "תת חלקה", BoxRole::Other},
    {"S2_S_NAME", 1, -1, "שם המוכר", BoxRole::Other},
    {"S2_S_ID", 1, -1, "ת.ז. המוכר", BoxRole::Other},
    {"S2_S_OLD", 1, -1, "שנת לידה", BoxRole::Other},
    {"S2_S_SINGLE", 1, -1, "יחיד", BoxRole::Other},
    {"S2_S_COMPANY", 1, -1, "חברה שהכנסתה מעסק", BoxRole::Other},
    {"S2_S_COMPANY_Other", 1, -1, "חברה אחרת", BoxRole::Other},
    {"S2_B_NAME", 1, -1, "שם הקונה", BoxRole::Other},
    {"S2_B_ID", 1, -1, "ת.ז. הקונה", BoxRole::Other},
    {"S2_S_TTL", 1, -1, "שווי הנכס", BoxRole::Amount},
    {"S2_S_RATE", 1, -1, "החלק הנמכר", BoxRole::Rate},
    {"S2_S_SUM", 1, -1, "שווי המכירה", BoxRole::Amount},
    {"S2_S_DATE", 1, -1, "תאריך המכירה", BoxRole::Other},
    {"S2_S_HAZARA", 1, -1, "הצהרה", BoxRole::Other},
    {"S2_S_SHUMA", 1, -1, "שומה עצמית", BoxRole::Other},
    {"S2_S_HAFKAA", 1, -1, "הפקעה/מלכ\"ר", BoxRole::Other},
    {"S2_S_PATUR", 1, -1, "מכירה בפטור", BoxRole::Other},
    {"S2_S_BNIA", 1, -1, "מקרקעין שנרכשו לא לבניה/בפטור/בחילוף/מקרוב/ממלאי 48א(ד1)", BoxRole::Other},
    {"S2_S_MUGAN", 1, -1, "מכירה לדייר מוגן", BoxRole::Other},
    {"S2_S_KAROV", 1, -1, "מכירה לקרוב", BoxRole::Other},
    {"S2_TAXRATE", 1, -1, "מס על שבח ראלי באישור מנהל מס שבח", BoxRole::Rate},
    {"S2_YEHIDA", 1, -1, "חישוב כהכנסה יחידה", BoxRole::Other},
    {"S2_PRISA", 1, -1, "חישוב בפריסה", BoxRole::Other},
    {"S2_PRISA_SUM", 1, -1, "בשנה לפני המכירה", BoxRole::SignedAmount},
    {"S2_PRISA_SUM_2", 1, -1, "בשנה לפני 2 שנים מהמכירה", BoxRole::SignedAmount},
    {"S2_PRISA_SUM_3", 1, -1, "בשנה לפני 3 שנים מהמכירה", BoxRole::SignedAmount},
    {"S2_B1_DATE", 1, -1, "רכישה ראשונה - תאריך", BoxRole::Other},
    {"S2_B1_SUM", 1, -1, "רכישה ראשונה - שווי", BoxRole::Amount},
    {"S2_B1_RATE", 1, -1, "רכישה ראשונה - חלק נרכש", BoxRole::Rate},
    {"S2_B2_DATE", 1, -1, "רכישה שניה - תאריך", BoxRole::Other},
    {"S2_B2_SUM", 1, -1, "רכישה שניה - שווי", BoxRole::Amount},
    {"S2_B2_RATE", 1, -1, "רכישה שניה - חלק נרכש", BoxRole::Rate},
    {"S2_B3_DATE", 1, -1, "רכישה שלישית - תאריך", BoxRole::Other},
    {"S2_B3_SUM", 1, -1, "רכישה שלישית - שווי", BoxRole::Amount},
    {"S2_B3_RATE", 1, -1, "רכישה שלישית - חלק נרכש", BoxRole::Rate},
    {"S2_B_SUM", 1, -1, "פרטי רכישה - סך הכל", BoxRole::Amount},
    {"S2_HORAAT_SHAA_2011", 1, -1, "הוראת שעה 2011/12/13", BoxRole::Other},
    {"S2_HORAAT_SHAA_KARKA", 1, -1, "קרקע לבניית דירות מגורים", BoxRole::Other},
    {"S2_HORAAT_SHAA_PTOR", 1, -1, "פטור לדירת מגורים נוספת", BoxRole::Other},
    {"S2_HS2014", 1, -1, "תיקון 76 – דירות מגורים מ-2014", BoxRole::Other},
    {"S2_HS2014_YEHIDA", 1, -1, "דירה יחידה", BoxRole::Other},
    {"S2_HS2014_NOSEFET", 1, -1, "דירה נוספת", BoxRole::Other},
    {"S2_HS2016", 1, -1, "הוראת שעה 2016/17/18 - קרקע לבניית דירות מגורים", BoxRole::Other},
    {"S3_BLDG_S_DATE", 2, -1, "תחילת בניה", BoxRole::Other},
    {"S3_BLDG_F_DATE", 2, -1, "גמר בניה", BoxRole::Other},
    {"S3_BLDG_SUM", 2, -1, "סכום הבניה", BoxRole::Amount},
    {"S3_MAS72_SUM", 2, -1, "מס רכוש מהרכישה עד 3/72", BoxRole::Amount},
    {"S3_MAS3_SUM", 2, -1, "מס רכוש מ - 4/72 עד 12/85", BoxRole::Amount},
    {"S3_N_NUM", 2, -1, "ניכויים אחרים - מספר השורה", BoxRole::Other},
    {"S3_N_TEXT", 2, -1, "ניכויים אחרים - תיאור", BoxRole::Other},
    {"S3_N_DATE", 2, -1, "ניכויים אחרים - תאריך", BoxRole::Other},
    {"S3_N_SUM", 2, -1, "ניכויים אחרים - סכום", BoxRole::Amount},
    {"S3_N_B", 2, -1, "ניכויים אחרים - רכישה", BoxRole::Other},
    {"S4_PHAT_ALUT", 3, -1, "עלות להפחתה", BoxRole::Amount},
    {"S4_PHAT_DATE", 3, -1, "תאריך התחלה", BoxRole::Other},
    {"S4_PHAT_RATE", 3, -1, "שיעור %", BoxRole::Rate},
    {"S4_PHAT_SUM", 3, -1, "סכום", BoxRole::Amount},
    {"S4_NOSAF_SUM", 3, -1, "ניכוי נוסף מתואם ליום המכירה", BoxRole::Amount},
    {"S4_TIKUN12", 3, -1, "נכס שנרכש לפני 1/4/73 - תיאום פחת מאמצע תקופה (תיקון 12 לחוק)", BoxRole::Other},
    {"S4_PTOR_DIRA", 3, 2, "זכאות לפטור דירת מגורים (סעיף 49ה)", BoxRole::Other},
    {"S4_KODEMET_DATE", 3, 2, "תאריך מכירת דירה קודמת בפטור", BoxRole::Other},
    {"S4_KODEMET_SUM", 3, 2, "מכירת דירה קודמת - סכום", BoxRole::Amount},
    {"S4_ZHUYOT", 3, 2, "דירה שמחירה מושפע מזכויות בניה (סעיף 49ז)", BoxRole::Other},
    {"S4_DOMA", 3, 2, "ערך דירה דומה ללא זכויות", BoxRole::Amount},
    {"S4_MIVNE", 3, 2, "ערך מבנה ללא קרקע", BoxRole::Amount},
    {"S4_KAYEMET", 3, 2, "שטח רצפה - קיימת", BoxRole::Amount},
    {"S4_MUTERET", 3, 2, "שטח רצפה - מותרת לבניה", BoxRole::Amount},
    {"S4_TOSEFET", 3, 2, "תוספת לשווי (עד 20%)", BoxRole::Other},
    {"S4_HEFSED", 3, 1, "קיזוז הפסדים", BoxRole::Amount},
    {"S4_HEFSED_R", 3, 1, "קיזוז הפסדים - עיסקי (משבח ריאלי בלבד)", BoxRole::Other},
    {"S4_HEFSED_RI", 3, 1, "קיזוז הפסדים - עיסקי (ריאלי ואינפלציוני)", BoxRole::Other},
    {"S4_HEFSED_H", 3, 1, "קיזוז הפסדים - הפסד הון ריאלי", BoxRole::Other},
    {"S4_ZIKUY", 3, 1, "זיכויים על פי פקודת מס הכנסה", BoxRole::SignedAmount},
    {"S4_TASHLUM", 3, 1, "תשלומים על חשבון מס שבח", BoxRole::SignedAmount},
    {"S4_R_D", 3, 0, "מס רכישה - דירה יחידה", BoxRole::Other},
    {"S4_R_D5", 3, 0, "מס רכישה - דירת מגורים נוספת", BoxRole::Other},
    {"S4_R_B", 3, 0, "מס רכישה - בנין אחר", BoxRole::Other},
    {"S4_R_H", 3, 0, "מס רכישה - משק חקלאי", BoxRole::Other},
    {"S4_R_L", 3, 0, "מס רכישה - מקרקעין אחרים", BoxRole::Other},
    {"S4_KAROV", 3, 0, "מתנה לקרוב", BoxRole::Other},
    {"S4_R_05", 3, 0, "חייב במס רכישה בשיעור 0.5%", BoxRole::Other},
    {"S4_R_P", 3, 0, "פטור ממס רכישה", BoxRole::Other},
    {"S4_OLE", 3, 0, "מכירה לעולה", BoxRole::Other},
    {"S4_SHIKUN", 3, 0, "מכירה לזכאי משרד השיכון", BoxRole::Other},
    {"S4_R_M", 3, 0, "קיזוז מע\"מ (לעוסק)", BoxRole::Amount},
    {"S4_M_D", 3, 0, "מס מכירה - דירת מגורים מזכה/פטור", BoxRole::Other},
    {"S4_M_M", 3, 0, "מס מכירה - דירה מלאי עיסקי/עידוד השקעות הון", BoxRole::Other},
    {"S4_M_L", 3, 0, "מס מכירה - מקרקעין אחרים", BoxRole::Other},
};

// Indexed by purchase minus 1; partsOf only ever sets purchase to 0, 1, 2 or 3, and the caption
// uses it only above 0, so the index stays within 0 to 2.
const char* const kOrdinal[] = {"ראשונה", "שניה", "שלישית"};

// A field taken apart: its column, the purchase of a depreciation column (0
// for none) and the row of a deduction's (0 for none).
struct FieldParts {
    // A view into the caller's field text, so it is valid only while that text lives; every caller
    // here uses it before returning.
    std::string_view column;
    int purchase = 0;
    int row = 0;
};

// The row is cut off before the purchase is looked at, so a parenthesised suffix never hides a
// purchase suffix. Example: "S3_N_DATE(25)" gives row 25 and column "S3_N_DATE"; "S4_PHAT_SUM_2"
// gives purchase 2 and column "S4_PHAT_SUM".
FieldParts partsOf(std::string_view field) {
    FieldParts p;
    // "S3_N_DATE(2)": a deduction's column and its row.
    if (const auto open = field.find('('); open != std::string_view::npos) {
        // atoi stops at the closing parenthesis, so "25)" reads as 25; text with no leading digits
        // gives 0, which the callers treat as no row.
        p.row = std::atoi(std::string(field.substr(open + 1)).c_str());
        field = field.substr(0, open);
    }
    // "S4_PHAT_SUM_2": a depreciation column of the second purchase.
    if (field.starts_with("S4_PHAT_") || field.starts_with("S4_NOSAF_")) {
        // A depreciation column with no suffix, such as "S4_NOSAF_SUM", counts as the first
        // purchase, so it is captioned and controlled as purchase 1.
        p.purchase = 1;
        // Only "_2" and "_3" are stripped; "S4_PHAT_SUM_4" keeps its suffix as its column and then
        // matches no box.
        if (field.size() > 2 && field[field.size() - 2] == '_' && (field.back() == '2' || field.back() == '3')) {
            p.purchase = field.back() - '0';
            field = field.substr(0, field.size() - 2);
        }
    }
    p.column = field;
    return p;
}

// A linear, case-sensitive scan that returns the first entry with that exact column, or null.
const DealBox* boxOf(std::string_view column) {
    for (const DealBox& b : kBoxes)
        if (column == b.column) return &b;
    return nullptr;
}

}  // namespace

// The span covers the static table, so it stays valid for the whole run.
std::span<const DealBox> DealBoxList() { return kBoxes; }

// Because the parts are stripped first, "S3_N_DATE(2)" and "S4_PHAT_SUM_2" both find the single
// entry their rows or purchases share.
const DealBox* FindDealBox(std::string_view field) { return boxOf(partsOf(field).column); }

// Builds the form that partsOf reads back: ("S3_N_DATE", 2) gives "S3_N_DATE(2)", which partsOf
// splits into row 2 and column "S3_N_DATE".
std::string DeductionField(const char* column, int row) {
    return std::string(column) + "(" + std::to_string(row) + ")";
}

std::string DealBoxCaption(std::string_view field) {
    const FieldParts p = partsOf(field);
    const DealBox* b = boxOf(p.column);
    if (!b) return {};
    std::string caption = b->caption;
    if (p.purchase > 0)
        caption = std::string("חישוב פחת בגין רכישה ") + kOrdinal[p.purchase - 1] + " - " + caption;
    // The row number goes just before the first " - ", so a deduction caption of the form "list -
    // column" becomes "list, row n - column"; every deduction caption in the table holds that
    // separator.
    if (p.row > 0) caption.insert(caption.find(" - "), ", שורה " + std::to_string(p.row));
    return caption;
}

std::string DealBoxName(std::string_view field) {
    const DealBox* b = FindDealBox(field);
    if (!b) return {};
    // The page comes from the table entry; DealBoxCaption parses the field again to add its
    // purchase and row.
    return "דף " + std::to_string(b->page) + ", שדה \"" + DealBoxCaption(field) + "\"";
}

std::string DealBoxControl(std::string_view field) {
    const FieldParts p = partsOf(field);
    // Every deduction column, whatever its row, is shown in one grid, so the row is not part of
    // the control's name.
    if (p.column.starts_with("S3_N_")) return "sS3_NIKUIM";
    std::string control = "s" + std::string(p.column);
    // An unsuffixed depreciation column is purchase 1 here too: "S4_PHAT_SUM" gives
    // "sS4_PHAT_SUM(1)". No table lookup is made, so a column the table lacks still gets "s" plus
    // its name.
    if (p.purchase > 0) control += "(" + std::to_string(p.purchase) + ")";
    return control;
}

}  // namespace betterment
