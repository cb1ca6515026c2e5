// The program's message boxes on the screen: right-aligned text with
// right-to-left reading and Hebrew buttons.
#pragma once

#include <QMessageBox>
#include <memory>

#include "platform/sys/messages.h"

namespace plat::ui {

// The window a message shown now belongs to and stands over: the modal window
// on top, else the active window, else the window of the program that last had
// the keyboard and still stands (the keyboard is on its way back to it when a
// box has just closed); none before the program has a window.
QWidget* windowOfMessages();

// The width a window needs for the window manager to show `title` whole in its
// title bar, beside the bar's icon and buttons.
int titleBarWidth(const QString& title);

// The text of a message broken into lines of at most `room` pixels in the
// metrics: at blanks, a path (a run written by plat::sys::isolatedPath) kept
// whole on a line where it fits. A path longer than a line takes lines of its
// own, broken after its slashes (within a name too long for a line, after a
// blank, else between letters), each line a left-to-right run of its own: it
// reads from left to right and from the top down, and no line of it is joined
// to the words around it. A word longer than a line is broken between letters.
QString brokenIntoLines(const QString& text, const QFontMetrics& metrics, int room);

// The widest a box's text stands before it is broken into lines (the width
// at which the window system would start wrapping it on its own).
int messageTextRoom(const QMessageBox& box);

// Builds the box for a message (not shown). Each button carries its answer.
std::unique_ptr<QMessageBox> buildMessageBox(const plat::sys::Message& m, QWidget* parent = nullptr);
// What Ctrl+C on a box puts on the clipboard, as the desktop's own message
// boxes copy theirs: the title, the message's text as it was given (not as
// broken into lines for the box) and the buttons in the order they are read
// (from the rightmost), between rules:
//   ---------------------------\n<title>\n---------------------------\n<text>\n
//   ---------------------------\n<button>   <button>   \n---------------------------\n
// without the invisible marks of direction (plat::sys::withoutDirectionMarks):
// a path copied names its file wherever it is pasted.
QString messageCopyText(const QMessageBox& box, const QString& text);
// The answer of the button pressed on a box made by buildMessageBox; a box
// closed without a button (Escape) answers as its escape button.
plat::sys::Answer answerOf(const QMessageBox& box);

// Shows each message as a modal box over the window it belongs to (windowOfMessages).
class QtMessages : public plat::sys::MessageSink {
public:
    QtMessages();
    plat::sys::Answer show(const plat::sys::Message& m) override;
};

}  // namespace plat::ui
