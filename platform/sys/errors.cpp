/*
 * Turns errors into the Hebrew text the user sees. hebrewDescription keeps a detail that already
 * holds a Hebrew letter. Otherwise it sends the numbers from 3000 to 3999 to the database table
 * and maps the rest through its own switch. describe applies this to a NumberedError, and for any
 * other exception it keeps only a Hebrew what(). isNoRoom and noRoomText use the same text as
 * 3026, so a full disk reads alike wherever it is reported.
 */
#include "platform/sys/errors.h"

#include <cerrno>

#include "platform/sys/path_text.h"
#include "platform/sys/work_files.h"
#include "platform/value/value.h"

namespace plat::sys {

namespace {

// The loop stops one byte before the end, so s[i + 1] stays in range; an empty or one-byte string
// gives false.
bool hasHebrew(const std::string& s) {
    // The Hebrew letters are U+05D0 to U+05EA: 0xD7 0x90 to 0xD7 0xAA in UTF-8.
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) == 0xD7 && static_cast<unsigned char>(s[i + 1]) >= 0x90 &&
            static_cast<unsigned char>(s[i + 1]) <= 0xAA)
            return true;
    return false;
}

// A number without its own case gets the general database text; 3010 and 3012 share one text, as
// do 3218 and 3260.
const char* databaseDescription(int number) {
    switch (number) {
    case 3010:
    case 3012: return "הטבלה כבר קיימת במסד הנתונים";
    case 3020: return "עדכון רשומה שלא נפתחה לעריכה";
    case 3021: return "אין רשומה נוכחית";
    case 3022: return "קיימת כבר רשומה באותו מפתח";
    case 3024: return "קובץ מסד הנתונים לא נמצא";
    case 3026: return "אין די מקום בדיסק";
    case 3027: return "מסד הנתונים פתוח לקריאה בלבד";
    case 3034: return "שגיאה בסיום פעולה במסד הנתונים";
    case 3043: return "שגיאת קריאה או כתיבה בדיסק";
    case 3044: return "נתיב הקובץ אינו חוקי";
    case 3049: return "מסד הנתונים פגום";
    case 3051: return "לא ניתן לפתוח את מסד הנתונים";
    case 3061: return "חסרים נתונים לשאילתה";
    case 3078: return "טבלה חסרה במסד הנתונים";
    case 3167: return "הרשומה נמחקה";
    case 3191: return "עמודה מופיעה פעמיים";
    case 3204: return "מסד הנתונים כבר קיים";
    case 3218:
    case 3260: return "מסד הנתונים תפוס בידי תוכנה אחרת, נא לנסות שוב";
    case 3265: return "עמודה חסרה במסד הנתונים";
    case 3314: return "חסר ערך חובה";
    case 3317: return "הערך אינו עומד בכללי מסד הנתונים";
    case 3343: return "הקובץ אינו מסד נתונים תקין";
    case 3420: return "מסד הנתונים אינו פתוח";
    case 3421: return "סוג הערך אינו מתאים לעמודה במסד הנתונים";
    default: return "שגיאה במסד הנתונים";
    }
}

}  // namespace

std::string hebrewDescription(int number, const std::string& detail) {
    // A Hebrew detail wins over any number, so a message naming its own file is kept even for 53
    // or 3026.
    if (hasHebrew(detail)) return detail;
    // The whole range goes to the database table, so 3999 gets the database default rather than
    // the switch's general text.
    if (number >= 3000 && number < 4000) return databaseDescription(number);
    switch (number) {
    case 3: return "שגיאה פנימית בתוכנה";
    case 5: return "קריאה או ערך לא חוקיים";
    case 6: return "המספר גדול מדי";
    case 7: return "אין די זיכרון";
    case 9: return "פנייה מחוץ לתחום";
    case 11: return "חלוקה באפס";
    case 13: return "הערך אינו מספר או תאריך תקין";
    case 52: return "שם קובץ לא חוקי";
    case 53: return "הקובץ לא נמצא";
    case 55: return "הקובץ כבר פתוח";
    case 57: return "שגיאת קריאה או כתיבה בהתקן";
    case 58: return "הקובץ כבר קיים";
    case 61: return databaseDescription(3026);  // the family's one text for a full disk
    case 62: return "קריאה אחרי סוף הקובץ";
    case 70: return "אין הרשאה לקובץ";
    case 75: return "שגיאת גישה לנתיב או לקובץ";
    case 76: return "הנתיב לא נמצא";
    case 91: return "שגיאה פנימית בתוכנה";
    case 94: return "חסר ערך (ערך ריק)";
    case 380: return "ערך לא חוקי";
    case 482: return "שגיאת מדפסת";
    default: return "שגיאה בלתי צפויה";
    }
}

std::string describe(const std::exception& e) {
    // The description the error was raised with is the detail: a Hebrew one stays, and any other
    // is replaced by the text for the number.
    if (const auto* vb = dynamic_cast<const plat::NumberedError*>(&e)) return hebrewDescription(vb->number(), vb->description());
    const std::string what = e.what();
    if (hasHebrew(what)) return what;
    return "שגיאה בלתי צפויה";
}

// ENOSPC is a full disk and EDQUOT a used-up quota; both count as no room.
bool isNoRoom(int error) { return error == ENOSPC || error == EDQUOT; }

bool isNoRoom(const std::exception& e) {
    const auto* n = dynamic_cast<const plat::NumberedError*>(&e);
    // Only a NumberedError counts; any other exception gives false, whatever its text says.
    return n && (n->number() == 61 || n->number() == 3026);
}

std::string noRoomText(const std::filesystem::path& file, bool withFolder) {
    const std::string words = databaseDescription(3026);
    // A path with no file name, such as an empty one or one ending in a separator, gives the words
    // alone.
    if (file.filename().empty()) return words;
    // The name comes from fileTheWorkIsFor(file) rather than from `file`, so the file the work was
    // done for is the one named.
    const std::filesystem::path known = fileTheWorkIsFor(file);
    return words + " לקובץ " + isolatedPath(withFolder ? known : known.filename());
}

bool hasLatinWord(const std::string& text) {
    // A word: two Latin letters in a row (a path's single letter or a unit is not one).
    int run = 0;
    // Any byte that is not an ASCII letter resets the run, including digits, separators and UTF-8
    // Hebrew bytes. So "C:\x" never reaches 2, while "ab" returns true on its second letter.
    for (unsigned char c : text) {
        const bool latin = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        run = latin ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

}  // namespace plat::sys
