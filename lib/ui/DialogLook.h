// What the library's dialogs share: controls placed in twips as the
// right-to-left forms show them (left measured from the form's left edge), a
// fixed client size, and fonts and colours by name.
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <QWidget>

#include "platform/ui/ui.h"

namespace lib::ui {

inline void placeTw(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(plat::ui::px(left), plat::ui::px(top), plat::ui::px(width), plat::ui::px(height));
}

// A dialog of a fixed size without minimise and maximise buttons, right to left.
inline void fixedDialog(QDialog* d, const QString& caption, int widthTwips, int heightTwips) {
    d->setWindowTitle(caption);
    d->setLayoutDirection(Qt::RightToLeft);
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    d->setFixedSize(plat::ui::pxSize(widthTwips, heightTwips));
}

inline QFont arial(double points, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

inline void setForeground(QWidget* w, plat::ui::Colour c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, plat::ui::qcolour(c));
    p.setColor(QPalette::Text, plat::ui::qcolour(c));
    w->setPalette(p);
}

}  // namespace lib::ui
