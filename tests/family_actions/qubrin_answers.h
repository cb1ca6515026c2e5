// Qubrin on a real display: the messages an action brings answered as the
// user answers them, and the deal read back from its file.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "betterment/deal/pages/ShevInput.h"
#include "betterment/ui/frmPrint.h"
#include "tests/support/keys_at_caret.h"
#include "tests/support/real_display.h"

namespace betterment::uitest {

// How a message that comes is answered.
using Answer = std::function<void(QMessageBox&)>;

inline void pressReturn(QMessageBox&) { testsupport::sendKeysLater({"Return"}); }

// A click of the real mouse on the widget, sent without waiting for it (the
// program goes on as the window it closes goes).
inline void clickLater(QWidget* w) {
    const QPoint g = w->mapToGlobal(w->rect().center());
    testsupport::pointerOff(g);
    QProcess::startDetached(QStringLiteral("xdotool"),
                            {"mousemove", "--sync", QString::number(g.x()), QString::number(g.y()), "click", "1"});
}

// A click of the real mouse on the message's "לא".
inline void clickNo(QMessageBox& m) {
    for (QAbstractButton* b : m.buttons())
        if (b->text() == QString::fromUtf8("לא")) return clickLater(b);
    testsupport::closeMessageLeftUp();
}

// Another window of the program the action opens (a list), used as the user
// uses it once it is active; its text in the list of messages is its title.
using UseWindow = std::function<void(QWidget&)>;

// Runs `act` and answers every message it brings, in turn, with `answer`;
// the print dialog, when it opens, is closed unprinted unless `printing`;
// another window is used by `use` when given. The messages' texts, in the
// order they came; "" for the print dialog. `act` sends its keys or clicks
// through the display and returns once the display handled them
// (testsupport::realKeys, realClick): the action has then run its course,
// every message it brought answered, and what it left behind is waited for
// (the window manager's doing, the program's posted events). A message
// nobody answers is closed after the patience; `wait` is no longer a time
// (kept for the callers that give it).
inline std::vector<QString> messagesAfter(QWidget* window, const std::function<bool()>& act,
                                          Answer answer = pressReturn, [[maybe_unused]] int wait = 1500,
                                          bool printing = false, UseWindow use = {}) {
    auto texts = std::make_shared<std::vector<QString>>();
    auto last = std::make_shared<QPointer<QWidget>>();
    auto ticks = std::make_shared<int>(0);
    auto* timer = new QTimer(window);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* up = QApplication::activeModalWidget();
        if (++*ticks > testsupport::kPatience / 50) {  // a message nobody answered: out of the way
            testsupport::closeMessageLeftUp();
            return;
        }
        if (!up || !up->isVisible() || QApplication::activeWindow() != up || *last == up) return;
        if (auto* d = dynamic_cast<frmPrint*>(up); d && !printing) {
            *last = up;
            texts->push_back({});
            d->cmdCancel()->click();
        } else if (auto* m = qobject_cast<QMessageBox*>(up)) {
            *last = up;
            texts->push_back(m->text());
            answer(*m);
        } else if (use && !dynamic_cast<frmPrint*>(up)) {
            *last = up;
            texts->push_back(up->windowTitle());
            use(*up);
        }
    });
    timer->start();
    if (act()) testsupport::actionOver();
    delete timer;
    return *texts;
}

// The deal of the fixture stored under its number, as read back from the file.
inline std::optional<IS2Data> storedDeal(const std::filesystem::path& dir, const std::string& id = "19") {
    ShevInput reader(dir);
    if (!reader.LoadIska(id)) return std::nullopt;
    return static_cast<const IS2Data&>(reader.IS2());
}

}  // namespace betterment::uitest
