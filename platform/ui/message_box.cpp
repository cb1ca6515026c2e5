#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "platform/sys/path_text.h"
#include "platform/ui/ui.h"

namespace plat::ui {

using plat::sys::Answer;
using plat::sys::Buttons;
using plat::sys::Icon;

namespace {

const char* kAnswerProperty = "plat_answer";

QString buttonText(Answer a) {
    switch (a) {
    case Answer::Yes: return QStringLiteral("כן");
    case Answer::No: return QStringLiteral("לא");
    case Answer::Cancel: return QStringLiteral("ביטול");
    case Answer::Ok: return QStringLiteral("אישור");
    }
    return {};
}

QMessageBox::ButtonRole roleOf(Answer a) {
    switch (a) {
    case Answer::Yes: return QMessageBox::YesRole;
    case Answer::No: return QMessageBox::NoRole;
    case Answer::Cancel: return QMessageBox::RejectRole;
    case Answer::Ok: return QMessageBox::AcceptRole;
    }
    return QMessageBox::AcceptRole;
}

QMessageBox::Icon qicon(Icon i) {
    switch (i) {
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The program's windows in the order they last had the keyboard, the latest
// first. A box that closes takes the keyboard with it, and the window manager
// gives it back to the window under it only a moment later; a message shown in
// that moment still belongs to that window.
class KeyboardWindows : public QObject {
public:
    // Watching from the first call on (qApp must exist).
    static KeyboardWindows& instance() {
        static QPointer<KeyboardWindows> it;
        if (!it) it = new KeyboardWindows(qApp);
        return *it;
    }
    // The latest window that had the keyboard and still stands on the screen.
    QWidget* latest() const {
        for (const auto& w : order_)
            if (w && w->isVisible() && !w->isMinimized()) return w;
        return nullptr;
    }

private:
    explicit KeyboardWindows(QObject* parent) : QObject(parent) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) { took(now); });
        took(QGuiApplication::focusWindow());
    }
    void took(QWindow* now) {
        if (!now) return;
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == now) window = w;
        if (!window || !ownsMessages(window)) return;
        std::erase_if(order_, [window](const QPointer<QWidget>& w) { return !w || w == window; });
        order_.insert(order_.begin(), window);
    }
    static bool ownsMessages(const QWidget* w) {
        const Qt::WindowType type = w->windowType();
        return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
    }
    std::vector<QPointer<QWidget>> order_;
};

}  // namespace

QWidget* windowOfMessages() {
    if (!qApp) return nullptr;
    const KeyboardWindows& known = KeyboardWindows::instance();
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    return known.latest();
}

int titleBarWidth(const QString& title) {
    // Window managers draw titles in a bold face, often larger than the
    // windows' own; the icon and the buttons of the bar stand beside it.
    QFont font = QApplication::font();
    font.setBold(true);
    if (font.pointSizeF() > 0 && font.pointSizeF() < 11) font.setPointSizeF(11);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

namespace {

const QChar kLeftToRightIsolate(0x2066), kRightToLeftIsolate(0x2067), kFirstStrongIsolate(0x2068),
    kEndOfIsolate(0x2069);

bool opensIsolate(QChar c) { return c == kLeftToRightIsolate || c == kRightToLeftIsolate || c == kFirstStrongIsolate; }

QString isolated(const QString& path) { return qs(plat::sys::isolatedPath(ss(path))); }

// The words of a paragraph: what stands between its blanks, a blank inside
// an isolate (a path with a blank in a folder's name) not counted.
QStringList wordsOf(const QString& paragraph) {
    QStringList out;
    QString word;
    int depth = 0;
    for (const QChar c : paragraph) {
        if (opensIsolate(c)) ++depth;
        if (c == kEndOfIsolate && depth > 0) --depth;
        if (c == QLatin1Char(' ') && depth == 0) {
            if (!word.isEmpty()) out << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty()) out << word;
    return out;
}

// A text cut where `breaksAfter` allows (after the character at an index),
// into pieces none wider than the room where it can be helped (a piece is at
// least the text up to its first break).
template <class Fits, class BreaksAfter>
QStringList cutAt(const QString& text, const Fits& fits, const BreaksAfter& breaksAfter) {
    QStringList pieces;
    QString piece, pending;
    for (qsizetype i = 0; i < text.size(); ++i) {
        pending += text[i];
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        if (pair || (!breaksAfter(i) && i + 1 < text.size())) continue;
        if (!piece.isEmpty() && !fits(piece + pending)) {
            pieces << piece;
            piece.clear();
        }
        piece += pending;
        pending.clear();
    }
    if (!piece.isEmpty()) pieces << piece;
    return pieces;
}

// The lines of a path (the plain text of an isolate) too long for one:
// broken after its slashes; a part still too long after its blanks, and
// then between its letters.
template <class Fits>
QStringList pathLines(const QString& path, const Fits& fits) {
    const auto fitsIsolated = [&](const QString& s) { return fits(isolated(s)); };
    QStringList parts;
    for (const QString& part : cutAt(path, fitsIsolated, [&](qsizetype i) { return path[i] == QLatin1Char('/'); })) {
        if (fitsIsolated(part)) {
            parts << part;
            continue;
        }
        for (const QString& bit : cutAt(part, fitsIsolated, [&](qsizetype i) { return part[i] == QLatin1Char(' '); }))
            parts << (fitsIsolated(bit) ? QStringList{bit} : cutAt(bit, fitsIsolated, [](qsizetype) { return true; }));
    }
    // Parts joined again where they fit together.
    QStringList lines;
    for (const QString& part : parts) {
        if (!lines.isEmpty() && fitsIsolated(lines.back() + part))
            lines.back() += part;
        else
            lines << part;
    }
    return lines;
}

// A word wider than a line, as lines: a word holding a path gives what
// stands before the path, the path's lines (each a left-to-right isolate of
// its own) and what stands after it (on the path's first and last lines);
// any other word is cut between its letters.
template <class Fits>
QStringList longWordLines(const QString& word, const Fits& fits) {
    const qsizetype start = word.indexOf(kLeftToRightIsolate);
    qsizetype end = -1;
    for (qsizetype i = start, depth = 0; start >= 0 && i < word.size(); ++i) {
        if (opensIsolate(word[i])) ++depth;
        if (word[i] == kEndOfIsolate && --depth == 0) {
            end = i;
            break;
        }
    }
    if (end < 0) return cutAt(word, fits, [](qsizetype) { return true; });
    const QString path = qs(plat::sys::withoutIsolates(ss(word.mid(start, end - start + 1))));
    QStringList lines;
    for (const QString& part : pathLines(path, fits)) lines << isolated(part);
    lines.front().prepend(word.left(start));
    lines.back().append(word.mid(end + 1));
    return lines;
}

}  // namespace

QString brokenIntoLines(const QString& text, const QFontMetrics& metrics, int room) {
    const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s) <= room; };
    QStringList out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (fits(paragraph)) {
            out << paragraph;
            continue;
        }
        QString line;
        for (const QString& word : wordsOf(paragraph)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(longer)) {
                line = longer;
                continue;
            }
            if (!line.isEmpty()) out << line;
            line.clear();
            if (fits(word))
                line = word;
            else
                out << longWordLines(word, fits);
        }
        if (!line.isEmpty()) out << line;
    }
    return out.join(QLatin1Char('\n'));
}

namespace {
// The room the icon and the margins of a box take beside its text.
int besideText(const QMessageBox& box) {
    int beside = 0;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        const int spacing = grid->horizontalSpacing() >= 0
                                ? grid->horizontalSpacing()
                                : box.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &box);
        beside = margins.left() + margins.right() + std::max(0, spacing);
    }
    if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        beside += icon->sizeHint().width();
    return beside;
}
}  // namespace

int messageTextRoom(const QMessageBox& box) {
    // The window system wraps a box's text on its own past half the screen's
    // width (500 pixels at most), and then breaks a path anywhere.
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    // (A few pixels to spare for the frame and the measures' rounding.)
    return std::max(100, std::min(screenWidth / 2, 500) - besideText(box) - 16);
}

std::unique_ptr<QMessageBox> buildMessageBox(const plat::sys::Message& m, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setLayoutDirection(Qt::RightToLeft);
    box->setWindowTitle(qs(m.title));
    box->setIcon(qicon(m.icon));
    // The text is drawn as every label of the programs draws it, right to
    // left, with its paths left to right (a label that lets the mouse select
    // its text guesses each line's direction from its first letter instead).
    // Ctrl+C copies the whole message (messageCopyText).
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    QString text = qs(m.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    // A shortcut of the box's window, so that it answers whichever button has
    // the keyboard.
    auto* copy = new QShortcut(QKeySequence::Copy, box.get());
    copy->setContext(Qt::WindowShortcut);
    QObject::connect(copy, &QShortcut::activated, box.get(), [b = box.get(), text] {
        QGuiApplication::clipboard()->setText(messageCopyText(*b, text));
    });
    box->setTextFormat(Qt::PlainText);
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        // Broken into lines here, where its paths keep whole, before the
        // window system would wrap it.
        box->setText(brokenIntoLines(text, label->fontMetrics(), messageTextRoom(*box)));
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        // The box is at least as wide as its title: the text takes the room
        // the icon and the margins leave of it. A text wider than that sizes
        // the box itself (a minimum given to the label would take the place
        // of the width its text needs, and cut the text).
        const int room = titleBarWidth(box->windowTitle()) - besideText(*box);
        label->setWordWrap(false);
        if (room > label->sizeHint().width()) label->setMinimumWidth(room);
    } else {
        box->setText(text);
    }

    auto answers = plat::sys::answersOf(m.buttons);
    QPushButton* escape = nullptr;
    QPushButton* deflt = nullptr;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        auto* b = box->addButton(buttonText(answers[i]), roleOf(answers[i]));
        b->setProperty(kAnswerProperty, static_cast<int>(answers[i]));
        if (answers[i] == Answer::Cancel) escape = b;
        if (static_cast<int>(i) == m.defaultButton || !deflt) deflt = b;
    }
    // A box with a single OK closes as OK; a Yes/No box cannot be closed without a choice.
    if (!escape && m.buttons == Buttons::Ok) escape = deflt;
    if (escape) box->setEscapeButton(escape);
    box->setDefaultButton(deflt);
    return box;
}

QString messageCopyText(const QMessageBox& box, const QString& text) {
    // The buttons as they are read: from the right, in this right-to-left
    // interface (where the box lays them out depends on the desktop).
    QList<QAbstractButton*> buttons = box.buttons();
    const auto rightEdge = [&box](const QAbstractButton* b) { return b->mapTo(&box, b->rect().topRight()).x(); };
    std::stable_sort(buttons.begin(), buttons.end(),
                     [&](const QAbstractButton* a, const QAbstractButton* b) { return rightEdge(a) > rightEdge(b); });
    const QString rule = QStringLiteral("---------------------------\n");
    QString out = rule + box.windowTitle() + QLatin1Char('\n') + rule + text + QLatin1Char('\n') + rule;
    for (const QAbstractButton* b : buttons) out += b->text() + QStringLiteral("   ");
    // Pasted into a terminal or a file dialog, a path names its file: none of
    // the invisible marks that set it apart on the screen goes with it.
    return qs(plat::sys::withoutDirectionMarks(ss(out + QLatin1Char('\n') + rule)));
}

Answer answerOf(const QMessageBox& box) {
    QAbstractButton* b = box.clickedButton();
    if (!b) b = box.escapeButton();
    if (!b) b = box.defaultButton();
    if (!b) return Answer::Ok;
    return static_cast<Answer>(b->property(kAnswerProperty).toInt());
}

QtMessages::QtMessages() {
    // The windows that have the keyboard are followed from the start.
    if (qApp) KeyboardWindows::instance();
}

Answer QtMessages::show(const plat::sys::Message& m) {
    auto box = buildMessageBox(m, windowOfMessages());
    // A message waits for the user: the plain arrow over it, also when it
    // comes while the program is busy (a print that failed half way). A
    // wait that came before it is over: its cursor and its window go now,
    // not under the message (where taking its cursor away would take the
    // message's arrow instead).
    endWaitNotice();
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box->exec();
    if (busy) QApplication::restoreOverrideCursor();
    return answerOf(*box);
}

}  // namespace plat::ui
