/*
 * Turns a case's stored rows into one comparable text, runs a save loop that retries only after
 * the user allows replacing what it found, and builds the Hebrew questions and replies for that
 * loop. saveAsking calls the caller's attempt and allowed functions. askToReplace is the usual
 * body of allowed: it picks the deleted or the replace question from the version found. The
 * message builders share Agreeing to pick masculine or feminine word forms.
 */
#include "lib/CaseVersion.h"

#include "platform/sys/messages.h"

namespace lib {

std::string rowsVersion(plat::db::Database& db, std::string_view table, std::string_view where,
                        const plat::db::Params& params) {
    const std::string name(table);
    std::string values;
    // Each column is wrapped in quote() and the results are joined with ',', so each row comes
    // back as one text field; quote keeps the stored type, so the text '1' and the integer 1 give
    // different versions.
    for (const auto& c : db.columns(name))
        values += (values.empty() ? "" : " || ',' || ") + ("quote(" + plat::db::quoteIdent(c.name) + ")");
    std::string out = name + ":";
    // ORDER BY rowid fixes the row order, so two reads of unchanged rows give the same text.
    for (auto rs = db.openRecordset("SELECT " + values + " FROM " + plat::db::quoteIdent(name) + " WHERE " +
                                        std::string(where) + " ORDER BY rowid",
                                    params);
         !rs.eof(); rs.moveNext())
        out += "\n" + rs.field(0).toString();
    return out + "\n";
}

SaveTry saveAsking(std::string replaces, const std::function<SaveTry(const std::string& replaces)>& attempt,
                   const std::function<bool(const SaveTry& found)>& allowed) {
    // The loop ends on Saved, on Failed, or on a Differs the user refused. Each Yes retries with
    // permission to replace only the version just found, so a save by another copy in between
    // yields a new Differs and asks again.
    for (;;) {
        SaveTry r = attempt(replaces);
        if (r.state != SaveTry::State::Differs || !allowed(r)) return r;
        replaces = r.version;
    }
}

namespace {
// Of two words, the one that agrees with the case's noun.
struct Agreeing {
    const CaseWord& word;
    // Both forms are given at each call, and word.feminine alone chooses between them.
    const char* operator()(const char* masculine, const char* feminine) const {
        return word.feminine ? feminine : masculine;
    }
};
}  // namespace

std::string replaceQuestion(const CaseWord& w, const std::string& which, bool readable) {
    const Agreeing mf{w};
    return w.noun + " " + which + " " + mf("שמור", "שמורה") + " בקובץ הנתונים ולא " + mf("נפתח", "נפתחה") +
           " במסך כפי " + mf("שהוא שמור", "שהיא שמורה") + " כעת.\n" + "להחליף " + mf("אותו", "אותה") + " ב" +
           w.noun + " שעל המסך?\n(ה" + w.noun + " " + mf("השמור", "השמורה") + " " +
           (readable ? "" : mf("לא ניתן לקריאה ו", "לא ניתנת לקריאה ו")) + mf("יימחק", "תימחק") + ")";
}

std::string notReplacedText(const CaseWord& w) {
    const Agreeing mf{w};
    return "ה" + w.noun + " שעל המסך לא " + mf("נשמר", "נשמרה") + ", וה" + w.noun + " " + mf("השמור", "השמורה") +
           " " + mf("נשאר כפי שהיה", "נשארה כפי שהייתה") + ".";
}

std::string saveDeletedQuestion(const CaseWord& w, const std::string& which) {
    const Agreeing mf{w};
    return w.noun + " " + which + " " + mf("נמחק", "נמחקה") + " מקובץ הנתונים לאחר " + mf("שנפתח", "שנפתחה") +
           " במסך (בתוכנה אחרת או ברשימה).\n" + "לשמור " + mf("אותו", "אותה") + " שוב כפי " +
           mf("שהוא", "שהיא") + " על המסך?";
}

std::string deletedNotSavedText(const CaseWord& w) {
    const Agreeing mf{w};
    return "ה" + w.noun + " שעל המסך לא " + mf("נשמר", "נשמרה") + " ו" + mf("נשאר", "נשארה") +
           " על המסך כפי " + mf("שהוא", "שהיא") + "; בקובץ הנתונים " + mf("הוא נשאר מחוק", "היא נשארה מחוקה") + ".";
}

bool askToReplace(const CaseWord& word, const std::string& which, const std::string& title, const SaveTry& found,
                  bool readable) {
    using namespace plat::sys;
    // An empty found version means nothing is stored under the key, which is a case deleted since
    // the screen read it.
    const bool deleted = found.version.empty();
    // Button 1 is the default, which makes No the default answer; only an explicit Yes returns
    // true.
    if (show(deleted ? saveDeletedQuestion(word, which) : replaceQuestion(word, which, readable), title,
             Icon::Question, Buttons::YesNo, /*defaultButton=*/1) == Answer::Yes)
        return true;
    // After a No, the user is told what stays as it was before false is returned.
    show(deleted ? deletedNotSavedText(word) : notReplacedText(word), title, Icon::Information);
    return false;
}

}  // namespace lib
