#include "platform/ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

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

}  // namespace

std::unique_ptr<QMessageBox> buildMessageBox(const plat::sys::Message& m, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setLayoutDirection(Qt::RightToLeft);
    box->setWindowTitle(qs(m.title));
    QString text = qs(m.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setIcon(qicon(m.icon));
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);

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

Answer QtMessages::show(const plat::sys::Message& m) {
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    auto box = buildMessageBox(m, parent);
    box->exec();
    return answerOf(*box);
}

}  // namespace plat::ui
