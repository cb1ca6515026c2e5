// What an action on the real display brings up: the message it shows, read
// and answered by Enter on the real keyboard, or none.
#pragma once

#include <QApplication>
#include <QTest>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/messages_on_display.h"
#include "tests/support/qt_app.h"

namespace ratestest {

// The text of the first message `act` brings up, once it was answered; none
// when `done` (what the action does without a message) came first. Neither
// within a generous time is a fault of the test.
inline std::optional<std::string> messageAfter(const std::function<bool()>& act,
                                               const std::function<bool()>& done = {}) {
    testsupport::MessagesOnDisplay seen;
    if (!act()) return std::nullopt;
    const bool ended = QTest::qWaitFor(
        [&] { return seen.seen.empty() ? done && done() : !QApplication::activeModalWidget(); }, 8000);
    testsupport::settle();
    if (seen.seen.empty()) {
        EXPECT_TRUE(ended) << "neither a message nor what the action does came";
        return std::nullopt;
    }
    return seen.seen.front().text;
}

}  // namespace ratestest
