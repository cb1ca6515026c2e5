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

namespace form6111 {

// The command line: the arguments joined by a blank, trimmed.
std::string CommandLine(const std::vector<std::string>& args);

// The file number a command line gives, as the file-number box would take
// it (nine digits with a good check digit); nullopt for any other text.
std::optional<std::string> CommandLineTik(const std::string& commandLine);
inline constexpr const char* kBadCommandLine =
    "התוכנית הופעלה עם מספר תיק שאינו חוקי, ולכן נפתח טופס ריק.\n"
    "מספר תיק הוא עד 9 ספרות, כולל ספרת ביקורת.";

enum class SaveOutcome { Saved, MissingTik, MissingTZ, BadBox, Failed };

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
    // blank pages with that key. False when the file could not be read, and
    // then the pages keep what they held.
    bool Open(const std::string& tik, const std::string& tz);
    // Saves the report: every box is checked first, then the key; `bad` gets
    // the first box that holds no amount.
    SaveOutcome SaveNishom(std::optional<BoxRef>* bad = nullptr);
    std::string Caption() const;

    Report& report() { return report_; }
    cDB& db() { return db_; }

private:
    void TikChanged(const std::string& tik);

    Report& report_;
    cDB& db_;
};

}  // namespace form6111
