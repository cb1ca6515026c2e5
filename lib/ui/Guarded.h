// Running what a menu command, key or button started so that a run-time error
// is shown and the program goes on, in every program of the family.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>
#include <string>

namespace lib::ui {

// The caption of the run-time error message: the program's name, set once at
// start-up by each program.
void setProgramTitle(std::string title);
const std::string& programTitle();

// The message of a run-time error: its number and description.
std::string runTimeErrorText(const std::exception& e);

// Runs the action; a run-time error is shown with its number and description
// under the program's title and the program goes on. The values of the boxes
// of the window the action belongs to are let stand first (plat::ui::
// valuesStand; null: the active window): a value a box refuses stops the
// action (the box's own message, the box entered with its text selected), and
// a command that runs several guarded steps shows that refusal once and runs
// none of them.
void runGuarded(QWidget* window, const std::function<void()>& action);
inline void runGuarded(const std::function<void()>& action) { runGuarded(nullptr, action); }

// The application of every program of the family: an error that escapes what
// an event started (a handler that guards nothing) is shown as a run-time
// error under the program's title, and the program goes on with its windows
// and what was typed in them.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* e) override;
};

// Runs what an event of a result form starts: a run-time error is shown as
// "number: description" (or its text) without a caption and the program goes on.
void runReported(const std::function<void()>& action);

}  // namespace lib::ui
