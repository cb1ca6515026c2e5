#include "betterment/deal/pages/DealBoxes.h"

#include <cstdlib>

namespace betterment {

namespace {

struct Box {
    const char* column;
    int page;
    const char* caption;
};

// In the order of the pages' tables.
constexpr Box kBoxes[] = {
    {"S2_ISKA_ID", 1, "מספר עיסקה"},
    {"S2_ISKA_NAME", 1, "שם עיסקה"},
    {"S2_GUSH", 1, "גוש"},
    {"S2_HELKA", 1, "חלקה"},
    {"S2_TAT", 1, "תת חלקה"},
    {"S2_S_NAME", 1, "שם המוכר"},
    {"S2_S_ID", 1, "ת.ז. המוכר"},
    {"S2_S_OLD", 1, "שנת לידה"},
    {"S2_S_SINGLE", 1, "יחיד"},
    {"S2_S_COMPANY", 1, "חברה שהכנסתה מעסק"},
    {"S2_S_COMPANY_Other", 1, "חברה אחרת"},
    {"S2_B_NAME", 1, "שם הקונה"},
    {"S2_B_ID", 1, "ת.ז. הקונה"},
    {"S2_S_TTL", 1, "שווי הנכס"},
    {"S2_S_RATE", 1, "החלק הנמכר"},
    {"S2_S_SUM", 1, "שווי המכירה"},
    {"S2_S_DATE", 1, "תאריך המכירה"},
    {"S2_S_HAZARA", 1, "הצהרה"},
    {"S2_S_SHUMA", 1, "שומה עצמית"},
    {"S2_S_HAFKAA", 1, "הפקעה/מלכ\"ר"},
    {"S2_S_PATUR", 1, "מכירה בפטור"},
    {"S2_S_BNIA", 1, "מקרקעין שנרכשו לא לבניה/בפטור/בחילוף/מקרוב/ממלאי 48א(ד1)"},
    {"S2_S_MUGAN", 1, "מכירה לדייר מוגן"},
    {"S2_S_KAROV", 1, "מכירה לקרוב"},
    {"S2_TAXRATE", 1, "מס על שבח ראלי באישור מנהל מס שבח"},
    {"S2_YEHIDA", 1, "חישוב כהכנסה יחידה"},
    {"S2_PRISA", 1, "חישוב בפריסה"},
    {"S2_PRISA_SUM", 1, "בשנה לפני המכירה"},
    {"S2_PRISA_SUM_2", 1, "בשנה לפני 2 שנים מהמכירה"},
    {"S2_PRISA_SUM_3", 1, "בשנה לפני 3 שנים מהמכירה"},
    {"S2_B1_DATE", 1, "רכישה ראשונה - תאריך"},
    {"S2_B1_SUM", 1, "רכישה ראשונה - שווי"},
    {"S2_B1_RATE", 1, "רכישה ראשונה - חלק נרכש"},
    {"S2_B2_DATE", 1, "רכישה שניה - תאריך"},
    {"S2_B2_SUM", 1, "רכישה שניה - שווי"},
    {"S2_B2_RATE", 1, "רכישה שניה - חלק נרכש"},
    {"S2_B3_DATE", 1, "רכישה שלישית - תאריך"},
    {"S2_B3_SUM", 1, "רכישה שלישית - שווי"},
    {"S2_B3_RATE", 1, "רכישה שלישית - חלק נרכש"},
    {"S2_B_SUM", 1, "פרטי רכישה - סך הכל"},
    {"S2_HORAAT_SHAA_2011", 1, "הוראת שעה 2011/12/13"},
    {"S2_HORAAT_SHAA_KARKA", 1, "קרקע לבניית דירות מגורים"},
    {"S2_HORAAT_SHAA_PTOR", 1, "פטור לדירת מגורים נוספת"},
    {"S2_HS2014", 1, "תיקון 76 – דירות מגורים מ-2014"},
    {"S2_HS2014_YEHIDA", 1, "דירה יחידה"},
    {"S2_HS2014_NOSEFET", 1, "דירה נוספת"},
    {"S2_HS2016", 1, "הוראת שעה 2016/17/18 - קרקע לבניית דירות מגורים"},
    {"S3_BLDG_S_DATE", 2, "תחילת בניה"},
    {"S3_BLDG_F_DATE", 2, "גמר בניה"},
    {"S3_BLDG_SUM", 2, "סכום הבניה"},
    {"S3_MAS72_SUM", 2, "מס רכוש מהרכישה עד 3/72"},
    {"S3_MAS3_SUM", 2, "מס רכוש מ - 4/72 עד 12/85"},
    {"S3_N_NUM", 2, "ניכויים אחרים - מספר השורה"},
    {"S3_N_TEXT", 2, "ניכויים אחרים - תיאור"},
    {"S3_N_DATE", 2, "ניכויים אחרים - תאריך"},
    {"S3_N_SUM", 2, "ניכויים אחרים - סכום"},
    {"S3_N_B", 2, "ניכויים אחרים - רכישה"},
    {"S4_PHAT_ALUT", 3, "עלות להפחתה"},
    {"S4_PHAT_DATE", 3, "תאריך התחלה"},
    {"S4_PHAT_RATE", 3, "שיעור %"},
    {"S4_PHAT_SUM", 3, "סכום"},
    {"S4_NOSAF_SUM", 3, "ניכוי נוסף מתואם ליום המכירה"},
    {"S4_TIKUN12", 3, "נכס שנרכש לפני 1/4/73 - תיאום פחת מאמצע תקופה (תיקון 12 לחוק)"},
    {"S4_PTOR_DIRA", 3, "זכאות לפטור דירת מגורים (סעיף 49ה)"},
    {"S4_KODEMET_DATE", 3, "תאריך מכירת דירה קודמת בפטור"},
    {"S4_KODEMET_SUM", 3, "מכירת דירה קודמת - סכום"},
    {"S4_ZHUYOT", 3, "דירה שמחירה מושפע מזכויות בניה (סעיף 49ז)"},
    {"S4_DOMA", 3, "ערך דירה דומה ללא זכויות"},
    {"S4_MIVNE", 3, "ערך מבנה ללא קרקע"},
    {"S4_KAYEMET", 3, "שטח רצפה - קיימת"},
    {"S4_MUTERET", 3, "שטח רצפה - מותרת לבניה"},
    {"S4_TOSEFET", 3, "תוספת לשווי (עד 20%)"},
    {"S4_HEFSED", 3, "קיזוז הפסדים"},
    {"S4_HEFSED_R", 3, "קיזוז הפסדים - עיסקי (משבח ריאלי בלבד)"},
    {"S4_HEFSED_RI", 3, "קיזוז הפסדים - עיסקי (ריאלי ואינפלציוני)"},
    {"S4_HEFSED_H", 3, "קיזוז הפסדים - הפסד הון ריאלי"},
    {"S4_ZIKUY", 3, "זיכויים על פי פקודת מס הכנסה"},
    {"S4_TASHLUM", 3, "תשלומים על חשבון מס שבח"},
    {"S4_R_D", 3, "מס רכישה - דירה יחידה"},
    {"S4_R_D5", 3, "מס רכישה - דירת מגורים נוספת"},
    {"S4_R_B", 3, "מס רכישה - בנין אחר"},
    {"S4_R_H", 3, "מס רכישה - משק חקלאי"},
    {"S4_R_L", 3, "מס רכישה - מקרקעין אחרים"},
    {"S4_KAROV", 3, "מתנה לקרוב"},
    {"S4_R_05", 3, "חייב במס רכישה בשיעור 0.5%"},
    {"S4_R_P", 3, "פטור ממס רכישה"},
    {"S4_OLE", 3, "מכירה לעולה"},
    {"S4_SHIKUN", 3, "מכירה לזכאי משרד השיכון"},
    {"S4_R_M", 3, "קיזוז מע\"מ (לעוסק)"},
    {"S4_M_D", 3, "מס מכירה - דירת מגורים מזכה/פטור"},
    {"S4_M_M", 3, "מס מכירה - דירה מלאי עיסקי/עידוד השקעות הון"},
    {"S4_M_L", 3, "מס מכירה - מקרקעין אחרים"},
};

const char* const kOrdinal[] = {"ראשונה", "שניה", "שלישית"};

}  // namespace

std::string DeductionField(const char* column, int row) {
    return std::string(column) + "(" + std::to_string(row) + ")";
}

std::string DealBoxName(std::string_view field) {
    // "S3_N_DATE(2)": a deduction's column and its row.
    int row = 0;
    if (const auto open = field.find('('); open != std::string_view::npos) {
        row = std::atoi(std::string(field.substr(open + 1)).c_str());
        field = field.substr(0, open);
    }
    // "S4_PHAT_SUM_2": a depreciation column of the second purchase.
    int purchase = 0;
    if (field.starts_with("S4_PHAT_") || field.starts_with("S4_NOSAF_")) {
        purchase = 1;
        if (field.size() > 2 && field[field.size() - 2] == '_' && (field.back() == '2' || field.back() == '3')) {
            purchase = field.back() - '0';
            field = field.substr(0, field.size() - 2);
        }
    }
    for (const Box& b : kBoxes) {
        if (field != b.column) continue;
        std::string caption = b.caption;
        if (purchase > 0)
            caption = std::string("חישוב פחת בגין רכישה ") + kOrdinal[purchase - 1] + " - " + caption;
        if (row > 0) caption.insert(caption.find(" - "), ", שורה " + std::to_string(row));
        return "דף " + std::to_string(b.page) + ", שדה \"" + caption + "\"";
    }
    return {};
}

}  // namespace betterment
