#include "form6111/core/Program.h"

#include <utility>

#include "form6111/core/mdlFemtar.h"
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
    if (db_.NishumExists(cmd, cmd)) {
        Open(cmd, cmd);
        return;
    }
    // Looked up already: the number goes into its box without a second look-up
    // (which would ask again when another program holds the file).
    auto lookUp = std::exchange(report_.onTikChanged, nullptr);
    report_.setText("txtTik", cmd);
    report_.onTikChanged = std::move(lookUp);
    report_.setTikAll(cmd);
    if (onCaption) onCaption();
}

void Program::ClearFields() {
    db_.Prepare();
    FinishGuard done{db_};
    for (int p = 1; p <= kPageCount; ++p) report_.LoadT(p, db_);
    CurrentPage = 1;
    if (onShowPage) onShowPage(1);
}

bool Program::Open(const std::string& tik, const std::string& tz) {
    {
        FinishGuard done{db_};
        switch (db_.LoadT(tik, tz)) {
        case cDB::Loaded::Yes: break;
        // A report that could not be read (or the user chose not to wait for
        // another program) leaves the report on screen as it was.
        case cDB::Loaded::Failed: return false;
        // No longer stored (deleted by another program since it was listed or
        // looked up): blank pages with the key asked for, so that nothing of
        // the report shown before is saved under it.
        case cDB::Loaded::NotStored:
            db_.Prepare();
            db_.Detail("Tik", tik);
            db_.Detail("TZ", tz);
            break;
        }
        for (int p = 1; p <= kPageCount; ++p) report_.LoadT(p, db_);
    }
    report_.CalcTTLSAll();
    if (onCaption) onCaption();
    return true;
}

void Program::TikChanged(const std::string& tik) {
    if (db_.NishumExists(tik, report_.TZ())) Open(tik, report_.TZ());
    report_.setTikAll(tik);
    if (onCaption) onCaption();
}

SaveOutcome Program::SaveNishom(std::optional<BoxRef>* bad) {
    if (report_.TZ().empty() || report_.Tik().empty())
        return report_.Tik().empty() ? SaveOutcome::MissingTik : SaveOutcome::MissingTZ;
    if (const auto b = report_.firstBadBox()) {
        if (bad) *bad = b;
        return SaveOutcome::BadBox;
    }
    db_.Prepare();
    FinishGuard done{db_};
    for (int p = 1; p <= kPageCount; ++p) report_.Save(p, db_);
    return db_.Save() ? SaveOutcome::Saved : SaveOutcome::Failed;
}

std::string Program::Caption() const {
    std::string c = "טופס 6111";
    if (!report_.Shem().empty()) c += ", " + report_.Shem();
    if (!report_.Tik().empty()) c += ", תיק " + report_.Tik();
    return c + " (" + std::to_string(CurrentPage) + "/10)";
}

}  // namespace form6111
