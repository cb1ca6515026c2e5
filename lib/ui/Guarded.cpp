/*
 * Holds the program title that captions error messages and offers three ways to catch errors from
 * user-started work. runGuarded wraps one action, runReported serves the result forms, and
 * Application::notify covers anything that escapes an event handler. Each shows a critical message
 * and returns, so the event loop continues.
 */
#include "lib/ui/Guarded.h"

#include "lib/InputPage.h"
#include "platform/sys/errors.h"
#include "platform/sys/messages.h"
#include "platform/ui/box_focus.h"
#include "platform/value/value.h"

namespace lib::ui {

namespace {
std::string& title() {
    static std::string t;
    return t;
}
}  // namespace

void setProgramTitle(std::string t) { title() = std::move(t); }
const std::string& programTitle() { return title(); }

std::string runTimeErrorText(const std::exception& e) {
    // Numbered errors show their number before the text; any other std::exception shows the text
    // alone.
    if (const auto* vb = dynamic_cast<const plat::NumberedError*>(&e))
        return "שגיאה " + std::to_string(vb->number()) + ": " + lib::errorText(e);
    return std::string("שגיאה: ") + lib::errorText(e);
}

void runGuarded(QWidget* window, const std::function<void()>& action) {
    // When a box of the window refuses its value, the action is skipped without a further message
    // here.
    if (!plat::ui::valuesStand(window)) return;
    try {
        action();
    } catch (const std::exception& e) {
        plat::sys::show(runTimeErrorText(e), title(), plat::sys::Icon::Critical);
    }
}

void runReported(const std::function<void()>& action) {
    try {
        action();
    } catch (const plat::NumberedError& e) {
        plat::sys::show(std::to_string(e.number()) + ": " + plat::sys::describe(e), {}, plat::sys::Icon::Critical);
    } catch (const std::exception& e) {
        plat::sys::show(e.what(), {}, plat::sys::Icon::Critical);
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* e) {
    try {
        return QApplication::notify(receiver, e);
    } catch (const std::exception& err) {
        plat::sys::show(runTimeErrorText(err), title(), plat::sys::Icon::Critical);
    } catch (...) {
        plat::sys::show("שגיאה בלתי צפויה. הנתונים שהוקלדו נשארו במסך.", title(), plat::sys::Icon::Critical);
    }
    // Reached only after an error: Qt is told that the event was not handled.
    return false;
}

}  // namespace lib::ui
