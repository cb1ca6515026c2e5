#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <vector>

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

std::unique_ptr<QMessageBox> buildMessageBox(const plat::sys::Message& m, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setLayoutDirection(Qt::RightToLeft);
    box->setWindowTitle(qs(m.title));
    QString text = qs(m.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setIcon(qicon(m.icon));
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        // The box is at least as wide as its title: the text takes the room
        // the icon and the margins leave of it. A text wider than that sizes
        // the box itself (a minimum given to the label would take the place
        // of the width its text needs, and cut the text).
        int beside = 0;
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
            const QMargins margins = grid->contentsMargins();
            beside = margins.left() + margins.right() + std::max(0, grid->horizontalSpacing());
        }
        if (auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
            beside += icon->sizeHint().width();
        const int room = titleBarWidth(box->windowTitle()) - beside;
        label->setWordWrap(false);
        if (room > label->sizeHint().width()) label->setMinimumWidth(room);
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
    // comes while the program is busy (a print that failed half way).
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box->exec();
    if (busy) QApplication::restoreOverrideCursor();
    return answerOf(*box);
}

}  // namespace plat::ui
