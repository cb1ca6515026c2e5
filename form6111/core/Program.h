// What the main window does with a report, without the window: start-up from
// the command line, the look-up when page 1's file number changes, opening,
// clearing and saving, the caption. The window adds the questions, the page
// turning and the sizes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form6111/core/Report.h"
#include "form6111/core/cDB.h"
#include "lib/CaseVersion.h"

namespace form6111 {

// The command line: the arguments joined by a blank, trimmed.
std::string CommandLine(const std::vector<std::string>& args);

// The file number a command line gives, as the file-number box would take
// it (nine digits with a good check digit); nullopt for any other text.
std::optional<std::string> CommandLineTik(const std::string& commandLine);
inline constexpr const char* kBadCommandLine =
    "התוכנית הופעלה עם מספר תיק שאינו חוקי, ולכן נפתח טופס ריק.\n"
    "מספר תיק הוא עד 9 ספרות, כולל ספרת ביקורת.";

// NotRead: a report is stored under the key that the screen never read (or
// the one it read was deleted since), and the user chose to keep it so (and
// was told so); nothing was written.
enum class SaveOutcome { Saved, MissingTik, MissingTZ, BadBox, NotRead, Failed };

// How the save's messages call a report, and name the one stored under a key.
inline const lib::CaseWord kReportWord{"דוח"};
std::string ReportNamed(const std::string& tik, const std::string& tz);

// Could not look: what the user is told, naming the key and why, in Hebrew.
std::string CouldNotReadText(const std::string& tik, const std::string& tz, const std::string& why);

class Program {
public:
    Program(Report& report, cDB& db);

    int CurrentPage = 1;
    // The window's answers: the caption to refresh, the page to show.
    std::function<void()> onCaption;
    std::function<void(int)> onShowPage;

    void Start(const std::string& commandLine);
    // Every page empties itself (storage prepared with nothing in it).
    void ClearFields();
    // Loads a stored report into the pages; a key no longer stored loads
    // blank pages with that key (and says so). False when the file could not
    // be read, or the report not whole (the boxes whose stored values cannot
    // be read back as they stand are named): the user is told why, and the
    // pages keep what they held.
    bool Open(const std::string& tik, const std::string& tz);
    // Saves the report: every box is checked first, then the key; `bad` gets
    // the first box that holds no amount. The save looks at the file as it
    // writes: a report stored under the key that this screen has not read as
    // it stands (another program saved it since the number was typed, or the
    // key was never looked up) is replaced only when the user says so, and
    // the question says when that report cannot be read.
    SaveOutcome SaveNishom(std::optional<BoxRef>* bad = nullptr);
    std::string Caption() const;

    Report& report() { return report_; }
    cDB& db() { return db_; }

private:
    void TikChanged(const std::string& tik);
    // Puts a file number in page 1's box without looking it up.
    void setTik(const std::string& tik);

    Report& report_;
    cDB& db_;
    // The key whose stored report (or its absence) the screen shows: read,
    // looked up or saved, with the version of that report (empty: none was
    // stored). A save replaces that version without a question.
    struct Known {
        std::string tik, tz, version;
    } known_;
    // The file number the pages took last (the key change a failed look-up undoes).
    std::string takenTik_;
};

}  // namespace form6111
