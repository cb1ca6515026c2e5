// The program's message boxes as the user sees them on a real display with a
// window manager: where each stands, which window it belongs to, and whether
// the window manager shows its title whole in the title bar.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <string>
#include <vector>

#include "tests/support/real_display.h"

namespace testsupport {

// The width the window manager gives the title of `window` in its title bar:
// the widest window inside the frame's title bar (the title's own, beside the
// icon and the buttons); -1 when the frame cannot be read.
inline int titleRoomOnDisplay(QWidget* window) {
    const auto tree = [](const QString& id) {
        QProcess p;
        p.start(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), id});
        p.waitForFinished(kPatience);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    static const QRegularExpression parentLine(QStringLiteral("Parent window id: (0x[0-9a-f]+)"));
    const auto parent = parentLine.match(tree(QString::number(window->winId())));
    if (!parent.hasMatch()) return -1;
    // Each line of the frame's tree: a window, its size and place in its
    // parent, and its place on the screen.
    static const QRegularExpression windowLine(
        QStringLiteral("^\\s+0x[0-9a-f]+ .*\\s(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)\\s+\\+(-?\\d+)\\+(-?\\d+)\\s*$"));
    const QStringList lines = tree(parent.captured(1)).split(QLatin1Char('\n'));
    // The window's own line gives where its area stands in the frame and on the screen.
    const QString self = QStringLiteral("0x%1 ").arg(window->winId(), 0, 16);
    QRect client;
    int frameTop = 0;
    for (const QString& line : lines)
        if (const auto m = windowLine.match(line); m.hasMatch() && line.trimmed().startsWith(self)) {
            client = QRect(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
            frameTop = client.top() - m.captured(4).toInt();
        }
    if (client.isEmpty()) return -1;
    int widest = -1;
    for (const QString& line : lines) {
        const auto m = windowLine.match(line);
        if (!m.hasMatch()) continue;
        const QRect at(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        // Inside the title bar, above the window's own area, and narrower
        // than the bar itself.
        if (at.top() < frameTop || at.bottom() >= client.top() || at.width() >= client.width() - 4) continue;
        if (at.height() < 8) continue;
        widest = std::max(widest, at.width());
    }
    return widest;
}

// The width of `title` in the face the window manager of the display draws
// titles with (its theme's font for an active window: sans 8 bold unless its
// settings say otherwise).
inline int titleTextWidth(const QString& title) {
    QString family = QStringLiteral("Sans");
    double points = 8;
    bool bold = true;
    for (const QString& path : {QDir::homePath() + QStringLiteral("/.config/openbox/rc.xml"),
                                QStringLiteral("/etc/xdg/openbox/rc.xml")}) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString rc = QString::fromUtf8(f.readAll());
        static const QRegularExpression font(QStringLiteral(
            "<font place=\"ActiveWindow\">\\s*<name>([^<]*)</name>\\s*<size>([^<]*)</size>.*?<weight>([^<]*)</weight>"),
            QRegularExpression::DotMatchesEverythingOption);
        if (const auto m = font.match(rc); m.hasMatch()) {
            family = m.captured(1);
            points = m.captured(2).toDouble();
            bold = m.captured(3) == QLatin1String("bold");
        }
        break;
    }
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return QFontMetrics(f).horizontalAdvance(title);
}

// What of a message box's text its label does not show (its lines cut at its
// side or its bottom); empty when the whole text shows.
inline std::string textCutIn(QMessageBox* box) {
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return "the box has no text label";
    const QRect room = label->contentsRect();
    const QRect needs = label->fontMetrics().boundingRect(
        QRect(0, 0, label->wordWrap() ? room.width() : 100000, 100000),
        Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
    std::string out;
    if (needs.width() > room.width())
        out += "needs " + std::to_string(needs.width()) + " px across, has " + std::to_string(room.width()) + "; ";
    if (needs.height() > room.height())
        out += "needs " + std::to_string(needs.height()) + " px down, has " + std::to_string(room.height());
    return out;
}

// A message box as it stood on the display.
struct SeenMessage {
    std::string title, text;
    QRect frame;                  // on the screen, with the window manager's frame
    QPointer<QWidget> owner;      // the window it belongs to (its parent), if any
    int titleRoom = -1;           // what the title bar gives the title
    int titleWidth = 0;           // what the title needs there
    bool hadKeyboard = false;
    std::string textCut;          // what of the text does not show (textCutIn)
};

// Looks at the modal window every 40 ms; each message box, once it has the
// keyboard (or after the patience of a test without it), is read and
// answered with `keys` on the real keyboard (Return: its default button). A
// box still up a few seconds after that is closed, so that the test reports
// it and ends.
class MessagesOnDisplay : public QObject {
public:
    explicit MessagesOnDisplay(QStringList keys = {QStringLiteral("Return")}) : keys_(std::move(keys)) {
        timer_.setInterval(40);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
    }
    std::vector<SeenMessage> seen;
    bool stuck = false;

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != current_) current_ = box, waited_ = 0, answered_ = false;
        if (!box) return;
        ++waited_;
        if (waited_ > kWaitForKeyboard + 150) {
            stuck = true;
            box->done(0);
            return;
        }
        const bool active = QApplication::activeWindow() == box;
        if (answered_ || (!active && waited_ < kWaitForKeyboard)) return;
        answered_ = true;
        windowManagerCaughtUp();  // the frame drawn around it
        SeenMessage s;
        s.title = box->windowTitle().toStdString();
        s.text = box->text().toStdString();
        s.frame = box->frameGeometry();
        s.owner = box->parentWidget();
        s.titleRoom = titleRoomOnDisplay(box);
        s.titleWidth = titleTextWidth(box->windowTitle());
        s.hadKeyboard = active;
        s.textCut = textCutIn(box);
        seen.push_back(s);
        // The keys alone, without waiting after them here: the box's own loop
        // takes them and returns at once, as for the user.
        QTimer::singleShot(0, this, [this] {
            QStringList args{QStringLiteral("key"), QStringLiteral("--clearmodifiers")};
            xdotool(args + keys_);
        });
    }
    static constexpr int kWaitForKeyboard = kPatience / 40;  // looks
    QStringList keys_;
    QTimer timer_;
    QPointer<QMessageBox> current_;
    int waited_ = 0;
    bool answered_ = false;
};

}  // namespace testsupport
