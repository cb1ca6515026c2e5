// A dialog's look read back from what it shows: its client size, and every
// control's font, colour and place against the design's, as text faults.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/ui.h"

namespace testsupport {

// A control as the design gives it: its place in twips (inside its frame for
// a control in one), its font and its text colour (none: not looked at).
struct DesignedControl {
    const char* name;
    int left, top, width, height;
    double points;
    bool bold;
    plat::ui::Colour colour = plat::ui::kDefault;
};

inline std::vector<std::string> dialogLookFaults(QDialog& d, QSize designTwips, const std::vector<DesignedControl>& controls) {
    std::vector<std::string> faults;
    const QSize client = plat::ui::pxSize(designTwips.width(), designTwips.height());
    if (d.size() != client)
        faults.push_back("the dialog is " + std::to_string(d.width()) + " x " + std::to_string(d.height()) + " px, not " +
                         std::to_string(client.width()) + " x " + std::to_string(client.height()));
    for (const DesignedControl& c : controls) {
        auto* w = d.findChild<QWidget*>(c.name);
        if (!w) {
            faults.push_back(std::string(c.name) + " is missing");
            continue;
        }
        const std::string n = c.name;
        const QRect place(plat::ui::px(c.left), plat::ui::px(c.top), plat::ui::px(c.width), plat::ui::px(c.height));
        if (w->geometry() != place) faults.push_back(n + " is not at its place");
        if (!w->parentWidget()->rect().contains(w->geometry())) faults.push_back(n + " runs out of its frame");
        const QFont f = w->font();
        // A caption is made smaller only where it does not fit its place at its size.
        bool shrunk = false;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && f.pointSizeF() < c.points) {
            QFont design = f;
            design.setPointSizeF(c.points);
            const int mark = b->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                             b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
            shrunk = QFontMetrics(design).horizontalAdvance(b->text()) + mark > b->width();
        }
        if (f.family() != "Arial" || (std::abs(f.pointSizeF() - c.points) > 0.01 && !shrunk) || f.bold() != c.bold)
            faults.push_back(n + " in " + f.family().toStdString() + " " + std::to_string(f.pointSizeF()) +
                             (f.bold() ? " bold" : ""));
        if (c.colour != plat::ui::kDefault && w->palette().color(QPalette::WindowText) != plat::ui::qcolour(c.colour))
            faults.push_back(n + " in another colour");
    }
    return faults;
}

}  // namespace testsupport
