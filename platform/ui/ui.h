// Small things every window of the programs needs: the twip measure of the
// forms, the colours the forms are painted in, centring, modal showing,
// and the start-up call that puts the window system behind the program's
// message boxes and hourglass.
#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "platform/sys/messages.h"

class QWidget;

namespace plat::ui {

// The forms are measured in twips, as their tables of controls give them; the
// screen has 15 twips to a pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips) { return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel; }
constexpr int twips(int pixels) { return pixels * kTwipsPerPixel; }
inline QSize pxSize(int wTwips, int hTwips) { return QSize(px(wTwips), px(hTwips)); }

// A text that does not fit its place at its size (a caption, a figure in a box
// or a label) is drawn smaller, a step at a time, down to this size at least.
constexpr double kSmallestPoints = 5.0;
constexpr double kFitStep = 0.25;
// Where a widget drawn smaller than its design size keeps that size (points).
inline constexpr const char* kDesignPointsProperty = "plat_design_points";

// Colours as 0xRRGGBB; kDefault leaves the widget's own colour.
using Colour = uint32_t;
constexpr Colour kDefault = 0xFFFFFFFFu;
// The system's window background (the colour of entry boxes), as a background.
constexpr Colour kWindowBackground = 0xFFFFFFFEu;
namespace colour {
constexpr Colour Black = 0x000000;
constexpr Colour White = 0xFFFFFF;
constexpr Colour Blue = 0x0000FF;
constexpr Colour DarkBlue = 0x000080;
constexpr Colour DarkRed = 0x800000;
constexpr Colour Teal = 0x008080;
constexpr Colour Purple = 0x800080;
constexpr Colour Green = 0x008000;
constexpr Colour LightGrey = 0xC0C0C0;
}  // namespace colour
inline QColor qcolour(Colour c) { return QColor::fromRgb(c); }

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// Puts a top-level window in the middle of the screen it is on (or the primary one).
void centreOnScreen(QWidget* w);

// Shows a program's main window in the middle of the screen and gives it the
// keyboard at once, before any click on it (a start screen may have had it).
void showMainWindow(QWidget* w);

// The page keys of a main window (Page Up, Page Down) act wherever the
// keyboard is in it: in a box of a page, on a toolbar button, on the window
// itself. `turn` is given the key's code (33 Page Up, 34 Page Down); a box
// or a button never sees the key. A dialog or a menu over the window keeps
// the keys to itself.
void previewPageKeys(QWidget* window, std::function<void(int keyCode)> turn);

// Shows a top-level window modally (application modal, owned by `owner` when
// given) and returns when it is closed or hidden. The window is not deleted.
void showModal(QWidget* w, QWidget* owner = nullptr);

// The hourglass for the life of a scope (the busy cursor once installUi has run).
using Hourglass = plat::sys::Hourglass;

// Start-up of a window program: message boxes become right-to-left Qt boxes,
// the hourglass becomes the busy cursor, the forms' face "MS Sans Serif"
// falls back to a narrow Hebrew face where it is not installed, and a closing
// dialog gives the keyboard back to the window it came from (never taking it
// from another program's window).
void installUi();
// Every text of a right-to-left window is laid out right to left (the style of
// the application draws it so); forms and windows call it when they are made.
// The same style keeps a lone Alt from putting the menu bar in a keyboard
// mode nothing shows.
void useRightToLeftText();
// After a PDF file is written the user is told its full path, with a button
// that opens its folder where the desktop can (announcePdfFiles installs it).
void tellPdfWritten(const std::filesystem::path& file, bool canOpenFolder);
// The same for several files written by one print command: one message names
// the folder and the files, instead of one message a file.
void tellPdfsWritten(const std::vector<std::filesystem::path>& files, bool canOpenFolder);
bool desktopOpensFolders();
void announcePdfFiles();
// While one lives, the PDF files written are gathered and told in one message
// when the outermost one ends (a print command that runs several print jobs).
class PdfNoticeBatch {
public:
    PdfNoticeBatch();
    ~PdfNoticeBatch();
    PdfNoticeBatch(const PdfNoticeBatch&) = delete;
    PdfNoticeBatch& operator=(const PdfNoticeBatch&) = delete;
};
// One print command of a print dialog, for its life: the busy cursor while
// it prints, the print server asked at most once whether it answers
// (plat::print::OneServerVerdict), and the PDF files written told in one
// message once the busy cursor is gone.
class PrintCommand {
public:
    PrintCommand() = default;
    PrintCommand(const PrintCommand&) = delete;
    PrintCommand& operator=(const PrintCommand&) = delete;

private:
    PdfNoticeBatch notice_;
    plat::print::OneServerVerdict verdict_;
    Hourglass busy_;
};
void installFontSubstitutes();
// Only the busy cursor (QApplication::setOverrideCursor) behind plat::sys::Hourglass.
void installHourglassCursor();
// Only this, behind plat::sys::FileWait and plat::sys::AnswerWait: while the
// program waits for a file another program holds, or for the print server's
// answer, the busy cursor from the wait's first moment and, after a second, a
// small window over the program naming the file (plat::db::busyWaitText) or
// the server (objectName "fileWaitNotice"), drawn while the wait goes on; both
// go once the wait is over.
void installFileWaitNotice();
// Ends what installFileWaitNotice shows of a wait now (the busy cursor of
// the wait and its window), without waiting for the moment it would go by
// itself: a message that comes after a wait tells what the wait came to.
void endWaitNotice();
// How long a wait goes on before the window naming the file shows.
inline constexpr int kFileWaitNoticeAfterMs = 1000;
// Only this: when a dialog, a message box or a modal window closes, the window
// it came from (the active one when it showed) takes the keyboard again, with
// the control that had it, though the window manager gave it to no window. A
// window of another program (or of another run of this one) that the user
// went to keeps the keyboard. And one Escape on a menu of a window's menu
// bar closes it and gives the keyboard back to the control that had it, at
// its caret (the bar keeps no keys with nothing showing it); Alt pressed and
// let go alone leaves the keyboard where it is (Alt with a letter opens its
// menu); a click on a place that takes no input leaves the keyboard in the
// control that has it (keepKeyboardOnBlankClicks).
void installFocusReturn();
// Whether a window is giving the keyboard back now, its tries not over (for
// a test to wait for the end of them).
bool givingKeyboardBack();

}  // namespace plat::ui
