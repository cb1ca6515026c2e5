// Tab through a page on the real keyboard, as a user typing fast without
// looking: every stop the keyboard reaches is seen, a box drawn entered or a
// button, never a place that shows nothing (a page, its scroll area, a
// scroll bar) and would swallow the next key.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/real_display.h"

namespace testsupport {

// The name a sweep gives a stop: its own, or that of the first widget above
// it that has one, with its class.
inline std::string stopName(const QWidget* w) {
    std::string name;
    for (const QWidget* p = w; p && name.empty(); p = p->parentWidget()) name = p->objectName().toStdString();
    return std::string(w->metaObject()->className()) + " " + name;
}

// What is wrong with the stop that has the keyboard now: empty when it is a
// box drawn entered (`entered` tells, for a box or a list), a button or a
// tab strip, shown
// in its window.
inline std::string unseenStop(const std::function<bool(QWidget*)>& entered) {
    QWidget* w = QApplication::focusWidget();
    if (!w) return "no widget has the keyboard";
    if (!w->isVisible() || w->visibleRegion().isEmpty()) return stopName(w) + " is not seen";
    // A button, and the tab strip of a tabbed frame, draw their focus frame.
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QTabBar*>(w)) return {};
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
        return entered(w) ? std::string() : stopName(w) + " is not drawn entered";
    return stopName(w) + " shows nothing of the keyboard";
}

// Presses Tab (up to `most` times, or until the keyboard is back where it
// started or `goneOn` tells that the window went on to another page) and
// lists each stop that is not seen, drawn entered.
inline std::vector<std::string> tabSweep(int most, const std::function<bool(QWidget*)>& entered,
                                         const std::function<bool()>& goneOn = {}) {
    std::vector<std::string> faults;
    const QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < most; ++i) {
        // Judged once the display handled the Tab and the program took it.
        if (!xdotoolHandled({"key", "--clearmodifiers", "Tab"})) return {"the Tab could not be sent"};
        if (goneOn && goneOn()) break;
        if (std::string f = unseenStop(entered); !f.empty()) faults.push_back("stop " + std::to_string(i + 1) + ": " + f);
        if (QApplication::focusWidget() == start) break;
    }
    return faults;
}

// Sweeps each page of a window whose Page Down turns from page to page
// (`page` tells the page shown), from the box the page puts the keyboard in;
// the stops not seen, each with its page.
inline std::vector<std::string> tabSweepEachPage(int pages, int mostStops, const std::function<int()>& page,
                                                 const std::function<bool(QWidget*)>& entered) {
    std::vector<std::string> faults;
    for (int n = 1; n <= pages; ++n) {
        const int shown = page();
        for (const std::string& f : tabSweep(mostStops, entered, [&] { return page() != shown; }))
            faults.push_back("page " + std::to_string(shown) + ", " + f);
        if (!realKeys({"Next"})) break;
        programAtRest();
        if (page() == shown) break;  // the last page
    }
    return faults;
}

}  // namespace testsupport
