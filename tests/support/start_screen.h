// What a start screen shows once laid out: every label's text whole in its
// box, every button and list at the size it asks, all of them inside the
// window.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLayout>
#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

namespace testsupport {

// The shown controls of a screen that are cut, each with what it needs and
// what it has; empty when all show whole.
inline std::vector<std::string> cutOnStartScreen(const QWidget& screen) {
    std::vector<std::string> out;
    auto size = [](QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); };
    for (QWidget* c : screen.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&screen)) continue;
        const std::string name = c->objectName().toStdString();
        QSize need;
        QSize has = c->size();
        if (auto* l = qobject_cast<QLabel*>(c)) {
            if (l->text().isEmpty()) continue;
            const QFontMetrics fm(l->font());
            need = QSize(fm.horizontalAdvance(l->text()), fm.height());
            has = l->contentsRect().size();
        } else if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c)) {
            need = c->minimumSizeHint();
        } else {
            continue;
        }
        if (need.width() > has.width() || need.height() > has.height())
            out.push_back(name + " needs " + size(need) + ", has " + size(has));
        if (!screen.rect().contains(QRect(c->mapTo(&screen, QPoint(0, 0)), c->size())))
            out.push_back(name + " reaches outside the window");
    }
    return out;
}

}  // namespace testsupport
