// The look of the family's print dialogs: Arial 9.75 throughout, the frames'
// captions dark red Arial 12 bold, the captions of labels and check boxes
// green. Every control inside a frame names its own font, so that the frame's
// caption font does not reach it (a child takes its parent's font otherwise).
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <span>
#include <string>

#include "platform/sys/messages.h"
#include "platform/ui/box_focus.h"
#include "platform/ui/form.h"

namespace lib::ui::printlook {

inline constexpr double kPoints = 9.75;
inline constexpr plat::ui::Colour kMaroon = 0x800000, kGreen = 0x008000, kBlack = 0x000000;

inline constexpr plat::ui::Look frame{.bold = true, .points = 12, .font = "Arial", .fore = kMaroon};
inline constexpr plat::ui::Look green{.points = kPoints, .font = "Arial", .fore = kGreen};
inline constexpr plat::ui::Look plain{.points = kPoints, .font = "Arial"};
// The printer's place, right-aligned, in the colour its dialog gives its
// labels: named, or it would take its frame's caption colour.
inline constexpr plat::ui::Look place(plat::ui::Colour fore) {
    return plat::ui::Look{.points = kPoints, .font = "Arial", .fore = fore, .align = plat::ui::Align::Right};
}

// The dialog's own font, which its buttons and lists take.
inline QFont dialogFont() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(kPoints);
    return f;
}

// Makes a dialog one of the family's print dialogs: its caption, right to
// left, a fixed single border without minimise and maximise buttons, Arial
// 9.75, and the form of its controls, built from the table at its design
// size, filling it. Returns the form.
inline plat::ui::FormBase* buildPrintDialog(QDialog* d, int widthTwips, int heightTwips,
                                            std::span<const plat::ui::ControlSpec> table) {
    d->setObjectName(QStringLiteral("frmPrint"));
    d->setWindowTitle(QStringLiteral("הדפסה"));
    d->setLayoutDirection(Qt::RightToLeft);
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint);
    d->setFont(dialogFont());
    auto* form = new plat::ui::FormBase(widthTwips, heightTwips, d);
    form->build(table);
    auto* column = new QVBoxLayout(d);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(form);
    // Every control at its design place; a caption wider than its place at
    // its size is drawn smaller by the form's fitting.
    d->setFixedSize(form->designSize());
    return form;
}

// The print button with no part to print ticked (a box that is greyed out
// counts as clear): the user is told to tick what to print, nothing is
// printed, and the dialog stays open for the choice. True when at least one
// part is ticked and printing may go on.
inline bool somethingToPrint(std::initializer_list<const QAbstractButton*> parts) {
    for (const QAbstractButton* b : parts)
        if (b->isEnabled() && b->isChecked()) return true;
    plat::sys::show("לא נבחר מה להדפיס, סמן את החלקים שברצונך להדפיס", "הדפסה", plat::sys::Icon::Warning);
    return false;
}

// A part of the printout as its box names it (the print's message names
// the parts printed and those not by it).
inline std::string partName(const QAbstractButton* box) {
    return box->text().remove(QLatin1Char('&')).toStdString();
}

// Enter anywhere in a dialog built on a form presses the button that has the
// focus, else the default one (rather than moving to the next control as on
// the input forms); Escape presses the cancel button. An open list keeps
// its keys.
class DialogKeys : public QObject {
public:
    DialogKeys(QWidget* form, QPushButton* defaultButton, QPushButton* cancel)
        : QObject(form), default_(defaultButton), cancel_(cancel) {
        for (QWidget* w : form->findChildren<QWidget*>()) w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // A key of an open list is the list's own: Escape closes the list
        // only, Enter chooses its entry.
        if (e->type() != QEvent::KeyPress || plat::ui::inOpenList(watched)) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* b = qobject_cast<QPushButton*>(watched);
            (b ? b : default_)->click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            cancel_->click();
            return true;
        }
        return false;
    }

private:
    QPushButton* default_;
    QPushButton* cancel_;
};

}  // namespace lib::ui::printlook
