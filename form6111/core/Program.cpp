#include "form6111/core/Program.h"

#include <utility>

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

void Program::Start(const std::string& cmd) {
    CurrentPage = 1;
    ClearFields();
    if (cmd.empty()) return;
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
        // A report that could not be read (or the user chose not to wait for
        // another program) leaves the report on screen as it was.
        if (!db_.LoadT(tik, tz)) return false;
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
