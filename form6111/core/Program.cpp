#include "form6111/core/Program.h"

#include <utility>

#include "form6111/core/mdlFemtar.h"
#include "lib/CaseKey.h"
#include "lib/CaseVersion.h"
#include "platform/value/value.h"

namespace form6111 {

std::string CommandLine(const std::vector<std::string>& args) {
    std::string s;
    for (size_t i = 0; i < args.size(); ++i) s += (i ? " " : "") + args[i];
    return plat::trim(s);
}

namespace {
// Ends the storage's gathering on every way out.
struct FinishGuard {
    cDB& db;
    ~FinishGuard() { db.Finsih(); }
};
}  // namespace

Program::Program(Report& report, cDB& db) : report_(report), db_(db) {
    report_.onTikChanged = [this](const std::string& tik) { TikChanged(tik); };
    report_.onShemChanged = [this](const std::string& shem) {
        report_.setShemAll(shem);
        if (onCaption) onCaption();
    };
    report_.onMesayeaChanged = [this](const std::string& m) { report_.setMesayeaAll(m); };
}

std::optional<std::string> CommandLineTik(const std::string& cmd) {
    // As the file-number box takes a number: at most nine digits, zero-padded
    // to nine, with a good check digit.
    if (cmd.empty() || cmd.size() > 9) return std::nullopt;
    const auto tik = CheckDigitText(cmd, false);
    if (!tik || tik->empty()) return std::nullopt;
    return tik;
}

std::string CouldNotReadText(const std::string& tik, const std::string& tz, const std::string& why) {
    return std::string("לא ניתן לקרוא מקובץ הנתונים ") + cDB::kDBName + " את הדוח של תיק " + tik + ", ת.ז. " + tz +
           ":\n" + why + "\n\nהטופס שעל המסך נשאר כפי שהיה.";
}

void Program::setTik(const std::string& tik) {
    auto lookUp = std::exchange(report_.onTikChanged, nullptr);
    report_.setText("txtTik", tik);
    report_.onTikChanged = std::move(lookUp);
    report_.setTikAll(tik);
    takenTik_ = tik;
    if (onCaption) onCaption();
}

void Program::Start(const std::string& commandLine) {
    CurrentPage = 1;
    ClearFields();
    if (commandLine.empty()) return;
    const auto number = CommandLineTik(commandLine);
    if (!number) {
        MsgBoxRTL(kBadCommandLine, plat::sys::Icon::Warning);
        return;
    }
    const std::string& cmd = *number;
    std::string why;
    switch (db_.NishumExists(cmd, cmd, &why)) {
    case plat::db::Lookup::Found: Open(cmd, cmd); return;
    // Nothing known of the number's report: the form stays empty, so that
    // nothing typed into it is saved over that report unread.
    case plat::db::Lookup::CouldNotLook: MsgBoxRTL(CouldNotReadText(cmd, cmd, why), plat::sys::Icon::Critical); return;
    case plat::db::Lookup::Absent:
        // Looked up already: the number goes into its box without a second
        // look-up (which would ask again when another program holds the file).
        setTik(cmd);
        known_ = {cmd, cmd, {}};
        return;
    }
}

void Program::ClearFields() {
    db_.Prepare();
    {
        FinishGuard done{db_};
        for (int p = 1; p <= kPageCount; ++p) report_.LoadT(p, db_);
    }
    known_ = {};
    takenTik_.clear();
    // The window turns to page 1 (it hides the page shown); without one the
    // program keeps the number itself.
    if (onShowPage) onShowPage(1);
    else CurrentPage = 1;
}

bool Program::Open(const std::string& tik, const std::string& tz) {
    std::string version;
    {
        FinishGuard done{db_};
        const cDB::LoadResult read = db_.LoadT(tik, tz);
        version = read.version;
        switch (read.state) {
        case cDB::Loaded::Yes: break;
        // A report that could not be read, or not whole (or the user chose not
        // to wait for another program), leaves the report on screen as it was.
        case cDB::Loaded::Failed:
            MsgBoxRTL(CouldNotReadText(tik, tz, read.why), plat::sys::Icon::Critical);
            return false;
        // No longer stored (deleted by another program since it was listed or
        // looked up): blank pages with the key asked for, so that nothing of
        // the report shown before is saved under it.
        case cDB::Loaded::NotStored:
            MsgBoxRTL("הדוח של תיק " + tik + ", ת.ז. " + tz +
                          " אינו שמור בקובץ הנתונים (ייתכן שנמחק בתוכנה אחרת).\nנפתח טופס ריק במספרים אלה.",
                      plat::sys::Icon::Warning);
            db_.Prepare();
            db_.Detail("Tik", lib::caseKey(tik));
            db_.Detail("TZ", lib::caseKey(tz));
            break;
        }
        for (int p = 1; p <= kPageCount; ++p) report_.LoadT(p, db_);
    }
    known_ = {lib::caseKey(tik), lib::caseKey(tz), version};
    takenTik_ = report_.Tik();
    report_.CalcTTLSAll();
    if (onCaption) onCaption();
    return true;
}

void Program::TikChanged(const std::string& tik) {
    // Typed, the number changes at every key: only a whole number (or none)
    // is one the report on screen is kept under, and goes back to when
    // another number cannot be taken.
    const bool whole = tik.empty() || CommandLineTik(tik) == tik;
    // A report being loaded sets its own file number.
    if (!db_.Busy()) {
        const std::string tz = report_.TZ();
        std::string why;
        switch (db_.NishumExists(tik, tz, &why)) {
        case plat::db::Lookup::Found:
            if (Open(tik, tz)) break;
            // Could not read it: the key change is not taken (Open said why).
            setTik(takenTik_);
            return;
        case plat::db::Lookup::Absent:
            if (whole) known_ = {tik, tz, {}};
            break;
        case plat::db::Lookup::CouldNotLook:
            // The report on screen stays whole, under the number it had.
            MsgBoxRTL(CouldNotReadText(tik, tz, why), plat::sys::Icon::Critical);
            setTik(takenTik_);
            return;
        }
    }
    report_.setTikAll(tik);
    if (whole) takenTik_ = tik;
    if (onCaption) onCaption();
}

SaveOutcome Program::SaveNishom(std::optional<BoxRef>* bad) {
    const std::string tik = lib::caseKey(report_.Tik()), tz = lib::caseKey(report_.TZ());
    if (tz.empty() || tik.empty()) return tik.empty() ? SaveOutcome::MissingTik : SaveOutcome::MissingTZ;
    if (const auto b = report_.firstBadBox()) {
        if (bad) *bad = b;
        return SaveOutcome::BadBox;
    }
    // What the screen knows to be stored under its key; under a key it never
    // looked up, nothing.
    const std::string replaces =
        lib::sameCaseKey(tik, known_.tik) && lib::sameCaseKey(tz, known_.tz) ? known_.version : std::string();
    db_.Prepare();
    FinishGuard done{db_};
    for (int p = 1; p <= kPageCount; ++p) report_.Save(p, db_);
    // Another report stored under the key goes only when the user says so,
    // and only as the user was told of it (another save since asks again).
    std::vector<std::string> unreadable;  // of the report found
    const lib::SaveTry saved = lib::saveAsking(
        replaces,
        [&](const std::string& allowed) {
            cDB::SaveResult r = db_.Save(allowed);
            unreadable = r.unreadable;
            return static_cast<lib::SaveTry>(r);
        },
        [&](const lib::SaveTry& found) {
            return lib::askToReplace(kReportWord, ReportNamed(tik, tz), kTitle, found, unreadable.empty());
        });
    switch (saved.state) {
    case lib::SaveTry::State::Saved: known_ = {tik, tz, saved.version}; return SaveOutcome::Saved;
    case lib::SaveTry::State::Differs: return SaveOutcome::NotRead;
    case lib::SaveTry::State::Failed: break;
    }
    return SaveOutcome::Failed;
}

std::string ReportNamed(const std::string& tik, const std::string& tz) { return "של תיק " + tik + ", ת.ז. " + tz; }

std::string Program::Caption() const {
    std::string c = "טופס 6111";
    if (!report_.Shem().empty()) c += ", " + report_.Shem();
    if (!report_.Tik().empty()) c += ", תיק " + report_.Tik();
    return c + " (" + std::to_string(CurrentPage) + "/10)";
}

}  // namespace form6111
