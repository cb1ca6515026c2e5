// The program's message boxes on the screen: right-aligned text with
// right-to-left reading and Hebrew buttons.
#pragma once

#include <QMessageBox>
#include <memory>

#include "platform/sys/messages.h"

namespace plat::ui {

// Builds the box for a message (not shown). Each button carries its answer.
std::unique_ptr<QMessageBox> buildMessageBox(const plat::sys::Message& m, QWidget* parent = nullptr);
// The answer of the button pressed on a box made by buildMessageBox; a box
// closed without a button (Escape) answers as its escape button.
plat::sys::Answer answerOf(const QMessageBox& box);

// Shows each message as a modal box over the active window.
class QtMessages : public plat::sys::MessageSink {
public:
    plat::sys::Answer show(const plat::sys::Message& m) override;
};

}  // namespace plat::ui
