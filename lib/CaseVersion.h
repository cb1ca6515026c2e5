// The version of a stored case (a return, a deal, a form-6111 report): every
// value of every row the case has in the file, as the file holds them. A
// screen keeps the version it read, saved or was allowed to replace; a save
// looks at what is stored under its key inside its own write transaction and
// writes only when what is stored is that version (nothing, for a case the
// screen never read). Otherwise it writes nothing, and the program asks the
// user, naming the case, whether to replace what it found (No being the
// default); a Yes lets the save replace that version, and only that one, and a
// No is told: the case on the screen was not saved and the stored one is as it
// was. A case the screen read and that is no longer stored was deleted since
// (by another copy of the program, or by a list): saving it again undoes that
// delete, so the user is asked too, and a No is told that the case was not
// saved and stays on the screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/db/db.h"

namespace lib {

// Every value of the rows of `table` that `where` selects (SQL of the
// program's own, `params` bound), as SQLite holds them, row by row in the
// order they were stored: two reads give the same text exactly when the rows
// are the same. `table` is a table of the program's own layout.
std::string rowsVersion(plat::db::Database& db, std::string_view table, std::string_view where,
                        const plat::db::Params& params);

// Whether a save may write over `found` (the version stored under its key,
// empty when nothing is) for a screen that read, saved or was allowed to
// replace `replaces` (empty for none): only over what the screen knows. A
// case read and since deleted is not written back unasked.
inline bool mayReplace(const std::string& found, const std::string& replaces) { return found == replaces; }

// One try of a save that looks first (see above).
struct SaveTry {
    enum class State { Saved, Differs, Failed } state = State::Failed;
    std::string version;  // Saved: what is stored now; Differs: what was found (nothing written)
};

// The save of a screen: `attempt(replaces)` writes when mayReplace allows it;
// when it finds another version, `allowed(found)` asks the user (and says no
// by itself where what was found may not be replaced), and a Yes tries again
// allowed to replace that version only (another save meanwhile asks again).
// Ends with the last try: Saved, Failed, or Differs when the user said No.
SaveTry saveAsking(std::string replaces, const std::function<SaveTry(const std::string& replaces)>& attempt,
                   const std::function<bool(const SaveTry& found)>& allowed);

// How a program calls its case in its messages: the noun (a return "דו\"ח",
// a deal "עיסקה", a form-6111 report "דוח") and its gender, which the
// adjectives and verbs of the message agree with.
struct CaseWord {
    std::string noun;
    bool feminine = false;
};

// The question before a save replaces a stored case the screen did not read as
// it is stored now (another screen saved it meanwhile, or the screen never
// opened it): `which` names the case after its noun ("של ת.ז. 123456782",
// "מספר 17"); `readable` false adds that the stored case cannot be read.
std::string replaceQuestion(const CaseWord& word, const std::string& which, bool readable = true);
// What a No to that question leaves.
std::string notReplacedText(const CaseWord& word);
// The question before a save stores again a case the screen read and that
// was deleted from the file since.
std::string saveDeletedQuestion(const CaseWord& word, const std::string& which);
// What a No to that question leaves.
std::string deletedNotSavedText(const CaseWord& word);
// Asks the question that fits what the save found (`found`, as the save's
// try returned it: nothing stored is a case deleted since the screen read it)
// in a box of the save's title, No the default, and tells a No what it
// leaves; true for Yes.
bool askToReplace(const CaseWord& word, const std::string& which, const std::string& title, const SaveTry& found,
                  bool readable = true);

}  // namespace lib
